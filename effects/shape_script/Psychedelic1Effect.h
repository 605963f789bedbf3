#pragma once
#include <cstdint>
#include <memory>

#include "effects/shape_script/PsychedelicEffect.h"
#include "swf/actions/ActionScriptBuilder.h"

namespace quillora {

// The entrance "Psychedelic 1": each letter shows one of six tinted copies, picked at
// random and drawn at a random size and angle, and a new one at every loop of a small
// clip, for as long as the item is shown.
class Psychedelic1Effect : public PsychedelicEffect {
 public:
  Psychedelic1Effect();

  std::unique_ptr<TextEffect> clone() const override;
  bool prepareFla(TextItem& item, FlaDocument& document) override;
  bool prepareSwf(TextItem& item, SwfFileWriter& movie, uint16_t& idCounter) override;

  // The swap clip's script: every copy hidden, then one shown at random.
  static ActionScriptBuilder swapScript();

  // Of the running build: the clip that swaps the copies.
  uint16_t swapClipId = 0;
};

}  // namespace quillora
