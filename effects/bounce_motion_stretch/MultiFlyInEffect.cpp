#include "effects/bounce_motion_stretch/MultiFlyInEffect.h"

#include <algorithm>
#include <string>

namespace quillora {

namespace {

int64_t sixFlights(int64_t n) {
  return 6 * n;
}

int64_t sixFlightsMs(int64_t speedMs) {
  return 6 * speedMs;
}

// Where each copy starts: offsets in units of half of W2 (twice the font size), scales
// and angles.
struct FlightStart {
  int32_t halvesX;
  int32_t halvesY;
  double scaleX;
  double angle0;
  double angle1;
};

constexpr FlightStart kFlights[] = {
    {-2, -3, 2.5, 30, 60}, {-3, -2, 2.5, -30, -60}, {-3, 2, 2.5, 0, 45},
    {-2, 3, 2.5, 0, -45},  {-1, 2, 3.0, 45, 0},     {-1, -2, 3.0, -45, 0},
};

}  // namespace

MultiFlyInEffect::MultiFlyInEffect()
    : StepTableEffect({.name = "Multi Fly In",
                       .flaStem = "MultiFlyIn",
                       .defaultSpeedMs = 500,
                       .durationFrames = sixFlights,
                       .durationMs = sixFlightsMs,
                       .defaultDelayMs = 500,
                       .speedFiltered = false}) {}

MultiFlyInEffect::~MultiFlyInEffect() = default;

std::unique_ptr<TextEffect> MultiFlyInEffect::clone() const {
  auto copy = std::make_unique<MultiFlyInEffect>();
  copy->copySettings(this);
  return copy;
}

StepPlan MultiFlyInEffect::plan(const StepMeasures& m) const {
  const int32_t f = m.n;
  // Half of twice the font size: the font size in twips.
  const int32_t half = m.fontSize;
  const auto startOf = [half](const FlightStart& flight) {
    return StepState{
        flight.halvesX * half, flight.halvesY * half, flight.scaleX, 2.5, flight.angle0, flight.angle1, 0.0};
  };
  StepRow land{f, 100, Tween::kMove | Tween::kScale | Tween::kRotate | Tween::kAlpha, {}};
  land.tweenOptions = 6;
  StepPlan plan;
  plan.start = startOf(kFlights[0]);
  plan.rows = {land};
  for (int k = 2; k <= 6; ++k) {
    CopyTrack copy;
    // Each copy has a name of its own: the one copy of the text reaches one instance only.
    copy.name = "fly" + std::to_string(k);
    copy.depth = static_cast<uint16_t>(k);
    // Each flight starts a frame before the one before it lands; none before the clip.
    copy.firstFrame = std::max((k - 1) * f - 1, 0);
    copy.start = startOf(kFlights[k - 1]);
    copy.rows = {land};
    copy.removeFrame = k * f;
    plan.copies.push_back(copy);
  }
  return plan;
}

}  // namespace quillora
