#include "effects/exit_entrance/SpinExitEffect.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <type_traits>
#include <typeinfo>

#include "fla/CPicFrame.h"
#include "fla/CPicSprite.h"
#include "fla/FlaColorTransform.h"
#include "foundation/ui/CheckBox.h"
#include "foundation/ui/EditField.h"
#include "foundation/ui/StaticText.h"
#include "foundation/xml/XmlNode.h"
#include "foundation/xml/XmlWriter.h"
#include "swf/DefineSpriteTag.h"
#include "swf/FixedPoint.h"
#include "swf/PlaceObject2Tag.h"
#include "swf/SwfColorTransformWithAlpha.h"
#include "swf/SwfMatrix.h"

namespace quillora {

namespace {

constexpr double kSpinExitRadiansPerDegree = 0.017453292519943295;
// A sprite holds no more frames than this.
constexpr int32_t kSpinExitMostFrames = 0xFFFF;
// End points are pixels; in twips they stay within 32 bits.
constexpr int32_t kMostEndPixels = std::numeric_limits<int32_t>::max() / 20;
constexpr uint8_t kSpinExitSpinningOptions = 6;
constexpr uint8_t kSpinExitClockwiseDirection = 1;
constexpr uint8_t kSpinExitCounterClockwiseDirection = 2;
// Spin Away shrinks to a tenth in the authoring tool's tween.
constexpr double kSpinExitFlaEndScale = 0.1;

constexpr int kRotateLabelId = 6100;
constexpr int kRotateEditId = 6101;
constexpr int kCounterClockwiseId = 6102;
constexpr int kSpeedLabelId = 6103;
constexpr int kEndXLabelId = 6106;
constexpr int kEndXEditId = 6107;
constexpr int kEndYLabelId = 6108;
constexpr int kEndYEditId = 6109;

// Lays out a row from left to right, each control the gap right of the previous one.
class Row {
 public:
  Row(Dialog* parent, int x, int y) : parent_(parent), x_(x), y_(y), bottom_(y) {}
  template <class Control>
  std::unique_ptr<Control> add(int id, int width, const char* text, int filter = 0) {
    auto control = std::make_unique<Control>();
    const Rect rect{x_, y_, x_ + width, y_ + control->defaultHeight()};
    control->create(parent_, id, rect, text);
    if constexpr (std::is_same_v<Control, EditField>) {
      if (filter != 0) control->setInputFilter(filter);
    }
    x_ = rect.right + control->horizontalGap();
    bottom_ = std::max(bottom_, rect.bottom);
    gap_ = control->verticalGap();
    return control;
  }
  // Where the next row starts.
  int next() const { return bottom_ + gap_; }

 private:
  Dialog* parent_;
  int x_;
  int y_;
  int bottom_;
  int gap_ = 8;
};

int32_t endPixels(int32_t value) {
  return std::clamp(value, -kMostEndPixels, kMostEndPixels);
}

}  // namespace

SpinExitEffect::SpinExitEffect(const char* name, bool travels) : travels_(travels) {
  setName(name, true);
  resetToDefaults();
}

SpinExitEffect::~SpinExitEffect() = default;

int32_t SpinExitEffect::durationFrames() const {
  return EffectCommon::durationFramesFromSpeed(*this, speedMs);
}

int32_t SpinExitEffect::durationMs() const {
  return EffectCommon::durationMsFromSpeed(speedMs);
}

void SpinExitEffect::animateSwfLetterOut(int letterIndex, LetterLayout* letter, LetterPlacement* placement,
                                         uint16_t&, uint16_t&) {
  if (letter == nullptr || placement == nullptr || itemSprite == nullptr) return;
  // A spin shorter than a frame still takes one: the letter ends invisible at once.
  const int32_t n = std::clamp(durationFrames(), 1, kSpinExitMostFrames);
  if (usesLetterClip) EffectCommon::replaceSwfLetterForExit(*this, letterIndex, *letter, *placement, false);

  double scale = 1.0;
  double alpha = 1.0;
  double theta = 0.0;
  int64_t x = placement->x;
  int64_t y = placement->y;
  const double angleStep = (clockwise ? 1.0 : -1.0) * (static_cast<double>(rotateCount) * 360 / n);
  const int64_t dx = (int64_t{endX} * 20 - placement->x) / n;
  const int64_t dy = (int64_t{endY} * 20 - placement->y) / n;
  for (int32_t i = 1; i <= n; ++i) {
    if (travels_) {
      scale = scale - 1.0 / n;
      x += dx;
      y += dy;
    } else {
      scale = 1.0;
    }
    alpha = alpha - 1.0 / n;
    if (alpha < 0.0) alpha = 0.0;
    theta = theta + angleStep;
    // Whole degrees of the turn, within one turn (the sign kept).
    const double turned = std::trunc(std::fmod(theta, 360.0));
    auto matrix = std::make_unique<SwfMatrix>();
    matrix->translateX = static_cast<int32_t>(x);
    matrix->translateY = static_cast<int32_t>(y);
    if (turned != 0.0) {
      const double r = turned * kSpinExitRadiansPerDegree;
      matrix->setRotateSkew0(toFixed16(std::sin(r) * scale));
      matrix->setRotateSkew1(toFixed16(-std::sin(r) * scale));
      // The cosine of the angle as single precision holds it.
      matrix->scaleX = matrix->scaleY =
          toFixed16(std::cos(static_cast<double>(static_cast<float>(r))) * scale);
    } else {
      matrix->scaleX = matrix->scaleY = toFixed16(scale);
    }
    matrix->hasScale = true;
    auto move = std::make_unique<PlaceObject2Tag>();
    move->depth = letter->depth;
    move->move = true;
    move->setMatrix(std::move(matrix));
    auto transform = std::make_unique<SwfColorTransformWithAlpha>();
    transform->setAlphaMultiplier(static_cast<int32_t>(alpha * 256 + 0.5), true);
    move->setColorTransform(std::move(transform));
    itemSprite->addTagToFrame(std::move(move), letter->startFrame + i - 1);
  }
  // No removal: the letter ends invisible.
}

void SpinExitEffect::animateFlaLetterOut(int letterIndex, LetterLayout* letter, LetterPlacement* placement) {
  if (letter == nullptr || placement == nullptr || letter->flaLayer == nullptr) return;
  EffectCommon::FlaExitKeyframes keyframes(*this, letterIndex, *letter, *placement);
  // One frame longer than the one-tween exits: the spin takes all of its frames.
  if (keyframes.tween(msToFrames(speedMs), 0, kSpinExitSpinningOptions) != nullptr) {
    keyframes.frame()->setRotateDirection(clockwise ? kSpinExitClockwiseDirection
                                                    : kSpinExitCounterClockwiseDirection);
    keyframes.frame()->setRotateCount(rotateCount);
  }
  CPicSprite* end = keyframes.end();
  if (end == nullptr) return;
  if (travels_) {
    end->setAlpha(0.0);
    end->setMatrix(makeFlaMatrix(endX * 20, endY * 20, kSpinExitFlaEndScale, kSpinExitFlaEndScale, 0, 0),
                   true);
  } else {
    auto transparent = std::make_unique<FlaColorTransform>();
    transparent->alphaMultiplier = 0;
    end->setColorTransform(std::move(transparent));
  }
  // No empty keyframe: the letter ends invisible.
}

void SpinExitEffect::copyParameters(const TextEffect& other) {
  if (typeid(other) != typeid(*this)) return;
  EffectCommon::copyFields(*this, other, &SpinExitEffect::speedMs, &SpinExitEffect::rotateCount,
                           &SpinExitEffect::clockwise, &SpinExitEffect::endX, &SpinExitEffect::endY);
}

void SpinExitEffect::setDefaults() {
  applyUnit = kLetter;
  applyDelayMs = 500;
  rotateCount = 1;
  clockwise = true;
  endX = 100;
  endY = -100;
  speedMs = 2000;
}

bool SpinExitEffect::createPanel(Dialog* parent, int context, const Rect& rect) {
  panelParent = parent;
  panelContext = context;
  int x = rect.left;
  int y = rect.top;
  if ((flags & kWholeText) == 0) {
    addApplyControls(parent, context, x, y, true);
    addDisplayControls(parent, context, x, y);
  }
  Row turns(parent, rect.left, y);
  rotateLabel = turns.add<StaticText>(kRotateLabelId, 40, "Rotate:");
  rotateEdit = turns.add<EditField>(kRotateEditId, 25, "", EditField::kDigits);
  counterClockwiseCheck = turns.add<CheckBox>(kCounterClockwiseId, 120, "Counter-Clockwise");
  Row speed(parent, rect.left, turns.next());
  speedRow.label = speed.add<StaticText>(kSpeedLabelId, 40, "Speed:");
  speedRow.edit = speed.add<EditField>(kSpeedLabelId + 1, 50, "", EditField::kUnsignedDecimal);
  speedRow.seconds = speed.add<StaticText>(kSpeedLabelId + 2, 20, "sec");
  if (travels_) {
    Row end(parent, rect.left, speed.next());
    endXLabel = end.add<StaticText>(kEndXLabelId, 45, "End X:");
    endXEdit = end.add<EditField>(kEndXEditId, 40, "", EditField::kSignedInteger);
    endYLabel = end.add<StaticText>(kEndYLabelId, 45, "End Y:");
    endYEdit = end.add<EditField>(kEndYEditId, 40, "", EditField::kSignedInteger);
  }
  updatePanel();
  return true;
}

void SpinExitEffect::updatePanel() {
  if ((flags & kWholeText) == 0) {
    showApplySettings();
    showDisplaySettings();
  }
  if (rotateEdit) rotateEdit->setInt(rotateCount, true);
  if (counterClockwiseCheck) counterClockwiseCheck->setChecked(!clockwise, true);
  EffectCommon::showSeconds(speedRow.edit.get(), speedMs);
  if (endXEdit) endXEdit->setInt(endX, true);
  if (endYEdit) endYEdit->setInt(endY, true);
}

bool SpinExitEffect::readPanel() {
  if ((flags & kWholeText) != 0) {
    applyUnit = kAll;
  } else {
    readApplySettings();
    readDisplaySettings();
  }
  if (rotateEdit) rotateCount = std::max(rotateEdit->getInt(), 0);
  if (counterClockwiseCheck) clockwise = !counterClockwiseCheck->isChecked();
  if (speedRow.edit) speedMs = EffectCommon::readSeconds(speedRow.edit.get());
  if (endXEdit) endX = endPixels(endXEdit->getInt());
  if (endYEdit) endY = endPixels(endYEdit->getInt());
  return true;
}

bool SpinExitEffect::destroyPanel() {
  if ((flags & kWholeText) == 0) {
    removeApplyControls();
    removeDisplayControls();
  }
  rotateLabel.reset();
  rotateEdit.reset();
  counterClockwiseCheck.reset();
  speedRow.destroy();
  endXLabel.reset();
  endXEdit.reset();
  endYLabel.reset();
  endYEdit.reset();
  return true;
}

bool SpinExitEffect::readXml(const XmlNode&, const XmlNode& attributes) {
  EffectCommon::readXmlSpeed(*this, attributes, speedMs);
  EffectCommon::readXmlInt(attributes, "rotate_count", rotateCount, 0, std::numeric_limits<int32_t>::max());
  XmlNode node;
  if (attributes.getItem("rotate_cw", node)) clockwise = node.getBool();
  if (travels_) {
    EffectCommon::readXmlInt(attributes, "end_x", endX, -kMostEndPixels, kMostEndPixels);
    EffectCommon::readXmlInt(attributes, "end_y", endY, -kMostEndPixels, kMostEndPixels);
  }
  return true;
}

bool SpinExitEffect::writeXml(XmlWriter& out) {
  EffectCommon::writeXmlSpeed(*this, out, speedMs);
  out.writeRaw("\" rotate_count=\"").writeLong(rotateCount);
  out.writeRaw("\" rotate_cw=\"").writeBool(clockwise);
  if (travels_) {
    out.writeRaw("\" end_x=\"").writeLong(endX);
    out.writeRaw("\" end_y=\"").writeLong(endY);
  }
  return true;
}

}  // namespace quillora
