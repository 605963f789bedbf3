/*
 * Places each letter as two still instances of the same glyph, first a tinted and shifted one,
 * then the plain one. The SWF path puts them on two neighbouring depths of the item sprite, the
 * FLA path on two layers of the timeline. Both paths read the same three settings and record only
 * the plain letter in the placement maps, under the depth or layer they return. The settings reach
 * the panel and the XML through the table in parameters().
 */
#include "effects/engine_own/DropShadowEffect.h"

#include <algorithm>
#include <limits>

#include "effects/exit_entrance/NoneOutEffect.h"
#include "engine/EffectCommon.h"
#include "fla/CPicFrame.h"
#include "fla/CPicLayer.h"
#include "fla/CPicSprite.h"
#include "fla/FlaColorTransform.h"
#include "fla/FlaTimeline.h"
#include "swf/DefineSpriteTag.h"
#include "swf/PlaceObject2Tag.h"
#include "swf/SwfColorTransformWithAlpha.h"
#include "swf/SwfMatrix.h"

namespace quillora {

namespace {

// Signed-integer input filter of the offset edits.
constexpr int kSignedIntegerFilter = 3;

// A position moved by an offset in pixels, held within what a twips coordinate can be.
int32_t shifted(int32_t twips, int32_t pixels) {
  // A pixel is 20 twips, so 100 twips moved by 5 pixels gives 200. The sum is done in 64 bits
  // because a large offset times 20 would overflow 32 bits before the clamp could act.
  const int64_t value = int64_t{twips} + int64_t{pixels} * 20;
  return static_cast<int32_t>(
      std::clamp<int64_t>(value, std::numeric_limits<int32_t>::min(), std::numeric_limits<int32_t>::max()));
}

std::unique_ptr<SwfMatrix> translation(int32_t x, int32_t y) {
  auto matrix = std::make_unique<SwfMatrix>();
  matrix->translateX = x;
  matrix->translateY = y;
  return matrix;
}

}  // namespace

DropShadowEffect::DropShadowEffect() {
  setName("Drop Shadow", true);
  resetToDefaults();
}

DropShadowEffect::~DropShadowEffect() = default;

std::unique_ptr<TextEffect> DropShadowEffect::clone() const {
  auto copy = std::make_unique<DropShadowEffect>();
  copy->copySettings(this);
  return copy;
}

// One constant table serves every instance, since it names the fields by pointer to member and
// holds no values of an object. Its default values repeat the initialisers in the class, so change
// both together.
const EffectParameters* DropShadowEffect::parameters() const {
  static constexpr EffectParameters kDropShadowParameters{
      .list = {{.xml = "shadow_x", .field = ownField(&DropShadowEffect::shadowX), .defaultValue = 5},
               {.xml = "shadow_y", .field = ownField(&DropShadowEffect::shadowY), .defaultValue = 5},
               {.xml = "shadow_color",
                .field = ownField(&DropShadowEffect::shadowColor),
                .defaultValue = 0x808080}},
      .panel = {.generic = PanelFrame::Generic::kNone,
                .rows = {{.cells = {cells::label(kXLabelId, 50, "X Offset:"),
                                    cells::edit(kXEditId, 50, 0, kSignedIntegerFilter),
                                    cells::label(kYLabelId, 50, "Y Offset:"),
                                    cells::edit(kYEditId, 50, 1, kSignedIntegerFilter)}},
                         {.cells = {cells::label(kColorLabelId, 40, "Color:"),
                                    cells::colorButton(kColorButtonId, 2)}}}},
      // Every entrance effect starts with the exit "[None]".
      .defaults = {.applyUnit = kAll, .applyDelayMs = 0, .exitEffect = NoneOutEffect::make},
      .xmlGeneric = false,
  };
  return &kDropShadowParameters;
}

uint16_t DropShadowEffect::placeSwfLetter(TextItem&, int, uint16_t glyphId, int32_t frame, int32_t x,
                                          int32_t y, SwfFileWriter&) {
  // Two depths per letter; a sprite's depths end at 65535.
  const uint16_t shadowDepth = itemSprite != nullptr ? takeDepths(2) : 0;
  // Without an item sprite, or when no depths are left, nothing is placed and no placement is
  // recorded.
  if (shadowDepth == 0) return 0;
  auto shadow = std::make_unique<PlaceObject2Tag>();
  shadow->depth = shadowDepth;
  shadow->setCharacter(glyphId);
  shadow->setMatrix(translation(shifted(x, shadowX), shifted(y, shadowY)));
  auto tint = std::make_unique<SwfColorTransformWithAlpha>();
  tint->setTint(shadowColor);
  shadow->setColorTransform(std::move(tint));
  itemSprite->addTagToFrame(std::move(shadow), frame);

  // The second of the two reserved depths. The higher depth is drawn on top, so the letter covers
  // its shadow.
  const uint16_t depth = shadowDepth + 1;
  auto letter = std::make_unique<PlaceObject2Tag>();
  letter->depth = depth;
  letter->setCharacter(glyphId);
  letter->setMatrix(translation(x, y));
  itemSprite->addTagToFrame(std::move(letter), frame);

  // Keyed by the returned depth and holding the unshifted position; the shadow's depth gets no
  // entry.
  swfPlacements[depth] = std::make_unique<LetterPlacement>(glyphId, x, y, 1.0, 1.0, 0, 0);
  return depth;
}

CPicLayer* DropShadowEffect::placeFlaLetter(TextItem&, int, uint16_t glyphSymbolId, int32_t frame, int32_t x,
                                            int32_t y, FlaTimeline& timeline) {
  // A negative start frame counts as 0, which also makes the span run from 0.
  const int32_t start = std::max(frame, 0);
  const int64_t span = int64_t{itemFrames} - start;
  // Both copies on layers of their own, from the letter's start frame to the item's end.
  const auto addKeyframe = [&](CPicLayer& layer) {
    // A letter that starts later needs an empty keyframe to fill the frames before it. With start
    // = 5 the first keyframe gets duration 4 and no sprite, and the second one is returned to
    // carry the instance.
    CPicFrame* keyframe = layer.addFrame();
    if (start != 0) {
      keyframe->setDuration(start - 1);
      keyframe = layer.addFrame();
    }
    // For 40 item frames and start = 5 the span is 35. Spans above 65535 are cut to that value,
    // and a span of 1 or less, as when the letter starts at or after the item's end, leaves the
    // new keyframe's duration untouched.
    if (span > 1) keyframe->setDuration(static_cast<int32_t>(std::min<int64_t>(span, 0xFFFF)));
    return keyframe;
  };

  CPicLayer* shadowLayer = timeline.addLayer();
  if (shadowLayer == nullptr) return nullptr;
  CPicSprite* shadow = addKeyframe(*shadowLayer)->addSprite();
  shadow->setSymbolId(glyphSymbolId);
  shadow->setX(shifted(x, shadowX));
  shadow->setY(shifted(y, shadowY));
  auto tint = std::make_unique<FlaColorTransform>();
  tint->setTint(shadowColor);
  shadow->setColorTransform(std::move(tint));

  CPicLayer* layer = timeline.addLayer();
  if (layer == nullptr) return nullptr;
  CPicSprite* instance = addKeyframe(*layer)->addSprite();
  instance->setSymbolId(glyphSymbolId);
  instance->setX(x);
  instance->setY(y);
  flaPlacements[layer] = std::make_unique<LetterPlacement>(glyphSymbolId, x, y, 1.0, 1.0, 0, 0);
  return layer;
}

}  // namespace quillora
