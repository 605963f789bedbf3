/*
 * Builds the letter's clip twice over, as SWF tags in prepareSwf and as FLA layers in prepareFla:
 * the letter lands first, then numbered echoes spread out from its place. Both builds turn speedMs
 * and echoIntervalMs into frames and start the echoes one interval apart, the first as the letter
 * lands. durationMs feeds durationFrames, which sets where each build stops, so a change to the
 * echo timing has to be made in both builds and in the duration.
 */
#include "effects/exit_entrance/VibrationsEffect.h"

#include <algorithm>
#include <cstdint>
#include <limits>
#include <string>

#include "effects/exit_entrance/NoneOutEffect.h"
#include "fla/CPicFrame.h"
#include "fla/CPicSprite.h"
#include "fla/FlaColorTransform.h"
#include "fla/FlaMatrix.h"
#include "swf/RemoveObject2Tag.h"

namespace quillora {

namespace {

constexpr double kEchoAlpha = 0.5;
constexpr double kEchoWidth = 4.0;
constexpr double kEchoHeight = 2.0;
constexpr double kLetterStartScale = 3.0;

// Numbers start at 1 in both builds, so the first echo is "vibr1"; the SWF build uses the same
// number as the echo's depth.
std::string echoName(int32_t number) {
  return "vibr" + std::to_string(number);
}

std::unique_ptr<FlaColorTransform> echoAlpha(double alpha) {
  auto transform = std::make_unique<FlaColorTransform>();
  transform->setAlpha(alpha);
  return transform;
}

// A sprite's frames end at 65535.
int32_t clipFrame(int64_t frame) {
  // Frames count from 0, so the last index is 65534; a negative frame becomes 0.
  return static_cast<int32_t>(std::clamp<int64_t>(frame, 0, std::numeric_limits<uint16_t>::max() - 1));
}

}  // namespace

VibrationsEffect::VibrationsEffect() : SpeedClipEffect({"Vibrations", 500, false, true}) {
  // Virtual calls made while the base class is constructed cannot reach this class's parameters();
  // from this body they do.
  resetToDefaults();
}

std::unique_ptr<TextEffect> VibrationsEffect::clone() const {
  auto copy = std::make_unique<VibrationsEffect>();
  copy->copySettings(this);
  return copy;
}

int32_t VibrationsEffect::durationFrames() const {
  return msToFrames(durationMs());
}

// At a speed of 500 with the default echoes this is 500 + 3 * 400 + 250 = 1950.
int32_t VibrationsEffect::durationMs() const {
  // Speeds come from files and edits: a huge one saturates instead of wrapping.
  const int64_t ms = int64_t{speedMs} + (int64_t{echoCount} - 1) * echoIntervalMs + (int64_t{speedMs} >> 1);
  return static_cast<int32_t>(
      std::clamp<int64_t>(ms, std::numeric_limits<int32_t>::min(), std::numeric_limits<int32_t>::max()));
}

bool VibrationsEffect::prepareSwf(TextItem&, SwfFileWriter& movie, uint16_t& idCounter) {
  EffectCommon::SwfEffectClip clip;
  if (!clip.begin(*this, movie, idCounter)) return true;
  const int32_t f = msToFrames(speedMs);
  // For f = 12 the letter lands on frame h = 7; with e = 10 the echoes then start on frames 7, 17,
  // 27 and 37.
  const int32_t h = (f >> 1) + 1;
  const int32_t e = msToFrames(echoIntervalMs);
  // One depth is kept back for the letter: 65534 echoes at most make echoes + 1 = 65535, which
  // still fits 16 bits.
  const int32_t echoes = std::clamp<int32_t>(echoCount, 0, std::numeric_limits<uint16_t>::max() - 1);
  for (int32_t i = 1; i <= echoes; ++i) {
    const int32_t t = clipFrame(int64_t{h} + int64_t{i - 1} * e);
    const std::string name = echoName(i);
    // The echo shows what "ltr" shows, from its own frame on.
    clip.placeTakeOverCopy(static_cast<uint16_t>(i), name, t, 0, 0, kEchoAlpha);
    Tween widen;
    widen.flags = Tween::kScale | Tween::kAlpha;
    // Repeats the alpha the copy was placed with, so the fade starts without a jump.
    widen.startMultipliers[3] = kEchoAlpha;
    widen.endScaleX = kEchoWidth;
    widen.endScaleY = kEchoHeight;
    widen.endMultipliers[3] = 0.0;
    clip.step(widen, f - 2, 0);
    clip.removeCopy();
  }
  Tween letter;
  letter.flags = Tween::kScale | Tween::kAlpha;
  letter.startScaleX = kLetterStartScale;
  letter.startScaleY = kLetterStartScale;
  letter.startMultipliers[3] = 0.0;
  // The depth above the last echo keeps the letter in front of them all.
  clip.placeStart(letter, static_cast<uint16_t>(echoes + 1));
  clip.step(letter, h, 0);
  clip.finish(movie, clipFrame(durationFrames()));
  return true;
}

bool VibrationsEffect::prepareFla(TextItem&, FlaDocument& document) {
  const int32_t f = msToFrames(speedMs);
  const int32_t c = f >> 1;
  const int32_t e = msToFrames(echoIntervalMs);
  const int32_t duration = durationFrames();
  EffectCommon::FlaEffectClip clip;
  clip.begin(*this, document, "Vibrations", nullptr);
  for (int32_t i = 0; i < echoCount; ++i) {
    if (i > 0) clip.addLayer(nullptr);
    // The same start as in the SWF build, whose h is c + 1: for c = 6 and e = 10 the echoes wait
    // 7, 17 and 27 empty frames, and so on.
    const int64_t lead = int64_t{c} + int64_t{e} * i + 1;
    clip.emptyKeyframe(static_cast<int32_t>(std::min<int64_t>(lead, CPicFrame::kMaxExtraFrames + 1)));
    const std::string name = echoName(i + 1);
    CPicSprite& echo = clip.tweenKeyframe(f - 1, 0);
    echo.setName(name);
    echo.setColorTransform(echoAlpha(kEchoAlpha));
    clip.tellTakeOver(name);
    // A single frame that gives the tween its end pose; the layer ends after it, so the echo is
    // gone from then on.
    CPicSprite& wide = clip.plainKeyframe(1);
    wide.setMatrix(makeFlaMatrix(0, 0, kEchoWidth, kEchoHeight, 0.0, 0.0), true);
    wide.setColorTransform(echoAlpha(0.0));
  }
  clip.addLayer("Letter");
  CPicSprite& letter = clip.tweenKeyframe(c + 1, 0);
  letter.setName("ltr");
  letter.setMatrix(makeFlaMatrix(0, 0, kLetterStartScale, kLetterStartScale, 0.0, 0.0), true);
  letter.setColorTransform(echoAlpha(0.0));
  // c + 1 tweened frames and duration - c + 1 still ones make duration + 2, the length of the stop
  // layer below, so the letter is still there on the frame that stops the clip.
  clip.plainKeyframe(duration - c + 1);
  clip.addLayer(nullptr);
  clip.emptyKeyframe(duration + 1);
  CPicFrame& stop = clip.emptyKeyframe(1);
  stop.setScriptMode(1);
  stop.appendScriptLine("stop();");
  return true;
}

const EffectParameters* VibrationsEffect::parameters() const {
  static constexpr EffectParameters kVibrationsParameters{
      .list = {speedParameter(),
               // Copied, but neither kept in files nor shown.
               {.field = ownField(&VibrationsEffect::echoCount), .defaultValue = kDefaultEchoCount},
               {.field = ownField(&VibrationsEffect::echoIntervalMs),
                .defaultValue = kDefaultEchoIntervalMs}},
      .panel = {.outGap = 16, .rows = {cells::speedRow(0, true)}},
      .defaults = {.applyUnit = kLetter, .applyDelayMs = 500, .exitEffect = NoneOutEffect::make},
  };
  return &kVibrationsParameters;
}

}  // namespace quillora
