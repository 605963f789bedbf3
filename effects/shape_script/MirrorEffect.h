#pragma once
#include <cstdint>
#include <memory>

#include "engine/CommonLetterEffect.h"
#include "engine/EffectParameters.h"

namespace quillora {

// The entrance "Mirror": every letter shows at once with an upside-down copy of itself
// ("mirror") one font size lower at 40 % opacity, like a reflection on a floor. No
// parameter of its own.
class MirrorEffect : public CommonLetterEffect {
 public:
  MirrorEffect();

  std::unique_ptr<TextEffect> clone() const override;
  bool prepareFla(TextItem& item, FlaDocument& document) override;
  bool prepareSwf(TextItem& item, SwfFileWriter& movie, uint16_t& idCounter) override;
  int32_t durationFrames() const override;
  int32_t durationMs() const override;
  // The generic rows and Fx Out only.
  const EffectParameters* parameters() const override;

  // The reflection's instance name: a name of its own, as the letter's text reaches only
  // one instance of a name.
  static constexpr const char* kReflection = "mirror";
  static constexpr double kReflectionAlpha = 0.4;
};

}  // namespace quillora
