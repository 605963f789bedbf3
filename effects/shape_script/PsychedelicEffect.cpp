/*
 * Holds what the two Psychedelic effects share: the speed parameter, the six tints and the placing
 * of a tinted copy in an SWF or FLA clip. Derived constructors pass in their default length, and
 * their builds call swfCopy or flaCopy once per copy, with letterClipId already set. The copies
 * are placed invisible; the scripts of the derived classes bring them into view.
 */
#include "effects/shape_script/PsychedelicEffect.h"

#include <algorithm>
#include <typeinfo>

#include "effects/exit_entrance/NoneOutEffect.h"
#include "engine/ScriptClipParts.h"
#include "fla/CPicFrame.h"
#include "fla/CPicSprite.h"
#include "fla/FlaColorTransform.h"
#include "swf/PlaceObject2Tag.h"
#include "swf/SwfColorTransformWithAlpha.h"

namespace quillora {

namespace {

constexpr uint32_t kCopyColors[PsychedelicEffect::kCopies] = {0x0000FF, 0x00FF00, 0xFF0000,
                                                              0x00FFFF, 0xFFFF00, 0xFF00FF};

}  // namespace

// The description is built per object rather than shared, because the default speed differs
// between the derived classes.
EffectParameters PsychedelicEffect::describe(int32_t defaultSpeedMs) {
  EffectParameters own{};
  own.list[0] = {.xml = "speed",
                 .field = ownField(&PsychedelicEffect::speedMs),
                 .defaultValue = static_cast<double>(defaultSpeedMs),
                 .low = 0,
                 .seconds = true};
  own.panel.rows[0] = cells::speedRow(0, false);
  own.panel.outGap = 16;
  own.defaults = {.applyUnit = kLetter, .applyDelayMs = 500, .exitEffect = NoneOutEffect::make};
  own.timing = {.factor = 1};
  own.copy = CopyFrom::kSameClass;
  return own;
}

PsychedelicEffect::PsychedelicEffect(int32_t defaultSpeedMs) : parameters_(describe(defaultSpeedMs)) {
  usesLetterClip = true;
}

PsychedelicEffect::~PsychedelicEffect() = default;

const EffectParameters* PsychedelicEffect::parameters() const {
  // Points into this object, so the result is valid only as long as the effect lives.
  return &parameters_;
}

void PsychedelicEffect::copyParameters(const TextEffect& other) {
  TextEffect::copyParameters(other);
  // Only within one class: the two cycle differently.
  if (typeid(other) != typeid(*this)) return;
  // The cast relies on the type comparison above. The colours are not in the parameter list, so
  // they are copied by hand.
  const auto& source = static_cast<const PsychedelicEffect&>(other);
  std::copy(std::begin(source.colors), std::end(source.colors), std::begin(colors));
}

void PsychedelicEffect::setDefaults() {
  TextEffect::setDefaults();
  std::copy(std::begin(kCopyColors), std::end(kCopyColors), std::begin(colors));
}

std::string PsychedelicEffect::copyName(int k) {
  // k counts from 0 and the names from 1, matching the scripts' random(6) + 1: copy 0 is "ltr1",
  // copy 5 "ltr6".
  return "ltr" + std::to_string(k + 1);
}

std::unique_ptr<PlaceObject2Tag> PsychedelicEffect::swfCopy(int k, uint16_t depth) const {
  auto place = ScriptClipParts::place(depth, letterClipId, copyName(k));
  auto transform = std::make_unique<SwfColorTransformWithAlpha>();
  transform->setTint(colors[k]);
  // The alpha of 0 keeps the copy unseen until a script raises it.
  transform->setAlphaMultiplier(0, false);
  place->setColorTransform(std::move(transform));
  return place;
}

void PsychedelicEffect::flaCopy(CPicFrame& keyframe, int k) const {
  CPicSprite& copy = ScriptClipParts::instance(keyframe, letterClipId, copyName(k));
  auto transform = std::make_unique<FlaColorTransform>();
  transform->setTint(colors[k]);
  // Same starting state as in swfCopy, so both outputs begin with no copy visible.
  transform->alphaMultiplier = 0;
  copy.setColorTransform(std::move(transform));
}

}  // namespace quillora
