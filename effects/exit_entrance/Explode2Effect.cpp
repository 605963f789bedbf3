/*
 * Builds one clip that holds six flights in a row, each n + 1 frames long, and starts at a random
 * one of the first five. prepareSwf and prepareFla write that clip from the same flight table,
 * once as SWF tags and once as FLA keyframes. A script in the first frame makes the jump, and the
 * flight then plays to its stop. The letter methods afterwards place an instance of the clip for
 * each letter, so letters choose independently; they need effectClipId from a prepare call.
 */
#include "effects/exit_entrance/Explode2Effect.h"

#include <algorithm>
#include <string>

#include "engine/EffectCommon.h"
#include "engine/ItemBuildSource.h"
#include "fla/CPicFrame.h"
#include "fla/CPicSprite.h"
#include "fla/FlaDocument.h"
#include "swf/DoActionTag.h"
#include "swf/PlaceObject2Tag.h"
#include "swf/SwfColorTransformWithAlpha.h"
#include "swf/SwfFileWriter.h"
#include "swf/SwfMatrix.h"
#include "swf/actions/ActionGotoFrame2.h"
#include "swf/actions/ActionPush.h"
#include "swf/actions/SimpleActions.h"

namespace quillora {

namespace {

constexpr int32_t kExplode2Flights = 6;
// The script picks one of the first five; the sixth is written and never chosen.
constexpr int32_t kChosenFlights = 5;
// Six flights of n + 1 frames fit into a sprite's 65535 frames.
constexpr int32_t kMostFlightFrames = 0xFFFF / kExplode2Flights - 1;
constexpr uint8_t kExplode2SpinningOptions = 6;

// Where a flight ends, from half the stage's width w and height h (twips), how large and
// how turned (degrees).
struct Flight {
  double reachX;
  double reachY;
  double scale;
  double angle0;
  double angle1;
  void end(int32_t w, int32_t h, int32_t& x, int32_t& y) const {
    // Both products truncate toward zero: with h = 4000 a reach of 1.5 gives y = 6000, down from
    // the letter's own place.
    x = static_cast<int32_t>(reachX * w);
    y = static_cast<int32_t>(reachY * h);
  }
};
// Row k, counted from 0, starts at frame k * (n + 1) + 1, and the script draws k from 0 to 4, so
// the last row is the one left out. Unequal angles skew the letter as well as turn it.
constexpr Flight kFlightTable[kExplode2Flights] = {
    {1.0, -1.0, 2, 15, 140},   // up right
    {1.0, 1.0, 4, 45, -200},   // down right
    {-1.0, -1.0, 6, 80, 45},   // up left
    {-1.0, 1.0, 8, 140, 15},   // down left
    {1.2, 1.5, 10, -20, 240},  // far down right
    {0.8, 1.2, 12, -50, -15},  // down right, never chosen
};

}  // namespace

Explode2Effect::Explode2Effect() : ExitSpeedEffect({"Explode 2", Family::kSpeedOnly, 500, 2000}) {}

std::unique_ptr<TextEffect> Explode2Effect::clone() const {
  auto copy = std::make_unique<Explode2Effect>();
  copy->copySettings(this);
  return copy;
}

int32_t Explode2Effect::flightFrames() const {
  // At the upper bound, 65535 / 6 - 1 = 10921, the clip has 6 * 10922 = 65532 frames; the lower
  // bound keeps one step for speeds that come to no frame.
  return std::clamp(msToFrames(speedMs), 1, kMostFlightFrames);
}

bool Explode2Effect::prepareSwf(TextItem&, SwfFileWriter& movie, uint16_t& idCounter) {
  EffectCommon::SwfEffectClip clip;
  if (!clip.begin(*this, movie, idCounter)) return true;
  const int32_t n = flightFrames();
  const int32_t w = movie.stageWidth() / 2;
  const int32_t h = movie.stageHeight() / 2;
  for (const Flight& flight : kFlightTable) {
    if (&flight == &kFlightTable[0]) {
      clip.placeCopy(1, "ltr", 0, 0, 1.0);
    } else {
      // Back to the letter's own place, size and opacity.
      auto reset = std::make_unique<PlaceObject2Tag>();
      // A move at depth 1 changes the letter placed by the first flight; without the reset this
      // flight would begin enlarged, turned and transparent where the last one ended.
      reset->depth = 1;
      reset->move = true;
      auto identity = std::make_unique<SwfMatrix>();
      identity->setIdentity();
      reset->setMatrix(std::move(identity));
      auto opaque = std::make_unique<SwfColorTransformWithAlpha>();
      opaque->setAlpha(1.0);
      reset->setColorTransform(std::move(opaque));
      clip.addTagAndAdvance(std::move(reset));
    }
    Tween tween;
    tween.flags = Tween::kMove | Tween::kScale | Tween::kRotate | Tween::kAlpha;
    flight.end(w, h, tween.endX, tween.endY);
    tween.endScaleX = tween.endScaleY = flight.scale;
    tween.endAngle0 = flight.angle0;
    tween.endAngle1 = flight.angle1;
    tween.endMultipliers[3] = 0.0;
    clip.step(tween, n, 0);
    auto stop = std::make_unique<DoActionTag>();
    stop->addAction(std::make_unique<ActionStop>());
    // Stops in the flight's last frame, or playback would run on into the next flight.
    clip.addTag(std::move(stop), clip.frames() - 1);
  }
  // gotoAndPlay(random(5) * (n + 1) + 1): the first frame of a flight.
  auto choose = std::make_unique<DoActionTag>();
  auto push = std::make_unique<ActionPush>();
  // With n = 12 a flight takes 13 frames, so the five targets are frames 1, 14, 27, 40 and 53.
  push->addInteger(kChosenFlights);
  choose->addAction(std::move(push));
  choose->addAction(std::make_unique<ActionRandomNumber>());
  push = std::make_unique<ActionPush>();
  push->addInteger(n + 1);
  choose->addAction(std::move(push));
  choose->addAction(std::make_unique<ActionMultiply>());
  push = std::make_unique<ActionPush>();
  push->addInteger(1);
  choose->addAction(std::move(push));
  choose->addAction(std::make_unique<ActionAdd2>());
  choose->addAction(std::make_unique<ActionGotoFrame2>(true));
  clip.addTag(std::move(choose), 0);
  clip.release(movie);
  return true;
}

bool Explode2Effect::prepareFla(TextItem&, FlaDocument& document) {
  const int32_t index = itemSource != nullptr ? itemSource->index : 0;
  EffectCommon::FlaEffectClip clip;
  if (!clip.beginNamed(*this, document, "Explode2_Tween" + std::to_string(index), nullptr)) return true;
  const int32_t n = flightFrames();
  const int32_t w = document.getWidth(FlaDocument::kTwips) / 2;
  const int32_t h = document.getHeight(FlaDocument::kTwips) / 2;
  for (const Flight& flight : kFlightTable) {
    // Each flight is a tween keyframe of n frames and a stop keyframe of one, the same n + 1 as in
    // the SWF clip, so the frame formula holds for both.
    clip.tweenKeyframe(n, 0, kExplode2SpinningOptions).setName("ltr");
    int32_t x = 0;
    int32_t y = 0;
    flight.end(w, h, x, y);
    CPicSprite& end = clip.stopKeyframe();
    end.setAlpha(0.0);
    end.setMatrix(makeFlaMatrix(x, y, flight.scale, flight.scale, flight.angle0, flight.angle1), true);
  }
  // The script gets a layer of its own, apart from the letter's keyframes.
  clip.addLayer(nullptr);
  CPicFrame& choose = clip.emptyKeyframe(1);
  choose.setScriptMode(1);
  choose.appendScriptLine("gotoAndPlay((random(" + std::to_string(kChosenFlights) + ")*" +
                          std::to_string(n + 1) + ")+1);");
  return true;
}

void Explode2Effect::animateSwfLetterOut(int letterIndex, LetterLayout* letter, LetterPlacement* placement,
                                         uint16_t&, uint16_t&) {
  if (effectClipId == 0) return;
  placeSwfLetterClip(letterIndex, letter, placement);
}

void Explode2Effect::animateFlaLetterOut(int letterIndex, LetterLayout* letter, LetterPlacement* placement) {
  if (effectClipId == 0) return;
  placeFlaLetterClip(letterIndex, letter, placement);
}

}  // namespace quillora
