#pragma once
#include <array>
#include <cstdint>
#include <memory>
#include <vector>

#include "fla/CMediaBits.h"
#include "fla/CMediaSound.h"
#include "fla/CPicPage.h"
#include "fla/FlaFormat.h"
#include "fla/FlaSymbol.h"
#include "foundation/util/FrameRate.h"

namespace quillora {

class FlaArchive;

// The authoring document of one export: stage settings, pages, library symbols and media.
// The format is chosen once, at construction; everything the document creates afterwards
// is of that format. Everything an add operation makes belongs to the document; callers
// keep plain pointers only while they build it.
class FlaDocument {
 public:
  // Unit argument of the size operations; any other value means pixels.
  static constexpr int kTwips = 1;
  static constexpr int kPixels = 0;

  // The defaults, and page 1.
  explicit FlaDocument(FlaFormat format);
  virtual ~FlaDocument();
  FlaDocument(const FlaDocument&) = delete;
  FlaDocument& operator=(const FlaDocument&) = delete;

  FlaFormat format() const { return format_; }
  uint8_t formatVersion() const { return flaFormatVersion(format_); }

  // The newer format's document properties with the publish settings, up to the colour
  // swatches' class tag.
  uint32_t writeHeader(FlaArchive& archive) const;

  // Twips for kTwips, else pixels (twips / 20, truncated).
  int32_t getWidth(int unit) const;
  int32_t getHeight(int unit) const;
  // Twips for kTwips, else pixels (stored as twips, clamped to what 32 bits hold).
  void setSize(int32_t width, int32_t height, int unit);

  // Frames per second as given: the builds count frames with it, as a SWF movie's do.
  void setFrameRate(float rate) { frameRate_ = rate; }
  float frameRate() const { return frameRate_; }
  // As the file holds it: the SWF header's 8.8 value (whole frames in a byte), in 16.16.
  StoredFrameRate storedFrameRate() const { return StoredFrameRate::of(frameRate_); }

  // Packed RGBA.
  void setBackgroundColor(uint32_t color) { backgroundColor_ = color; }
  uint32_t backgroundColor() const { return backgroundColor_; }
  // Written after the background colour; nothing changes it.
  uint32_t secondColor() const { return secondColor_; }
  // Fixed values of the document properties: a word and three bytes.
  uint16_t fixedPropertyWord() const { return fixedPropertyWord_; }
  const std::array<uint8_t, 3>& fixedPropertyBytes() const { return fixedPropertyBytes_; }
  // Written after the colour swatches.
  uint8_t flagByte() const { return flagByte_; }

  // Null when the zero-based index is out of range.
  CPicPage* getPage(int32_t index) const;
  // Numbered page count + 1.
  CPicPage* addPage();
  // A movie-clip symbol with the next symbol id.
  FlaSymbol* addSymbol();
  // A bitmap item with the next media number.
  CMediaBits* addBitmap();
  CMediaSound* addSound();

  const std::vector<std::unique_ptr<CPicPage>>& pages() const { return pages_; }
  const std::vector<std::unique_ptr<FlaSymbol>>& symbols() const { return symbols_; }
  const std::vector<std::unique_ptr<CMediaBits>>& bitmaps() const { return bitmaps_; }
  const std::vector<std::unique_ptr<CMediaSound>>& sounds() const { return sounds_; }

  // Null when no symbol has that id.
  const FlaSymbol* findSymbol(uint16_t id) const;

  // Deletes all pages, symbols and media.
  void clear();

 private:
  void setDefaults();

  FlaFormat format_;
  uint16_t fixedPropertyWord_ = 5;
  std::array<uint8_t, 3> fixedPropertyBytes_{0, 3, 21};
  int32_t width_ = 6000;
  int32_t height_ = 4000;
  uint32_t backgroundColor_ = 0;
  uint32_t secondColor_ = 0;
  float frameRate_ = 12.0f;
  std::vector<std::unique_ptr<CPicPage>> pages_;
  std::vector<std::unique_ptr<FlaSymbol>> symbols_;
  std::vector<std::unique_ptr<CMediaBits>> bitmaps_;
  std::vector<std::unique_ptr<CMediaSound>> sounds_;
  uint8_t flagByte_ = 1;
};

// The two formats under the names the exporter uses.
template <FlaFormat Format>
class FlaDocumentOf final : public FlaDocument {
 public:
  FlaDocumentOf() : FlaDocument(Format) {}
};

using FlaDocumentV5 = FlaDocumentOf<FlaFormat::V5>;
using FlaDocumentV7 = FlaDocumentOf<FlaFormat::V7>;

}  // namespace quillora
