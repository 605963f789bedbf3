/*
 * Animates each text line as two copies that slide in from opposite sides, meet at the origin and
 * vanish there. Half the frames go to the slide and the rest to the shrink and fade. The SWF
 * version writes tweens on a pair of depths for each line, the FLA version a pair of layers with
 * three keyframes each. Both remove the copies at the end and hand back no line to rest in place.
 */
#include "effects/bounce_motion_stretch/ElevatorEffect.h"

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

// Serves as the alpha of the SWF placement and as the start of its fade; the two must agree or the
// copy would jump in brightness when the shrink begins.
constexpr double kElevatorAlpha = 0.5;
constexpr double kElevatorShrunk = 0.2;

}  // namespace

ElevatorEffect::ElevatorEffect()
    : WholeTextEffect(
          {.name = "Elevator", .defaultSpeedMs = 2000, .keepsOutEffect = true, .removesLines = true}) {}

ElevatorEffect::~ElevatorEffect() = default;

std::unique_ptr<TextEffect> ElevatorEffect::clone() const {
  auto copy = std::make_unique<ElevatorEffect>();
  copy->copySettings(this);
  return copy;
}

std::optional<std::pair<uint16_t, WholeTextEffect::LineSpot>> ElevatorEffect::animateSwfLine(
    DefineSpriteTag& sprite, const Line& line, const Measures& m) {
  // Two copies a line, at depths 2k + 1 and 2k + 2; depths end at 65535.
  if (2 * line.index + 2 > std::numeric_limits<uint16_t>::max()) return std::nullopt;
  // An odd frame goes to the second half: 25 frames give h = 12 and r = 13.
  const int32_t h = m.n / 2;
  const int32_t r = m.n - h;
  for (const int side : {1, -1}) {
    const auto depth = static_cast<uint16_t>(2 * line.index + (side == 1 ? 1 : 2));
    const int32_t from = twips(int64_t{side} * m.stageWidth);
    auto place = std::make_unique<PlaceObject2Tag>();
    place->depth = depth;
    place->setCharacter(line.id);
    place->setMatrix(makeSwfMatrix(from, 0, 1.0, 1.0, 0, 0));
    auto faint = std::make_unique<SwfColorTransformWithAlpha>();
    faint->setAlpha(kElevatorAlpha);
    place->setColorTransform(std::move(faint));
    sprite.addTagToFrame(std::move(place), 0);
    int32_t frame = 1;
    Tween slide;
    slide.flags = Tween::kMove;
    slide.startX = from;
    // The placement fills frame 0, the slide the next h frames and the shrink r - 1 more. With 25
    // frames that is 1 + 12 + 12, so the removal below falls on frame 25, right after the last
    // one.
    writeSwfTween(sprite, slide, depth, frame, h, -80);
    Tween shrink;
    shrink.flags = Tween::kScale | Tween::kAlpha;
    shrink.endScaleX = kElevatorShrunk;
    shrink.endScaleY = kElevatorShrunk;
    shrink.startMultipliers[3] = kElevatorAlpha;
    shrink.endMultipliers[3] = 0.0;
    writeSwfTween(sprite, shrink, depth, frame, r - 1, 0);
    sprite.addTagToFrame(std::make_unique<RemoveObject2Tag>(depth), frame);
  }
  return std::nullopt;
}

std::pair<CPicLayer*, WholeTextEffect::LineSpot> ElevatorEffect::animateFlaLine(FlaTimeline& timeline,
                                                                                const Line& line,
                                                                                const Measures& m) {
  const int32_t h = m.n / 2;
  const int32_t r = m.n - h;
  const int32_t y = m.fontSize >> 1;
  // The copy from the left on the first layer, the one from the right on the second.
  for (const int side : {-1, 1}) {
    CPicLayer* layer = timeline.addLayer();
    if (layer == nullptr) break;
    if (CPicSprite* in = lineKeyframe(*layer, h, line.id, twips(int64_t{side} * m.stageWidth), y)) {
      CPicFrame* frame = layer->lastFrame();
      frame->setMotionTween(1);
      frame->setEase(-80);
      in->setAlpha(kElevatorAlpha);
    }
    if (lineKeyframe(*layer, r - 1, line.id, 0, 0) != nullptr) {
      CPicFrame* frame = layer->lastFrame();
      frame->setMotionTween(1);
      frame->setTweenOptions(2);
    }
    // The last keyframe is what the shrink tweens toward: the line at the origin, a fifth of its
    // size and fully transparent.
    CPicSprite* gone = lineKeyframe(*layer, 1, line.id, 0, 0);
    gone->setMatrix(makeFlaMatrix(0, 0, kElevatorShrunk, kElevatorShrunk, 0, 0), true);
    auto clear = std::make_unique<FlaColorTransform>();
    clear->setAlpha(0.0);
    gone->setColorTransform(std::move(clear));
    // The three keyframes span h + (r - 1) + 1 = m.n frames. The extra frame after them holds no
    // sprite, which ends the copy where the SWF clip removes it.
    layer->addFrame();
  }
  return {nullptr, {}};
}

}  // namespace quillora
