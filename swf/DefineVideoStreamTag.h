/*
 * Holds the description of an embedded video as plain fields that read() fills, write() puts out
 * and the accessors expose. The flags and the codec stay raw bytes; nothing here interprets them.
 */
#pragma once
#include <cstdint>

#include "swf/SwfRecord.h"
#include "swf/TagCode.h"

namespace quillora {

// Defines an embedded video; never built, only carried from one movie into another.
class DefineVideoStreamTag : public SwfCharacterTag {
 public:
  uint16_t tagCode() const override { return TagCode::DefineVideoStream; }
  uint32_t read(SwfReader& reader) override;
  uint32_t write(SwfOutputBuffer& buffer) override;

  int frameCount() const { return frameCount_; }
  // Stored as given, without a range check here; a count that came from read() lies in 0 to 65535.
  void setFrameCount(int count) { frameCount_ = count; }
  uint16_t width() const { return width_; }
  uint16_t height() const { return height_; }
  void setSize(uint16_t width, uint16_t height) {
    width_ = width;
    height_ = height;
  }
  uint8_t videoFlags() const { return videoFlags_; }
  void setVideoFlags(uint8_t flags) { videoFlags_ = flags; }
  uint8_t codecId() const { return codecId_; }
  void setCodecId(uint8_t codec) { codecId_ = codec; }

 private:
  int frameCount_ = 0;  // u16 in the file
  uint16_t width_ = 0;
  uint16_t height_ = 0;
  uint8_t videoFlags_ = 0;
  uint8_t codecId_ = 0;
};

}  // namespace quillora
