/*
 * Animates a letter's exit in three legs: from its place into a wide, flat crouch, back to normal
 * shape at y 0, then up by the stage height while alpha falls to 0. The SWF side writes the legs
 * as tweens on the item's sprite, each continuing from the one before. The FLA side lays them out
 * as keyframes that hold the state a leg starts from. Both begin at the letter's own placement and
 * take the letter off at the end.
 */
#include "effects/exit_entrance/JumpOffEffect.h"

#include "engine/EffectCommon.h"
#include "fla/CPicSprite.h"
#include "fla/FlaDocument.h"
#include "swf/DefineSpriteTag.h"
#include "swf/SwfFileWriter.h"

namespace quillora {

namespace {

constexpr uint8_t kPlainTween = 2;

// The crouch sinks to half the font size below the item's origin line (font size x 10
// twips); in SWF it flattens further than in FLA, where the authoring tool tweens it.
struct Crouch {
  int32_t ease;
  double scaleX;
  double swfScaleY;
  double flaScaleY;
};
constexpr Crouch kCrouch = {40, 4.0, 0.01, 0.1};
// The jump off the top of the stage eases out.
constexpr int32_t kJumpEase = 80;

}  // namespace

JumpOffEffect::JumpOffEffect() : ExitSpeedEffect({"Jump Off", Family::kExitSpeed, 200, 1000, 2}) {}

std::unique_ptr<TextEffect> JumpOffEffect::clone() const {
  auto copy = std::make_unique<JumpOffEffect>();
  copy->copySettings(this);
  return copy;
}

void JumpOffEffect::animateSwfLetterOut(int letterIndex, LetterLayout* letter, LetterPlacement* placement,
                                        uint16_t&, uint16_t&) {
  if (letter == nullptr || placement == nullptr || itemSprite == nullptr) return;
  const int32_t n = msToFrames(speedMs) - 1;
  // An n of -1 stays -1 here, where a division by 2 would give 0. With 24 frames n is 23 and h is
  // 11, so the legs last 11, 11 and 23 frames.
  const int32_t h = n >> 1;  // toward minus infinity
  const int32_t crouchY = EffectCommon::fontSizePoints(*this) * 10;
  const int32_t stageHeight = swfTarget != nullptr ? swfTarget->stageHeight() : 0;
  if (usesLetterClip) EffectCommon::replaceSwfLetterForExit(*this, letterIndex, *letter, *placement, true);

  int32_t frame = letter->startFrame;
  Tween tween;
  tween.flags = Tween::kMove | Tween::kScale;
  // The exit starts from the current placement, so the letter doesn't jump when the first leg
  // begins.
  tween.startX = placement->x;
  tween.startY = placement->y;
  tween.startScaleX = placement->scaleX;
  tween.startScaleY = placement->scaleY;
  tween.startAngle0 = placement->angle0;
  tween.startAngle1 = placement->angle1;
  tween.endX = placement->x;
  tween.endY = crouchY;
  tween.endScaleX = kCrouch.scaleX;
  tween.endScaleY = kCrouch.swfScaleY;
  writeSwfTween(*itemSprite, tween, letter->depth, frame, h, kCrouch.ease);
  // Back to shape at the origin line.
  tween.continueFrom(tween);
  // endX is not set again, so the letter stays in its column for the whole exit.
  tween.endY = 0;
  tween.endScaleX = 1.0;
  tween.endScaleY = 1.0;
  writeSwfTween(*itemSprite, tween, letter->depth, frame, h, 0);
  // Off the top of the stage.
  tween.continueFrom(tween);
  tween.flags = Tween::kMove | Tween::kScale | Tween::kAlpha;
  // One stage height above the origin line reaches the top from anywhere on the stage. Without a
  // target the height is 0 and the letter only fades.
  tween.endY = -stageHeight;
  tween.endMultipliers[3] = 0.0;
  writeSwfTween(*itemSprite, tween, letter->depth, frame, n, kJumpEase);
  EffectCommon::removeSwfLetterAfterExit(*this, *letter, frame);
}

void JumpOffEffect::animateFlaLetterOut(int letterIndex, LetterLayout* letter, LetterPlacement* placement) {
  if (letter == nullptr || placement == nullptr || letter->flaLayer == nullptr) return;
  const int32_t m = msToFrames(speedMs) - 1;
  const int32_t h = m >> 1;
  // r takes the odd frame, so h + r is always m: 23 splits into 11 and 12.
  const int32_t r = m - h;
  const int32_t crouchY = EffectCommon::fontSizePoints(*this) * 10;
  const int32_t stageHeight = flaTarget != nullptr ? flaTarget->getHeight(FlaDocument::kTwips) : 0;
  const int32_t x = placement->x;

  EffectCommon::FlaExitKeyframes keyframes(*this, letterIndex, *letter, *placement);
  if (CPicSprite* start = keyframes.tween(h, kCrouch.ease, kPlainTween)) {
    start->setMatrix(makeFlaMatrix(x, placement->y, placement->scaleX, placement->scaleY, placement->angle0,
                                   placement->angle1),
                     true);
  }
  // The crouch is reached here, after h frames; the ease of 0 belongs to the way back up.
  if (CPicSprite* crouched = keyframes.tween(r, 0, kPlainTween)) {
    crouched->setMatrix(makeFlaMatrix(x, crouchY, kCrouch.scaleX, kCrouch.flaScaleY, 0, 0), true);
  }
  if (CPicSprite* sprung = keyframes.tween(r, kJumpEase, kPlainTween)) {
    sprung->setMatrix(makeFlaMatrix(x, 0, 1.0, 1.0, 0, 0), true);
  }
  if (CPicSprite* gone = keyframes.end()) {
    gone->setX(x);
    gone->setY(-stageHeight);
    gone->setAlpha(0.0);
  }
  keyframes.empty();
}

}  // namespace quillora
