#pragma once
#include <cstdint>
#include <memory>

#include "effects/bounce_motion_stretch/StepTableEffect.h"

namespace quillora {

// The entrance "Rubber": each letter stands on its place for the turn delay, then narrows
// to half its width while growing ten times as tall, and springs back in five wobbles of
// its height, 200 ms each. It never moves or fades.
class RubberEffect : public StepTableEffect {
 public:
  static constexpr int32_t kDefaultSpeedMs = 1000;
  static constexpr int32_t kDefaultDelayMs = 500;
  static constexpr int32_t kWobbleMs = 200;
  static constexpr int32_t kDelayLabelId = 6003;

  RubberEffect();
  ~RubberEffect() override;
  std::unique_ptr<TextEffect> clone() const override;

  int32_t durationMs() const override;
  void updatePanel() override;
  bool readPanel() override;
  void copyParameters(const TextEffect& other) override;
  void setDefaults() override;
  bool createPanel(Dialog* parent, int context, const Rect& rect) override;
  bool destroyPanel() override;
  bool readXml(const XmlNode& element, const XmlNode& attributes) override;
  bool writeXml(XmlWriter& out) override;

  // Milliseconds the letter waits before it stretches.
  int32_t rubberDelayMs = kDefaultDelayMs;
  // "Turn Delay:", its seconds edit and "sec".
  EffectCommon::SpeedRow delayRow;

 protected:
  StepPlan plan(const StepMeasures& m) const override;
};

}  // namespace quillora
