#include "swf/actions/ActionConstantPool.h"

#include "swf/SwfOutputBuffer.h"
#include "swf/SwfReader.h"
#include "swf/SwfTextEncoding.h"

namespace quillora {

uint32_t ActionConstantPool::read(SwfReader& reader) {
  const int64_t start = reader.position();
  const uint16_t length = reader.readU16();
  reader.readU16();  // the count follows from the strings; a hostile one must not size anything
  // Duplicates are kept: Push entries refer to the pool by index.
  uint32_t used = 2;
  while (used < length && reader.bytesLeft() > 0) {
    std::string raw;
    reader.readString(raw, 0);
    used += static_cast<uint32_t>(raw.size()) + 1;
    constants.push_back(decodeSwfText(raw, reader.version()));
  }
  return static_cast<uint32_t>(reader.position() - start);
}

uint32_t ActionConstantPool::write(SwfOutputBuffer& buffer) {
  SwfOutputBuffer scratch(buffer.version());
  // Each constant takes at least its terminator, so a count that does not fit comes with a
  // length that does not either; both are refused alike.
  scratch.writeField(constants.size(), kActionLengthField);
  for (const std::string& text : constants) {
    scratch.writeString(encodeSwfText(text, buffer.version()));
    scratch.writeU8(0);
  }
  const uint32_t before = buffer.size();
  writeLongHeader(buffer, scratch.size());
  buffer.append(scratch);
  return buffer.size() - before;
}

size_t ActionConstantPool::size() const {
  size_t bytes = 0;
  for (const std::string& text : constants) bytes += text.size() + 1;
  return bytes + 5;
}

void ActionConstantPool::addConstant(std::string_view text, int32_t position) {
  if (indexOf(text) >= 0) return;
  if (position >= 0 && static_cast<size_t>(position) < constants.size()) {
    constants.insert(constants.begin() + position, std::string(text));
  } else {
    constants.emplace_back(text);
  }
}

int32_t ActionConstantPool::indexOf(std::string_view text) const {
  for (size_t i = 0; i < constants.size(); ++i) {
    if (constants[i] == text) return static_cast<int32_t>(i);
  }
  return -1;
}

}  // namespace quillora
