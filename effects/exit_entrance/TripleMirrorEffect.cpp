/*
 * Brings a letter in between two copies of itself that start on top of it and slide apart by one
 * font size while they fade out. The SWF path takes three depths in a row and writes moves for
 * each frame; the FLA path uses three layers with tweens. Only the middle letter survives: it
 * alone is recorded as a placement, and its depth or layer is what the caller gets back. Positions
 * are in twips and are clamped to 32 bits in both paths.
 */
#include "effects/exit_entrance/TripleMirrorEffect.h"

#include <algorithm>
#include <limits>

#include "effects/exit_entrance/NoneOutEffect.h"
#include "engine/EffectCommon.h"
#include "fla/CPicFrame.h"
#include "fla/CPicLayer.h"
#include "fla/CPicSprite.h"
#include "fla/FlaColorTransform.h"
#include "swf/DefineSpriteTag.h"
#include "swf/PlaceObject2Tag.h"
#include "swf/RemoveObject2Tag.h"
#include "swf/SwfColorTransformWithAlpha.h"
#include "swf/SwfMatrix.h"

namespace quillora {

namespace {

// The outer copies start at this alpha.
constexpr double kMirrorSideAlpha = 0.7;

// A null x leaves out the matrix, and y is then ignored. The middle letter's moves use this to
// change only its alpha and keep the position it was placed with.
std::unique_ptr<PlaceObject2Tag> mirrorPlacement(uint16_t depth, bool move, const int32_t* x, int32_t y,
                                                 double alpha) {
  auto tag = std::make_unique<PlaceObject2Tag>();
  tag->depth = depth;
  tag->move = move;
  if (x != nullptr) {
    auto matrix = std::make_unique<SwfMatrix>();
    matrix->translateX = *x;
    matrix->translateY = y;
    tag->setMatrix(std::move(matrix));
  }
  auto transform = std::make_unique<SwfColorTransformWithAlpha>();
  transform->setAlpha(alpha);
  tag->setColorTransform(std::move(transform));
  return tag;
}

// Accepts null so that the result of a keyframe call can be passed straight in, even when no
// instance was made.
void mirrorAlpha(CPicSprite* instance, double alpha) {
  if (instance == nullptr) return;
  auto transform = std::make_unique<FlaColorTransform>();
  transform->setAlpha(alpha);
  instance->setColorTransform(std::move(transform));
}

// The sum is taken in 64 bits, so a letter far out stops at the edge of the range instead of
// wrapping to the other side.
int32_t mirrorShifted(int32_t x, int64_t by) {
  return static_cast<int32_t>(std::clamp<int64_t>(x + by, INT32_MIN, INT32_MAX));
}

}  // namespace

TripleMirrorEffect::TripleMirrorEffect() {
  setName("Triple Mirror", true);
  resetToDefaults();
}

TripleMirrorEffect::~TripleMirrorEffect() = default;

std::unique_ptr<TextEffect> TripleMirrorEffect::clone() const {
  auto copy = std::make_unique<TripleMirrorEffect>();
  copy->copySettings(this);
  return copy;
}

const EffectParameters* TripleMirrorEffect::parameters() const {
  static constexpr EffectParameters kTripleMirrorParameters{
      .list = {{.xml = "speed",
                .field = ownField(&TripleMirrorEffect::speedMs),
                .defaultValue = kDefaultSpeedMs,
                .low = 0,
                .seconds = true}},
      .panel = {.outGap = 28, .rows = {cells::speedRow(0, true)}},
      .defaults = {.applyUnit = kLetter, .applyDelayMs = 500, .exitEffect = NoneOutEffect::make},
      .timing = {.factor = 1},
  };
  return &kTripleMirrorParameters;
}

uint16_t TripleMirrorEffect::placeSwfLetter(TextItem&, int, uint16_t glyphId, int32_t frame, int32_t x,
                                            int32_t y, SwfFileWriter&) {
  // Three depths per letter; a sprite's depths end at 65535, and a letter that no longer
  // fits is left out rather than wrapped onto depth 0.
  const uint16_t middle = itemSprite != nullptr ? takeDepths(3) : 0;
  if (middle == 0) return 0;
  const uint16_t left = middle + 1;
  const uint16_t right = middle + 2;
  const int32_t frames = durationFrames();
  // One font size in twips, 20 to the point: 24 points give 480.
  const int64_t travel = int64_t{EffectCommon::fontSizePoints(*this)} * 20;

  auto start = [&](uint16_t depth, double alpha) {
    auto tag = mirrorPlacement(depth, false, &x, y, alpha);
    tag->setCharacter(glyphId);
    itemSprite->addTagToFrame(std::move(tag), frame);
  };
  // All three start at the same spot. The middle one has the lowest depth, so the copies are drawn
  // over it while it is still invisible.
  start(middle, 0.0);
  start(left, kMirrorSideAlpha);
  start(right, kMirrorSideAlpha);

  if (frames > 0) {
    // The remainder is dropped: 480 twips over 9 frames is 53 a frame, so the copies end at 477.
    // The test for frames above zero guards this division.
    const int64_t step = travel / frames;
    double middleAlpha = 0.0;
    double sideAlpha = kMirrorSideAlpha;
    int32_t leftX = x;
    int32_t rightX = x;
    for (int32_t i = 1; i <= frames; ++i) {
      middleAlpha += 1.0 / frames;
      leftX = mirrorShifted(leftX, -step);
      rightX = mirrorShifted(rightX, step);
      // Falls by an equal share each frame, from 0.7 to about zero, while the middle letter rises
      // from 0 to about 1.
      sideAlpha -= kMirrorSideAlpha * (1.0 / frames);
      itemSprite->addTagToFrame(mirrorPlacement(middle, true, nullptr, y, middleAlpha), frame + i);
      itemSprite->addTagToFrame(mirrorPlacement(left, true, &leftX, y, sideAlpha), frame + i);
      itemSprite->addTagToFrame(mirrorPlacement(right, true, &rightX, y, sideAlpha), frame + i);
    }
  }
  // The frame of the last move, so the copies go just as their alpha runs out. With no frames to
  // animate they are removed in the frame that placed them, and the middle letter keeps alpha 0.
  const int32_t last = frame + std::max(frames, 0);
  itemSprite->addTagToFrame(std::make_unique<RemoveObject2Tag>(left), last);
  itemSprite->addTagToFrame(std::make_unique<RemoveObject2Tag>(right), last);
  // The other two depths are already empty, so only the middle one is filed.
  swfPlacements[middle] = std::make_unique<LetterPlacement>(glyphId, x, y, 1.0, 1.0, 0, 0);
  return middle;
}

CPicLayer* TripleMirrorEffect::placeFlaLetter(TextItem&, int, uint16_t glyphSymbolId, int32_t frame,
                                              int32_t x, int32_t y, FlaTimeline& timeline) {
  const int32_t frames = durationFrames();
  const int64_t travel = int64_t{EffectCommon::fontSizePoints(*this)} * 20;
  // The outer copies, left then right: a tween of F - 1 frames to a font size away.
  for (const int side : {-1, 1}) {
    // A layer of its own for each side, as the two copies occupy the same frames.
    EffectCommon::FlaLetterLayer layer(timeline, frame);
    mirrorAlpha(layer.tweenKeyframe(frames - 1, glyphSymbolId, x, y, 0), kMirrorSideAlpha);
    // Takes the one frame the tween leaves over: with 10 frames the tween has 9 and this keyframe
    // the tenth. At 24 points the copies end 480 twips to either side.
    mirrorAlpha(layer.keyframe(1, glyphSymbolId, mirrorShifted(x, side * travel), y), 0.0);
  }
  EffectCommon::FlaLetterLayer middle(timeline, frame);
  // Runs over all the frames, one more than the copies' tweens, and fades up to the opaque
  // keyframe below.
  mirrorAlpha(middle.tweenKeyframe(frames, glyphSymbolId, x, y, 0), 0.0);
  // Widened to 64 bits before subtracting. With itemFrames 60, frame 10 and 12 frames, rest is 38
  // and the last keyframe gets 39; at zero or less it gets 1.
  const int64_t rest = int64_t{itemFrames} - frame - frames;
  mirrorAlpha(
      middle.keyframe(
          rest > 0 ? static_cast<int32_t>(std::min<int64_t>(rest, CPicFrame::kMaxExtraFrames)) + 1 : 1,
          glyphSymbolId, x, y),
      1.0);
  CPicLayer* layer = middle.layer();
  if (layer == nullptr) return nullptr;
  flaPlacements[layer] = std::make_unique<LetterPlacement>(glyphSymbolId, x, y, 1.0, 1.0, 0, 0);
  return layer;
}

}  // namespace quillora
