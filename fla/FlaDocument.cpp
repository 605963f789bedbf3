/*
 * Holds one export's stage settings and owns its pages, symbols and media, and writes the newer
 * format's property block from them. Construction sets the defaults and adds the first page, and
 * each add operation appends a heap object and returns a plain pointer to it. Sizes are kept in
 * twips whatever unit the caller uses, so the header can write the fields directly.
 */
#include "fla/FlaDocument.h"

#include <algorithm>
#include <limits>

#include "fla/FlaArchive.h"
#include "fla/FlaPublishProperties.h"
#include "foundation/util/Conversions.h"

namespace quillora {
namespace {

constexpr int32_t kTwipsPerPixel = 20;

// Multiplies in 64 bits so the product can't overflow before it is clamped: 550 px gives 11000
// twips, while 107374183 px would give 2147483660 and is held at 2147483647.
int32_t pixelsToTwips(int32_t pixels) {
  const int64_t twips = static_cast<int64_t>(pixels) * kTwipsPerPixel;
  return static_cast<int32_t>(
      std::clamp<int64_t>(twips, std::numeric_limits<int32_t>::min(), std::numeric_limits<int32_t>::max()));
}

}  // namespace

FlaDocument::FlaDocument(FlaFormat format) : format_(format) {
  setDefaults();
}

FlaDocument::~FlaDocument() {
  clear();
}

void FlaDocument::setDefaults() {
  // Twips: 6000 x 4000 is a stage of 300 x 200 px.
  width_ = 6000;
  height_ = 4000;
  frameRate_ = 12.0f;
  backgroundColor_ = packRgba(255, 255, 255, 255);
  secondColor_ = packRgba(0, 0, 0, 255);
  fixedPropertyWord_ = 5;
  fixedPropertyBytes_ = {0, 3, 21};
  flagByte_ = 1;
  addPage();
}

int32_t FlaDocument::getWidth(int unit) const {
  return unit == kTwips ? width_ : width_ / kTwipsPerPixel;
}

int32_t FlaDocument::getHeight(int unit) const {
  return unit == kTwips ? height_ : height_ / kTwipsPerPixel;
}

void FlaDocument::setSize(int32_t width, int32_t height, int unit) {
  if (unit == kTwips) {
    width_ = width;
    height_ = height;
  } else {
    width_ = pixelsToTwips(width);
    height_ = pixelsToTwips(height);
  }
}

CPicPage* FlaDocument::getPage(int32_t index) const {
  if (index < 0 || static_cast<size_t>(index) >= pages_.size()) return nullptr;
  return pages_[static_cast<size_t>(index)].get();
}

CPicPage* FlaDocument::addPage() {
  // Counted from the current size, so numbering starts again at 1 after clear(), which doesn't put
  // the first page back.
  const auto number = static_cast<int32_t>(pages_.size() + 1);
  // The page itself lives on the heap, so the returned pointer survives growth of the vector and
  // dies with clear() or the document.
  return pages_.emplace_back(std::make_unique<CPicPage>(number, format_)).get();
}

FlaSymbol* FlaDocument::addSymbol() {
  return symbols_.emplace_back(std::make_unique<FlaSymbol>(format_)).get();
}

CMediaBits* FlaDocument::addBitmap() {
  return bitmaps_.emplace_back(std::make_unique<CMediaBits>(format_)).get();
}

CMediaSound* FlaDocument::addSound() {
  return sounds_.emplace_back(std::make_unique<CMediaSound>()).get();
}

const FlaSymbol* FlaDocument::findSymbol(uint16_t id) const {
  // A linear search; if two symbols shared an id, the earlier one would be returned.
  for (const auto& symbol : symbols_) {
    if (symbol->getId() == id) return symbol.get();
  }
  return nullptr;
}

void FlaDocument::clear() {
  pages_.clear();
  symbols_.clear();
  bitmaps_.clear();
  sounds_.clear();
}

}  // namespace quillora

namespace quillora {

// The fields go out in a fixed order with literal runs between them, so moving one shifts
// everything after it. Returns how far the archive grew.
uint32_t FlaDocument::writeHeader(FlaArchive& archive) const {
  const uint32_t start = archive.size();
  archive.writeUInt16(fixedPropertyWord_);
  archive.writeByte(fixedPropertyBytes_[0]);
  archive.writeInt32(0);
  archive.writeInt32(width_);
  archive.writeInt32(0);
  archive.writeInt32(height_);
  archive.writeHexRun("00 00 68 01");
  archive.writeByte(fixedPropertyBytes_[1]);
  archive.writeHexRun("00 01");
  archive.writeByte(fixedPropertyBytes_[2]);
  archive.writeHexRun("00 68 01 00 00 68 01 00 00 68 01 00 00 68 01 00 00 01 01 4x00 01 01 4x00");
  archive.writeUInt32(backgroundColor_);
  archive.writeUInt32(secondColor_);
  // 16.16: the fraction in the low half, which a whole rate leaves 0.
  archive.writeUInt32(storedFrameRate().fixed16());
  archive.writeHexRun("00 00 03 B4 5x00 01 3x00");
  archive.writeUInt16(static_cast<uint32_t>(kFlaPublishPropertyCount));
  writePublishProperties(archive);
  archive.writeHexRun("FF FF FF FF FF FE FF 00 FF FE FF 00 01 5x00");
  archive.writeHexRun("FC 00 FF FF 00 00");
  return archive.size() - start;
}

}  // namespace quillora
