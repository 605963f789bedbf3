#pragma once
#include <cstdint>

#include "effects/bounce_motion_stretch/StepTableEffect.h"

namespace quillora {

// What the four "Funnel" entrances share: the speed, the distance the letter travels and
// the offset across its travel it starts at, their panel and XML form. Each letter starts
// invisible, ten times as long across its travel, and moves straight onto its place,
// narrowing and fading in at an even pace. The classes differ in their direction only.
class FunnelSetEffect : public StepTableEffect {
 public:
  static constexpr int32_t kDefaultSpeedMs = 1000;
  static constexpr int32_t kDefaultDistance = 100;
  static constexpr int32_t kDistanceLabelId = 6003;
  static constexpr int32_t kStartLabelId = 6005;
  // Both offsets are pixels; the builds take them as far as this either way.
  static constexpr int32_t kMaxOffset = EffectCommon::kMostDistancePixels;

  ~FunnelSetEffect() override;

  // The speed, the distance and the start offset (speed, distance, start_at), the offsets
  // side by side in one row; copied only from an effect of the same class.
  const EffectParameters* parameters() const override;

  // Pixels across the travel the letter starts at (the travel's length is `distance`).
  int32_t startAt = 0;

 protected:
  // The way the letter travels onto its place.
  enum class Travel { kDown, kUp, kLeft, kRight };
  FunnelSetEffect(const char* name, const char* flaStem, Travel travel);

  StepPlan plan(const StepMeasures& m) const override;

 private:
  Travel travel_;
};

}  // namespace quillora
