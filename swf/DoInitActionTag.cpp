/*
 * Reads and writes a sprite id followed by action records and a closing zero byte.
 */
#include "swf/DoInitActionTag.h"

#include "swf/SwfOutputBuffer.h"
#include "swf/SwfReader.h"
#include "swf/actions/ActionFactory.h"

namespace quillora {

uint32_t DoInitActionTag::read(SwfReader& reader) {
  const int64_t start = reader.position();
  spriteId_ = reader.readU16();
  // Appends to the actions already held; a second read() does not replace them.
  for (auto& action : readActionRecords(reader, ActionTable::DoInitAction, 0)) {
    actions_.push_back(std::move(action));
  }
  return static_cast<uint32_t>(reader.position() - start);
}

uint32_t DoInitActionTag::write(SwfOutputBuffer& buffer) {
  SwfOutputBuffer scratch(buffer.version());
  scratch.writeU16(spriteId_);
  for (auto& action : actions_) action->write(scratch);
  const uint32_t before = buffer.size();
  // The 1 is the closing zero, written after the body: an id without actions has length 3.
  writeTagHeader(buffer, scratch.size() + 1, true);
  buffer.append(scratch);
  buffer.writeU8(0);
  return buffer.size() - before;
}

}  // namespace quillora
