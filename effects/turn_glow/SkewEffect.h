#pragma once
#include <cstdint>
#include <memory>

#include "effects/bounce_motion_stretch/StepTableEffect.h"

namespace quillora {

class CheckBox;

// The entrance "Skew": each letter comes in upside down, stretched eighty times in height
// and invisible, and turns upright as it shrinks to its size and fades in, anticlockwise
// or clockwise. Its speed is saved as fade_speed.
class SkewEffect : public StepTableEffect {
 public:
  static constexpr int32_t kDefaultSpeedMs = 2000;
  static constexpr int kClockwiseId = 6003;

  SkewEffect();
  ~SkewEffect() override;
  std::unique_ptr<TextEffect> clone() const override;
  void updatePanel() override;
  bool readPanel() override;
  void copyParameters(const TextEffect& other) override;
  void setDefaults() override;
  bool createPanel(Dialog* parent, int context, const Rect& rect) override;
  bool destroyPanel() override;
  bool readXml(const XmlNode& element, const XmlNode& attributes) override;
  bool writeXml(XmlWriter& out) override;

  bool clockwise = false;
  std::unique_ptr<CheckBox> clockwiseCheck;

 protected:
  StepPlan plan(const StepMeasures& m) const override;
};

}  // namespace quillora
