/*
 * Adds one byte to the font info tag through two hooks, which the base class calls between flags
 * and codes.
 */
#pragma once
#include <cstdint>

#include "swf/DefineFontInfoTag.h"
#include "swf/SwfOutputBuffer.h"
#include "swf/SwfReader.h"

namespace quillora {

// DefineFontInfo2 (code 62): DefineFontInfo with a language code.
class DefineFontInfo2Tag : public DefineFontInfoTag {
 public:
  using DefineFontInfoTag::DefineFontInfoTag;

  uint16_t tagCode() const override { return TagCode::DefineFontInfo2; }

  uint8_t languageCode = 0;

 protected:
  // Must match readLanguageCode byte for byte, or the codes after it shift.
  void writeLanguageCode(SwfOutputBuffer& buffer) override { buffer.writeU8(languageCode); }
  void readLanguageCode(SwfReader& reader) override { languageCode = reader.readU8(); }
};

}  // namespace quillora
