/*
 * Turns a Shape into poses, one per frame, that carry the letter round a circle, then shrinks it
 * from ten times its width to rest. prepareSwf and prepareFla lay out the same sequence: a dot,
 * the sweeps, the settle pose, the shrink. wideFrames divides the clip's frames between sweeps and
 * shrink, and both builders take the start of the shrink from settleStart. Subclasses change the
 * motion by passing another Shape, with length functions to match.
 */
#include "effects/turn_glow/WideTurnEffect.h"

#include <algorithm>

#include "fla/CPicFrame.h"
#include "fla/CPicSprite.h"
#include "foundation/util/Easing.h"

namespace quillora {

namespace {

// A = trunc(F x 0.7) frames for the long share, B = F - A for the short one.
int32_t longShare(int32_t f) {
  // 48 frames give 33 (33.6 truncated) and leave 15 for the short share, which is found by
  // subtraction so that the two add up to exactly f.
  return static_cast<int32_t>(f * 0.7);
}

int32_t shareOf(bool isLong, int32_t f) {
  return isLong ? longShare(f) : f - longShare(f);
}

double valueAt(const WideTurnEffect::SweepValue& v, double s, double e) {
  // The value runs from base to base + change: a scale of {0.1, 10} ends at 10.1. Progress s
  // starts slowly, e ends slowly.
  return v.base + v.change * (v.easeOut ? e : s);
}

const WideTurnEffect::Shape kWideTurn{
    {{true, {270.1, 355}, {0, 355}, {0.1, 10}, {0.1, 0.8}, {0, 0.7}}},
    0.8,
    0.7,
};

}  // namespace

// One long sweep and the short shrink add up to f, as in 33 + 15 = 48, so both length functions
// return their argument unchanged.
WideTurnEffect::WideTurnEffect()
    : WideTurnEffect(
          "Wide Turn", kWideTurn, [](int64_t n) -> int64_t { return n; },
          [](int64_t speed) -> int64_t { return speed; }, true) {}

WideTurnEffect::WideTurnEffect(const char* name, const Shape& shape, int64_t (*durationFrames)(int64_t),
                               int64_t (*durationMs)(int64_t), bool filtered)
    : StepTableEffect({.name = name,
                       // Both wide turns write the same symbol name.
                       .flaStem = "WideTurn",
                       .defaultSpeedMs = kDefaultSpeedMs,
                       .durationFrames = durationFrames,
                       .durationMs = durationMs,
                       .distanceKey = "radius",
                       .defaultDistance = 50,
                       .distanceLabel = "Radius:",
                       .distanceLabelWidth = 50,
                       .distanceEditWidth = 40,
                       .speedFiltered = filtered,
                       .maxDistance = CirclePath::kMaxRadius}),
      shape_(shape) {}

WideTurnEffect::~WideTurnEffect() = default;

std::unique_ptr<TextEffect> WideTurnEffect::clone() const {
  auto copy = std::make_unique<WideTurnEffect>();
  copy->copySettings(this);
  return copy;
}

StepPlan WideTurnEffect::plan(const StepMeasures&) const {
  return {};
}

std::vector<PathPose> WideTurnEffect::sweepPoses(int32_t f, int64_t room) const {
  const float radius = static_cast<float>(20 * distance);
  std::vector<PathPose> poses;
  for (const Sweep& sweep : shape_.sweeps) {
    const int32_t n = shareOf(sweep.longShare, f);
    // Each sweep gets only the room that earlier ones left, so all of them together stay within
    // room.
    CirclePath::appendSteps(poses, n, room - static_cast<int64_t>(poses.size()), [&](int32_t i) {
      const double s = easeInQuad(i, 0, 1, n);
      const double e = easeOutQuad(i, 0, 1, n);
      PathPose pose;
      double theta = valueAt(sweep.theta, s, e);
      // One subtraction is enough here: 270.1 + 355 = 625.1 becomes 265.1, but an angle beyond 720
      // would stay above 360.
      if (theta > 360) theta -= 360;
      CirclePath::placeOnCircle(pose, radius, theta, 1);
      pose.spin = valueAt(sweep.spin, s, e);
      pose.scaleX = valueAt(sweep.scaleX, s, e);
      pose.scaleY = valueAt(sweep.scaleY, s, e);
      pose.alpha = valueAt(sweep.alpha, s, e);
      return pose;
    });
  }
  return poses;
}

PathPose WideTurnEffect::settleStart() const {
  return {0, 0, 10.0, shape_.settleScaleY, 0.0, shape_.settleAlpha};
}

namespace {

// The shrink's frames, and the room the sweeps leave beside it and the two single frames.
struct WideFrames {
  int32_t settle;
  int64_t room;
};

WideFrames wideFrames(int32_t f) {
  // The shrink is served first and the sweeps get what remains, which cannot fall below zero
  // because settle is capped at kFrameLimit - 2.
  const int32_t settle = std::min(f - longShare(f), CirclePath::kFrameLimit - 2);
  return {settle, int64_t{CirclePath::kFrameLimit} - 2 - settle};
}

}  // namespace

bool WideTurnEffect::prepareSwf(TextItem&, SwfFileWriter& movie, uint16_t& idCounter) {
  EffectCommon::SwfEffectClip clip;
  if (!clip.begin(*this, movie, idCounter)) return true;
  const int32_t f = msToFrames(speedMs);
  const WideFrames frames = wideFrames(f);
  clip.placeStart(CirclePath::state(CirclePath::kDot));
  CirclePath::writeSwf(clip, sweepPoses(f, frames.room));
  const Tween settle = CirclePath::state(settleStart());
  clip.placeState(settle);
  Tween shrink = settle;
  // Only scale and alpha change here, as settleStart already stands at the letter's place without
  // spin.
  shrink.flags = Tween::kScale | Tween::kAlpha;
  clip.step(shrink, frames.settle, 0);
  // A shrink without frames still leaves the letter at rest.
  clip.finish(movie);
  return true;
}

bool WideTurnEffect::prepareFla(TextItem&, FlaDocument& document) {
  EffectCommon::FlaEffectClip clip;
  clip.begin(*this, document, "WideTurn");
  const int32_t f = msToFrames(speedMs);
  const WideFrames frames = wideFrames(f);
  CirclePath::flaKeyframe(clip, CirclePath::kDot, 1).setName("ltr");
  CirclePath::writeFla(clip, sweepPoses(f, frames.room), false);
  CirclePath::flaKeyframe(clip, settleStart(), frames.settle, 2);
  clip.stopKeyframe();
  return true;
}

}  // namespace quillora
