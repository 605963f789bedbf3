/*
 * Builds the clip for one letter either as SWF tags or as FLA symbols, both from the same frame
 * lengths and hop table, so a change of timing or path reaches both. Each build first zeroes the
 * ids it keeps in the object, then makes the dot, the clip that pulses it, the letter and the
 * effect clip that shows the last two together. Both report true even when they give up early.
 */
#include "effects/shape_script/DotsEffect.h"

#include <algorithm>
#include <string>
#include <vector>

#include "engine/EffectCommon.h"
#include "engine/GlowDisc.h"
#include "engine/ScriptClipParts.h"
#include "engine/Tween.h"
#include "fla/CPicFrame.h"
#include "fla/CPicLayer.h"
#include "fla/CPicSprite.h"
#include "fla/FlaColorTransform.h"
#include "fla/FlaMatrix.h"
#include "fla/FlaSymbol.h"
#include "swf/DefineShape3Tag.h"
#include "swf/DefineSpriteTag.h"
#include "swf/DoActionTag.h"
#include "swf/PlaceObject2Tag.h"
#include "swf/SwfFileWriter.h"
#include "swf/SwfMatrix.h"
#include "swf/actions/SimpleActions.h"

namespace quillora {

namespace {

using P = ScriptClipParts;

// The lengths of one build: F the effect, b the pulse (p of it shrinking), h the letter's
// hidden half and n one hop of the dot.
struct DotsFrames {
  int32_t f = 0;
  int32_t b = 0;
  int32_t p = 0;
  int32_t h = 0;
  int32_t n = 0;
};

// Fractions are dropped at each step. With f = 12, b is 9, p is 4, h is 6 and n is 7 / 3 = 2, so
// the three hops end on frame 6 and the letter starts to grow on frame 7. A negative f counts as
// 0.
DotsFrames dotsFrames(int32_t f) {
  DotsFrames frames;
  frames.f = std::max(f, 0);
  frames.b = static_cast<int32_t>(0.8 * frames.f);
  frames.p = frames.b / 2;
  frames.h = frames.f / 2;
  frames.n = static_cast<int32_t>(0.6 * frames.f) / 3;
  return frames;
}

// The hops: to the upper left at half size, to the right at three quarters, home.
struct Hop {
  int32_t x;
  int32_t y;
  double scale;
};

// d is the font size in twips: 24 points give 480 and the stops (-160, -160), (160, 0) and (0, 0).
// Only the last entry may have scale 1.0, because prepareFla takes that as the end of the path.
std::vector<Hop> hops(int32_t d) {
  return {{d / -3, d / -3, 0.5}, {d / 3, 0, 0.75}, {0, 0, 1.0}};
}

}  // namespace

DotsEffect::DotsEffect() : SpeedColorEffect(Defaults{1000, 0xFFFFFFFF, 200, "dot_color", false, "speed"}) {
  setName("Dots", true);
  resetToDefaults();
}

std::unique_ptr<TextEffect> DotsEffect::clone() const {
  auto copy = std::make_unique<DotsEffect>();
  copy->copySettings(this);
  return copy;
}

bool DotsEffect::prepareSwf(TextItem&, SwfFileWriter& movie, uint16_t& idCounter) {
  dotId = 0;
  dotClipId = 0;
  effectClipId = 0;
  letterClipId = 0;
  // Four ids are needed, for the dot, its clip, the letter and the effect clip. Testing first
  // keeps the 16-bit counter from wrapping round to ids already in use.
  if (idCounter > 0xFFFF - 4) return true;
  const DotsFrames t = dotsFrames(durationFrames());
  dotId = ++idCounter;
  movie.addTag(GlowDisc::swfShape(dotId, 10 * fontPoints(), GlowDisc::kToRim, GlowDisc::fadeOut(color)));
  dotClipId = ++idCounter;
  auto pulse = std::make_unique<DefineSpriteTag>(dotClipId, 0);
  pulse->addTagToFrame(P::place(1, dotId), 0);
  Tween shrink;
  shrink.flags = Tween::kScale;
  shrink.endScaleX = shrink.endScaleY = 0.5;
  // Frame 0 holds the dot at full size, so the tween starts at 1. The same variable goes through
  // both calls, which puts the growing half right after the shrinking one; with no stop in the
  // clip the pulse loops.
  int32_t frame = 1;
  writeSwfTween(*pulse, shrink, 1, frame, t.p, 0);
  Tween grow = shrink;
  grow.continueFrom(shrink);
  grow.endScaleX = grow.endScaleY = 1.0;
  writeSwfTween(*pulse, grow, 1, frame, t.b - t.p, 0);
  movie.addTag(std::move(pulse));
  // This fills letterClipId, which was zeroed above, so it must come before the letter is placed.
  if (P::swfLetterClip(*this, movie, idCounter, 1) == 0) return true;
  effectClipId = ++idCounter;

  auto sprite = std::make_unique<DefineSpriteTag>(effectClipId, 0);
  const int32_t growing = t.f - t.h;
  auto start = P::place(1, letterClipId, "ltr");
  // Without frames to grow in the letter is shown at rest at once.
  if (growing > 0) {
    start->setMatrix(makeSwfMatrix(0, 0, 0.1, 0.1, 0.0, 0.0));
    P::alpha(*start, 0.0);
  }
  sprite->addTagToFrame(std::move(start), 0);
  Tween letter;
  letter.flags = Tween::kScale | Tween::kAlpha;
  letter.startScaleX = letter.startScaleY = 0.1;
  letter.startMultipliers[3] = 0.0;
  // The letter waits through frames 1 to h and grows from h + 1 to f, ending on the frame that
  // holds the stop.
  frame = t.h + 1;
  writeSwfTween(*sprite, letter, 1, frame, growing, 0);
  auto stop = std::make_unique<DoActionTag>();
  stop->addAction(std::make_unique<ActionStop>());

  // A dot with no frames at all would stay after the stop: it is left out.
  if (t.f > 0) {
    sprite->addTagToFrame(P::place(2, dotClipId), 0);
    Tween hop;
    hop.flags = Tween::kMove | Tween::kScale;
    frame = 1;
    for (const Hop& to : hops(20 * fontPoints())) {
      hop.endX = to.x;
      hop.endY = to.y;
      hop.endScaleX = hop.endScaleY = to.scale;
      writeSwfTween(*sprite, hop, 2, frame, t.n, 0);
      // Makes the end of this hop the start of the next one.
      hop.continueFrom(hop);
    }
    // Since 3 * n + 1 is at most f for every f above 0, the dot is gone no later than the stop.
    P::remove(*sprite, 2, 3 * t.n + 1);
  }
  sprite->addTagToFrame(std::move(stop), t.f);
  movie.addTag(std::move(sprite));
  return true;
}

bool DotsEffect::prepareFla(TextItem&, FlaDocument& document) {
  dotId = 0;
  dotClipId = 0;
  effectClipId = 0;
  letterClipId = 0;
  const std::string number = std::to_string(itemNumber());
  const DotsFrames t = dotsFrames(durationFrames());
  // flaSymbol gets twice the size that swfShape gets for the same disc, so the two must be changed
  // together.
  FlaSymbol* dotSymbol =
      GlowDisc::flaSymbol(document, "Dots_Dot" + number, 20 * fontPoints(), GlowDisc::fadeOut(color));
  if (dotSymbol == nullptr) return true;
  dotId = dotSymbol->getId();
  FlaSymbol* pulse = P::symbol(document, "Dots_DotAnim" + number);
  if (pulse == nullptr) return true;
  dotClipId = pulse->getId();
  if (CPicLayer* layer = P::layer(*pulse, nullptr)) {
    // Keyframes of no frames cannot be stored: they are left out.
    const int32_t spans[] = {t.p, t.b - t.p, 1};
    // Full size, half size, full size: the first two keyframes tween towards the one after them.
    // With f = 12 the spans 4, 5 and 1 make 10 frames, as many as the SWF pulse has.
    for (int i = 0; i < 3; ++i) {
      if (spans[i] < 1) continue;
      CPicFrame* keyframe = P::keyframe(*layer, spans[i]);
      if (keyframe == nullptr) break;
      CPicSprite& dot = P::instance(*keyframe, dotId);
      if (i == 1) dot.setMatrix(makeFlaMatrix(0, 0, 0.5, 0.5, 0.0, 0.0), true);
      if (i < 2) {
        keyframe->setMotionTween(1);
        keyframe->setTweenOptions(2);
      }
    }
  }

  EffectCommon::FlaEffectClip clip;
  if (!clip.begin(*this, document, "Dots", "Letter")) return true;
  auto transparent = [] {
    auto transform = std::make_unique<FlaColorTransform>();
    transform->setAlpha(0.0);
    return transform;
  };
  CPicSprite& hidden = clip.plainKeyframe(t.h);
  hidden.setName("ltr");
  hidden.setColorTransform(transparent());
  CPicSprite& small = clip.tweenKeyframe(t.f - t.h, 0, 2);
  small.setName("ltr");
  small.setMatrix(makeFlaMatrix(0, 0, 0.1, 0.1, 0.0, 0.0), true);
  small.setColorTransform(transparent());
  clip.stopKeyframe();

  // The layer lasts 3 * n + 1 frames, the same as the dot's stay in the SWF. The first keyframe is
  // the dot at home, and each later one is both the end of one hop and the start of the next.
  if (t.f > 0) {
    clip.addLayer("Dot");
    clip.tweenKeyframe(t.n, 0, 2).setSymbolId(dotClipId);
    for (const Hop& to : hops(20 * fontPoints())) {
      CPicSprite& dot = to.scale == 1.0 ? clip.plainKeyframe(1) : clip.tweenKeyframe(t.n, 0, 2);
      dot.setSymbolId(dotClipId);
      if (to.scale == 1.0) break;
      dot.setX(to.x);
      dot.setY(to.y);
      dot.setMatrix(makeFlaMatrix(to.x, to.y, to.scale, to.scale, 0.0, 0.0), true);
    }
  }
  return true;
}

}  // namespace quillora
