// Tween writer and transform matrices of TextEffect.
#include <cmath>
#include <limits>
#include <memory>

#include "engine/TextEffect.h"
#include "fla/FlaMatrix.h"
#include "swf/DefineSpriteTag.h"
#include "swf/FixedPoint.h"
#include "swf/PlaceObject2Tag.h"
#include "swf/SwfColorTransformWithAlpha.h"
#include "swf/SwfMatrix.h"

namespace quillora {

namespace {

constexpr double kRadiansPerDegree = 0.017453292519943295;

double radians(double degrees) {
  return degrees * kRadiansPerDegree;
}

// Translations are whole twips, truncated toward zero, saturating at the int32 range.
int32_t toTwips(double value) {
  return detail::truncateToInt32(value);
}

// One interpolated value of a tween: linear steps are accumulated from the start value,
// the eased ones computed from the step's fraction.
class Interpolation {
 public:
  Interpolation(double start, double end, int32_t count, int32_t ease)
      : start_(start), end_(end), change_(end - start), count_(count), ease_(ease), value_(start) {}

  double at(int32_t step) {
    if (ease_ == 0) {
      value_ += change_ / count_;
      // The accumulated sum may miss the end by a rounding error; the last step is the
      // end state exactly.
      return step == count_ ? end_ : value_;
    }
    const double t = static_cast<double>(step) / count_;
    if (ease_ < 0) return change_ * (t * t) + start_;
    return start_ - change_ * t * (t - 2);
  }

 private:
  double start_;
  double end_;
  double change_;
  int32_t count_;
  int32_t ease_;
  double value_;
};

}  // namespace

void TextEffect::writeSwfTween(DefineSpriteTag& sprite, const Tween& tween, uint16_t depth, int32_t& frame,
                               int32_t count, int32_t ease) {
  if (count < 1) return;
  const bool move = (tween.flags & Tween::kMove) != 0;
  const bool scale = (tween.flags & Tween::kScale) != 0;
  const bool rotate = (tween.flags & Tween::kRotate) != 0;
  const bool alpha = (tween.flags & Tween::kAlpha) != 0;
  const bool startTurned = tween.startAngle0 != 0.0 || tween.startAngle1 != 0.0;

  Interpolation x(tween.startX, tween.endX, count, ease);
  Interpolation y(tween.startY, tween.endY, count, ease);
  Interpolation scaleX(tween.startScaleX, tween.endScaleX, count, ease);
  Interpolation scaleY(tween.startScaleY, tween.endScaleY, count, ease);
  Interpolation angle0(tween.startAngle0, tween.endAngle0, count, ease);
  Interpolation angle1(tween.startAngle1, tween.endAngle1, count, ease);
  Interpolation level(tween.startMultipliers[3], tween.endMultipliers[3], count, ease);

  for (int32_t i = 1; i <= count; ++i) {
    const double sx = scaleX.at(i);
    const double sy = scaleY.at(i);
    const double a0 = angle0.at(i);
    const double a1 = angle1.at(i);
    const double px = x.at(i);
    const double py = y.at(i);
    const double alphaLevel = level.at(i);

    auto tag = std::make_unique<PlaceObject2Tag>();
    tag->depth = depth;
    tag->move = true;

    auto matrix = std::make_unique<SwfMatrix>();
    // A letter that starts turned keeps its start angles while it scales or moves.
    const double turn0 = rotate ? a0 : (startTurned ? tween.startAngle0 : 0.0);
    const double turn1 = rotate ? a1 : (startTurned ? tween.startAngle1 : 0.0);
    const bool turned = turn0 != 0.0 || turn1 != 0.0;
    if (turned) {
      matrix->setRotateSkew0(toFixed16(sx * std::sin(radians(turn0))));
      matrix->setRotateSkew1(toFixed16(-std::sin(radians(turn1)) * sy));
    }
    if (scale || turned) {
      // A turn keeps the letter's size: its scales shrink by the cosines as its skews grow
      // by the sines, scaled or not.
      matrix->scaleX = toFixed16(turn0 != 0.0 ? sx * std::cos(radians(turn0)) : sx);
      matrix->scaleY = toFixed16(turn1 != 0.0 ? sy * std::cos(radians(turn1)) : sy);
      matrix->hasScale = true;
    }
    if (move) {
      matrix->translateX = toTwips(px);
      matrix->translateY = toTwips(py);
      tag->setMatrix(std::move(matrix));
    } else if (scale) {
      matrix->translateX = tween.startX;
      matrix->translateY = tween.startY;
      tag->setMatrix(std::move(matrix));
    }
    // Otherwise no matrix: the letter keeps the one it has.

    if (alpha) {
      auto transform = std::make_unique<SwfColorTransformWithAlpha>();
      transform->setAlpha(alphaLevel);
      tag->setColorTransform(std::move(transform));
    }
    sprite.addTagToFrame(std::move(tag), frame);
    // A sprite ends long before this; the cursor only must not overflow.
    if (frame < std::numeric_limits<int32_t>::max()) ++frame;
  }
}

std::unique_ptr<SwfMatrix> TextEffect::makeSwfMatrix(int32_t x, int32_t y, double scaleX, double scaleY,
                                                     double angle0, double angle1) {
  auto matrix = std::make_unique<SwfMatrix>();
  matrix->translateX = x;
  matrix->translateY = y;
  if (angle0 != 0.0 || angle1 != 0.0) {
    matrix->setRotateSkew0(toFixed16(scaleX * std::sin(radians(angle0))));
    matrix->setRotateSkew1(toFixed16(-std::sin(radians(angle1)) * scaleY));
    scaleX = scaleX * std::cos(radians(angle0));
    scaleY = scaleY * std::cos(radians(angle1));
  }
  if (scaleX != 1.0 || scaleY != 1.0) {
    matrix->scaleX = toFixed16(scaleX);
    matrix->scaleY = toFixed16(scaleY);
    matrix->hasScale = true;
  }
  return matrix;
}

std::unique_ptr<FlaMatrix> TextEffect::makeFlaMatrix(int32_t x, int32_t y, double scaleX, double scaleY,
                                                     double angle0, double angle1) {
  auto matrix = std::make_unique<FlaMatrix>();
  matrix->translateX = x;
  matrix->translateY = y;
  matrix->rotateSkew0 = 0;
  matrix->rotateSkew1 = 0;
  if (angle0 != 0.0 || angle1 != 0.0) {
    matrix->rotateSkew0 = toFixed16(scaleX * std::sin(radians(angle0)));
    matrix->rotateSkew1 = toFixed16(-std::sin(radians(angle1)) * scaleY);
    scaleX = scaleX * std::cos(radians(angle0));
    scaleY = scaleY * std::cos(radians(angle1));
  }
  matrix->scaleX = toFixed16(scaleX);
  matrix->scaleY = toFixed16(scaleY);
  return matrix;
}

}  // namespace quillora
