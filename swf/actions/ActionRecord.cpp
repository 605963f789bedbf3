/*
 * Writes the three bytes that open a record with a payload, taking the code from the virtual
 * actionCode() so that one routine serves different record classes.
 */
#include "swf/actions/ActionRecord.h"

#include "swf/SwfOutputBuffer.h"

namespace quillora {

uint32_t ActionRecord::writeLongHeader(SwfOutputBuffer& buffer, size_t payloadLength) const {
  buffer.writeU8(actionCode());
  buffer.writeField(payloadLength, kActionLengthField);
  return 3;
}

}  // namespace quillora
