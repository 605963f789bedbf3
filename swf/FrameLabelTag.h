#pragma once
#include <cstdint>
#include <string>

#include "swf/SwfRecord.h"
#include "swf/TagCode.h"

namespace quillora {

// Names the frame it stands in, for jumps by label. The named-anchor byte exists from
// SWF version 6 on and is written or read only for such movies.
class FrameLabelTag : public SwfTag {
 public:
  explicit FrameLabelTag(const char* label = nullptr) : label_(label ? label : "") {}

  uint16_t tagCode() const override { return TagCode::FrameLabel; }
  uint32_t read(SwfReader& reader) override;
  uint32_t write(SwfOutputBuffer& buffer) override;

  const std::string& label() const { return label_; }
  void setLabel(std::string label) { label_ = std::move(label); }
  uint8_t namedAnchor() const { return namedAnchor_; }
  void setNamedAnchor(uint8_t anchor) { namedAnchor_ = anchor; }

 private:
  std::string label_;
  uint8_t namedAnchor_ = 0;
};

}  // namespace quillora
