#pragma once
#include <cstdint>
#include <memory>

#include "swf/SwfRgba.h"
#include "swf/TextRecord.h"

namespace quillora {

// The style part of a text record: font and height, colour and the pen position, each
// present when its flag is set. The setters set the flags.
class TextStyleRecord : public TextRecord {
 public:
  static constexpr uint8_t recordTypeFlag = 0x80;
  static constexpr uint8_t reservedFlags = 0x70;
  static constexpr uint8_t hasFontFlag = 0x08;
  static constexpr uint8_t hasColorFlag = 0x04;
  static constexpr uint8_t hasYOffsetFlag = 0x02;
  static constexpr uint8_t hasXOffsetFlag = 0x01;

  explicit TextStyleRecord(uint8_t flags = recordTypeFlag) : flags(flags) {}

  int textRecordKind() const override { return styleKind; }
  // Reads the fields the flags select (the text tag has consumed the flag byte).
  uint32_t read(SwfReader& reader) override;
  // A non-zero offset is written even when its flag is clear; the colour flag is written
  // only with a colour to follow.
  uint32_t write(SwfOutputBuffer& buffer) override;
  void clear() override { color.reset(); }

  void setFontId(uint16_t id) {
    fontId = id;
    flags |= hasFontFlag;
  }
  void setHeight(uint16_t twips) {
    height = twips;
    flags |= hasFontFlag;
  }
  void setColor(std::unique_ptr<SwfRgba> value) {
    color = std::move(value);
    flags |= hasColorFlag;
  }
  void setOffsetX(int16_t twips) {
    xOffset = twips;
    flags |= hasXOffsetFlag;
  }
  void setOffsetY(int16_t twips) {
    yOffset = twips;
    flags |= hasYOffsetFlag;
  }

  uint8_t flags = recordTypeFlag;
  uint16_t fontId = 0;
  std::unique_ptr<SwfRgba> color;
  int16_t xOffset = 0;
  int16_t yOffset = 0;
  uint16_t height = 0;
};

}  // namespace quillora
