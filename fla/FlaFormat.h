#pragma once
#include <cstdint>

namespace quillora {

// The two file generations an authoring document can be saved as. The model is the same
// for both; every record remembers the generation of the document that made it so that
// one document never mixes record layouts when it is written.
enum class FlaFormat : uint8_t {
  V5 = 5,  // "5/MX/MX2004"
  V7 = 7,  // "MX2004/8"
};

// The format preference is stored as a number; anything but 7 means the older format.
constexpr FlaFormat flaFormatFromPreference(int preference) {
  return preference == 7 ? FlaFormat::V7 : FlaFormat::V5;
}

constexpr uint8_t flaFormatVersion(FlaFormat format) {
  return static_cast<uint8_t>(format);
}

}  // namespace quillora
