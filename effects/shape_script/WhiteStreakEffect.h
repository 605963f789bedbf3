#pragma once
#include <cstdint>
#include <memory>

#include "effects/shape_script/SpeedColorEffect.h"

namespace quillora {

// The entrance "White Streak": each letter shoots in as a tall slanted streak and settles
// to its shape while a round glow in the glow colour flares up behind it and fades.
class WhiteStreakEffect : public SpeedColorEffect {
 public:
  WhiteStreakEffect();

  std::unique_ptr<TextEffect> clone() const override;
  bool prepareFla(TextItem& item, FlaDocument& document) override;
  bool prepareSwf(TextItem& item, SwfFileWriter& movie, uint16_t& idCounter) override;

  // Of the running build.
  uint16_t glowSymbolId = 0;
};

}  // namespace quillora
