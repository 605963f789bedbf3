#include "effects/bounce_motion_stretch/SwingTableEffect.h"

#include <algorithm>
#include <typeinfo>

#include "foundation/ui/EditField.h"
#include "foundation/xml/XmlWriter.h"

namespace quillora {

namespace {

constexpr int32_t kSwingSpeedMs = 500;
constexpr int32_t kSwingCount = 2;
constexpr int32_t kSwingX = 100;
constexpr int32_t kSwingY = 50;
// Tweens that move, scale and turn, with the spinning tween options on the FLA side.
constexpr uint32_t kSwingFlags = Tween::kMove | Tween::kScale | Tween::kRotate;
constexpr uint8_t kSwingTweenOptions = 6;

int32_t travelTwips(int32_t pixels) {
  return static_cast<int32_t>(int64_t{pixels} * 20);
}

}  // namespace

SwingTableEffect::SwingTableEffect(const char* name, const char* flaStem, Travel travel, OutState out)
    : StepTableEffect({name, flaStem, kSwingSpeedMs, nullptr, [](int64_t speed) { return speed; }}),
      travel_(travel),
      out_(out) {
  // The base reset ran before the class's own fields had their defaults.
  resetToDefaults();
}

SwingTableEffect::~SwingTableEffect() = default;

StepPlan SwingTableEffect::plan(const StepMeasures& m) const {
  const StepState out = out_(m, travelTwips(xDistance), travelTwips(yDistance));
  const StepState mirrored{-out.x, -out.y, out.scaleX, out.scaleY, -out.angle0, -out.angle1, out.alpha};
  const StepState rest;
  StepPlan plan;
  plan.startScaleAlways = false;
  for (int32_t swing = 0; swing < swayCount; ++swing) {
    for (const StepState* end : {&out, &rest, &mirrored, &rest}) {
      StepRow row;
      row.frames = m.n;
      row.ease = end == &rest ? -100 : 100;
      row.flags = kSwingFlags;
      row.end = *end;
      row.tweenOptions = kSwingTweenOptions;
      plan.rows.push_back(row);
    }
  }
  return plan;
}

int32_t SwingTableEffect::durationFrames() const {
  return EffectCommon::durationFramesSway(*this, speedMs, swayCount);
}

int32_t SwingTableEffect::durationMs() const {
  return EffectCommon::durationMsSway(speedMs, swayCount);
}

void SwingTableEffect::updatePanel() {
  EffectCommon::updatePanelSpeedInt(*this, speedRow.edit.get(), speedMs, countRow.edit.get(), swayCount);
  if (xRow.edit) xRow.edit->setInt(xDistance, true);
  if (yRow.edit) yRow.edit->setInt(yDistance, true);
}

bool SwingTableEffect::readPanel() {
  EffectCommon::readPanelSpeedInt(*this, speedRow.edit.get(), speedMs, countRow.edit.get(), swayCount);
  // The edits take as many digits as are typed.
  swayCount = std::clamp(swayCount, 0, kMaxSwayCount);
  if (xRow.edit) xDistance = std::clamp(xRow.edit->getInt(), 0, kMaxDistance);
  if (yRow.edit) yDistance = std::clamp(yRow.edit->getInt(), 0, kMaxDistance);
  return true;
}

void SwingTableEffect::copyParameters(const TextEffect& other) {
  if (typeid(other) != typeid(*this)) return;
  const auto& source = static_cast<const SwingTableEffect&>(other);
  speedMs = source.speedMs;
  swayCount = source.swayCount;
  xDistance = source.xDistance;
  yDistance = source.yDistance;
}

void SwingTableEffect::setDefaults() {
  StepTableEffect::setDefaults();
  swayCount = kSwingCount;
  xDistance = travel_ == Travel::kXY ? kSwingX : 0;
  yDistance = travel_ != Travel::kNone ? kSwingY : 0;
}

bool SwingTableEffect::createPanel(Dialog* parent, int context, const Rect& rect) {
  if (travel_ == Travel::kNone)
    return EffectCommon::createPanelSway(*this, parent, context, rect, speedRow, countRow);
  return EffectCommon::createPanelSwayTravel(*this, parent, context, rect, speedRow, countRow,
                                             travel_ == Travel::kXY ? &xRow : nullptr, yRow);
}

bool SwingTableEffect::destroyPanel() {
  EffectCommon::destroyPanelTwoParams(*this, speedRow, countRow);
  xRow.destroy();
  yRow.destroy();
  return true;
}

bool SwingTableEffect::readXml(const XmlNode&, const XmlNode& attributes) {
  EffectCommon::readXmlSpeed(*this, attributes, speedMs);
  EffectCommon::readXmlInt(attributes, "sway_count", swayCount, 0, kMaxSwayCount);
  // A file may mirror a travel; beyond the edit's range its twips would not fit.
  if (travel_ == Travel::kXY)
    EffectCommon::readXmlInt(attributes, "x_distance", xDistance, -kMaxDistance, kMaxDistance);
  if (travel_ != Travel::kNone)
    EffectCommon::readXmlInt(attributes, "y_distance", yDistance, -kMaxDistance, kMaxDistance);
  return true;
}

bool SwingTableEffect::writeXml(XmlWriter& out) {
  EffectCommon::writeXmlSpeedSwayCount(*this, out, speedMs, swayCount);
  if (travel_ == Travel::kXY) EffectCommon::writeXmlInt(out, "x_distance", xDistance);
  if (travel_ != Travel::kNone) EffectCommon::writeXmlInt(out, "y_distance", yDistance);
  return true;
}

}  // namespace quillora
