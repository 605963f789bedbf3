#pragma once
#include <cstdint>
#include <memory>

#include "engine/EffectCommon.h"
#include "engine/TextEffect.h"
#include "swf/actions/ActionScriptBuilder.h"

namespace quillora {

// The entrance "Airport": like a split-flap board, every letter's place shows two
// overlapping random characters, one of them faint, that change for the flip time; then
// the faint one goes and the other shows the letter. A three-frame clip runs the changes
// by script; the letter is told to the clip itself.
class AirportEffect : public TextEffect {
 public:
  AirportEffect();

  std::unique_ptr<TextEffect> clone() const override;
  bool onCommand(int controlId, uint32_t message) override;
  bool prepareFla(TextItem& item, FlaDocument& document) override;
  bool prepareSwf(TextItem& item, SwfFileWriter& movie, uint16_t& idCounter) override;
  int32_t durationFrames() const override;
  int32_t durationMs() const override;
  void updatePanel() override;
  bool readPanel() override;
  void copyParameters(const TextEffect& other) override;
  void setDefaults() override;
  bool createPanel(Dialog* parent, int context, const Rect& rect) override;
  bool destroyPanel() override;
  bool readXml(const XmlNode& element, const XmlNode& attributes) override;
  bool writeXml(XmlWriter& out) override;
  uint16_t placeSwfLetter(TextItem& item, int letterIndex, uint16_t glyphId, int32_t frame, int32_t x,
                          int32_t y, SwfFileWriter& movie) override;
  CPicLayer* placeFlaLetter(TextItem& item, int letterIndex, uint16_t glyphSymbolId, int32_t frame, int32_t x,
                            int32_t y, FlaTimeline& timeline) override;

  // The script of the clip's first frame for f changes.
  static ActionScriptBuilder changeScript(int32_t changes);

  // Milliseconds the characters keep changing.
  int32_t flipMs = 1000;
  EffectCommon::SpeedRow flipRow;
};

}  // namespace quillora
