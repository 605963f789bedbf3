#pragma once
#include <cstdint>
#include <memory>

#include "engine/CommonLetterEffect.h"
#include "engine/EffectCommon.h"
#include "engine/StepTable.h"

namespace quillora {

// What the letter-tween effects with a speed as their one parameter share: every letter
// of an item is an instance of one effect clip that a step table describes. A class
// gives its names, default speed and lengths, and writes its table.
class StepTableEffect : public CommonLetterEffect {
 public:
  ~StepTableEffect() override;

  bool onCommand(int controlId, uint32_t message) override;
  bool prepareFla(TextItem& item, FlaDocument& document) override;
  bool prepareSwf(TextItem& item, SwfFileWriter& movie, uint16_t& idCounter) override;
  int32_t durationFrames() const override;
  int32_t durationMs() const override;
  void updatePanel() override;
  bool readPanel() override;
  // Only from an effect of the same class: the others animate differently.
  void copyParameters(const TextEffect& other) override;
  void setDefaults() override;
  bool createPanel(Dialog* parent, int context, const Rect& rect) override;
  bool destroyPanel() override;
  bool readXml(const XmlNode& element, const XmlNode& attributes) override;
  bool writeXml(XmlWriter& out) override;

  // Milliseconds.
  int32_t speedMs = 0;
  // "Speed:", the seconds edit (unsigned decimals) and "sec".
  EffectCommon::SpeedRow speedRow;

 protected:
  struct Traits {
    const char* name;
    // The FLA symbol is "<stem>_FX<item index>".
    const char* flaStem;
    int32_t defaultSpeedMs;
    // From n; null: the frames of the table's SWF steps.
    int64_t (*durationFrames)(int64_t n);
    // From the speed in milliseconds.
    int64_t (*durationMs)(int64_t speedMs);
  };

  explicit StepTableEffect(const Traits& traits);

  // The clip's steps for one build.
  virtual StepPlan plan(const StepMeasures& measures) const = 0;

 private:
  StepMeasures measures(int32_t stageHeight) const;

  Traits traits_;
};

}  // namespace quillora
