/*
 * Runs the dots in three phases: the first dot flies alone to the centre of the letter, then four
 * dots leave it in different directions, shrinking, and turn off to a second point while fading
 * out. The letter fades in during the second phase and rests through the third. The base class
 * starts the clip and the letter; the prepare methods here add the dots and stop the clip on its
 * last frame.
 */
#include "effects/shape_script/DotTrailEffect.h"

#include <algorithm>
#include <string>

#include "engine/ScriptClipParts.h"
#include "engine/Tween.h"
#include "fla/CPicFrame.h"
#include "fla/CPicSprite.h"
#include "fla/FlaMatrix.h"
#include "swf/DefineSpriteTag.h"
#include "swf/DoActionTag.h"
#include "swf/PlaceObject2Tag.h"
#include "swf/SwfFileWriter.h"
#include "swf/SwfMatrix.h"
#include "swf/actions/SimpleActions.h"

namespace quillora {

namespace {

using P = ScriptClipParts;

constexpr int kDotTrailDots = 4;
constexpr double kSmall = 0.2;

// The points each dot reaches after phases 2 and 3, in units of the font size; every dot
// passes the centre after phase 1.
constexpr int kTurns[kDotTrailDots][2][2] = {
    {{0, -1}, {1, 0}},
    {{0, 1}, {-1, 0}},
    {{-1, 0}, {0, -1}},
    {{1, 0}, {0, 1}},
};

}  // namespace

DotTrailEffect::DotTrailEffect() : DotChaseEffect(Defaults{.colorKey = "dot_color", .durationFactor = 3}) {
  setName("Dot Trail", true);
  resetToDefaults();
}

std::unique_ptr<TextEffect> DotTrailEffect::clone() const {
  auto copy = std::make_unique<DotTrailEffect>();
  copy->copySettings(this);
  return copy;
}

bool DotTrailEffect::prepareSwf(TextItem&, SwfFileWriter& movie, uint16_t& idCounter) {
  const int32_t f = std::max(msToFrames(fadeSpeedMs), 0);
  auto sprite = beginSwfClip(movie, idCounter, f, f);
  if (sprite == nullptr) return true;
  const int32_t d = dotRadius();
  const int32_t end = std::max(durationFrames(), 0);
  int32_t frame = 0;
  auto stop = std::make_unique<DoActionTag>();
  stop->addAction(std::make_unique<ActionStop>());

  for (int k = 0; k < kDotTrailDots; ++k) {
    const uint16_t depth = static_cast<uint16_t>(k + 2);
    Tween phase;
    if (k == 0) {
      // The first dot comes in from below right and fades in on the way.
      auto dot = P::place(depth, dotId);
      P::at(*dot, d, d);
      P::alpha(*dot, 0.0);
      sprite->addTagToFrame(std::move(dot), 0);
      phase.flags = Tween::kMove | Tween::kAlpha;
      // The end point is left at the tween's default, the centre, so at 24 points the dot goes
      // from (480, 480) to (0, 0).
      phase.startX = d;
      phase.startY = d;
      phase.startMultipliers[3] = 0.0;
      frame = 1;
      writeSwfTween(*sprite, phase, depth, frame, f, 0);
      phase.continueFrom(phase);
    } else {
      // The other dots appear on frame f, as the first one reaches the centre; starting at f + 1
      // keeps all four in step from here on.
      sprite->addTagToFrame(P::place(depth, dotId), f);
      frame = f + 1;
    }
    phase.flags = Tween::kMove | Tween::kScale;
    phase.endX = kTurns[k][0][0] * d;
    phase.endY = kTurns[k][0][1] * d;
    phase.endScaleX = phase.endScaleY = kSmall;
    writeSwfTween(*sprite, phase, depth, frame, f, 0);
    phase.continueFrom(phase);
    phase.flags = Tween::kMove | Tween::kScale | Tween::kAlpha;
    phase.endX = kTurns[k][1][0] * d;
    phase.endY = kTurns[k][1][1] * d;
    phase.endMultipliers[3] = 0.0;
    // One frame less leaves the last for the removal: with f = 12 the phases cover frames 1 to 12,
    // 13 to 24 and 25 to 35, and frame 36 clears the dot.
    writeSwfTween(*sprite, phase, depth, frame, f - 1, 0);
    P::remove(*sprite, depth, end);
  }
  sprite->addTagToFrame(std::move(stop), end);
  movie.addTag(std::move(sprite));
  return true;
}

bool DotTrailEffect::prepareFla(TextItem&, FlaDocument& document) {
  const int32_t f = std::max(msToFrames(fadeSpeedMs), 0);
  EffectCommon::FlaEffectClip clip;
  if (!beginFlaClip(document, "DotTrail", clip, f, f)) return true;
  const int32_t d = dotRadius();
  // With f hidden and f fading frames before it, this key brings the letter's layer to 3 * f + 1
  // frames.
  clip.plainKeyframe(f + 1);

  for (int k = 0; k < kDotTrailDots; ++k) {
    clip.addLayer(("Dot" + std::to_string(k + 1)).c_str());
    if (k == 0) {
      CPicSprite& coming = clip.tweenKeyframe(f, 0, CPicFrame::kDefaultTweenOptions);
      coming.setSymbolId(dotId);
      coming.setX(d);
      coming.setY(d);
      ScriptClipParts::alpha(coming, 0.0);
    } else {
      // Keeps the layer empty through the first phase, or this dot would show before the first one
      // arrives.
      clip.emptyKeyframe(f);
    }
    clip.tweenKeyframe(f, 0, 2).setSymbolId(dotId);
    for (int i = 0; i < 2; ++i) {
      const int32_t x = kTurns[k][i][0] * d;
      const int32_t y = kTurns[k][i][1] * d;
      CPicSprite& dot =
          i == 0 ? clip.tweenKeyframe(f - 1, 0, CPicFrame::kDefaultTweenOptions) : clip.plainKeyframe(1);
      dot.setSymbolId(dotId);
      dot.setX(x);
      dot.setY(y);
      dot.setMatrix(makeFlaMatrix(x, y, kSmall, kSmall, 0.0, 0.0), true);
      if (i == 1) ScriptClipParts::alpha(dot, 0.0);
    }
    // The dot's own keys fill f + f + (f - 1) + 1 = 3 * f frames; the stop sits on one more, level
    // with the letter's last frame.
    if (k == 0) P::script(clip.emptyKeyframe(1), {"stop();"});
  }
  return true;
}

}  // namespace quillora
