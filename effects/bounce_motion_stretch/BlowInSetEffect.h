#pragma once
#include <cstdint>

#include "effects/bounce_motion_stretch/StepTableEffect.h"

namespace quillora {

// What "Blow In" and "Blow In Bounce" share: the speed and the two start scales, their
// panel, their XML form and their defaults. Both name their FLA symbol "BlowIn_FX<n>".
class BlowInSetEffect : public StepTableEffect {
 public:
  static constexpr int32_t kDefaultSpeedMs = 1000;
  static constexpr double kDefaultStartScale = 20.0;
  static constexpr int kScaleXLabelId = 6003;
  static constexpr int kScaleYLabelId = 6005;

  ~BlowInSetEffect() override;

  void updatePanel() override;
  bool readPanel() override;
  void copyParameters(const TextEffect& other) override;
  void setDefaults() override;
  bool createPanel(Dialog* parent, int context, const Rect& rect) override;
  bool destroyPanel() override;
  bool readXml(const XmlNode& element, const XmlNode& attributes) override;
  bool writeXml(XmlWriter& out) override;

  // Factors of the letter's size the letter starts at, across and up.
  double startScaleX = kDefaultStartScale;
  double startScaleY = kDefaultStartScale;
  // "Start Scale X:" and "Start Scale Y:" with their edits, on one row.
  EffectCommon::ValueRow scaleXRow;
  EffectCommon::ValueRow scaleYRow;

 protected:
  explicit BlowInSetEffect(const char* name);
};

}  // namespace quillora
