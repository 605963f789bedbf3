#pragma once
#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "fla/FlaFormat.h"
#include "fla/FlaMatrix.h"

namespace quillora {

class FlaArchive;

// A text field on a keyframe: static text, or a dynamic field bound to a variable.
class CPicText {
 public:
  static constexpr uint8_t kAlignCenter = 2;
  // The text's length is stored in 16 bits; longer texts are cut.
  static constexpr size_t kMaxTextLength = 0xFFFF;

  explicit CPicText(FlaFormat format);

  FlaFormat format() const { return format_; }

  uint32_t write(FlaArchive& archive) const;
  // The text with its font and style.
  uint32_t writeTextRun(FlaArchive& archive) const;

  void setFontName(std::string_view name) { fontName_ = name; }
  const std::string& fontName() const { return fontName_; }
  void setVariableName(std::string_view name) { variableName_ = name; }
  const std::string& variableName() const { return variableName_; }
  // The distinct letters whose outlines the field embeds.
  void setEmbeddedCharacters(std::string_view characters) { embeddedCharacters_ = characters; }
  const std::string& embeddedCharacters() const { return embeddedCharacters_; }
  // Instance name (only the newer format stores it).
  void setName(std::string_view name) { name_ = name; }
  const std::string& name() const { return name_; }

  void setText(std::string_view text);
  const std::string& text() const { return text_; }
  // Fits by construction: setText keeps no more than the 16-bit count holds.
  uint16_t textLength() const { return static_cast<uint16_t>(text_.size()); }

  // Packed RGBA.
  void setColor(uint32_t color) { color_ = color; }
  uint32_t color() const { return color_; }
  // Twips; clamped to the 16 bits the field stores.
  void setFontHeight(int32_t height);
  uint16_t fontHeight() const { return fontHeight_; }
  void setBold(uint8_t bold) { bold_ = bold; }
  uint8_t bold() const { return bold_; }
  void setItalic(uint8_t italic) { italic_ = italic; }
  uint8_t italic() const { return italic_; }
  void setAlignment(uint8_t alignment) { alignment_ = alignment; }
  uint8_t alignment() const { return alignment_; }

  // The kind word of the field; the option bits are OR-ed into it when written.
  void setFieldKind(uint16_t kind) { fieldKind_ = kind; }
  uint16_t fieldKind() const { return fieldKind_; }
  void setFieldOptions(uint16_t options) { fieldOptions_ = options; }
  uint16_t fieldOptions() const { return fieldOptions_; }

  // Twips: the position is the matrix translation.
  void setPosition(int32_t x, int32_t y);
  const FlaMatrix& matrix() const { return *matrix_; }
  FlaMatrix& matrix() { return *matrix_; }
  void setWidth(int32_t width) { width_ = width; }
  int32_t width() const { return width_; }
  // The field becomes one line of the font high.
  void fitHeightToFont() { height_ = fontHeight_; }
  int32_t height() const { return height_; }

  // Record values that nothing changes.
  uint16_t spareWord() const { return spareWord_; }
  const std::array<uint8_t, 2>& styleBytes() const { return styleBytes_; }
  const std::array<uint16_t, 4>& layoutWords() const { return layoutWords_; }

 private:
  FlaFormat format_;
  std::string fontName_ = "Arial";
  std::string variableName_;
  std::string embeddedCharacters_;
  std::string name_;
  uint32_t color_;
  uint16_t fontHeight_ = 240;
  std::string text_;
  uint16_t spareWord_ = 0;
  uint8_t bold_ = 0;
  uint8_t italic_ = 0;
  std::array<uint8_t, 2> styleBytes_{0, 0};
  uint16_t fieldKind_ = 0;
  uint16_t fieldOptions_ = 0;
  uint8_t alignment_ = 0;
  std::array<uint16_t, 4> layoutWords_{0, 0, 0, 0};
  std::unique_ptr<FlaMatrix> matrix_;
  int32_t width_ = 600;
  int32_t height_ = 600;
};

}  // namespace quillora
