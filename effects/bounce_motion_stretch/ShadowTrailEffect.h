#pragma once
#include <cstdint>
#include <memory>

#include "effects/bounce_motion_stretch/StepTableEffect.h"

namespace quillora {

// The entrance "Shadow Trail": each letter slides in from a start offset, easing out, and
// a trail of shadows, each fainter than the one before, leaves the same point one after
// another 100 ms apart and vanishes on reaching the letter's place. "Shadow Trail Scaled"
// (the scaled variant) also grows the letter and its shadows from a hundredth of their size.
class ShadowTrailEffect : public StepTableEffect {
 public:
  ShadowTrailEffect();
  ~ShadowTrailEffect() override;
  std::unique_ptr<TextEffect> clone() const override;
  // The speed, the most shadows and where they start, copied only from an effect of the
  // same class.
  const EffectParameters* parameters() const override;

  int32_t durationFrames() const override;
  int32_t durationMs() const override;

  // A longer trail would only pile up copies; the edit takes digits only.
  static constexpr int32_t kMaxShadows = 100;
  static constexpr int32_t kDefaultMaxShadows = 5;
  static constexpr int32_t kDefaultShadowX = -100;

  int32_t maxShadows = kDefaultMaxShadows;
  // Pixels from the letter's place where the letter and the shadows start.
  int32_t shadowX = kDefaultShadowX;
  int32_t shadowY = 0;

 protected:
  ShadowTrailEffect(const char* name, bool scaled);

  StepPlan plan(const StepMeasures& m) const override;

 private:
  // maxShadows within its range, and fewer when each slide takes slideFrames: the
  // shadows' slides together take no more frames than one sprite holds. Each shadow
  // writes a placement in every frame of its slide, so a trail of long slides would
  // otherwise write a hundred sprites' worth of tags.
  int32_t shadowCount(int32_t slideFrames) const;

  bool scaled_;
};

}  // namespace quillora
