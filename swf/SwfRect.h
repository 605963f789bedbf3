#pragma once
#include "swf/SwfRecord.h"

#include <cstdint>

namespace quillora {

// RECT record, in twips. Always ends on a byte boundary.
class SwfRect : public SwfRecord {
public:
  SwfRect() = default;
  SwfRect(int32_t xmin, int32_t ymin, int32_t xmax, int32_t ymax)
      : xmin(xmin), xmax(xmax), ymin(ymin), ymax(ymax) {}

  void set(int32_t xmin, int32_t ymin, int32_t xmax, int32_t ymax, bool inPixels);
  uint32_t read(SwfReader& reader) override;
  uint32_t write(SwfOutputBuffer& buffer) override;

  int32_t xmin = 0;
  int32_t xmax = 0;
  int32_t ymin = 0;
  int32_t ymax = 0;
};

// Largest |value| of a group of signed fields, for one shared bit count.
uint32_t largestMagnitude(std::initializer_list<int32_t> values);

}  // namespace quillora
