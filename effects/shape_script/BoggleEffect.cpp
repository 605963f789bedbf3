/*
 * Builds a step table in which a letter jumps to random places, swells and returns, and works out
 * how long that takes. The plan describes the motion twice: rows hold a length and the state
 * reached at its end, FLA keys a length and the pose it starts from. Both lists are filled from
 * the same random draws, so the two outputs of one plan agree.
 */
#include "effects/shape_script/BoggleEffect.h"

#include <algorithm>
#include <limits>

#include "effects/exit_entrance/NoneOutEffect.h"
#include "foundation/util/Random.h"

namespace quillora {

namespace {
constexpr double kZoomScale = 20.0;
constexpr double kZoomAlpha = 0.2;
constexpr int32_t kMostJitterFrames = std::numeric_limits<uint16_t>::max();

// Clamps to the range from 0 to the int32_t maximum, so very long times stop at the largest length
// instead of wrapping to a negative one.
int32_t saturatedSum(int64_t value) {
  return static_cast<int32_t>(std::clamp<int64_t>(value, 0, std::numeric_limits<int32_t>::max()));
}

}  // namespace

BoggleEffect::BoggleEffect()
    : StepTableEffect({.name = "Boggle",
                       .flaStem = "Boggle",
                       .defaultSpeedMs = kDefaultShakeMs,
                       // Both lengths add the zoom time: this class works them out.
                       .durationFrames = [](int64_t n) { return n; },
                       .durationMs = [](int64_t shake) { return shake; },
                       .speedFiltered = false}) {}

BoggleEffect::~BoggleEffect() = default;

std::unique_ptr<TextEffect> BoggleEffect::clone() const {
  auto copy = std::make_unique<BoggleEffect>();
  copy->copySettings(this);
  return copy;
}

// Adds in 64 bits because doubling the zoom frames could overflow int32_t; 12 shake frames and a
// 4-frame zoom give 12 + 2 * 4 = 20.
int32_t BoggleEffect::durationFrames() const {
  return saturatedSum(int64_t{msToFrames(speedMs)} + 2 * int64_t{msToFrames(zoomMs)});
}

int32_t BoggleEffect::durationMs() const {
  return EffectCommon::durationMsSprint(speedMs, zoomMs);
}

// The table is static, so the returned pointer stays valid and all instances share it; it refers
// to fields, not to their values.
const EffectParameters* BoggleEffect::parameters() const {
  static constexpr EffectParameters kBoggleParameters{
      .list = {{.xml = "shake",
                .field = ownField(&BoggleEffect::speedMs),
                .defaultValue = kDefaultShakeMs,
                .low = 0,
                .seconds = true},
               {.field = ownField(&BoggleEffect::zoomMs), .defaultValue = kDefaultZoomMs}},
      .panel = {.outGap = 16, .rows = {cells::speedRow(0, false, "Shake:")}},
      .defaults = {.applyUnit = kLetter, .applyDelayMs = 200, .exitEffect = NoneOutEffect::make},
  };
  return &kBoggleParameters;
}

StepPlan BoggleEffect::plan(const StepMeasures& m) const {
  // A sprite holds no more frames than this: jitter beyond them could never show.
  const int32_t shake = std::min<int32_t>(m.n, kMostJitterFrames);
  const int32_t zoom = msToFrames(zoomMs);
  // Ten twips a point: up to half the font size in pixels, never left or up.
  const int32_t reach = m.fontSize / 2;
  StepPlan plan;
  StepRow rest;
  rest.frames = zoom;
  rest.flags = Tween::kMove | Tween::kScale | Tween::kAlpha;
  rest.end = {0, 0, kZoomScale, kZoomScale, 0, 0, kZoomAlpha};
  for (int32_t i = 0; i < shake; ++i) {
    const int32_t x = randomInRange(reach, 0);
    const int32_t y = randomInRange(reach, 0);
    plan.rows.push_back({1, 0, Tween::kMove, {x, y}});
    plan.flaKeys.push_back({.span = 1, .pose = {x, y}, .named = true});
  }
  // The zoom starts from the letter's own place wherever the shaking left it.
  plan.rows.push_back(rest.fromPosition(0, 0));
  plan.rows.push_back({zoom, 0, Tween::kMove | Tween::kScale | Tween::kAlpha, {}});
  // The last three keys are the poses before the growth, at its peak and after the return, hence
  // one key more than there are rows.
  plan.flaKeys.push_back({.span = zoom, .pose = {}, .tween = true, .named = true});
  plan.flaKeys.push_back({.span = zoom, .pose = rest.end, .tween = true, .named = true});
  plan.flaKeys.push_back(FlaKey{});
  return plan;
}

}  // namespace quillora
