#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "engine/StepTable.h"

namespace quillora {

class CPicLayer;
class DefineSpriteTag;

// One step of a track: a tween over its frames of what its flags move (from where the
// previous step ended, or from its own start state), or, without flags, a hold.
struct TrackStep {
  int32_t frames = 0;
  uint32_t flags = 0;
  StepState end;
  std::optional<StepState> from = std::nullopt;

  static TrackStep hold(int32_t frames) {
    TrackStep step;
    step.frames = frames;
    return step;
  }
};

// One FLA keyframe of a track: its span, the symbol its instance shows (0: no instance),
// the state shown, its tween, and the instance name and frame script it carries.
struct TrackKey {
  // Keys are written as table rows that leave off what they keep at its default.
  TrackKey(int32_t span = 1, uint16_t symbol = 0, StepState pose = {}, bool tween = false,
           uint8_t tweenOptions = 2, std::string name = {}, std::vector<std::string> script = {},
           std::optional<uint32_t> tint = std::nullopt, bool alphaEffect = false)
      : span(span),
        symbol(symbol),
        pose(pose),
        tween(tween),
        tweenOptions(tweenOptions),
        name(std::move(name)),
        script(std::move(script)),
        tint(tint),
        alphaEffect(alphaEffect) {}

  int32_t span;
  uint16_t symbol;
  StepState pose;
  bool tween;
  uint8_t tweenOptions;
  std::string name;
  std::vector<std::string> script;
  std::optional<uint32_t> tint;
  // Transparency as an alpha colour effect rather than as a colour transform.
  bool alphaEffect;
};

// A character placed in a sprite of an effect's own (a stored graphic, an animation of it
// or the letter clip) in its own first frame and start state, played through its steps
// and perhaps taken off: the tracks of the effects whose clips show more than the letter.
struct GraphicTrack {
  static constexpr int32_t kStays = -1;

  // 0 leaves the track out: a stored graphic that could not be loaded defines nothing to
  // place.
  uint16_t character = 0;
  uint16_t depth = 1;
  std::string name;
  int32_t firstFrame = 0;
  StepState start;
  // A colour (0xBBGGRR) that fills the character wholly, alpha kept.
  std::optional<uint32_t> tint = std::nullopt;
  std::vector<TrackStep> steps;
  int32_t removeFrame = kStays;
  // Whether the first step starts in the placement's own frame (which it then decides),
  // rather than in the frame after it.
  bool stepsShareFirstFrame = false;
  // Whether the last frame written shows where the steps end even when the last of them
  // got no frames (letters must come to rest).
  bool settles = false;

  // The placement (a matrix unless at rest at the origin; the alpha when not opaque), the
  // steps and the removal. Returns the frame after the last step written.
  int32_t playSwf(DefineSpriteTag& sprite) const;

  // The keyframes one after another on the layer. A keyframe of no frames is left out;
  // its instance name and script go on to the next keyframe made.
  static void playFla(const std::vector<TrackKey>& keys, CPicLayer& layer);
};

}  // namespace quillora
