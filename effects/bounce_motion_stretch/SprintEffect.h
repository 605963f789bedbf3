#pragma once
#include <cstdint>

#include "effects/bounce_motion_stretch/StepTableEffect.h"

namespace quillora {

// What the four "Sprint" entrances share: each letter runs in from one stage width away,
// slanted and fading in, stops just short of its place, slants the other way while it
// overshoots and settles upright; a fading copy "sprintltr" runs with it and is gone when
// the letter has settled. Each change of slant takes the bend speed, which is saved with
// the effect but has no place on the panel.
class SprintEffect : public StepTableEffect {
 public:
  ~SprintEffect() override;

  int32_t durationFrames() const override;
  int32_t durationMs() const override;
  // The speed and the bends' speed ("bend_speed"), copied only from an effect of the
  // same class.
  const EffectParameters* parameters() const override;

  // Milliseconds.
  int32_t bendSpeedMs = 300;

 protected:
  struct Variant {
    const char* name;
    const char* flaStem;
    // +1 where the copy keeps to the left of the letter, -1 to the right.
    int32_t copySide;
    // Where the copy and the letter start, in stage widths.
    int32_t copyStartWidths;
    int32_t letterStartWidths;
    // The slant of the run, degrees.
    double slant;
  };

  explicit SprintEffect(const Variant& variant);

  StepPlan plan(const StepMeasures& m) const override;

 private:
  Variant variant_;
};

}  // namespace quillora
