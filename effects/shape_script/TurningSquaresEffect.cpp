/*
 * Builds the same entrance in two forms, tags for a SWF movie and symbols for a FLA document: a
 * coloured square turns and shrinks while the letter fades in. Both forms take the square's poses
 * from three shared states and split the duration f at h = f / 2, the letter staying hidden
 * through the first half. The square has to exist before the effect clip can place it, so each
 * build clears its ids, makes the square, and only then fills the timeline. Both build methods
 * return true even when they stop early.
 */
#include "effects/shape_script/TurningSquaresEffect.h"

#include <algorithm>
#include <string>

#include "engine/EffectCommon.h"
#include "engine/ScriptClipParts.h"
#include "engine/Tween.h"
#include "fla/CPicFrame.h"
#include "fla/CPicLayer.h"
#include "fla/CPicSprite.h"
#include "fla/FlaColorRef.h"
#include "fla/FlaColorTransform.h"
#include "fla/FlaDocument.h"
#include "fla/FlaFillStyle.h"
#include "fla/FlaMatrix.h"
#include "fla/FlaShape.h"
#include "fla/FlaSymbol.h"
#include "swf/DefineShape3Tag.h"
#include "swf/DefineSpriteTag.h"
#include "swf/DoActionTag.h"
#include "swf/FillStyle.h"
#include "swf/PlaceObject2Tag.h"
#include "swf/SwfFileWriter.h"
#include "swf/SwfMatrix.h"
#include "swf/SwfRgba.h"
#include "swf/actions/SimpleActions.h"

namespace quillora {

namespace {

using P = ScriptClipParts;

// A symbol that holds only a drawn shape.
constexpr uint8_t kShapeKind = 3;

// The square's states: a side of the font size at scale 1, both angles alike.
struct SquareState {
  double scale;
  double angle;
  double alpha;
};
// Each pose ends one tween and starts the next, so a change to kMiddle alters both halves. With a
// 40-point font the side goes from 200 points to 80 and then to 4.
constexpr SquareState kStart{5.0, -45.0, 0.75};
constexpr SquareState kMiddle{2.0, 0.0, 0.5};
constexpr SquareState kEnd{0.1, 180.0, 0.0};

// Both axes get the same scale and angle, so the square keeps its right angles. Index 3 of the
// multipliers is alpha.
Tween squareTween(const SquareState& from, const SquareState& to) {
  Tween tween;
  tween.flags = Tween::kScale | Tween::kRotate | Tween::kAlpha;
  tween.startScaleX = tween.startScaleY = from.scale;
  tween.startAngle0 = tween.startAngle1 = from.angle;
  tween.startMultipliers[3] = from.alpha;
  tween.endScaleX = tween.endScaleY = to.scale;
  tween.endAngle0 = tween.endAngle1 = to.angle;
  tween.endMultipliers[3] = to.alpha;
  return tween;
}

// Turns the instance that a keyframe call hands back into the square. Pose and alpha are set every
// time, because each FLA keyframe holds a full state of its own.
CPicSprite& showSquare(CPicSprite& instance, uint16_t square, const SquareState& state) {
  instance.setSymbolId(square);
  instance.setMatrix(TextEffect::makeFlaMatrix(0, 0, state.scale, state.scale, state.angle, state.angle),
                     true);
  auto transform = std::make_unique<FlaColorTransform>();
  transform->setAlpha(state.alpha);
  instance.setColorTransform(std::move(transform));
  return instance;
}

}  // namespace

TurningSquaresEffect::TurningSquaresEffect()
    : SpeedColorEffect(Defaults{1000, 0xFFFFFFFF, 500, "square_color", false}) {
  setName("Turning Squares", true);
  resetToDefaults();
}

std::unique_ptr<TextEffect> TurningSquaresEffect::clone() const {
  auto copy = std::make_unique<TurningSquaresEffect>();
  copy->copySettings(this);
  return copy;
}

bool TurningSquaresEffect::prepareSwf(TextItem&, SwfFileWriter& movie, uint16_t& idCounter) {
  squareClipId = 0;
  effectClipId = 0;
  letterClipId = 0;
  // The square's shape and clip come first, the letter clip and the effect clip after.
  if (idCounter > 0xFFFF - 4) return true;
  // The font size in twips, twenty to a point. A 40-point font gives a side of 800, drawn from
  // -400 to 400: the origin is the centre, so scaling and turning leave the square in place.
  const int32_t a = fontPoints() * 20;
  auto shape = std::make_unique<DefineShape3Tag>();
  const uint16_t shapeId = ++idCounter;
  shape->setId(shapeId);
  auto fill = std::make_unique<FillStyle>(true);
  fill->setSolidFill(SwfRgba(colorRefRed(color), colorRefGreen(color), colorRefBlue(color), 255));
  shape->makeRectangle(-(a / 2), -(a / 2), a, a, std::move(fill), nullptr);
  movie.addTag(std::move(shape));
  squareClipId = ++idCounter;
  auto squareClip = std::make_unique<DefineSpriteTag>(squareClipId, 0);
  squareClip->addTagToFrame(P::place(1, shapeId), 0);
  movie.addTag(std::move(squareClip));

  // The helper has to fill letterClipId, which was cleared above and is placed below. If it
  // returns 0, the square is already in the movie but effectClipId stays 0.
  if (P::swfLetterClip(*this, movie, idCounter, 1) == 0) return true;
  effectClipId = ++idCounter;
  const int32_t f = durationFrames();
  const int32_t h = f / 2;
  auto sprite = std::make_unique<DefineSpriteTag>(effectClipId, 0);
  auto letter = P::place(1, letterClipId, "ltr");
  // With no frames to fade in, the letter is there at once.
  if (f > 0) P::alpha(*letter, 0.0);
  sprite->addTagToFrame(std::move(letter), 0);
  Tween fadeIn;
  fadeIn.flags = Tween::kAlpha;
  fadeIn.startMultipliers[3] = 0.0;
  // With f = 12, h is 6: the fade starts on frame 7 and its six steps end on frame 12, the frame
  // that stops the clip.
  int32_t frame = 1 + h;
  writeSwfTween(*sprite, fadeIn, 1, frame, f - h, 0);

  // A square of no frames would never be seen: it is left out.
  if (f > 0) {
    auto square = P::place(2, squareClipId);
    square->setMatrix(makeSwfMatrix(0, 0, kStart.scale, kStart.scale, kStart.angle, kStart.angle));
    P::alpha(*square, kStart.alpha);
    sprite->addTagToFrame(std::move(square), 0);
    // The counter runs on from the first tween into the second. With f = 12 the square reaches
    // kMiddle on frame 6 and kEnd on frame 11, and is removed on frame 12.
    int32_t squareFrame = 1;
    Tween turn = squareTween(kStart, kMiddle);
    writeSwfTween(*sprite, turn, 2, squareFrame, h, 0);
    writeSwfTween(*sprite, squareTween(kMiddle, kEnd), 2, squareFrame, f - h - 1, 0);
    P::remove(*sprite, 2, f);
  }
  // Without the stop the clip would loop and play the entrance again.
  auto stop = std::make_unique<DoActionTag>();
  stop->addAction(std::make_unique<ActionStop>());
  sprite->addTagToFrame(std::move(stop), std::max(f, 0));
  movie.addTag(std::move(sprite));
  return true;
}

bool TurningSquaresEffect::prepareFla(TextItem&, FlaDocument& document) {
  squareClipId = 0;
  effectClipId = 0;
  letterClipId = 0;
  const std::string number = std::to_string(itemNumber());
  const int32_t a = fontPoints() * 20;
  FlaSymbol* squareSymbol = P::symbol(document, "TurningSquares_Square" + number);
  if (squareSymbol == nullptr) return true;
  squareSymbol->setSymbolKind(kShapeKind);
  squareClipId = squareSymbol->getId();
  if (CPicLayer* layer = P::layer(*squareSymbol, nullptr)) {
    if (CPicFrame* keyframe = P::keyframe(*layer, 1)) {
      auto fill = std::make_unique<FlaFillStyle>(FlaFillStyle::kSolid);
      fill->setColor(packOpaque(color));
      auto shape = std::make_unique<FlaShape>();
      // Shapes are drawn in half-twips: twice the SWF square's values.
      shape->addStyledRectangle(-(a / 2) * 2, -(a / 2) * 2, 2 * a, 2 * a, std::move(fill));
      keyframe->setShape(std::move(shape));
    }
  }

  const int32_t f = durationFrames();
  const int32_t h = f / 2;
  EffectCommon::FlaEffectClip clip;
  if (!clip.beginNamed(*this, document, "TurningSquares_FX" + number, "Letter")) return true;
  const auto hidden = [](CPicSprite& instance) {
    instance.setName("ltr");
    auto transform = std::make_unique<FlaColorTransform>();
    transform->setAlpha(0.0);
    instance.setColorTransform(std::move(transform));
  };
  // The stop keyframe is not hidden, so the tween runs from an invisible letter to a visible one.
  hidden(clip.plainKeyframe(h));
  hidden(clip.tweenKeyframe(f - h, 0));
  clip.stopKeyframe();

  clip.addLayer("Square");
  constexpr uint8_t kTurning = CPicFrame::kSpinTweenOptions;
  // The three spans add up to f frames, 6 + 5 + 1 for f = 12. The last keyframe gives the second
  // tween its end pose.
  showSquare(clip.tweenKeyframe(h, 0, kTurning), squareClipId, kStart);
  showSquare(clip.tweenKeyframe(f - h - 1, 0, kTurning), squareClipId, kMiddle);
  showSquare(clip.plainKeyframe(1), squareClipId, kEnd);
  return true;
}

}  // namespace quillora
