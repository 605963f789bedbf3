#pragma once
#include <cstdint>

#include "swf/SwfRecord.h"
#include "swf/TagCode.h"

namespace quillora {

// SoundStreamHead (code 18): the format of the sound stream of a timeline. Exactly four
// bytes are kept; the latency field an MP3 stream head may add is skipped when read and
// not written.
class SoundStreamHeadTag : public SwfTag {
 public:
  static constexpr uint32_t bodyBytes = 4;

  SoundStreamHeadTag() = default;

  uint16_t tagCode() const override { return TagCode::SoundStreamHead; }
  uint32_t read(SwfReader& reader) override;
  // The playback byte keeps its low four bits only (rate, size, stereo).
  uint32_t write(SwfOutputBuffer& buffer) override;

  uint8_t playback = 0;
  // Compression, rate, size and type of the stream.
  uint8_t stream = 0;
  uint16_t samplesPerFrame = 0;
};

}  // namespace quillora
