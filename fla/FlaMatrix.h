#pragma once
#include <cstdint>

namespace quillora {

class FlaArchive;

// Placement transform of an authoring-document record. Scale and skew are 16.16 fixed
// point (the real factor x 65536), translation in twips. Callers set the fields directly.
struct FlaMatrix {
  static constexpr int32_t kOne = 0x10000;

  int32_t scaleX = kOne;
  int32_t scaleY = kOne;
  int32_t rotateSkew0 = 0;
  int32_t rotateSkew1 = 0;
  int32_t translateX = 0;
  int32_t translateY = 0;

  bool operator==(const FlaMatrix&) const = default;

  // Six s32 values: scaleX, rotateSkew0, rotateSkew1, scaleY, translateX, translateY.
  uint32_t write(FlaArchive& archive) const;
  // Scale and skew of the identity; the translation may be anything.
  bool isUntransformed() const {
    return scaleX == kOne && scaleY == kOne && rotateSkew0 == 0 && rotateSkew1 == 0;
  }
};

}  // namespace quillora
