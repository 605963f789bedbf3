/*
 * Turns a letter's path round a circle into poses and writes those poses into an effect clip.
 * placeOnCircle finds the point for an angle, and whirl adds the easing, the spin and the fade to
 * it. The writers take the poses in order, one clip frame each: for SWF as a tween state, for FLA
 * as a keyframe. Nothing is kept here between calls, so the order of the poses alone decides the
 * motion.
 */
#include "engine/CirclePath.h"

#include <algorithm>
#include <cmath>
#include <memory>

#include "fla/CPicSprite.h"
#include "fla/FlaColorTransform.h"
#include "fla/FlaMatrix.h"
#include "foundation/util/Easing.h"

namespace quillora {

namespace {

constexpr double kCircleRadiansPerDegree = 0.017453292519943295;

// A product cut toward zero, held within 32 bits.
int32_t cutTowardZero(double value) {
  return static_cast<int32_t>(std::clamp(std::trunc(value), -2147483648.0, 2147483647.0));
}

}  // namespace

void CirclePath::placeOnCircle(PathPose& pose, float radius, double theta, int32_t side) {
  const double r = radius;
  const double rad = theta * kCircleRadiansPerDegree;
  // With side 1 and radius 100, theta 270 gives -100 + 100 = 0, the resting place; with side -1
  // the resting place lies at theta 90 instead.
  pose.x = cutTowardZero(static_cast<double>(cutTowardZero(r * std::sin(rad))) + side * r);
  pose.y = cutTowardZero(-r * std::cos(rad));
}

PathPose CirclePath::whirl(int32_t i, int32_t n, float radius, bool clockwise) {
  PathPose pose;
  const double s = easeInQuad(i, 0, 1, n);
  if (clockwise) {
    double theta = easeInQuad(i, 270, 360, n);
    if (theta > 360) theta -= 360;
    pose.spin = easeInQuad(i, 0, 360, n);
    placeOnCircle(pose, radius, theta, 1);
  } else {
    double theta = easeInQuad(i, -270, -360, n);
    // The angle runs from -270 to -630, so with the added turn it goes from 90 to -270, which is
    // the same point on the circle.
    if (theta < 0) theta += 360;
    pose.spin = easeInQuad(i, 0, -360, n);
    placeOnCircle(pose, radius, theta, -1);
  }
  pose.alpha = s;
  return pose;
}

Tween CirclePath::state(const PathPose& pose) {
  Tween tween;
  tween.startX = pose.x;
  tween.startY = pose.y;
  tween.startScaleX = pose.scaleX;
  tween.startScaleY = pose.scaleY;
  tween.startAngle0 = pose.spin;
  tween.startAngle1 = pose.spin;
  tween.startMultipliers[3] = pose.alpha;
  return tween;
}

void CirclePath::writeSwf(EffectCommon::SwfEffectClip& clip, const std::vector<PathPose>& poses) {
  for (const PathPose& pose : poses) clip.placeState(state(pose));
}

namespace {

void showPathPose(CPicSprite& instance, const PathPose& pose, bool alphaEffect) {
  instance.setX(pose.x);
  instance.setY(pose.y);
  instance.setMatrix(
      TextEffect::makeFlaMatrix(pose.x, pose.y, pose.scaleX, pose.scaleY, pose.spin, pose.spin), true);
  // Without the alpha effect, a pose at alpha 1 gets no colour transform at all.
  if (alphaEffect) {
    instance.setAlpha(pose.alpha);
  } else if (pose.alpha < 1.0) {
    auto transform = std::make_unique<FlaColorTransform>();
    transform->setAlpha(pose.alpha);
    instance.setColorTransform(std::move(transform));
  }
}

}  // namespace

void CirclePath::writeFla(EffectCommon::FlaEffectClip& clip, const std::vector<PathPose>& poses,
                          bool alphaEffect) {
  for (const PathPose& pose : poses) showPathPose(clip.plainKeyframe(1), pose, alphaEffect);
}

CPicSprite& CirclePath::flaKeyframe(EffectCommon::FlaEffectClip& clip, const PathPose& pose, int32_t span,
                                    uint8_t tweenOptions) {
  CPicSprite& instance =
      tweenOptions != 0 ? clip.tweenKeyframe(span, 0, tweenOptions) : clip.plainKeyframe(span);
  showPathPose(instance, pose, false);
  return instance;
}

}  // namespace quillora
