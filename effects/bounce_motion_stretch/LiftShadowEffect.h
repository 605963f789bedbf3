#pragma once
#include <cstdint>
#include <memory>

#include "effects/bounce_motion_stretch/StepTableEffect.h"

namespace quillora {

// The entrance "Lift Shadow": each letter starts on its shadow, a copy filled with the
// shadow colour at an offset from its place, and slides off it to its place; the shadow
// stays where it is.
class LiftShadowEffect : public StepTableEffect {
 public:
  LiftShadowEffect();
  ~LiftShadowEffect() override;
  std::unique_ptr<TextEffect> clone() const override;

  void updatePanel() override;
  bool readPanel() override;
  void copyParameters(const TextEffect& other) override;
  void setDefaults() override;
  bool createPanel(Dialog* parent, int context, const Rect& rect) override;
  bool destroyPanel() override;
  bool readXml(const XmlNode& element, const XmlNode& attributes) override;
  bool writeXml(XmlWriter& out) override;

  static constexpr uint32_t kDefaultShadowColor = 0x808080;

  // Pixels: the shadow's offset from the letter's place.
  int32_t shadowX = 5;
  int32_t shadowY = 5;
  // 0xBBGGRR.
  uint32_t shadowColor = kDefaultShadowColor;
  EffectCommon::ValueRow xRow;
  EffectCommon::ValueRow yRow;
  EffectCommon::ColorRow colorRow;

 protected:
  StepPlan plan(const StepMeasures& m) const override;
};

}  // namespace quillora
