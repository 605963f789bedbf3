/*
 * Holds a text field and serialises it: placement and box first, then kind, variable name and
 * embedded characters, then the text run with font and style. The setters for text and font height
 * keep both within the 16 bits their fields have. Both writers branch on the format, and the field
 * kind decides whether the newer one stores the variable and instance names.
 */
#include "fla/CPicText.h"

#include <algorithm>

#include "fla/FlaArchive.h"
#include "fla/FlaCounters.h"
#include "foundation/util/Conversions.h"

namespace quillora {

CPicText::CPicText(FlaFormat format)
    : format_(format), color_(packRgba(0, 0, 255, 255)), matrix_(std::make_unique<FlaMatrix>()) {}

void CPicText::setText(std::string_view text) {
  // The length field would wrap and no longer match the bytes written after it.
  text_ = text.substr(0, kMaxTextLength);
}

void CPicText::setFontHeight(int32_t height) {
  // Values outside the field are pinned, not wrapped: -5 gives 0 and 70000 gives 65535.
  fontHeight_ = static_cast<uint16_t>(std::clamp(height, 0, 0xFFFF));
}

void CPicText::setPosition(int32_t x, int32_t y) {
  matrix_->translateX = x;
  matrix_->translateY = y;
}

}  // namespace quillora

namespace quillora {

uint32_t CPicText::writeTextRun(FlaArchive& archive) const {
  const uint32_t start = archive.size();
  const bool v7 = format_ == FlaFormat::V7;
  // One UTF-16 code unit per byte, so both counts are the byte length.
  archive.writeUInt16(textLength());
  archive.writeByte(v7 ? 0x0A : 0x05);
  archive.writeUInt16(fontHeight_);
  if (v7) {
    archive.writeWideShort(fontName_);
  } else {
    archive.writeCountedText(fontName_);
  }
  archive.writeUInt32(color_);
  archive.writeRun({0x00, 0x00});
  archive.writeByte(bold_);
  archive.writeByte(italic_);
  archive.writeByte(0x00);
  archive.writeByte(styleBytes_[0]);
  archive.writeByte(styleBytes_[1]);
  archive.writeByte(alignment_);
  for (uint16_t word : layoutWords_) archive.writeUInt16(word);
  archive.writeZeros(v7 ? 8 : 3);
  // Cut to the same count written at the head of the run, so the length and the text that follows
  // agree.
  const std::string_view text = std::string_view(text_).substr(0, textLength());
  if (v7) {
    archive.writeWideUnits(text);
  } else {
    archive.writeBytes(text.data(), static_cast<int32_t>(text.size()));
  }
  return archive.size() - start;
}

uint32_t CPicText::write(FlaArchive& archive) const {
  const uint32_t start = archive.size();
  const bool v7 = format_ == FlaFormat::V7;
  archive.writeRun({0x00, 0x00, 0x00, 0x80, 0x00, 0x00, 0x00, 0x80});
  archive.writeByte(v7 ? 0x0C : 0x05);
  matrix_->write(archive);
  // The box starts at 0 on both axes and runs to width_ and height_; the field's position comes
  // only from the matrix.
  archive.writeInt32(0);
  archive.writeInt32(width_);
  archive.writeInt32(0);
  archive.writeInt32(height_);
  archive.writeRun({0x01, 0x00});
  // Kind 1 with options 2 gives 0x2103. In the older format a kind of 0 replaces the whole word
  // with one zero byte, so the options are not stored either.
  const uint32_t kindWord = static_cast<uint32_t>(fieldKind_ | fieldOptions_ | 0x2100) & 0xFFFF;
  if (v7 || fieldKind_ != 0) {
    archive.writeUInt16(kindWord);
  } else {
    archive.writeByte(0x00);
  }
  archive.writeRun({0x00, 0x00});
  archive.writeUInt16(spareWord_);
  if (v7) {
    archive.writeWideMarker();
    // For kind 0 the variable name is left out here, while the older layout below writes it
    // whatever the kind.
    if (fieldKind_ != 0) {
      archive.writeWideShort(variableName_);
    } else {
      archive.writeByte(0x00);
    }
    archive.writeWideMarker();
    archive.writeWideShort(embeddedCharacters_);
  } else {
    archive.writeCountedText(variableName_);
    archive.writeCountedText(embeddedCharacters_);
  }
  writeTextRun(archive);
  if (v7) {
    archive.writeRun({0x00, 0x00, 0xFF, 0xFE, 0xFF});
    if (fieldKind_ != 0) {
      archive.writeWideShort(name_);
    } else {
      archive.writeByte(0x00);
    }
    archive.writeZeros(8);
    archive.writeRun({0xFF, 0xFE, 0xFF, 0x00, 0xFF, 0xFE, 0xFF, 0x00});
  } else {
    archive.writeUInt16(0);
  }
  return archive.size() - start;
}

}  // namespace quillora
