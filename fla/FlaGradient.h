#pragma once
#include <cstdint>
#include <memory>
#include <vector>

#include "fla/FlaGradientEntry.h"

namespace quillora {

class FlaArchive;

// The colour stops of a gradient fill, in the order they were added.
class FlaGradient {
 public:
  // Byte entry count, then byte ratio and packed colour per entry.
  uint32_t write(FlaArchive& archive) const;

  // Takes the entry over; a null entry is ignored.
  void addEntry(std::unique_ptr<FlaGradientEntry> entry);
  void clear() { entries_.clear(); }

  const std::vector<std::unique_ptr<FlaGradientEntry>>& entries() const { return entries_; }

 private:
  std::vector<std::unique_ptr<FlaGradientEntry>> entries_;
};

}  // namespace quillora
