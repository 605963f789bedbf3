#pragma once
#include <cstdint>
#include <memory>

#include "swf/SwfOutputBuffer.h"
#include "swf/SwfRecord.h"
#include "swf/TagCode.h"

namespace quillora {

// One frame of an embedded video, carried through unchanged. The frame's bytes are the
// rest of the body, so the tag is told its body length when it is created.
class VideoFrameTag : public SwfTag {
 public:
  explicit VideoFrameTag(uint32_t bodyLength = 0) : bodyLength_(bodyLength) {}

  uint16_t tagCode() const override { return TagCode::VideoFrame; }
  // The data takes what remains of the body; none when the body holds only the ids.
  uint32_t read(SwfReader& reader) override;
  uint32_t write(SwfOutputBuffer& buffer) override;
  // The stream id follows its DefineVideoStream; the frame number stays.
  void shiftIds(int32_t characterOffset, int32_t depthOffset, int32_t frameOffset) override;

  uint16_t streamId() const { return streamId_; }
  void setStreamId(uint16_t id) { streamId_ = id; }
  uint16_t frameNumber() const { return frameNumber_; }
  void setFrameNumber(uint16_t frame) { frameNumber_ = frame; }
  uint32_t bodyLength() const { return bodyLength_; }
  SwfOutputBuffer* data() const { return data_.get(); }
  void setData(std::unique_ptr<SwfOutputBuffer> data) { data_ = std::move(data); }

 private:
  uint16_t frameNumber_ = 0;
  std::unique_ptr<SwfOutputBuffer> data_;
  uint32_t bodyLength_;
  uint16_t streamId_ = 0;
};

}  // namespace quillora
