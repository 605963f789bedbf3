#pragma once
#include <cstdint>

namespace quillora {

class TextEffect;

// How long an effect's letters take, from its speed (ms) and at the build's frame rate.
// Huge speeds from files and edits saturate instead of wrapping negative.
namespace EffectCommon {

// Frames (f = msToFrames(speed)).
int32_t durationFramesFromSpeed(const TextEffect& effect, int32_t speed);
int32_t durationFramesTwiceSpeed(const TextEffect& effect, int32_t speed);
// f + 4 x (f div 2).
int32_t durationFramesStairs(const TextEffect& effect, int32_t speed);
inline int32_t durationFramesFixed34() {
  return 34;
}
inline int32_t durationFramesOne() {
  return 1;
}

// Milliseconds.
inline int32_t durationMsFromSpeed(int32_t speed) {
  return speed;
}
int32_t durationMsTwiceSpeed(int32_t speed);
int32_t durationMsSprint(int32_t speed, int32_t second);
int32_t durationMsStairs(int32_t speed);
inline int32_t durationMsFixed3000() {
  return 3000;
}
inline int32_t durationMsFixed1000() {
  return 1000;
}

// Sway timing: count swings of four speeds each.
int32_t durationFramesSway(const TextEffect& effect, int32_t speed, int32_t count);
int32_t durationMsSway(int32_t speed, int32_t count);

}  // namespace EffectCommon
}  // namespace quillora
