/*
 * Plays a track into a SWF sprite as placement, tween and removal tags, and lays rows of keys out
 * as keyframes on an FLA layer. The two paths take separate input: playSwf works from the track's
 * own fields, playFla only from the keys it is given. playSwf walks the steps with a frame counter
 * and two states, the one the steps have reached and the one last shown, which differ when a step
 * gets no frames. Steps must be in playing order, since each one starts where the one before ended
 * unless it brings its own start.
 */
#include "engine/GraphicTrack.h"

#include <algorithm>
#include <memory>

#include "engine/TextEffect.h"
#include "fla/CPicFrame.h"
#include "fla/CPicLayer.h"
#include "fla/CPicSprite.h"
#include "fla/FlaColorTransform.h"
#include "fla/FlaMatrix.h"
#include "swf/DefineSpriteTag.h"
#include "swf/PlaceObject2Tag.h"
#include "swf/RemoveObject2Tag.h"
#include "swf/SwfColorTransformWithAlpha.h"
#include "swf/SwfMatrix.h"

namespace quillora {

namespace {

// Frames a track is played into: all a sprite holds, unless the tests of the longest clips
// lowered the bound (TextEffect::mostFrames), so that tracks of many steps stop there too.
int32_t trackFrameLimit() {
  return TextEffect::mostFrames();
}

// Both ends are filled in whatever the flags say, and the flags go along to tell which values
// move. Multiplier 3 is the alpha; the other three keep the defaults of Tween.
Tween trackTween(const StepState& from, const TrackStep& step) {
  Tween tween;
  tween.flags = step.flags;
  tween.startX = from.x;
  tween.startY = from.y;
  tween.startScaleX = from.scaleX;
  tween.startScaleY = from.scaleY;
  tween.startAngle0 = from.angle0;
  tween.startAngle1 = from.angle1;
  tween.startMultipliers[3] = from.alpha;
  tween.endX = step.end.x;
  tween.endY = step.end.y;
  tween.endScaleX = step.end.scaleX;
  tween.endScaleY = step.end.scaleY;
  tween.endAngle0 = step.end.angle0;
  tween.endAngle1 = step.end.angle1;
  tween.endMultipliers[3] = step.end.alpha;
  return tween;
}

StepState trackAfter(const StepState& from, const TrackStep& step) {
  StepState state = from;
  if ((step.flags & Tween::kMove) != 0) {
    state.x = step.end.x;
    state.y = step.end.y;
  }
  if ((step.flags & Tween::kScale) != 0) {
    state.scaleX = step.end.scaleX;
    state.scaleY = step.end.scaleY;
  }
  if ((step.flags & Tween::kRotate) != 0) {
    state.angle0 = step.end.angle0;
    state.angle1 = step.end.angle1;
  }
  if ((step.flags & Tween::kAlpha) != 0) state.alpha = step.end.alpha;
  return state;
}

// Alpha is not compared, because it is written apart from the matrix: a half transparent state can
// still be at the origin.
bool atOrigin(const StepState& state) {
  return state.x == 0 && state.y == 0 && state.scaleX == 1.0 && state.scaleY == 1.0 && state.angle0 == 0.0 &&
         state.angle1 == 0.0;
}

// A placement showing the state; alpha written when not opaque or when asked for.
void showTrackState(PlaceObject2Tag& place, const StepState& state, bool alwaysAlpha,
                    const std::optional<uint32_t>& tint) {
  // A placement at rest carries no matrix (a placement shown again at rest drops its own).
  place.setMatrix(atOrigin(state) && !place.move
                      ? nullptr
                      : TextEffect::makeSwfMatrix(state.x, state.y, state.scaleX, state.scaleY, state.angle0,
                                                  state.angle1));
  // A tint takes precedence, and the state's alpha is then not written. alwaysAlpha matters for a
  // later placement at the same depth: without a transform, an opaque state would leave the
  // earlier, fainter alpha showing.
  std::unique_ptr<SwfColorTransformWithAlpha> transform;
  if (tint) {
    transform = std::make_unique<SwfColorTransformWithAlpha>();
    transform->setTint(*tint);
  } else if (alwaysAlpha || state.alpha < 1.0) {
    transform = std::make_unique<SwfColorTransformWithAlpha>();
    transform->setAlpha(state.alpha);
  }
  place.setColorTransform(std::move(transform));
}

}  // namespace

int32_t GraphicTrack::playSwf(DefineSpriteTag& sprite) const {
  // Nothing is written, not even the removal, and the first frame is returned as it stands, not
  // clamped.
  if (character == 0) return firstFrame;
  const int32_t first = std::clamp(firstFrame, 0, trackFrameLimit() - 1);
  auto place = std::make_unique<PlaceObject2Tag>();
  place->depth = depth;
  place->setCharacter(character);
  if (!name.empty()) {
    place->hasName = true;
    place->name = name;
  }
  // Ownership passes to the sprite below, but the settling code may still rewrite this placement,
  // so the sprite must keep the tag alive.
  PlaceObject2Tag* placed = place.get();
  showTrackState(*place, start, false, tint);
  sprite.addTagToFrame(std::move(place), first);

  int32_t next = stepsShareFirstFrame ? first : first + 1;
  // Stays -1 until a step with flags and at least one frame has been written.
  int32_t lastWritten = -1;
  StepState reached = start;
  StepState shown = start;
  for (const TrackStep& step : steps) {
    // A step is cut to the frames left: with a limit of 100 and next at 90, a step of 20 gets 10.
    // Later steps get 0 but still update reached.
    const int32_t frames = std::clamp(step.frames, 0, std::max(trackFrameLimit() - next, 0));
    if (step.flags == 0) {
      next += frames;
      continue;
    }
    const StepState from = step.from ? *step.from : reached;
    // Nothing else in the loop advances next for a moving step, so this call has to take it past
    // the frames it writes; lastWritten below relies on that.
    TextEffect::writeSwfTween(sprite, trackTween(from, step), depth, next, frames, 0);
    reached = trackAfter(from, step);
    if (frames > 0) {
      // A step without the alpha flag writes no colour transform: the character keeps
      // the alpha shown before, whatever a step without frames reached.
      const double alphaShown = shown.alpha;
      shown = reached;
      if ((step.flags & Tween::kAlpha) == 0) shown.alpha = alphaShown;
      lastWritten = next - 1;
    }
  }
  // Example: one step fades to 0.4 over ten frames and a last one to 1.0 gets none. Then shown has
  // alpha 0.4 and reached 1.0, so one more placement goes into the last written frame, after the
  // tween's own tags.
  if (settles && !(shown == reached)) {
    if (lastWritten < 0) {
      // Nothing moved it: it stands where the steps end from the start.
      showTrackState(*placed, reached, false, tint);
    } else {
      auto rest = std::make_unique<PlaceObject2Tag>();
      rest->depth = depth;
      rest->move = true;
      showTrackState(*rest, reached, true, tint);
      sprite.addTagToFrame(std::move(rest), lastWritten);
    }
  }
  // The removal has its own frame, independent of the steps, and does not change the frame
  // returned.
  if (removeFrame != kStays)
    sprite.addTagToFrame(std::make_unique<RemoveObject2Tag>(depth),
                         std::clamp(removeFrame, 0, trackFrameLimit() - 1));
  return next;
}

void GraphicTrack::playFla(const std::vector<TrackKey>& keys, CPicLayer& layer) {
  std::string carriedName;
  std::vector<std::string> carriedScript;
  for (const TrackKey& key : keys) {
    // Of several skipped keys the last non-empty name wins, while their script lines add up in
    // order. What is still carried after the last key goes nowhere.
    if (key.span < 1) {
      if (!key.name.empty()) carriedName = key.name;
      carriedScript.insert(carriedScript.end(), key.script.begin(), key.script.end());
      continue;
    }
    CPicFrame* keyframe = layer.addFrame();
    // The stored duration is one less than the span: a key of 5 frames stores 4.
    keyframe->setDuration(int64_t{key.span} - 1);
    if (key.tween) {
      keyframe->setMotionTween(1);
      keyframe->setTweenOptions(key.tweenOptions);
    }
    // Carried lines come before the key's own. The clear that follows is needed because a
    // moved-from vector has no guaranteed content.
    std::vector<std::string> script = std::move(carriedScript);
    carriedScript.clear();
    script.insert(script.end(), key.script.begin(), key.script.end());
    if (!script.empty()) {
      keyframe->setScriptMode(1);
      for (const std::string& line : script) keyframe->appendScriptLine(line);
    }
    // The key's own name wins over a carried one. The carried name is dropped here even if this
    // keyframe has no instance to take it.
    const std::string name = key.name.empty() ? carriedName : key.name;
    carriedName.clear();
    // The tween and script are already set, so a keyframe without an instance still carries them.
    if (key.symbol == 0) continue;
    CPicSprite& instance = *keyframe->addSprite();
    instance.setSymbolId(key.symbol);
    if (!name.empty()) instance.setName(name);
    const StepState& pose = key.pose;
    if (!atOrigin(pose)) {
      instance.setMatrix(
          TextEffect::makeFlaMatrix(pose.x, pose.y, pose.scaleX, pose.scaleY, pose.angle0, pose.angle1),
          true);
    }
    // At most one of the three forms is written: tint first, then the alpha effect, then an alpha
    // transform. An opaque, untinted pose writes none.
    if (key.tint) {
      auto transform = std::make_unique<FlaColorTransform>();
      transform->setTint(*key.tint);
      instance.setColorTransform(std::move(transform));
    } else if (pose.alpha < 1.0 && key.alphaEffect) {
      instance.setAlpha(pose.alpha);
    } else if (pose.alpha < 1.0) {
      auto transform = std::make_unique<FlaColorTransform>();
      transform->setAlpha(pose.alpha);
      instance.setColorTransform(std::move(transform));
    }
  }
}

}  // namespace quillora
