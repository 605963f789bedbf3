/*
 * Builds a letter that shakes in a loop, nested three clips deep: the effect clip holds the shake
 * clip, which holds the letter. The shake clip does the work: its first frame sets random offsets
 * and a random tilt, and its last frame jumps back to the first. The effect clip stands still on
 * one frame and only passes the text down to the inner letter. The SWF and FLA builds follow the
 * same steps, and both take the cycle length from durationFrames.
 */
#include "effects/bounce_motion_stretch/EarthquakeEffect.h"

#include <algorithm>
#include <string>

#include "effects/exit_entrance/NoneOutEffect.h"
#include "engine/EffectParameters.h"
#include "engine/ItemBuildSource.h"
#include "engine/ScriptClipParts.h"
#include "fla/CPicFrame.h"
#include "fla/CPicLayer.h"
#include "fla/CPicSprite.h"
#include "fla/FlaSymbol.h"
#include "swf/DefineSpriteTag.h"
#include "swf/DoActionTag.h"
#include "swf/PlaceObject2Tag.h"
#include "swf/SwfFileWriter.h"
#include "swf/actions/ActionScriptBuilder.h"
#include "swf/actions/SimpleActions.h"

namespace quillora {

namespace {

using B = ActionScriptBuilder;
using P = ScriptClipParts;

// The shortest shake cycle: a loop needs a frame to draw in and one to go back from.
constexpr int32_t kShortestCycle = 2;

// setProperty("ltr", property, random(range) - back).
void shakeLine(B& script, float property, int32_t range, int32_t back) {
  // Pool entry 0 has to be the letter's instance name, so the caller pools "ltr" first. The result
  // runs from -back to range - 1 - back: range 7 with back 3 gives -3 to 3.
  script.push({B::pooled(0), B::flt(property), B::num(range)})
      .add<ActionRandomNumber>()
      .push({B::num(back)})
      .add<ActionSubtract>()
      .add<ActionSetProperty>();
}

}  // namespace

EarthquakeEffect::EarthquakeEffect() {
  setName("Earthquake", true);
  usesLetterClip = true;
  resetToDefaults();
}

EarthquakeEffect::~EarthquakeEffect() = default;

std::unique_ptr<TextEffect> EarthquakeEffect::clone() const {
  auto copy = std::make_unique<EarthquakeEffect>();
  copy->copySettings(this);
  return copy;
}

// The speed may go down to 0, but both builds put the jump back at cycle - 1. With a cycle of 1
// the jump would share the first frame with the random throw, and the FLA script keyframe would be
// 0 frames long.
int32_t EarthquakeEffect::durationFrames() const {
  return std::max(kShortestCycle, msToFrames(speedMs));
}

const EffectParameters* EarthquakeEffect::parameters() const {
  static constexpr EffectParameters kEarthquakeParameters{
      .list = {{.xml = "speed",
                .field = ownField(&EarthquakeEffect::speedMs),
                .defaultValue = kDefaultSpeedMs,
                .low = 0}},
      .panel = {.outGap = 0},
      .defaults = {.applyUnit = kLetter, .applyDelayMs = 200, .exitEffect = NoneOutEffect::make},
      .timing = {.factor = 1},
  };
  return &kEarthquakeParameters;
}

bool EarthquakeEffect::prepareSwf(TextItem&, SwfFileWriter& movie, uint16_t& idCounter) {
  // Clears the ids of an earlier build first, so that an early return does not leave them pointing
  // at clips of another movie.
  shakeClipId = 0;
  effectClipId = 0;
  // The shake clip and the effect clip after the letter clip.
  if (P::swfLetterClip(*this, movie, idCounter, 2) == 0) return true;
  const int32_t cycle = durationFrames();

  // The shake clip is added to the movie before the effect clip, because an SWF character must be
  // defined before another one places it.
  shakeClipId = ++idCounter;
  auto shake = std::make_unique<DefineSpriteTag>(shakeClipId, 0);
  P::add(*shake, P::place(1, letterClipId, "ltr"), 0);
  B lines;
  lines.pool({"ltr"});
  shakeLine(lines, 0.0f, 3, 2);   // _x
  shakeLine(lines, 1.0f, 3, 2);   // _y
  shakeLine(lines, 10.0f, 7, 3);  // _rotation
  shake->addTagToFrame(lines.take(), 0);
  // Frame numbers count from 0 here, while gotoAndPlay in the FLA script counts from 1. The goto
  // action leaves the playhead stopped, so the play action must follow it. With the shortest cycle
  // of 2, frame 0 throws the letter and frame 1 jumps back.
  shake->addTagToFrame(B().gotoFrame(0).add<ActionPlay>().take(), cycle - 1);
  movie.addTag(std::move(shake));

  effectClipId = ++idCounter;
  auto clip = std::make_unique<DefineSpriteTag>(effectClipId, 0);
  P::add(*clip, P::place(1, shakeClipId, "ltr"), 0);
  // The letter placement filled the shake clip's text; the letter inside takes it over.
  clip->addTagToFrame(B().textCopy("ltr/ltr", "ltr").add<ActionStop>().take(), 0);
  movie.addTag(std::move(clip));
  return true;
}

bool EarthquakeEffect::prepareFla(TextItem&, FlaDocument& document) {
  shakeClipId = 0;
  effectClipId = 0;
  const uint16_t letter = P::flaLetterSymbol(*this);
  if (letter == 0) return true;
  // The item's index keeps the symbol names of several items apart; without a source it falls back
  // to 0.
  const std::string number = std::to_string(itemSource != nullptr ? itemSource->index : 0);
  const int32_t cycle = durationFrames();

  FlaSymbol* shake = P::symbol(document, "EarthquakeShake_FX" + number);
  if (shake == nullptr) return true;
  shakeClipId = shake->getId();
  if (CPicLayer* layer = P::layer(*shake, "Letter")) {
    if (CPicFrame* keyframe = P::keyframe(*layer, cycle)) P::instance(*keyframe, letter, "ltr");
  }
  if (CPicLayer* layer = P::layer(*shake, nullptr)) {
    // The two script keyframes, cycle - 1 frames and 1 frame long, together span the letter
    // layer's single keyframe, so the jump sits on the last frame of the loop.
    if (CPicFrame* keyframe = P::keyframe(*layer, cycle - 1))
      P::script(*keyframe,
                {"setProperty(\"ltr\", _x, random(3)-2);", "setProperty(\"ltr\", _y, random(3)-2);",
                 "setProperty(\"ltr\", _rotation, random(7)-3);"});
    if (CPicFrame* keyframe = P::keyframe(*layer, 1)) P::script(*keyframe, {"gotoAndPlay(1);"});
  }

  FlaSymbol* effect = P::symbol(document, "Earthquake_FX" + number);
  if (effect == nullptr) return true;
  effectClipId = effect->getId();
  if (CPicLayer* layer = P::layer(*effect, "Letter")) {
    if (CPicFrame* keyframe = P::keyframe(*layer, cycle)) {
      P::instance(*keyframe, shakeClipId, "ltr");
      P::script(*keyframe, {B::textCopyLine("ltr.ltr", "ltr"), "stop();"});
    }
  }
  return true;
}

}  // namespace quillora
