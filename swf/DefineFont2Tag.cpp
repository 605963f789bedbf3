#include "swf/DefineFont2Tag.h"

#include <algorithm>
#include <string>

#include "swf/SwfOutputBuffer.h"
#include "swf/SwfReader.h"
#include "swf/SwfTextEncoding.h"

namespace quillora {

DefineFont2Tag::DefineFont2Tag(std::string faceName, uint16_t id, uint8_t fontFlags) {
  reset();
  name = std::move(faceName);
  setId(id);
  flags = fontFlags;
}

void DefineFont2Tag::reset() {
  setId(1);
  flags = ansiFlag;
  ascent = descent = leading = 0;
  languageCode = 0;
}

void DefineFont2Tag::clear() {
  shapes_.clear();
  bounds_.clear();
  kerningRecords.clear();
  name.clear();
  offsets_.clear();
  codeCopy_.clear();
  advances_.clear();
  codes_.clear();
  codesAreWide_ = false;
}

void DefineFont2Tag::addGlyph(uint16_t code, std::unique_ptr<SwfShape> shape, int16_t advance,
                              std::unique_ptr<SwfRect> glyphBounds) {
  codes_.push_back(code);
  shapes_.push_back(shape ? std::move(shape) : std::make_unique<SwfShape>());
  advances_.push_back(advance);
  bounds_.push_back(glyphBounds ? std::move(glyphBounds) : std::make_unique<SwfRect>());
}

uint16_t DefineFont2Tag::wireCode(uint16_t code, uint8_t version) const {
  if (codesAreWide_ || !isUnicodeSwfVersion(version) || code > 0xFF) return code;
  return swfCharacterCode(static_cast<uint8_t>(code), version);
}

uint32_t DefineFont2Tag::write(SwfOutputBuffer& buffer) {
  const uint8_t v = buffer.version();
  const size_t g = shapes_.size();

  // The glyph shapes, each ending on a byte, and where each starts among them.
  SwfOutputBuffer shapeBytes(v);
  std::vector<uint32_t> shapeStarts;
  shapeStarts.reserve(g);
  for (size_t i = 0; i < g; ++i) {
    shapeStarts.push_back(shapeBytes.size());
    shapes_[i]->write(shapeBytes);
    shapeBytes.flushBits();
  }
  // The code table offset is the largest of the offsets: when it does not fit 16 bits,
  // all of them take 32.
  const uint64_t largestNarrowOffset = 2 * (uint64_t{g} + 1) + shapeBytes.size();
  const bool wideOffsets = largestNarrowOffset > 0xFFFF;

  uint8_t written = flags;
  if (isUnicodeSwfVersion(v)) {
    written &= static_cast<uint8_t>(~(shiftJisFlag | ansiFlag));
    written |= wideCodesFlag;
  }
  if (wideOffsets) {
    written |= wideOffsetsFlag;
  } else {
    written &= static_cast<uint8_t>(~wideOffsetsFlag);
  }
  const bool wideCodes = (written & wideCodesFlag) != 0;

  SwfOutputBuffer body(v);
  body.writeU16(getId());
  body.writeU8(written);
  body.writeU8(languageCode);
  const std::string fullName = appendId ? name + std::to_string(getId()) : name;
  const std::string nameBytes = encodeSwfText(fullName, v);
  body.writeField(nameBytes.size(), kCount8Field);
  body.writeString(nameBytes);
  body.writeField(g, kCount16Field);

  // Narrow offsets are chosen only when the largest of them fits 16 bits.
  const uint32_t entry = wideOffsets ? 4 : 2;
  const uint32_t tableSize = entry * static_cast<uint32_t>(g + 1);
  offsets_.clear();
  for (uint32_t start : shapeStarts) offsets_.push_back(tableSize + start);
  offsets_.push_back(tableSize + shapeBytes.size());
  for (uint32_t offset : offsets_) body.writeField(offset, wideOffsets ? kCount32Field : kCount16Field);
  body.append(shapeBytes);

  auto writeCode = [&](uint16_t code) {
    const uint16_t value = wireCode(code, v);
    if (wideCodes) {
      body.writeU16(value);
    } else {
      body.writeU8(static_cast<uint8_t>(value));
    }
  };
  for (size_t i = 0; i < g; ++i) writeCode(codes_[i]);

  if (written & hasLayoutFlag) {
    body.writeS16(ascent);
    body.writeS16(descent);
    body.writeS16(leading);
    for (size_t i = 0; i < g; ++i) body.writeS16(advances_[i]);
    for (size_t i = 0; i < g; ++i) bounds_[i]->write(body);
    body.writeField(kerningRecords.size(), kCount16Field);
    for (size_t i = 0; i < kerningRecords.size(); ++i) {
      writeCode(kerningRecords[i].code1);
      writeCode(kerningRecords[i].code2);
      body.writeS16(kerningRecords[i].adjustment);
    }
  }

  return writeTagWithBody(buffer, body);
}

uint32_t DefineFont2Tag::read(SwfReader& reader) {
  const int64_t start = reader.position();
  clear();
  // A name read is whole: nothing more is appended to it when written back.
  appendId = false;
  setId(reader.readU16());
  flags = reader.readU8();
  languageCode = reader.readU8();
  const uint8_t nameLength = reader.readU8();
  if (nameLength != 0) {
    std::string raw;
    reader.readString(raw, nameLength);
    name = decodeSwfText(raw, reader.version());
  }

  const bool wideOffsets = (flags & wideOffsetsFlag) != 0;
  codesAreWide_ = (flags & wideCodesFlag) != 0;
  const int entry = wideOffsets ? 4 : 2;
  // Each glyph takes at least an offset: a count beyond the bytes left is not believed.
  const uint16_t declaredGlyphs = reader.readU16();
  const int64_t g = std::min<int64_t>(declaredGlyphs, reader.bytesLeft() / entry);
  for (int64_t i = 0; i <= g; ++i) {
    const uint32_t offset = wideOffsets ? reader.readU32() : reader.readU16();
    // The last one is the code table offset, which is not kept.
    if (i < g) offsets_.push_back(offset);
  }
  for (int64_t i = 0; i < g; ++i) {
    auto shape = std::make_unique<SwfShape>();
    shape->read(reader);
    shapes_.push_back(std::move(shape));
  }
  auto readCode = [&]() -> uint16_t { return codesAreWide_ ? reader.readU16() : reader.readU8(); };
  for (int64_t i = 0; i < g; ++i) {
    const uint16_t code = readCode();
    codes_.push_back(code);
    codeCopy_.push_back(code);
  }
  if (flags & hasLayoutFlag) {
    ascent = reader.readS16();
    descent = reader.readS16();
    leading = reader.readS16();
    for (int64_t i = 0; i < g; ++i) advances_.push_back(reader.readS16());
    for (int64_t i = 0; i < g; ++i) {
      auto rect = std::make_unique<SwfRect>();
      rect->read(reader);
      reader.alignByte();
      bounds_.push_back(std::move(rect));
    }
    const int recordBytes = codesAreWide_ ? 6 : 4;
    const uint16_t declaredKernings = reader.readU16();
    const int64_t kernings = std::min<int64_t>(declaredKernings, reader.bytesLeft() / recordBytes);
    for (int64_t i = 0; i < kernings; ++i) {
      KerningRecord record;
      record.code1 = readCode();
      record.code2 = readCode();
      record.adjustment = reader.readS16();
      kerningRecords.push_back(record);
    }
  } else {
    // The tables stay parallel without a layout.
    advances_.assign(static_cast<size_t>(g), 0);
    for (int64_t i = 0; i < g; ++i) bounds_.push_back(std::make_unique<SwfRect>());
  }
  return static_cast<uint32_t>(reader.position() - start);
}

}  // namespace quillora
