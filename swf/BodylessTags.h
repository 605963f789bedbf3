#pragma once
#include "swf/SwfOutputBuffer.h"
#include "swf/SwfRecord.h"
#include "swf/TagCode.h"

namespace quillora {

// Tags without a body: reading consumes nothing, writing is a short header of length 0.
template <uint16_t Code>
class BodylessTag : public SwfTag {
public:
  uint16_t tagCode() const override { return Code; }
  uint32_t write(SwfOutputBuffer& buffer) override {
    writeTagHeader(buffer, 0, false);
    return 2;
  }
};

using EndTag = BodylessTag<TagCode::End>;
using ShowFrameTag = BodylessTag<TagCode::ShowFrame>;
using ProtectTag = BodylessTag<TagCode::Protect>;

}  // namespace quillora
