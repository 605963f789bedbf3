#pragma once
#include <cstdint>
#include <memory>
#include <string>

#include "swf/SwfRecord.h"
#include "swf/SwfRect.h"
#include "swf/SwfRgba.h"
#include "swf/TagCode.h"

namespace quillora {

// DefineEditText (code 37): a dynamic text field. Every letter clip holds one whose
// variable receives the letter shown. Texts are in the code page in the program and UTF-8 in
// movies of version 6 and later.
class DefineEditTextTag : public SwfCharacterTag {
 public:
  static constexpr uint16_t hasTextFlag = 0x8000;
  static constexpr uint16_t wordWrapFlag = 0x4000;
  static constexpr uint16_t multilineFlag = 0x2000;
  static constexpr uint16_t passwordFlag = 0x1000;
  static constexpr uint16_t readOnlyFlag = 0x0800;
  static constexpr uint16_t hasTextColorFlag = 0x0400;
  static constexpr uint16_t hasMaxLengthFlag = 0x0200;
  static constexpr uint16_t hasFontFlag = 0x0100;
  static constexpr uint16_t reservedFlag = 0x0080;
  static constexpr uint16_t autoSizeFlag = 0x0040;
  static constexpr uint16_t hasLayoutFlag = 0x0020;
  static constexpr uint16_t noSelectFlag = 0x0010;
  static constexpr uint16_t borderFlag = 0x0008;
  static constexpr uint16_t wasStaticFlag = 0x0004;
  static constexpr uint16_t htmlFlag = 0x0002;
  static constexpr uint16_t useOutlinesFlag = 0x0001;

  static constexpr uint8_t alignLeft = 0;
  static constexpr uint8_t alignRight = 1;
  static constexpr uint8_t alignCenter = 2;
  static constexpr uint8_t alignJustify = 3;

  DefineEditTextTag() { reset(); }

  uint16_t tagCode() const override { return TagCode::DefineEditText; }
  // A field read with a font gains the layout flag (its block reads as zeros when the
  // file had none).
  uint32_t read(SwfReader& reader) override;
  // A missing bounds is written empty; the colour flag is written only with a colour.
  // Texts end at their first NUL byte, which is their terminator in the file.
  uint32_t write(SwfOutputBuffer& buffer) override;
  // Id 1, no bounds or colour, font height 100, everything else 0 or empty; the font id
  // stays.
  void reset() override;
  // The id, and the font id when there is one.
  void shiftIds(int32_t characterOffset, int32_t depthOffset, int32_t frameOffset) override;

  // Deletes bounds and colour.
  virtual void clear();
  // Reset, then the id, the colour (setting its flag) and the variable name.
  virtual void set(uint16_t id, std::unique_ptr<SwfRgba> color, std::string variable);

  void setInitialText(std::string text) {
    initialText = std::move(text);
    flags |= hasTextFlag;
  }
  SwfRect* bounds() const { return bounds_.get(); }
  void setBounds(std::unique_ptr<SwfRect> bounds) { bounds_ = std::move(bounds); }
  SwfRgba* textColor() const { return textColor_.get(); }
  void setTextColor(std::unique_ptr<SwfRgba> color) {
    textColor_ = std::move(color);
    flags |= hasTextColorFlag;
  }

  uint16_t flags = 0;
  uint16_t fontId = 0;
  uint16_t fontHeight = 100;  // twips
  uint16_t maxLength = 0;
  uint8_t alignment = alignLeft;
  uint16_t leftMargin = 0;   // twips
  uint16_t rightMargin = 0;  // twips
  uint16_t indent = 0;       // twips
  uint16_t leading = 0;      // twips
  std::string variableName;
  std::string initialText;

 private:
  std::unique_ptr<SwfRect> bounds_;
  std::unique_ptr<SwfRgba> textColor_;
};

}  // namespace quillora
