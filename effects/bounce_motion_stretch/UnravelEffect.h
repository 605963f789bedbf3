#pragma once
#include <cstdint>
#include <memory>

#include "effects/bounce_motion_stretch/StepTableEffect.h"

namespace quillora {

// The entrance "Unravel": the text comes in from the left, a word after another. In a movie
// each letter slides in from a stage width to its left, fading in; in an authoring
// document a script steps an inner clip rightwards and then starts it, turning the letter
// upright as it slides home.
class UnravelEffect : public StepTableEffect {
 public:
  static constexpr int32_t kDefaultSpeedMs = 1000;

  UnravelEffect();
  ~UnravelEffect() override;
  std::unique_ptr<TextEffect> clone() const override;

  bool prepareFla(TextItem& item, FlaDocument& document) override;
  CPicLayer* placeFlaLetter(TextItem& item, int letterIndex, uint16_t glyphSymbolId, int32_t frame, int32_t x,
                            int32_t y, FlaTimeline& timeline) override;

  // The inner animation symbol of the running FLA build.
  uint16_t animSymbolId = 0;

 protected:
  StepPlan plan(const StepMeasures& m) const override;
};

}  // namespace quillora
