#pragma once
#include <cstdint>
#include <memory>

#include "effects/exit_entrance/SpeedClipEffect.h"

namespace quillora {

// The entrance "Zoom In": the letter grows from a hundredth of its size while it fades in;
// when it has landed a copy breaks away and grows to four times its size while it fades
// out.
class ZoomInEffect : public SpeedClipEffect {
 public:
  ZoomInEffect();

  std::unique_ptr<TextEffect> clone() const override;
  bool prepareFla(TextItem& item, FlaDocument& document) override;
  bool prepareSwf(TextItem& item, SwfFileWriter& movie, uint16_t& idCounter) override;
};

}  // namespace quillora
