#pragma once
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "swf/SwfRecord.h"
#include "swf/TagCode.h"

namespace quillora {

// DefineFontInfo (code 13): name, style and code table of a DefineFont; read from movies
// and written back. Codes given as a text are code-page characters, which a movie of
// version 6 or later receives as Unicode when the codes are wide; codes read are kept.
class DefineFontInfoTag : public SwfTag {
 public:
  static constexpr uint8_t smallTextFlag = 0x20;
  static constexpr uint8_t shiftJisFlag = 0x10;
  static constexpr uint8_t ansiFlag = 0x08;
  static constexpr uint8_t italicFlag = 0x04;
  static constexpr uint8_t boldFlag = 0x02;
  static constexpr uint8_t wideCodesFlag = 0x01;

  // The reader makes these tags with the defaults before reading them.
  explicit DefineFontInfoTag(uint16_t fontId = 1, std::string name = "Times New Roman",
                             std::string_view codeText = {}, uint8_t flags = 0);

  uint16_t tagCode() const override { return TagCode::DefineFontInfo; }
  uint32_t read(SwfReader& reader) override;
  uint32_t write(SwfOutputBuffer& buffer) override;
  // The font id moves with the characters.
  void shiftIds(int32_t characterOffset, int32_t, int32_t) override {
    fontId = static_cast<uint16_t>(fontId + characterOffset);
  }
  virtual void clearName() { name.clear(); }
  // One code per byte of the code text.
  virtual void set(uint16_t id, std::string fontName, std::string_view codeText, uint8_t fontFlags);

  uint16_t fontId = 1;
  std::string name;
  uint8_t flags = 0;
  std::vector<uint16_t> codes;
  // Writes the name with the font id appended in decimal.
  bool appendId = false;

 protected:
  // DefineFontInfo2 has a language code after the flags.
  virtual void writeLanguageCode(SwfOutputBuffer&) {}
  virtual void readLanguageCode(SwfReader&) {}

 private:
  bool codesAreWide_ = false;
};

}  // namespace quillora
