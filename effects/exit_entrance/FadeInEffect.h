#pragma once
#include <memory>

#include "effects/exit_entrance/SpeedClipEffect.h"

namespace quillora {

// The entrance "Fade In": each letter fades from transparent to opaque.
class FadeInEffect : public SpeedClipEffect {
 public:
  FadeInEffect();

  std::unique_ptr<TextEffect> clone() const override;
  bool prepareFla(TextItem& item, FlaDocument& document) override;
  bool prepareSwf(TextItem& item, SwfFileWriter& movie, uint16_t& idCounter) override;
};

}  // namespace quillora
