#include "swf/GlyphRun.h"

#include <algorithm>

#include "swf/SwfBitFields.h"
#include "swf/SwfOutputBuffer.h"
#include "swf/SwfReader.h"
#include "swf/TextStyleRecord.h"

namespace quillora {

uint32_t GlyphRun::write(SwfOutputBuffer& buffer) {
  const uint32_t before = buffer.size();
  // Fields carry at most 32 bits of value; the text tag never asks for more.
  const int indexBits = std::min<int>(glyphBits, maxFieldBits);
  const int deltaBits = std::min<int>(advanceBits, maxFieldBits);
  size_t at = 0;
  do {
    if (at > 0) buffer.writeU8(TextStyleRecord::recordTypeFlag);
    // A long run goes on in further records, so each count fits its byte.
    const size_t n = std::min(entries.size() - at, maxEntriesPerRecord);
    buffer.writeField(n, kCount8Field);
    for (size_t i = at; i < at + n; ++i) {
      buffer.writeBits(static_cast<uint32_t>(entries[i].glyphIndex), indexBits);
      writeSignedFields(buffer, deltaBits, {entries[i].advance});
    }
    buffer.flushBits();
    at += n;
  } while (at < entries.size());
  return buffer.size() - before;
}

uint32_t GlyphRun::read(SwfReader& reader, size_t maxEntries) {
  const int64_t start = reader.position();
  entries.clear();
  // Entries of zero bits cost nothing to declare: each is counted as at least one bit.
  const int64_t bitsPerEntry = std::max(1, glyphBits + advanceBits);
  const int64_t fit = reader.bytesLeft() * 8 / bitsPerEntry;
  const auto count =
      static_cast<size_t>(std::min<int64_t>({glyphCount, fit, static_cast<int64_t>(maxEntries)}));
  entries.reserve(count);
  for (size_t i = 0; i < count; ++i) {
    GlyphEntry entry;
    entry.glyphIndex = reader.readBits(glyphBits, false);
    entry.advance = reader.readBits(advanceBits, true);
    entries.push_back(entry);
  }
  reader.alignByte();
  return static_cast<uint32_t>(reader.position() - start);
}

}  // namespace quillora
