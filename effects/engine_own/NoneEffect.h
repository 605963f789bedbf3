#pragma once
#include <memory>

#include "engine/CommonLetterEffect.h"

namespace quillora {

// The entrance "[None]": every letter appears at its start frame and stays. New items
// start with it.
class NoneEffect : public CommonLetterEffect {
 public:
  NoneEffect();

  std::unique_ptr<TextEffect> clone() const override;
  // The item's letter clip: the font manager's letter clip as child "ltr" of a clip of
  // the effect's own, stopped in its one frame.
  bool prepareFla(TextItem& item, FlaDocument& document) override;
  bool prepareSwf(TextItem& item, SwfFileWriter& movie, uint16_t& idCounter) override;
  int32_t durationFrames() const override { return 0; }
  int32_t durationMs() const override { return 1000; }
  // No parameters of its own: the generic rows and Fx Out; the apply delay is written too,
  // without it a project would come back with 200 ms.
  const EffectParameters* parameters() const override;
};

}  // namespace quillora
