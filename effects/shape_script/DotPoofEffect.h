#pragma once
#include <cstdint>
#include <memory>

#include "effects/shape_script/DotChaseEffect.h"

namespace quillora {

// The entrance "Dot Poof": four soft dots in the dot colour chase each other through each letter, swell and
// shrink away, and then the letter fades in.
class DotPoofEffect : public DotChaseEffect {
 public:
  DotPoofEffect();

  std::unique_ptr<TextEffect> clone() const override;
  bool prepareFla(TextItem& item, FlaDocument& document) override;
  bool prepareSwf(TextItem& item, SwfFileWriter& movie, uint16_t& idCounter) override;
};

}  // namespace quillora
