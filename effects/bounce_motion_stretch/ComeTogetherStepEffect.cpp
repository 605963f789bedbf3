#include "effects/bounce_motion_stretch/ComeTogetherStepEffect.h"

#include "fla/CPicFrame.h"

namespace quillora {

namespace {

int64_t comeTogetherStepFramesPlusOne(int64_t n) {
  return n + 1;
}

int64_t comeTogetherStepSpeedOnly(int64_t speedMs) {
  return speedMs;
}

// One copy from (x, F) through (x, 0) to the letter's place: it unfolds and fades to half
// in the first H1 frames, then slides in H2; the FLA side fades it in fully while sliding.
std::vector<StepRow> unfoldAndSlide(int32_t x, int32_t h1, int32_t h2) {
  StepRow unfold{h1, 0, Tween::kMove | Tween::kScale | Tween::kAlpha, {x, 0, 1.0, 1.0, 0, 0, 0.5}};
  StepRow slide{h2, 0, Tween::kMove, {0, 0, 1.0, 1.0, 0, 0, 1.0}};
  slide.flaEnd = slide.end;
  slide.tweenOptions = CPicFrame::kDefaultTweenOptions;
  return {unfold, slide};
}

}  // namespace

ComeTogetherStepEffect::ComeTogetherStepEffect()
    : StepTableEffect({.name = "Come Together Step",
                       .flaStem = "ComeTogetherStep",
                       .defaultSpeedMs = 1000,
                       .durationFrames = comeTogetherStepFramesPlusOne,
                       .durationMs = comeTogetherStepSpeedOnly,
                       .defaultDelayMs = 500,
                       .speedFiltered = false}) {}

ComeTogetherStepEffect::~ComeTogetherStepEffect() = default;

std::unique_ptr<TextEffect> ComeTogetherStepEffect::clone() const {
  auto copy = std::make_unique<ComeTogetherStepEffect>();
  copy->copySettings(this);
  return copy;
}

StepPlan ComeTogetherStepEffect::plan(const StepMeasures& m) const {
  const int32_t d = m.n + 1;
  const int32_t h1 = d / 2;
  const int32_t h2 = d - h1;
  const int32_t f = m.fontSize;
  const StepRow opaque = StepRow::place({0, 0, 1.0, 1.0, 0, 0, 1.0});
  StepPlan plan;
  plan.start = {f, f, 1.0, 0.01, 0, 0, 0.0};
  plan.rows = unfoldAndSlide(f, h1, h2);
  plan.rows.push_back(opaque);
  CopyTrack copy;
  copy.name = "ltr2";
  copy.start = {-f, f, 1.0, 0.01, 0, 0, 0.0};
  copy.rows = unfoldAndSlide(-f, h1, h2);
  copy.removeFrame = d + 1;
  plan.copies.push_back(copy);
  return plan;
}

}  // namespace quillora
