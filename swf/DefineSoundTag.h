#pragma once
#include <cstdint>
#include <vector>

#include "swf/SwfRecord.h"
#include "swf/TagCode.h"

namespace quillora {

// DefineSound (code 14): an event sound. The samples are opaque bytes.
class DefineSoundTag : public SwfCharacterTag {
 public:
  // Id, format byte and sample count precede the data.
  static constexpr uint32_t fixedBytes = 7;

  DefineSoundTag() = default;

  uint16_t tagCode() const override { return TagCode::DefineSound; }
  uint32_t read(SwfReader& reader) override;
  uint32_t write(SwfOutputBuffer& buffer) override;

  // Compression (4 bits), rate (2 bits), 16-bit flag, stereo flag.
  uint8_t format = 0;
  uint32_t sampleCount = 0;
  std::vector<uint8_t> data;
};

}  // namespace quillora
