/*
 * Builds one letter out of two half-transparent tracks that mirror each other. Both use the same
 * slide row, so they ease alike and arrive in the same frame; the main track then turns opaque as
 * the copy is removed.
 */
#include "effects/bounce_motion_stretch/ComeTogetherEffect.h"

#include "fla/CPicFrame.h"

namespace quillora {

namespace {

int64_t framesPlusOne(int64_t n) {
  return n + 1;
}

int64_t speedOnly(int64_t speedMs) {
  return speedMs;
}

}  // namespace

ComeTogetherEffect::ComeTogetherEffect()
    : StepTableEffect({.name = "Come Together",
                       .flaStem = "ComeTogether",
                       .defaultSpeedMs = 1000,
                       .durationFrames = framesPlusOne,
                       .durationMs = speedOnly,
                       .defaultDelayMs = 500,
                       .defaultApplyUnit = kLine,
                       .speedFiltered = false}) {}

ComeTogetherEffect::~ComeTogetherEffect() = default;

std::unique_ptr<TextEffect> ComeTogetherEffect::clone() const {
  auto copy = std::make_unique<ComeTogetherEffect>();
  copy->copySettings(this);
  return copy;
}

StepPlan ComeTogetherEffect::plan(const StepMeasures& m) const {
  const int32_t w = m.stageWidth;
  StepRow slide{m.n, 80, Tween::kMove, {0, 0, 1.0, 1.0, 0, 0, 0.5}};
  slide.tweenOptions = CPicFrame::kDefaultTweenOptions;
  // One frame after they meet the copy goes and the letter turns opaque.
  const StepRow opaque = StepRow::place({0, 0, 1.0, 1.0, 0, 0, 1.0});
  // The main track has the extra opaque row because it stays; its mirror starts at -w and ends
  // with the slide.
  StepPlan plan;
  plan.start = {w, 0, 1.0, 1.0, 0, 0, 0.5};
  plan.rows = {slide, opaque};
  CopyTrack copy;
  copy.name = "ltr2";
  copy.start = {-w, 0, 1.0, 1.0, 0, 0, 0.5};
  copy.rows = {slide};
  // The slide fills n frames, so with n = 12 the copy goes at 13, which is also the duration
  // reported for n.
  copy.removeFrame = m.n + 1;
  plan.copies.push_back(copy);
  return plan;
}

}  // namespace quillora
