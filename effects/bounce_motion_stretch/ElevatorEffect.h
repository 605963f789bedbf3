#pragma once
#include <cstdint>
#include <memory>
#include <optional>
#include <utility>

#include "effects/bounce_motion_stretch/WholeTextEffect.h"

namespace quillora {

// The whole-text entrance "Elevator": each text line comes in as two half-transparent
// copies, from one stage width to the right and to the left, that speed up toward the
// item's origin, meet there halfway through and then shrink and fade out together.
class ElevatorEffect : public WholeTextEffect {
 public:
  ElevatorEffect();
  ~ElevatorEffect() override;
  std::unique_ptr<TextEffect> clone() const override;

 protected:
  std::optional<std::pair<uint16_t, LineSpot>> animateSwfLine(DefineSpriteTag& sprite, const Line& line,
                                                              const Measures& m) override;
  std::pair<CPicLayer*, LineSpot> animateFlaLine(FlaTimeline& timeline, const Line& line,
                                                 const Measures& m) override;
};

}  // namespace quillora
