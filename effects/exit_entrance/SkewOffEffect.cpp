/*
 * Builds one clip per item in which a letter narrows, stretches, turns on one axis and fades, then
 * plays that clip for each letter that leaves. The prepare methods build the clip and have to run
 * before the animate methods, which do nothing while effectClipId is 0. The SWF clip takes its
 * stretch from outStretch, while the FLA clip uses the constants below; both take their length
 * from durationFrames() and their sense from clockwise.
 */
#include "effects/exit_entrance/SkewOffEffect.h"

#include <string>

#include "engine/EffectCommon.h"
#include "engine/ItemBuildSource.h"
#include "fla/CPicFrame.h"
#include "fla/CPicSprite.h"
#include "foundation/ui/EditField.h"

namespace quillora {

namespace {

// The letter narrows to this share of its width.
constexpr double kEndScaleX = 0.8;
// The FLA clip always skews to this vertical scale and angle; its rotate direction
// carries the sense of the turn.
constexpr double kFlaEndScaleY = 80.0;
constexpr double kFlaEndAngle = -180.0;
constexpr uint8_t kSkewOffSpinningOptions = 6;
constexpr uint8_t kClockwiseDirection = 1;
constexpr uint8_t kCounterClockwiseDirection = 2;

}  // namespace

// The 200 and 2000 reappear in parameters() as the default apply delay and speed.
SkewOffEffect::SkewOffEffect() : ExitSpeedEffect({"Skew Off", Family::kSpeedStretch, 200, 2000}) {
  resetToDefaults();
}

SkewOffEffect::~SkewOffEffect() = default;

std::unique_ptr<TextEffect> SkewOffEffect::clone() const {
  auto copy = std::make_unique<SkewOffEffect>();
  copy->copySettings(this);
  return copy;
}

// When the clip cannot be begun the method still returns true and adds nothing. Otherwise one copy
// of the letter is tweened to the end values, removed and the clip closed with the frames counted
// so far.
bool SkewOffEffect::prepareSwf(TextItem&, SwfFileWriter& movie, uint16_t& idCounter) {
  EffectCommon::SwfEffectClip clip;
  if (!clip.begin(*this, movie, idCounter)) return true;
  clip.placeCopy(1, "ltr", 0, 0, 1.0);
  Tween tween;
  tween.flags = Tween::kScale | Tween::kRotate | Tween::kAlpha;
  tween.endScaleX = kEndScaleX;
  tween.endScaleY = outStretch;
  // Only the vertical axis turns: the letter skews.
  tween.endAngle1 = clockwise ? 180.0 : -180.0;
  // Multiplier 3 is alpha: at 0 the letter ends fully transparent.
  tween.endMultipliers[3] = 0.0;
  clip.step(tween, durationFrames() - 1, 0);
  clip.removeCopy();
  clip.finish(movie, clip.frames());
  return true;
}

// Three keyframes follow each other: the tweened one with the letter named "ltr", the transparent
// and skewed end state, and an empty one that clears the letter. The rotate direction goes to
// current(), so it must be set before plainKeyframe() adds the next one.
bool SkewOffEffect::prepareFla(TextItem&, FlaDocument& document) {
  const int32_t index = itemSource != nullptr ? itemSource->index : 0;
  EffectCommon::FlaEffectClip clip;
  clip.beginNamed(*this, document, "SkewOff_" + std::to_string(index), nullptr);
  clip.tweenKeyframe(durationFrames() - 1, 0, kSkewOffSpinningOptions).setName("ltr");
  clip.current().setRotateDirection(clockwise ? kClockwiseDirection : kCounterClockwiseDirection);
  CPicSprite& end = clip.plainKeyframe(1);
  end.setAlpha(0.0);
  end.setMatrix(makeFlaMatrix(0, 0, kEndScaleX, kFlaEndScaleY, 0, kFlaEndAngle), true);
  clip.emptyKeyframe(1);
  return true;
}

void SkewOffEffect::animateSwfLetterOut(int letterIndex, LetterLayout* letter, LetterPlacement* placement,
                                        uint16_t&, uint16_t&) {
  if (effectClipId == 0) return;
  placeSwfLetterClip(letterIndex, letter, placement);
}

void SkewOffEffect::animateFlaLetterOut(int letterIndex, LetterLayout* letter, LetterPlacement* placement) {
  if (effectClipId == 0) return;
  placeFlaLetterClip(letterIndex, letter, placement);
}

const EffectParameters* SkewOffEffect::parameters() const {
  // The panel cells refer to the parameters by position: 0 is the speed, 1 the stretch and 2 the
  // check box. Reordering the list means renumbering the cells.
  static constexpr EffectParameters kSkewOffParameters{
      .list = {{.xml = "speed",
                .field = ownField(&SkewOffEffect::speedMs),
                .defaultValue = 2000,
                .low = 0,
                .seconds = true},
               {.xml = "out_stretch",
                .field = ownField(&SkewOffEffect::outStretch),
                .defaultValue = 80.0,
                .low = 0,
                .infinityWithinRange = true},
               {.xml = "clockwise", .field = ownField(&SkewOffEffect::clockwise)}},
      .panel = {.generic = PanelFrame::Generic::kUnlessWholeText,
                .rows = {cells::speedRow(0, true, "Speed:", 6100),
                         {.cells = {cells::label(6103, 40, "Stretch:"),
                                    cells::edit(6104, 50, 1, EditField::kUnsignedDecimal)}},
                         {.cells = {cells::checkBox(kClockwiseCheckId, 100, "Clockwise", 2)}}}},
      .defaults = {.applyUnit = TextEffect::kLetter, .applyDelayMs = 200},
      .timing = {.factor = 1},
      .copy = CopyFrom::kSameClass,
  };
  return &kSkewOffParameters;
}

}  // namespace quillora
