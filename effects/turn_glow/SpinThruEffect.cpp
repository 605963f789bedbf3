/*
 * Grows a letter in and then lets a copy of it spin outwards and fade, each phase taking half of
 * the duration. plan() describes the growth alone, so prepareSwf() and prepareFla() each build the
 * complete clip themselves. Both derive the phase length c from speedMs and share the small start
 * pose and the copy's name, which keeps the two outputs alike. A speed too short for one frame
 * leaves just the finished letter.
 */
#include "effects/turn_glow/SpinThruEffect.h"

#include <memory>

#include "effects/exit_entrance/NoneOutEffect.h"
#include "fla/CPicFrame.h"
#include "fla/CPicSprite.h"
#include "foundation/ui/EditField.h"
#include "swf/RemoveObject2Tag.h"

namespace quillora {

namespace {

// The instance name of the copy; in the FLA the sprite and the take-over script must use the same
// one.
constexpr const char* kSplit = "splitltr";
// The letter stays on top of its spinning copy.
constexpr uint16_t kSpinThruLetterDepth = 2;
constexpr uint16_t kSplitDepth = 1;
// The start pose for plan() and both builders: a tenth of full size and transparent.
constexpr StepState kSpinThruSmall{0, 0, 0.1, 0.1, 0, 0, 0.0};

}  // namespace

// Twice the speed in both units, because the growth and the spin each last one speed.
SpinThruEffect::SpinThruEffect()
    : StepTableEffect({.name = "Spin Thru",
                       .flaStem = "SpinThru",
                       .defaultSpeedMs = kDefaultSpeedMs,
                       .durationFrames = [](int64_t n) -> int64_t { return 2 * n; },
                       .durationMs = [](int64_t speed) -> int64_t { return 2 * speed; },
                       .defaultDelayMs = 500}) {}

SpinThruEffect::~SpinThruEffect() = default;

std::unique_ptr<TextEffect> SpinThruEffect::clone() const {
  auto copy = std::make_unique<SpinThruEffect>();
  copy->copySettings(this);
  return copy;
}

StepPlan SpinThruEffect::plan(const StepMeasures& m) const {
  StepPlan plan;
  plan.start = kSpinThruSmall;
  plan.rows = {{m.n, 0, Tween::kScale | Tween::kAlpha, {}}};
  return plan;
}

// Grows the letter for c frames, then puts the copy at the lower depth and spins it. With c = 24
// the growth takes 24 steps and the spin 23, in a clip finished at 48 frames, which agrees with
// the 2 * n of the constructor.
bool SpinThruEffect::prepareSwf(TextItem&, SwfFileWriter& movie, uint16_t& idCounter) {
  EffectCommon::SwfEffectClip clip;
  if (!clip.begin(*this, movie, idCounter)) return true;
  const int32_t c = msToFrames(speedMs);
  if (c < 1) {
    // No frames to grow in: the letter is there at once, and nothing splits off.
    clip.placeStart(tweenFrom({}), kSpinThruLetterDepth);
    clip.finish(movie);
    return true;
  }
  clip.placeStart(tweenFrom(kSpinThruSmall), kSpinThruLetterDepth);
  Tween grow = tweenFrom(kSpinThruSmall);
  grow.flags = Tween::kScale | Tween::kAlpha;
  clip.step(grow, c, 0);
  // The copy takes the letter's character in the frame the letter is complete.
  clip.placeTakeOverCopy(kSplitDepth, kSplit, c, 0, 0, 1.0);
  Tween spin;
  spin.flags = Tween::kScale | Tween::kRotate | Tween::kAlpha;
  spin.endScaleX = endScale;
  spin.endScaleY = endScale;
  // Equal angles turn the copy without skewing it; it stops five degrees short of a full turn.
  spin.endAngle0 = 355;
  spin.endAngle1 = 355;
  spin.endMultipliers[3] = 0.0;
  clip.step(spin, c - 1, 0);
  // The copy is transparent by now, and the letter at the other depth stays.
  clip.removeCopy();
  clip.finish(movie, 2 * c);
  return true;
}

// Builds two layers that must be equally long. With c = 24, Split has 24 + 23 + 1 + 1 = 49 frames
// and Letter 24 + 25 = 49; with c = 0 each has one.
bool SpinThruEffect::prepareFla(TextItem&, FlaDocument& document) {
  const int32_t c = msToFrames(speedMs);
  EffectCommon::FlaEffectClip clip;
  clip.begin(*this, document, "SpinThru", "Split");
  if (c >= 1) {
    // Holds the copy back until the letter has finished growing.
    clip.emptyKeyframe(c);
    CPicSprite& split = clip.tweenKeyframe(c - 1, 0, 6);
    split.setName(kSplit);
    split.setAlpha(1.0);
    // The turn is a rotate count on the tween, so the end pose below can keep its angles at 0.
    clip.current().setRotateDirection(1);
    clip.current().setRotateCount(1);
    clip.tellTakeOver(kSplit);
    EffectCommon::FlaEffectClip::showTweenStart(clip.plainKeyframe(1),
                                                tweenFrom({0, 0, endScale, endScale, 0, 0, 0.0}));
  }
  // The stop in the last frame keeps the clip from looping.
  CPicFrame& stop = clip.emptyKeyframe(1);
  stop.setScriptMode(1);
  stop.appendScriptLine("stop();");

  clip.addLayer("Letter");
  if (c >= 1) {
    CPicSprite& letter = clip.tweenKeyframe(c, 0, 2);
    letter.setName("ltr");
    EffectCommon::FlaEffectClip::showTweenStart(letter, tweenFrom(kSpinThruSmall));
  }
  CPicSprite& rest = clip.plainKeyframe(c + 1);
  // Without a growth keyframe this one is the first to show the letter, so it takes the name.
  if (c < 1) rest.setName("ltr");
  return true;
}

const EffectParameters* SpinThruEffect::parameters() const {
  static constexpr EffectParameters kSpinThruParameters{
      .list = {{.xml = "speed",
                .field = ownField(&SpinThruEffect::speedMs),
                .defaultValue = kDefaultSpeedMs,
                .low = 0,
                .seconds = true},
               // A factor the builders can scale by: one that is no float keeps the old one.
               {.xml = "end_scale",
                .field = ownField(&SpinThruEffect::endScale),
                .defaultValue = kDefaultEndScale}},
      .panel = {.outGap = 8,
                .rows = {cells::speedRow(0, true),
                         {.cells = {cells::label(6003, 60, "End Scale:"),
                                    cells::edit(6004, 40, 1, EditField::kUnsignedDecimal)}}}},
      .defaults = {.applyUnit = kLetter, .applyDelayMs = 500, .exitEffect = NoneOutEffect::make},
      .copy = CopyFrom::kSameClass,
  };
  return &kSpinThruParameters;
}

}  // namespace quillora
