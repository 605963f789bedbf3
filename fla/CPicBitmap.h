#pragma once
#include <cstdint>

#include "fla/FlaFormat.h"

namespace quillora {

class FlaArchive;

// A bitmap instance on a keyframe. Its number comes from the bitmap-instance counter,
// which the exporter resets with the other counters; nothing changes its fields.
class CPicBitmap {
 public:
  explicit CPicBitmap(FlaFormat format);

  FlaFormat format() const { return format_; }

  uint32_t write(FlaArchive& archive) const;
  int32_t number() const { return number_; }
  int32_t firstValue() const { return firstValue_; }
  int32_t secondValue() const { return secondValue_; }

 private:
  FlaFormat format_;
  int32_t number_;
  int32_t firstValue_ = 1000;
  int32_t secondValue_ = 1000;
};

}  // namespace quillora
