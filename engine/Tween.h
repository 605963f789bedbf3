#pragma once
#include <cstdint>

namespace quillora {

// One step of a letter's motion: the start and end state that the tween writer
// interpolates frame by frame. Effects fill it, write it, then continueFrom to chain.
struct Tween {
  static constexpr uint32_t kMove = 1u << 0;
  static constexpr uint32_t kScale = 1u << 1;
  static constexpr uint32_t kRotate = 1u << 2;  // rotate or skew
  static constexpr uint32_t kAlpha = 1u << 3;

  // Start state := previous end state (position, scales, angles, colour offsets and
  // multipliers). Flags and end values stay. Passing the tween itself chains a leg.
  void continueFrom(const Tween& previous);

  uint32_t flags = 0;
  int32_t startX = 0;  // twips
  int32_t startY = 0;
  int32_t endX = 0;
  int32_t endY = 0;
  double startScaleX = 1.0;  // 1.0 = natural size
  double startScaleY = 1.0;
  double endScaleX = 1.0;
  double endScaleY = 1.0;
  // Degrees: angle 0 turns the x axis, angle 1 the y axis (equal angles rotate,
  // different ones skew).
  double startAngle0 = 0.0;
  double startAngle1 = 0.0;
  double endAngle0 = 0.0;
  double endAngle1 = 0.0;
  // Colour offsets red, green, blue, alpha: carried from step to step, never written by
  // the SWF tween writer.
  int32_t startOffsets[4] = {0, 0, 0, 0};
  int32_t endOffsets[4] = {0, 0, 0, 0};
  // Colour multipliers red, green, blue, alpha (1.0 = unchanged); the writer uses alpha.
  double startMultipliers[4] = {1.0, 1.0, 1.0, 1.0};
  double endMultipliers[4] = {1.0, 1.0, 1.0, 1.0};
  // Effects' own state; the writer does not read them.
  int32_t extra0 = 0;
  int32_t extra1 = 1;
};

}  // namespace quillora
