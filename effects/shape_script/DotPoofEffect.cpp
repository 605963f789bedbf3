/*
 * Moves four dots along fixed paths in five phases, the last one frame shorter than the others,
 * while the letter stays hidden for four phases and fades in during the fifth. The base class
 * supplies the dot and the letter's part, and each prepare method then adds one depth or layer per
 * dot from the same path table. The SWF side writes tweens between neighbouring points; the FLA
 * side sets a keyframe at each point.
 */
#include "effects/shape_script/DotPoofEffect.h"

#include <algorithm>
#include <string>

#include "engine/ScriptClipParts.h"
#include "engine/Tween.h"
#include "fla/CPicFrame.h"
#include "fla/CPicSprite.h"
#include "fla/FlaMatrix.h"
#include "swf/DefineSpriteTag.h"
#include "swf/DoActionTag.h"
#include "swf/PlaceObject2Tag.h"
#include "swf/SwfFileWriter.h"
#include "swf/SwfMatrix.h"
#include "swf/actions/SimpleActions.h"

namespace quillora {

namespace {

using P = ScriptClipParts;

constexpr int kDots = 4;
// The timing below counts on five phases: the duration factor 5, the 4 * f hidden frames and the
// FLA spans must change along with it.
constexpr int kPhases = 5;

// Where each dot is at the start and after each phase, in units of the font size.
constexpr int kPath[kDots][kPhases + 1][2] = {
    {{0, -1}, {1, 0}, {0, 0}, {1, 0}, {0, 0}, {0, 0}},
    {{0, 1}, {-1, 0}, {0, 0}, {-1, 0}, {0, 0}, {0, 0}},
    {{1, 0}, {0, 1}, {0, 0}, {0, 1}, {0, 0}, {0, 0}},
    {{-1, 0}, {0, -1}, {0, 0}, {0, -1}, {0, 0}, {0, -1}},
};
// The dots' scale at those points; the FLA side draws them smaller in the middle phases.
constexpr double kSwfScale[kPhases + 1] = {0.25, 0.25, 0.25, 0.25, 0.75, 0.1};
constexpr double kFlaScale[kPhases + 1] = {0.25, 0.25, 0.2, 0.2, 0.75, 0.1};

}  // namespace

DotPoofEffect::DotPoofEffect() : DotChaseEffect(Defaults{.colorKey = "dot_color", .durationFactor = 5}) {
  setName("Dot Poof", true);
  resetToDefaults();
}

std::unique_ptr<TextEffect> DotPoofEffect::clone() const {
  auto copy = std::make_unique<DotPoofEffect>();
  copy->copySettings(this);
  return copy;
}

bool DotPoofEffect::prepareSwf(TextItem&, SwfFileWriter& movie, uint16_t& idCounter) {
  const int32_t f = std::max(msToFrames(fadeSpeedMs), 0);
  auto sprite = beginSwfClip(movie, idCounter, 4 * f, f);
  if (sprite == nullptr) return true;
  const int32_t d = dotRadius();
  const int32_t end = std::max(durationFrames(), 0);
  int32_t frame = 0;
  auto stop = std::make_unique<DoActionTag>();
  stop->addAction(std::make_unique<ActionStop>());
  sprite->addTagToFrame(std::move(stop), end);

  for (int k = 0; k < kDots; ++k) {
    const uint16_t depth = static_cast<uint16_t>(k + 2);
    auto dot = P::place(depth, dotId);
    dot->setMatrix(
        makeSwfMatrix(kPath[k][0][0] * d, kPath[k][0][1] * d, kSwfScale[0], kSwfScale[0], 0.0, 0.0));
    P::alpha(*dot, 0.0);
    sprite->addTagToFrame(std::move(dot), 0);
    // The tween starts from the values just placed on frame 0; at 24 points d is 480, so the first
    // dot goes from (0, -480) to (480, 0).
    Tween phase;
    phase.startX = kPath[k][0][0] * d;
    phase.startY = kPath[k][0][1] * d;
    phase.startScaleX = phase.startScaleY = kSwfScale[0];
    phase.startMultipliers[3] = 0.0;
    frame = 1;
    for (int i = 1; i <= kPhases; ++i) {
      // Each later phase starts where the last one ended, so only its end values are set below.
      if (i > 1) phase.continueFrom(phase);
      const bool fades = i == 1 || i == kPhases;
      phase.flags = Tween::kMove | Tween::kScale | (fades ? Tween::kAlpha : 0u);
      phase.endX = kPath[k][i][0] * d;
      phase.endY = kPath[k][i][1] * d;
      phase.endScaleX = phase.endScaleY = kSwfScale[i];
      phase.endMultipliers[3] = i == kPhases ? 0.0 : 1.0;
      // The last phase is a frame short to leave room for the removal: with f = 12 the phases end
      // at frames 12, 24, 36, 48 and 59, and the dots go at 60.
      writeSwfTween(*sprite, phase, depth, frame, i == kPhases ? f - 1 : f, 0);
    }
    P::remove(*sprite, depth, end);
  }
  movie.addTag(std::move(sprite));
  return true;
}

bool DotPoofEffect::prepareFla(TextItem&, FlaDocument& document) {
  const int32_t f = std::max(msToFrames(fadeSpeedMs), 0);
  EffectCommon::FlaEffectClip clip;
  if (!beginFlaClip(document, "DotPoof", clip, 4 * f, f)) return true;
  const int32_t d = dotRadius();
  clip.plainKeyframe(1);

  for (int k = 0; k < kDots; ++k) {
    clip.addLayer(("Dot" + std::to_string(k + 1)).c_str());
    for (int i = 0; i <= kPhases; ++i) {
      // Keys 0 to 3 last f frames each, key 4 lasts f - 1 and key 5 a single one, together 5 * f.
      const int32_t span = i < 4 ? f : i == 4 ? f - 1 : 1;
      const uint8_t options = i < 3 ? CPicFrame::kDefaultTweenOptions : 2;
      CPicSprite& dot = i < kPhases ? clip.tweenKeyframe(span, 0, options) : clip.plainKeyframe(1);
      const int32_t x = kPath[k][i][0] * d;
      const int32_t y = kPath[k][i][1] * d;
      dot.setSymbolId(dotId);
      dot.setX(x);
      dot.setY(y);
      dot.setMatrix(makeFlaMatrix(x, y, kFlaScale[i], kFlaScale[i], 0.0, 0.0), true);
      if (i == 0 || i == kPhases) ScriptClipParts::alpha(dot, 0.0);
    }
    // One script stops the whole clip. Its key makes this layer 5 * f + 1 frames long, as long as
    // the letter's.
    if (k == kDots - 1) P::script(clip.emptyKeyframe(1), {"stop();"});
  }
  return true;
}

}  // namespace quillora
