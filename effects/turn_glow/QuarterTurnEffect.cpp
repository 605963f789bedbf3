/*
 * Sweeps a letter between two mirrored slants in one tween and records the slanted end pose for
 * whatever follows. The base places each letter first; the two place overrides then swap the
 * placement it stored for one carrying the end angle. That angle is kept apart from plan(), so the
 * two have to agree.
 */
#include "effects/turn_glow/QuarterTurnEffect.h"

#include "engine/LetterPlacement.h"

namespace quillora {

namespace {

constexpr uint32_t kShear = Tween::kScale | Tween::kRotate;

}  // namespace

QuarterTurnEffect::QuarterTurnEffect()
    : QuarterTurnEffect({.name = "Quarter Turn",
                         .flaStem = "QuarterTurn",
                         .defaultSpeedMs = kDefaultSpeedMs,
                         .durationFrames = [](int64_t n) -> int64_t { return n; },
                         .durationMs = [](int64_t speed) -> int64_t { return speed; },
                         .speedFiltered = false},
                        -45) {}

QuarterTurnEffect::QuarterTurnEffect(const Traits& traits, double endAngle0)
    : StepTableEffect(traits), endAngle0_(endAngle0) {}

QuarterTurnEffect::~QuarterTurnEffect() = default;

std::unique_ptr<TextEffect> QuarterTurnEffect::clone() const {
  auto copy = std::make_unique<QuarterTurnEffect>();
  copy->copySettings(this);
  return copy;
}

StepPlan QuarterTurnEffect::plan(const StepMeasures& m) const {
  StepPlan plan;
  plan.start = slant(45);
  // This target is fixed and does not read endAngle0_, so a subclass whose letters end at another
  // angle has to override plan() as well as pass that angle.
  plan.rows = {{m.n, 0, kShear, slant(-45), StepRow::kSameSpan, 6}};
  return plan;
}

uint16_t QuarterTurnEffect::placeSwfLetter(TextItem& item, int letterIndex, uint16_t glyphId, int32_t frame,
                                           int32_t x, int32_t y, SwfFileWriter& movie) {
  const uint16_t depth = StepTableEffect::placeSwfLetter(item, letterIndex, glyphId, frame, x, y, movie);
  // Only an entry the base has already stored is replaced; at depth 0, or with no entry, nothing
  // is recorded.
  if (auto found = swfPlacements.find(depth); depth != 0 && found != swfPlacements.end()) {
    found->second =
        std::make_unique<LetterPlacement>(letterClipId, x, y, 1.25, 1.0, static_cast<int32_t>(endAngle0_), 0);
  }
  return depth;
}

CPicLayer* QuarterTurnEffect::placeFlaLetter(TextItem& item, int letterIndex, uint16_t glyphSymbolId,
                                             int32_t frame, int32_t x, int32_t y, FlaTimeline& timeline) {
  CPicLayer* layer = StepTableEffect::placeFlaLetter(item, letterIndex, glyphSymbolId, frame, x, y, timeline);
  if (auto found = flaPlacements.find(layer); layer != nullptr && found != flaPlacements.end()) {
    // The same end pose as in the SWF path, keyed by layer instead of depth; the two must stay
    // alike.
    found->second =
        std::make_unique<LetterPlacement>(letterClipId, x, y, 1.25, 1.0, static_cast<int32_t>(endAngle0_), 0);
  }
  return layer;
}

}  // namespace quillora
