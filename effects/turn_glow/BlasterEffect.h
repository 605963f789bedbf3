#pragma once
#include <cstdint>
#include <memory>

#include "engine/CommonLetterEffect.h"
#include "engine/EffectParameters.h"

namespace quillora {

// The entrance "Blaster": each letter comes in three times its size and half transparent
// and shrinks into place while a glow in the blast colour bursts from its centre, grows to
// twice its size and fades.
class BlasterEffect : public CommonLetterEffect {
 public:
  static constexpr int32_t kDefaultSpeedMs = 1000;
  // Red 140, green 140, blue 255.
  static constexpr uint32_t kDefaultBlastColor = 16747660;
  static constexpr double kDefaultScale = 3.0;
  // The largest scale factor the builds take: the letter's start scale stays a 16.16
  // value of 32 bits with room to spare.
  static constexpr double kMaxScale = 8191.99;
  // The largest blast radius, twips: the circle's edges are 17-bit signed deltas.
  static constexpr int32_t kMaxBlastRadius = 65535;

  BlasterEffect();
  ~BlasterEffect() override;

  std::unique_ptr<TextEffect> clone() const override;
  bool prepareFla(TextItem& item, FlaDocument& document) override;
  bool prepareSwf(TextItem& item, SwfFileWriter& movie, uint16_t& idCounter) override;
  // The speed, the blast colour and the scale (speed, blast_color, scale_factor), the
  // colour and the scale in one row; copied only from an effect of the same class.
  const EffectParameters* parameters() const override;

  // Milliseconds.
  int32_t speed = kDefaultSpeedMs;
  // COLORREF.
  uint32_t blast_color = kDefaultBlastColor;
  // The letter's start size; 1.0 is its own size.
  double scale_factor = kDefaultScale;
  // Of the running build: the blast shape (SWF) or symbol (FLA).
  uint16_t blastShapeId = 0;

 protected:
  // shrinks: the glow contracts to half its size (and is drawn larger) rather than growing
  // to twice its size.
  BlasterEffect(const char* name, const char* flaStem, bool shrinks);

 private:
  const char* flaStem_;
  bool shrinks_;
};

}  // namespace quillora
