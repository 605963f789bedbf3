#pragma once
#include "swf/SwfRecord.h"
#include "swf/SwfRect.h"

#include <cstdint>

namespace quillora {

// The SWF file header: signature, version, file length, frame size, rate and count.
class SwfHeader : public SwfRecord {
public:
  void setFrameRate(float rate) { frameRate = rate; }
  void setFrameCount(uint16_t count) { frameCount = count; }
  void setFileLength(uint32_t length) { fileLength = length; }
  void set(int32_t xmin, int32_t ymin, int32_t xmax, int32_t ymax, float rate, uint8_t swfVersion);
  int32_t frameWidth() const { return frameSize.xmax - frameSize.xmin; }
  int32_t frameHeight() const { return frameSize.ymax - frameSize.ymin; }

  // Writes the whole header layout; returns 1 as the system always has.
  uint32_t write(SwfOutputBuffer& buffer) override;
  // With the signature checked, "FWS" and the version come first; otherwise the reader
  // stands on the file length. Returns the bytes consumed, 0 on a wrong signature.
  uint32_t read(SwfReader& reader, bool checkSignature);
  uint32_t read(SwfReader&) override { return 0; }

  float frameRate = 12.0f;
  uint16_t frameCount = 0;
  uint32_t fileLength = 0;
  SwfRect frameSize;
  uint8_t version = 4;
};

}  // namespace quillora
