#pragma once
#include <algorithm>
#include <cstdint>
#include <functional>
#include <limits>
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

// A frame count worked out in 64 bits, held to what a step takes.
inline int32_t stepFrames(int64_t frames) {
  return static_cast<int32_t>(std::clamp<int64_t>(frames, 0, std::numeric_limits<int32_t>::max()));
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
  // A colour (0xBBGGRR) that fills the letter wholly; none shows its own colour.
  std::optional<uint32_t> tint = std::nullopt;
  bool operator==(const StepState&) const = default;
};

// A tween that starts in the state; its flags and end are the caller's to set.
Tween tweenFrom(const StepState& state);

// One step of an effect clip: the SWF frames it plays (0 writes none), its ease and the
// parts of the state it moves (Tween flags) toward its end state; the rest stays. Its FLA
// keyframe spans the same frames unless the FLA side plays it over flaSpan frames, and is
// a motion tween with the given tween options.
//
// Two further kinds of row: a hold keeps the letter where it is for its frames (SWF frames
// without tags, an FLA keyframe that does not tween), and a placement puts the letter in
// its end state at once, in one frame of its own; the rows after it start from there. Its
// FLA keyframe, one frame that does not tween, still shows the state reached before it:
// the next keyframe shows the placed state. A tween row may also restart from other angles
// than the previous row left (effect clips only): a turn seen edge-on continues on the
// other side.
//
// A tint ramp (effect clips only, on a letter that otherwise stays as it is) moves the
// letter's colour from the tint it shows toward the row's end tint, one colour a frame:
// each channel runs as a double, the frame showing it truncated to its low 8 bits. A
// ramp starts its running values at the colour it starts from, unless it goes on from
// where the ramp before it left them. Its FLA keyframe tweens from the tint it starts at.
struct StepRow {
  static constexpr int32_t kSameSpan = -1;
  enum Kind : uint8_t { kTween, kHold, kPlace, kTint };

  int32_t frames = 0;
  int32_t ease = 0;
  uint32_t flags = 0;
  StepState end;
  int32_t flaSpan = kSameSpan;
  uint8_t tweenOptions = 2;
  Kind kind = kTween;
  // Where the FLA side ends this step otherwise than the SWF side: the whole state the
  // next keyframe shows.
  std::optional<StepState> flaEnd = std::nullopt;
  bool restartsAngles = false;
  double startAngle0 = 0.0;
  double startAngle1 = 0.0;
  // Effect clips, SWF side only: the step starts from this alpha instead of the one the
  // previous row left (the FLA keyframe still shows the alpha reached).
  std::optional<double> swfStartAlpha = std::nullopt;
  // The way the FLA tween turns (CPicFrame rotate direction); 0 leaves it unset.
  uint8_t rotateDirection = 0;
  // Where the FLA keyframe eases otherwise than the SWF step.
  std::optional<int32_t> flaEase = std::nullopt;
  // The row starts from this place instead of where the previous row left the letter (a
  // letter that jittered away is back at once).
  bool restartsPosition = false;
  int32_t startX = 0;
  int32_t startY = 0;
  // Tint ramps: whether the running values go on from the ramp before.
  bool rampGoesOn = false;
  // Effect clips only: the step starts from this whole state instead of the one the
  // previous row left, on both sides (a letter that shows up elsewhere than it waited).
  std::optional<StepState> startState = std::nullopt;

  static StepRow hold(int32_t frames) {
    StepRow row;
    row.frames = frames;
    row.kind = kHold;
    return row;
  }
  static StepRow place(const StepState& state) {
    StepRow row;
    row.frames = 1;
    row.end = state;
    row.kind = kPlace;
    return row;
  }
  // A ramp of frames colours toward the tint (none: the letter's own colour).
  static StepRow tintRamp(int32_t frames, std::optional<uint32_t> to, uint8_t tweenOptions) {
    StepRow row;
    row.frames = frames;
    row.end.tint = to;
    row.tweenOptions = tweenOptions;
    row.kind = kTint;
    return row;
  }
  StepRow& goingOn() {
    rampGoesOn = true;
    return *this;
  }
  // The row starts from these angles instead of those the previous row left.
  StepRow& from(double angle0, double angle1) {
    restartsAngles = true;
    startAngle0 = angle0;
    startAngle1 = angle1;
    return *this;
  }
  StepRow& fromSwfAlpha(double alpha) {
    swfStartAlpha = alpha;
    return *this;
  }
  StepRow& fromPosition(int32_t x, int32_t y) {
    restartsPosition = true;
    startX = x;
    startY = y;
    return *this;
  }
  StepRow& fromState(const StepState& state) {
    startState = state;
    return *this;
  }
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
  // Where the FLA side shows the copy fainter or stronger than the SWF side: the alpha its
  // every keyframe shows, as an alpha colour effect (CPicSprite::setAlpha).
  std::optional<double> flaAlpha;
  // Whether every FLA keyframe names the copy, not only the first.
  bool flaNameEvery = false;
};

// An FLA keyframe of a clip whose FLA side differs from its SWF steps: its span, the
// state its instance shows, and its tween (options, ease, rotation).
struct FlaKey {
  int32_t span = 1;
  StepState pose;
  bool tween = false;
  uint8_t tweenOptions = 2;
  int32_t ease = 0;
  uint8_t rotateDirection = 0;
  int32_t rotateCount = 0;
  // Whether the instance is "ltr" also when not the first, and whether the keyframe
  // holds "stop();" also when not the last (clips that stop between parts).
  bool named = false;
  bool stops = false;
};

// The animation of one effect clip: the letter clip "ltr" at its depth (layer "Letter")
// in its start state, then the steps one after another, then the stop.
struct StepPlan {
  StepState start;
  std::vector<StepRow> rows;
  uint16_t depth = 1;
  // Whether the SWF start placement writes the scales also at natural size.
  bool startScaleAlways = true;
  // Effect clips in FLA: whether the instances show their transparency as an alpha
  // colour effect (CPicSprite::setAlpha) rather than as a colour transform;
  bool flaAlphaEffect = false;
  // whether every tweened instance is named "ltr", not only the first one, and whether
  // the first tweened one is, after the holds before it;
  bool flaNameEveryTween = false;
  bool flaNameFirstTween = false;
  // Where the FLA side shows another start than the SWF side, the first keyframe shows
  // this state; the later ones show the states the rows reach.
  std::optional<StepState> flaStart;
  // Letters played as their own glyphs (playSwfGlyph, playFlaGlyph) only:
  // - whether the letter ends in the end state even when the last rows get no frames (a
  //   copy that is taken off afterwards need not);
  bool settles = true;
  // - whether every FLA instance carries a matrix, or only those away from natural size.
  bool flaMatrixAlways = true;
  // Effect clips only:
  // - where the FLA side differs from the steps, its keyframes; the first instance is
  //   "ltr", the last keyframe holds "stop();";
  std::vector<FlaKey> flaKeys;
  // - the name of the clip's layer (null keeps the default name), and whether a layer of
  //   the default name and no frames comes before it;
  const char* flaLayer = "Letter";
  bool flaEmptyLayerFirst = false;
  // - the copies of the letter, in depth order. The clip stops in the latest of the
  //   letter's last frame and the copies' last frames and removals. Copies below the
  //   letter (at depths under the plan's) get their layers before the letter's;
  std::vector<CopyTrack> copies;
  bool copiesBelow = false;
  // - the SWF frame the clip stops in at the earliest (an empty frame after the last
  //   step); the FLA stop may come earlier or later by flaStopShift.
  int32_t minStopFrame = 0;
  int32_t flaStopShift = 0;
  // - false for a clip that loops: no stop on either side (it plays its frames over and
  //   over), and the last FLA keyframe holds no script.
  bool stops = true;
  // - the colour a state without a tint shows in SWF tint ramps: the item's text colour;
  uint32_t ownColor = 0;
  // - tags of the effect's own, added to the SWF clip before its stop, and what the FLA
  //   symbol gets after its layers.
  std::function<void(EffectCommon::SwfEffectClip&)> swfExtras;
  std::function<void(EffectCommon::FlaEffectClip&)> flaExtras;

  // The name of the symbol's first layer.
  const char* firstFlaLayer() const;

  // The frames of the SWF steps, saturated at the largest 32-bit length.
  int32_t swfFrames() const;
};

// What a plan is written from: n = msToFrames(speed), the font size and the stage size
// in twips, and the item's text colour (all 0 outside a build, where only the frames
// count).
struct StepMeasures {
  int32_t n = 0;
  int32_t fontSize = 0;
  int32_t stageHeight = 0;
  int32_t stageWidth = 0;
  uint32_t textColor = 0;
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
  // at the end state. Each copy gets a layer of its own after the letter's (before it
  // when the copies lie below the letter).
  static void buildFla(const StepPlan& plan, EffectCommon::FlaEffectClip& clip);

  // Letters placed as their own glyph characters rather than as instances of an effect
  // clip: the plan's positions count from the letter's place (x, y).
  //
  // Places the character at the depth of the item sprite in the plan's start state in
  // the given frame, then plays the rows into the frames after it. Nothing goes past the
  // sprite's frame limit. Returns the frame after the last one written. Frames count in
  // the item; the sprite's first frame stands at its `origin`, so that a letter played
  // into a sprite of its own (from its first frame) holds no empty frames before it.
  static int32_t playSwfGlyph(const StepPlan& plan, DefineSpriteTag& sprite, uint16_t depth,
                              uint16_t character, int32_t frame, int32_t x, int32_t y, int32_t origin = 0);
  // Puts the tags of each frame of `from` after those of the frame `origin` later in
  // `into`, which grows as needed; `from` ends empty.
  static void mergeFrames(DefineSpriteTag& into, DefineSpriteTag& from, int32_t origin = 0);
  // On the layer: an empty keyframe of lead frames (none when lead < 1), one motion tween
  // keyframe per row that has frames, then a keyframe that does not tween, showing the
  // end state, up to frame holdUntil (at least one frame long).
  static void playFlaGlyph(const StepPlan& plan, CPicLayer& layer, uint16_t symbol, int32_t lead, int32_t x,
                           int32_t y, int32_t holdUntil);
};

}  // namespace quillora
