#pragma once
#include <cstdint>
#include <memory>

#include "effects/bounce_motion_stretch/StepTableEffect.h"

namespace quillora {

// The entrance "Double Dip": the letter swells from half opacity to the scale factor, dips
// to half size while it turns over, swells again upside down, dips turning on round, and
// settles at its normal size. Five legs of one speed each.
class DoubleDipEffect : public StepTableEffect {
 public:
  static constexpr int32_t kDefaultSpeedMs = 800;
  static constexpr double kDefaultScale = 3.0;
  static constexpr int32_t kScaleLabelId = 6003;

  DoubleDipEffect();
  ~DoubleDipEffect() override;
  std::unique_ptr<TextEffect> clone() const override;
  void updatePanel() override;
  bool readPanel() override;
  void copyParameters(const TextEffect& other) override;
  void setDefaults() override;
  bool createPanel(Dialog* parent, int context, const Rect& rect) override;
  bool destroyPanel() override;
  bool readXml(const XmlNode& element, const XmlNode& attributes) override;
  bool writeXml(XmlWriter& out) override;

  // How large the letter swells, times its size.
  double scale_factor = kDefaultScale;
  // "Scale:" and its digits-only edit.
  EffectCommon::ValueRow scaleRow;

 protected:
  StepPlan plan(const StepMeasures& m) const override;
};

}  // namespace quillora
