#pragma once
#include <cstdint>

#include "engine/EffectParameters.h"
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

  // The speed (and the stretch, out_stretch); copied only from an effect of the same class:
  // the others leave differently.
  const EffectParameters* parameters() const override;

  Family family() const { return traits_.family; }

  // Length of the departure, ms.
  int32_t speedMs = 1000;
  // Scale factor of the stretched axis (the stretch family only).
  double outStretch = 3.0;

 protected:
  struct Traits {
    const char* name;
    Family family;
    int32_t applyDelayMs;
    int32_t speedMs;
    // The length is this many times the speed.
    int64_t speedTimes = 1;
  };

  explicit ExitSpeedEffect(const Traits& traits);

 private:
  static EffectParameters describe(const Traits& traits);

  Traits traits_;
  EffectParameters parameters_;
};

}  // namespace quillora
