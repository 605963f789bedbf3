#pragma once
#include <cstdint>
#include <memory>

#include "effects/bounce_motion_stretch/StepTableEffect.h"

namespace quillora {

// The entrance "Ripple": the letter comes in from the left along a zigzag of four legs
// that alternately rise and fall by the vertical distance while it advances by the
// horizontal distance per leg; at the two peaks it is ten times as wide and faded to 40 %.
// Negative distances mirror the path. `distance` holds the horizontal distance.
class RippleEffect : public StepTableEffect {
 public:
  static constexpr int32_t kDefaultSpeedMs = 2000;
  static constexpr int32_t kDefaultDistance = 50;
  static constexpr int32_t kHorizontalLabelId = 6003;
  static constexpr int32_t kVerticalLabelId = 6005;
  // Pixels either way: four legs of the distance in twips stay within 32 bits.
  static constexpr int32_t kMaxOffset = 26843545;

  RippleEffect();
  ~RippleEffect() override;
  std::unique_ptr<TextEffect> clone() const override;
  void updatePanel() override;
  bool readPanel() override;
  void copyParameters(const TextEffect& other) override;
  void setDefaults() override;
  bool createPanel(Dialog* parent, int context, const Rect& rect) override;
  bool destroyPanel() override;
  bool readXml(const XmlNode& element, const XmlNode& attributes) override;
  bool writeXml(XmlWriter& out) override;

  // Pixels the letter rises (falls when negative) to the first peak.
  int32_t verticalDistance = kDefaultDistance;
  // "H Distance:" and "V Distance:" with their edits, on one row.
  EffectCommon::ValueRow horizontalRow;
  EffectCommon::ValueRow verticalRow;

 protected:
  StepPlan plan(const StepMeasures& m) const override;
};

}  // namespace quillora
