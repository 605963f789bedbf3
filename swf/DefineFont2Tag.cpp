#include "swf/DefineFont2Tag.h"

#include <algorithm>
#include <string>

#include "foundation/util/CodePage.h"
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

std::vector<DefineFont2Tag::WrittenGlyph> DefineFont2Tag::writtenGlyphs(uint8_t version) const {
  std::vector<WrittenGlyph> glyphs;
  glyphs.reserve(codes_.size());
  for (size_t i = 0; i < codes_.size(); ++i) glyphs.push_back({i, wireCode(codes_[i], version)});
  // An older movie's text is the code page's bytes, and a player that reads its codes as
  // bytes needs the glyphs under them; a player that turns the movie's text into Unicode
  // before it looks a letter up reads it as Western whatever the code page, and finds the
  // letter of byte 0x97 (the em dash) only under that byte's Western code (U+2014), and
  // a Central European 0x8C (S acute) only under U+0152. Such glyphs go in once more under
  // that code. The
  // twins follow every glyph of the table, so the codes stay ascending (all of them lie
  // above 0xFF) and the glyph indices static text refers to stay as they were.
  if (isUnicodeSwfVersion(version) || codesAreWide_ || (flags & ansiFlag) == 0 || (flags & shiftJisFlag) != 0)
    return glyphs;
  std::vector<WrittenGlyph> twins;
  for (size_t i = 0; i < codes_.size(); ++i) {
    if (codes_[i] > 0xFF) continue;
    const char16_t unicode = CodePage::western().toUnicode(static_cast<uint8_t>(codes_[i]));
    if (unicode != codes_[i]) twins.push_back({i, static_cast<uint16_t>(unicode)});
  }
  std::stable_sort(twins.begin(), twins.end(),
                   [](const WrittenGlyph& a, const WrittenGlyph& b) { return a.code < b.code; });
  // The glyph count is 16 bits: twins that do not fit are left out (the bytes still serve).
  const size_t room = glyphs.size() < 0xFFFF ? 0xFFFF - glyphs.size() : 0;
  if (twins.size() > room) twins.resize(room);
  glyphs.insert(glyphs.end(), twins.begin(), twins.end());
  return glyphs;
}

uint32_t DefineFont2Tag::write(SwfOutputBuffer& buffer) {
  const uint8_t v = buffer.version();
  const std::vector<WrittenGlyph> glyphs = writtenGlyphs(v);
  const size_t g = glyphs.size();
  const bool withTwins = g > shapes_.size();

  // The glyph shapes, each ending on a byte, and where each starts among them. A twin
  // repeats its glyph's bytes: readers take the shapes one after another.
  SwfOutputBuffer shapeBytes(v);
  std::vector<uint32_t> shapeStarts;
  shapeStarts.reserve(g);
  std::vector<std::pair<uint32_t, uint32_t>> spans(shapes_.size());
  for (size_t i = 0; i < g; ++i) {
    shapeStarts.push_back(shapeBytes.size());
    const size_t source = glyphs[i].source;
    if (i < shapes_.size()) {
      shapes_[source]->write(shapeBytes);
      shapeBytes.flushBits();
      spans[source] = {shapeStarts.back(), shapeBytes.size()};
    } else {
      const std::vector<uint8_t>& stored = shapeBytes.bytes();
      const std::vector<uint8_t> copy(stored.begin() + spans[source].first,
                                      stored.begin() + spans[source].second);
      shapeBytes.appendBytes(copy);
    }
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
  // Twins' codes lie above 0xFF.
  if (withTwins) written |= wideCodesFlag;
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

  auto writeCode = [&](uint16_t value) {
    if (wideCodes) {
      body.writeU16(value);
    } else {
      body.writeU8(static_cast<uint8_t>(value));
    }
  };
  for (const WrittenGlyph& glyph : glyphs) writeCode(glyph.code);

  if (written & hasLayoutFlag) {
    body.writeS16(ascent);
    body.writeS16(descent);
    body.writeS16(leading);
    for (const WrittenGlyph& glyph : glyphs) body.writeS16(advances_[glyph.source]);
    for (const WrittenGlyph& glyph : glyphs) bounds_[glyph.source]->write(body);
    // A pair of letters that have twins is kerned under the twins' codes as well.
    std::vector<KerningRecord> kernings;
    for (const KerningRecord& record : kerningRecords)
      kernings.push_back({wireCode(record.code1, v), wireCode(record.code2, v), record.adjustment});
    if (withTwins) {
      const auto twinCode = [](uint16_t code) -> uint16_t {
        return code > 0xFF ? code : CodePage::western().toUnicode(static_cast<uint8_t>(code));
      };
      for (const KerningRecord& record : kerningRecords) {
        const KerningRecord twin{twinCode(record.code1), twinCode(record.code2), record.adjustment};
        if (twin.code1 != record.code1 || twin.code2 != record.code2) kernings.push_back(twin);
      }
    }
    body.writeField(kernings.size(), kCount16Field);
    for (const KerningRecord& record : kernings) {
      writeCode(record.code1);
      writeCode(record.code2);
      body.writeS16(record.adjustment);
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
