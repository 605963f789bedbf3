#pragma once
#include <cstdint>
#include <memory>

#include "effects/bounce_motion_stretch/StepTableEffect.h"

namespace quillora {

// The entrance "Line Drop": a short line in the line colour sweeps in from the right at the
// drop height, fading in, and on to the left, fading out; as it passes, the letter unfolds
// downward out of it and drops to its place.
class LineDropEffect : public StepTableEffect {
 public:
  static constexpr int32_t kDefaultSpeedMs = 1000;
  static constexpr int32_t kDefaultDropDistance = 100;
  static constexpr uint32_t kDefaultLineColor = 0xFFFFFF;
  // Twips: the stroke of the line.
  static constexpr int32_t kLineWidth = 40;

  LineDropEffect();
  ~LineDropEffect() override;
  std::unique_ptr<TextEffect> clone() const override;

  bool prepareFla(TextItem& item, FlaDocument& document) override;
  bool prepareSwf(TextItem& item, SwfFileWriter& movie, uint16_t& idCounter) override;
  // The speed, the drop distance (either way) and the line colour (speed, drop_distance,
  // line_color), copied only from an effect of the same class.
  const EffectParameters* parameters() const override;

  // 0xBBGGRR; the high byte is not drawn.
  uint32_t lineColor = kDefaultLineColor;
  // The line clip of the build (sprite or symbol).
  uint16_t lineClipId = 0;

 protected:
  StepPlan plan(const StepMeasures& m) const override;

 private:
  // What one build draws from: F, H = F >> 1, G = F - H, the font size w, the line's
  // length c and the drop D, twips.
  struct Measures {
    int32_t f = 0;
    int32_t h = 0;
    int32_t g = 0;
    int32_t w = 0;
    int32_t c = 0;
    int32_t d = 0;
  };
  Measures measuresOf(int32_t n, int32_t fontSize) const;
};

}  // namespace quillora
