#pragma once
#include <cstdint>
#include <memory>

#include "engine/EffectCommon.h"
#include "engine/TextEffect.h"

namespace quillora {

class CheckBox;

// What "Exit Down", "Exit Left", "Exit Right" and "Exit Up" share: every letter speeds up
// towards a point one stage size beyond the item's origin in one direction, fading out on
// the way unless told not to, and is gone once it arrives. Each exit class gives only its
// direction.
class ExitMoveEffect : public TextEffect {
 public:
  // Where a letter ends, per axis: -1 at minus the stage size, +1 at the stage size, 0
  // where it stands.
  struct Direction {
    int horizontal;
    int vertical;
  };

  ~ExitMoveEffect() override;

  int32_t durationFrames() const override;
  int32_t durationMs() const override;
  void updatePanel() override;
  bool readPanel() override;
  void animateSwfLetterOut(int letterIndex, LetterLayout* letter, LetterPlacement* placement,
                           uint16_t& idCounter, uint16_t& textDepthCounter) override;
  void animateFlaLetterOut(int letterIndex, LetterLayout* letter, LetterPlacement* placement) override;
  // Only from an effect of the same class: the other directions are other effects.
  void copyParameters(const TextEffect& other) override;
  void setDefaults() override;
  bool createPanel(Dialog* parent, int context, const Rect& rect) override;
  bool destroyPanel() override;
  bool readXml(const XmlNode& element, const XmlNode& attributes) override;
  bool writeXml(XmlWriter& out) override;

  // The end of the move of a letter at (x, y), twips, on a stage of the size.
  void endPoint(int32_t x, int32_t y, int32_t stageWidth, int32_t stageHeight, int32_t& endX,
                int32_t& endY) const;
  Direction direction() const { return direction_; }

  // Length of the move, ms.
  int32_t speedMs = 1000;
  bool fadeAway = true;

  EffectCommon::SpeedRow speedRow;
  std::unique_ptr<CheckBox> fadeCheck;

 protected:
  ExitMoveEffect(const char* name, Direction direction);

 private:
  Direction direction_;
};

}  // namespace quillora
