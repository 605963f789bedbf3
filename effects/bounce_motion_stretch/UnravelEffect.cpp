#include "effects/bounce_motion_stretch/UnravelEffect.h"

#include <algorithm>
#include <string>

#include "engine/ItemBuildSource.h"
#include "engine/ScriptClipParts.h"
#include "fla/CPicFrame.h"
#include "fla/CPicLayer.h"
#include "fla/CPicSprite.h"
#include "fla/FlaDocument.h"
#include "fla/FlaSymbol.h"
#include "swf/actions/ActionScriptBuilder.h"

namespace quillora {

namespace {

using P = ScriptClipParts;

// The inner animation waits turned nearly upside down.
constexpr double kTurned = 179.0;
// Pixels: how far right the stepping goes before the inner animation starts.
constexpr int32_t kStartAfter = 50;

}  // namespace

UnravelEffect::UnravelEffect()
    : StepTableEffect({.name = "Unravel",
                       .flaStem = "Unravel",
                       .defaultSpeedMs = kDefaultSpeedMs,
                       .durationFrames = [](int64_t f) -> int64_t { return f; },
                       .durationMs = [](int64_t speed) -> int64_t { return speed; },
                       .defaultDelayMs = 500,
                       .defaultApplyUnit = kWord,
                       .speedFiltered = false}) {}

UnravelEffect::~UnravelEffect() = default;

std::unique_ptr<TextEffect> UnravelEffect::clone() const {
  auto copy = std::make_unique<UnravelEffect>();
  copy->copySettings(this);
  return copy;
}

StepPlan UnravelEffect::plan(const StepMeasures& m) const {
  StepPlan plan;
  // A stage width to the left, unseen, without a scale.
  plan.start = {-m.stageWidth, 0, 1.0, 1.0, 0, 0, 0.0};
  plan.startScaleAlways = false;
  plan.rows = {{m.n, 80, Tween::kMove | Tween::kAlpha, {0, 0, 1.0, 1.0, 0, 0, 1.0}}};
  return plan;
}

bool UnravelEffect::prepareFla(TextItem&, FlaDocument& document) {
  animSymbolId = 0;
  const uint16_t letter = P::flaLetterSymbol(*this);
  if (letter == 0) return true;
  const std::string number = std::to_string(itemSource != nullptr ? itemSource->index : 0);
  const int32_t w = document.getWidth(1);
  const int32_t f = durationFrames();

  FlaSymbol* anim = P::symbol(document, "Unravel_AnimFX" + number);
  if (anim == nullptr) return true;
  animSymbolId = anim->getId();
  if (CPicLayer* layer = P::layer(*anim, "Letter")) {
    // Waits, turned, a stage width to the left until the effect clip starts it.
    if (CPicFrame* waiting = P::keyframe(*layer, 1)) {
      CPicSprite& instance = P::instance(*waiting, letter, "ltr");
      instance.setX(-w);
      instance.setY(0);
      instance.setMatrix(makeFlaMatrix(-w, 0, 1.0, 1.0, kTurned, kTurned), true);
      waiting->appendScriptLine("stop();");
    }
    // Then turns upright as it slides home from x2.
    const int32_t x2 = static_cast<int32_t>(w * 0.3 - w);
    if (CPicFrame* sliding = P::keyframe(*layer, f - static_cast<int32_t>(0.3 * f))) {
      sliding->setMotionTween(1);
      sliding->setTweenOptions(CPicFrame::kDefaultTweenOptions);
      sliding->setEase(100);
      P::instance(*sliding, letter).setMatrix(makeFlaMatrix(x2, 0, 1.0, 1.0, kTurned, kTurned), true);
    }
    if (CPicFrame* home = P::keyframe(*layer, 1)) {
      P::instance(*home, letter);
      home->appendScriptLine("stop();");
    }
  }

  FlaSymbol* effect = P::symbol(document, "Unravel_FX" + number);
  if (effect == nullptr) return true;
  effectClipId = effect->getId();
  // The inner clip stays through the script's looping frames 2 and 3 however short the
  // speed.
  if (CPicLayer* layer = P::layer(*effect, "Letter")) {
    if (CPicFrame* keyframe = P::keyframe(*layer, std::max(f, 3))) {
      CPicSprite& inner = P::instance(*keyframe, animSymbolId, "ltr");
      inner.setX(-w);
      inner.setY(0);
    }
  }
  if (CPicLayer* layer = P::layer(*effect, nullptr)) {
    // A speed of a frame or less would step by a division by zero.
    const int32_t step = static_cast<int32_t>(0.7 * w) / std::max(static_cast<int32_t>(0.7 * f), 1);
    P::script(*P::keyframe(*layer, 1), {ActionScriptBuilder::textCopyLine("ltr.ltr", "ltr")});
    P::script(*P::keyframe(*layer, 1),
              {"x = getProperty(\"ltr\", _x);", "x += " + std::to_string(step) + ";",
               "setProperty(\"ltr\", _x, x);", "if (x > " + std::to_string(kStartAfter) + ") {",
               "\tltr.play();", "\tstop();", "}"});
    P::script(*P::keyframe(*layer, 1), {"prevFrame();", "play();"});
  }
  return true;
}

CPicLayer* UnravelEffect::placeFlaLetter(TextItem&, int letterIndex, uint16_t, int32_t frame, int32_t x,
                                         int32_t y, FlaTimeline& timeline) {
  // The instance stands at the letter's x, as in the movie; the two integers are set for
  // the clip's scripts but none reads them.
  return placeFlaLetterInClip(letterIndex, frame, x, y, timeline, {"ltr"},
                              {{"bnclft", letterIndex % 2}, {"bncdst", x / 20}}, x);
}

}  // namespace quillora
