#pragma once
#include <cstdint>
#include <memory>
#include <string>

#include "engine/CommonLetterEffect.h"
#include "engine/EffectParameters.h"

namespace quillora {

// The entrance "Cyber Boxes": a stored square flies in to each letter from the right or
// the left (each letter tosses for its side), flickering, blinks where the letter stands
// and vanishes while the letter flickers in behind it.
class CyberBoxesEffect : public CommonLetterEffect {
 public:
  static constexpr int32_t kDefaultSpeedMs = 800;
  static constexpr int32_t kDefaultDistance = 300;
  // Twips of the travel must fit 32 bits.
  static constexpr int32_t kMaxDistance = INT32_MAX / 20;

  CyberBoxesEffect();
  ~CyberBoxesEffect() override;

  std::unique_ptr<TextEffect> clone() const override;
  // The speed and the travel distance (speed, distance), copied only from an effect of the
  // same class; seven steps of a third of the speed and the frame the letter ends in.
  const EffectParameters* parameters() const override;
  // Only from an effect of the same class.
  bool prepareFla(TextItem& item, FlaDocument& document) override;
  bool prepareSwf(TextItem& item, SwfFileWriter& movie, uint16_t& idCounter) override;

  // Milliseconds of three steps.
  int32_t speedMs = kDefaultSpeedMs;
  // Pixels from the letter to where the square starts.
  int32_t distance = kDefaultDistance;

  // Of the running build: the square (SWF: the sprite showing it at the font's scale; FLA:
  // its symbol) and the box animation.
  uint16_t squareId = 0;
  uint16_t boxClipId = 0;

 protected:
  // "Cyber Columns": another name, travel and box animation symbol.
  CyberBoxesEffect(const char* name, int32_t defaultDistance, const char* boxAnimStem);

 private:
  static EffectParameters describe(int32_t defaultDistance);

  EffectParameters parameters_;
  std::string boxAnimStem_;
};

}  // namespace quillora
