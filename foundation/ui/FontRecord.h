#pragma once
#include <array>
#include <cstddef>
#include <cstdint>

namespace quillora {

struct LogFont;

// The 28-byte binary image of a font description without its face name, as stored in the
// preferences ("default_font") and in a text item's font element. All integers are
// little-endian; the byte order of the fields may never change, or old files misread.
struct FontRecord {
  static constexpr size_t kSize = 28;
  using Bytes = std::array<uint8_t, kSize>;

  int32_t height = 0;          // offset 0
  int32_t width = 0;           // 4
  int32_t escapement = 0;      // 8
  int32_t orientation = 0;     // 12
  int32_t weight = 0;          // 16
  uint8_t italic = 0;          // 20
  uint8_t underline = 0;       // 21
  uint8_t strikeOut = 0;       // 22
  uint8_t charSet = 0;         // 23
  uint8_t outPrecision = 0;    // 24
  uint8_t clipPrecision = 0;   // 25
  uint8_t quality = 0;         // 26
  uint8_t pitchAndFamily = 0;  // 27

  Bytes toBytes() const;
  static FontRecord fromBytes(const Bytes& bytes);

  // The thirteen fields from and into a description; the face name is not touched.
  static FontRecord fromLogFont(const LogFont& description);
  void applyTo(LogFont& description) const;

  bool operator==(const FontRecord&) const = default;
};

}  // namespace quillora
