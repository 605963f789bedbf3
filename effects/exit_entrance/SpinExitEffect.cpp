/*
 * Turns and fades a letter out in two outputs that share one set of fields. For SWF every frame
 * gets its own move tag with a computed matrix and alpha; for FLA a single tween is written and
 * its rotation settings do the turning. The flag travels_, fixed at construction, picks the
 * parameter table and decides in both outputs whether the letter also shrinks towards the end
 * point. Both paths leave the letter in place with alpha 0, so what follows must not expect a
 * removal.
 */
#include "effects/exit_entrance/SpinExitEffect.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/EffectCommon.h"
#include "fla/CPicFrame.h"
#include "fla/CPicSprite.h"
#include "fla/FlaColorTransform.h"
#include "foundation/ui/EditField.h"
#include "swf/DefineSpriteTag.h"
#include "swf/FixedPoint.h"
#include "swf/PlaceObject2Tag.h"
#include "swf/SwfColorTransformWithAlpha.h"
#include "swf/SwfMatrix.h"

namespace quillora {

namespace {

constexpr double kSpinExitRadiansPerDegree = 0.017453292519943295;
// A sprite holds no more frames than this.
constexpr int32_t kSpinExitMostFrames = 0xFFFF;
// End points are pixels; in twips they stay within 32 bits.
constexpr int32_t kMostEndPixels = std::numeric_limits<int32_t>::max() / 20;
constexpr uint8_t kSpinExitSpinningOptions = 6;
constexpr uint8_t kSpinExitClockwiseDirection = 1;
constexpr uint8_t kSpinExitCounterClockwiseDirection = 2;
// Spin Away shrinks to a tenth in the authoring tool's tween.
constexpr double kSpinExitFlaEndScale = 0.1;

// The exit's rows: the turns, the speed and (Spin Away) the end point.
constexpr EffectParameters spinExitParameters(bool travels) {
  // The panel cells below refer to these rows by their index in list (0 speed, 1 turns, 2
  // direction, 3 and 4 the end point), so moving a row here means renumbering its cell.
  EffectParameters own{};
  own.list[0] = {.xml = "speed",
                 .field = ownField(&SpinExitEffect::speedMs),
                 .defaultValue = 2000,
                 .low = 0,
                 .seconds = true};
  own.list[1] = {
      .xml = "rotate_count", .field = ownField(&SpinExitEffect::rotateCount), .defaultValue = 1, .low = 0};
  own.list[2] = {.xml = "rotate_cw", .field = ownField(&SpinExitEffect::clockwise), .defaultValue = 1};
  // Spin Out copies the end point but neither reads nor writes it.
  own.list[3] = {.xml = travels ? "end_x" : nullptr,
                 .field = ownField(&SpinExitEffect::endX),
                 .defaultValue = 100,
                 .low = -kMostEndPixels,
                 .high = kMostEndPixels};
  own.list[4] = {.xml = travels ? "end_y" : nullptr,
                 .field = ownField(&SpinExitEffect::endY),
                 .defaultValue = -100,
                 .low = -kMostEndPixels,
                 .high = kMostEndPixels};
  own.panel.generic = PanelFrame::Generic::kUnlessWholeText;
  own.panel.rows[0] = {.cells = {cells::label(6100, 40, "Rotate:"),
                                 cells::edit(6101, 25, 1, EditField::kDigits),
                                 cells::checkBox(6102, 120, "Counter-Clockwise", 2, true)}};
  own.panel.rows[1] = cells::speedRow(0, true, "Speed:", 6103);
  // Without this row Spin Out offers no end point, matching the null xml names above.
  if (travels) {
    own.panel.rows[2] = {
        .cells = {cells::label(6106, 45, "End X:"), cells::edit(6107, 40, 3, EditField::kSignedInteger),
                  cells::label(6108, 45, "End Y:"), cells::edit(6109, 40, 4, EditField::kSignedInteger)}};
  }
  own.defaults = {.applyUnit = TextEffect::kLetter, .applyDelayMs = 500};
  own.timing = {.factor = 1};
  own.copy = CopyFrom::kSameClass;
  return own;
}

// Two constants rather than one table changed at run time: parameters() hands out a pointer to one
// of them, and it stays valid for the life of the program.
constexpr EffectParameters kSpinAwayParameters = spinExitParameters(true);
constexpr EffectParameters kSpinOutParameters = spinExitParameters(false);

}  // namespace

// travels_ is set before the body runs, so parameters() already picks the right table when the
// defaults are applied. Virtual calls made from here reach this class and not the derived one,
// which is why the choice hangs on a flag.
SpinExitEffect::SpinExitEffect(const char* name, bool travels) : travels_(travels) {
  setName(name, true);
  resetToDefaults();
}

SpinExitEffect::~SpinExitEffect() = default;

const EffectParameters* SpinExitEffect::parameters() const {
  return travels_ ? &kSpinAwayParameters : &kSpinOutParameters;
}

void SpinExitEffect::animateSwfLetterOut(int letterIndex, LetterLayout* letter, LetterPlacement* placement,
                                         uint16_t&, uint16_t&) {
  if (letter == nullptr || placement == nullptr || itemSprite == nullptr) return;
  // A spin shorter than a frame still takes one: the letter ends invisible at once.
  const int32_t n = std::clamp(durationFrames(), 1, kSpinExitMostFrames);
  // Comes before the reads below, because the letter and its placement are both handed to this
  // call and their depth, start frame and position are used afterwards.
  if (usesLetterClip) EffectCommon::replaceSwfLetterForExit(*this, letterIndex, *letter, *placement, false);

  double scale = 1.0;
  double alpha = 1.0;
  double theta = 0.0;
  int64_t x = placement->x;
  int64_t y = placement->y;
  // Degrees per frame, negative for counter-clockwise: one turn over 24 frames gives 15. The
  // product is taken in double, so a large rotateCount cannot overflow.
  const double angleStep = (clockwise ? 1.0 : -1.0) * (static_cast<double>(rotateCount) * 360 / n);
  // Twips per frame, worked out in 64 bits because the difference may not fit in 32. The division
  // drops the remainder, so the letter can stop up to n - 1 twips short: from 400 to 2000 in 24
  // frames is 66 a frame and ends at 1984.
  const int64_t dx = (int64_t{endX} * 20 - placement->x) / n;
  const int64_t dy = (int64_t{endY} * 20 - placement->y) / n;
  for (int32_t i = 1; i <= n; ++i) {
    if (travels_) {
      // Falls in equal steps to about zero; with n = 4 the scales are 0.75, 0.5, 0.25 and 0.
      scale = scale - 1.0 / n;
      x += dx;
      y += dy;
    } else {
      scale = 1.0;
    }
    alpha = alpha - 1.0 / n;
    // Repeated subtraction of 1.0 / n can end a hair below zero, which must not reach the
    // multiplier.
    if (alpha < 0.0) alpha = 0.0;
    theta = theta + angleStep;
    // Whole degrees of the turn, within one turn (the sign kept).
    const double turned = std::trunc(std::fmod(theta, 360.0));
    auto matrix = std::make_unique<SwfMatrix>();
    matrix->translateX = static_cast<int32_t>(x);
    matrix->translateY = static_cast<int32_t>(y);
    // A turn of zero whole degrees needs no skew, so only the scale is written.
    if (turned != 0.0) {
      const double r = turned * kSpinExitRadiansPerDegree;
      matrix->setRotateSkew0(toFixed16(std::sin(r) * scale));
      matrix->setRotateSkew1(toFixed16(-std::sin(r) * scale));
      // The cosine of the angle as single precision holds it.
      matrix->scaleX = matrix->scaleY =
          toFixed16(std::cos(static_cast<double>(static_cast<float>(r))) * scale);
    } else {
      matrix->scaleX = matrix->scaleY = toFixed16(scale);
    }
    // The scales are assigned as plain fields, so the flag that says the matrix has them is set by
    // hand.
    matrix->hasScale = true;
    auto move = std::make_unique<PlaceObject2Tag>();
    move->depth = letter->depth;
    // A move changes what already stands at the letter's depth, so no character is given.
    move->move = true;
    move->setMatrix(std::move(matrix));
    auto transform = std::make_unique<SwfColorTransformWithAlpha>();
    // Rounds to the nearest 256th: an alpha of 0.75 becomes 192.
    transform->setAlphaMultiplier(static_cast<int32_t>(alpha * 256 + 0.5), true);
    move->setColorTransform(std::move(transform));
    // The first step falls on the start frame itself: with startFrame 10 and n = 4 the moves go
    // into frames 10 to 13.
    itemSprite->addTagToFrame(std::move(move), letter->startFrame + i - 1);
  }
  // No removal: the letter ends invisible.
}

void SpinExitEffect::animateFlaLetterOut(int letterIndex, LetterLayout* letter, LetterPlacement* placement) {
  if (letter == nullptr || placement == nullptr || letter->flaLayer == nullptr) return;
  EffectCommon::FlaExitKeyframes keyframes(*this, letterIndex, *letter, *placement);
  // One frame longer than the one-tween exits: the spin takes all of its frames.
  if (keyframes.tween(msToFrames(speedMs), 0, kSpinExitSpinningOptions) != nullptr) {
    // Touched only when a tween was made; without one there is no rotation to set, yet the end
    // keyframe below is still handled.
    keyframes.frame()->setRotateDirection(clockwise ? kSpinExitClockwiseDirection
                                                    : kSpinExitCounterClockwiseDirection);
    keyframes.frame()->setRotateCount(rotateCount);
  }
  CPicSprite* end = keyframes.end();
  if (end == nullptr) return;
  if (travels_) {
    end->setAlpha(0.0);
    // The products stay in 32 bits only because the parameter rows limit both end values; 100 and
    // -100 pixels become 2000 and -2000 twips.
    end->setMatrix(makeFlaMatrix(endX * 20, endY * 20, kSpinExitFlaEndScale, kSpinExitFlaEndScale, 0, 0),
                   true);
  } else {
    auto transparent = std::make_unique<FlaColorTransform>();
    transparent->alphaMultiplier = 0;
    end->setColorTransform(std::move(transparent));
  }
  // No empty keyframe: the letter ends invisible.
}

}  // namespace quillora
