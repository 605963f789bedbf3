#include "effects/exit_entrance/SplitStretchEffect.h"

#include <algorithm>

#include "effects/exit_entrance/NoneOutEffect.h"
#include "fla/CPicSprite.h"
#include "fla/FlaMatrix.h"
#include "foundation/ui/EditField.h"

namespace quillora {

namespace {

constexpr double kStretchCopyAlpha = 0.5;
// The copy grows more opaque while it reaches half the stretch, then fades away.
constexpr double kStretchMidAlpha = 0.8;
// The copy has a name of its own: were it named "ltr" like the letter, the letter's
// character would reach only one of the two.
constexpr const char* kStretchCopyName = "stretchltr";
constexpr int kStretchLabelWidth = 40;
constexpr int kStretchEditWidth = 50;
constexpr uint8_t kSplitStretchPlainTween = 2;

}  // namespace

SplitStretchEffect::SplitStretchEffect(const char* name, Axis axis)
    : SpeedClipEffect({name, 500, false, true}), axis_(axis) {
  resetToDefaults();
}

SplitStretchEffect::~SplitStretchEffect() = default;

bool SplitStretchEffect::prepareSwf(TextItem&, SwfFileWriter& movie, uint16_t& idCounter) {
  EffectCommon::SwfEffectClip clip;
  if (!clip.begin(*this, movie, idCounter)) return true;
  // A speed below half a frame still fades the letter in, in one frame.
  const int32_t frames = std::max(durationFrames(), 1);
  const int32_t half = frames / 2;
  const int32_t rest = frames - half;

  clip.placeCopy(1, "ltr", 0, 0, 0.0);
  Tween fade;
  fade.flags = Tween::kAlpha;
  fade.startMultipliers[3] = 0.0;
  clip.step(fade, frames, 0);

  clip.placeTakeOverCopy(2, kStretchCopyName, 0, 0, 0, kStretchCopyAlpha);
  Tween grow;
  grow.flags = Tween::kScale | Tween::kAlpha;
  grow.endScaleX = scaleX(stretch * 0.5);
  grow.endScaleY = scaleY(stretch * 0.5);
  grow.startMultipliers[3] = kStretchCopyAlpha;
  grow.endMultipliers[3] = kStretchMidAlpha;
  clip.step(grow, half, 0);
  grow.continueFrom(grow);
  grow.endScaleX = scaleX(stretch);
  grow.endScaleY = scaleY(stretch);
  grow.endMultipliers[3] = 0.0;
  clip.step(grow, rest - 1, 0);
  clip.removeCopy();
  // The letter's fade ends in frame N; the stop follows it.
  clip.finish(movie, frames + 1);
  return true;
}

bool SplitStretchEffect::prepareFla(TextItem&, FlaDocument& document) {
  const int32_t frames = durationFrames();
  const int32_t half = frames / 2;
  const int32_t rest = frames - half;
  EffectCommon::FlaEffectClip clip;
  // Both axes keep one symbol name.
  clip.begin(*this, document, "SplitTall", "Letter");
  CPicSprite& letter = clip.tweenKeyframe(frames, 0);
  letter.setName("ltr");
  letter.setAlpha(0.0);
  clip.stopKeyframe();

  clip.addLayer(nullptr);
  CPicSprite& start = clip.tweenKeyframe(half, 0, kSplitStretchPlainTween);
  start.setName(kStretchCopyName);
  start.setAlpha(kStretchCopyAlpha);
  clip.tellTakeOver(kStretchCopyName);
  CPicSprite& middle = clip.tweenKeyframe(rest - 1, 0, kSplitStretchPlainTween);
  middle.setName(kStretchCopyName);
  middle.setAlpha(kStretchMidAlpha);
  middle.setMatrix(makeFlaMatrix(0, 0, scaleX(stretch * 0.5), scaleY(stretch * 0.5), 0, 0), true);
  CPicSprite& end = clip.plainKeyframe(1);
  end.setAlpha(0.0);
  end.setMatrix(makeFlaMatrix(0, 0, scaleX(stretch), scaleY(stretch), 0, 0), true);
  return true;
}

const EffectParameters* SplitStretchEffect::parameters() const {
  static constexpr EffectParameters kSplitStretchParameters{
      .list = {speedParameter(),
               // A NaN keeps the stretch held; an infinity is held to the range.
               {.xml = "stretch",
                .field = ownField(&SplitStretchEffect::stretch),
                .defaultValue = kDefaultStretch,
                .low = 0,
                .infinityWithinRange = true}},
      .panel = {.outGap = 8,
                .rows = {cells::speedRow(0, true),
                         {.cells = {cells::label(6003, kStretchLabelWidth, "Stretch:"),
                                    cells::edit(6004, kStretchEditWidth, 1, EditField::kUnsignedDecimal)}}}},
      .defaults = {.applyUnit = kLetter, .applyDelayMs = 500, .exitEffect = NoneOutEffect::make},
      .timing = {.factor = 1},
      .copy = CopyFrom::kSameClass,
  };
  return &kSplitStretchParameters;
}

}  // namespace quillora
