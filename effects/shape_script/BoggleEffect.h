#pragma once
#include <cstdint>
#include <memory>

#include "effects/bounce_motion_stretch/StepTableEffect.h"

namespace quillora {

// The entrance "Boggle": each letter shakes at random for the shake time (right and down
// by up to half its font size in pixels, a new place every frame), then blows up to twenty
// times its size while fading to a fifth and comes back over the zoom time each way. The
// shake time is the speed of the panel and of the file, saved as "shake".
class BoggleEffect : public StepTableEffect {
 public:
  static constexpr int32_t kDefaultShakeMs = 1000;
  static constexpr int32_t kDefaultZoomMs = 300;

  BoggleEffect();
  ~BoggleEffect() override;
  std::unique_ptr<TextEffect> clone() const override;

  int32_t durationFrames() const override;
  int32_t durationMs() const override;
  // The shake time (shake, captioned "Shake:") and the zoom time, copied only.
  const EffectParameters* parameters() const override;

  // Milliseconds of each half of the zoom; neither shown nor saved, but copied.
  int32_t zoomMs = kDefaultZoomMs;

 protected:
  // Draws new jitter places on every call: each build shakes its own way.
  StepPlan plan(const StepMeasures& m) const override;
};

}  // namespace quillora
