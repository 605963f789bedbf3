/*
 * Fades each letter where it stands, as a run of alpha changes in the item's SWF sprite or as one
 * tween between two FLA keyframes. Each letter is handled on its own, with letter supplying the
 * start frame, depth and layer; a missing letter, placement, sprite or layer ends the call early.
 */
#include "effects/exit_entrance/FadeOutEffect.h"

#include <algorithm>

#include "engine/EffectCommon.h"
#include "fla/CPicSprite.h"
#include "fla/FlaColorTransform.h"
#include "swf/DefineSpriteTag.h"
#include "swf/PlaceObject2Tag.h"
#include "swf/SwfColorTransformWithAlpha.h"

namespace quillora {

namespace {

// A sprite holds no more frames than this; a longer fade would only write frames no
// player reaches.
constexpr int32_t kFadeOutMostFrames = 0xFFFF;

}  // namespace

FadeOutEffect::FadeOutEffect() : ExitSpeedEffect({"Fade Out", Family::kExitSpeed, 1000, 1000}) {
  hidesAtEnd = true;
}

std::unique_ptr<TextEffect> FadeOutEffect::clone() const {
  auto copy = std::make_unique<FadeOutEffect>();
  copy->copySettings(this);
  return copy;
}

void FadeOutEffect::animateSwfLetterOut(int letterIndex, LetterLayout* letter, LetterPlacement* placement,
                                        uint16_t&, uint16_t&) {
  if (letter == nullptr || placement == nullptr || itemSprite == nullptr) return;
  const int32_t steps = std::min(durationFrames() - 1, kFadeOutMostFrames);
  // The swap comes first, since the fades below change whatever stands at the letter's depth.
  if (usesLetterClip) EffectCommon::replaceSwfLetterForExit(*this, letterIndex, *letter, *placement, true);
  // A duration of one frame gives 0 steps: the loop is skipped, the infinite step goes unused, and
  // the letter's exit ends at startFrame.
  const double step = 1.0 / steps;
  double alpha = 1.0;
  int32_t frame = letter->startFrame;
  for (int32_t i = 1; i <= steps; ++i) {
    alpha = alpha - step;
    if (alpha < 0.0) alpha = 0.0;
    auto fade = std::make_unique<PlaceObject2Tag>();
    fade->depth = letter->depth;
    fade->move = true;
    auto transform = std::make_unique<SwfColorTransformWithAlpha>();
    // Opacity goes out in 256ths, rounded: a duration of 5 frames gives 4 steps, at 192, 128, 64
    // and 0, the first in startFrame itself.
    transform->setAlphaMultiplier(static_cast<int32_t>(alpha * 256 + 0.5), true);
    fade->setColorTransform(std::move(transform));
    itemSprite->addTagToFrame(std::move(fade), frame++);
  }
  EffectCommon::removeSwfLetterAfterExit(*this, *letter, frame);
}

void FadeOutEffect::animateFlaLetterOut(int letterIndex, LetterLayout* letter, LetterPlacement* placement) {
  if (letter == nullptr || placement == nullptr || letter->flaLayer == nullptr) return;
  EffectCommon::FlaExitKeyframes keyframes(*this, letterIndex, *letter, *placement);
  if (CPicSprite* start = keyframes.tween(msToFrames(speedMs) - 1, 0, 0)) {
    // The whole placement matrix keeps a scaled or turned letter from jumping as the fade begins.
    start->setMatrix(makeFlaMatrix(placement->x, placement->y, placement->scaleX, placement->scaleY,
                                   placement->angle0, placement->angle1),
                     true);
  }
  // The invisible letter stays to the end of its layer: no empty keyframe follows.
  if (CPicSprite* end = keyframes.end()) {
    auto transparent = std::make_unique<FlaColorTransform>();
    transparent->alphaMultiplier = 0;
    end->setColorTransform(std::move(transparent));
  }
}

}  // namespace quillora
