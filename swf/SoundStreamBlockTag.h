#pragma once
#include <cstdint>
#include <vector>

#include "swf/SwfRecord.h"
#include "swf/TagCode.h"

namespace quillora {

// SoundStreamBlock (code 19): one frame's share of the timeline's sound stream, opaque.
class SoundStreamBlockTag : public SwfTag {
 public:
  SoundStreamBlockTag() = default;

  uint16_t tagCode() const override { return TagCode::SoundStreamBlock; }
  uint32_t read(SwfReader& reader) override;
  uint32_t write(SwfOutputBuffer& buffer) override;

  std::vector<uint8_t> data;
};

}  // namespace quillora
