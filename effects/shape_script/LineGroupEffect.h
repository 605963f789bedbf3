#pragma once
#include <cstdint>
#include <memory>

#include "effects/shape_script/SpeedColorEffect.h"

namespace quillora {

// The entrance "Line Group": each letter pulses in from a dot, stretching tall twice
// before it settles, while four soft vertical streaks in the line colour sweep across it.
class LineGroupEffect : public SpeedColorEffect {
 public:
  LineGroupEffect();

  std::unique_ptr<TextEffect> clone() const override;
  int32_t durationFrames() const override;
  int32_t durationMs() const override;
  bool prepareFla(TextItem& item, FlaDocument& document) override;
  bool prepareSwf(TextItem& item, SwfFileWriter& movie, uint16_t& idCounter) override;

  // Of the running build.
  uint16_t lineSymbolId = 0;
};

}  // namespace quillora
