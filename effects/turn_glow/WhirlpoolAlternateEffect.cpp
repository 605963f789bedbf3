/*
 * Builds one effect clip holding two circles in opposite directions and sends each letter to one
 * of them. The frames run: a start pose, f steps ending in a stop, then a second start pose and f
 * steps the other way. A script in the first frame reads altup and jumps past the first circle
 * when it is 1. The prepare methods must run before the letters are placed, because placement
 * checks effectClipId and hands each instance its altup.
 */
#include "effects/turn_glow/WhirlpoolAlternateEffect.h"

#include <algorithm>
#include <string>

#include "fla/CPicFrame.h"
#include "fla/CPicSprite.h"
#include "swf/DoActionTag.h"
#include "swf/actions/ActionBranch.h"
#include "swf/actions/ActionGotoFrame.h"
#include "swf/actions/ActionIf.h"
#include "swf/actions/ActionPush.h"
#include "swf/actions/SimpleActions.h"

namespace quillora {

namespace {

constexpr const char* kAltUp = "altup";

// Frames of each circle: both fit into one clip with their start frames.
int32_t alternateSteps(int32_t f) {
  // Two circles take 2 x (f + 1) frames, so f may be at most (kFrameLimit - 2) / 2; a longer speed
  // gets fewer steps rather than a cut second circle.
  return std::min(f, (CirclePath::kFrameLimit - 2) / 2);
}

// if (altup == 1) go to the second circle (frame restart) and play it. The offset is the
// GotoFrame (5 bytes) and Play (1 byte) that it skips.
std::unique_ptr<DoActionTag> chooseCircle(int32_t restart) {
  auto script = std::make_unique<DoActionTag>();
  script->addAction(std::make_unique<ActionPush>(kAltUp));
  script->addAction(std::make_unique<ActionGetVariable>());
  auto one = std::make_unique<ActionPush>();
  one->addInteger(1);
  script->addAction(std::move(one));
  script->addAction(std::make_unique<ActionEquals2>());
  // ActionIf jumps when its operand is true, so the test is inverted: altup 0 gives true and skips
  // the jump, altup 1 falls through to it.
  script->addAction(std::make_unique<ActionNot>());
  script->setBranchTracking(false, false);
  auto skip = std::make_unique<ActionIf>();
  skip->branchOffset = 6;
  script->addAction(std::move(skip));
  auto jump = std::make_unique<ActionGotoFrame>();
  jump->frame = static_cast<uint16_t>(restart);
  script->addAction(std::move(jump));
  // GotoFrame alone leaves the clip stopped, so Play must follow.
  script->addAction(std::make_unique<ActionPlay>());
  return script;
}

void stopHere(EffectCommon::FlaEffectClip& clip) {
  clip.current().setScriptMode(1);
  clip.current().appendScriptLine("stop();");
}

}  // namespace

WhirlpoolAlternateEffect::WhirlpoolAlternateEffect()
    : WhirlpoolEffect("Whirlpool Alternate", "WhirlpoolAlternate") {}

WhirlpoolAlternateEffect::~WhirlpoolAlternateEffect() = default;

std::unique_ptr<TextEffect> WhirlpoolAlternateEffect::clone() const {
  auto copy = std::make_unique<WhirlpoolAlternateEffect>();
  copy->copySettings(this);
  return copy;
}

bool WhirlpoolAlternateEffect::prepareSwf(TextItem&, SwfFileWriter& movie, uint16_t& idCounter) {
  EffectCommon::SwfEffectClip clip;
  if (!clip.begin(*this, movie, idCounter)) return true;
  const int32_t f = alternateSteps(msToFrames(speedMs));
  const PathPose start = f > 0 ? CirclePath::kDot : PathPose{};
  // The script runs before the letter is placed in the same frame.
  clip.addTag(chooseCircle(f + 1), 0);
  clip.placeStart(CirclePath::state(start));
  CirclePath::writeSwf(clip, circle(f, clockwise, f));
  auto stop = std::make_unique<DoActionTag>();
  stop->addAction(std::make_unique<ActionStop>());
  // Frame f is the last of the first circle: with f = 10 it fills frames 0 to 10 and the second
  // starts at 11, the restart passed above.
  clip.addTag(std::move(stop), f);
  // The second circle starts from the dot again in a frame of its own.
  clip.placeState(CirclePath::state(start));
  CirclePath::writeSwf(clip, circle(f, !clockwise, f));
  clip.finish(movie);
  return true;
}

bool WhirlpoolAlternateEffect::prepareFla(TextItem&, FlaDocument& document) {
  EffectCommon::FlaEffectClip clip;
  if (!clip.begin(*this, document, "WhirlpoolAlternate")) return true;
  const int32_t f = alternateSteps(msToFrames(speedMs));
  const PathPose start = f > 0 ? CirclePath::kDot : PathPose{};
  for (const bool direction : {clockwise, !clockwise}) {
    CirclePath::flaKeyframe(clip, start, 1).setName("ltr");
    CirclePath::writeFla(clip, circle(f, direction, f), true);
    stopHere(clip);
  }
  if (!clip.addLayer(nullptr)) return true;
  CPicFrame& choice = clip.emptyKeyframe(1);
  choice.setScriptMode(1);
  choice.appendScriptLine("if (altup == 1) {");
  // gotoAndPlay counts from 1 while the SWF jump counts from 0, so f + 2 here is the frame
  // chooseCircle gets as f + 1.
  choice.appendScriptLine("gotoAndPlay(" + std::to_string(f + 2) + ");");
  choice.appendScriptLine("}");
  return true;
}

uint16_t WhirlpoolAlternateEffect::placeSwfLetter(TextItem& item, int letterIndex, uint16_t, int32_t frame,
                                                  int32_t x, int32_t y, SwfFileWriter& movie) {
  if (effectClipId == 0) return 0;
  // Letters 0, 2 and 4 get altup 0 and play the first circle; 1, 3 and 5 get 1 and play the
  // second.
  return placeSwfLetterInClip(item, letterIndex, frame, x, y, movie, {"ltr"}, {{kAltUp, letterIndex % 2}}, x);
}

CPicLayer* WhirlpoolAlternateEffect::placeFlaLetter(TextItem&, int letterIndex, uint16_t, int32_t frame,
                                                    int32_t x, int32_t y, FlaTimeline& timeline) {
  if (effectClipId == 0) return nullptr;
  return placeFlaLetterInClip(letterIndex, frame, x, y, timeline, {"ltr"}, {{kAltUp, letterIndex % 2}}, x);
}

}  // namespace quillora
