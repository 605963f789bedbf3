#include "effects/bounce_motion_stretch/BounceSplitEffect.h"

#include <algorithm>
#include <limits>
#include <typeinfo>

#include "effects/exit_entrance/NoneOutEffect.h"
#include "engine/EffectCommon.h"
#include "engine/EffectParameters.h"
#include "fla/CPicLayer.h"
#include "fla/FlaTimeline.h"
#include "swf/DefineSpriteTag.h"
#include "swf/FontManager.h"
#include "swf/RemoveObject2Tag.h"

namespace quillora {

namespace {

int32_t share(double part, int32_t value) {
  return static_cast<int32_t>(part * value);
}

}  // namespace

BounceSplitEffect::BounceSplitEffect() {
  setName("Bounce Split", true);
  usesLetterClip = false;
  resetToDefaults();
}

BounceSplitEffect::~BounceSplitEffect() = default;

std::unique_ptr<TextEffect> BounceSplitEffect::clone() const {
  auto copy = std::make_unique<BounceSplitEffect>();
  copy->copySettings(this);
  return copy;
}

const EffectParameters* BounceSplitEffect::parameters() const {
  static constexpr EffectParameters kBounceSplitParameters{
      // The speed edit takes unsigned decimals, the distance edit digits; a file may give
      // any distance, a negative one too.
      .list = {{.xml = "drop_speed",
                .field = ownField(&BounceSplitEffect::speedMs),
                .defaultValue = kDefaultSpeedMs,
                .low = 0,
                .seconds = true},
               {.xml = "drop_distance",
                .field = ownField(&BounceSplitEffect::dropDistance),
                .defaultValue = kDefaultDropDistance,
                .low = -kMaxDropDistance,
                .high = kMaxDropDistance}},
      .panel = {.outGap = 8,
                .rows = {{.cells = {cells::label(6103, 50, "Distance:"), cells::edit(6104, 50, 1, 4),
                                    cells::label(6100, 40, "Speed:"),
                                    cells::edit(6101, 50, 0, cells::kSecondsFilter),
                                    cells::label(6102, 20, "sec")}}}},
      .defaults = {.applyUnit = kLetter, .applyDelayMs = 100, .exitEffect = NoneOutEffect::make},
      .timing = {.factor = 2, .framesOfScaledMs = true},
      .copy = CopyFrom::kSameClass,
  };
  return &kBounceSplitParameters;
}

BounceSplitEffect::Plans BounceSplitEffect::plans() const {
  Plans p;
  const int32_t n = msToFrames(speedMs);
  p.n = n;
  // The fall k1, the squash and the recovery a each; the copy rises m and spreads G.
  const int32_t a = share(0.2, n);
  const int32_t k1 = n - 2 * a;
  const int32_t g = std::max(n / 2 - 1, 0);
  const int32_t m = n - g - 1;
  const int32_t d = std::clamp(dropDistance, -kMaxDropDistance, kMaxDropDistance) * 20;
  const int32_t half = (EffectCommon::fontSizePoints(*this) * 20) >> 1;

  p.letter.start = {0, -d, 1.0, 1.75};
  p.letter.rows = {
      {k1, -80, Tween::kMove | Tween::kScale, {0, 0, 1.0, 1.0}},     // fall
      {a, 40, Tween::kMove | Tween::kScale, {0, half, 3.25, 0.05}},  // squash
      {a, 0, Tween::kMove | Tween::kScale, {0, 0, 1.0, 1.0}},        // recover
  };
  p.copy.start = {0, 0, 1.0, 1.0, 0, 0, 0.5};
  p.copy.rows = {
      {m, 100, Tween::kMove | Tween::kScale, {0, -d, 2.0, 0.6, 0, 0, 0.5}},  // rise
      {g,
       -100,
       Tween::kMove | Tween::kScale | Tween::kAlpha,
       {0, 0, 4.0, 0.4, 0, 0, 0.0}},  // spread and fade
  };
  // The copy is taken off after its last frame, wherever it got to; its first FLA
  // keyframe has no matrix.
  p.copy.settles = false;
  p.copy.flaMatrixAlways = false;
  return p;
}

uint16_t BounceSplitEffect::placeSwfLetter(TextItem&, int, uint16_t glyphId, int32_t frame, int32_t x,
                                           int32_t y, SwfFileWriter&) {
  // Letter and copy need two depths; a letter without them is left out, never wrapped.
  const uint16_t letterDepth = itemSprite != nullptr ? takeDepths(2) : 0;
  if (letterDepth == 0) return 0;
  const Plans p = plans();
  DefineSpriteTag played;
  // The letter's own sprite starts at its first frame.
  const int32_t landed = StepTable::playSwfGlyph(p.letter, played, letterDepth, glyphId, frame, x, y, frame);
  // The copy splits off in the frame of the letter's last step.
  const uint16_t copyDepth = letterDepth + 1;
  if (landed > frame) {
    const int32_t gone = StepTable::playSwfGlyph(p.copy, played, copyDepth, glyphId, landed - 1, x, y, frame);
    played.addTagToFrame(std::make_unique<RemoveObject2Tag>(copyDepth), gone - frame);
  }
  StepTable::mergeFrames(*itemSprite, played, frame);
  swfPlacements[letterDepth] = std::make_unique<LetterPlacement>(glyphId, x, y, 1.0, 1.0, 0, 0);
  return letterDepth;
}

CPicLayer* BounceSplitEffect::placeFlaLetter(TextItem&, int, uint16_t glyphSymbolId, int32_t frame, int32_t x,
                                             int32_t y, FlaTimeline& timeline) {
  // A letter the font has no symbol for has nothing to show.
  if (glyphSymbolId == FontManager::kNoFont) return nullptr;
  CPicLayer* letter = timeline.addLayer();
  if (letter == nullptr) return nullptr;
  const Plans p = plans();
  StepTable::playFlaGlyph(p.letter, *letter, glyphSymbolId, frame, x, y, itemFrames);
  if (CPicLayer* copy = timeline.addLayer()) {
    const int64_t split = std::max<int64_t>(int64_t{frame} + p.n, 0);
    StepTable::playFlaGlyph(
        p.copy, *copy, glyphSymbolId,
        static_cast<int32_t>(std::min<int64_t>(split, std::numeric_limits<int32_t>::max())), x, y, 0);
  }
  flaPlacements[letter] = std::make_unique<LetterPlacement>(glyphSymbolId, x, y, 1.0, 1.0, 0, 0);
  return letter;
}

}  // namespace quillora
