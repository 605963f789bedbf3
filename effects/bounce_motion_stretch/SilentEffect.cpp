/*
 * Animates each text line twice over, as SWF tags and as FLA keyframes, from the same constants
 * and the same split of m.n into two halves. The first half grows the line from small and faint to
 * its full state, the second stretches it and fades it out. The SWF line is taken off the stage at
 * the end, while the FLA version hands its resting spot on.
 */
#include "effects/bounce_motion_stretch/SilentEffect.h"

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

constexpr double kSilentSmall = 0.2;
constexpr double kSilentFaint = 0.1;
constexpr double kSilentWide = 5.0;
constexpr double kSilentTall = 1.5;

}  // namespace

// Only the FLA exit is switched on: animateSwfLine() removes its line and returns no spot to
// continue from.
SilentEffect::SilentEffect()
    : WholeTextEffect({.name = "Silent", .defaultSpeedMs = 2000, .flaExit = true, .removesLines = true}) {}

SilentEffect::~SilentEffect() = default;

std::unique_ptr<TextEffect> SilentEffect::clone() const {
  auto copy = std::make_unique<SilentEffect>();
  copy->copySettings(this);
  return copy;
}

std::optional<std::pair<uint16_t, WholeTextEffect::LineSpot>> SilentEffect::animateSwfLine(
    DefineSpriteTag& sprite, const Line& line, const Measures& m) {
  // Lines take the odd depths 1, 3, 5 and so on. Index 32767 still fits, at 65535; a later line is
  // left out, since the cast would wrap its depth.
  if (2 * line.index + 1 > std::numeric_limits<uint16_t>::max()) return std::nullopt;
  const auto depth = static_cast<uint16_t>(2 * line.index + 1);
  // The second half takes the odd frame: n = 25 gives h = 12 and r = 13.
  const int32_t h = m.n >> 1;
  const int32_t r = m.n - h;
  const int32_t b = line.offset;
  auto place = std::make_unique<PlaceObject2Tag>();
  place->depth = depth;
  place->setCharacter(line.id);
  place->setMatrix(makeSwfMatrix(b, 0, kSilentSmall, kSilentSmall, 0, 0));
  auto faint = std::make_unique<SwfColorTransformWithAlpha>();
  faint->reset();
  faint->setAlpha(kSilentFaint);
  place->setColorTransform(std::move(faint));
  sprite.addTagToFrame(std::move(place), 0);
  int32_t frame = 1;
  Tween grow;
  grow.flags = Tween::kMove | Tween::kScale | Tween::kAlpha;
  grow.startX = b;
  grow.endX = b;
  grow.startScaleX = kSilentSmall;
  grow.startScaleY = kSilentSmall;
  grow.startMultipliers[3] = kSilentFaint;
  writeSwfTween(sprite, grow, depth, frame, h, -80);
  // Starts the second half where the first ended. This must come before the new end values are
  // set, or the stretch would begin at its own end.
  grow.continueFrom(grow);
  grow.endScaleX = kSilentWide;
  grow.endScaleY = kSilentTall;
  grow.endMultipliers[3] = 0.0;
  writeSwfTween(sprite, grow, depth, frame, r - 1, -80);
  sprite.addTagToFrame(std::make_unique<RemoveObject2Tag>(depth), frame);
  return std::nullopt;
}

std::pair<CPicLayer*, WholeTextEffect::LineSpot> SilentEffect::animateFlaLine(FlaTimeline& timeline,
                                                                              const Line& line,
                                                                              const Measures& m) {
  const int32_t h = m.n >> 1;
  const int32_t r = m.n - h;
  const int32_t b = line.offset;
  const int32_t y = m.fontSize >> 1;
  CPicLayer* layer = timeline.addLayer();
  if (layer == nullptr) return {nullptr, {}};
  // Works on the layer's last frame, so it has to run right after the keyframe it is meant for.
  const auto tweened = [layer] {
    CPicFrame* frame = layer->lastFrame();
    frame->setMotionTween(1);
    frame->setTweenOptions(2);
    frame->setEase(-80);
  };
  if (CPicSprite* small = lineKeyframe(*layer, h, line.id, b, y)) {
    tweened();
    small->setAlpha(kSilentFaint);
    small->setMatrix(makeFlaMatrix(b, y, kSilentSmall, kSilentSmall, 0, 0), true);
  }
  // This keyframe keeps the line's full size and opacity, ending the growth and starting the
  // stretch. The spans h, r - 1 and 1 add up to n.
  if (lineKeyframe(*layer, r - 1, line.id, b, y) != nullptr) tweened();
  CPicSprite* wide = lineKeyframe(*layer, 1, line.id, b, y);
  wide->setMatrix(makeFlaMatrix(b, y, kSilentWide, kSilentTall, 0, 0), true);
  wide->setAlpha(0.0);
  layer->addFrame();
  // The exit effect finds the line where it stands at rest.
  return {layer, {b, y}};
}

}  // namespace quillora
