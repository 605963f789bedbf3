#pragma once
#include <cstdint>
#include <memory>
#include <string>

#include "effects/shape_script/SpeedColorEffect.h"
#include "engine/Tween.h"

namespace quillora {

// The entrance "Diffuse Light": a soft round light in the light colour sits on each
// letter and shrinks to half its size while the letter fades in, then shrinks further and
// fades away.
class DiffuseLightEffect : public SpeedColorEffect {
 public:
  DiffuseLightEffect();

  std::unique_ptr<TextEffect> clone() const override;
  bool prepareFla(TextItem& item, FlaDocument& document) override;
  bool prepareSwf(TextItem& item, SwfFileWriter& movie, uint16_t& idCounter) override;

  // Of the running build.
  uint16_t lightId = 0;

 protected:
  // What sets the two lights apart: where letter and light start, the FLA tween options
  // of their first keyframes and the stem of the symbol names.
  struct Variant {
    std::string stem;
    double startScale = 1.0;
    double startAngle0 = 0.0;
    uint8_t letterTweenOptions = 0;
    uint8_t lightTweenOptions = 2;
  };
  explicit DiffuseLightEffect(const Variant& variant);

 private:
  // The letter's step and the light's first step.
  Tween letterStep() const;
  Tween lightStep() const;

  Variant variant_;
};

}  // namespace quillora
