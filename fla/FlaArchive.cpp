/*
 * Encodes the pieces that authoring streams are made of (counted texts, UTF-16 texts, fixed
 * hexadecimal runs and class tags) on top of the inherited byte writer. Everything is appended, so
 * the order of calls is the order of bytes in the stream. Class tags depend on what came before:
 * one FlaClassTagState must accompany all records of a stream, because its use counts decide
 * between the spelled-out and the short form.
 */
#include "fla/FlaArchive.h"

#include <sys/stat.h>

#include <algorithm>
#include <charconv>
#include <ctime>
#include <memory>

#include "fla/FlaClassTagState.h"
#include "foundation/util/CodePage.h"

namespace quillora {

std::u16string flaWideText(std::string_view text) {
  const CodePage& page = codePage();
  std::u16string wide;
  wide.reserve(text.size());
  for (char c : text) {
    const uint8_t byte = static_cast<uint8_t>(c);
    // Bytes the code page leaves undefined keep their value, so a text keeps one code
    // unit per byte and the counts the layouts write stay right.
    const char16_t unit = page.toUnicode(byte);
    wide += unit == 0xFFFD ? char16_t{byte} : unit;
  }
  return wide;
}

FlaArchive::FlaArchive() : saveTime_(static_cast<uint32_t>(std::time(nullptr))) {}

uint32_t flaFileTime(const std::string& path) {
  struct stat info {};
  if (path.empty() || ::stat(path.c_str(), &info) != 0) return 0;
  return static_cast<uint32_t>(info.st_mtime);
}

void FlaArchive::writeRun(std::initializer_list<uint8_t> bytes) {
  for (uint8_t byte : bytes) writeByte(byte);
}

void FlaArchive::writeZeros(uint32_t count) {
  for (uint32_t i = 0; i < count; ++i) writeByte(0);
}

// Splits the run at blanks and expands each token, so "3x00 05" writes 00 00 00 05.
void FlaArchive::writeHexRun(std::string_view run) {
  size_t pos = 0;
  while (pos < run.size()) {
    while (pos < run.size() && run[pos] == ' ') ++pos;
    size_t end = pos;
    while (end < run.size() && run[end] != ' ') ++end;
    const std::string_view token = run.substr(pos, end - pos);
    pos = end;
    // Trailing blanks leave an empty token after the last byte.
    if (token.empty()) continue;
    uint32_t repeat = 1;
    std::string_view hex = token;
    if (const size_t times = token.find('x'); times != std::string_view::npos) {
      // The count is cleared before parsing, so a prefix that is not a number writes nothing
      // instead of one copy.
      repeat = 0;
      std::from_chars(token.data(), token.data() + times, repeat);
      hex = token.substr(times + 1);
    }
    uint32_t value = 0;
    const auto [rest, error] = std::from_chars(hex.data(), hex.data() + hex.size(), value, 16);
    // The parse must use up the whole token; otherwise "0G" would pass as 00.
    if (error != std::errc() || rest != hex.data() + hex.size() || value > 0xFF) continue;
    for (uint32_t i = 0; i < repeat; ++i) writeByte(value);
  }
}

void FlaArchive::writeCountedText(std::string_view text) {
  const std::string_view kept = text.substr(0, 255);
  writeByte(static_cast<uint32_t>(kept.size()));
  writeBytes(kept.data(), static_cast<int32_t>(kept.size()));
}

void FlaArchive::writeWideMarker() {
  writeRun({0xFF, 0xFE, 0xFF});
}

void FlaArchive::writeWideUnits(std::string_view text) {
  // The low byte goes first, which makes the units little-endian.
  for (char16_t unit : flaWideText(text)) {
    writeByte(unit & 0xFF);
    writeByte(unit >> 8);
  }
}

void FlaArchive::writeWideShort(std::string_view text) {
  const std::string_view kept = text.substr(0, 255);
  // The count is taken in bytes of the text but holds for units too, since flaWideText() yields
  // one unit per byte.
  writeByte(static_cast<uint32_t>(kept.size()));
  writeWideUnits(kept);
}

void FlaArchive::writeWideLong(std::string_view text) {
  const std::string_view kept = text.substr(0, 65535);
  writeByte(0xFF);
  writeUInt16(static_cast<uint32_t>(kept.size()));
  writeWideUnits(kept);
}

void FlaArchive::writeLongTag(uint16_t schema, std::string_view className) {
  writeUInt16(0xFFFF);
  writeUInt16(schema);
  writeString(className);
}

void FlaArchive::writeShortTag(int32_t index) {
  writeByte(static_cast<uint32_t>(index) & 0xFF);
  writeByte(0x80);
}

// The first switch picks the class name and its use counter, the second writes the trailer, which
// depends on class and format. Page keeps no counter and returns early. For a Frame, the first
// call writes the name and 01 00, and later ones the index byte, 80 and 01 00.
void FlaArchive::writeClassTag(FlaClass kind, FlaFormat format, int32_t index, FlaClassTagState& state) {
  const bool v7 = format == FlaFormat::V7;
  int32_t* uses = nullptr;
  const char* name = "";
  switch (kind) {
    case FlaClass::Page:
      // Always spelled out, after a leading 01.
      writeByte(1);
      writeLongTag(1, "CPicPage");
      writeRun({static_cast<uint8_t>(v7 ? 2 : 1), 0});
      return;
    case FlaClass::Layer:
      uses = &state.layerUses;
      name = "CPicLayer";
      break;
    case FlaClass::Frame:
      uses = &state.frameUses;
      name = "CPicFrame";
      break;
    case FlaClass::Sprite:
      uses = &state.spriteUses;
      name = "CPicSprite";
      break;
    case FlaClass::Text:
      uses = &state.textUses;
      name = "CPicText";
      break;
    case FlaClass::Button:
      uses = &state.buttonUses;
      name = "CPicButton";
      break;
    case FlaClass::Bitmap:
      uses = &state.bitmapUses;
      name = "CPicBitmap";
      break;
  }
  // Taken before the counter moves on, because the layer trailer below needs it as well.
  const bool longForm = *uses == 0;
  if (longForm) {
    writeLongTag(1, name);
  } else {
    writeShortTag(index);
  }
  switch (kind) {
    case FlaClass::Layer:
      if (v7) {
        writeRun({2, 0});
      } else {
        // Outside V7 the layer trailer tells the two forms apart: 01 00 after the spelled-out
        // name, 10 00 after a short tag.
        writeRun({static_cast<uint8_t>(longForm ? 1 : 0x10), 0});
      }
      break;
    case FlaClass::Frame:
      writeRun({1, 0});
      break;
    case FlaClass::Sprite:
    case FlaClass::Button:
    case FlaClass::Bitmap:
      if (v7) {
        writeByte(2);
      } else {
        writeRun({1, 0});
      }
      break;
    case FlaClass::Text:
      if (v7) {
        writeByte(1);
      } else {
        writeRun({1, 0});
      }
      break;
    case FlaClass::Page:
      break;
  }
  // The counter stops at its maximum. Overflowing a signed value is undefined, and a count that
  // came back to zero would select the long form again.
  if (*uses < INT32_MAX) ++*uses;
}

}  // namespace quillora
