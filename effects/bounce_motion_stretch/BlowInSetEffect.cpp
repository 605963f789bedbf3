#include "effects/bounce_motion_stretch/BlowInSetEffect.h"

#include "effects/exit_entrance/NoneOutEffect.h"
#include "engine/EffectParameters.h"
#include "foundation/ui/EditField.h"

namespace quillora {

namespace {

// Stored files keep the horizontal scale under the name for y and the vertical one under
// the name for x; the panel and the builders use them the right way round.
constexpr const char* kScaleXKey = "start_scaley";
constexpr const char* kScaleYKey = "start_scalex";

}  // namespace

BlowInSetEffect::BlowInSetEffect(const char* name)
    : StepTableEffect({.name = name,
                       .flaStem = "BlowIn",
                       .defaultSpeedMs = kDefaultSpeedMs,
                       .durationFrames = [](int64_t n) { return n; },
                       .durationMs = [](int64_t speed) { return speed; },
                       .speedFiltered = false}) {}

BlowInSetEffect::~BlowInSetEffect() = default;

const EffectParameters* BlowInSetEffect::parameters() const {
  // The edits take any text: what is no number reads as 0.
  static constexpr EffectParameters kBlowInParameters{
      .list = {{.xml = "speed",
                .field = ownField(&BlowInSetEffect::speedMs),
                .defaultValue = kDefaultSpeedMs,
                .low = 0,
                .seconds = true},
               {.xml = kScaleXKey,
                .field = ownField(&BlowInSetEffect::startScaleX),
                .defaultValue = kDefaultStartScale,
                .low = -kMaxScale,
                .high = kMaxScale},
               {.xml = kScaleYKey,
                .field = ownField(&BlowInSetEffect::startScaleY),
                .defaultValue = kDefaultStartScale,
                .low = -kMaxScale,
                .high = kMaxScale}},
      .panel = {.outGap = 8,
                .rows = {cells::speedRow(0, false),
                         {.cells = {cells::label(kScaleXLabelId, 70, "Start Scale X:"),
                                    cells::edit(kScaleXLabelId + 1, 40, 1),
                                    cells::label(kScaleYLabelId, 70, "Start Scale Y:"),
                                    cells::edit(kScaleYLabelId + 1, 40, 2)}}}},
      .defaults = {.applyUnit = kLetter, .applyDelayMs = 200, .exitEffect = NoneOutEffect::make},
      .copy = CopyFrom::kSameClass,
  };
  return &kBlowInParameters;
}

}  // namespace quillora
