/*
 * Flies the letter in during the first half of the frames and splits two fading copies off it in
 * the rest. Both builders divide f frames into h = f / 2 for the flight and r = f - h for the
 * split, and take the copies' targets from copyEnd. prepareSwf reads the flight from plan(), while
 * prepareFla writes out its own start, so a change to one has to be repeated in the other.
 */
#include "effects/turn_glow/FlipInSplitEffect.h"

#include <memory>

#include "fla/CPicFrame.h"
#include "fla/CPicSprite.h"
#include "swf/RemoveObject2Tag.h"

namespace quillora {

namespace {

constexpr double kFlipInSplitCopyAlpha = 0.8;

// The copies take the letter over under names of their own, so that only the letter
// itself is "ltr" when the item tells it its character.
struct FlipInSplitCopy {
  uint16_t depth;
  const char* name;
};
constexpr FlipInSplitCopy kFlipInSplitCopies[] = {{2, "ltr2"}, {3, "ltr3"}};

// Where a copy flies to and how large it grows, from the font size s in twips.
StepState copyEnd(size_t index, int32_t s) {
  // At 24 points s is 480 and far is 720: the first copy ends at (720, -720), the second at (-480,
  // -480).
  const int32_t far = static_cast<int32_t>(s * 1.5);
  return index == 0 ? StepState{far, -far, 4.0, 4.0, 0, 0, 0.0} : StepState{-s, -s, 0.5, 0.5, 0, 0, 0.0};
}

// Of the start it sets only the alpha, leaving position and scale at Tween's defaults; the end
// takes the whole state.
Tween toward(const StepState& end, uint32_t flags, double startAlpha) {
  Tween tween;
  tween.flags = flags;
  tween.startMultipliers[3] = startAlpha;
  tween.endX = end.x;
  tween.endY = end.y;
  tween.endScaleX = end.scaleX;
  tween.endScaleY = end.scaleY;
  tween.endAngle0 = end.angle0;
  tween.endAngle1 = end.angle1;
  tween.endMultipliers[3] = end.alpha;
  return tween;
}

}  // namespace

FlipInSplitEffect::FlipInSplitEffect()
    : StepTableEffect({.name = "Flip In Split",
                       .flaStem = "FlipInSplit",
                       .defaultSpeedMs = kDefaultSpeedMs,
                       .durationFrames = [](int64_t n) -> int64_t { return n; },
                       .durationMs = [](int64_t speed) -> int64_t { return speed; },
                       .speedFiltered = false}) {}

FlipInSplitEffect::~FlipInSplitEffect() = default;

std::unique_ptr<TextEffect> FlipInSplitEffect::clone() const {
  auto copy = std::make_unique<FlipInSplitEffect>();
  copy->copySettings(this);
  return copy;
}

StepPlan FlipInSplitEffect::plan(const StepMeasures& m) const {
  const int32_t far = static_cast<int32_t>(m.fontSize * 1.5);
  StepPlan plan;
  // The spin in SWF comes from these angles, which the tween carries from -359 to the resting
  // pose.
  plan.start = {-far, far, 1.0, 1.0, -359, -359, 0.0};
  plan.rows = {{m.n / 2, 0, Tween::kMove | Tween::kScale | Tween::kRotate | Tween::kAlpha, {}}};
  return plan;
}

bool FlipInSplitEffect::prepareSwf(TextItem&, SwfFileWriter& movie, uint16_t& idCounter) {
  EffectCommon::SwfEffectClip clip;
  if (!clip.begin(*this, movie, idCounter)) return true;
  const int32_t f = msToFrames(speedMs);
  const int32_t h = f / 2;
  const int32_t r = f - h;
  const int32_t s = EffectCommon::fontSizePoints(*this) * 20;
  if (f < 1) {
    // Nothing to fly in or split: the letter is there at once.
    clip.placeStart(tweenFrom({}));
    clip.finish(movie);
    return true;
  }
  StepMeasures m;
  m.n = f;
  m.fontSize = s;
  const StepPlan flight = plan(m);
  // A flight of no frames lands at once.
  clip.placeStart(tweenFrom(h > 0 ? flight.start : StepState{}));
  Tween in = tweenFrom(flight.start);
  in.flags = flight.rows[0].flags;
  clip.step(in, h, 0);
  for (size_t i = 0; i < std::size(kFlipInSplitCopies); ++i) {
    clip.placeTakeOverCopy(kFlipInSplitCopies[i].depth, kFlipInSplitCopies[i].name, h, 0, 0,
                           kFlipInSplitCopyAlpha);
    // With f = 25, h is 12 and r is 13: the copies appear in frame 12, take r - 1 = 12 steps to
    // frame 24 and are removed in frame 25.
    clip.step(toward(copyEnd(i, s), Tween::kMove | Tween::kScale | Tween::kAlpha, kFlipInSplitCopyAlpha),
              r - 1, 0);
  }
  // Both copies go in the last frame, with the stop; the letter stays.
  for (const FlipInSplitCopy& copy : kFlipInSplitCopies)
    clip.addTag(std::make_unique<RemoveObject2Tag>(copy.depth), f);
  clip.finish(movie, f);
  return true;
}

bool FlipInSplitEffect::prepareFla(TextItem&, FlaDocument& document) {
  const int32_t f = msToFrames(speedMs);
  const int32_t h = f / 2;
  const int32_t r = f - h;
  const int32_t s = EffectCommon::fontSizePoints(*this) * 20;
  const int32_t far = static_cast<int32_t>(s * 1.5);
  EffectCommon::FlaEffectClip clip;
  clip.begin(*this, document, "FlipInSplit");
  CPicSprite& in = clip.tweenKeyframe(h, 0, 6);
  in.setName("ltr");
  // Here the spin comes from the keyframe's rotate settings, so the start pose below has angle 0
  // instead of plan's -359.
  if (h >= 1) {
    clip.current().setRotateDirection(1);
    clip.current().setRotateCount(1);
  }
  EffectCommon::FlaEffectClip::showTweenStart(in, tweenFrom({-far, far, 1.0, 1.0, 0, 0, 0.0}));
  // Keeps the letter up to frame f; its layer is h + r + 1 = f + 1 frames long.
  clip.plainKeyframe(r + 1);
  if (f < 1) return true;
  for (size_t i = 0; i < std::size(kFlipInSplitCopies); ++i) {
    clip.addLayer(nullptr);
    if (h >= 1) clip.emptyKeyframe(h);
    CPicSprite& copy = clip.tweenKeyframe(r - 1, 0, 2);
    copy.setName(kFlipInSplitCopies[i].name);
    copy.setAlpha(kFlipInSplitCopyAlpha);
    clip.tellTakeOver(kFlipInSplitCopies[i].name);
    // A motion tween ends in the pose of the next keyframe, so the copy's target is set on this
    // one.
    EffectCommon::FlaEffectClip::showTweenStart(clip.plainKeyframe(1), tweenFrom(copyEnd(i, s)));
  }
  // Goes on the second copy's layer only. The first copy's layer ends after h + r = f frames, so
  // neither copy shows in frame f, where the clip stops.
  CPicFrame& stop = clip.emptyKeyframe(1);
  stop.setScriptMode(1);
  stop.appendScriptLine("stop();");
  return true;
}

}  // namespace quillora
