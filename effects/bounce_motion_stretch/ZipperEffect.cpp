/*
 * Describes an entrance to StepTableEffect as data: the constructor passes the name, timing
 * functions and defaults, and plan() returns the rows for the letter and for one mirrored copy.
 */
#include "effects/bounce_motion_stretch/ZipperEffect.h"

namespace quillora {

namespace {

// Equals the frame in which plan() takes the copy off: n = 12 gives 13.
int64_t zipperFramesPlusOne(int64_t n) {
  return n + 1;
}

int64_t zipperSpeedOnly(int64_t speedMs) {
  return speedMs;
}

}  // namespace

ZipperEffect::ZipperEffect()
    : StepTableEffect({.name = "Zipper",
                       .flaStem = "Zipper",
                       .defaultSpeedMs = 1000,
                       .durationFrames = zipperFramesPlusOne,
                       .durationMs = zipperSpeedOnly,
                       .defaultDelayMs = 500,
                       .speedFiltered = false}) {}

ZipperEffect::~ZipperEffect() = default;

std::unique_ptr<TextEffect> ZipperEffect::clone() const {
  auto copy = std::make_unique<ZipperEffect>();
  copy->copySettings(this);
  return copy;
}

StepPlan ZipperEffect::plan(const StepMeasures& m) const {
  // A font size of 240 gives t = 480, so the halves start at (-480, -480) and (-480, 480).
  const int32_t t = 2 * m.fontSize;
  const StepRow close{m.n, 80, Tween::kMove | Tween::kScale | Tween::kAlpha, {0, 0, 1.0, 1.0, 0, 0, 0.5}};
  const StepRow opaque = StepRow::place({0, 0, 1.0, 1.0, 0, 0, 1.0});
  StepPlan plan;
  plan.start = {-t, -t, 0.2, 1.0, 0, 0, 0.2};
  plan.rows = {close, opaque};
  CopyTrack copy;
  copy.name = "ltr2";
  copy.start = {-t, t, 0.2, 1.0, 0, 0, 0.2};
  copy.rows = {close};
  // Both halves meet at half alpha, then the copy must go so that the opaque letter stands alone.
  copy.removeFrame = m.n + 1;
  plan.copies.push_back(copy);
  return plan;
}

}  // namespace quillora
