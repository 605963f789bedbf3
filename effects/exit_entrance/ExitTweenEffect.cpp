/*
 * Turns one departure record into a letter's exit: a single tween from where the letter stands to
 * an end position, scale, angle and opacity, after which the letter is removed. The SWF and FLA
 * methods take the end state from the same endPoint, endScaleX and endScaleY, so a change there
 * reaches both outputs.
 */
#include "effects/exit_entrance/ExitTweenEffect.h"

#include "engine/EffectCommon.h"
#include "fla/CPicFrame.h"
#include "fla/CPicSprite.h"
#include "fla/FlaColorTransform.h"
#include "swf/DefineSpriteTag.h"

namespace quillora {

namespace {

// The FLA start keyframe of a turning tween turns the letter this often, clockwise.
constexpr uint8_t kTurnsOnce = 1;
constexpr uint8_t kExitTweenClockwise = 1;
constexpr uint8_t kSpinningOptions = 6;

}  // namespace

ExitTweenEffect::ExitTweenEffect(const Departure& departure)
    : ExitSpeedEffect({departure.name, departure.family, 200, 1000}), departure_(departure) {}

double ExitTweenEffect::endScaleX() const {
  // A stretched axis follows the current outStretch setting; otherwise the departure's fixed
  // factor applies.
  return departure_.endScaleX.stretched ? outStretch : departure_.endScaleX.factor;
}

double ExitTweenEffect::endScaleY() const {
  return departure_.endScaleY.stretched ? outStretch : departure_.endScaleY.factor;
}

// The text centre is the same for every letter of the item: a rectangle from 10 to 25 has a half
// width of 7, so the centre lies at 17.
void ExitTweenEffect::endPoint(int32_t x, int32_t y, int32_t& endX, int32_t& endY) const {
  if (!departure_.toTextCentre) {
    endX = x;
    endY = y;
    return;
  }
  // Halves truncated toward zero, in 64 bits: a rectangle may span the whole int range.
  endX = static_cast<int32_t>(textRect.left + (int64_t{textRect.right} - textRect.left) / 2);
  endY = static_cast<int32_t>(textRect.top + (int64_t{textRect.bottom} - textRect.top) / 2);
}

void ExitTweenEffect::animateSwfLetterOut(int letterIndex, LetterLayout* letter, LetterPlacement* placement,
                                          uint16_t&, uint16_t&) {
  if (letter == nullptr || placement == nullptr || itemSprite == nullptr) return;
  if (usesLetterClip) {
    EffectCommon::replaceSwfLetterForExit(*this, letterIndex, *letter, *placement,
                                          departure_.fromPlacementMatrix);
  }
  Tween tween;
  tween.flags = departure_.tweenFlags;
  tween.startX = placement->x;
  tween.startY = placement->y;
  endPoint(placement->x, placement->y, tween.endX, tween.endY);
  tween.startScaleX = placement->scaleX;
  tween.startScaleY = placement->scaleY;
  tween.endScaleX = endScaleX();
  tween.endScaleY = endScaleY();
  // Without this flag the tween keeps its default start angles, though it still takes over the
  // placement's scale.
  if (departure_.fromPlacementMatrix) {
    tween.startAngle0 = placement->angle0;
    tween.startAngle1 = placement->angle1;
  }
  // Equal angles on both axes rotate the letter; unequal ones would skew or flip it.
  tween.endAngle0 = departure_.endAngle;
  tween.endAngle1 = departure_.endAngle;
  tween.endMultipliers[3] = departure_.fades ? 0.0 : 1.0;
  int32_t frame = letter->startFrame;
  writeSwfTween(*itemSprite, tween, letter->depth, frame, durationFrames() - 1, 0);
  // writeSwfTween has moved frame on past the steps it wrote, so the removal follows the tween.
  EffectCommon::removeSwfLetterAfterExit(*this, *letter, frame);
}

void ExitTweenEffect::animateFlaLetterOut(int letterIndex, LetterLayout* letter, LetterPlacement* placement) {
  if (letter == nullptr || placement == nullptr || letter->flaLayer == nullptr) return;
  EffectCommon::FlaExitKeyframes keyframes(*this, letterIndex, *letter, *placement);
  const bool turns = departure_.flaTweenOptions == kSpinningOptions;
  // The tween spans msToFrames(speed) - 1 frames: the end state takes the last one.
  if (CPicSprite* start = keyframes.tween(msToFrames(speedMs) - 1, 0, departure_.flaTweenOptions)) {
    if (departure_.fromPlacementMatrix) {
      start->setMatrix(makeFlaMatrix(placement->x, placement->y, placement->scaleX, placement->scaleY,
                                     placement->angle0, placement->angle1),
                       true);
    }
    if (turns) {
      // A full turn ends in the matrix of no turn at all, so the direction and count have to ask
      // for it; the end keyframe's angles stay 0.
      keyframes.frame()->setRotateDirection(kExitTweenClockwise);
      keyframes.frame()->setRotateCount(kTurnsOnce);
    }
  }
  int32_t endX = 0;
  int32_t endY = 0;
  endPoint(placement->x, placement->y, endX, endY);
  if (CPicSprite* end = keyframes.end()) {
    end->setMatrix(makeFlaMatrix(endX, endY, endScaleX(), endScaleY(), 0, 0), true);
    if (departure_.fades) {
      auto transparent = std::make_unique<FlaColorTransform>();
      transparent->alphaMultiplier = 0;
      end->setColorTransform(std::move(transparent));
    }
  }
  // This must come last: it clears the letter after its end state, which would otherwise stay on
  // the layer.
  keyframes.empty();
}

}  // namespace quillora
