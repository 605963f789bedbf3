#pragma once
#include <cstdint>
#include <memory>
#include <optional>
#include <utility>

#include "effects/bounce_motion_stretch/WholeTextEffect.h"

namespace quillora {

// The whole-text entrance "Splash In": each text line fades in at its place, splashes
// for one frame to twice its width and four times its height, pushed down, and shrinks
// back to its width. The lines go on to the exit effect.
class SplashInEffect : public WholeTextEffect {
 public:
  SplashInEffect();
  ~SplashInEffect() override;
  std::unique_ptr<TextEffect> clone() const override;
  int32_t durationFrames() const override;

 protected:
  std::optional<std::pair<uint16_t, LineSpot>> animateSwfLine(DefineSpriteTag& sprite, const Line& line,
                                                              const Measures& m) override;
  std::pair<CPicLayer*, LineSpot> animateFlaLine(FlaTimeline& timeline, const Line& line,
                                                 const Measures& m) override;
};

}  // namespace quillora
