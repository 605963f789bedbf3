#pragma once
#include <cstdint>
#include <memory>

#include "engine/EffectCommon.h"
#include "engine/TextEffect.h"

namespace quillora {

// The entrance "360": every letter's angles run through a full turn while it swells to
// four times its size and back, darkening to a quarter twice on the way.
class ThreeSixtyEffect : public TextEffect {
 public:
  static constexpr int32_t kDefaultSpeedMs = 3000;

  ThreeSixtyEffect();
  ~ThreeSixtyEffect() override;

  std::unique_ptr<TextEffect> clone() const override;
  bool onCommand(int controlId, uint32_t message) override;
  int32_t durationFrames() const override;
  int32_t durationMs() const override;
  void updatePanel() override;
  bool readPanel() override;
  void copyParameters(const TextEffect& other) override;
  void setDefaults() override;
  uint16_t placeSwfLetter(TextItem& item, int letterIndex, uint16_t glyphId, int32_t frame, int32_t x,
                          int32_t y, SwfFileWriter& movie) override;
  CPicLayer* placeFlaLetter(TextItem& item, int letterIndex, uint16_t glyphSymbolId, int32_t frame, int32_t x,
                            int32_t y, FlaTimeline& timeline) override;
  bool createPanel(Dialog* parent, int context, const Rect& rect) override;
  bool destroyPanel() override;
  bool readXml(const XmlNode& element, const XmlNode& attributes) override;
  bool writeXml(XmlWriter& out) override;

  // Length of one letter's turn, ms.
  int32_t speedMs = kDefaultSpeedMs;
  EffectCommon::SpeedRow speedRow;
};

}  // namespace quillora
