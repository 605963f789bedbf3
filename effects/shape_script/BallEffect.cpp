/*
 * Builds an entrance in two acts, once as SWF tags and once as FLA symbols: a tinted ball grows
 * and shrinks, then the letter pops in. Both builds nest their parts, from the plain ball to the
 * ball at font size, the ball animation and the effect clip, and each part needs the id of the one
 * before. Both split the same frame count f into growth and shrinking, so a timing change in one
 * must be repeated in the other.
 */
#include "effects/shape_script/BallEffect.h"

#include <algorithm>
#include <string>

#include "engine/EffectCommon.h"
#include "engine/GraphicTrack.h"
#include "engine/ScriptClipParts.h"
#include "engine/StoredGraphic.h"
#include "fla/FlaSymbol.h"
#include "swf/DefineSpriteTag.h"
#include "swf/DoActionTag.h"
#include "swf/SwfFileWriter.h"
#include "swf/actions/SimpleActions.h"

namespace quillora {

namespace {

using P = ScriptClipParts;

constexpr StoredGraphic::Movie kBall{245, 115};
constexpr int kBallPiece = 244;

// F frames of the ball's pop and of the letter's, the ball growing h of them.
struct Measures {
  int32_t f = 0;
  int32_t h = 0;
  int32_t k = 0;
  double scale = 0.0;  // the ball at the font size
};

std::unique_ptr<DoActionTag> stop() {
  auto tag = std::make_unique<DoActionTag>();
  tag->addAction(std::make_unique<ActionStop>());
  return tag;
}

}  // namespace

BallEffect::BallEffect()
    : SpeedColorEffect(Defaults{.applyDelayMs = 200,
                                .colorKey = "ball_color",
                                .filtered = true,
                                .speedKey = "speed",
                                .fxOutBelow20 = true,
                                .durationFactor = 2}) {
  setName("Ball", true);
  resetToDefaults();
}

std::unique_ptr<TextEffect> BallEffect::clone() const {
  auto copy = std::make_unique<BallEffect>();
  copy->copySettings(this);
  return copy;
}

// Clears the ids first, so a build that ends early leaves no ids of an earlier item; it still
// returns true, with effectClipId at 0.
bool BallEffect::prepareSwf(TextItem&, SwfFileWriter& movie, uint16_t& idCounter) {
  ballShapeId = scaledBallId = ballClipId = 0;
  effectClipId = 0;
  if (P::swfLetterClip(*this, movie, idCounter, 4) == 0) return true;
  const int32_t f = std::max(msToFrames(fadeSpeedMs), 0);
  // The halves always add up to f, the odd frame going to the shrinking: f = 5 gives h = 2 and k =
  // 3.
  const int32_t h = f / 2;
  const int32_t k = f - h;
  // A 25 point font gives 25 * 20 * 0.002 = 1.0. The scale sits in a sprite of its own, so the
  // tweens below can count from the font-sized ball.
  const double scale = fontPoints() * 20 * 0.002;

  ballShapeId = StoredGraphic::swfShape(kBall, movie, idCounter);
  scaledBallId = StoredGraphic::swfScaledSprite(ballShapeId, scale, movie, idCounter);

  ballClipId = ++idCounter;
  auto ballClip = std::make_unique<DefineSpriteTag>(ballClipId, 0);
  GraphicTrack ball;
  ball.character = scaledBallId;
  ball.name = "ball";
  ball.start = {0, 0, 0.25, 0.25};
  ball.steps = {
      {h, Tween::kScale, {0, 0, 1.0, 1.0}},  // pops up
      {k, Tween::kScale, {0, 0, 0.0, 0.0}},  // shrinks away
  };
  ball.playSwf(*ballClip);
  // The steps cover h + k = f frames from frame 0, so the ball has vanished at frame f; without
  // the stop the sprite would loop and pop again.
  ballClip->addTagToFrame(stop(), f);
  movie.addTag(std::move(ballClip));

  effectClipId = ++idCounter;
  auto clip = std::make_unique<DefineSpriteTag>(effectClipId, 0);
  GraphicTrack letter;
  letter.character = letterClipId;
  letter.name = "ltr";
  letter.start = {0, 0, 0.25, 0.25, 0, 0, 0.0};
  letter.settles = true;
  // With f = 10 the letter holds for 9 frames, overshoots by frame 14 and settles at frame 19,
  // which is 2 * f - 1, the stop frame below.
  letter.steps = {
      TrackStep::hold(f - 1),  // the ball plays
      {h,
       Tween::kScale | Tween::kAlpha,
       {0, 0, 1.5, 1.5},
       StepState{0, 0, 0.25, 0.25, 0, 0, 0.5}},  // overshoots
      {k, Tween::kScale, {0, 0, 1.0, 1.0}},      // settles
  };
  letter.playSwf(*clip);
  // The script finds the ball by its instance name, so this string must match shown.name.
  clip->addTagToFrame(StoredGraphic::swfTint("ball", color), 0);
  GraphicTrack shown;
  shown.character = ballClipId;
  shown.depth = 2;
  shown.name = "ball";
  // The ball clip fills frames 0 to f, so it goes one frame after its own end.
  shown.removeFrame = f + 1;
  shown.playSwf(*clip);
  // A speed below two frames would stop before the ball is taken off, leaving it on.
  clip->addTagToFrame(stop(), std::max(2 * f - 1, f + 1));
  movie.addTag(std::move(clip));
  return true;
}

bool BallEffect::prepareFla(TextItem&, FlaDocument& document) {
  ballShapeId = scaledBallId = ballClipId = 0;
  effectClipId = 0;
  letterClipId = P::flaLetterSymbol(*this);
  if (letterClipId == 0) return true;
  const int32_t f = std::max(msToFrames(fadeSpeedMs), 0);
  const int32_t h = f / 2;
  const int32_t k = f - h;
  const double scale = fontPoints() * 20 * 0.002;
  // The item number keeps the symbol names of different items apart.
  const std::string number = std::to_string(itemNumber());

  FlaSymbol* shape = StoredGraphic::flaShapeSymbol(document, "BallShape" + number, kBallPiece);
  if (shape == nullptr) return true;
  ballShapeId = shape->getId();
  FlaSymbol* scaled =
      StoredGraphic::flaScaledSymbol(document, "BallShapeScaled" + number, ballShapeId, scale);
  if (scaled == nullptr) return true;
  scaledBallId = scaled->getId();

  FlaSymbol* anim = P::symbol(document, "BallAnim" + number);
  if (anim == nullptr) return true;
  ballClipId = anim->getId();
  // A key here holds the state its span starts from, while an SWF step holds the one it ends at;
  // hence the extra one-frame key for the final state and the stop.
  if (CPicLayer* layer = P::layer(*anim, nullptr)) {
    GraphicTrack::playFla({{h, scaledBallId, {0, 0, 0.25, 0.25}, true, 2, "ball"},
                           {k, scaledBallId, {0, 0, 1.0, 1.0}, true, 2},
                           {1, scaledBallId, {0, 0, 0.0, 0.0}, false, 2, "", {"stop();"}}},
                          *layer);
  }

  FlaSymbol* clip = P::symbol(document, "Ball_FX" + number);
  if (clip == nullptr) return true;
  effectClipId = clip->getId();
  // With f = 10 the letter is invisible for 10 frames, grows for 5, settles for 5 and stops on a
  // last single frame.
  if (CPicLayer* layer = P::layer(*clip, "Letter")) {
    GraphicTrack::playFla({{f, letterClipId, {0, 0, 1.0, 1.0, 0, 0, 0.0}, false, 2, "ltr"},
                           {h, letterClipId, {0, 0, 0.25, 0.25}, true, 2},
                           {k, letterClipId, {0, 0, 1.5, 1.5}, true, 2},
                           {1, letterClipId, {}, false, 2, "", {"stop();"}}},
                          *layer);
  }
  // The f + 1 frames match the length of the ball animation.
  if (CPicLayer* layer = P::layer(*clip, "Ball")) {
    GraphicTrack::playFla(
        {{f + 1, ballClipId, {}, false, 2, "ball", StoredGraphic::flaTintLines("ball", color)}}, *layer);
  }
  return true;
}

}  // namespace quillora
