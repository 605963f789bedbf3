#pragma once
#include <cstdint>

#include "engine/EffectCommon.h"
#include "engine/TextEffect.h"

namespace quillora {

// What the exits whose one setting is their speed share, with or without a stretch
// factor: their length (msToFrames(speed)), their panel rows, their XML attributes and
// defaults. Each exit class gives its name, family and defaults, and its departure.
class ExitSpeedEffect : public TextEffect {
 public:
  enum class Family {
    // The speed row, ids from 6100; the generic controls from 6000.
    kExitSpeed,
    // The same and the "Stretch:" row.
    kSpeedStretch,
    // The speed row with ids 6103 to 6105; the generic controls keep the entrance's ids.
    kSpeedOnly,
  };

  ~ExitSpeedEffect() override;

  int32_t durationFrames() const override;
  int32_t durationMs() const override;
  void updatePanel() override;
  bool readPanel() override;
  // Only from an effect of the same class: the others leave differently.
  void copyParameters(const TextEffect& other) override;
  void setDefaults() override;
  bool createPanel(Dialog* parent, int context, const Rect& rect) override;
  bool destroyPanel() override;
  bool readXml(const XmlNode& element, const XmlNode& attributes) override;
  bool writeXml(XmlWriter& out) override;

  Family family() const { return traits_.family; }

  // Length of the departure, ms.
  int32_t speedMs = 1000;
  // Scale factor of the stretched axis (the stretch family only).
  double outStretch = 3.0;
  EffectCommon::SpeedRow speedRow;
  EffectCommon::ValueRow stretchRow;

 protected:
  struct Traits {
    const char* name;
    Family family;
    int32_t applyDelayMs;
    int32_t speedMs;
  };

  explicit ExitSpeedEffect(const Traits& traits);

 private:
  Traits traits_;
};

}  // namespace quillora
