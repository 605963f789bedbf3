#include "effects/bounce_motion_stretch/BounceEffect.h"

#include <algorithm>
#include <limits>
#include <vector>

#include "effects/exit_entrance/NoneOutEffect.h"
#include "fla/CPicSprite.h"
#include "fla/FlaDocument.h"
#include "foundation/ui/EditField.h"
#include "foundation/xml/XmlNode.h"
#include "swf/SwfFileWriter.h"

namespace quillora {

namespace {

// Frame counts of one build, all from n = msToFrames(speed), truncated toward zero: the
// first fall k1, the first squash and recovery a each, the rises and falls k2, the later
// squashes and recoveries c each.
struct Measures {
  explicit Measures(int32_t frames)
      : n(frames),
        a(static_cast<int32_t>(0.2 * n)),
        k1(n - 2 * a),
        b(static_cast<int32_t>(0.6 * n)),
        c(static_cast<int32_t>(0.2 * b)),
        k2(b - 2 * c) {}
  int32_t n;
  int32_t a;
  int32_t k1;
  int32_t b;
  int32_t c;
  int32_t k2;
};

struct Step {
  int32_t Measures::*frames;
  int32_t ease;
  uint32_t flags;
  // End y in half font sizes (font size x 10 twips): the squash sinks half a size, the
  // rises go up two sizes and one.
  int32_t endHalfSizes;
  double endScaleX;
  double endScaleY;
};

constexpr uint32_t kMoveScale = Tween::kMove | Tween::kScale;

constexpr Step kSteps[] = {
    {&Measures::k1, -80, kMoveScale | Tween::kAlpha, 0, 1.0, 1.0},  // fall in, fading in
    {&Measures::a, 40, kMoveScale, 1, 3.25, 0.05},                  // squash
    {&Measures::a, 0, kMoveScale, 0, 1.0, 1.0},                     // recover
    {&Measures::k2, 80, kMoveScale, -4, 1.0, 1.2},                  // rise
    {&Measures::k2, -80, kMoveScale, 0, 1.0, 1.0},                  // fall
    {&Measures::c, 40, kMoveScale, 1, 2.0, 0.1},                    // squash
    {&Measures::c, 0, kMoveScale, 0, 1.0, 1.0},                     // recover
    {&Measures::k2, 80, kMoveScale, -2, 1.0, 1.1},                  // rise
    {&Measures::k2, -80, kMoveScale, 0, 1.0, 1.0},                  // fall
    {&Measures::c, 40, kMoveScale, 1, 2.0, 0.2},                    // squash
    {&Measures::c, 0, kMoveScale, 0, 1.0, 1.0},                     // recover
};

struct StepTween {
  Tween tween;
  int32_t frames;
  int32_t ease;
};

// The steps chained from the start one stage height up, 1.75 times as tall, invisible.
// fontSize and stageHeight are twips.
std::vector<StepTween> stepTweens(const Measures& measures, int32_t fontSize, int32_t stageHeight) {
  std::vector<StepTween> steps;
  Tween tween;
  tween.startY = -stageHeight;
  tween.startScaleY = 1.75;
  tween.startMultipliers[3] = 0.0;
  for (const Step& step : kSteps) {
    if (!steps.empty()) tween.continueFrom(tween);
    tween.flags = step.flags;
    tween.endX = 0;
    tween.endY = step.endHalfSizes * (fontSize >> 1);
    tween.endScaleX = step.endScaleX;
    tween.endScaleY = step.endScaleY;
    tween.endMultipliers[3] = 1.0;
    steps.push_back({tween, measures.*step.frames, step.ease});
  }
  return steps;
}

}  // namespace

BounceEffect::BounceEffect() {
  setName("Bounce", true);
  usesLetterClip = true;
  resetToDefaults();
}

BounceEffect::~BounceEffect() = default;

std::unique_ptr<TextEffect> BounceEffect::clone() const {
  auto copy = std::make_unique<BounceEffect>();
  copy->copySettings(this);
  return copy;
}

bool BounceEffect::onCommand(int controlId, uint32_t message) {
  return EffectCommon::onCommand(*this, controlId, message);
}

bool BounceEffect::prepareSwf(TextItem&, SwfFileWriter& movie, uint16_t& idCounter) {
  EffectCommon::SwfEffectClip clip;
  if (!clip.begin(*this, movie, idCounter)) return true;
  const std::vector<StepTween> steps = stepTweens(
      Measures(msToFrames(speedMs)), EffectCommon::fontSizePoints(*this) * 20, movie.stageHeight());
  clip.placeStart(steps.front().tween);
  for (const StepTween& step : steps) clip.step(step.tween, step.frames, step.ease);
  clip.finish(movie);
  return true;
}

bool BounceEffect::prepareFla(TextItem&, FlaDocument& document) {
  EffectCommon::FlaEffectClip clip;
  clip.begin(*this, document, "Bounce");
  const std::vector<StepTween> steps = stepTweens(
      Measures(msToFrames(speedMs)), EffectCommon::fontSizePoints(*this) * 20, document.getHeight(1));
  // Each keyframe shows where its step starts; the tween runs to the next keyframe.
  for (const StepTween& step : steps) {
    CPicSprite& instance = clip.tweenKeyframe(step.frames, step.ease);
    if (&step == &steps.front()) instance.setName("ltr");
    EffectCommon::FlaEffectClip::showTweenStart(instance, step.tween);
  }
  Tween rest = steps.back().tween;
  rest.continueFrom(rest);
  EffectCommon::FlaEffectClip::showTweenStart(clip.stopKeyframe(), rest);
  return true;
}

int32_t BounceEffect::durationFrames() const {
  const Measures m(msToFrames(speedMs));
  const int64_t frames = int64_t{m.n} + 4 * int64_t{m.b} - 4 * int64_t{m.c};
  return static_cast<int32_t>(std::min<int64_t>(frames, std::numeric_limits<int32_t>::max()));
}

int32_t BounceEffect::durationMs() const {
  return EffectCommon::durationMsThriceSpeed(speedMs);
}

void BounceEffect::updatePanel() {
  EffectCommon::updatePanelSpeed(*this, speedRow.edit.get(), speedMs);
}

bool BounceEffect::readPanel() {
  return EffectCommon::readPanelSpeed(*this, speedRow.edit.get(), speedMs);
}

void BounceEffect::copyParameters(const TextEffect& other) {
  EffectCommon::copyParametersSpeed(*this, other, &BounceEffect::speedMs);
}

void BounceEffect::setDefaults() {
  applyDelayMs = 200;
  speedMs = kDefaultSpeedMs;
  applyUnit = kLetter;
  outEffect = std::make_unique<NoneOutEffect>();
}

bool BounceEffect::createPanel(Dialog* parent, int context, const Rect& rect) {
  return EffectCommon::createPanelSpeedFiltered(*this, parent, context, rect, speedRow);
}

bool BounceEffect::destroyPanel() {
  return EffectCommon::destroyPanelSpeed(*this, speedRow);
}

bool BounceEffect::readXml(const XmlNode&, const XmlNode& attributes) {
  return EffectCommon::readXmlSpeed(*this, attributes, speedMs);
}

bool BounceEffect::writeXml(XmlWriter& out) {
  return EffectCommon::writeXmlSpeed(*this, out, speedMs);
}

}  // namespace quillora
