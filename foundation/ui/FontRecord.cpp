/*
 * Converts a font description to and from a fixed 28-byte image, with FontRecord as the step
 * between. Saving goes from fromLogFont to toBytes, loading from fromBytes to applyTo. Each pair
 * must list the same fields, and the byte pair the same offsets, or a round trip loses or swaps
 * values.
 */
#include "foundation/ui/FontRecord.h"

#include "foundation/ui/LogFont.h"

namespace quillora {

namespace {

void putS32(FontRecord::Bytes& bytes, size_t offset, int32_t value) {
  // Shifting the unsigned form gives the same bytes on any host: 400 is stored as 90 01 00 00 in
  // hex, and -12 as F4 FF FF FF.
  const auto v = static_cast<uint32_t>(value);
  for (int i = 0; i < 4; ++i) bytes[offset + i] = static_cast<uint8_t>(v >> (8 * i));
}

int32_t getS32(const FontRecord::Bytes& bytes, size_t offset) {
  uint32_t v = 0;
  // Each byte is widened to unsigned first, since shifting a promoted int by 24 could reach its
  // sign bit.
  for (int i = 0; i < 4; ++i) v |= static_cast<uint32_t>(bytes[offset + i]) << (8 * i);
  return static_cast<int32_t>(v);
}

}  // namespace

FontRecord::Bytes FontRecord::toBytes() const {
  Bytes bytes{};
  putS32(bytes, 0, height);
  putS32(bytes, 4, width);
  putS32(bytes, 8, escapement);
  putS32(bytes, 12, orientation);
  putS32(bytes, 16, weight);
  bytes[20] = italic;
  bytes[21] = underline;
  bytes[22] = strikeOut;
  bytes[23] = charSet;
  bytes[24] = outPrecision;
  bytes[25] = clipPrecision;
  bytes[26] = quality;
  bytes[27] = pitchAndFamily;
  return bytes;
}

// Values are taken as they stand, without range checks.
FontRecord FontRecord::fromBytes(const Bytes& bytes) {
  FontRecord record;
  record.height = getS32(bytes, 0);
  record.width = getS32(bytes, 4);
  record.escapement = getS32(bytes, 8);
  record.orientation = getS32(bytes, 12);
  record.weight = getS32(bytes, 16);
  record.italic = bytes[20];
  record.underline = bytes[21];
  record.strikeOut = bytes[22];
  record.charSet = bytes[23];
  record.outPrecision = bytes[24];
  record.clipPrecision = bytes[25];
  record.quality = bytes[26];
  record.pitchAndFamily = bytes[27];
  return record;
}

FontRecord FontRecord::fromLogFont(const LogFont& d) {
  FontRecord r;
  r.height = d.height;
  r.width = d.width;
  r.escapement = d.escapement;
  r.orientation = d.orientation;
  r.weight = d.weight;
  r.italic = d.italic;
  r.underline = d.underline;
  r.strikeOut = d.strikeOut;
  r.charSet = d.charSet;
  r.outPrecision = d.outPrecision;
  r.clipPrecision = d.clipPrecision;
  r.quality = d.quality;
  r.pitchAndFamily = d.pitchAndFamily;
  return r;
}

// Zero fields overwrite the description too; they do not mean "leave unchanged".
void FontRecord::applyTo(LogFont& d) const {
  d.height = height;
  d.width = width;
  d.escapement = escapement;
  d.orientation = orientation;
  d.weight = weight;
  d.italic = italic;
  d.underline = underline;
  d.strikeOut = strikeOut;
  d.charSet = charSet;
  d.outPrecision = outPrecision;
  d.clipPrecision = clipPrecision;
  d.quality = quality;
  d.pitchAndFamily = pitchAndFamily;
}

}  // namespace quillora
