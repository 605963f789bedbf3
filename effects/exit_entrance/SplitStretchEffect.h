#pragma once
#include <cstdint>
#include <memory>

#include "effects/exit_entrance/SpeedClipEffect.h"

namespace quillora {

// What "Split Tall" and "Split Wide" share: while the letter fades in, one
// half-transparent copy of it stretches along one axis to the stretch factor and fades
// away. The classes differ only in the axis.
class SplitStretchEffect : public SpeedClipEffect {
 public:
  static constexpr double kDefaultStretch = 8.0;

  ~SplitStretchEffect() override;

  bool prepareFla(TextItem& item, FlaDocument& document) override;
  bool prepareSwf(TextItem& item, SwfFileWriter& movie, uint16_t& idCounter) override;
  // The speed and the stretch; copied only from an effect of the same class.
  const EffectParameters* parameters() const override;

  // Scale factor the copy reaches along its axis.
  double stretch = kDefaultStretch;

 protected:
  enum class Axis { kVertical, kHorizontal };
  SplitStretchEffect(const char* name, Axis axis);

 private:
  // The copy's scales when it has stretched by the factor.
  double scaleX(double factor) const { return axis_ == Axis::kHorizontal ? factor : 1.0; }
  double scaleY(double factor) const { return axis_ == Axis::kVertical ? factor : 1.0; }

  Axis axis_;
};

}  // namespace quillora
