#pragma once
#include <algorithm>
#include <cstdint>
#include <vector>

#include "engine/EffectCommon.h"

namespace quillora {

// One frame of a letter path written frame by frame rather than tweened: position (twips,
// from the letter's place), scales, spin (degrees) and alpha.
struct PathPose {
  int32_t x = 0;
  int32_t y = 0;
  double scaleX = 1.0;
  double scaleY = 1.0;
  double spin = 0.0;
  double alpha = 1.0;
  bool operator==(const PathPose&) const = default;
};

// The circles the whirl effects send letters round, and the writers that put such a path
// into an effect clip: a moving placement per SWF frame, a one-frame keyframe per FLA frame.
class CPicSprite;

class CirclePath {
 public:
  CirclePath() = delete;

  // The most frames an effect clip holds.
  static constexpr int32_t kFrameLimit = 65535;
  // The tiny transparent dot the paths start from.
  static constexpr PathPose kDot{0, 0, 0.1, 0.1, 0.0, 0.0};

  // The largest radius in pixels whose twips, doubled, stay within 32 bits.
  static constexpr int32_t kMaxRadius = 0x7fffffff / 40;

  // The point at path angle theta (degrees) on the circle of the radius (twips) whose
  // centre lies the radius to the right (side 1) or left (side -1) of the resting place;
  // theta 270 is the resting place itself. The radius enters as a float and the products
  // are cut toward zero.
  static void placeOnCircle(PathPose& pose, float radius, double theta, int32_t side);

  // Step i of n of the whirlpool circle: once round through the place, one whole spin,
  // fading in, faster and faster.
  static PathPose whirl(int32_t i, int32_t n, float radius, bool clockwise);

  // The poses of steps 1 .. n from the pose of each step, as many as fit into room frames.
  // A path cut short ends on its last step, so the letter still arrives.
  template <class StepPose>
  static void appendSteps(std::vector<PathPose>& poses, int32_t n, int64_t room, StepPose&& pose) {
    const int64_t count = std::min<int64_t>(n, std::max<int64_t>(room, 0));
    for (int64_t k = 1; k <= count; ++k) poses.push_back(pose(static_cast<int32_t>(k == count ? n : k)));
  }

  // One frame per pose after those written: a move of the letter at depth 1 with its matrix
  // and alpha.
  static void writeSwf(EffectCommon::SwfEffectClip& clip, const std::vector<PathPose>& poses);
  // One keyframe of one frame per pose, the instance at the pose's place with its matrix;
  // its alpha as an alpha colour effect or as a colour transform (only below 1).
  static void writeFla(EffectCommon::FlaEffectClip& clip, const std::vector<PathPose>& poses,
                       bool alphaEffect);
  // A keyframe of span frames (a motion tween with the options when tweenOptions is not 0)
  // with the instance in the pose: matrix always, alpha as a colour transform when below 1.
  static CPicSprite& flaKeyframe(EffectCommon::FlaEffectClip& clip, const PathPose& pose, int32_t span,
                                 uint8_t tweenOptions = 0);
  // The tween state that shows the pose.
  static Tween state(const PathPose& pose);
};

}  // namespace quillora
