#pragma once
#include <cstdint>
#include <memory>
#include <vector>

#include "effects/bounce_motion_stretch/StepTableEffect.h"
#include "engine/CirclePath.h"

namespace quillora {

// The entrance "Wide Turn": each letter grows from a dot into a wide flat band while it
// swings almost once round a circle through its place (clockwise, centred `radius` pixels
// to its right), spinning and fading in; then it shrinks back to its shape. The circle is
// written frame by frame, the shrink is a tween.
class WideTurnEffect : public StepTableEffect {
 public:
  static constexpr int32_t kDefaultSpeedMs = 2000;

  WideTurnEffect();
  ~WideTurnEffect() override;
  std::unique_ptr<TextEffect> clone() const override;
  bool prepareFla(TextItem& item, FlaDocument& document) override;
  bool prepareSwf(TextItem& item, SwfFileWriter& movie, uint16_t& idCounter) override;

  // One quantity of a sweep: base + change x the step's ease-in fraction s = (i / n)^2, or
  // its ease-out fraction (i / n)(2 - i / n).
  struct SweepValue {
    double base;
    double change;
    bool easeOut = false;
  };
  // A sweep of the circle over the longer (0.7 of the frames) or shorter share of them.
  struct Sweep {
    bool longShare;
    SweepValue theta;
    SweepValue spin;
    SweepValue scaleX;
    SweepValue scaleY;
    SweepValue alpha;
  };
  // The sweeps and where the shrink starts.
  struct Shape {
    std::vector<Sweep> sweeps;
    double settleScaleY;
    double settleAlpha;
  };

  // The poses of all sweep steps for F = msToFrames(speed), as many as fit into room.
  std::vector<PathPose> sweepPoses(int32_t f, int64_t room) const;
  // The pose the shrink starts from.
  PathPose settleStart() const;

 protected:
  WideTurnEffect(const char* name, const Shape& shape, int64_t (*durationFrames)(int64_t),
                 int64_t (*durationMs)(int64_t), bool filtered);

  // Only the length counts: the builders write the path themselves.
  StepPlan plan(const StepMeasures& m) const override;

 private:
  Shape shape_;
};

}  // namespace quillora
