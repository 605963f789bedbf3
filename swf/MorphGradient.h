#pragma once
#include <cstdint>
#include <memory>
#include <vector>

#include "swf/MorphGradientRecord.h"
#include "swf/SwfRecord.h"

namespace quillora {

// The colour stops of a morph gradient fill.
class MorphGradient : public SwfRecord {
 public:
  MorphGradient() = default;

  uint32_t read(SwfReader& reader) override;
  uint32_t write(SwfOutputBuffer& buffer) override;

  std::vector<std::unique_ptr<MorphGradientRecord>> records;
};

}  // namespace quillora
