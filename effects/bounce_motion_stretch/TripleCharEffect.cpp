#include "effects/bounce_motion_stretch/TripleCharEffect.h"

#include "effects/exit_entrance/NoneOutEffect.h"
#include "engine/EffectParameters.h"

namespace quillora {

TripleCharEffect::TripleCharEffect()
    : StepTableEffect({.name = "Triple Char",
                       .flaStem = "TripleChar",
                       .defaultSpeedMs = kDefaultSpeedMs,
                       // One frame more than the speed: even a speed of 0 shrinks in a frame.
                       .durationFrames = [](int64_t n) { return n + 1; },
                       .durationMs = [](int64_t speed) { return speed; },
                       .speedFiltered = false}) {}

TripleCharEffect::~TripleCharEffect() = default;

const EffectParameters* TripleCharEffect::parameters() const {
  static constexpr EffectParameters kTripleCharParameters{
      .list = {{.xml = "speed",
                .field = ownField(&TripleCharEffect::speedMs),
                .defaultValue = kDefaultSpeedMs,
                .low = 0,
                .seconds = true},
               // Held so that the farther ghost, at 1.2 times it, still fits the matrices.
               {.xml = "base_scale",
                .field = ownField(&TripleCharEffect::baseScale),
                .defaultValue = kDefaultBaseScale,
                .low = -kMaxScale,
                .high = kMaxScale}},
      .panel = {.outGap = 16, .rows = {cells::speedRow(0, false)}},
      .defaults = {.applyUnit = kLetter, .applyDelayMs = 200, .exitEffect = NoneOutEffect::make},
      .copy = CopyFrom::kSameClass,
  };
  return &kTripleCharParameters;
}

std::unique_ptr<TextEffect> TripleCharEffect::clone() const {
  auto copy = std::make_unique<TripleCharEffect>();
  copy->copySettings(this);
  return copy;
}

StepPlan TripleCharEffect::plan(const StepMeasures& m) const {
  const int32_t frames = stepFrames(int64_t{m.n} + 1);
  const double b = baseScale;
  StepPlan plan;
  plan.start = {0, 0, b, b, 0, 0, 0.5};
  plan.rows = {{frames, 0, Tween::kScale | Tween::kAlpha, {0, 0, 1.0, 1.0, 0, 0, 1.0}}};
  // The ghosts shrink with the letter, keep their alpha (fainter in FLA documents) and go
  // in the frame after, where the clip stops.
  const int32_t gone = stepFrames(int64_t{frames} + 1);
  const auto ghost = [&](const char* name, uint16_t depth, double scale, double alpha, double flaAlpha) {
    CopyTrack track;
    track.name = name;
    track.depth = depth;
    track.start = {0, 0, scale * b, scale * b, 0, 0, alpha};
    track.rows = {{frames, 0, Tween::kScale, {0, 0, 1.0, 1.0, 0, 0, alpha}}};
    track.removeFrame = gone;
    track.flaAlpha = flaAlpha;
    return track;
  };
  plan.copies = {ghost("ghost1", 2, 1.1, 0.4, 0.3), ghost("ghost2", 3, 1.2, 0.3, 0.2)};
  return plan;
}

}  // namespace quillora
