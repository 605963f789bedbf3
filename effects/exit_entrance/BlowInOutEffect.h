#pragma once
#include <cstdint>
#include <memory>

#include "engine/EffectCommon.h"
#include "engine/TextEffect.h"

namespace quillora {

// The entrance "Blow In Out": each letter flies in, large and transparent, from the point
// mirrored through the text's centre; where it lands a still copy stays, and the flying
// letter blows back out along its path.
class BlowInOutEffect : public TextEffect {
 public:
  static constexpr int32_t kDefaultSpeedMs = 500;

  BlowInOutEffect();
  ~BlowInOutEffect() override;

  std::unique_ptr<TextEffect> clone() const override;
  bool onCommand(int controlId, uint32_t message) override;
  // Both halves: msToFrames(2 x speed) and 2 x speed.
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

  // Length of each half, ms.
  int32_t speedMs = kDefaultSpeedMs;
  EffectCommon::SpeedRow speedRow;

 private:
  // The point mirrored through the text's centre, twips.
  int32_t mirroredX(int32_t x) const;
  int32_t mirroredY(int32_t y) const;
};

}  // namespace quillora
