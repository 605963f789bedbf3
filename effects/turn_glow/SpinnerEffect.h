#pragma once
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/EffectCommon.h"
#include "engine/TextEffect.h"

namespace quillora {

// The whole-text entrance "Spinner": every line of the text turns half a turn about its
// own vertical axis, all lines at once: mirrored and faint, it closes to a sliver and
// opens again facing the right way. It places no letters; each line is a sprite (SWF) or
// symbol (FLA) of its own, and the first letters stand for the lines to the exit.
class SpinnerEffect : public TextEffect {
 public:
  static constexpr int32_t kDefaultSpeedMs = 2000;

  SpinnerEffect();
  ~SpinnerEffect() override;
  std::unique_ptr<TextEffect> clone() const override;
  bool onCommand(int controlId, uint32_t message) override;
  int32_t durationFrames() const override;
  int32_t durationMs() const override;
  void updatePanel() override;
  bool readPanel() override;
  void copyParameters(const TextEffect& other) override;
  void setDefaults() override;
  uint16_t buildSwf(TextItem& item, SwfFileWriter& movie, uint16_t& idCounter,
                    uint16_t& textDepthCounter) override;
  uint16_t buildFla(TextItem& item, FlaDocument& document) override;
  bool createPanel(Dialog* parent, int context, const Rect& rect) override;
  bool destroyPanel() override;
  bool readXml(const XmlNode& element, const XmlNode& attributes) override;
  bool writeXml(XmlWriter& out) override;

  // Milliseconds of the turn.
  int32_t speedMs = kDefaultSpeedMs;
  // "Speed:" and its edit (unsigned decimals), no "sec".
  EffectCommon::SpeedRow speedRow;

 private:
  // Where line k turns about, twips: its own centre, whatever the alignment (widths: those
  // of the line sprites).
  int32_t lineCentre(const std::vector<int32_t>& widths, size_t line) const;
};

}  // namespace quillora
