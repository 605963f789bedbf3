#include "effects/bounce_motion_stretch/LiftShadowEffect.h"

#include <algorithm>
#include <limits>
#include <typeinfo>

#include "engine/ScriptClipParts.h"
#include "fla/CPicFrame.h"
#include "foundation/ui/ColorButton.h"
#include "foundation/ui/EditField.h"
#include "foundation/xml/XmlNode.h"
#include "foundation/xml/XmlWriter.h"

namespace quillora {

namespace {

int64_t liftFrames(int64_t n) {
  return n;
}

int64_t liftMs(int64_t speedMs) {
  return speedMs;
}

constexpr int32_t kLiftMinInt = std::numeric_limits<int32_t>::min();
constexpr int32_t kLiftMaxInt = std::numeric_limits<int32_t>::max();

int32_t liftTwips(int32_t pixels) {
  return static_cast<int32_t>(std::clamp<int64_t>(int64_t{pixels} * 20, kLiftMinInt, kLiftMaxInt));
}

}  // namespace

LiftShadowEffect::LiftShadowEffect()
    : StepTableEffect({.name = "Lift Shadow",
                       .flaStem = "LiftShadow",
                       .defaultSpeedMs = 1000,
                       .durationFrames = liftFrames,
                       .durationMs = liftMs}) {
  // The base reset ran before this class was complete.
  resetToDefaults();
}

LiftShadowEffect::~LiftShadowEffect() = default;

std::unique_ptr<TextEffect> LiftShadowEffect::clone() const {
  auto copy = std::make_unique<LiftShadowEffect>();
  copy->copySettings(this);
  return copy;
}

void LiftShadowEffect::updatePanel() {
  EffectCommon::updatePanelSpeed(*this, speedRow.edit.get(), speedMs);
  if (xRow.edit) xRow.edit->setInt(shadowX, true);
  if (yRow.edit) yRow.edit->setInt(shadowY, true);
  if (colorRow.button) colorRow.button->setColor(shadowColor, true);
}

bool LiftShadowEffect::readPanel() {
  EffectCommon::readPanelSpeed(*this, speedRow.edit.get(), speedMs);
  if (xRow.edit) shadowX = xRow.edit->getInt();
  if (yRow.edit) shadowY = yRow.edit->getInt();
  if (colorRow.button) shadowColor = colorRow.button->getColor();
  return true;
}

void LiftShadowEffect::copyParameters(const TextEffect& other) {
  if (typeid(other) != typeid(*this)) return;
  const auto& from = static_cast<const LiftShadowEffect&>(other);
  speedMs = from.speedMs;
  shadowX = from.shadowX;
  shadowY = from.shadowY;
  shadowColor = from.shadowColor;
}

void LiftShadowEffect::setDefaults() {
  StepTableEffect::setDefaults();
  shadowX = 5;
  shadowY = 5;
  shadowColor = kDefaultShadowColor;
}

bool LiftShadowEffect::createPanel(Dialog* parent, int context, const Rect& rect) {
  return EffectCommon::createPanelLiftShadow(*this, parent, context, rect, speedRow, xRow, yRow, colorRow);
}

bool LiftShadowEffect::destroyPanel() {
  return EffectCommon::destroyPanelShadow(*this, speedRow, xRow, yRow, colorRow);
}

bool LiftShadowEffect::readXml(const XmlNode&, const XmlNode& attributes) {
  EffectCommon::readXmlSpeed(*this, attributes, speedMs);
  EffectCommon::readXmlInt(attributes, "shadow_x", shadowX, kLiftMinInt, kLiftMaxInt);
  EffectCommon::readXmlInt(attributes, "shadow_y", shadowY, kLiftMinInt, kLiftMaxInt);
  ScriptClipParts::readXmlColor(attributes, "shadow_color", shadowColor);
  return true;
}

bool LiftShadowEffect::writeXml(XmlWriter& out) {
  EffectCommon::writeXmlSpeed(*this, out, speedMs);
  EffectCommon::writeXmlInt(out, "shadow_x", shadowX);
  EffectCommon::writeXmlInt(out, "shadow_y", shadowY);
  out.writeRaw("\" shadow_color=\"").writeUnsignedLong(shadowColor);
  return true;
}

StepPlan LiftShadowEffect::plan(const StepMeasures& m) const {
  // "X Offset:" moves the shadow sideways and "Y Offset:" up and down, as their labels say.
  const int32_t ox = liftTwips(shadowX);
  const int32_t oy = liftTwips(shadowY);
  StepPlan plan;
  plan.depth = 2;
  plan.copiesBelow = true;
  plan.start = {ox, oy, 1.0, 1.0, 0, 0, 1.0};
  plan.rows = {{m.n, 0, Tween::kMove, {0, 0, 1.0, 1.0, 0, 0, 1.0}}};
  plan.rows[0].tweenOptions = CPicFrame::kDefaultTweenOptions;
  CopyTrack shadow;
  // A name of its own: the one copy of the text reaches one instance only.
  shadow.name = "shadow";
  shadow.depth = 1;
  shadow.layer = "Shadow";
  shadow.start = {ox, oy, 1.0, 1.0, 0, 0, 1.0};
  shadow.tint = shadowColor;
  plan.copies.push_back(shadow);
  return plan;
}

}  // namespace quillora
