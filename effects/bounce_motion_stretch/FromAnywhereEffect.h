#pragma once
#include <cstdint>
#include <memory>

#include "effects/bounce_motion_stretch/ScriptPathEffect.h"

namespace quillora {

// The entrance "From Anywhere": each letter sweeps in, enlarged, turned and faint, along
// one of five paths its clip picks at random when it starts, and settles into its place
// upright at its size.
class FromAnywhereEffect : public ScriptPathEffect {
 public:
  FromAnywhereEffect();
  ~FromAnywhereEffect() override;
  std::unique_ptr<TextEffect> clone() const override;
  bool prepareFla(TextItem& item, FlaDocument& document) override;
  bool prepareSwf(TextItem& item, SwfFileWriter& movie, uint16_t& idCounter) override;
};

}  // namespace quillora
