#pragma once
#include <array>
#include <cstdint>

namespace quillora {

// A font description in the classic layout that preferences and project files were
// written from: the first thirteen fields are the font record (FontRecord), the face
// name is kept apart. Heights are in logical units of a 96-dpi screen; a negative height
// is an em height, a positive one a cell height (ascent plus descent), 0 the default.
struct LogFont {
  static constexpr int kFaceNameSize = 32;  // at most 31 characters and a NUL

  int32_t height = 0;
  int32_t width = 0;
  int32_t escapement = 0;   // tenths of a degree
  int32_t orientation = 0;  // tenths of a degree
  int32_t weight = 0;       // 400 normal, 700 bold, 0 "don't care" (normal)
  uint8_t italic = 0;
  uint8_t underline = 0;
  uint8_t strikeOut = 0;
  uint8_t charSet = 0;
  uint8_t outPrecision = 0;
  uint8_t clipPrecision = 0;
  uint8_t quality = 0;
  uint8_t pitchAndFamily = 0;
  std::array<char, kFaceNameSize> faceName{};

  bool operator==(const LogFont&) const = default;
};

}  // namespace quillora
