/*
 * Writes the index stream of a document in one of two layouts, chosen by create(). Both go through
 * the same stages: a fixed start, pages, symbols, media, document properties, colour swatches and
 * a fixed end. The symbol and swatch stages are shared. Short class tags refer back by an index
 * computed from the numbers of symbols, bitmaps and sounds, so the order of the stages and those
 * formulas belong together: moving a stage or adding a kind of record means adjusting the indexes.
 */
#include "fla/FlaContents.h"

#include <algorithm>

#include "fla/CMediaBits.h"
#include "fla/CMediaSound.h"
#include "fla/CPicPage.h"
#include "fla/FlaArchive.h"
#include "fla/FlaDocument.h"
#include "fla/FlaFillStyle.h"
#include "fla/FlaGradient.h"
#include "fla/FlaGradientEntry.h"
#include "fla/FlaSymbol.h"
#include "foundation/util/Conversions.h"

namespace quillora {

namespace {

// Counts written in u16 fields never wrap.
uint32_t count16(size_t count) {
  return static_cast<uint32_t>(std::min<size_t>(count, 0xFFFF));
}

struct GradientStop {
  uint8_t ratio;
  uint8_t red, green, blue;
};

struct GradientSwatch {
  uint8_t type;
  std::initializer_list<GradientStop> stops;
};

// The byte 03, the packed colour, a zero word, then hue, saturation and luminance: 13 bytes in
// all. The class tag is left to the caller, because the first swatch needs none.
uint32_t writeSolidSwatch(FlaArchive& archive, uint32_t rgb) {
  const uint32_t start = archive.size();
  // Each assignment keeps only the low byte, which isolates the channel from the shifted 0xRRGGBB
  // value.
  const uint8_t red = rgb >> 16, green = rgb >> 8, blue = rgb;
  archive.writeByte(0x03);
  archive.writeUInt32(packRgba(red, green, blue, 0xFF));
  archive.writeUInt16(0);
  const FlaContents::Hls hls = FlaContents::toHls(red, green, blue);
  archive.writeUInt16(hls.hue);
  archive.writeUInt16(hls.saturation);
  archive.writeUInt16(hls.luminance);
  return archive.size() - start;
}

}  // namespace

std::unique_ptr<FlaContents> FlaContents::create(FlaFormat format) {
  if (format == FlaFormat::V7) return std::make_unique<FlaContentsV7>();
  return std::make_unique<FlaContentsV5>();
}

// Starts from the symbols plus 3; each kind of media that is present adds its count and one more.
// With 4 symbols, 2 bitmaps and 1 sound this gives 7 + 3 + 2 = 12. A kind that is absent adds
// nothing, not even the extra one.
int32_t FlaContents::colorDefIndex(const FlaDocument& document) {
  const int32_t symbols = static_cast<int32_t>(count16(document.symbols().size()));
  const int32_t bitmaps = static_cast<int32_t>(count16(document.bitmaps().size()));
  const int32_t sounds = static_cast<int32_t>(count16(document.sounds().size()));
  int32_t index = symbols + 3;
  if (bitmaps > 0) index += bitmaps + 1;
  if (sounds > 0) index += sounds + 1;
  return index;
}

// The palette has 21 columns per row. Column 0 comes from the table, columns 1 and 20 are black,
// and the 18 between form three blocks of six. The block and the half of the palette select red,
// the column within the block green, and the row blue. Index 150 is row 7, column 3, so red is
// 0x99, green 0x33 and blue 0x33. Red stays within a byte for rows 0 to 11, where its factor is at
// most 2 + 3.
uint32_t FlaContents::solidSwatchRgb(int index) {
  static constexpr uint32_t kFirstColumn[12] = {0x000000, 0x333333, 0x666666, 0x999999, 0xCCCCCC, 0xFFFFFF,
                                                0xFF0000, 0x00FF00, 0x0000FF, 0xFFFF00, 0x00FFFF, 0xFF00FF};
  const int row = index / 21;
  const int column = index % 21;
  if (column == 0) return kFirstColumn[row % 12];
  if (column == 1 || column == 20) return 0;
  const int k = (column - 2) / 6;
  const int g = (column - 2) % 6;
  const uint32_t red = 0x33 * (k + 3 * (row / 6));
  const uint32_t green = 0x33 * g;
  const uint32_t blue = 0x33 * (row % 6);
  return red << 16 | green << 8 | blue;
}

// Works in integers on a scale of 240, with half the divisor added to round. For FF6600 the
// luminance is 120, the saturation 240 capped to 239, and the hue 40 - 24 = 16.
FlaContents::Hls FlaContents::toHls(uint8_t red, uint8_t green, uint8_t blue) {
  const int maxC = std::max({red, green, blue});
  const int minC = std::min({red, green, blue});
  const int luminance = ((maxC + minC) * 240 + 255) / 510;
  // Greys leave here. They have no spread to divide by, and black and white would also make a
  // divisor of the saturation zero.
  if (maxC == minC) return {0, 0, static_cast<uint16_t>(luminance)};
  const int spread = maxC - minC;
  int saturation = luminance <= 120 ? (spread * 240 + (maxC + minC) / 2) / (maxC + minC)
                                    : (spread * 240 + (510 - maxC - minC) / 2) / (510 - maxC - minC);
  // Distance of a channel from the largest one, from 0 for the largest to 40 for the smallest.
  auto d = [&](int c) { return ((maxC - c) * 40 + spread / 2) / spread; };
  int hue;
  // On a tie the earlier branch wins. Yellow has red and green at the maximum and takes this one,
  // giving 40 - 0 = 40.
  if (red == maxC) {
    hue = d(blue) - d(green);
  } else if (green == maxC) {
    hue = 80 + d(red) - d(blue);
  } else {
    hue = 160 + d(green) - d(red);
  }
  // Hues between magenta and red come out negative: magenta gives 0 - 40, which wraps to 200.
  if (hue < 0) hue += 240;
  if (hue > 240) hue -= 240;
  if (saturation == 240) saturation = 239;
  return {static_cast<uint16_t>(hue), static_cast<uint16_t>(saturation), static_cast<uint16_t>(luminance)};
}

// The caller must have written the CColorDef class name just before, as the first swatch follows
// it directly. All later swatches, gradients included, start with a short tag that refers to that
// class through colorDefIndex.
uint32_t FlaContents::writeSwatches(FlaArchive& archive, int32_t colorDefIndex) {
  const uint32_t start = archive.size();
  for (int i = 0; i < kSolidSwatchCount; ++i) {
    if (i > 0) archive.writeShortTag(colorDefIndex);
    writeSolidSwatch(archive, solidSwatchRgb(i));
  }
  archive.writeByte(0x00);
  archive.writeUInt16(7);

  // Seven gradients, the same number as the word written just above. The stops of each run in
  // rising ratio from 0 to 255.
  static const GradientSwatch kGradients[] = {
      {16, {{0, 0xFF, 0xFF, 0xFF}, {255, 0x00, 0x00, 0x00}}},
      {18, {{0, 0xFF, 0xFF, 0xFF}, {255, 0x00, 0x00, 0x00}}},
      {18, {{0, 0xFF, 0x00, 0x00}, {255, 0x00, 0x00, 0x00}}},
      {18, {{0, 0x00, 0xFF, 0x00}, {255, 0x00, 0x00, 0x00}}},
      {18, {{0, 0x00, 0x00, 0xFF}, {255, 0x00, 0x00, 0x00}}},
      {16,
       {{0, 0x00, 0x66, 0xFD},
        {96, 0xFF, 0xFF, 0xFF},
        {122, 0xFF, 0xFF, 0xFF},
        {128, 0x99, 0x66, 0x00},
        {170, 0xFF, 0xCC, 0x00},
        {255, 0xFF, 0xFF, 0xFF}}},
      {16,
       {{0, 0xFF, 0x00, 0x00},
        {42, 0xFF, 0xFF, 0x00},
        {93, 0x00, 0xFF, 0x00},
        {127, 0x00, 0xFF, 0xFF},
        {170, 0x00, 0x00, 0xFF},
        {212, 0xFF, 0x00, 0xFF},
        {255, 0xFF, 0x00, 0x00}}},
  };
  for (const GradientSwatch& swatch : kGradients) {
    archive.writeShortTag(colorDefIndex);
    archive.writeByte(0x03);
    FlaFillStyle fill(swatch.type);
    fill.setColor(packRgba(0, 0, 0, 0xFF));
    auto gradient = std::make_unique<FlaGradient>();
    for (const GradientStop& stop : swatch.stops) {
      auto entry = std::make_unique<FlaGradientEntry>(0, stop.ratio);
      entry->setColor(stop.red, stop.green, stop.blue, 0xFF);
      gradient->addEntry(std::move(entry));
    }
    fill.setGradient(std::move(gradient));
    fill.write(archive);
    // These three zero words stand where a solid swatch has its hue, saturation and luminance.
    archive.writeUInt16(0);
    archive.writeUInt16(0);
    archive.writeUInt16(0);
  }
  return archive.size() - start;
}

// Every entry is preceded by 01 80 and the list ends with a zero word. Two symbols give 01 80,
// entry, 01 80, entry, 00 00 and the count 3. Without symbols only the zero word and the count 1
// remain.
void FlaContents::writeSymbols(const FlaDocument& document, FlaArchive& archive) {
  const auto& symbols = document.symbols();
  if (symbols.empty()) {
    archive.writeUInt16(0);
  } else {
    archive.writeRun({0x01, 0x80});
    for (size_t i = 0; i < symbols.size(); ++i) {
      if (i > 0) archive.writeRun({0x01, 0x80});
      symbols[i]->writeEntry(archive);
    }
    archive.writeUInt16(0);
  }
  archive.writeUInt16(count16(symbols.size() + 1));
}

// Here the page is a fixed record with two names, and the document properties are written in
// place, whereas the V7 layout asks the page and document objects for theirs.
uint32_t FlaContentsV5::write(const FlaDocument& document, FlaArchive& archive) const {
  const uint32_t start = archive.size();
  archive.writeHexRun("20 01 9x00");
  archive.writeLongTag(1, "CDocumentPage");

  archive.writeByte(0x0C);
  archive.writeCountedText(pageName_);
  archive.writeCountedText(sceneName_);
  archive.writeHexRun(
      "6x00 01 3x00 05 3x00 01 11x00 01 3x00 36 CE 62 3D 4C 14x00 36 CE 62 3D 00 00 01 4x00 01 "
      "10x00");
  archive.writeHexRun("00 00 02 00 01 00 02 00");

  writeSymbols(document, archive);

  const auto& bitmaps = document.bitmaps();
  const auto& sounds = document.sounds();
  const uint32_t symbolCount = count16(document.symbols().size());
  // Bitmaps and sounds share one list with a single closing zero word and a single count. Without
  // either, only the closing word and the count 1 are written.
  if (bitmaps.empty() && sounds.empty()) {
    archive.writeUInt16(0);
  } else {
    if (!bitmaps.empty()) {
      archive.writeLongTag(1, "CMediaBits");
      for (size_t i = 0; i < bitmaps.size(); ++i) {
        if (i > 0) archive.writeShortTag(static_cast<int32_t>(symbolCount + 3));
        bitmaps[i]->writeEntry(archive);
      }
    }
    if (!sounds.empty()) {
      const uint32_t bitmapCount = count16(bitmaps.size());
      // Bitmaps come first and move the index on by their count plus one. With 4 symbols and 2
      // bitmaps it is 10, the value colorDefIndex() reaches before it adds the sounds.
      const int32_t soundIndex =
          static_cast<int32_t>(bitmapCount > 0 ? bitmapCount + symbolCount + 4 : symbolCount + 3);
      archive.writeLongTag(1, "CMediaSound");
      for (size_t i = 0; i < sounds.size(); ++i) {
        if (i > 0) archive.writeShortTag(soundIndex);
        sounds[i]->writeEntry(archive);
      }
    }
    archive.writeUInt16(0);
  }
  archive.writeUInt16(count16(bitmaps.size() + sounds.size() + 1));

  archive.writeUInt16(document.fixedPropertyWord());
  archive.writeByte(document.fixedPropertyBytes()[0]);
  // A zero and the width, then a zero and the height, both sizes in twips.
  archive.writeInt32(0);
  archive.writeInt32(document.getWidth(FlaDocument::kTwips));
  archive.writeInt32(0);
  archive.writeInt32(document.getHeight(FlaDocument::kTwips));
  archive.writeHexRun("00 00 68 01");
  archive.writeByte(document.fixedPropertyBytes()[1]);
  archive.writeHexRun("00 00");
  archive.writeByte(document.fixedPropertyBytes()[2]);
  archive.writeHexRun("01 68 01 00 00 68 01 00 00 68 01 00 00 68 01 00 00 01 01 4x00 01 5x00");
  archive.writeUInt32(document.backgroundColor());
  archive.writeUInt32(document.secondColor());
  // 16.16, as in the newer format.
  archive.writeUInt32(document.storedFrameRate().fixed16());
  archive.writeHexRun("00 00 03 B4 5x00 FF FF FF FF 00 00 01 5x00");

  // The last four bytes are what writeLongTag() would put before a class name with schema 0; the
  // name itself follows.
  archive.writeHexRun("FC 00 FF FF 00 00");
  archive.writeString("CColorDef");
  writeSwatches(archive, colorDefIndex(document));

  archive.writeHexRun("00 03 3x00");
  // Any nonzero flag is stored as exactly 1.
  archive.writeByte(document.flagByte() != 0 ? 1 : 0);
  archive.writeHexRun("19x00 01 3x00 01 7x00 01 7x00 01 9x00 01 00");
  archive.writeHexRun("00 FF 00 FF 01 00 01 10x00 01 01 3x00 01 5x00 68 01");
  return archive.size() - start;
}

uint32_t FlaContentsV7::write(const FlaDocument& document, FlaArchive& archive) const {
  const uint32_t start = archive.size();
  archive.writeHexRun("38 01 17x00");
  archive.writeLongTag(1, "CDocumentPage");

  const auto& pages = document.pages();
  for (size_t i = 0; i < pages.size(); ++i) {
    // The first page follows the class name directly; later ones are announced by 01 80.
    if (i > 0) archive.writeRun({0x01, 0x80});
    pages[i]->writeEntry(archive);
  }
  archive.writeUInt16(0);
  // The number of pages plus one goes out twice, on both sides of 01 00. Two pages store 3 in each
  // place.
  archive.writeUInt16(count16(pages.size() + 1));
  archive.writeRun({0x01, 0x00});
  archive.writeUInt16(count16(pages.size() + 1));

  writeSymbols(document, archive);

  // Sounds are counted but not listed: the newer index has no sound entry.
  const auto& bitmaps = document.bitmaps();
  const uint32_t symbolCount = count16(document.symbols().size());
  if (!bitmaps.empty()) {
    archive.writeLongTag(1, "CMediaBits");
    for (size_t i = 0; i < bitmaps.size(); ++i) {
      if (i > 0) archive.writeShortTag(static_cast<int32_t>(symbolCount + 3));
      bitmaps[i]->writeEntry(archive);
    }
  }
  archive.writeUInt16(0);
  archive.writeUInt16(count16(bitmaps.size() + document.sounds().size() + 1));

  document.writeHeader(archive);
  archive.writeString("CColorDef");
  writeSwatches(archive, colorDefIndex(document));

  archive.writeHexRun("00 03 3x00");
  archive.writeByte(document.flagByte() != 0 ? 1 : 0);
  archive.writeHexRun("19x00 01 3x00 01 7x00 01 7x00 01 9x00 01 00");
  archive.writeWideMarker();
  // Written as the count 34 and 68 bytes of UTF-16, while the class name that follows is a byte
  // string.
  archive.writeWideShort("PublishQTProperties::QTSndSettings");
  archive.writeLongTag(1, "CQTAudioSettings");
  archive.writeHexRun(
      "4x00 01 00 00 FF 00 FF 01 00 01 8x00 FF FE FF 3x00 01 3x00 01 5x00 68 01 FF FE FF 00 FF FE "
      "FF 21x00 01 3x00 0A 3x00 0A 3x00 12 3x00 01 00 01 7x00 01 3x00 FF FF FF FF FF FE FF 00 01 "
      "3x00 FF FE FF 9x00");
  return archive.size() - start;
}

}  // namespace quillora
