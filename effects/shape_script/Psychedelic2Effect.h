#pragma once
#include <cstdint>
#include <memory>
#include <vector>

#include "effects/shape_script/PsychedelicEffect.h"

namespace quillora {

// The entrance "Psychedelic 2": each letter shows one of six tinted copies, picked at
// random and drawn at a random size and angle; every new copy fades in over the last one,
// which fades out and goes, for as long as the item is shown.
class Psychedelic2Effect : public PsychedelicEffect {
 public:
  Psychedelic2Effect();

  std::unique_ptr<TextEffect> clone() const override;
  bool prepareFla(TextItem& item, FlaDocument& document) override;
  bool prepareSwf(TextItem& item, SwfFileWriter& movie, uint16_t& idCounter) override;

  // Frames of one fade: the effect's length, at least one so that the fade has a step.
  int32_t fadeFrames() const;
  // The alphas of one fade in, step by step: 100 / a added each step, up to 100, truncated.
  static std::vector<int32_t> fadeInAlphas(int32_t a);
  // The old copy's alphas meanwhile: 100 / a taken each step, down to 0, truncated.
  static std::vector<int32_t> fadeOutAlphas(int32_t a);
};

}  // namespace quillora
