#pragma once
#include <cstdint>
#include <memory>

#include "effects/shape_script/SpeedColorEffect.h"

namespace quillora {

// The entrance "Scan": a flat bar of light in the scan colour sweeps down once over each
// letter and fades out while the letter fades in during the second half.
class ScanEffect : public SpeedColorEffect {
 public:
  static constexpr int32_t kDefaultSpeedMs = 1000;
  // The largest bar radius, twips: the circle's edges are 17-bit signed deltas.
  static constexpr int32_t kMaxBarRadius = 65535;

  ScanEffect();
  ~ScanEffect() override;

  std::unique_ptr<TextEffect> clone() const override;
  int32_t durationFrames() const override;
  int32_t durationMs() const override;
  bool prepareFla(TextItem& item, FlaDocument& document) override;
  bool prepareSwf(TextItem& item, SwfFileWriter& movie, uint16_t& idCounter) override;
  bool writeXml(XmlWriter& out) override;

  // Of the running build: the bar shape (SWF) or symbol (FLA).
  uint16_t barId = 0;

 protected:
  // twice: the bar sweeps down, back up to the middle and out at the top while the letter
  // fades in in two steps, over twice the time.
  ScanEffect(const char* name, const char* flaStem, bool twice);

 private:
  const char* flaStem_;
  bool twice_;
};

}  // namespace quillora
