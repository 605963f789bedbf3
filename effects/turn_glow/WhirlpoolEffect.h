#pragma once
#include <cstdint>
#include <memory>
#include <vector>

#include "effects/bounce_motion_stretch/StepTableEffect.h"
#include "engine/CirclePath.h"

namespace quillora {

// The entrance "Whirlpool": each letter grows from a dot and runs once round a circle
// through its place, `radius` pixels across half, spinning a whole turn and fading in,
// faster and faster; clockwise round a centre to its right, or the other way round a
// centre to its left. The path is written frame by frame.
class WhirlpoolEffect : public StepTableEffect {
 public:
  static constexpr int32_t kDefaultSpeedMs = 2000;

  WhirlpoolEffect();
  ~WhirlpoolEffect() override;
  std::unique_ptr<TextEffect> clone() const override;
  bool prepareFla(TextItem& item, FlaDocument& document) override;
  bool prepareSwf(TextItem& item, SwfFileWriter& movie, uint16_t& idCounter) override;
  // The speed, the radius and the way round (speed, radius, clockwise), the radius and the
  // "Clockwise" check box in one row; copied only from an effect of the same class.
  const EffectParameters* parameters() const override;

  // `radius` is the distance (pixels).
  bool clockwise = true;

  // Steps 1 .. F of the circle in one direction, at most room of them.
  std::vector<PathPose> circle(int32_t f, bool inClockwise, int64_t room) const;

 protected:
  WhirlpoolEffect(const char* name, const char* flaStem);

  // Only the length counts: the builders write the path themselves.
  StepPlan plan(const StepMeasures& m) const override;
};

}  // namespace quillora
