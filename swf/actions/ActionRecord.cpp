#include "swf/actions/ActionRecord.h"

#include "swf/SwfOutputBuffer.h"

namespace quillora {

uint32_t ActionRecord::writeLongHeader(SwfOutputBuffer& buffer, uint16_t payloadLength) const {
  buffer.writeU8(actionCode());
  buffer.writeU16(payloadLength);
  return 3;
}

}  // namespace quillora
