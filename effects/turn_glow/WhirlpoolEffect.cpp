#include "effects/turn_glow/WhirlpoolEffect.h"

#include <typeinfo>

#include "fla/CPicFrame.h"
#include "fla/CPicSprite.h"
#include "foundation/ui/CheckBox.h"
#include "foundation/xml/XmlNode.h"
#include "foundation/xml/XmlWriter.h"

namespace quillora {

WhirlpoolEffect::WhirlpoolEffect() : WhirlpoolEffect("Whirlpool", "Whirlpool") {}

WhirlpoolEffect::WhirlpoolEffect(const char* name, const char* flaStem)
    : StepTableEffect({.name = name,
                       .flaStem = flaStem,
                       .defaultSpeedMs = kDefaultSpeedMs,
                       .durationFrames = [](int64_t n) -> int64_t { return n; },
                       .durationMs = [](int64_t speed) -> int64_t { return speed; },
                       .distanceKey = "radius",
                       .defaultDistance = 50,
                       .distanceLabel = "Radius:",
                       .distanceLabelWidth = 50,
                       .distanceEditWidth = 40,
                       .speedFiltered = false,
                       .maxDistance = CirclePath::kMaxRadius}) {
  clockwise = true;
}

WhirlpoolEffect::~WhirlpoolEffect() = default;

std::unique_ptr<TextEffect> WhirlpoolEffect::clone() const {
  auto copy = std::make_unique<WhirlpoolEffect>();
  copy->copySettings(this);
  return copy;
}

StepPlan WhirlpoolEffect::plan(const StepMeasures&) const {
  return {};
}

std::vector<PathPose> WhirlpoolEffect::circle(int32_t f, bool inClockwise, int64_t room) const {
  const float radius = static_cast<float>(20 * distance);
  std::vector<PathPose> poses;
  CirclePath::appendSteps(poses, f, room,
                          [&](int32_t i) { return CirclePath::whirl(i, f, radius, inClockwise); });
  return poses;
}

bool WhirlpoolEffect::prepareSwf(TextItem&, SwfFileWriter& movie, uint16_t& idCounter) {
  EffectCommon::SwfEffectClip clip;
  if (!clip.begin(*this, movie, idCounter)) return true;
  const int32_t f = msToFrames(speedMs);
  // Without a frame to circle in, the letter is simply there.
  clip.placeStart(CirclePath::state(f > 0 ? CirclePath::kDot : PathPose{}));
  CirclePath::writeSwf(clip, circle(f, clockwise, CirclePath::kFrameLimit - 1));
  clip.finish(movie);
  return true;
}

bool WhirlpoolEffect::prepareFla(TextItem&, FlaDocument& document) {
  EffectCommon::FlaEffectClip clip;
  clip.begin(*this, document, "Whirlpool");
  const int32_t f = msToFrames(speedMs);
  const std::vector<PathPose> poses = circle(f, clockwise, CirclePath::kFrameLimit - 1);
  if (poses.empty()) {
    CirclePath::flaKeyframe(clip, {}, 1).setName("ltr");
    clip.current().setScriptMode(1);
    clip.current().appendScriptLine("stop();");
    return true;
  }
  CirclePath::flaKeyframe(clip, CirclePath::kDot, 1).setName("ltr");
  CirclePath::writeFla(clip, poses, true);
  clip.current().setScriptMode(1);
  clip.current().appendScriptLine("stop();");
  return true;
}

void WhirlpoolEffect::updatePanel() {
  StepTableEffect::updatePanel();
  if (clockwiseCheck) clockwiseCheck->setChecked(clockwise, true);
}

bool WhirlpoolEffect::readPanel() {
  StepTableEffect::readPanel();
  if (clockwiseCheck) clockwise = clockwiseCheck->isChecked();
  return true;
}

void WhirlpoolEffect::copyParameters(const TextEffect& other) {
  if (typeid(other) != typeid(*this)) return;
  EffectCommon::copyFields<WhirlpoolEffect, int32_t, int32_t, bool>(
      *this, other, &WhirlpoolEffect::speedMs, &WhirlpoolEffect::distance, &WhirlpoolEffect::clockwise);
}

void WhirlpoolEffect::setDefaults() {
  StepTableEffect::setDefaults();
  clockwise = true;
}

bool WhirlpoolEffect::createPanel(Dialog* parent, int context, const Rect& rect) {
  return EffectCommon::createPanelSpeedValueClockwise(*this, parent, context, rect, speedRow, distanceRow,
                                                      "Radius:", 50, 40, clockwiseCheck);
}

bool WhirlpoolEffect::destroyPanel() {
  EffectCommon::destroyPanelTwoParams(*this, speedRow, distanceRow);
  clockwiseCheck.reset();
  return true;
}

bool WhirlpoolEffect::readXml(const XmlNode& element, const XmlNode& attributes) {
  StepTableEffect::readXml(element, attributes);
  XmlNode node;
  if (attributes.getItem("clockwise", node)) clockwise = node.getBool();
  return true;
}

bool WhirlpoolEffect::writeXml(XmlWriter& out) {
  StepTableEffect::writeXml(out);
  out.writeRaw("\" clockwise=\"").writeRaw(clockwise ? "true" : "false");
  return true;
}

}  // namespace quillora
