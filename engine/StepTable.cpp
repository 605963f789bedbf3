#include "engine/StepTable.h"

#include <algorithm>
#include <limits>

#include "fla/CPicSprite.h"

namespace quillora {

namespace {

Tween tweenOf(const StepState& from, const StepRow& row) {
  Tween tween;
  tween.flags = row.flags;
  tween.startX = from.x;
  tween.startY = from.y;
  tween.startScaleX = from.scaleX;
  tween.startScaleY = from.scaleY;
  tween.startAngle0 = from.angle0;
  tween.startAngle1 = from.angle1;
  tween.startMultipliers[3] = from.alpha;
  tween.endX = row.end.x;
  tween.endY = row.end.y;
  tween.endScaleX = row.end.scaleX;
  tween.endScaleY = row.end.scaleY;
  tween.endAngle0 = row.end.angle0;
  tween.endAngle1 = row.end.angle1;
  tween.endMultipliers[3] = row.end.alpha;
  return tween;
}

// Where a step leaves the letter: what its flags move ends at the row's end state.
StepState after(const StepState& from, const StepRow& row) {
  StepState state = from;
  if ((row.flags & Tween::kMove) != 0) {
    state.x = row.end.x;
    state.y = row.end.y;
  }
  if ((row.flags & Tween::kScale) != 0) {
    state.scaleX = row.end.scaleX;
    state.scaleY = row.end.scaleY;
  }
  if ((row.flags & Tween::kRotate) != 0) {
    state.angle0 = row.end.angle0;
    state.angle1 = row.end.angle1;
  }
  if ((row.flags & Tween::kAlpha) != 0) state.alpha = row.end.alpha;
  return state;
}

Tween stateTween(const StepState& state) {
  StepRow rest;
  rest.end = state;
  return tweenOf(state, rest);
}

}  // namespace

int32_t StepPlan::swfFrames() const {
  int64_t frames = 0;
  for (const StepRow& row : rows) frames += std::max(row.frames, 0);
  return static_cast<int32_t>(std::min<int64_t>(frames, std::numeric_limits<int32_t>::max()));
}

void StepTable::buildSwf(const StepPlan& plan, EffectCommon::SwfEffectClip& clip, SwfFileWriter& movie) {
  clip.placeStart(stateTween(plan.start));
  StepState reached = plan.start;
  // What the frames written so far show.
  StepState shown = plan.start;
  for (const StepRow& row : plan.rows) {
    const int32_t before = clip.frames();
    clip.step(tweenOf(reached, row), row.frames, row.ease);
    reached = after(reached, row);
    if (clip.frames() != before) shown = after(shown, row);
  }
  if (clip.frames() > 1 && !(shown == reached)) clip.showInLastFrame(stateTween(reached));
  clip.finish(movie);
}

void StepTable::buildFla(const StepPlan& plan, EffectCommon::FlaEffectClip& clip) {
  StepState state = plan.start;
  bool first = true;
  for (const StepRow& row : plan.rows) {
    const int32_t span = row.flaSpan == StepRow::kSameSpan ? row.frames : row.flaSpan;
    CPicSprite& instance = clip.tweenKeyframe(span, row.ease, row.tweenOptions);
    if (first) instance.setName("ltr");
    first = false;
    EffectCommon::FlaEffectClip::showTweenStart(instance, stateTween(state));
    state = after(state, row);
  }
  EffectCommon::FlaEffectClip::showTweenStart(clip.stopKeyframe(), stateTween(state));
}

}  // namespace quillora
