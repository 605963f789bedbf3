#pragma once
#include <cstdint>
#include <memory>

#include "effects/bounce_motion_stretch/ScriptPathEffect.h"

namespace quillora {

// The entrance "Alternate": every letter fades in while it slides into its place, the
// even ones from above and the odd ones from below. The effect clip holds both movements
// one after the other; its first frame jumps to the second when the letter's altup is 1.
class AlternateEffect : public ScriptPathEffect {
 public:
  AlternateEffect();
  ~AlternateEffect() override;
  std::unique_ptr<TextEffect> clone() const override;
  bool prepareFla(TextItem& item, FlaDocument& document) override;
  bool prepareSwf(TextItem& item, SwfFileWriter& movie, uint16_t& idCounter) override;
  // The shared placement, telling the instance also its altup: letter index mod 2.
  uint16_t placeSwfLetter(TextItem& item, int letterIndex, uint16_t glyphId, int32_t frame, int32_t x,
                          int32_t y, SwfFileWriter& movie) override;
  CPicLayer* placeFlaLetter(TextItem& item, int letterIndex, uint16_t glyphSymbolId, int32_t frame, int32_t x,
                            int32_t y, FlaTimeline& timeline) override;

 protected:
  // randomPick: each letter takes the second movement when random(100) > 50.
  AlternateEffect(const char* name, bool randomPick);

 private:
  bool randomPick_ = false;
};

}  // namespace quillora
