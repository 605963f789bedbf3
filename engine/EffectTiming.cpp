/*
 * Turns an effect's speed into durations, in frames through the effect's msToFrames or directly in
 * milliseconds. Sums and products are formed in 64 bits and narrowed through saturated, so an
 * oversized result stops at the 32-bit limit.
 */
#include "engine/EffectTiming.h"

#include "engine/EffectValueRules.h"
#include "engine/TextEffect.h"

namespace quillora {

namespace {

int32_t timesSaturated(int64_t value, int64_t factor) {
  return EffectCommon::saturated(value * factor);
}

}  // namespace

int32_t EffectCommon::durationFramesFromSpeed(const TextEffect& effect, int32_t speed) {
  return effect.msToFrames(speed);
}
int32_t EffectCommon::durationFramesTwiceSpeed(const TextEffect& effect, int32_t speed) {
  return timesSaturated(effect.msToFrames(speed), 2);
}
int32_t EffectCommon::durationFramesStairs(const TextEffect& effect, int32_t speed) {
  const int64_t f = effect.msToFrames(speed);
  // The halving drops its remainder before the multiplication: f = 5 gives 5 + 4 x 2 = 13, not 15.
  return saturated(f + 4 * (f / 2));
}

int32_t EffectCommon::durationMsTwiceSpeed(int32_t speed) {
  return timesSaturated(speed, 2);
}
int32_t EffectCommon::durationMsSprint(int32_t speed, int32_t second) {
  return saturated(int64_t{speed} + 2 * int64_t{second});
}
int32_t EffectCommon::durationMsStairs(int32_t speed) {
  return saturated(int64_t{speed} + 4 * (int64_t{speed} / 2));
}

int32_t EffectCommon::durationFramesSway(const TextEffect& effect, int32_t speed, int32_t count) {
  // Saturating after the count keeps the product by four inside 64 bits; 100 frames and 3 swings
  // give 1200.
  return timesSaturated(timesSaturated(effect.msToFrames(speed), count), 4);
}
int32_t EffectCommon::durationMsSway(int32_t speed, int32_t count) {
  return timesSaturated(timesSaturated(speed, count), 4);
}

}  // namespace quillora
