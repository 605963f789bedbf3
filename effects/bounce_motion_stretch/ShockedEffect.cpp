/*
 * Builds the step table for a letter that slides in, swings around its place and settles, shedding
 * three fading copies. plan() turns frame count, font size and stage width into rows and copy
 * tracks, while shockedLength() tells the base class how long they last. Both cut the same shares
 * out of f, so a share changed in one must change in the other.
 */
#include "effects/bounce_motion_stretch/ShockedEffect.h"

#include <algorithm>
#include <string>

#include "fla/CPicFrame.h"

namespace quillora {

namespace {

// Truncates toward zero, so short runs lose part of a frame: 0.3 of 12 gives 3.
int32_t shockShare(double share, int64_t value) {
  return static_cast<int32_t>(share * static_cast<double>(value));
}

// The later of the frame the letter rests in and the frame the last copy goes.
int64_t shockedLength(int64_t f) {
  // With f = 20 the letter finishes last, 46 against 45; with f = 12 the last copy does, 26
  // against 25.
  const int64_t resting = f + 3 * shockShare(0.3, f) + 2 * shockShare(0.2, f);
  const int64_t cleared = f + 2 * shockShare(0.3, f) + shockShare(0.6, f) + 1;
  return std::max(resting, cleared);
}

}  // namespace

ShockedEffect::ShockedEffect(const char* name, int32_t side)
    : StepTableEffect({.name = name,
                       // Both sides write the same symbol name.
                       .flaStem = "Shocked",
                       .defaultSpeedMs = 500,
                       .durationFrames = shockedLength,
                       .durationMs = shockedLength,
                       .defaultDelayMs = 500,
                       .defaultApplyUnit = kLine,
                       .speedFiltered = false}),
      side_(side) {}

ShockedEffect::~ShockedEffect() = default;

StepPlan ShockedEffect::plan(const StepMeasures& m) const {
  const int32_t f = m.n;
  const int32_t t3 = shockShare(0.3, f);
  const int32_t t2 = shockShare(0.2, f);
  const int32_t t6 = shockShare(0.6, f);
  const int32_t s = m.fontSize;
  // With side_ 1 and a font size of 1000, c is -700 and the letter visits -700, 700, -280, 175,
  // -175 and 0.
  const int32_t c = static_cast<int32_t>(-side_ * s * 0.7);
  const int32_t d = static_cast<int32_t>(c * 2.2);
  const int32_t e = static_cast<int32_t>(c * 0.4);
  const int32_t g = static_cast<int32_t>(-c * 0.25);
  const int32_t h = static_cast<int32_t>(c * 0.25);
  const auto to = [](int32_t frames, int32_t x) {
    StepRow row{frames, 0, Tween::kMove, {x, 0, 1.0, 1.0, 0, 0, 1.0}};
    row.tweenOptions = CPicFrame::kDefaultTweenOptions;
    return row;
  };
  StepPlan plan;
  plan.depth = 4;
  plan.copiesBelow = true;
  plan.start = {side_ * m.stageWidth, 0, 1.0, 1.0, 0, 0, 0.0};
  StepRow arrive{f, 0, Tween::kMove | Tween::kAlpha, {c, 0, 1.0, 1.0, 0, 0, 1.0}};
  arrive.tweenOptions = CPicFrame::kDefaultTweenOptions;
  plan.rows = {arrive, to(t3, -c), to(t3, e), to(t3, g), to(t2, h), to(t2, 0)};
  // A copy stays behind at each of the first three turning points and slides on.
  const int32_t turns[] = {c, -c, e};
  const int32_t slides[] = {c + d, -c - d, e + d};
  for (int i = 0; i < 3; ++i) {
    CopyTrack copy;
    copy.name = "shock" + std::to_string(i + 1);
    copy.depth = static_cast<uint16_t>(i + 1);
    // Copy i appears as the letter reaches turns[i]. The third is removed at f + 2 * t3 + t6 + 1,
    // the same sum as cleared in shockedLength().
    copy.firstFrame = f + i * t3;
    copy.start = {turns[i], 0, 1.0, 1.0, 0, 0, 0.7};
    StepRow away{t6, 0, Tween::kMove | Tween::kAlpha, {slides[i], 0, 1.0, 1.0, 0, 0, 0.0}};
    away.tweenOptions = CPicFrame::kDefaultTweenOptions;
    copy.rows = {away};
    copy.removeFrame = copy.firstFrame + t6 + 1;
    plan.copies.push_back(copy);
  }
  return plan;
}

}  // namespace quillora
