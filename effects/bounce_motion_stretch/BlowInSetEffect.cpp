#include "effects/bounce_motion_stretch/BlowInSetEffect.h"

#include <typeinfo>

#include "foundation/ui/EditField.h"
#include "foundation/xml/XmlNode.h"
#include "foundation/xml/XmlWriter.h"

namespace quillora {

namespace {

// Stored files keep the horizontal scale under the name for y and the vertical one under
// the name for x; the panel and the builders use them the right way round.
constexpr const char* kScaleXKey = "start_scaley";
constexpr const char* kScaleYKey = "start_scalex";

}  // namespace

BlowInSetEffect::BlowInSetEffect(const char* name)
    : StepTableEffect({.name = name,
                       .flaStem = "BlowIn",
                       .defaultSpeedMs = kDefaultSpeedMs,
                       .durationFrames = [](int64_t n) { return n; },
                       .durationMs = [](int64_t speed) { return speed; },
                       .speedFiltered = false}) {}

BlowInSetEffect::~BlowInSetEffect() = default;

void BlowInSetEffect::updatePanel() {
  EffectCommon::updatePanelSpeed(*this, speedRow.edit.get(), speedMs);
  EffectCommon::showDecimal(scaleXRow.edit.get(), startScaleX);
  EffectCommon::showDecimal(scaleYRow.edit.get(), startScaleY);
}

bool BlowInSetEffect::readPanel() {
  EffectCommon::readPanelSpeed(*this, speedRow.edit.get(), speedMs);
  // The edits take any text: what is no number reads as 0.
  if (scaleXRow.edit)
    startScaleX =
        EffectCommon::decimalWithin(scaleXRow.edit->getDouble(), startScaleX, -kMaxScale, kMaxScale);
  if (scaleYRow.edit)
    startScaleY =
        EffectCommon::decimalWithin(scaleYRow.edit->getDouble(), startScaleY, -kMaxScale, kMaxScale);
  return true;
}

void BlowInSetEffect::copyParameters(const TextEffect& other) {
  if (typeid(other) != typeid(*this)) return;
  EffectCommon::copyFields<BlowInSetEffect, int32_t, double, double>(
      *this, other, &BlowInSetEffect::speedMs, &BlowInSetEffect::startScaleX, &BlowInSetEffect::startScaleY);
}

void BlowInSetEffect::setDefaults() {
  StepTableEffect::setDefaults();
  startScaleX = kDefaultStartScale;
  startScaleY = kDefaultStartScale;
}

bool BlowInSetEffect::createPanel(Dialog* parent, int context, const Rect& rect) {
  return EffectCommon::createPanelSpeedTwoValues(*this, parent, context, rect, speedRow, false, scaleXRow,
                                                 "Start Scale X:", 70, EditField::kNoFilter, scaleYRow,
                                                 "Start Scale Y:", 70, EditField::kNoFilter);
}

bool BlowInSetEffect::destroyPanel() {
  EffectCommon::destroyPanelSpeed(*this, speedRow);
  scaleXRow.destroy();
  scaleYRow.destroy();
  return true;
}

bool BlowInSetEffect::readXml(const XmlNode&, const XmlNode& attributes) {
  EffectCommon::readXmlSpeed(*this, attributes, speedMs);
  EffectCommon::readXmlDouble(attributes, kScaleXKey, startScaleX, -kMaxScale, kMaxScale);
  EffectCommon::readXmlDouble(attributes, kScaleYKey, startScaleY, -kMaxScale, kMaxScale);
  return true;
}

bool BlowInSetEffect::writeXml(XmlWriter& out) {
  EffectCommon::writeXmlSpeed(*this, out, speedMs);
  out.writeRaw("\" ").writeRaw(kScaleXKey).writeRaw("=\"").writeDouble(startScaleX);
  out.writeRaw("\" ").writeRaw(kScaleYKey).writeRaw("=\"").writeDouble(startScaleY);
  return true;
}

}  // namespace quillora
