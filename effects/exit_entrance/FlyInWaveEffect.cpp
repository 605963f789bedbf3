#include "effects/exit_entrance/FlyInWaveEffect.h"

#include "engine/EffectCommon.h"

namespace quillora {

namespace {
constexpr uint32_t kWholeState = Tween::kMove | Tween::kScale | Tween::kRotate | Tween::kAlpha;

// The points of the path (twips from the letter's place, scale, both angles, alpha).
constexpr StepState kFarUpLeft{-2400, -480, 15.0, 15.0, 13, 13, 0.0};
constexpr StepState kNearer{-1000, -280, 10.0, 10.0, -5.5, -5.5, 0.7};
constexpr StepState kPastPlace{660, -300, 4.0, 4.0, -23, -23, 0.8};
constexpr StepState kGone{0, 0, 0.01, 0.01, 0, 0, 0.0};
// Only the FLA side shows the speck fading in before it grows.
constexpr StepState kSpeck{0, 0, 0.01, 0.01, 0, 0, 1.0};
constexpr StepState kLarge{0, 0, 2.5, 2.5, 0, 0, 1.0};
constexpr StepState kAtRest{};

}  // namespace

FlyInWaveEffect::FlyInWaveEffect()
    : StepTableEffect(
          {.name = "Fly In Wave",
           .flaStem = "FlyInWave",
           .defaultSpeedMs = kDefaultSpeedMs,
           .durationFrames = [](int64_t) -> int64_t { return EffectCommon::durationFramesFixed34(); },
           .durationMs = [](int64_t) -> int64_t { return EffectCommon::durationMsFixed3000(); },
           .defaultDelayMs = 500,
           .speedFiltered = false,
           .fadeSpeedKey = true}) {}

FlyInWaveEffect::~FlyInWaveEffect() = default;

std::unique_ptr<TextEffect> FlyInWaveEffect::clone() const {
  auto copy = std::make_unique<FlyInWaveEffect>();
  copy->copySettings(this);
  return copy;
}

StepPlan FlyInWaveEffect::plan(const StepMeasures&) const {
  StepPlan plan;
  plan.start = kFarUpLeft;
  plan.rows = {
      {4, 0, kWholeState, kNearer},                   // in from far up-left
      {3, 0, kWholeState, kPastPlace},                // past the place, tilting the other way
      {9, 0, kWholeState, kGone},                     // down onto the place, shrinking to nothing
      StepRow::hold(6),                               // nothing shows
      {8, 0, kWholeState, kLarge},                    // grows out of the place
      {4, 0, Tween::kMove | Tween::kScale, kAtRest},  // settles
  };
  plan.flaEmptyLayerFirst = true;
  plan.flaKeys = {
      FlaKey{4, kFarUpLeft, true, 6}, FlaKey{3, kNearer, true, 6}, FlaKey{9, kPastPlace, true, 6},
      FlaKey{6, kGone, true, 2},      FlaKey{8, kSpeck, true, 2},  FlaKey{4, kLarge, true, 2},
      FlaKey{1, kAtRest, false},
  };
  return plan;
}

}  // namespace quillora
