#include "effects/shape_script/BangEffect.h"

#include <algorithm>
#include <limits>
#include <string>

#include "engine/ItemBuildSource.h"
#include "fla/CPicFrame.h"
#include "fla/CPicSprite.h"
#include "fla/FlaDocument.h"
#include "swf/PlaceObject2Tag.h"
#include "swf/RemoveObject2Tag.h"
#include "swf/SwfFileWriter.h"
#include "swf/actions/ActionScriptBuilder.h"
#include "swf/actions/SimpleActions.h"

namespace quillora {

namespace {

using B = ActionScriptBuilder;
constexpr uint8_t kSpinOptions = 6;
constexpr int64_t kLastSpriteFrame = std::numeric_limits<uint16_t>::max() - 1;
constexpr const char* kScaleVariable = "bng";
// The copies' scale in percent: random(40) + 50.
constexpr int32_t kScaleSpread = 40;
constexpr int32_t kSmallestScale = 50;
// SWF property numbers, pushed as floats.
constexpr float kBangXScaleProperty = 2.0f;
constexpr float kBangYScaleProperty = 3.0f;

// Where copy n flies (font sizes in twips a point) and how far it shears its x axis. The
// FLA side shears the right-hand copies the other way.
struct Burst {
  int32_t x;
  double y;
  double swfAngle;
  double flaAngle;
};

constexpr Burst kBursts[BangEffect::kCopies] = {
    {-40, -1.5, 80, 80},
    {-40, 1.5, 80, 80},
    {20, -1.0, 80, -80},
    {20, 1.0, 80, -80},
};

std::string bangCopyName(int n) {
  return "bltr" + std::to_string(n + 1);
}

int32_t itemIndex(const TextEffect& effect) {
  return effect.itemSource != nullptr ? effect.itemSource->index : 0;
}

// One copy's flight: from the letter's place at full size and opacity to its end point,
// sheared and gone.
StepPlan copyPlan(int n, int32_t f, int32_t points) {
  const Burst& burst = kBursts[n];
  const int32_t x = burst.x * points;
  // The y offsets are 20 x S x 1.5 and 20 x S, truncated.
  const int32_t y = static_cast<int32_t>(20 * points * burst.y);
  StepRow flight{f,
                 0,
                 Tween::kMove | Tween::kScale | Tween::kRotate | Tween::kAlpha,
                 {x, y, 1.0, 1.0, burst.swfAngle, 0, 0.0}};
  flight.tweenOptions = kSpinOptions;
  flight.flaEnd = StepState{x, y, 1.0, 1.0, burst.flaAngle, 0, 0.0};
  StepPlan plan;
  plan.rows = {flight};
  plan.flaLayer = nullptr;
  plan.flaAlphaEffect = true;
  return plan;
}

// Tells the copy the letter and gives it one random scale for both axes.
std::unique_ptr<DoActionTag> copyScript(int n) {
  const std::string name = bangCopyName(n);
  B script;
  script.pool({name + "/ltr:dummyletter", "ltr:dummyletter", kScaleVariable, name});
  script.push({B::pooled(0), B::pooled(1)}).add<ActionGetVariable>().add<ActionSetVariable>();
  script.push({B::pooled(2), B::num(kScaleSpread)}).add<ActionRandomNumber>();
  script.push({B::num(kSmallestScale)}).add<ActionAdd2>().add<ActionSetVariable>();
  script.push({B::pooled(3), B::flt(kBangXScaleProperty), B::pooled(2)}).add<ActionGetVariable>();
  script.add<ActionSetProperty>();
  script.push({B::pooled(3), B::flt(kBangYScaleProperty), B::pooled(2)}).add<ActionGetVariable>();
  script.add<ActionSetProperty>();
  return script.take();
}

}  // namespace

BangEffect::BangEffect()
    : StepTableEffect({.name = "Bang",
                       .flaStem = "Bang",
                       .defaultSpeedMs = kDefaultSpeedMs,
                       // The clip has a frame more than the growth: the copies go in it.
                       .durationFrames = [](int64_t n) { return n + 1; },
                       .durationMs = [](int64_t speed) { return speed; },
                       .defaultDelayMs = 500,
                       .speedFiltered = false}) {}

BangEffect::~BangEffect() = default;

std::unique_ptr<TextEffect> BangEffect::clone() const {
  auto copy = std::make_unique<BangEffect>();
  copy->copySettings(this);
  return copy;
}

StepPlan BangEffect::plan(const StepMeasures& m) const {
  StepPlan plan;
  plan.start = {0, 0, 0.01, 0.01, 0, 0, 0.3};
  plan.rows = {{m.n, 0, Tween::kScale | Tween::kAlpha, {}}};
  return plan;
}

bool BangEffect::prepareSwf(TextItem&, SwfFileWriter& movie, uint16_t& idCounter) {
  const int32_t f = msToFrames(speedMs);
  const int32_t points = EffectCommon::fontSizePoints(*this);
  for (int n = 0; n < kCopies; ++n) {
    EffectCommon::SwfEffectClip copy;
    if (!copy.begin(*this, movie, idCounter)) return true;
    StepTable::buildSwf(copyPlan(n, f, points), copy, movie);
    copyAnimationIds[n] = effectClipId;
  }
  EffectCommon::SwfEffectClip clip;
  if (!clip.begin(*this, movie, idCounter)) return true;
  StepMeasures m;
  m.n = f;
  const StepPlan growth = plan(m);
  const StepRow& grow = growth.rows.front();
  clip.placeStart(tweenFrom(growth.start));
  Tween tween = tweenFrom(growth.start);
  tween.flags = grow.flags;
  tween.endMultipliers[3] = grow.end.alpha;
  clip.step(tween, f, 0);
  clip.comeToRest();
  for (int n = 0; n < kCopies; ++n) {
    auto place = std::make_unique<PlaceObject2Tag>();
    place->depth = static_cast<uint16_t>(n + 2);
    place->setCharacter(copyAnimationIds[n]);
    place->hasName = true;
    place->name = bangCopyName(n);
    clip.addTag(std::move(place), 0);
    clip.addTag(copyScript(n), 0);
  }
  // The copies have flown when the letter is whole: they go, and the clip stops there.
  // The last frame a sprite holds at the latest: a stop beyond it would be lost.
  const int32_t gone = static_cast<int32_t>(std::min<int64_t>(int64_t{f} + 1, kLastSpriteFrame));
  for (int n = 0; n < kCopies; ++n) clip.addTag(std::make_unique<RemoveObject2Tag>(n + 2), gone);
  clip.finish(movie, gone);
  return true;
}

bool BangEffect::prepareFla(TextItem&, FlaDocument& document) {
  const int32_t f = msToFrames(speedMs);
  const int32_t points = EffectCommon::fontSizePoints(*this);
  const std::string index = std::to_string(itemIndex(*this));
  for (int n = 0; n < kCopies; ++n) {
    EffectCommon::FlaEffectClip copy;
    if (!copy.beginNamed(*this, document, "Bang_Anim" + std::to_string(n + 1) + "FX" + index, nullptr))
      return true;
    StepTable::buildFla(copyPlan(n, f, points), copy);
    copyAnimationIds[n] = effectClipId;
  }
  EffectCommon::FlaEffectClip clip;
  if (!clip.beginNamed(*this, document, "Bang_FX" + index, "Letter")) return true;
  StepMeasures m;
  m.n = f;
  StepTable::buildFla(plan(m), clip);
  for (int n = 0; n < kCopies; ++n) {
    if (!clip.addLayer(nullptr)) return true;
    const std::string name = bangCopyName(n);
    CPicSprite& instance = clip.plainKeyframe(f);
    instance.setSymbolId(copyAnimationIds[n]);
    instance.setName(name);
    CPicFrame& keyframe = clip.current();
    keyframe.setScriptMode(1);
    keyframe.appendScriptLine(B::textCopyLine(name + ".ltr", "ltr"));
    keyframe.appendScriptLine(std::string(kScaleVariable) + " = random(" + std::to_string(kScaleSpread) +
                              ") + " + std::to_string(kSmallestScale) + ";");
    for (const char* property : {"_xscale", "_yscale"})
      keyframe.appendScriptLine("setProperty(\"" + name + "\", " + property + ", " + kScaleVariable + ");");
  }
  return true;
}

}  // namespace quillora
