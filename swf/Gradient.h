#pragma once
#include <cstdint>
#include <memory>
#include <vector>

#include "swf/GradientRecord.h"
#include "swf/SwfRecord.h"

namespace quillora {

// The colour stops of a gradient fill, written in list order (nothing sorts them by ratio).
class Gradient : public SwfRecord {
 public:
  explicit Gradient(bool withAlpha = false) : withAlpha(withAlpha) {}
  Gradient(const Gradient& other) { copyFrom(other); }
  Gradient& operator=(const Gradient&) = delete;

  Gradient& copyFrom(const Gradient& other);
  void clear() { records.clear(); }
  // The colour form of the gradient and of all its records.
  void setWithAlpha(bool on) {
    withAlpha = on;
    for (auto& record : records) record->withAlpha = on;
  }
  void addRecord(std::unique_ptr<GradientRecord> record) {
    if (record) records.push_back(std::move(record));
  }

  uint32_t read(SwfReader& reader) override;
  uint32_t write(SwfOutputBuffer& buffer) override;

  bool withAlpha = false;
  std::vector<std::unique_ptr<GradientRecord>> records;
};

}  // namespace quillora
