#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "engine/EffectCommon.h"
#include "engine/Tween.h"

namespace quillora {

// A share of the step length n, truncated as the effects' step lengths are.
inline int32_t stepShare(double share, int32_t n) {
  return static_cast<int32_t>(share * n);
}

class CPicLayer;
class DefineSpriteTag;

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
  // The FLA keyframe may move other parts of the state than the SWF step (a copy that
  // fades in FLA while it only slides in SWF), and may hold still instead of tweening.
  static constexpr uint32_t kSameFlags = ~0U;
  uint32_t flaFlags = kSameFlags;
  bool flaMotion = true;
};

// A further copy of the letter clip in an effect clip, beside the letter "ltr": its own
// instance name, depth (SWF) and layer (FLA; null keeps the default name), placed in its
// first frame in its start state and told there what "ltr" shows (the letter placement
// fills "ltr" only), then played through its rows and taken off in its removal frame.
struct CopyTrack {
  static constexpr int32_t kStays = -1;

  std::string name;
  uint16_t depth = 2;
  const char* layer = nullptr;
  int32_t firstFrame = 0;
  StepState start;
  std::vector<StepRow> rows;
  // SWF frame; kStays keeps the copy to the end.
  int32_t removeFrame = kStays;
  // Frames the FLA layer starts and ends later (earlier when negative) than the SWF copy.
  int32_t flaShift = 0;
  // A colour (0xBBGGRR) that fills the copy wholly, as a shadow; its alpha then stays full.
  std::optional<uint32_t> tint;
};

// The animation of one effect clip: the letter clip "ltr" at depth 1 (layer "Letter")
// in its start state, then the steps one after another, then the stop.
struct StepPlan {
  StepState start;
  std::vector<StepRow> rows;
  // Letters played as their own glyphs (playSwfGlyph, playFlaGlyph) only:
  // - where the FLA side shows another start than the SWF side, the first keyframe shows
  //   this state; the later ones show the states the rows reach;
  std::optional<StepState> flaStart;
  // - whether the letter ends in the end state even when the last rows get no frames (a
  //   copy that is taken off afterwards need not);
  bool settles = true;
  // - whether every FLA instance carries a matrix, or only those away from natural size.
  bool flaMatrixAlways = true;
  // Effect clips only: the copies of the letter, in depth order. The clip stops in the
  // latest of the letter's last frame and the copies' last frames and removals.
  std::vector<CopyTrack> copies;
  // The letter's depth; copies below it take the lower ones, and their layers then come
  // before "Letter".
  uint16_t letterDepth = 1;
  bool copiesBelow = false;
  // The clip stops no earlier than this SWF frame (an empty frame after the last step);
  // the FLA stop may come earlier or later by flaStopShift.
  int32_t minStopFrame = 0;
  int32_t flaStopShift = 0;

  // The name of the symbol's first layer.
  const char* firstFlaLayer() const;

  // The frames of the SWF steps, saturated at the largest 32-bit length.
  int32_t swfFrames() const;
};

// What a plan is written from: n = msToFrames(speed), the font size and the stage height
// in twips (both 0 outside a build, where only the frames count).
struct StepMeasures {
  int32_t n = 0;
  int32_t fontSize = 0;
  int32_t stageHeight = 0;
  int32_t stageWidth = 0;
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
  // at the end state. Each copy gets a layer of its own after "Letter".
  static void buildFla(const StepPlan& plan, EffectCommon::FlaEffectClip& clip);

  // Letters placed as their own glyph characters rather than as instances of an effect
  // clip: the plan's positions count from the letter's place (x, y).
  //
  // Places the character at the depth of the item sprite in the plan's start state in
  // the given frame, then plays the rows into the frames after it. Nothing goes past the
  // sprite's frame limit. Returns the frame after the last one written.
  static int32_t playSwfGlyph(const StepPlan& plan, DefineSpriteTag& sprite, uint16_t depth,
                              uint16_t character, int32_t frame, int32_t x, int32_t y);
  // Puts the tags of each frame of `from` after those of the same frame of `into`, which
  // grows as needed; `from` ends empty. Letters played into a sprite of their own and
  // merged so cost one pass over the item sprite, where tags handed one by one to frames
  // far from its end would each be looked for from its end.
  static void mergeFrames(DefineSpriteTag& into, DefineSpriteTag& from);
  // On the layer: an empty keyframe of lead frames (none when lead < 1), one motion tween
  // keyframe per row that has frames, then a keyframe that does not tween, showing the
  // end state, up to frame holdUntil (at least one frame long).
  static void playFlaGlyph(const StepPlan& plan, CPicLayer& layer, uint16_t symbol, int32_t lead, int32_t x,
                           int32_t y, int32_t holdUntil);
};

}  // namespace quillora
