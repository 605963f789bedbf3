/*
 * Builds one clip holding two fade-and-slide movements, the first from above and the second from
 * below, and lets a script in its first frame pick one. prepareSwf() and prepareFla() write the
 * same timeline for the two formats and leave the clip's id in effectClipId. The placement methods
 * run after them, since they place nothing while that id is 0, and give each letter's instance the
 * altup value the script reads.
 */
#include "effects/bounce_motion_stretch/AlternateEffect.h"

#include <limits>
#include <string>

#include "engine/ItemBuildSource.h"
#include "engine/ScriptClipParts.h"
#include "engine/Tween.h"
#include "fla/CPicFrame.h"
#include "fla/CPicLayer.h"
#include "fla/CPicSprite.h"
#include "fla/FlaColorTransform.h"
#include "fla/FlaSymbol.h"
#include "swf/DefineSpriteTag.h"
#include "swf/DoActionTag.h"
#include "swf/PlaceObject2Tag.h"
#include "swf/SwfFileWriter.h"
#include "swf/actions/ActionScriptBuilder.h"
#include "swf/actions/SimpleActions.h"

namespace quillora {

namespace {

// Alpha multiplier 0: the letter starts invisible.
std::unique_ptr<FlaColorTransform> alternateClear() {
  auto transform = std::make_unique<FlaColorTransform>();
  transform->setAlpha(0.0);
  return transform;
}

// Returns a new tag on each call, because every frame that stops takes ownership of its own.
std::unique_ptr<DoActionTag> alternateStop() {
  return ActionScriptBuilder().add<ActionStop>().take();
}

}  // namespace

AlternateEffect::AlternateEffect() : AlternateEffect("Alternate", false) {}

// For subclasses: randomPick selects the script's test and also switches on the fadeSpeedKey
// option of the base class.
AlternateEffect::AlternateEffect(const char* name, bool randomPick)
    : ScriptPathEffect(
          {.name = name, .defaultSpeedMs = 2000, .defaultDelayMs = 500, .fadeSpeedKey = randomPick}),
      randomPick_(randomPick) {}

AlternateEffect::~AlternateEffect() = default;

// Creates exactly an AlternateEffect, so a subclass needs its own clone() to keep its type.
std::unique_ptr<TextEffect> AlternateEffect::clone() const {
  auto copy = std::make_unique<AlternateEffect>();
  copy->copySettings(this);
  return copy;
}

// Writes the clip with frames counted from 0. With d = 24 the first movement takes frames 0 to 24
// and the second 25 to 49. Having no letter clip is not a failure: the method returns true without
// defining a sprite.
bool AlternateEffect::prepareSwf(TextItem&, SwfFileWriter& movie, uint16_t& idCounter) {
  const uint16_t letter = ScriptClipParts::swfLetterClip(*this, movie, idCounter, 1);
  if (letter == 0) return true;
  auto sprite = std::make_unique<DefineSpriteTag>();
  effectClipId = ++idCounter;
  sprite->setId(effectClipId);
  const int32_t d = msToFrames(speedMs);
  // SWF coordinates are in twips, 20 to a pixel, so a distance of 30 gives 600.
  const int32_t offset = distance * 20;
  // Without frames to move in, the letter simply stands in its place.
  if (d < 1 || d > (std::numeric_limits<uint16_t>::max() - 2) / 2) {
    // The upper limit is 32766: the clip has 2 * d + 2 frames, here 65534, which still fits the
    // 16-bit frame count.
    ScriptClipParts::add(*sprite, ScriptClipParts::place(1, letter, "ltr"), 0);
    sprite->addTagToFrame(alternateStop(), 0);
    movie.addTag(std::move(sprite));
    return true;
  }

  // ActionLess2 tests whether the value pushed first is the smaller, so this asks 50 <
  // random(100), true for 51 to 99. In the other case it asks altup == 1. ActionNot then turns the
  // result round, so that the branch skips the jump when the second movement is not wanted.
  ActionScriptBuilder test;
  if (randomPick_) {
    test.push({ActionScriptBuilder::num(50), ActionScriptBuilder::num(100)}).add<ActionRandomNumber>();
    test.add<ActionLess2>();
  } else {
    test.push({ActionScriptBuilder::str("altup")}).add<ActionGetVariable>();
    test.push({ActionScriptBuilder::num(1)}).add<ActionEquals2>();
  }
  // Otherwise the jump and the play are skipped, and the clip plays on from above.
  test.add<ActionNot>()
      .branchIf(6, "on")
      .gotoFrame(static_cast<uint16_t>(d + 1))
      .add<ActionPlay>()
      .mark("on");
  sprite->addTagToFrame(test.take(), 0);

  Tween in;
  in.flags = Tween::kMove | Tween::kAlpha;
  in.startY = -offset;
  in.startMultipliers[3] = 0.0;
  auto above = ScriptClipParts::place(1, letter, "ltr");
  ScriptClipParts::alpha(ScriptClipParts::at(*above, 0, -offset), 0.0);
  ScriptClipParts::add(*sprite, std::move(above), 0);
  int32_t frame = 1;
  writeSwfTween(*sprite, in, 1, frame, d, 0);
  sprite->addTagToFrame(alternateStop(), d);

  // Moves the letter already at depth 1 instead of placing another, which works both after the
  // jump from frame 0 and in sequence.
  auto below = ScriptClipParts::move(1);
  ScriptClipParts::alpha(ScriptClipParts::at(*below, 0, offset), 0.0);
  ScriptClipParts::add(*sprite, std::move(below), d + 1);
  // Only the start height changes; the tween still starts at alpha 0.
  in.startY = offset;
  frame = d + 2;
  writeSwfTween(*sprite, in, 1, frame, d, 0);
  sprite->addTagToFrame(alternateStop(), 2 * d + 1);
  movie.addTag(std::move(sprite));
  return true;
}

// Builds the same timeline with frames counted from 1, the letters on one layer and the scripts on
// another.
bool AlternateEffect::prepareFla(TextItem&, FlaDocument& document) {
  const uint16_t letter = ScriptClipParts::flaLetterSymbol(*this);
  if (letter == 0) return true;
  const int32_t index = itemSource != nullptr ? itemSource->index : 0;
  FlaSymbol* symbol = ScriptClipParts::symbol(document, "Alternate_FX" + std::to_string(index));
  if (symbol == nullptr) return true;
  effectClipId = symbol->getId();
  const int32_t d = msToFrames(speedMs);
  const int32_t offset = distance * 20;
  CPicLayer* letters = ScriptClipParts::layer(*symbol, nullptr);
  CPicLayer* scripts = ScriptClipParts::layer(*symbol, nullptr);
  if (letters == nullptr || scripts == nullptr) return true;
  if (d < 1) {
    ScriptClipParts::instance(*ScriptClipParts::keyframe(*letters, 1), letter, "ltr");
    ScriptClipParts::keyframe(*scripts, 1)->appendScriptLine("stop();");
    return true;
  }

  // Each pass adds d tweened frames and one resting keyframe. For d = 24 the movements are frames
  // 1 to 25 and 26 to 50.
  for (const int32_t from : {-offset, offset}) {
    CPicFrame* moving = ScriptClipParts::keyframe(*letters, d);
    moving->setMotionTween(1);
    CPicSprite& start = ScriptClipParts::instance(*moving, letter, "ltr");
    start.setX(0);
    start.setY(from);
    start.setColorTransform(alternateClear());
    ScriptClipParts::instance(*ScriptClipParts::keyframe(*letters, 1), letter);
  }

  CPicFrame* test = ScriptClipParts::keyframe(*scripts, d);
  // Frame d + 2 here is the frame that the SWF script calls d + 1, where the second movement
  // starts.
  ScriptClipParts::script(*test, {randomPick_ ? "if (random(100) > 50) {" : "if (altup == 1) {",
                                  "gotoAndPlay(" + std::to_string(d + 2) + ");", "}"});
  // This keyframe starts at frame d + 1, ending the first movement, and spans d + 1 frames, so the
  // last stop falls on frame 2 * d + 2.
  ScriptClipParts::keyframe(*scripts, d + 1)->appendScriptLine("stop();");
  ScriptClipParts::keyframe(*scripts, 1)->appendScriptLine("stop();");
  return true;
}

// Letter 0 gets altup 0 and comes from above, letter 3 gets 1 and comes from below. With
// randomPick_ the value is still passed, but the script doesn't read it.
uint16_t AlternateEffect::placeSwfLetter(TextItem& item, int letterIndex, uint16_t, int32_t frame, int32_t x,
                                         int32_t y, SwfFileWriter& movie) {
  if (effectClipId == 0) return 0;
  return placeSwfLetterInClip(item, letterIndex, frame, x, y, movie, {"ltr"}, {{"altup", letterIndex % 2}},
                              x);
}

// Returns no layer while prepareFla() has not set a clip id.
CPicLayer* AlternateEffect::placeFlaLetter(TextItem&, int letterIndex, uint16_t, int32_t frame, int32_t x,
                                           int32_t y, FlaTimeline& timeline) {
  if (effectClipId == 0) return nullptr;
  return placeFlaLetterInClip(letterIndex, frame, x, y, timeline, {"ltr"}, {{"altup", letterIndex % 2}}, x);
}

}  // namespace quillora
