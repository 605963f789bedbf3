#pragma once
#include <memory>

#include "effects/exit_entrance/FlowEffect.h"

namespace quillora {

// The entrance "Flow In": each letter flows into place from an offset, scaled and
// transparent, fading in.
class FlowInEffect : public FlowEffect {
 public:
  FlowInEffect();

  std::unique_ptr<TextEffect> clone() const override;
  bool prepareFla(TextItem& item, FlaDocument& document) override;
  bool prepareSwf(TextItem& item, SwfFileWriter& movie, uint16_t& idCounter) override;
};

}  // namespace quillora
