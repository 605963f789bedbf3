/*
 * Flies a letter from a mirrored far point to its place and back, and leaves a second, still copy
 * where it landed. mirroredX and mirroredY give the far point from textRect, which must therefore
 * be set before letters are placed. The SWF path writes two tweens on one depth and the still copy
 * on the next; the FLA path uses two layers with the same timing. Only the still copy is recorded
 * as a placement, under the depth or layer returned.
 */
#include "effects/exit_entrance/BlowInOutEffect.h"

#include <algorithm>
#include <limits>

#include "effects/exit_entrance/NoneOutEffect.h"
#include "engine/EffectCommon.h"
#include "fla/CPicFrame.h"
#include "fla/CPicLayer.h"
#include "fla/CPicSprite.h"
#include "fla/FlaMatrix.h"
#include "swf/DefineSpriteTag.h"
#include "swf/PlaceObject2Tag.h"
#include "swf/RemoveObject2Tag.h"
#include "swf/SwfColorTransformWithAlpha.h"
#include "swf/SwfMatrix.h"

namespace quillora {

namespace {

// The flying letter is this many times larger at the mirrored point.
constexpr double kBlowScale = 6.0;
// Quadratic ease in on the way in, out on the way back.
constexpr int32_t kBlowEase = 80;
constexpr uint8_t kBlowTweenOptions = 2;

// Holds a 64-bit result within a 32-bit coordinate; twice the centre minus the position can lie
// outside it.
int32_t blowWithin32(int64_t value) {
  return static_cast<int32_t>(std::clamp<int64_t>(value, INT32_MIN, INT32_MAX));
}

std::unique_ptr<SwfMatrix> blowTranslation(int32_t x, int32_t y) {
  auto matrix = std::make_unique<SwfMatrix>();
  matrix->translateX = x;
  matrix->translateY = y;
  return matrix;
}

constexpr EffectParameters kBlowInOutParameters{
    .list = {{.xml = "blow_speed",
              .field = ownField(&BlowInOutEffect::speedMs),
              .defaultValue = BlowInOutEffect::kDefaultSpeedMs,
              .low = 0,
              .seconds = true}},
    .panel = {.outGap = 28, .rows = {cells::speedRow(0, true)}},
    .defaults = {.applyUnit = TextEffect::kLetter, .applyDelayMs = 500, .exitEffect = NoneOutEffect::make},
    .timing = {.factor = 2, .framesOfScaledMs = true},
};

}  // namespace

BlowInOutEffect::BlowInOutEffect() {
  setName("Blow In Out", true);
  resetToDefaults();
}

BlowInOutEffect::~BlowInOutEffect() = default;

std::unique_ptr<TextEffect> BlowInOutEffect::clone() const {
  auto copy = std::make_unique<BlowInOutEffect>();
  copy->copySettings(this);
  return copy;
}

const EffectParameters* BlowInOutEffect::parameters() const {
  return &kBlowInOutParameters;
}

// The letter's point mirrored through the centre of the text: a letter left of the centre
// flies in from as far right of it (2 x centre - x, not 2 x - centre, which would start it
// beyond its own side).
int32_t BlowInOutEffect::mirroredX(int32_t x) const {
  // For a text from 100 to 500 the centre is 300, so a letter at 150 starts from 450. The width is
  // taken in 64 bits, as the difference of two 32-bit edges may not fit in 32.
  const int64_t centre = int64_t{textRect.left} + (int64_t{textRect.right} - textRect.left) / 2;
  return blowWithin32(2 * centre - x);
}

int32_t BlowInOutEffect::mirroredY(int32_t y) const {
  const int64_t centre = int64_t{textRect.top} + (int64_t{textRect.bottom} - textRect.top) / 2;
  return blowWithin32(2 * centre - y);
}

uint16_t BlowInOutEffect::placeSwfLetter(TextItem&, int, uint16_t glyphId, int32_t frame, int32_t x,
                                         int32_t y, SwfFileWriter&) {
  // Two depths per letter; a sprite's depths end at 65535, and a letter that no longer
  // fits is left out rather than wrapped onto depth 0.
  const uint16_t flying = itemSprite != nullptr ? takeDepths(2) : 0;
  if (flying == 0) return 0;
  const int32_t half = msToFrames(speedMs);
  const int32_t farX = mirroredX(x);
  const int32_t farY = mirroredY(y);

  // The first frame has the far position but not the large scale, which cannot be seen at alpha 0.
  // The tween that begins one frame later starts from kBlowScale.
  auto start = std::make_unique<PlaceObject2Tag>();
  start->depth = flying;
  start->setCharacter(glyphId);
  start->setMatrix(blowTranslation(farX, farY));
  auto hidden = std::make_unique<SwfColorTransformWithAlpha>();
  hidden->setAlphaMultiplier(0, true);
  start->setColorTransform(std::move(hidden));
  itemSprite->addTagToFrame(std::move(start), frame);

  int32_t next = frame + 1;
  // The first leg sets only its end position; the end scale and alpha stay at the defaults of
  // Tween.
  Tween blow;
  blow.flags = Tween::kMove | Tween::kScale | Tween::kAlpha;
  blow.startX = farX;
  blow.startY = farY;
  blow.startScaleX = kBlowScale;
  blow.startScaleY = kBlowScale;
  blow.startMultipliers[3] = 0.0;
  blow.endX = x;
  blow.endY = y;
  writeSwfTween(*itemSprite, blow, flying, next, half, -kBlowEase);
  // The landing pose becomes the start of the way back, so only the far end has to be filled in
  // below.
  blow.continueFrom(blow);
  blow.endX = farX;
  blow.endY = farY;
  blow.endScaleX = kBlowScale;
  blow.endScaleY = kBlowScale;
  blow.endMultipliers[3] = 0.0;
  // One step fewer than the way in, because the start frame already took one. With half = 12 the
  // flight lasts 1 + 12 + 11 = 24 frames, twice the half.
  writeSwfTween(*itemSprite, blow, flying, next, half - 1, kBlowEase);
  itemSprite->addTagToFrame(std::make_unique<RemoveObject2Tag>(flying), next);

  // The still copy arrives when the flying letter reaches its place.
  const uint16_t still = flying + 1;
  auto stay = std::make_unique<PlaceObject2Tag>();
  stay->depth = still;
  stay->setCharacter(glyphId);
  stay->setMatrix(blowTranslation(x, y));
  // With frame = 10 and half = 12 this is frame 22, the last of the 12 steps that began in frame
  // 11. The max keeps the copy from arriving before the letter's start frame.
  itemSprite->addTagToFrame(std::move(stay), frame + std::max(half, 0));
  swfPlacements[still] = std::make_unique<LetterPlacement>(glyphId, x, y, 1.0, 1.0, 0, 0);
  return still;
}

CPicLayer* BlowInOutEffect::placeFlaLetter(TextItem&, int, uint16_t glyphSymbolId, int32_t frame, int32_t x,
                                           int32_t y, FlaTimeline& timeline) {
  const int32_t half = msToFrames(speedMs);
  const int32_t farX = mirroredX(x);
  const int32_t farY = mirroredY(y);
  // Gives a keyframe the transparent, enlarged far pose. A null instance is passed over, so
  // results can be handed in unchecked.
  const auto farAndLarge = [&](CPicSprite* instance) {
    if (instance == nullptr) return;
    instance->setAlpha(0.0);
    instance->setMatrix(makeFlaMatrix(farX, farY, kBlowScale, kBlowScale, 0, 0), true);
  };

  EffectCommon::FlaLetterLayer flying(timeline, frame);
  // Three keyframes make up the flight: far, landed, far again. For half = 12 they span 12 + 11 +
  // 1 = 24 frames, as in the SWF. The landed one keeps its normal size and opacity and so needs no
  // farAndLarge.
  farAndLarge(flying.tweenKeyframe(half, glyphSymbolId, farX, farY, kBlowTweenOptions, -kBlowEase));
  flying.tweenKeyframe(half - 1, glyphSymbolId, x, y, kBlowTweenOptions, kBlowEase);
  farAndLarge(flying.keyframe(1, glyphSymbolId, farX, farY));

  const int32_t arrival = frame + std::max(half, 0);
  EffectCommon::FlaLetterLayer still(timeline, arrival);
  const int64_t rest = int64_t{itemFrames} - arrival;
  // Lasts to the item's end: 100 item frames and arrival at 22 leave 78, and 79 is passed. The
  // limit applies to the extra frames, before the keyframe's own frame is added. Arrival at or
  // past the end still gives one frame.
  still.keyframe(rest > 0 ? static_cast<int32_t>(std::min<int64_t>(rest, CPicFrame::kMaxExtraFrames)) + 1 : 1,
                 glyphSymbolId, x, y);
  CPicLayer* layer = still.layer();
  if (layer == nullptr) return nullptr;
  flaPlacements[layer] = std::make_unique<LetterPlacement>(glyphSymbolId, x, y, 1.0, 1.0, 0, 0);
  return layer;
}

}  // namespace quillora
