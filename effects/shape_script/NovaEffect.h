#pragma once
#include <cstdint>
#include <memory>

#include "effects/shape_script/SpeedColorEffect.h"

namespace quillora {

// The entrance "Nova": behind each letter a soft glow in the nova colour flares from a
// flat streak to a large disc and fades, while the letter, hidden for the first half,
// grows from a quarter of its size.
class NovaEffect : public SpeedColorEffect {
 public:
  NovaEffect();

  std::unique_ptr<TextEffect> clone() const override;
  bool prepareFla(TextItem& item, FlaDocument& document) override;
  bool prepareSwf(TextItem& item, SwfFileWriter& movie, uint16_t& idCounter) override;

  // Of the running build.
  uint16_t glowSymbolId = 0;
};

}  // namespace quillora
