#include "effects/bounce_motion_stretch/SlideUpEffect.h"

#include <limits>
#include <typeinfo>

#include "effects/exit_entrance/NoneOutEffect.h"
#include "engine/EffectParameters.h"
#include "fla/CPicLayer.h"
#include "fla/FlaTimeline.h"
#include "swf/DefineSpriteTag.h"
#include "swf/FontManager.h"

namespace quillora {

namespace {


}  // namespace

SlideUpEffect::SlideUpEffect() {
  setName("Slide Up", true);
  usesLetterClip = false;
  resetToDefaults();
}

SlideUpEffect::~SlideUpEffect() = default;

std::unique_ptr<TextEffect> SlideUpEffect::clone() const {
  auto copy = std::make_unique<SlideUpEffect>();
  copy->copySettings(this);
  return copy;
}

const EffectParameters* SlideUpEffect::parameters() const {
  static constexpr EffectParameters kSlideUpParameters{
      .list = {{.xml = "fade_speed",
                .field = ownField(&SlideUpEffect::speedMs),
                .defaultValue = kDefaultSpeedMs,
                .low = 0,
                .seconds = true}},
      .panel = {.outGap = 16, .rows = {cells::speedRow(0, false)}},
      .defaults = {.applyUnit = kLetter, .applyDelayMs = 500, .exitEffect = NoneOutEffect::make},
      .timing = {.factor = 1},
      .copy = CopyFrom::kSameClass,
  };
  return &kSlideUpParameters;
}

StepPlan SlideUpEffect::plan() const {
  StepPlan plan;
  plan.start = {0, 0, 1.0, 0.1};
  plan.rows = {{msToFrames(speedMs), 0, Tween::kScale, {0, 0, 1.0, 1.0}}};
  // The FLA letter also fades in, where the SWF letter is opaque from the start.
  plan.flaStart = StepState{0, 0, 1.0, 0.1, 0, 0, 0.0};
  return plan;
}

uint16_t SlideUpEffect::placeSwfLetter(TextItem&, int, uint16_t glyphId, int32_t frame, int32_t x, int32_t y,
                                       SwfFileWriter&) {
  // Depths end at 65535: a letter beyond that is left out, not wrapped onto depth 0.
  const uint16_t depth = itemSprite != nullptr ? takeDepths() : 0;
  if (depth == 0) return 0;
  DefineSpriteTag letter;
  // The letter's own sprite starts at its first frame.
  StepTable::playSwfGlyph(plan(), letter, depth, glyphId, frame, x, y, frame);
  StepTable::mergeFrames(*itemSprite, letter, frame);
  swfPlacements[depth] = std::make_unique<LetterPlacement>(glyphId, x, y, 1.0, 1.0, 0, 0);
  return depth;
}

CPicLayer* SlideUpEffect::placeFlaLetter(TextItem&, int, uint16_t glyphSymbolId, int32_t frame, int32_t x,
                                         int32_t y, FlaTimeline& timeline) {
  // A letter the font has no symbol for has nothing to show.
  if (glyphSymbolId == FontManager::kNoFont) return nullptr;
  CPicLayer* layer = timeline.addLayer();
  if (layer == nullptr) return nullptr;
  StepTable::playFlaGlyph(plan(), *layer, glyphSymbolId, frame, x, y, itemFrames);
  flaPlacements[layer] = std::make_unique<LetterPlacement>(glyphSymbolId, x, y, 1.0, 1.0, 0, 0);
  return layer;
}

}  // namespace quillora
