#include "effects/exit_entrance/SplitStretchEffect.h"

#include <algorithm>
#include <limits>
#include <typeinfo>

#include "fla/CPicSprite.h"
#include "fla/FlaMatrix.h"
#include "foundation/ui/EditField.h"
#include "foundation/xml/XmlNode.h"
#include "foundation/xml/XmlWriter.h"

namespace quillora {

namespace {

constexpr double kStretchCopyAlpha = 0.5;
// The copy grows more opaque while it reaches half the stretch, then fades away.
constexpr double kStretchMidAlpha = 0.8;
// The copy has a name of its own: were it named "ltr" like the letter, the letter's
// character would reach only one of the two.
constexpr const char* kStretchCopyName = "stretchltr";
constexpr int kStretchLabelWidth = 40;
constexpr int kStretchEditWidth = 50;
constexpr uint8_t kSplitStretchPlainTween = 2;

}  // namespace

SplitStretchEffect::SplitStretchEffect(const char* name, Axis axis)
    : SpeedClipEffect({name, 500, false, true}), axis_(axis) {
  resetToDefaults();
}

SplitStretchEffect::~SplitStretchEffect() = default;

bool SplitStretchEffect::prepareSwf(TextItem&, SwfFileWriter& movie, uint16_t& idCounter) {
  EffectCommon::SwfEffectClip clip;
  if (!clip.begin(*this, movie, idCounter)) return true;
  // A speed below half a frame still fades the letter in, in one frame.
  const int32_t frames = std::max(durationFrames(), 1);
  const int32_t half = frames / 2;
  const int32_t rest = frames - half;

  clip.placeCopy(1, "ltr", 0, 0, 0.0);
  Tween fade;
  fade.flags = Tween::kAlpha;
  fade.startMultipliers[3] = 0.0;
  clip.step(fade, frames, 0);

  clip.placeTakeOverCopy(2, kStretchCopyName, 0, 0, 0, kStretchCopyAlpha);
  Tween grow;
  grow.flags = Tween::kScale | Tween::kAlpha;
  grow.endScaleX = scaleX(stretch * 0.5);
  grow.endScaleY = scaleY(stretch * 0.5);
  grow.startMultipliers[3] = kStretchCopyAlpha;
  grow.endMultipliers[3] = kStretchMidAlpha;
  clip.step(grow, half, 0);
  grow.continueFrom(grow);
  grow.endScaleX = scaleX(stretch);
  grow.endScaleY = scaleY(stretch);
  grow.endMultipliers[3] = 0.0;
  clip.step(grow, rest - 1, 0);
  clip.removeCopy();
  // The letter's fade ends in frame N; the stop follows it.
  clip.finish(movie, frames + 1);
  return true;
}

bool SplitStretchEffect::prepareFla(TextItem&, FlaDocument& document) {
  const int32_t frames = durationFrames();
  const int32_t half = frames / 2;
  const int32_t rest = frames - half;
  EffectCommon::FlaEffectClip clip;
  // Both axes keep one symbol name.
  clip.begin(*this, document, "SplitTall", "Letter");
  CPicSprite& letter = clip.tweenKeyframe(frames, 0);
  letter.setName("ltr");
  letter.setAlpha(0.0);
  clip.stopKeyframe();

  clip.addLayer(nullptr);
  CPicSprite& start = clip.tweenKeyframe(half, 0, kSplitStretchPlainTween);
  start.setName(kStretchCopyName);
  start.setAlpha(kStretchCopyAlpha);
  clip.tellTakeOver(kStretchCopyName);
  CPicSprite& middle = clip.tweenKeyframe(rest - 1, 0, kSplitStretchPlainTween);
  middle.setName(kStretchCopyName);
  middle.setAlpha(kStretchMidAlpha);
  middle.setMatrix(makeFlaMatrix(0, 0, scaleX(stretch * 0.5), scaleY(stretch * 0.5), 0, 0), true);
  CPicSprite& end = clip.plainKeyframe(1);
  end.setAlpha(0.0);
  end.setMatrix(makeFlaMatrix(0, 0, scaleX(stretch), scaleY(stretch), 0, 0), true);
  return true;
}

void SplitStretchEffect::updatePanel() {
  EffectCommon::updatePanelSpeedDecimal(*this, speedRow.edit.get(), speedMs, stretchRow.edit.get(), stretch);
}

bool SplitStretchEffect::readPanel() {
  const double before = stretch;
  EffectCommon::readPanelSpeedScale(*this, speedRow.edit.get(), speedMs, stretchRow.edit.get(), stretch);
  stretch = EffectCommon::stretchWithinRange(stretch, before);
  return true;
}

void SplitStretchEffect::copyParameters(const TextEffect& other) {
  if (typeid(other) != typeid(*this)) return;
  EffectCommon::copyParametersSpeedDouble<SplitStretchEffect>(*this, other, &SplitStretchEffect::speedMs,
                                                              &SplitStretchEffect::stretch);
}

void SplitStretchEffect::setDefaults() {
  SpeedClipEffect::setDefaults();
  stretch = kDefaultStretch;
}

bool SplitStretchEffect::createPanel(Dialog* parent, int context, const Rect& rect) {
  return EffectCommon::createPanelSpeedDecimal(*this, parent, context, rect, speedRow, stretchRow,
                                               "Stretch:", kStretchLabelWidth, kStretchEditWidth);
}

bool SplitStretchEffect::destroyPanel() {
  return EffectCommon::destroyPanelTwoParams(*this, speedRow, stretchRow);
}

bool SplitStretchEffect::readXml(const XmlNode& element, const XmlNode& attributes) {
  SpeedClipEffect::readXml(element, attributes);
  XmlNode node;
  if (attributes.getItem("stretch", node)) {
    stretch =
        EffectCommon::stretchWithinRange(node.getDouble(std::numeric_limits<double>::quiet_NaN()), stretch);
  }
  return true;
}

bool SplitStretchEffect::writeXml(XmlWriter& out) {
  SpeedClipEffect::writeXml(out);
  out.writeRaw("\" stretch=\"").writeDouble(stretch);
  return true;
}

}  // namespace quillora
