#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "swf/SwfRecord.h"
#include "swf/SwfRect.h"
#include "swf/SwfShape.h"
#include "swf/TagCode.h"

namespace quillora {

// A pair of characters set closer or further apart than their advances say (em units).
struct KerningRecord {
  uint16_t code1 = 0;
  uint16_t code2 = 0;
  int16_t adjustment = 0;
};

// DefineFont2 (code 48): an embedded font with its glyph outlines, character codes,
// advances, bounds and layout metrics, all in the 1024-unit em square. The glyph tables
// run in parallel, one entry per glyph, codes ascending.
//
// Codes are code-page characters as built; a movie of version 6 or later gets their
// Unicode code points and 16-bit codes. An older movie gets the bytes, and, where the
// code page's letter has another code in Unicode (0x80-0x9F: the euro sign, dashes,
// quotes), the glyph once more under that code after all the others, in 16-bit codes.
// Codes read with the wide-codes flag are kept as the file gives them.
class DefineFont2Tag : public SwfCharacterTag {
 public:
  static constexpr uint8_t hasLayoutFlag = 0x80;
  static constexpr uint8_t shiftJisFlag = 0x40;
  static constexpr uint8_t ansiFlag = 0x10;
  static constexpr uint8_t wideOffsetsFlag = 0x08;
  static constexpr uint8_t wideCodesFlag = 0x04;
  static constexpr uint8_t italicFlag = 0x02;
  static constexpr uint8_t boldFlag = 0x01;

  DefineFont2Tag() { reset(); }
  DefineFont2Tag(std::string name, uint16_t id, uint8_t flags);

  uint16_t tagCode() const override { return TagCode::DefineFont2; }
  uint32_t read(SwfReader& reader) override;
  // Flags adapt to the buffer's version: from 6 on wide codes, without Shift-JIS and ANSI;
  // before 6 wide codes when glyphs go in under their Unicode codes too. Offsets take 32
  // bits when any of them would not fit in 16; the stored flags stay.
  uint32_t write(SwfOutputBuffer& buffer) override;
  // Id 1, flags ANSI, metrics and language 0; the glyph tables stay.
  void reset() override;
  // Deletes every glyph and kerning record and empties the name.
  virtual void clear();

  // Appends one glyph to the parallel tables; a null bounds is stored as (0, 0, 0, 0).
  void addGlyph(uint16_t code, std::unique_ptr<SwfShape> shape, int16_t advance,
                std::unique_ptr<SwfRect> bounds);

  size_t glyphCount() const { return shapes_.size(); }
  const std::vector<uint16_t>& codes() const { return codes_; }
  const std::vector<std::unique_ptr<SwfShape>>& shapes() const { return shapes_; }
  const std::vector<int16_t>& advances() const { return advances_; }
  const std::vector<std::unique_ptr<SwfRect>>& glyphBounds() const { return bounds_; }
  // The offsets of the last write (or read), from the start of the offset table.
  const std::vector<uint32_t>& offsets() const { return offsets_; }
  // The code table as read.
  const std::vector<uint16_t>& codeCopy() const { return codeCopy_; }
  // True when the codes are a file's 16-bit codes rather than code-page characters.
  bool codesAreWide() const { return codesAreWide_; }

  uint8_t flags = ansiFlag;
  uint8_t languageCode = 0;
  // The face name, in the code page.
  std::string name;
  int16_t ascent = 0;
  int16_t descent = 0;
  int16_t leading = 0;
  // Writes the name with the character id appended in decimal.
  bool appendId = false;
  std::vector<KerningRecord> kerningRecords;

 private:
  // One entry of the written tables: the glyph it shows and its code there.
  struct WrittenGlyph {
    size_t source;
    uint16_t code;
  };
  uint16_t wireCode(uint16_t code, uint8_t version) const;
  // Every glyph under its code in a movie of the version, then the twins an older movie
  // gets under the Unicode codes of code-page letters.
  std::vector<WrittenGlyph> writtenGlyphs(uint8_t version) const;

  std::vector<uint32_t> offsets_;
  std::vector<uint16_t> codeCopy_;
  std::vector<std::unique_ptr<SwfShape>> shapes_;
  std::vector<std::unique_ptr<SwfRect>> bounds_;
  std::vector<int16_t> advances_;
  std::vector<uint16_t> codes_;
  bool codesAreWide_ = false;
};

}  // namespace quillora
