#pragma once
#include <cstdint>
#include <memory>

#include "engine/CommonLetterEffect.h"
#include "engine/EffectParameters.h"

namespace quillora {

// The entrance "Earthquake": every letter trembles on the spot for as long as the item is
// shown; a looping shake clip between the effect clip and the letter throws it to a new
// random offset and tilt at each cycle.
class EarthquakeEffect : public CommonLetterEffect {
 public:
  static constexpr int32_t kDefaultSpeedMs = 100;

  EarthquakeEffect();
  ~EarthquakeEffect() override;

  std::unique_ptr<TextEffect> clone() const override;
  // The speed ("speed"), under the generic rows alone; as long as the speed.
  const EffectParameters* parameters() const override;
  bool prepareFla(TextItem& item, FlaDocument& document) override;
  bool prepareSwf(TextItem& item, SwfFileWriter& movie, uint16_t& idCounter) override;
  // One shake cycle at least.
  int32_t durationFrames() const override;

  // Milliseconds: one shake cycle. Saved, loaded and copied; the panel does not show it.
  int32_t speedMs = kDefaultSpeedMs;
  // The shake clip of the running build.
  uint16_t shakeClipId = 0;
};

}  // namespace quillora
