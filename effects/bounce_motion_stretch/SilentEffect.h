#pragma once
#include <cstdint>
#include <memory>
#include <optional>
#include <utility>

#include "effects/bounce_motion_stretch/WholeTextEffect.h"

namespace quillora {

// The whole-text entrance "Silent": each text line shows up in its place, small and
// faint, grows to full size while it turns opaque, then widens and fades out.
class SilentEffect : public WholeTextEffect {
 public:
  SilentEffect();
  ~SilentEffect() override;
  std::unique_ptr<TextEffect> clone() const override;

 protected:
  std::optional<std::pair<uint16_t, LineSpot>> animateSwfLine(DefineSpriteTag& sprite, const Line& line,
                                                              const Measures& m) override;
  std::pair<CPicLayer*, LineSpot> animateFlaLine(FlaTimeline& timeline, const Line& line,
                                                 const Measures& m) override;
};

}  // namespace quillora
