#pragma once
#include <cstdint>

namespace quillora {

// Working values of a QuickTime export as uncompressed video. Only the movie size is kept
// current between runs; the other fields are filled in when the movie is published.
struct QuickTimeVideoSettings {
  int32_t movieWidth = 300;
  int32_t movieHeight = 200;
  int32_t outputWidth = 300;
  int32_t outputHeight = 200;
  float frameRate = 12.0f;
  int32_t reserved = 0;
  bool alphaAuto = false;
  int32_t alpha = 0;
  int32_t controller = 0;
  bool pausedAtStart = false;
  bool loop = false;
  bool flatten = false;

  bool operator==(const QuickTimeVideoSettings&) const = default;
};

}  // namespace quillora
