/*
 * Sends the letter and four enlarged echoes round similar diamonds in legs of n frames. The letter
 * has five legs and the echoes six, so the duration, the earliest stop and the echoes' removal are
 * all set by the longer track, at 6n + 1.
 */
#include "effects/bounce_motion_stretch/DimensionEffect.h"

#include <string>

#include "fla/CPicFrame.h"

namespace quillora {

namespace {

int64_t sixPhasesAndRest(int64_t n) {
  return 6 * n + 1;
}

int64_t sixPhasesMs(int64_t speedMs) {
  return 6 * speedMs;
}

// Offset and path are fractions of the font size: the small sideways shift from the letter, and
// the reach of the diamond. The scale and alpha hold during the travel.
struct Echo {
  double offset;
  double scale;
  double alpha;
  double path;
};

constexpr Echo kEchoes[] = {
    {0.02, 1.2, 0.5, 1.1},
    {0.05, 1.4, 0.4, 1.2},
    {0.07, 1.6, 0.3, 1.3},
    {0.11, 1.8, 0.2, 1.4},
};

}  // namespace

DimensionEffect::DimensionEffect()
    : StepTableEffect({.name = "Dimension",
                       .flaStem = "Dimension",
                       .defaultSpeedMs = 500,
                       .durationFrames = sixPhasesAndRest,
                       .durationMs = sixPhasesMs,
                       .speedFiltered = false}) {}

DimensionEffect::~DimensionEffect() = default;

std::unique_ptr<TextEffect> DimensionEffect::clone() const {
  auto copy = std::make_unique<DimensionEffect>();
  copy->copySettings(this);
  return copy;
}

StepPlan DimensionEffect::plan(const StepMeasures& m) const {
  const int32_t n = m.n;
  const int32_t s = m.fontSize;
  const auto to = [n](int32_t x, int32_t y) { return StepRow{n, 0, Tween::kMove, {x, y}}; };
  StepPlan plan;
  // A rest, the diamond, and a rest up to the stop.
  plan.rows = {{n, 0, 0, {}}, to(-s, 0), to(0, s), to(s, 0), to(0, 0)};
  for (StepRow& row : plan.rows) row.tweenOptions = CPicFrame::kDefaultTweenOptions;
  // The letter's own rows end after 5n frames. This keeps the clip running through the sixth leg,
  // in which the echoes close in and shrink.
  plan.minStopFrame = 6 * n + 1;
  int index = 0;
  for (const Echo& echo : kEchoes) {
    ++index;
    const int32_t o = static_cast<int32_t>(s * echo.offset);
    const double p = s * echo.path;
    // The right corner lies a full path beyond the offset. With s = 1000 the first echo has o = 20
    // and p = 1100, and so passes x = -20, -1120, 0, 1120, 20 and 0, with y = 1100 at the third
    // stop. It turns its corners in the same legs as the letter.
    const int32_t q4 = static_cast<int32_t>(o + p);
    const double c = echo.scale;
    const auto at = [&](int32_t x, int32_t y, double scale) {
      return StepRow{n, 0, Tween::kMove | Tween::kScale, {x, y, scale, scale, 0, 0, echo.alpha}};
    };
    CopyTrack copy;
    // Each echo has a name of its own: the one copy of the text reaches one instance only.
    copy.name = "echo" + std::to_string(index);
    // The echoes take depths 2 to 5, one each, so that none replaces another.
    copy.depth = static_cast<uint16_t>(index + 1);
    copy.start = {0, 0, 1.0, 1.0, 0, 0, echo.alpha};
    copy.rows = {at(-o, 0, c), at(static_cast<int32_t>(-o - p), 0, c), at(0, static_cast<int32_t>(p), c),
                 at(q4, 0, c), at(static_cast<int32_t>(q4 - p), 0, c), at(0, 0, 1.0)};
    // Only the first and last legs set their tween options.
    for (size_t leg = 1; leg + 1 < copy.rows.size(); ++leg)
      copy.rows[leg].tweenOptions = CPicFrame::kDefaultTweenOptions;
    copy.removeFrame = 6 * n + 1;
    plan.copies.push_back(copy);
  }
  return plan;
}

}  // namespace quillora
