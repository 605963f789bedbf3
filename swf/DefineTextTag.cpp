/*
 * Holds static text as a list of style records and glyph runs, and converts it to and from tag
 * bytes. One pair of bit widths applies to all runs of a tag, so write first measures the entries
 * and hands the widths to the runs. The byte form pairs styles with glyph counts, while the list
 * may hold them in any order; write adds the bytes that bridge the difference. Read keeps the
 * file's widths as lower limits for later writes.
 */
#include "swf/DefineTextTag.h"

#include <algorithm>

#include "swf/GlyphRun.h"
#include "swf/SwfOutputBuffer.h"
#include "swf/SwfReader.h"
#include "swf/TextStyleRecord.h"

namespace quillora {

namespace {

bool isStyle(const std::unique_ptr<TextRecord>& record) {
  return record->textRecordKind() == TextRecord::styleKind;
}

bool isGlyphRun(const std::unique_ptr<TextRecord>& record) {
  return record->textRecordKind() == TextRecord::glyphRunKind;
}

}  // namespace

// The id, the bit widths and their lower limits stay as they are.
void DefineTextTag::clear() {
  bounds_.reset();
  matrix_.reset();
  records.clear();
}

// The records are left alone, and the widths given here last until write computes them afresh.
void DefineTextTag::set(uint16_t id, std::unique_ptr<SwfRect> bounds, std::unique_ptr<SwfMatrix> matrix,
                        uint8_t glyphIndexBits, uint8_t advanceFieldBits) {
  setId(id);
  bounds_ = std::move(bounds);
  matrix_ = std::move(matrix);
  glyphBits = glyphIndexBits;
  advanceBits = advanceFieldBits;
}

void DefineTextTag::shiftIds(int32_t characterOffset, int32_t depthOffset, int32_t frameOffset) {
  SwfCharacterTag::shiftIds(characterOffset, depthOffset, frameOffset);
  for (const auto& record : records) {
    if (!isStyle(record)) continue;
    auto& style = static_cast<TextStyleRecord&>(*record);
    // A font id of 0 stays 0; with an offset of 100, font 7 becomes 107.
    if (style.fontId != 0) style.setFontId(static_cast<uint16_t>(style.fontId + characterOffset));
  }
}

void DefineTextTag::computeBitCounts() {
  uint32_t largestIndex = 0;
  uint32_t largestAdvance = 0;
  for (const auto& record : records) {
    if (!isGlyphRun(record)) continue;
    for (const GlyphEntry& entry : static_cast<const GlyphRun&>(*record).entries) {
      largestIndex = std::max(largestIndex, static_cast<uint32_t>(entry.glyphIndex));
      // A negative advance needs its sign bit as much as a positive one.
      largestAdvance = std::max(largestAdvance, largestMagnitude({entry.advance}));
    }
  }
  // Each width is raised to its lower limit first and then cut to the cap. Before the cap applies,
  // indexes that need 3 bits in a tag read with 5 still get 5.
  const int cap = GlyphRun::maxFieldBits;
  glyphBits =
      static_cast<uint8_t>(std::min(std::max<int>(bitsForValue(largestIndex, false), minGlyphBits), cap));
  advanceBits =
      static_cast<uint8_t>(std::min(std::max<int>(bitsForValue(largestAdvance, true), minAdvanceBits), cap));
  // The runs must carry the same widths as the tag, which states them once ahead of all records.
  for (const auto& record : records) {
    if (!isGlyphRun(record)) continue;
    auto& run = static_cast<GlyphRun&>(*record);
    run.glyphBits = glyphBits;
    run.advanceBits = advanceBits;
  }
}

uint32_t DefineTextTag::write(SwfOutputBuffer& buffer) {
  computeBitCounts();
  SwfOutputBuffer body(buffer.version());
  body.writeU16(getId());
  if (bounds_) {
    bounds_->write(body);
  } else {
    SwfRect().write(body);
  }
  if (matrix_) {
    matrix_->write(body);
  } else {
    SwfMatrix().write(body);
  }
  // The widths that follow are whole bytes, so the bits of the matrix must be completed first.
  body.flushBits();
  body.writeU8(glyphBits);
  body.writeU8(advanceBits);
  for (size_t i = 0; i < records.size(); ++i) {
    const auto& record = records[i];
    record->setRgbColors(rgbColors());
    // A run with no style directly before it gets a bare style byte that selects nothing. Reading
    // it back therefore yields an additional style record.
    if (isGlyphRun(record) && (i == 0 || !isStyle(records[i - 1]))) {
      body.writeU8(TextStyleRecord::recordTypeFlag);
    }
    record->write(body);
    // The reader takes a glyph count after each style, so a style without a run gets a count of 0.
    // Two styles in a row come out as style, 0, style, 0, and then the closing 0.
    if (isStyle(record) && (i + 1 == records.size() || !isGlyphRun(records[i + 1]))) body.writeU8(0);
  }
  body.writeU8(0);
  return writeTagWithBody(buffer, body);
}

uint32_t DefineTextTag::read(SwfReader& reader) {
  const int64_t start = reader.position();
  clear();
  setId(reader.readU16());
  bounds_ = std::make_unique<SwfRect>();
  bounds_->read(reader);
  reader.alignByte();
  matrix_ = std::make_unique<SwfMatrix>();
  matrix_->read(reader);
  reader.alignByte();
  glyphBits = minGlyphBits = reader.readU8();
  advanceBits = minAdvanceBits = reader.readU8();

  // Entries of zero bits take no room: all runs together hold no more entries than the
  // body has bits, so a few bytes cannot declare millions of them.
  auto entryBudget = static_cast<size_t>(reader.bytesLeft() * 8);
  // The budget shrinks by the entries each run has read, so the bound covers the runs together and
  // not each one separately.
  auto readRun = [&](uint8_t count) {
    auto run = std::make_unique<GlyphRun>();
    run->setRgbColors(rgbColors());
    run->glyphCount = count;
    run->glyphBits = glyphBits;
    run->advanceBits = advanceBits;
    run->read(reader, entryBudget);
    entryBudget -= run->entries.size();
    records.push_back(std::move(run));
  };
  // Reads past the end give 0, which ends the records.
  while (const uint8_t b = reader.readU8()) {
    if (b & TextStyleRecord::recordTypeFlag) {
      auto style = std::make_unique<TextStyleRecord>(b);
      style->setRgbColors(rgbColors());
      style->read(reader);
      records.push_back(std::move(style));
      // The glyph count always follows the style; a count of 0 has no run.
      if (const uint8_t count = reader.readU8()) readRun(count);
    } else {
      // Without the flag the byte just read is itself the glyph count of a run that has no style
      // of its own.
      readRun(b);
    }
  }
  return static_cast<uint32_t>(reader.position() - start);
}

}  // namespace quillora
