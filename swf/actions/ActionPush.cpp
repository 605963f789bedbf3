#include "swf/actions/ActionPush.h"

#include <bit>

#include "swf/SwfOutputBuffer.h"
#include "swf/SwfReader.h"
#include "swf/SwfTextEncoding.h"

namespace quillora {

uint32_t ActionPush::read(SwfReader& reader) {
  const int64_t start = reader.position();
  const uint16_t declared = reader.readU16();
  const int64_t end = reader.position() + declared;
  // Entries already present stay, and so does their share of the data length, so that
  // what is written back is always self-consistent. The end of the readable region ends
  // the list too: a declared length running past the tag must not keep the loop going.
  while (end - reader.position() > 0 && reader.bytesLeft() > 0) {
    const uint8_t type = reader.readU8();
    switch (type) {
      case String: {
        std::string text;
        reader.readString(text, 0);
        addString(decodeSwfText(text, reader.version()));
        // An unterminated string must not swallow the actions that follow.
        if (reader.position() > end) reader.seek(end);
        break;
      }
      case Float:
        addFloat(std::bit_cast<float>(reader.readU32()));
        break;
      case Null:
        addNull();
        break;
      case Undefined:
        addUndefined();
        break;
      case Register:
        addRegister(reader.readU8());
        break;
      case Boolean: {
        // The byte is kept as read, so that a file's odd "true" value is written back.
        Entry entry;
        entry.type = Boolean;
        entry.integer = reader.readU8();
        insert(std::move(entry), -1);
        break;
      }
      case Double: {
        const uint64_t high = reader.readU32();
        const uint64_t low = reader.readU32();
        addDouble(std::bit_cast<double>(high << 32 | low));
        break;
      }
      case Integer:
        addInteger(static_cast<int32_t>(reader.readU32()));
        break;
      case Constant8:
        addConstant8(reader.readU8());
        break;
      case Constant16:
        addConstant16(reader.readU16());
        break;
      default:
        addNull();  // an unknown type has no value we could skip
        break;
    }
  }
  return static_cast<uint32_t>(reader.position() - start);
}

uint32_t ActionPush::write(SwfOutputBuffer& buffer) {
  const uint8_t version = buffer.version();
  // Strings of a Unicode movie are UTF-8 and can be longer than the data length counts.
  size_t length = dataLength;
  if (isUnicodeSwfVersion(version)) {
    // UTF-8 never takes fewer bytes than the code page: the difference is never negative.
    for (const Entry& entry : entries) {
      if (entry.type == String) length += encodeSwfText(entry.text, version).size() - entry.text.size();
    }
  }
  const uint32_t before = buffer.size();
  writeLongHeader(buffer, length);
  for (const Entry& entry : entries) {
    buffer.writeU8(entry.type);
    switch (entry.type) {
      case String:
        buffer.writeString(encodeSwfText(entry.text, version));
        buffer.writeU8(0);
        break;
      case Float:
        buffer.writeU32(std::bit_cast<uint32_t>(entry.floatValue));
        break;
      case Register:
      case Boolean:
      case Constant8:
        // Values, not lengths: the add operations take them as bytes.
        buffer.writeU8(static_cast<uint8_t>(entry.integer));
        break;
      case Double: {
        // High word first: the byte order players expect for doubles.
        const uint64_t bits = std::bit_cast<uint64_t>(entry.doubleValue);
        buffer.writeU32(static_cast<uint32_t>(bits >> 32));
        buffer.writeU32(static_cast<uint32_t>(bits));
        break;
      }
      case Integer:
        buffer.writeU32(entry.integer);
        break;
      case Constant16:
        buffer.writeU16(static_cast<uint16_t>(entry.integer));
        break;
      default:
        break;
    }
  }
  return buffer.size() - before;
}

size_t ActionPush::entrySize(const Entry& entry) {
  switch (entry.type) {
    case String:
      return entry.text.size() + 2;
    case Float:
    case Integer:
      return 5;
    case Register:
    case Boolean:
    case Constant8:
      return 2;
    case Double:
      return 9;
    case Constant16:
      return 3;
    default:
      return 1;
  }
}

size_t ActionPush::insert(Entry entry, int32_t position) {
  const size_t added = entrySize(entry);
  if (position >= 0 && static_cast<size_t>(position) < entries.size()) {
    entries.insert(entries.begin() + position, std::move(entry));
  } else {
    entries.push_back(std::move(entry));
  }
  dataLength += added;
  return added;
}

size_t ActionPush::addString(std::string_view text, int32_t position) {
  Entry entry;
  entry.type = String;
  entry.text = std::string(text);
  return insert(std::move(entry), position);
}

size_t ActionPush::addFloat(float value, int32_t position) {
  Entry entry;
  entry.type = Float;
  entry.floatValue = value;
  return insert(std::move(entry), position);
}

size_t ActionPush::addNull(int32_t position) {
  Entry entry;
  entry.type = Null;
  return insert(std::move(entry), position);
}

size_t ActionPush::addUndefined(int32_t position) {
  Entry entry;
  entry.type = Undefined;
  return insert(std::move(entry), position);
}

size_t ActionPush::addRegister(uint8_t number, int32_t position) {
  Entry entry;
  entry.type = Register;
  entry.integer = number;
  return insert(std::move(entry), position);
}

size_t ActionPush::addBoolean(bool value, int32_t position) {
  Entry entry;
  entry.type = Boolean;
  entry.integer = value ? 1 : 0;
  return insert(std::move(entry), position);
}

size_t ActionPush::addDouble(double value, int32_t position) {
  Entry entry;
  entry.type = Double;
  entry.doubleValue = value;
  return insert(std::move(entry), position);
}

size_t ActionPush::addInteger(int32_t value, int32_t position) {
  Entry entry;
  entry.type = Integer;
  entry.integer = static_cast<uint32_t>(value);
  return insert(std::move(entry), position);
}

size_t ActionPush::addConstant8(uint8_t index, int32_t position) {
  Entry entry;
  entry.type = Constant8;
  entry.integer = index;
  return insert(std::move(entry), position);
}

size_t ActionPush::addConstant16(uint16_t index, int32_t position) {
  Entry entry;
  entry.type = Constant16;
  entry.integer = index;
  return insert(std::move(entry), position);
}

void ActionPush::clear() {
  entries.clear();
  dataLength = 0;
}

}  // namespace quillora
