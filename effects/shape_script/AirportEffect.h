#pragma once
#include <cstdint>
#include <memory>

#include "engine/EffectParameters.h"
#include "engine/TextEffect.h"
#include "swf/actions/ActionScriptBuilder.h"

namespace quillora {

// The entrance "Airport": like a split-flap board, every letter's place shows two
// overlapping random characters, one of them faint, that change for the flip time; then
// the faint one goes and the other shows the letter. A three-frame clip runs the changes
// by script; the letter is told to the clip itself.
class AirportEffect : public TextEffect {
 public:
  AirportEffect();

  std::unique_ptr<TextEffect> clone() const override;
  bool prepareFla(TextItem& item, FlaDocument& document) override;
  bool prepareSwf(TextItem& item, SwfFileWriter& movie, uint16_t& idCounter) override;
  // The flip time (flip): msToFrames(flip) + 2 frames, flip ms.
  const EffectParameters* parameters() const override;
  uint16_t placeSwfLetter(TextItem& item, int letterIndex, uint16_t glyphId, int32_t frame, int32_t x,
                          int32_t y, SwfFileWriter& movie) override;
  CPicLayer* placeFlaLetter(TextItem& item, int letterIndex, uint16_t glyphSymbolId, int32_t frame, int32_t x,
                            int32_t y, FlaTimeline& timeline) override;

  // The script of the clip's first frame for f changes.
  static ActionScriptBuilder changeScript(int32_t changes);

  // Milliseconds the characters keep changing.
  int32_t flipMs = 1000;
};

}  // namespace quillora
