#pragma once
#include <cstdint>
#include <vector>

#include "engine/EffectCommon.h"
#include "engine/Tween.h"

namespace quillora {

// A letter's state where a step starts or ends, relative to its place: twips, scales
// (1.0 natural), angles in degrees (equal angles turn, different ones shear) and alpha.
struct StepState {
  int32_t x = 0;
  int32_t y = 0;
  double scaleX = 1.0;
  double scaleY = 1.0;
  double angle0 = 0.0;
  double angle1 = 0.0;
  double alpha = 1.0;
  bool operator==(const StepState&) const = default;
};

// One step of an effect clip: the SWF frames it plays (0 writes none), its ease and the
// parts of the state it moves (Tween flags) toward its end state; the rest stays. Its FLA
// keyframe spans the same frames unless the FLA side plays it over flaSpan frames, and is
// a motion tween with the given tween options.
struct StepRow {
  static constexpr int32_t kSameSpan = -1;

  int32_t frames = 0;
  int32_t ease = 0;
  uint32_t flags = 0;
  StepState end;
  int32_t flaSpan = kSameSpan;
  uint8_t tweenOptions = 2;
};

// The animation of one effect clip: the letter clip "ltr" at depth 1 (layer "Letter")
// in its start state, then the steps one after another, then the stop.
struct StepPlan {
  StepState start;
  std::vector<StepRow> rows;

  // The frames of the SWF steps, saturated at the largest 32-bit length.
  int32_t swfFrames() const;
};

// What a plan is written from: n = msToFrames(speed), the font size and the stage height
// in twips (both 0 outside a build, where only the frames count).
struct StepMeasures {
  int32_t n = 0;
  int32_t fontSize = 0;
  int32_t stageHeight = 0;
};

class StepTable {
 public:
  StepTable() = delete;

  // The placements of the effect clip, the stop included; the movie takes the sprite.
  // When the letter's last steps get no frames, or a step with frames leaves out what an
  // earlier empty step would have changed, the stop frame still shows the plan's end
  // state: an entrance always ends at rest.
  static void buildSwf(const StepPlan& plan, EffectCommon::SwfEffectClip& clip, SwfFileWriter& movie);
  // One keyframe per step showing the state the step starts from, then the stop keyframe
  // at the end state.
  static void buildFla(const StepPlan& plan, EffectCommon::FlaEffectClip& clip);
};

}  // namespace quillora
