#include "effects/exit_entrance/DoubleDipEffect.h"

#include <charconv>
#include <string>
#include <typeinfo>

#include "foundation/xml/XmlNode.h"
#include "foundation/xml/XmlWriter.h"

namespace quillora {

namespace {

constexpr uint32_t kSwellAndFade = Tween::kScale | Tween::kAlpha;
constexpr uint32_t kDoubleDipTurn = Tween::kScale | Tween::kRotate;
constexpr uint8_t kTurnOptions = 6;
// The tweens between the FLA keyframes that turn go clockwise.
constexpr uint8_t kClockwise = 1;

// The scale a file or the edit gives: the edit takes digits only, and four times the
// largest scale still fits a 16.16 matrix value.
double dipScale(double value, double old) {
  return EffectCommon::decimalWithin(value, old, 0.0, StepTableEffect::kMaxScale);
}

// As a stream writes a double by default: at most six significant digits, 3.0 as "3".
std::string dipNumber(double value) {
  char buffer[32];
  const auto result = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::general, 6);
  return std::string(buffer, result.ptr);
}

}  // namespace

DoubleDipEffect::DoubleDipEffect()
    : StepTableEffect({.name = "Double Dip",
                       .flaStem = "DoubleDip",
                       .defaultSpeedMs = kDefaultSpeedMs,
                       .durationFrames = [](int64_t n) { return 5 * n; },
                       .durationMs = [](int64_t speed) { return 5 * speed; }}) {}

DoubleDipEffect::~DoubleDipEffect() = default;

std::unique_ptr<TextEffect> DoubleDipEffect::clone() const {
  auto copy = std::make_unique<DoubleDipEffect>();
  copy->copySettings(this);
  return copy;
}

StepPlan DoubleDipEffect::plan(const StepMeasures& m) const {
  const int32_t c = m.n;
  const double f = dipScale(scale_factor, kDefaultScale);
  const StepState start{0, 0, 1.0, 1.0, 0, 0, 0.5};
  const StepState swollen{0, 0, f, f, 0, 0, 1.0};
  const StepState dipped{0, 0, 0.5, 0.5, 180, 180, 1.0};
  const StepState upsideDown{0, 0, f, f, 180, 180, 1.0};
  const StepState turnedBack{0, 0, 0.5, 0.5, 0, 0, 1.0};
  const StepState atRest{};
  StepPlan plan;
  plan.start = start;
  // -180 shows as 180 does: the second half turn goes on the same way round.
  StepRow secondDip{c, 0, kDoubleDipTurn, turnedBack};
  secondDip.from(-180, -180);
  plan.rows = {
      {c, 0, kSwellAndFade, swollen},      // swell, fading in
      {c, 0, kDoubleDipTurn, dipped},      // dip, half a turn
      {c, 0, kDoubleDipTurn, upsideDown},  // swell upside down
      secondDip,                           // dip, the other half turn
      {c, 0, kDoubleDipTurn, atRest},      // settle
  };
  plan.flaAlphaEffect = true;
  plan.flaKeys = {
      FlaKey{c, start, true, 2},      FlaKey{c, swollen, true, kTurnOptions, 0, kClockwise},
      FlaKey{c, dipped, true, 2},     FlaKey{c, upsideDown, true, kTurnOptions, 0, kClockwise},
      FlaKey{c, turnedBack, true, 2}, FlaKey{1, atRest, false},
  };
  return plan;
}

void DoubleDipEffect::updatePanel() {
  EffectCommon::updatePanelSpeedDecimal(*this, speedRow.edit.get(), speedMs, scaleRow.edit.get(),
                                        scale_factor);
}

bool DoubleDipEffect::readPanel() {
  double value = scale_factor;
  EffectCommon::readPanelSpeedScale(*this, speedRow.edit.get(), speedMs, scaleRow.edit.get(), value);
  scale_factor = dipScale(value, scale_factor);
  return true;
}

void DoubleDipEffect::copyParameters(const TextEffect& other) {
  if (typeid(other) != typeid(*this)) return;
  EffectCommon::copyParametersSpeedDouble<DoubleDipEffect>(*this, other, &DoubleDipEffect::speedMs,
                                                           &DoubleDipEffect::scale_factor);
}

void DoubleDipEffect::setDefaults() {
  StepTableEffect::setDefaults();
  scale_factor = kDefaultScale;
}

bool DoubleDipEffect::createPanel(Dialog* parent, int context, const Rect& rect) {
  return EffectCommon::createPanelSpeedValue(*this, parent, context, rect, speedRow, true, scaleRow,
                                             "Scale:", 40, 40, true);
}

bool DoubleDipEffect::destroyPanel() {
  return EffectCommon::destroyPanelTwoParams(*this, speedRow, scaleRow);
}

bool DoubleDipEffect::readXml(const XmlNode&, const XmlNode& attributes) {
  EffectCommon::readXmlSpeed(*this, attributes, speedMs);
  EffectCommon::readXmlDouble(attributes, "scale_factor", scale_factor, 0.0, kMaxScale);
  return true;
}

bool DoubleDipEffect::writeXml(XmlWriter& out) {
  EffectCommon::writeXmlSpeed(*this, out, speedMs);
  out.writeRaw("\" scale_factor=\"").writeRaw(dipNumber(scale_factor));
  return true;
}

}  // namespace quillora
