/*
 * Lays six tint pulses end to end in one clip and lets a script in the clip's first frame pick
 * where to start, after which that pulse plays and stops. plan() describes the pulses twice, as
 * rows for the SWF and as keys for the FLA, and adds the scripts through two callbacks. Both sides
 * rely on one length, block: the rows, the keys and the jump must agree on it, or the jump lands
 * inside a pulse.
 */
#include "effects/shape_script/RainbowRandomEffect.h"

#include <array>
#include <string>

#include "fla/CPicFrame.h"
#include "swf/DoActionTag.h"
#include "swf/PlaceObject2Tag.h"
#include "swf/actions/ActionGotoFrame2.h"
#include "swf/actions/ActionPush.h"
#include "swf/actions/SimpleActions.h"

namespace quillora {

namespace {

// COLORREF: red, green, blue, yellow, magenta, cyan.
constexpr std::array<uint32_t, 6> kRainbowRandomColors = {0x0000FF, 0x00FF00, 0xFF0000,
                                                          0x00FFFF, 0xFF00FF, 0xFFFF00};
// The jump draws among the first five pulses only: the last one is never reached.
constexpr int32_t kDrawn = 5;

std::unique_ptr<DoActionTag> stopScript() {
  auto stop = std::make_unique<DoActionTag>();
  stop->addAction(std::make_unique<ActionStop>());
  return stop;
}

// gotoAndPlay(random(5) * block + 1), frames counted from 1.
std::unique_ptr<DoActionTag> jumpScript(int32_t block) {
  // The actions work on a stack: the count is replaced by a random number from 0 to 4, which is
  // multiplied by block and raised by 1. With a block of 25 the targets are frames 1, 26, 51, 76
  // and 101.
  auto jump = std::make_unique<DoActionTag>();
  auto count = std::make_unique<ActionPush>();
  count->addInteger(kDrawn);
  jump->addAction(std::move(count));
  jump->addAction(std::make_unique<ActionRandomNumber>());
  auto length = std::make_unique<ActionPush>();
  length->addInteger(block);
  jump->addAction(std::move(length));
  jump->addAction(std::make_unique<ActionMultiply>());
  auto one = std::make_unique<ActionPush>();
  one->addInteger(1);
  jump->addAction(std::move(one));
  jump->addAction(std::make_unique<ActionAdd2>());
  jump->addAction(std::make_unique<ActionGotoFrame2>(true));
  return jump;
}

}  // namespace

RainbowRandomEffect::RainbowRandomEffect()
    : StepTableEffect({"Rainbow Random", "RainbowRandom", kDefaultSpeedMs, [](int64_t n) { return n; },
                       [](int64_t speed) { return speed; }, nullptr, 0, nullptr, 0, 40, 500, kLetter,
                       false}) {}

RainbowRandomEffect::~RainbowRandomEffect() = default;

std::unique_ptr<TextEffect> RainbowRandomEffect::clone() const {
  auto copy = std::make_unique<RainbowRandomEffect>();
  copy->copySettings(this);
  return copy;
}

StepPlan RainbowRandomEffect::plan(const StepMeasures& m) const {
  constexpr uint8_t kOptions = CPicFrame::kDefaultTweenOptions;
  const int32_t f = m.n;
  // An odd f gives its spare frame to the way back: 25 splits into 12 out and 13 back, so the two
  // still add up to f.
  const int32_t h = f / 2;
  // Each pulse: the frame it is jumped to, then f colours; it stops on the last.
  const int32_t block = static_cast<int32_t>(std::min<int64_t>(int64_t{f} + 1, INT32_MAX));
  StepPlan plan;
  plan.startScaleAlways = false;
  plan.ownColor = m.textColor;
  for (size_t d = 0; d < kRainbowRandomColors.size(); ++d) {
    if (d > 0) plan.rows.push_back(StepRow::hold(1));
    plan.rows.push_back(StepRow::tintRamp(h, kRainbowRandomColors[d], kOptions));
    // The way back goes on from where the way out left the colour.
    plan.rows.push_back(StepRow::tintRamp(f - h, std::nullopt, kOptions).goingOn());
  }
  // block is captured by value because the callback outlives this call.
  plan.swfExtras = [block](EffectCommon::SwfEffectClip& clip) {
    clip.addTag(jumpScript(block), 0);
    for (int64_t d = 0; d < static_cast<int64_t>(kRainbowRandomColors.size()); ++d) {
      const int64_t start = d * block;
      // Pulses starting past the 16-bit frame range of an SWF get no tags; the product is taken in
      // 64 bits so that it cannot wrap first.
      if (start >= 0xFFFF) break;
      if (d > 0) {
        // The frame jumped to: a move that changes nothing.
        auto touch = std::make_unique<PlaceObject2Tag>();
        touch->depth = 1;
        touch->move = true;
        clip.addTag(std::move(touch), static_cast<int32_t>(start));
      }
      // The last pulse stops where the clip does.
      const int64_t stop = start + block - 1;
      if (d + 1 < static_cast<int64_t>(kRainbowRandomColors.size()) && stop < 0xFFFF)
        clip.addTag(stopScript(), static_cast<int32_t>(stop));
    }
  };
  for (size_t d = 0; d < kRainbowRandomColors.size(); ++d) {
    FlaKey out{h, {}, true, kOptions};
    out.named = true;
    StepState tinted;
    tinted.tint = kRainbowRandomColors[d];
    FlaKey back{f - h, tinted, true, kOptions};
    // One closing frame without tint makes h + (f - h) + 1 = block frames, the length the jump
    // script multiplies by.
    FlaKey rest{1, {}};
    rest.stops = true;
    plan.flaKeys.push_back(out);
    plan.flaKeys.push_back(back);
    plan.flaKeys.push_back(rest);
  }
  plan.flaExtras = [block](EffectCommon::FlaEffectClip& clip) {
    if (!clip.addLayer(nullptr)) return;
    CPicFrame& jump = clip.emptyKeyframe(1);
    jump.setScriptMode(1);
    jump.appendScriptLine("gotoAndPlay((random(5)*" + std::to_string(block) + ")+1);");
  };
  return plan;
}

}  // namespace quillora
