/*
 * Writes a three-part animation for each text line, once as SWF tags and once as FLA keyframes: a
 * fade-in over n frames, a one-frame splash, and a return to normal width over n frames. The SWF
 * version spells out every frame, while the FLA version sets keyframes and lets motion tweens fill
 * the spans. Both return the line's resting spot, x and half the font size, for the exit effect.
 */
#include "effects/bounce_motion_stretch/SplashInEffect.h"

#include <algorithm>
#include <limits>

#include "engine/Tween.h"
#include "fla/CPicFrame.h"
#include "fla/CPicLayer.h"
#include "fla/CPicSprite.h"
#include "fla/FlaColorTransform.h"
#include "fla/FlaMatrix.h"
#include "fla/FlaTimeline.h"
#include "swf/DefineSpriteTag.h"
#include "swf/PlaceObject2Tag.h"
#include "swf/RemoveObject2Tag.h"
#include "swf/SwfColorTransformWithAlpha.h"
#include "swf/SwfMatrix.h"

namespace quillora {

namespace {

constexpr double kSplashWidth = 2.0;
constexpr double kSplashHeight = 4.0;

}  // namespace

SplashInEffect::SplashInEffect()
    : WholeTextEffect({.name = "Splash In",
                       .defaultSpeedMs = 1000,
                       .panel = Panel::kSpeedOut,
                       .writesGenericXml = true,
                       .swfExit = true,
                       .flaExit = true,
                       .swfLinesRaised = true}) {}

SplashInEffect::~SplashInEffect() = default;

std::unique_ptr<TextEffect> SplashInEffect::clone() const {
  auto copy = std::make_unique<SplashInEffect>();
  copy->copySettings(this);
  return copy;
}

// The fade and the shrink take the speed once each; the two extra frames are the first placement
// and the splash. Doubling in 64 bits avoids overflow, and the check keeps the + 2 from passing
// the int32_t maximum.
int32_t SplashInEffect::durationFrames() const {
  const int32_t frames = msToFrames(int64_t{speedMs} * 2);
  return frames < std::numeric_limits<int32_t>::max() - 2 ? frames + 2 : frames;
}

std::optional<std::pair<uint16_t, WholeTextEffect::LineSpot>> SplashInEffect::animateSwfLine(
    DefineSpriteTag& sprite, const Line& line, const Measures& m) {
  // Depths start at 1 and follow the line index, so index 65534 is the last that fits in 16 bits.
  if (line.index + 1 > std::numeric_limits<uint16_t>::max()) return std::nullopt;
  const auto depth = static_cast<uint16_t>(line.index + 1);
  const int32_t h = m.fontSize >> 1;
  const int32_t x = line.offset;
  const int32_t n = m.n;
  auto place = std::make_unique<PlaceObject2Tag>();
  place->depth = depth;
  place->setCharacter(line.id);
  place->setMatrix(makeSwfMatrix(x, h, 1.0, 1.0, 0, 0));
  auto clear = std::make_unique<SwfColorTransformWithAlpha>();
  clear->reset();
  clear->setAlpha(0.0);
  place->setColorTransform(std::move(clear));
  sprite.addTagToFrame(std::move(place), 0);
  // A move tag changes the object already at this depth and keeps what it doesn't mention. So the
  // fade leaves the matrix alone, and the later matrix tags leave the line opaque.
  const auto moved = [depth] {
    auto tag = std::make_unique<PlaceObject2Tag>();
    tag->depth = depth;
    tag->move = true;
    return tag;
  };
  // Fades in.
  double alpha = 0.0;
  for (int32_t k = 1; k <= n; ++k) {
    // The cap stops rounding errors in the repeated sum from pushing alpha above 1.
    alpha = std::min(alpha + 1.0 / n, 1.0);
    auto tag = moved();
    auto transform = std::make_unique<SwfColorTransformWithAlpha>();
    transform->setAlpha(alpha);
    tag->setColorTransform(std::move(transform));
    sprite.addTagToFrame(std::move(tag), k);
  }
  // Splashes for one frame.
  auto splash = moved();
  splash->setMatrix(
      makeSwfMatrix(x, twips(static_cast<int64_t>(h * 4.0)), kSplashWidth, kSplashHeight, 0, 0));
  sprite.addTagToFrame(std::move(splash), n + 1);
  // Shrinks back to its width.
  double width = kSplashWidth;
  for (int32_t k = 1; k <= n; ++k) {
    // With n = 4 the widths are 1.75, 1.5, 1.25 and 1.0. Height and y return to normal in the
    // first of these steps; only the width shrinks gradually.
    width += -1.0 / n;
    auto tag = moved();
    tag->setMatrix(makeSwfMatrix(x, h, width, 1.0, 0, 0));
    sprite.addTagToFrame(std::move(tag), n + 1 + k);
  }
  return std::make_pair(depth, LineSpot{x, h});
}

std::pair<CPicLayer*, WholeTextEffect::LineSpot> SplashInEffect::animateFlaLine(FlaTimeline& timeline,
                                                                                const Line& line,
                                                                                const Measures& m) {
  const int32_t h = m.fontSize >> 1;
  const int32_t x = line.offset;
  const int32_t low = twips(static_cast<int64_t>(h * 4.0));
  CPicLayer* layer = timeline.addLayer();
  if (layer == nullptr) return {nullptr, {}};
  if (CPicSprite* faded = lineKeyframe(*layer, m.n, line.id, x, h)) {
    layer->lastFrame()->setMotionTween(1);
    faded->setAlpha(0.0);
  }
  // Gives the fade an opaque keyframe to end on. It has no tween of its own, so the line jumps to
  // the splash instead of gliding there.
  lineKeyframe(*layer, 1, line.id, x, h);
  lineKeyframe(*layer, 1, line.id, x, low)
      ->setMatrix(makeFlaMatrix(x, low, kSplashWidth, kSplashHeight, 0, 0), true);
  if (CPicSprite* wide = lineKeyframe(*layer, m.n, line.id, x, h)) {
    CPicFrame* frame = layer->lastFrame();
    frame->setMotionTween(1);
    frame->setTweenOptions(2);
    wide->setMatrix(makeFlaMatrix(x, h, kSplashWidth, 1.0, 0, 0), true);
  }
  // The shrink needs this closing keyframe as its target; it also leaves the line at the spot
  // returned below.
  lineKeyframe(*layer, 1, line.id, x, h);
  return {layer, {x, h}};
}

}  // namespace quillora
