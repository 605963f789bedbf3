#include "effects/exit_entrance/FlowEffect.h"

#include <algorithm>
#include <limits>
#include <typeinfo>

#include "effects/exit_entrance/NoneOutEffect.h"
#include "foundation/ui/EditField.h"
#include "foundation/ui/StaticText.h"
#include "foundation/xml/XmlNode.h"
#include "foundation/xml/XmlWriter.h"

namespace quillora {

namespace {

constexpr int kFlowSignedFilter = 3;
constexpr int kFlowUnsignedDecimalFilter = 6;
constexpr int kFlowLabelWidth = 45;
constexpr int kFlowEditWidth = 40;

Rect flowRect(const Control& control, int x, int y, int width) {
  return Rect{x, y, x + width, y + control.defaultHeight()};
}

int32_t flowOffsetWithinRange(int32_t value) {
  return std::clamp(value, -FlowEffect::kMostOffsetPx, FlowEffect::kMostOffsetPx);
}

}  // namespace

FlowEffect::FlowEffect(const Traits& traits) : traits_(traits) {
  if (traits.exit) controlIdBase = 100;
  setName(traits.name, true);
  resetToDefaults();
}

FlowEffect::~FlowEffect() = default;

bool FlowEffect::onCommand(int controlId, uint32_t message) {
  if (traits_.exit) return TextEffect::onCommand(controlId, message);
  return EffectCommon::onCommand(*this, controlId, message);
}

int32_t FlowEffect::durationFrames() const {
  return EffectCommon::durationFramesFromSpeed(*this, speedMs);
}

int32_t FlowEffect::durationMs() const {
  return EffectCommon::durationMsFromSpeed(speedMs);
}

void FlowEffect::updatePanel() {
  if (traits_.exit) {
    EffectCommon::updatePanelExitSpeed(*this, speedRow.edit.get(), speedMs);
  } else {
    EffectCommon::updatePanelSpeed(*this, speedRow.edit.get(), speedMs);
  }
  if (offsetEdits[0]) offsetEdits[0]->setInt(flowX, true);
  if (offsetEdits[1]) offsetEdits[1]->setInt(flowY, true);
  EffectCommon::showDecimal(scaleEdits[0].get(), flowScaleX);
  EffectCommon::showDecimal(scaleEdits[1].get(), flowScaleY);
}

bool FlowEffect::readPanel() {
  if (traits_.exit) {
    EffectCommon::readPanelExitSpeed(*this, speedRow.edit.get(), speedMs);
  } else {
    EffectCommon::readPanelSpeed(*this, speedRow.edit.get(), speedMs);
  }
  if (offsetEdits[0]) flowX = flowOffsetWithinRange(offsetEdits[0]->getInt());
  if (offsetEdits[1]) flowY = flowOffsetWithinRange(offsetEdits[1]->getInt());
  if (scaleEdits[0]) flowScaleX = EffectCommon::stretchWithinRange(scaleEdits[0]->getDouble(), flowScaleX);
  if (scaleEdits[1]) flowScaleY = EffectCommon::stretchWithinRange(scaleEdits[1]->getDouble(), flowScaleY);
  return true;
}

void FlowEffect::copyParameters(const TextEffect& other) {
  if (typeid(other) != typeid(*this)) return;
  EffectCommon::copyFields<FlowEffect>(*this, other, &FlowEffect::speedMs, &FlowEffect::flowX,
                                       &FlowEffect::flowY, &FlowEffect::flowScaleX, &FlowEffect::flowScaleY);
}

void FlowEffect::setDefaults() {
  applyUnit = kLetter;
  applyDelayMs = traits_.applyDelayMs;
  speedMs = traits_.speedMs;
  flowX = -50;
  flowY = -50;
  flowScaleX = 3.0;
  flowScaleY = 3.0;
  // An exit has no exit of its own.
  if (!traits_.exit) outEffect = std::make_unique<NoneOutEffect>();
}

bool FlowEffect::createPanel(Dialog* parent, int context, const Rect& rect) {
  panelParent = parent;
  panelContext = context;
  const bool generic = !traits_.exit || (flags & kWholeText) == 0;
  const int firstId = traits_.exit ? EffectCommon::kExitSpeedLabelId : EffectCommon::kSpeedLabelId;
  int x = rect.left;
  int y = rect.top;
  if (generic) {
    addApplyControls(parent, context, x, y, true);
    addDisplayControls(parent, context, x, y);
  }

  // Speed row.
  speedRow.label = std::make_unique<StaticText>();
  const Rect speedLabelRect = flowRect(*speedRow.label, rect.left, y, 40);
  speedRow.label->create(parent, firstId, speedLabelRect, "Speed:");
  speedRow.edit = std::make_unique<EditField>();
  const Rect speedEditRect =
      flowRect(*speedRow.edit, speedLabelRect.right + speedRow.label->horizontalGap(), y, 50);
  speedRow.edit->create(parent, firstId + 1, speedEditRect, "");
  speedRow.edit->setInputFilter(kFlowUnsignedDecimalFilter);
  speedRow.seconds = std::make_unique<StaticText>();
  const Rect secondsRect =
      flowRect(*speedRow.seconds, speedEditRect.right + speedRow.edit->horizontalGap(), y, 20);
  speedRow.seconds->create(parent, firstId + 2, secondsRect, "sec");
  int bottom = std::max({speedLabelRect.bottom, speedEditRect.bottom, secondsRect.bottom});

  // Two rows of two labelled edits each.
  const auto pairRow = [&](int id, const char* first, const char* second, std::unique_ptr<StaticText>* labels,
                           std::array<std::unique_ptr<EditField>, 2>& edits, int filter) {
    const int top = bottom + speedRow.label->verticalGap();
    int left = rect.left;
    int rowBottom = top;
    const char* captions[] = {first, second};
    for (int i = 0; i < 2; ++i) {
      labels[i] = std::make_unique<StaticText>();
      const Rect labelRect = flowRect(*labels[i], left, top, kFlowLabelWidth);
      labels[i]->create(parent, id + 2 * i, labelRect, captions[i]);
      edits[i] = std::make_unique<EditField>();
      const Rect editRect =
          flowRect(*edits[i], labelRect.right + labels[i]->horizontalGap(), top, kFlowEditWidth);
      edits[i]->create(parent, id + 2 * i + 1, editRect, "");
      edits[i]->setInputFilter(filter);
      left = editRect.right + edits[i]->horizontalGap();
      rowBottom = std::max({rowBottom, labelRect.bottom, editRect.bottom});
    }
    bottom = rowBottom;
  };
  pairRow(firstId + 3,
          traits_.exit ? "End X:" : "Start X:", traits_.exit ? "End Y:" : "Start Y:", offsetLabels.data(),
          offsetEdits, kFlowSignedFilter);
  pairRow(firstId + 7, "Scale X:", "Scale Y:", scaleLabels.data(), scaleEdits, kFlowUnsignedDecimalFilter);

  if (!traits_.exit) {
    x = rect.left;
    y = bottom + speedRow.label->verticalGap();
    addOutEffectControls(parent, context, x, y);
  }
  updatePanel();
  return true;
}

void FlowEffect::destroyOwnControls() {
  speedRow.destroy();
  for (auto& label : offsetLabels) label.reset();
  for (auto& edit : offsetEdits) edit.reset();
  for (auto& label : scaleLabels) label.reset();
  for (auto& edit : scaleEdits) edit.reset();
}

bool FlowEffect::destroyPanel() {
  if (!traits_.exit) {
    EffectCommon::destroyPanelGenericOnly(*this);
  } else if ((flags & kWholeText) == 0) {
    removeApplyControls();
    removeDisplayControls();
  }
  destroyOwnControls();
  return true;
}

bool FlowEffect::readXml(const XmlNode&, const XmlNode& attributes) {
  EffectCommon::readXmlSpeed(*this, attributes, speedMs);
  EffectCommon::readXmlInt(attributes, "flow_x", flowX, -kMostOffsetPx, kMostOffsetPx);
  EffectCommon::readXmlInt(attributes, "flow_y", flowY, -kMostOffsetPx, kMostOffsetPx);
  XmlNode node;
  const double missing = std::numeric_limits<double>::quiet_NaN();
  if (attributes.getItem("flow_sx", node))
    flowScaleX = EffectCommon::stretchWithinRange(node.getDouble(missing), flowScaleX);
  if (attributes.getItem("flow_sy", node))
    flowScaleY = EffectCommon::stretchWithinRange(node.getDouble(missing), flowScaleY);
  return true;
}

bool FlowEffect::writeXml(XmlWriter& out) {
  EffectCommon::writeXmlSpeed(*this, out, speedMs);
  EffectCommon::writeXmlInt(out, "flow_x", flowX);
  EffectCommon::writeXmlInt(out, "flow_y", flowY);
  out.writeRaw("\" flow_sx=\"").writeDouble(flowScaleX);
  out.writeRaw("\" flow_sy=\"").writeDouble(flowScaleY);
  return true;
}

}  // namespace quillora
