#pragma once
#include <cstddef>
#include <cstdint>
#include <vector>

#include "swf/TextRecord.h"

namespace quillora {

// One glyph of a run: its index in the font's glyph table and the pen advance after it.
struct GlyphEntry {
  int32_t glyphIndex = 0;  // written unsigned
  int32_t advance = 0;     // twips, written signed
};

// The glyph part of a text record: a count byte, then each entry in the text tag's bit
// counts, padded to a byte.
class GlyphRun : public TextRecord {
 public:
  // The count is one byte.
  static constexpr size_t maxEntriesPerRecord = 255;
  // Glyph indexes and advances are 32-bit values.
  static constexpr int maxFieldBits = 32;

  int textRecordKind() const override { return glyphRunKind; }
  // Reads glyphCount entries (the text tag has consumed the count byte), no more than
  // maxEntries and than the bits left in the reader can hold.
  uint32_t read(SwfReader& reader) override { return read(reader, maxEntriesPerRecord); }
  uint32_t read(SwfReader& reader, size_t maxEntries);
  // A run of more than 255 entries goes on in further records, each after an empty
  // style byte, since a count byte cannot say more.
  uint32_t write(SwfOutputBuffer& buffer) override;
  void clear() override { entries.clear(); }

  void addEntry(int32_t glyphIndex, int32_t advance) { entries.push_back({glyphIndex, advance}); }

  uint8_t glyphCount = 0;
  std::vector<GlyphEntry> entries;
  uint8_t glyphBits = 0;
  uint8_t advanceBits = 0;
};

}  // namespace quillora
