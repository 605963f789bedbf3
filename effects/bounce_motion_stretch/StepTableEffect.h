#pragma once
#include <cstdint>
#include <memory>

#include "engine/CommonLetterEffect.h"
#include "engine/EffectCommon.h"
#include "engine/EffectParameters.h"
#include "engine/StepTable.h"

namespace quillora {

// What the letter-tween effects with a speed (and perhaps a distance) as their parameters
// share: every letter of an item is an instance of one effect clip that a step table
// describes. A class gives its names, defaults, panel and lengths, and writes its table.
class StepTableEffect : public CommonLetterEffect {
 public:
  ~StepTableEffect() override;

  bool prepareFla(TextItem& item, FlaDocument& document) override;
  bool prepareSwf(TextItem& item, SwfFileWriter& movie, uint16_t& idCounter) override;
  int32_t durationFrames() const override;
  int32_t durationMs() const override;
  // The speed and the distance as the traits give them, copied only from an effect of the
  // same class: the others animate differently.
  const EffectParameters* parameters() const override;

  // The farthest distance the builds take, pixels, either way.
  static constexpr int32_t kMaxDistance = EffectCommon::kMostDistancePixels;
  // The largest scale factor (either sign) the builds take: four times it, in 16.16,
  // still fits in 32 bits.
  static constexpr double kMaxScale = 8191.99;

  // Milliseconds.
  int32_t speedMs = 0;
  // Pixels; only the classes with a distance use it (0 in the others).
  int32_t distance = 0;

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
    // The distance's XML key; null for the classes without a distance.
    const char* distanceKey = nullptr;
    int32_t defaultDistance = 0;
    // The distance's label on the panel, and its width.
    const char* distanceLabel = nullptr;
    int distanceLabelWidth = 0;
    // The distance's edit width.
    int distanceEditWidth = 40;
    int32_t defaultDelayMs = 200;
    int32_t defaultApplyUnit = kLetter;
    // Whether the speed edit takes unsigned decimals only; with a distance, the distance's
    // edit then takes digits only, and unfiltered it takes any text.
    bool speedFiltered = true;
    // The farthest distance the builds take either way (a negative one mirrors the path).
    int32_t maxDistance = kMaxDistance;
    // The speed's XML key is "fade_speed" rather than "speed".
    bool fadeSpeedKey = false;
  };

  explicit StepTableEffect(const Traits& traits);

  // The clip's steps for one build.
  virtual StepPlan plan(const StepMeasures& measures) const = 0;

 private:
  StepMeasures measures(int32_t stageWidth, int32_t stageHeight) const;
  static EffectParameters describe(const Traits& traits);

  Traits traits_;
  // Built from the traits: one per effect.
  EffectParameters parameters_;
};

}  // namespace quillora
