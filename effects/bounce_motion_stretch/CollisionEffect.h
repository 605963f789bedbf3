#pragma once
#include <cstdint>
#include <memory>

#include "engine/CommonLetterEffect.h"
#include "engine/EffectParameters.h"

namespace quillora {

// The entrance "Collision", per word by default: the letters of a unit slide in from one
// stage width to the left, fading in, and pile up at the item's origin; then they bounce
// three times, lower each time, while a frame script drifts each letter to the right by
// its own distance from the origin, so that the word spreads out into its places.
class CollisionEffect : public CommonLetterEffect {
 public:
  static constexpr int32_t kDefaultSpeedMs = 1000;
  static constexpr int32_t kDefaultBounceMs = 600;

  CollisionEffect();
  ~CollisionEffect() override;
  std::unique_ptr<TextEffect> clone() const override;
  // The slide speed ("speed"); the bounce time has no control nor attribute but is copied,
  // only from another "Collision".
  const EffectParameters* parameters() const override;
  bool prepareFla(TextItem& item, FlaDocument& document) override;
  bool prepareSwf(TextItem& item, SwfFileWriter& movie, uint16_t& idCounter) override;
  int32_t durationFrames() const override;
  int32_t durationMs() const override;
  // The letter's clip stands at the origin, told its distance from there (bncdst, pixels).
  uint16_t placeSwfLetter(TextItem& item, int letterIndex, uint16_t glyphId, int32_t frame, int32_t x,
                          int32_t y, SwfFileWriter& movie) override;
  CPicLayer* placeFlaLetter(TextItem& item, int letterIndex, uint16_t glyphSymbolId, int32_t frame, int32_t x,
                            int32_t y, FlaTimeline& timeline) override;

  // Milliseconds of the slide in.
  int32_t speedMs = kDefaultSpeedMs;
  // Milliseconds of the first bounce's rise; neither shown nor saved.
  int32_t bounceMs = kDefaultBounceMs;

 private:
  struct Frames {
    int32_t n = 0;
    int32_t b = 0;
    int32_t b2 = 0;
    int32_t b3 = 0;
    // Frames of the bounces, and of the drift (at least one, so that a letter always
    // reaches its place).
    int32_t c = 0;
    int32_t drift = 0;
  };
  Frames frames() const;
};

}  // namespace quillora
