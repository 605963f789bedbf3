#pragma once
#include <cstdint>
#include <vector>

namespace quillora {

class SwfOutputBuffer;
class SwfReader;

// SOUNDINFO: how an event sound is played (start and stop points, loops, volume
// envelope). Carried through unchanged; the program never plays sounds itself.
struct SoundInfo {
  static constexpr uint8_t hasInPoint = 0x01;
  static constexpr uint8_t hasOutPoint = 0x02;
  static constexpr uint8_t hasLoops = 0x04;
  static constexpr uint8_t hasEnvelope = 0x08;
  static constexpr uint8_t noMultiple = 0x10;
  static constexpr uint8_t stop = 0x20;

  struct EnvelopePoint {
    uint32_t position = 0;  // in 44 kHz samples
    uint16_t leftLevel = 0;
    uint16_t rightLevel = 0;
  };
  static constexpr uint32_t envelopePointBytes = 8;

  // Flags, points, loops and the envelope back to nothing.
  void clear();
  // The fields the flags select; the envelope count is the number of points held.
  uint32_t write(SwfOutputBuffer& buffer) const;
  // The fields the flags select; no more envelope points than the data holds.
  uint32_t read(SwfReader& reader);

  uint8_t flags = 0;
  uint32_t inPoint = 0;
  uint32_t outPoint = 0;
  uint16_t loopCount = 0;
  // As read.
  uint8_t envelopeCount = 0;
  std::vector<EnvelopePoint> envelope;
};

}  // namespace quillora
