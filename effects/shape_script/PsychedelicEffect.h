#pragma once
#include <cstdint>
#include <memory>
#include <string>

#include "engine/CommonLetterEffect.h"
#include "engine/EffectParameters.h"

namespace quillora {

class CPicFrame;
class PlaceObject2Tag;

// What "Psychedelic 1" and "Psychedelic 2" share: the speed as their one saved
// parameter, six fixed colours, and the six invisible copies of the letter tinted in them
// that the clips' scripts pick from at random.
class PsychedelicEffect : public CommonLetterEffect {
 public:
  static constexpr int kCopies = 6;

  ~PsychedelicEffect() override;

  // The speed (speed), copied only from an effect of the same class; one speed long.
  const EffectParameters* parameters() const override;
  // The colours are copied and set beside the speed: they are not parameters of the panel
  // or the file.
  void copyParameters(const TextEffect& other) override;
  void setDefaults() override;

  int32_t speedMs = 0;
  // COLORREFs of the copies "ltr1" to "ltr6"; fixed, neither shown nor saved.
  uint32_t colors[kCopies] = {};

 protected:
  explicit PsychedelicEffect(int32_t defaultSpeedMs);

  // Copy k (from 0) of the letter clip at the depth: tinted in its colour, invisible.
  std::unique_ptr<PlaceObject2Tag> swfCopy(int k, uint16_t depth) const;
  // The same as an instance in the keyframe.
  void flaCopy(CPicFrame& keyframe, int k) const;
  // "ltr1" to "ltr6".
  static std::string copyName(int k);

 private:
  static EffectParameters describe(int32_t defaultSpeedMs);

  EffectParameters parameters_;
};

}  // namespace quillora
