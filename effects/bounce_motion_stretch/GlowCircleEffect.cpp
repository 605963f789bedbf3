#include "effects/bounce_motion_stretch/GlowCircleEffect.h"

#include <algorithm>
#include <string>
#include <vector>

#include "engine/GlowDisc.h"
#include "engine/ScriptClipParts.h"
#include "engine/Tween.h"
#include "fla/CPicFrame.h"
#include "fla/CPicLayer.h"
#include "fla/CPicSprite.h"
#include "fla/FlaSymbol.h"
#include "swf/DefineShape3Tag.h"
#include "swf/DefineSpriteTag.h"
#include "swf/DoActionTag.h"
#include "swf/PlaceObject2Tag.h"
#include "swf/SwfFileWriter.h"
#include "swf/actions/ActionScriptBuilder.h"
#include "swf/actions/SimpleActions.h"

namespace quillora {

namespace {

using P = ScriptClipParts;
using B = ActionScriptBuilder;

// Frames a sprite holds.
constexpr int32_t kSpriteFrames = 0xFFFF;

// Property numbers of setProperty.
constexpr float kPropX = 0.0f;
constexpr float kPropY = 1.0f;
constexpr float kPropXScale = 2.0f;
constexpr float kPropYScale = 3.0f;
constexpr float kPropAlpha = 6.0f;

// What one build draws from: F, H = F >> 1, G = F - H, and the glide's passes, at least
// one so that no step divides by 0.
struct GlowMeasures {
  int32_t f = 0;
  int32_t h = 0;
  int32_t g = 0;
  int32_t passes = 1;
};

GlowMeasures glowMeasures(int32_t f) {
  GlowMeasures m;
  m.f = std::max(f, 0);
  m.h = m.f >> 1;
  m.g = m.f - m.h;
  m.passes = std::max(m.h, 1);
  return m;
}

// Clear white inside, the glow colour on the ring, clear white at the rim.
std::vector<GlowDisc::Stop> glowRing(uint32_t color) {
  return {GlowDisc::Stop{50, 0xFFFFFF, 0}, GlowDisc::Stop{200, color & 0xFFFFFF, 255},
          GlowDisc::Stop{255, 0xFFFFFF, 0}};
}

// name = random(range) + add (or - add when subtract).
void randomInto(B& script, uint8_t name, int32_t range, int32_t offset, bool subtract) {
  script.push({B::pooled(name), B::num(range)}).add<ActionRandomNumber>().push({B::num(offset)});
  if (subtract) {
    script.add<ActionSubtract>();
  } else {
    script.add<ActionAdd2>();
  }
  script.add<ActionSetVariable>();
}

// name = (target - variable) / duration, with the pooled duration at index 6.
void stepInto(B& script, uint8_t name, B::Value target, uint8_t variable) {
  script.push({B::pooled(name), target, B::pooled(variable)})
      .add<ActionGetVariable>()
      .add<ActionSubtract>()
      .push({B::pooled(6)})
      .add<ActionGetVariable>()
      .add<ActionDivide>()
      .add<ActionSetVariable>();
}

// setProperty(clip, property, variable).
void propertyFrom(B& script, uint8_t clip, float property, uint8_t variable) {
  script.push({B::pooled(clip), B::flt(property), B::pooled(variable)})
      .add<ActionGetVariable>()
      .add<ActionSetProperty>();
}

// The start: the letter text handed on to the letter inside the glow clip, a random
// offset, alpha and scale, the steps that bring them home in the passes, and the glow clip
// put there.
std::unique_ptr<DoActionTag> startScript(int32_t passes) {
  B script;
  script.pool({"ltr/ltr:dummyletter", "ltr:dummyletter", "xpos", "ypos", "alpha", "scale", "duration",
               "xstep", "ystep", "alphastep", "scalestep", "ltr"});
  script.push({B::pooled(0), B::pooled(1)}).add<ActionGetVariable>().add<ActionSetVariable>();
  randomInto(script, 2, 200, 100, true);
  randomInto(script, 3, 200, 100, true);
  randomInto(script, 4, 90, 10, false);
  randomInto(script, 5, 200, 10, false);
  script.push({B::pooled(6), B::num(passes)}).add<ActionSetVariable>();
  stepInto(script, 7, B::dbl(0.0), 2);
  stepInto(script, 8, B::dbl(0.0), 3);
  stepInto(script, 9, B::num(100), 4);
  stepInto(script, 10, B::num(100), 5);
  propertyFrom(script, 11, kPropX, 2);
  propertyFrom(script, 11, kPropY, 3);
  propertyFrom(script, 11, kPropAlpha, 4);
  propertyFrom(script, 11, kPropXScale, 5);
  propertyFrom(script, 11, kPropYScale, 5);
  return script.take();
}

// One pass: each value a step further; while passes remain the glow clip follows, after
// the last one it is put at rest and the glide stops.
std::unique_ptr<DoActionTag> passScript() {
  B script;
  script.pool(
      {"xpos", "xstep", "ypos", "ystep", "scale", "scalestep", "alpha", "alphastep", "duration", "ltr"});
  for (uint8_t value : {0, 2, 4, 6}) {
    script.push({B::pooled(value), B::pooled(value)})
        .add<ActionGetVariable>()
        .push({B::pooled(static_cast<uint8_t>(value + 1))})
        .add<ActionGetVariable>()
        .add<ActionAdd2>()
        .add<ActionSetVariable>();
  }
  script.push({B::pooled(8), B::pooled(8)})
      .add<ActionGetVariable>()
      .add<ActionDecrement>()
      .add<ActionSetVariable>()
      .push({B::dbl(0.0), B::pooled(8)})
      .add<ActionGetVariable>()
      .add<ActionLess2>()
      .add<ActionNot>()
      .branchIf(75, "rest");
  propertyFrom(script, 9, kPropX, 0);
  propertyFrom(script, 9, kPropY, 2);
  propertyFrom(script, 9, kPropAlpha, 6);
  propertyFrom(script, 9, kPropXScale, 4);
  propertyFrom(script, 9, kPropYScale, 4);
  script.jump(89, "end").mark("rest");
  script.push({B::pooled(9), B::flt(kPropX), B::dbl(0.0)}).add<ActionSetProperty>();
  script.push({B::pooled(9), B::flt(kPropY), B::dbl(0.0)}).add<ActionSetProperty>();
  for (float property : {kPropAlpha, kPropXScale, kPropYScale})
    script.push({B::pooled(9), B::flt(property), B::num(100)}).add<ActionSetProperty>();
  script.add<ActionStop>().mark("end");
  return script.take();
}

std::unique_ptr<DoActionTag> actions(std::initializer_list<std::unique_ptr<ActionRecord> (*)()> makers) {
  auto tag = std::make_unique<DoActionTag>();
  for (auto make : makers) tag->addAction(make());
  return tag;
}

template <class Action>
std::unique_ptr<ActionRecord> makeAction() {
  return std::make_unique<Action>();
}

}  // namespace

GlowCircleEffect::GlowCircleEffect()
    : SpeedColorEffect(Defaults{.speedMs = kDefaultSpeedMs,
                                .color = 0xFFFFFFFF,
                                .applyDelayMs = 200,
                                .colorKey = "glow_color",
                                .filtered = true,
                                .speedKey = "speed"}) {
  setName("Glow Circle", true);
  resetToDefaults();
}

GlowCircleEffect::~GlowCircleEffect() = default;

std::unique_ptr<TextEffect> GlowCircleEffect::clone() const {
  auto copy = std::make_unique<GlowCircleEffect>();
  copy->copySettings(this);
  return copy;
}

bool GlowCircleEffect::prepareSwf(TextItem&, SwfFileWriter& movie, uint16_t& idCounter) {
  glowShapeId = 0;
  glowClipId = 0;
  effectClipId = 0;
  letterClipId = 0;
  // The glow shape, the glow clip and the effect clip after the letter clip.
  if (P::swfLetterClip(*this, movie, idCounter, 3) == 0) return true;
  const GlowMeasures m = glowMeasures(durationFrames());
  const int32_t radius = static_cast<int32_t>(fontPoints() * 20 * 1.5);
  glowShapeId = ++idCounter;
  movie.addTag(GlowDisc::swfShape(glowShapeId, radius, GlowDisc::kToRim, glowRing(color)));

  // The glow over the letter, whole for the first half, then shrinking to a tenth as it
  // fades; gone in the last frame.
  glowClipId = ++idCounter;
  auto glow = std::make_unique<DefineSpriteTag>(glowClipId, 0);
  P::add(*glow, P::place(1, letterClipId, "ltr"), 0);
  P::add(*glow, P::place(2, glowShapeId), 0);
  Tween fade;
  fade.flags = Tween::kScale | Tween::kAlpha;
  fade.endScaleX = 0.1;
  fade.endScaleY = 0.1;
  fade.endMultipliers[3] = 0.0;
  int32_t frame = m.h;
  // Frames past the sprite's limit could never be written; looping over them would take
  // ages for the longest speeds.
  const int32_t room = static_cast<int32_t>(std::max<int64_t>(int64_t{kSpriteFrames} - frame, 0));
  writeSwfTween(*glow, fade, 2, frame, std::min(m.g - 1, room), 0);
  const int32_t last = std::clamp(m.f - 1, 0, kSpriteFrames - 1);
  P::remove(*glow, 2, last);
  glow->addTagToFrame(actions({makeAction<ActionStop>}), last);
  movie.addTag(std::move(glow));

  effectClipId = ++idCounter;
  auto clip = std::make_unique<DefineSpriteTag>(effectClipId, 0);
  P::add(*clip, P::place(1, glowClipId, "ltr"), 0);
  clip->addTagToFrame(startScript(m.passes), 0);
  clip->addTagToFrame(passScript(), 1);
  // Frames 1 and 2 loop until the glide stops itself.
  clip->addTagToFrame(actions({makeAction<ActionPreviousFrame>, makeAction<ActionPlay>}), 2);
  // A stop among the looping frames would halt the glide before it arrives.
  if (m.f - 1 > 2)
    clip->addTagToFrame(actions({makeAction<ActionStop>}), std::min(m.f - 1, kSpriteFrames - 1));
  movie.addTag(std::move(clip));
  return true;
}

bool GlowCircleEffect::prepareFla(TextItem&, FlaDocument& document) {
  glowShapeId = 0;
  glowClipId = 0;
  effectClipId = 0;
  letterClipId = 0;
  const uint16_t letter = P::flaLetterSymbol(*this);
  if (letter == 0) return true;
  const std::string number = std::to_string(itemNumber());
  const GlowMeasures m = glowMeasures(durationFrames());
  const int32_t radius = static_cast<int32_t>(fontPoints() * 40 * 1.5);
  FlaSymbol* glowSymbol = GlowDisc::flaSymbol(document, "GlowCircle_Glow" + number, radius, glowRing(color));
  if (glowSymbol == nullptr) return true;
  glowShapeId = glowSymbol->getId();

  FlaSymbol* glow = P::symbol(document, "GlowCircle_Anim" + number);
  if (glow == nullptr) return true;
  glowClipId = glow->getId();
  if (CPicLayer* layer = P::layer(*glow, nullptr)) {
    if (CPicFrame* keyframe = P::keyframe(*layer, m.f)) P::instance(*keyframe, letter, "ltr");
  }
  if (CPicLayer* layer = P::layer(*glow, nullptr)) {
    // Keyframes that would span no frames (short speeds) are left out.
    if (m.h - 1 >= 1) P::instance(*P::keyframe(*layer, m.h - 1), glowShapeId);
    if (m.g - 1 >= 1) {
      CPicFrame* shrink = P::keyframe(*layer, m.g - 1);
      shrink->setMotionTween(1);
      shrink->setTweenOptions(CPicFrame::kMotionTweenOptions);
      P::instance(*shrink, glowShapeId);
    }
    CPicSprite& faded = P::instance(*P::keyframe(*layer, 1), glowShapeId);
    faded.setAlpha(0.0);
    faded.setMatrix(makeFlaMatrix(0, 0, 0.1, 0.1, 0, 0), true);
    P::script(*P::keyframe(*layer, 1), {"stop();"});
  }

  FlaSymbol* effect = P::symbol(document, "GlowCircle_FX" + number);
  if (effect == nullptr) return true;
  effectClipId = effect->getId();
  // The glow clip stays through the looping frames 2 and 3 however short the speed.
  if (CPicLayer* layer = P::layer(*effect, "Letter"))
    P::instance(*P::keyframe(*layer, std::max(m.f, 3)), glowClipId, "ltr");
  if (CPicLayer* layer = P::layer(*effect, nullptr)) {
    P::script(*P::keyframe(*layer, 1),
              {ActionScriptBuilder::textCopyLine("ltr.ltr", "ltr"), "xpos = random(200) - 100;",
               "ypos = random(200) - 100;", "alpha = random(90) + 10;", "scale = random(200) + 10;",
               "duration=" + std::to_string(m.passes) + ";", "xstep = -xpos / duration;",
               "ystep = -ypos / duration;", "alphastep = (100-alpha) / duration;",
               "scalestep = (100-scale) / duration;", "setProperty(\"ltr\", _x, xpos);",
               "setProperty(\"ltr\", _y, ypos);", "setProperty(\"ltr\", _alpha, alpha);",
               "setProperty(\"ltr\", _xscale, scale);", "setProperty(\"ltr\", _yscale, scale);"});
    P::script(*P::keyframe(*layer, 1), {"xpos += xstep;",
                                        "ypos += ystep;",
                                        "scale += scalestep;",
                                        "alpha += alphastep;",
                                        "duration--;",
                                        "if (duration > 0) {",
                                        "\tsetProperty(\"ltr\", _x, xpos);",
                                        "\tsetProperty(\"ltr\", _y, ypos);",
                                        "\tsetProperty(\"ltr\", _alpha, alpha);",
                                        "\tsetProperty(\"ltr\", _xscale, scale);",
                                        "\tsetProperty(\"ltr\", _yscale, scale);",
                                        "}",
                                        "else {",
                                        "\tsetProperty(\"ltr\", _x, 0);",
                                        "\tsetProperty(\"ltr\", _y, 0);",
                                        "\tsetProperty(\"ltr\", _alpha, 100);",
                                        "\tsetProperty(\"ltr\", _xscale, 100);",
                                        "\tsetProperty(\"ltr\", _yscale, 100);",
                                        "\tstop();",
                                        "}"});
    P::script(*P::keyframe(*layer, 1), {"prevFrame();", "play();"});
  }
  if (m.f - 1 > 2) {
    if (CPicLayer* layer = P::layer(*effect, nullptr)) {
      P::keyframe(*layer, m.f - 1);
      P::script(*P::keyframe(*layer, 1), {"stop();"});
    }
  }
  return true;
}

}  // namespace quillora
