/*
 * Lays five alternative flights one after another on a single timeline and lets a script on the
 * first frame jump to a random one. Each flight starts far off, large and transparent, sweeps to a
 * middle state close to the letter's place, settles there at normal size and stops. anywherePath
 * supplies the coordinates to both builds, which differ in the middle offset. The jump only works
 * while each flight takes exactly f + 1 frames, so the frame counts and the script must change
 * together.
 */
#include "effects/bounce_motion_stretch/FromAnywhereEffect.h"

#include <algorithm>
#include <array>
#include <limits>
#include <string>

#include "engine/ItemBuildSource.h"
#include "engine/ScriptClipParts.h"
#include "engine/Tween.h"
#include "fla/CPicFrame.h"
#include "fla/CPicLayer.h"
#include "fla/CPicSprite.h"
#include "fla/FlaColorTransform.h"
#include "fla/FlaMatrix.h"
#include "fla/FlaSymbol.h"
#include "swf/DefineSpriteTag.h"
#include "swf/DoActionTag.h"
#include "swf/PlaceObject2Tag.h"
#include "swf/SwfColorTransformWithAlpha.h"
#include "swf/SwfFileWriter.h"
#include "swf/SwfMatrix.h"
#include "swf/actions/ActionScriptBuilder.h"
#include "swf/actions/SimpleActions.h"

namespace quillora {

namespace {

// Offsets of the middle state from the letter's place: 40 twips in SWF, 100 in FLA.
constexpr int32_t kAnywhereSwfOffset = 40;
constexpr int32_t kAnywhereFlaOffset = 100;
// The FLA script spells this count out as random(5), so a change here has to be made there too,
// along with the cases in anywherePath.
constexpr int kAnywherePaths = 5;

// The far start of one flight, with its scales and angles, and the position of its middle state,
// all positions in twips. The middle scales and angle are shared by the flights and kept in the
// constants below.
struct AnywherePath {
  int32_t x = 0;
  int32_t y = 0;
  double scaleX = 0;
  double scaleY = 0;
  double angle0 = 0;
  double angle1 = 0;
  int32_t middleX = 0;
  int32_t middleY = 0;
};

// Path k (0 to 4) for the distance in pixels and the offset m in twips.
AnywherePath anywherePath(int k, int32_t distance, int32_t m) {
  // Sums are made in 64 bits and clamped at the end, so a huge distance cannot overflow. A
  // distance of 100 with m = 40 gives a = 2040 and hd = 1000.
  const int64_t a = int64_t{distance} * 20 + m;
  const int64_t hd = int64_t{distance >> 1} * 20;
  const auto t = [](int64_t v) {
    return static_cast<int32_t>(
        std::clamp<int64_t>(v, std::numeric_limits<int32_t>::min(), std::numeric_limits<int32_t>::max()));
  };
  // The last path comes in level from the right: with the numbers above it starts at x = 3120 and
  // has its middle at x = 40.
  if (k == 4) return {t(3 * (hd + m)), 0, 4.0, 10.0, 30, 90, m, 0};
  // Paths 0 and 1 start on the right, 2 and 3 on the left; even ones start above, odd ones below.
  // Path 0 thus runs from (1000, -2040) through (0, -40), and its middle lies on the side it came
  // from.
  const int64_t sideX = k < 2 ? hd : -hd;
  const int64_t sideY = k % 2 == 0 ? -1 : 1;
  return {t(sideX), t(sideY * a), 5.5, 10.0, -100, 180, 0, t(sideY * m)};
}

constexpr double kMiddleScaleX = 1.5;
constexpr double kMiddleScaleY = 2.0;
constexpr double kMiddleAngle = 15;

}  // namespace

FromAnywhereEffect::FromAnywhereEffect()
    : ScriptPathEffect(
          {.name = "From Anywhere", .defaultSpeedMs = 1000, .defaultDelayMs = 200, .fadeSpeedKey = true}) {}

FromAnywhereEffect::~FromAnywhereEffect() = default;

std::unique_ptr<TextEffect> FromAnywhereEffect::clone() const {
  auto copy = std::make_unique<FromAnywhereEffect>();
  copy->copySettings(this);
  return copy;
}

bool FromAnywhereEffect::prepareSwf(TextItem&, SwfFileWriter& movie, uint16_t& idCounter) {
  const uint16_t letter = ScriptClipParts::swfLetterClip(*this, movie, idCounter, 1);
  if (letter == 0) return true;
  auto sprite = std::make_unique<DefineSpriteTag>();
  effectClipId = ++idCounter;
  sprite->setId(effectClipId);
  const int32_t f = msToFrames(speedMs);
  // The approach gets 70 percent, rounded down, and the settling the remainder, so the two add up
  // to f: 25 frames split into 17 and 8. From f = 2 on, both have at least one frame.
  const auto f1 = static_cast<int32_t>(0.7 * f);
  const int32_t f2 = f - f1;
  // A flight of less than two frames has no approach to fade in during: the letter just
  // stands in its place.
  if (f < 2 || f > std::numeric_limits<uint16_t>::max() / kAnywherePaths - 1) {
    // The upper bound of the test keeps the whole timeline within a 16-bit frame count: 65535 / 5
    // - 1 = 13106, and five paths of 13107 frames make exactly 65535.
    ScriptClipParts::add(*sprite, ScriptClipParts::place(1, letter, "ltr"), 0);
    sprite->addTagToFrame(ActionScriptBuilder().add<ActionStop>().take(), 0);
    movie.addTag(std::move(sprite));
    return true;
  }
  // Jumps to random(5) * (f + 1) + 1, counted from 1. For f = 25 the targets are frames 1, 27, 53,
  // 79 and 105, the first frame of each path.
  sprite->addTagToFrame(ActionScriptBuilder()
                            .push({ActionScriptBuilder::num(kAnywherePaths)})
                            .add<ActionRandomNumber>()
                            .push({ActionScriptBuilder::num(f + 1)})
                            .add<ActionMultiply>()
                            .push({ActionScriptBuilder::num(1)})
                            .add<ActionAdd2>()
                            .gotoFrame2(true)
                            .take(),
                        0);
  int32_t frame = 0;
  for (int k = 0; k < kAnywherePaths; ++k) {
    const AnywherePath path = anywherePath(k, distance, kAnywhereSwfOffset);
    // Only the first path places the letter; the others move what is already at depth 1, so each
    // start has to set matrix and alpha anew or it would keep the previous path's resting state.
    auto start = k == 0 ? ScriptClipParts::place(1, letter, "ltr") : ScriptClipParts::move(1);
    start->setMatrix(makeSwfMatrix(path.x, path.y, path.scaleX, path.scaleY, path.angle0, path.angle1));
    ScriptClipParts::alpha(*start, 0.0);
    // The start state takes a frame of its own ahead of the f tweened ones, which makes the f + 1
    // that the jump multiplies by.
    ScriptClipParts::add(*sprite, std::move(start), frame++);
    Tween sweep;
    sweep.flags = Tween::kMove | Tween::kScale | Tween::kRotate | Tween::kAlpha;
    sweep.startX = path.x;
    sweep.startY = path.y;
    sweep.startScaleX = path.scaleX;
    sweep.startScaleY = path.scaleY;
    sweep.startAngle0 = path.angle0;
    sweep.startAngle1 = path.angle1;
    sweep.startMultipliers[3] = 0.0;
    sweep.endX = path.middleX;
    sweep.endY = path.middleY;
    sweep.endScaleX = kMiddleScaleX;
    sweep.endScaleY = kMiddleScaleY;
    sweep.endAngle0 = kMiddleAngle;
    sweep.endAngle1 = kMiddleAngle;
    writeSwfTween(*sprite, sweep, 1, frame, f1, 80);
    // The second leg starts from the state the first one ended in, so this must come before the
    // new end values are set. Alpha is left out of its flags because the fade belongs to the
    // approach alone.
    sweep.continueFrom(sweep);
    sweep.flags = Tween::kMove | Tween::kScale | Tween::kRotate;
    sweep.endX = 0;
    sweep.endY = 0;
    sweep.endScaleX = 1.0;
    sweep.endScaleY = 1.0;
    sweep.endAngle0 = 0;
    sweep.endAngle1 = 0;
    writeSwfTween(*sprite, sweep, 1, frame, f2, 0);
    // Stops on the path's last frame; without it the playhead would run on into the next path.
    sprite->addTagToFrame(ActionScriptBuilder().add<ActionStop>().take(), frame - 1);
  }
  movie.addTag(std::move(sprite));
  return true;
}

bool FromAnywhereEffect::prepareFla(TextItem&, FlaDocument& document) {
  const uint16_t letter = ScriptClipParts::flaLetterSymbol(*this);
  if (letter == 0) return true;
  const int32_t index = itemSource != nullptr ? itemSource->index : 0;
  FlaSymbol* symbol = ScriptClipParts::symbol(document, "FromAnywhere_FX" + std::to_string(index));
  if (symbol == nullptr) return true;
  effectClipId = symbol->getId();
  const int32_t f = msToFrames(speedMs);
  const auto f1 = static_cast<int32_t>(0.7 * f);
  const int32_t f2 = f - f1;
  CPicLayer* letters = ScriptClipParts::layer(*symbol, nullptr);
  CPicLayer* actions = ScriptClipParts::layer(*symbol, "Actions");
  if (letters == nullptr || actions == nullptr) return true;
  if (f < 2) {
    ScriptClipParts::instance(*ScriptClipParts::keyframe(*letters, 1), letter, "ltr");
    ScriptClipParts::keyframe(*actions, 1)->appendScriptLine("stop();");
    return true;
  }

  // Both legs are eased by 80 here, whereas the second leg of the SWF clip runs evenly.
  const auto tweened = [](CPicFrame& keyframe) {
    keyframe.setMotionTween(1);
    keyframe.setTweenOptions(6);
    keyframe.setEase(80);
  };
  for (int k = 0; k < kAnywherePaths; ++k) {
    const AnywherePath path = anywherePath(k, distance, kAnywhereFlaOffset);
    // The three keyframes of a path span f1, f2 and 1 frames, again f + 1 in all. The last one
    // holds the letter at rest and gives the second tween its target.
    CPicFrame* start = ScriptClipParts::keyframe(*letters, f1);
    tweened(*start);
    CPicSprite& far = ScriptClipParts::instance(*start, letter, "ltr");
    far.setX(path.x);
    far.setY(path.y);
    far.setMatrix(makeFlaMatrix(path.x, path.y, path.scaleX, path.scaleY, path.angle0, path.angle1), true);
    auto clear = std::make_unique<FlaColorTransform>();
    clear->setAlpha(0.0);
    far.setColorTransform(std::move(clear));
    CPicFrame* middle = ScriptClipParts::keyframe(*letters, f2);
    tweened(*middle);
    CPicSprite& near = ScriptClipParts::instance(*middle, letter);
    near.setY(path.middleY);
    near.setMatrix(
        makeFlaMatrix(path.middleX, path.middleY, kMiddleScaleX, kMiddleScaleY, kMiddleAngle, kMiddleAngle),
        true);
    ScriptClipParts::instance(*ScriptClipParts::keyframe(*letters, 1), letter);
  }
  // The jump's keyframe is f frames long, so that the first stop lands on frame f + 1, the last of
  // path 0.
  ScriptClipParts::script(*ScriptClipParts::keyframe(*actions, f),
                          {"gotoAndPlay((random(5)*" + std::to_string(f + 1) + ")+1);"});
  // Each of these four keyframes lasts a whole path, which puts the next stop on the last frame of
  // the following one. With f = 25 the stops fall on frames 26, 52, 78 and 104, and the single
  // frame added after the loop stops the fifth path at 130.
  for (int k = 1; k < kAnywherePaths; ++k)
    ScriptClipParts::keyframe(*actions, f + 1)->appendScriptLine("stop();");
  ScriptClipParts::keyframe(*actions, 1)->appendScriptLine("stop();");
  return true;
}

}  // namespace quillora
