/*
 * Builds one clip per letter that holds three flight paths one after another on a single timeline,
 * and a script on its first frame that jumps to one of them at random. The SWF and FLA builders
 * take their geometry from the same measures and give a path d + 1 frames, the length the jump is
 * computed from. Each path ends with a stop, so playback does not run on into the next one.
 */
#include "effects/bounce_motion_stretch/CrissCrossEffect.h"

#include <array>
#include <limits>
#include <string>

#include "engine/EffectCommon.h"
#include "engine/ItemBuildSource.h"
#include "engine/ScriptClipParts.h"
#include "engine/Tween.h"
#include "fla/CPicFrame.h"
#include "fla/CPicLayer.h"
#include "fla/CPicSprite.h"
#include "fla/FlaColorTransform.h"
#include "fla/FlaSymbol.h"
#include "swf/DefineSpriteTag.h"
#include "swf/DoActionTag.h"
#include "swf/PlaceObject2Tag.h"
#include "swf/SwfFileWriter.h"
#include "swf/actions/ActionScriptBuilder.h"
#include "swf/actions/SimpleActions.h"

namespace quillora {

namespace {

// The corners the paths come from: upper right, lower right, upper left. The fourth
// corner is never picked by the opening script (random(3)), so the clip holds no path
// from there.
constexpr std::array<std::array<int, 2>, 3> kCrissCrossCorners = {{{1, -1}, {1, 1}, {-1, -1}}};
// Copies are numbered from 0, the lead, to this value, so loops over k run up to and including it,
// and the FLA side needs one layer more than there are trails.
constexpr int kCrissCrossTrails = 3;
constexpr double kCrissCrossLeadAlpha = 0.1;

std::string crissCrossTrail(int k) {
  return "trail" + std::to_string(k);
}

// Holds the flight time d in frames and the distances in twips: x0 and y0 for the lead, and l for
// the further step outwards from one copy to the next.
struct CrissCrossMeasures {
  int32_t d = 0;
  int64_t x0 = 0;
  int64_t y0 = 0;
  int64_t l = 0;
  // Where copy k (0 the lead) of path p starts.
  std::array<int32_t, 2> start(size_t p, int k) const {
    // The corner supplies the signs. With x0 = 1000, y0 = 2100 and l = 80, copy 2 of path 0 starts
    // at (1160, -2260), right of and above its place.
    const int64_t x = kCrissCrossCorners[p][0] * (x0 + k * l);
    const int64_t y = kCrissCrossCorners[p][1] * (y0 + k * l);
    return {static_cast<int32_t>(x), static_cast<int32_t>(y)};
  }
};

}  // namespace

CrissCrossEffect::CrissCrossEffect()
    : ScriptPathEffect({.name = "Criss Cross", .defaultSpeedMs = 1000, .defaultDelayMs = 200}) {}

CrissCrossEffect::~CrissCrossEffect() = default;

std::unique_ptr<TextEffect> CrissCrossEffect::clone() const {
  auto copy = std::make_unique<CrissCrossEffect>();
  copy->copySettings(this);
  return copy;
}

namespace {

// The horizontal distance is half the vertical one, rounded down before it becomes twips: a
// distance of 101 gives x0 = 50 * 20 = 1000 and y0 = 2020 + 100 = 2120. The trail step is a tenth
// of the font size.
CrissCrossMeasures crissCrossMeasures(const TextEffect& effect, int32_t speedMs, int32_t distance) {
  CrissCrossMeasures m;
  m.d = effect.msToFrames(speedMs);
  m.x0 = int64_t{distance >> 1} * 20;
  m.y0 = int64_t{distance} * 20 + 100;
  m.l = static_cast<int64_t>(EffectCommon::fontSizePoints(effect) * 20 * 0.1);
  return m;
}

}  // namespace

bool CrissCrossEffect::prepareSwf(TextItem&, SwfFileWriter& movie, uint16_t& idCounter) {
  // A zero id means there is no letter clip to wrap. That still counts as success, and
  // effectClipId keeps the value it had.
  const uint16_t letter = ScriptClipParts::swfLetterClip(*this, movie, idCounter, 1);
  if (letter == 0) return true;
  auto sprite = std::make_unique<DefineSpriteTag>();
  effectClipId = ++idCounter;
  sprite->setId(effectClipId);
  const CrissCrossMeasures m = crissCrossMeasures(*this, speedMs, distance);
  // Without frames to fly in, the letter simply stands in its place.
  if (m.d < 2 || m.d > (std::numeric_limits<uint16_t>::max() - 1) / 3 - 1) {
    ScriptClipParts::add(*sprite, ScriptClipParts::place(1, letter, "ltr"), 0);
    sprite->addTagToFrame(ActionScriptBuilder().add<ActionStop>().take(), 0);
    movie.addTag(std::move(sprite));
    return true;
  }
  // One path takes d flight frames and a final resting frame. The upper limit on d keeps the whole
  // clip within 16 bits: d = 21843 gives three spans of 21844, or 65532 frames.
  const int32_t span = m.d + 1;
  // Computes random(3) * span + 1 and plays from there. With d = 12 the span is 13, so the targets
  // are frames 1, 14 and 27; the script counts frames from one, while s below counts from zero.
  sprite->addTagToFrame(ActionScriptBuilder()
                            .push({ActionScriptBuilder::num(static_cast<int32_t>(kCrissCrossCorners.size()))})
                            .add<ActionRandomNumber>()
                            .push({ActionScriptBuilder::num(span)})
                            .add<ActionMultiply>()
                            .push({ActionScriptBuilder::num(1)})
                            .add<ActionAdd2>()
                            .gotoFrame2(true)
                            .take(),
                        0);
  for (size_t p = 0; p < kCrissCrossCorners.size(); ++p) {
    const int32_t s = static_cast<int32_t>(p) * span;
    for (int k = 0; k <= kCrissCrossTrails; ++k) {
      const auto depth = static_cast<uint16_t>(k + 1);
      const auto [x, y] = m.start(p, k);
      const double alpha = k == 0 ? kCrissCrossLeadAlpha : 0.0;
      std::unique_ptr<PlaceObject2Tag> place;
      if (k == 0 && p > 0) {
        // The lead is never removed between paths, so its depth is still occupied and the later
        // paths move the existing instance. The trails were removed at the end of the path before
        // and must be placed again.
        place = ScriptClipParts::move(depth);
      } else {
        place = ScriptClipParts::place(depth, letter, k == 0 ? "ltr" : crissCrossTrail(k));
        if (p > 0) {
          // The start frame serves as the ratio, so trails placed on the same depth by different
          // paths carry different values. The limit on d makes the cast lossless.
          place->ratio = static_cast<uint16_t>(s);
          place->hasRatio = true;
        }
      }
      ScriptClipParts::alpha(ScriptClipParts::at(*place, x, y), alpha);
      ScriptClipParts::add(*sprite, std::move(place), s);
      // A trail shows what the letter shows.
      if (k > 0) sprite->addTagToFrame(ActionScriptBuilder().textCopy(crissCrossTrail(k), "ltr").take(), s);
      Tween fly;
      fly.flags = Tween::kMove | Tween::kAlpha;
      fly.startX = x;
      fly.startY = y;
      fly.startMultipliers[3] = alpha;
      // Frame s already shows the start state, so the tween writes the d - 1 frames after it. With
      // d = 12, path 0 starts at 0, tweens through 1 to 11 and ends at 12.
      int32_t frame = s + 1;
      writeSwfTween(*sprite, fly, depth, frame, m.d - 1, 80);
    }
    for (int k = 1; k <= kCrissCrossTrails; ++k)
      ScriptClipParts::remove(*sprite, static_cast<uint16_t>(k + 1), s + m.d);
    // The lead remains on this frame; without the stop the clip would play on into the next path.
    sprite->addTagToFrame(ActionScriptBuilder().add<ActionStop>().take(), s + m.d);
  }
  movie.addTag(std::move(sprite));
  return true;
}

bool CrissCrossEffect::prepareFla(TextItem&, FlaDocument& document) {
  const uint16_t letter = ScriptClipParts::flaLetterSymbol(*this);
  if (letter == 0) return true;
  // The item's index keeps the symbol names of different items apart; without a source the number
  // is 0.
  const int32_t index = itemSource != nullptr ? itemSource->index : 0;
  FlaSymbol* symbol = ScriptClipParts::symbol(document, "CrissCross_FX" + std::to_string(index));
  if (symbol == nullptr) return true;
  effectClipId = symbol->getId();
  const CrissCrossMeasures m = crissCrossMeasures(*this, speedMs, distance);
  // Layer k carries copy k through the three paths, so the paths follow one another on the same
  // four layers.
  std::array<CPicLayer*, kCrissCrossTrails + 1> layers{};
  for (CPicLayer*& layer : layers) {
    layer = ScriptClipParts::layer(*symbol, nullptr);
    if (layer == nullptr) return true;
  }
  CPicLayer* actions = ScriptClipParts::layer(*symbol, "Actions");
  if (actions == nullptr) return true;
  // A shorter flight would leave the tween keyframe d - 1 frames, which is zero or less, so the
  // letter just stands still.
  if (m.d < 2) {
    ScriptClipParts::instance(*ScriptClipParts::keyframe(*layers[0], 1), letter, "ltr");
    ScriptClipParts::keyframe(*actions, 1)->appendScriptLine("stop();");
    return true;
  }

  // Every layer gets d - 1 tween frames, one arrival frame and one end frame per path, d + 1 in
  // total. Changing one of these lengths on a single layer would shift its later paths against the
  // script's jump targets.
  for (size_t p = 0; p < kCrissCrossCorners.size(); ++p) {
    for (int k = 0; k <= kCrissCrossTrails; ++k) {
      CPicLayer& layer = *layers[static_cast<size_t>(k)];
      const auto [x, y] = m.start(p, k);
      CPicFrame* start = ScriptClipParts::keyframe(layer, m.d - 1);
      start->setMotionTween(1);
      start->setEase(80);
      CPicSprite& flying = ScriptClipParts::instance(*start, letter, k == 0 ? "ltr" : crissCrossTrail(k));
      flying.setX(x);
      flying.setY(y);
      auto faint = std::make_unique<FlaColorTransform>();
      faint->setAlpha(k == 0 ? kCrissCrossLeadAlpha : 0.0);
      flying.setColorTransform(std::move(faint));
      if (k > 0)
        ScriptClipParts::script(*start, {ActionScriptBuilder::textCopyLine(crissCrossTrail(k), "ltr")});
      // The tween needs a keyframe to end on. This instance has no offset or colour transform, so
      // the copy arrives in place and opaque.
      ScriptClipParts::instance(*ScriptClipParts::keyframe(layer, 1), letter);
      CPicFrame* end = ScriptClipParts::keyframe(layer, 1);
      // The trails' end keyframes stay empty, which makes them vanish while the lead remains. The
      // stop is written once per path, on the last trail's layer.
      if (k == 0) ScriptClipParts::instance(*end, letter);
      if (k == kCrissCrossTrails) end->appendScriptLine("stop();");
    }
  }
  ScriptClipParts::script(*ScriptClipParts::keyframe(*actions, 1),
                          {"gotoAndPlay((random(3)*" + std::to_string(m.d + 1) + ")+1);"});
  return true;
}

}  // namespace quillora
