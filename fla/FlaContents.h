#pragma once
#include <cstdint>
#include <memory>
#include <string_view>

#include "fla/FlaFormat.h"

namespace quillora {

class FlaArchive;
class FlaDocument;

// The index stream "Contents": pages, library symbols, media items, the document
// properties and the colour swatches. Written last, after the media streams have recorded
// their data sizes.
class FlaContents {
 public:
  // The colour swatches: 252 solid ones and 7 gradients.
  static constexpr int kSolidSwatchCount = 252;
  static constexpr int kSwatchCount = 259;

  virtual ~FlaContents() = default;

  static std::unique_ptr<FlaContents> create(FlaFormat format);

  virtual uint32_t write(const FlaDocument& document, FlaArchive& archive) const = 0;

  // Index of the swatch class's short tag: it comes after the classes the symbol and
  // media lists announced.
  static int32_t colorDefIndex(const FlaDocument& document);
  // The swatch objects after the class name.
  static uint32_t writeSwatches(FlaArchive& archive, int32_t colorDefIndex);

  // Hue, saturation and luminance on the 0..240 scale, in integer steps.
  struct Hls {
    uint16_t hue;
    uint16_t saturation;
    uint16_t luminance;
  };
  static Hls toHls(uint8_t red, uint8_t green, uint8_t blue);
  // RGB of solid swatch 0..251 (row by row, 21 columns).
  static uint32_t solidSwatchRgb(int index);

 protected:
  // The symbol list with its count.
  static void writeSymbols(const FlaDocument& document, FlaArchive& archive);
};

class FlaContentsV5 final : public FlaContents {
 public:
  uint32_t write(const FlaDocument& document, FlaArchive& archive) const override;

 private:
  // The only page entry, whatever the pages are called.
  std::string_view pageName_ = "Page 1";
  std::string_view sceneName_ = "Scene 1";
};

class FlaContentsV7 final : public FlaContents {
 public:
  uint32_t write(const FlaDocument& document, FlaArchive& archive) const override;
};

}  // namespace quillora
