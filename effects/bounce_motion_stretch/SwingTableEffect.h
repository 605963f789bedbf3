#pragma once
#include <cstdint>

#include "effects/bounce_motion_stretch/StepTableEffect.h"

namespace quillora {

// What the swinging entrances share: shown at rest, the letter swings out to one side and
// back, then out to the other side and back, a set number of times, and rests. Each
// outward step eases out, each return eases in; the class gives the outward state.
class SwingTableEffect : public StepTableEffect {
 public:
  // The most swings the builds make.
  static constexpr int32_t kMaxSwayCount = 999;

  ~SwingTableEffect() override;

  int32_t durationFrames() const override;
  int32_t durationMs() const override;
  // The speed, the count and the travels the class has ("x_distance", "y_distance"),
  // copied only from an effect of the same class.
  const EffectParameters* parameters() const override;

  // Full swings.
  int32_t swayCount = 0;
  // Pixels, in the classes with travel edits (0 in the others).
  int32_t xDistance = 0;
  int32_t yDistance = 0;

 protected:
  enum class Travel : uint8_t { kNone, kY, kXY };
  // The letter's state at the end of the first outward step, from n, the font size and
  // the travel in twips; the second outward step mirrors its offsets and angles.
  using OutState = StepState (*)(const StepMeasures& m, int32_t x, int32_t y);

  SwingTableEffect(const char* name, const char* flaStem, Travel travel, OutState out);

  StepPlan plan(const StepMeasures& m) const override;

 private:
  Travel travel_;
  OutState out_;
};

}  // namespace quillora
