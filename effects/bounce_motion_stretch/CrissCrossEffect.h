#pragma once
#include <cstdint>
#include <memory>

#include "effects/bounce_motion_stretch/ScriptPathEffect.h"

namespace quillora {

// The entrance "Criss Cross": each letter flies in diagonally from the upper right, the
// lower right or the upper left, as its clip picks at random when it starts, with three
// fainter trail copies from further out that arrive with it and vanish.
class CrissCrossEffect : public ScriptPathEffect {
 public:
  CrissCrossEffect();
  ~CrissCrossEffect() override;
  std::unique_ptr<TextEffect> clone() const override;
  bool prepareFla(TextItem& item, FlaDocument& document) override;
  bool prepareSwf(TextItem& item, SwfFileWriter& movie, uint16_t& idCounter) override;
};

}  // namespace quillora
