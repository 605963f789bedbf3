#pragma once
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/EffectParameters.h"
#include "engine/TextEffect.h"

namespace quillora {

// The whole-text entrance "Spinner": every line of the text turns half a turn about its
// own vertical axis, all lines at once: mirrored and faint, it closes to a sliver and
// opens again facing the right way. It places no letters; each line is a sprite (SWF) or
// symbol (FLA) of its own, and the first letters stand for the lines to the exit.
class SpinnerEffect : public TextEffect {
 public:
  static constexpr int32_t kDefaultSpeedMs = 2000;

  SpinnerEffect();
  ~SpinnerEffect() override;
  std::unique_ptr<TextEffect> clone() const override;
  // The speed alone, without the generic rows or "sec", and written without the generic
  // attributes: the effect always works on the whole text at once.
  const EffectParameters* parameters() const override;
  uint16_t buildSwf(TextItem& item, SwfFileWriter& movie, uint16_t& idCounter,
                    uint16_t& textDepthCounter) override;
  uint16_t buildFla(TextItem& item, FlaDocument& document) override;

  // Milliseconds of the turn.
  int32_t speedMs = kDefaultSpeedMs;

 private:
  // Where line k turns about, twips: its own centre, whatever the alignment (widths: those
  // of the line sprites).
  int32_t lineCentre(const std::vector<int32_t>& widths, size_t line) const;
};

}  // namespace quillora
