/*
 * Builds one effect clip in which the letter "ltr" slides in from a stage width to the left,
 * fading in, and then bounces three times. While it bounces, a script in the clip moves the whole
 * clip sideways by the distance in "bncdst". The prepare methods make the clip and set
 * effectClipId; the place methods need that id and give each letter its own distance. Both builds
 * take their step lengths from frames(), which keeps the SWF and the FLA in time with each other.
 */
#include "effects/bounce_motion_stretch/CollisionEffect.h"

#include <algorithm>
#include <array>
#include <limits>
#include <string>
#include <typeinfo>

#include "effects/exit_entrance/NoneOutEffect.h"
#include "engine/EffectParameters.h"
#include "engine/ItemBuildSource.h"
#include "engine/ScriptClipParts.h"
#include "engine/Tween.h"
#include "fla/CPicFrame.h"
#include "fla/CPicLayer.h"
#include "fla/CPicSprite.h"
#include "fla/FlaColorTransform.h"
#include "fla/FlaDocument.h"
#include "fla/FlaMatrix.h"
#include "fla/FlaSymbol.h"
#include "swf/DefineSpriteTag.h"
#include "swf/DoActionTag.h"
#include "swf/PlaceObject2Tag.h"
#include "swf/SwfFileWriter.h"
#include "swf/actions/ActionScriptBuilder.h"
#include "swf/actions/SimpleActions.h"

namespace quillora {

namespace {

// The bounces after the slide: frames (by index into b, b, b2, b2, b3, b3), ease, height.
struct CollisionBounce {
  int32_t y;
  int32_t ease;
};
// Heights are twips, negative upward: the letter rises 40, 20 and 10 pixels, and every second row
// brings it back down. The rows pair by index with the spans arrays in prepareSwf and prepareFla,
// so a row added here needs a span in both.
constexpr std::array<CollisionBounce, 6> kCollisionBounces = {
    {{-800, 80}, {0, -80}, {-400, 80}, {0, -80}, {-200, 80}, {0, -80}}};

// Callers add up in 64 bits and narrow only here, so a huge time ends at the 32-bit maximum
// instead of wrapping, and a negative one at 0.
int32_t collisionSum(int64_t value) {
  return static_cast<int32_t>(std::clamp<int64_t>(value, 0, std::numeric_limits<int32_t>::max()));
}

// One frame of the drift: the first works out the step, every one moves the clip by it.
std::unique_ptr<DoActionTag> collisionDrift(bool first, int32_t steps) {
  using B = ActionScriptBuilder;
  B script;
  // The step is stored in a variable of the clip, so the later frames can reuse it without
  // dividing again. Property 0 is _x. Pool indexes hold only within their own branch: pooled(0) is
  // "bncstp" here and "xpos" in the other.
  if (first) {
    script.pool({"bncstp", "bncdst", "xpos", "this"})
        .push({B::pooled(0), B::pooled(1)})
        .add<ActionGetVariable>()
        .push({B::num(steps)})
        .add<ActionDivide>()
        .add<ActionSetVariable>()
        .push({B::pooled(2), B::pooled(3)})
        .add<ActionGetVariable>()
        .push({B::dbl(0.0)})
        .add<ActionGetProperty>()
        .push({B::pooled(0)})
        .add<ActionGetVariable>()
        .add<ActionAdd2>()
        .add<ActionSetVariable>()
        .push({B::pooled(3)})
        .add<ActionGetVariable>()
        .push({B::flt(0.0f), B::pooled(2)})
        .add<ActionGetVariable>()
        .add<ActionSetProperty>();
  } else {
    script.pool({"xpos", "this", "bncstp"})
        .push({B::pooled(0), B::pooled(1)})
        .add<ActionGetVariable>()
        .push({B::dbl(0.0)})
        .add<ActionGetProperty>()
        .push({B::pooled(2)})
        .add<ActionGetVariable>()
        .add<ActionAdd2>()
        .add<ActionSetVariable>()
        .push({B::pooled(1)})
        .add<ActionGetVariable>()
        .push({B::flt(0.0f), B::pooled(0)})
        .add<ActionGetVariable>()
        .add<ActionSetProperty>();
  }
  return script.take();
}

}  // namespace

CollisionEffect::CollisionEffect() {
  setName("Collision", true);
  usesLetterClip = true;
  resetToDefaults();
}

CollisionEffect::~CollisionEffect() = default;

std::unique_ptr<TextEffect> CollisionEffect::clone() const {
  auto copy = std::make_unique<CollisionEffect>();
  copy->copySettings(this);
  return copy;
}

CollisionEffect::Frames CollisionEffect::frames() const {
  Frames f;
  f.n = msToFrames(speedMs);
  f.b = msToFrames(bounceMs);
  f.b2 = f.b / 2;
  f.b3 = f.b / 3;
  // Each bounce goes up and down: b = 12 gives b2 = 6 and b3 = 4, so c = 2 * (12 + 4 + 6) = 44,
  // the sum of the six spans.
  f.c = collisionSum(2 * (int64_t{f.b} + f.b3 + f.b2));
  // At least one frame, because the drift script divides by this number; without bounce frames the
  // whole distance is covered in one go.
  f.drift = std::max(f.c, 1);
  return f;
}

int32_t CollisionEffect::durationFrames() const {
  const Frames f = frames();
  return collisionSum(int64_t{f.n} + f.c);
}

int32_t CollisionEffect::durationMs() const {
  const int64_t b = bounceMs;
  // Works on milliseconds, not on the rounded frame counts: a bounceMs of 1000 adds 2 * (1000 +
  // 333 + 500) = 3666 to the speed.
  return collisionSum(int64_t{speedMs} + 2 * (b + b / 3 + b / 2));
}

const EffectParameters* CollisionEffect::parameters() const {
  // bounceMs is listed with a default but has no XML name, and the panel has no edit for it.
  static constexpr EffectParameters kCollisionParameters{
      .list = {{.xml = "speed",
                .field = ownField(&CollisionEffect::speedMs),
                .defaultValue = kDefaultSpeedMs,
                .low = 0,
                .seconds = true},
               {.field = ownField(&CollisionEffect::bounceMs), .defaultValue = kDefaultBounceMs}},
      .panel = {.outGap = 16, .rows = {cells::speedRow(0, false)}},
      .defaults = {.applyUnit = kWord, .applyDelayMs = 500, .exitEffect = NoneOutEffect::make},
      .copy = CopyFrom::kSameClass,
  };
  return &kCollisionParameters;
}

bool CollisionEffect::prepareSwf(TextItem&, SwfFileWriter& movie, uint16_t& idCounter) {
  const uint16_t letter = ScriptClipParts::swfLetterClip(*this, movie, idCounter, 1);
  if (letter == 0) return true;
  auto sprite = std::make_unique<DefineSpriteTag>();
  effectClipId = ++idCounter;
  sprite->setId(effectClipId);
  const Frames f = frames();
  const int32_t w = movie.stageWidth();
  const int64_t end = int64_t{f.n} + f.drift;
  if (end >= std::numeric_limits<uint16_t>::max()) {
    // A clip beyond what a sprite holds: the letter stands in its place at once.
    ScriptClipParts::add(*sprite, ScriptClipParts::place(1, letter, "ltr"), 0);
    sprite->addTagToFrame(ActionScriptBuilder().add<ActionStop>().take(), 0);
    movie.addTag(std::move(sprite));
    return true;
  }

  // Without frames to slide in, the letter is there from the start.
  auto start = ScriptClipParts::place(1, letter, "ltr");
  if (f.n > 0) ScriptClipParts::alpha(ScriptClipParts::at(*start, -w, 0), 0.0);
  ScriptClipParts::add(*sprite, std::move(start), 0);
  // Frame 0 already holds the placement made above, so the tweens start one frame later.
  int32_t frame = 1;
  Tween step;
  step.flags = Tween::kMove | Tween::kAlpha;
  step.startX = -w;
  step.startMultipliers[3] = 0.0;
  writeSwfTween(*sprite, step, 1, frame, f.n, -80);
  const std::array<int32_t, 6> spans = {f.b, f.b, f.b2, f.b2, f.b3, f.b3};
  for (size_t i = 0; i < kCollisionBounces.size(); ++i) {
    // Each bounce starts where the step before it ended. From here on only the position is
    // tweened, as the fade belongs to the slide.
    step.continueFrom(step);
    step.flags = Tween::kMove;
    step.endY = kCollisionBounces[i].y;
    writeSwfTween(*sprite, step, 1, frame, spans[i], kCollisionBounces[i].ease);
  }

  // The drift begins at frame n, where the slide is over, and so runs alongside the bounces.
  for (int32_t i = 0; i < f.drift; ++i) sprite->addTagToFrame(collisionDrift(i == 0, f.drift), f.n + i);
  const auto last = static_cast<int32_t>(std::max<int64_t>(int64_t{f.n} + f.c, frame - 1));
  ScriptClipParts::add(*sprite, ScriptClipParts::move(1), last);
  // A sprite loops unless stopped, and a second pass would run the drift again and push the clip
  // farther away.
  sprite->addTagToFrame(ActionScriptBuilder().add<ActionStop>().take(), last);
  movie.addTag(std::move(sprite));
  return true;
}

bool CollisionEffect::prepareFla(TextItem&, FlaDocument& document) {
  const uint16_t letter = ScriptClipParts::flaLetterSymbol(*this);
  if (letter == 0) return true;
  const int32_t index = itemSource != nullptr ? itemSource->index : 0;
  FlaSymbol* symbol = ScriptClipParts::symbol(document, "Collision_FX" + std::to_string(index));
  if (symbol == nullptr) return true;
  effectClipId = symbol->getId();
  const Frames f = frames();
  const int32_t w = document.getWidth(1);
  CPicLayer* letters = ScriptClipParts::layer(*symbol, "Letter");
  CPicLayer* actions = ScriptClipParts::layer(*symbol, "Actions");
  if (letters == nullptr || actions == nullptr) return true;

  // A step without frames gets no keyframe; the first instance made is "ltr".
  bool named = false;
  // An FLA keyframe holds the state its span starts from, and the tween leads on to the next
  // keyframe. A span of 0 returns null, which the slide below relies on to skip its offset and its
  // transparency.
  const auto keyframe = [&](int32_t span, int32_t ease, int32_t y) -> CPicSprite* {
    if (span < 1) return nullptr;
    CPicFrame* frame = ScriptClipParts::keyframe(*letters, span);
    if (ease != 0) {
      frame->setMotionTween(1);
      frame->setEase(ease);
    }
    CPicSprite& instance = ScriptClipParts::instance(*frame, letter, named ? "" : "ltr");
    named = true;
    instance.setY(y);
    return &instance;
  };
  if (CPicSprite* slide = keyframe(f.n, -80, 0)) {
    slide->setMatrix(makeFlaMatrix(-w, 0, 1.0, 1.0, 0, 0), true);
    auto clear = std::make_unique<FlaColorTransform>();
    clear->setAlpha(0.0);
    slide->setColorTransform(std::move(clear));
  }
  const std::array<int32_t, 6> spans = {f.b, f.b, f.b2, f.b2, f.b3, f.b3};
  // The table gives the height at the end of a step, so y lags one row behind: the keyframes stand
  // at 0, -800, 0, -400, 0 and -200, and the closing one at 0.
  int32_t y = 0;
  for (size_t i = 0; i < kCollisionBounces.size(); ++i) {
    keyframe(spans[i], kCollisionBounces[i].ease, y);
    y = kCollisionBounces[i].y;
  }
  // With its fixed span of 1 this keyframe is made even when the other spans are 0, so there is a
  // last frame to carry the stop, and an instance named "ltr".
  keyframe(1, 0, 0);
  letters->lastFrame()->appendScriptLine("stop();");

  // An empty stretch as long as the slide holds the drift back until the bounces start.
  if (f.n > 0) ScriptClipParts::keyframe(*actions, f.n);
  for (int32_t i = 0; i < f.drift; ++i) {
    CPicFrame* frame = ScriptClipParts::keyframe(*actions, 1);
    frame->setScriptMode(1);
    // The same sum as in the SWF script: a distance of 88 over 44 frames moves the clip 2 pixels a
    // frame.
    if (i == 0) frame->appendScriptLine("bncstp = bncdst/" + std::to_string(f.drift) + ";");
    frame->appendScriptLine("xpos = getProperty(this,_x) + bncstp;");
    frame->appendScriptLine("setProperty(this,_x,xpos);");
  }
  return true;
}

uint16_t CollisionEffect::placeSwfLetter(TextItem& item, int letterIndex, uint16_t, int32_t frame, int32_t x,
                                         int32_t y, SwfFileWriter& movie) {
  if (effectClipId == 0) return 0;
  // _x counts in pixels, so the twips are divided by 20: x = 2400 makes the clip drift 120 pixels
  // in all. Letters farther right travel farther in the same number of frames.
  return placeSwfLetterInClip(item, letterIndex, frame, x, y, movie, {"ltr"}, {{"bncdst", x / 20}}, 0);
}

CPicLayer* CollisionEffect::placeFlaLetter(TextItem&, int letterIndex, uint16_t, int32_t frame, int32_t x,
                                           int32_t y, FlaTimeline& timeline) {
  if (effectClipId == 0) return nullptr;
  return placeFlaLetterInClip(letterIndex, frame, x, y, timeline, {"ltr"}, {{"bncdst", x / 20}}, 0);
}

}  // namespace quillora
