/*
 * Shows a letter and, on top of it, a second clip of the same letter that shrinks and fades over
 * and over. Each builder first gets the letter clip, then makes the beat clip that animates it,
 * and last the effect clip that holds the two and passes the text from one to the other. No stop
 * action is written, since the looping of the beat clip is what repeats the pulse.
 */
#include "effects/shape_script/HeartBeatEffect.h"

#include <algorithm>
#include <string>

#include "engine/ItemBuildSource.h"
#include "engine/ScriptClipParts.h"
#include "engine/Tween.h"
#include "fla/CPicFrame.h"
#include "fla/CPicSprite.h"
#include "fla/FlaColorTransform.h"
#include "fla/FlaMatrix.h"
#include "fla/FlaSymbol.h"
#include "swf/DefineSpriteTag.h"
#include "swf/DoActionTag.h"
#include "swf/PlaceObject2Tag.h"
#include "swf/SwfFileWriter.h"
#include "swf/actions/ActionScriptBuilder.h"

namespace quillora {

namespace {

using B = ActionScriptBuilder;
using P = ScriptClipParts;

// Serves both as the beat clip's instance name and as the first part of the path by which its
// letter gets the text, so the two can't drift apart.
constexpr const char* kBeat = "beatltr";
constexpr double kBeatScale = 1.5;
// Frames a sprite can hold.
constexpr int32_t kHeartBeatMostFrames = 0xFFFF;

}  // namespace

// The two functions return their argument unchanged, so the effect's length is exactly one beat,
// in frames and in milliseconds.
HeartBeatEffect::HeartBeatEffect()
    : StepTableEffect({"Heart Beat", "HeartBeat", kDefaultSpeedMs, [](int64_t n) { return n; },
                       [](int64_t speed) { return speed; }, nullptr, 0, nullptr, 0, 40, 500, kLetter,
                       false}) {}

HeartBeatEffect::~HeartBeatEffect() = default;

std::unique_ptr<TextEffect> HeartBeatEffect::clone() const {
  auto copy = std::make_unique<HeartBeatEffect>();
  copy->copySettings(this);
  return copy;
}

StepPlan HeartBeatEffect::plan(const StepMeasures&) const {
  return {};
}

bool HeartBeatEffect::prepareSwf(TextItem&, SwfFileWriter& movie, uint16_t& idCounter) {
  beatClipId = 0;
  if (P::swfLetterClip(*this, movie, idCounter, 2) == 0) return true;
  // The frame count of a SWF sprite has 16 bits, so a slower beat is cut short here; the FLA
  // builder keeps the full length.
  const int32_t d = std::min(msToFrames(speedMs), kHeartBeatMostFrames);

  // The copy: from one and a half times the size onto the letter, fading out, looping.
  beatClipId = ++idCounter;
  auto beat = std::make_unique<DefineSpriteTag>(beatClipId, 0);
  // The inner letter needs this name, because the text copy further down looks for it under the
  // beat clip.
  beat->addTagToFrame(P::place(1, letterClipId, "ltr"), 0);
  Tween pulse;
  pulse.flags = Tween::kScale | Tween::kAlpha;
  pulse.startScaleX = pulse.startScaleY = kBeatScale;
  // The multipliers run red, green, blue, alpha, so index 3 takes the alpha to 0 while the scale
  // goes from 1.5 back to 1.
  pulse.endMultipliers[3] = 0.0;
  // The first step shares frame 0 with the placement.
  int32_t frame = 0;
  writeSwfTween(*beat, pulse, 1, frame, d, 0);
  // A character has to be defined before a tag can place it, so the beat clip goes into the movie
  // ahead of the effect clip.
  movie.addTag(std::move(beat));

  effectClipId = ++idCounter;
  auto clip = std::make_unique<DefineSpriteTag>(effectClipId, 0);
  clip->addTagToFrame(P::place(1, letterClipId, "ltr"), 0);
  // The target comes first, then the source. The beat clip is placed by the next line, yet the
  // path works, as a frame's actions run after its placings.
  clip->addTagToFrame(B().textCopy(std::string(kBeat) + "/ltr", "ltr").take(), 0);
  clip->addTagToFrame(P::place(2, beatClipId, kBeat), 0);
  movie.addTag(std::move(clip));
  return true;
}

bool HeartBeatEffect::prepareFla(TextItem&, FlaDocument& document) {
  beatClipId = 0;
  if (P::flaLetterSymbol(*this) == 0) return true;
  const std::string number = std::to_string(itemSource != nullptr ? itemSource->index : 0);
  const int32_t d = msToFrames(speedMs);

  FlaSymbol* beatSymbol = P::symbol(document, "HeartBeatAnim_FX" + number);
  if (beatSymbol == nullptr) return true;
  beatClipId = beatSymbol->getId();
  if (CPicLayer* layer = P::layer(*beatSymbol, nullptr)) {
    // The tween runs for d frames toward the one-frame key that follows, so the FLA beat repeats
    // every d + 1 frames.
    if (CPicFrame* large = P::keyframe(*layer, d)) {
      large->setMotionTween(1);
      large->setTweenOptions(CPicFrame::kMotionTweenOptions);
      P::instance(*large, letterClipId, "ltr")
          .setMatrix(makeFlaMatrix(0, 0, kBeatScale, kBeatScale, 0.0, 0.0), true);
    }
    if (CPicFrame* faded = P::keyframe(*layer, 1)) P::alpha(P::instance(*faded, letterClipId), 0.0);
  }

  FlaSymbol* symbol = P::symbol(document, "HeartBeat_FX" + number);
  if (symbol == nullptr) return true;
  effectClipId = symbol->getId();
  if (CPicLayer* letters = P::layer(*symbol, "Letter")) {
    if (CPicFrame* keyframe = P::keyframe(*letters, d)) {
      P::instance(*keyframe, letterClipId, "ltr");
      // The FLA source line reaches the inner letter with a dot, the SWF action with a slash.
      P::script(*keyframe, {B::textCopyLine(std::string(kBeat) + ".ltr", "ltr")});
    }
  }
  if (CPicLayer* copies = P::layer(*symbol, nullptr)) {
    if (CPicFrame* keyframe = P::keyframe(*copies, d)) P::instance(*keyframe, beatClipId, kBeat);
  }
  return true;
}

}  // namespace quillora
