#pragma once
#include <cstdint>
#include <memory>

#include "engine/CommonLetterEffect.h"
#include "engine/EffectCommon.h"

namespace quillora {

// The entrance "Fire": under each letter a stored flame picture flickers through a fixed
// series of stretches and squashes and dies out while three puffs of stored smoke rise
// and fade; after the first step the letter grows out of a thin line and fades in.
class FireEffect : public CommonLetterEffect {
 public:
  static constexpr int32_t kDefaultSpeedMs = 300;

  FireEffect();
  ~FireEffect() override;

  std::unique_ptr<TextEffect> clone() const override;
  bool onCommand(int controlId, uint32_t message) override;
  int32_t durationFrames() const override;
  int32_t durationMs() const override;
  void updatePanel() override;
  bool readPanel() override;
  // Only from an effect of the same class.
  void copyParameters(const TextEffect& other) override;
  void setDefaults() override;
  bool createPanel(Dialog* parent, int context, const Rect& rect) override;
  bool destroyPanel() override;
  bool readXml(const XmlNode& element, const XmlNode& attributes) override;
  bool writeXml(XmlWriter& out) override;
  bool prepareFla(TextItem& item, FlaDocument& document) override;
  bool prepareSwf(TextItem& item, SwfFileWriter& movie, uint16_t& idCounter) override;

  // Milliseconds: the length of one step of the fire.
  int32_t speedMs = kDefaultSpeedMs;
  EffectCommon::SpeedRow speedRow;

  // Of the running build: the pictures (SWF bitmaps or FLA media), the shapes or symbols
  // showing them, and the fire animation.
  uint16_t flameBitmapId = 0;
  uint16_t flameShapeId = 0;
  uint16_t smokeBitmapId = 0;
  uint16_t smokeShapeId = 0;
  uint16_t fireAnimId = 0;
};

}  // namespace quillora
