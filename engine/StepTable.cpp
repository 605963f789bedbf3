#include "engine/StepTable.h"

#include <algorithm>
#include <array>
#include <limits>

#include "fla/CPicFrame.h"
#include "fla/CPicLayer.h"
#include "fla/CPicSprite.h"
#include "fla/FlaColorTransform.h"
#include "fla/FlaMatrix.h"
#include "swf/BodylessTags.h"
#include "swf/DefineSpriteTag.h"
#include "swf/DoActionTag.h"
#include "swf/PlaceObject2Tag.h"
#include "swf/RemoveObject2Tag.h"
#include "swf/SwfColorTransformWithAlpha.h"
#include "swf/SwfMatrix.h"
#include "swf/actions/ActionScriptBuilder.h"

namespace quillora {

Tween tweenFrom(const StepState& state) {
  Tween tween;
  tween.startX = state.x;
  tween.startY = state.y;
  tween.startScaleX = state.scaleX;
  tween.startScaleY = state.scaleY;
  tween.startAngle0 = state.angle0;
  tween.startAngle1 = state.angle1;
  tween.startMultipliers[3] = state.alpha;
  return tween;
}

namespace {

Tween tweenOf(const StepState& from, const StepRow& row) {
  Tween tween = tweenFrom(from);
  tween.flags = row.flags;
  tween.endX = row.end.x;
  tween.endY = row.end.y;
  tween.endScaleX = row.end.scaleX;
  tween.endScaleY = row.end.scaleY;
  tween.endAngle0 = row.end.angle0;
  tween.endAngle1 = row.end.angle1;
  tween.endMultipliers[3] = row.end.alpha;
  return tween;
}

// Where a step leaves the letter: what its flags move ends at the row's end state.
StepState after(const StepState& from, const StepRow& row) {
  StepState state = from;
  if ((row.flags & Tween::kMove) != 0) {
    state.x = row.end.x;
    state.y = row.end.y;
  }
  if ((row.flags & Tween::kScale) != 0) {
    state.scaleX = row.end.scaleX;
    state.scaleY = row.end.scaleY;
  }
  if ((row.flags & Tween::kRotate) != 0) {
    state.angle0 = row.end.angle0;
    state.angle1 = row.end.angle1;
  }
  if ((row.flags & Tween::kAlpha) != 0) state.alpha = row.end.alpha;
  return state;
}

// The state a row starts from: the previous one's, perhaps at other angles.
StepState restarted(StepState state, const StepRow& row) {
  if (row.startState) state = *row.startState;
  if (row.restartsAngles) {
    state.angle0 = row.startAngle0;
    state.angle1 = row.startAngle1;
  }
  if (row.restartsPosition) {
    state.x = row.startX;
    state.y = row.startY;
  }
  return state;
}

// Where a row leaves the letter: a placement puts it in its end state whatever it was, a
// tint ramp changes its colour only.
StepState rowAfter(const StepState& from, const StepRow& row) {
  if (row.kind == StepRow::kTint) {
    StepState state = from;
    state.tint = row.end.tint;
    return state;
  }
  return row.kind == StepRow::kPlace ? row.end : after(from, row);
}

// The same on the FLA side, which may end a step elsewhere.
StepState flaAfter(const StepState& from, const StepRow& row) {
  return row.flaEnd ? *row.flaEnd : rowAfter(from, row);
}

Tween stateTween(const StepState& state) {
  StepRow rest;
  rest.end = state;
  return tweenOf(state, rest);
}

int32_t offset(int32_t value, int32_t by) {
  return static_cast<int32_t>(std::clamp<int64_t>(int64_t{value} + by, std::numeric_limits<int32_t>::min(),
                                                  std::numeric_limits<int32_t>::max()));
}

// The state moved from the letter's place to the item's coordinates.
StepState placedAt(StepState state, int32_t x, int32_t y) {
  state.x = offset(state.x, x);
  state.y = offset(state.y, y);
  return state;
}

StepRow rowAt(StepRow row, int32_t x, int32_t y) {
  row.end = placedAt(row.end, x, y);
  if (row.flaEnd) row.flaEnd = placedAt(*row.flaEnd, x, y);
  return row;
}

// A glyph placement (new or moved) that shows the state: a matrix with scales only where
// they are not natural, a colour transform only where not opaque (or when asked for).
void showGlyphState(PlaceObject2Tag& place, const StepState& state, bool alwaysAlpha) {
  place.setMatrix(
      TextEffect::makeSwfMatrix(state.x, state.y, state.scaleX, state.scaleY, state.angle0, state.angle1));
  std::unique_ptr<SwfColorTransformWithAlpha> transform;
  if (alwaysAlpha || state.alpha < 1.0) {
    transform = std::make_unique<SwfColorTransformWithAlpha>();
    transform->setAlpha(state.alpha);
  }
  place.setColorTransform(std::move(transform));
}

bool naturalSize(const StepState& state) {
  return state.scaleX == 1.0 && state.scaleY == 1.0 && state.angle0 == 0.0 && state.angle1 == 0.0;
}

void showFlaGlyphState(CPicSprite& instance, const StepState& state, bool matrixAlways) {
  instance.setX(state.x);
  instance.setY(state.y);
  if (matrixAlways || !naturalSize(state)) {
    instance.setMatrix(
        TextEffect::makeFlaMatrix(state.x, state.y, state.scaleX, state.scaleY, state.angle0, state.angle1),
        true);
  }
  if (state.alpha < 1.0) {
    auto transform = std::make_unique<FlaColorTransform>();
    transform->setAlpha(state.alpha);
    instance.setColorTransform(std::move(transform));
  }
}

// A keyframe span of one frame at least; one longer than a keyframe holds is noted by the
// keyframe (CPicFrame::setDuration).
int32_t heldSpan(int64_t span) {
  return static_cast<int32_t>(std::clamp<int64_t>(span, 1, std::numeric_limits<int32_t>::max()));
}

// The SWF frames a row plays: a placement takes one of its own.
int32_t swfSpan(const StepRow& row) {
  return row.kind == StepRow::kPlace ? 1 : std::max(row.frames, 0);
}

// The FLA frames of a row's keyframe.
int32_t rowSpan(const StepRow& row) {
  return row.flaSpan == StepRow::kSameSpan ? row.frames : row.flaSpan;
}

// A tint ramp's running channel values: red, green, blue.
using TintChannels = std::array<double, 3>;

TintChannels channelsOf(uint32_t color) {
  return {static_cast<double>(color & 0xFF), static_cast<double>((color >> 8) & 0xFF),
          static_cast<double>((color >> 16) & 0xFF)};
}

// One move a frame, each with a colour transform that tints the letter wholly.
void writeTintRamp(EffectCommon::SwfEffectClip& clip, uint16_t depth, uint32_t from, uint32_t to,
                   int32_t frames, TintChannels& running) {
  if (frames < 1) {
    // A ramp of no frames is over at once: a ramp going on from it starts at its end
    // colour, not at the colour shown before it.
    running = channelsOf(to);
    return;
  }
  // Frames past the sprite's limit could never be written.
  frames = static_cast<int32_t>(std::min<int64_t>(
      frames, std::max<int64_t>(EffectCommon::SwfEffectClip::frameLimit() - clip.frames(), 0)));
  const TintChannels start = channelsOf(from);
  const TintChannels end = channelsOf(to);
  TintChannels step{};
  for (size_t c = 0; c < 3; ++c) step[c] = (end[c] - start[c]) / frames;
  for (int32_t k = 0; k < frames; ++k) {
    uint32_t color = 0;
    for (size_t c = 0; c < 3; ++c) {
      running[c] += step[c];
      color |= (static_cast<uint32_t>(static_cast<int32_t>(running[c])) & 0xFF) << (8 * c);
    }
    auto place = std::make_unique<PlaceObject2Tag>();
    place->depth = depth;
    place->move = true;
    auto transform = std::make_unique<SwfColorTransformWithAlpha>();
    transform->setTint(color);
    place->setColorTransform(std::move(transform));
    clip.addTagAndAdvance(std::move(place));
  }
}

// An FLA instance shows its state's tint, when it has one.
void showFlaTint(CPicSprite& instance, const StepState& state) {
  if (!state.tint) return;
  auto transform = std::make_unique<FlaColorTransform>();
  transform->setTint(*state.tint);
  instance.setColorTransform(std::move(transform));
}

int32_t spriteFrame(int64_t frame) {
  return static_cast<int32_t>(std::clamp<int64_t>(frame, 0, EffectCommon::SwfEffectClip::frameLimit() - 1));
}

// Plays a copy into the clip's sprite; the last frame it acts in.
int32_t playSwfCopy(const CopyTrack& copy, EffectCommon::SwfEffectClip& clip) {
  DefineSpriteTag* sprite = clip.sprite();
  if (sprite == nullptr) return 0;
  const int32_t first = spriteFrame(copy.firstFrame);
  auto place = std::make_unique<PlaceObject2Tag>();
  place->depth = copy.depth;
  place->setCharacter(clip.letterClip());
  place->hasName = true;
  place->name = copy.name;
  showGlyphState(*place, copy.start, false);
  if (copy.tint) {
    auto transform = std::make_unique<SwfColorTransformWithAlpha>();
    transform->setTint(*copy.tint);
    place->setColorTransform(std::move(transform));
  }
  sprite->addTagToFrame(std::move(place), first);
  sprite->addTagToFrame(ActionScriptBuilder().textCopy(copy.name, "ltr").take(), first);
  int32_t next = first + 1;
  StepState reached = copy.start;
  for (const StepRow& row : copy.rows) {
    const int32_t frames = static_cast<int32_t>(std::min<int64_t>(
        row.frames, std::max<int64_t>(EffectCommon::SwfEffectClip::frameLimit() - next, 0)));
    if (row.kind == StepRow::kHold) {
      next += frames;
    } else if (row.kind == StepRow::kPlace) {
      if (frames > 0) {
        auto moved = std::make_unique<PlaceObject2Tag>();
        moved->depth = copy.depth;
        moved->move = true;
        showGlyphState(*moved, row.end, reached.alpha != row.end.alpha);
        sprite->addTagToFrame(std::move(moved), next);
        ++next;
      }
      reached = row.end;
    } else {
      reached = restarted(reached, row);
      TextEffect::writeSwfTween(*sprite, tweenOf(reached, row), copy.depth, next, frames, row.ease);
      reached = after(reached, row);
    }
  }
  int32_t last = next - 1;
  if (copy.removeFrame != CopyTrack::kStays) {
    const int32_t gone = spriteFrame(copy.removeFrame);
    sprite->addTagToFrame(std::make_unique<RemoveObject2Tag>(copy.depth), gone);
    last = std::max(last, gone);
  }
  return last;
}

// The FLA frames of a track's keyframes.
int64_t flaFrames(const std::vector<StepRow>& rows) {
  int64_t frames = 0;
  for (const StepRow& row : rows) frames += std::max(rowSpan(row), 0);
  return frames;
}

// A copy on a layer of its own: an empty keyframe up to its first frame, one keyframe per
// row, then its end state held until it is taken off (or to the stop).
void playFlaCopy(const CopyTrack& copy, EffectCommon::FlaEffectClip& clip, int64_t stopFrame, bool newLayer,
                 bool alphaEffect) {
  if (newLayer && !clip.addLayer(copy.layer)) return;
  if (copy.flaAlpha) alphaEffect = true;
  const auto shown = [&copy](StepState state) {
    if (copy.flaAlpha) state.alpha = *copy.flaAlpha;
    return stateTween(state);
  };
  const int64_t firstFrame = std::max<int64_t>(int64_t{copy.firstFrame} + copy.flaShift, 0);
  if (firstFrame > 0) clip.emptyKeyframe(heldSpan(firstFrame));
  int64_t at = firstFrame;
  StepState state = copy.start;
  bool first = true;
  const auto named = [&](CPicSprite& instance) {
    if (copy.tint) {
      auto transform = std::make_unique<FlaColorTransform>();
      transform->setTint(*copy.tint);
      instance.setColorTransform(std::move(transform));
    }
    if (!first) {
      if (copy.flaNameEvery) instance.setName(copy.name);
      return;
    }
    first = false;
    instance.setName(copy.name);
    clip.tellTakeOver(copy.name);
  };
  for (const StepRow& row : copy.rows) {
    const int32_t span = rowSpan(row);
    const bool tweens = row.kind == StepRow::kTween;
    if (tweens) state = restarted(state, row);
    CPicSprite& instance = tweens ? clip.tweenKeyframe(span, row.flaEase.value_or(row.ease), row.tweenOptions)
                                  : clip.plainKeyframe(span);
    EffectCommon::FlaEffectClip::showTweenStart(instance, shown(state), alphaEffect);
    named(instance);
    state = flaAfter(state, row);
    at += std::max(span, 0);
  }
  // SWF frame f is FLA frame f + 1; the removal frame is the first without the copy.
  const int64_t end =
      copy.removeFrame == CopyTrack::kStays ? stopFrame + 1 : int64_t{copy.removeFrame} + copy.flaShift;
  const int64_t hold = end - at;
  if (hold < 1) return;
  CPicSprite& rest = clip.plainKeyframe(heldSpan(hold));
  EffectCommon::FlaEffectClip::showTweenStart(rest, shown(state), alphaEffect);
  named(rest);
}

// The SWF frame the clip stops in.
int64_t stopFrameOf(const StepPlan& plan) {
  int64_t stop = std::max(plan.swfFrames(), plan.minStopFrame);
  for (const CopyTrack& copy : plan.copies) {
    int64_t frames = std::max(copy.firstFrame, 0);
    for (const StepRow& row : copy.rows) frames += swfSpan(row);
    stop = std::max(stop, frames);
    if (copy.removeFrame != CopyTrack::kStays) stop = std::max<int64_t>(stop, copy.removeFrame);
  }
  return std::min<int64_t>(stop, EffectCommon::SwfEffectClip::frameLimit() - 1);
}

}  // namespace

const char* StepPlan::firstFlaLayer() const {
  return copiesBelow && !copies.empty() ? copies.front().layer : flaLayer;
}

int32_t StepPlan::swfFrames() const {
  int64_t frames = 0;
  for (const StepRow& row : rows) frames += swfSpan(row);
  return static_cast<int32_t>(std::min<int64_t>(frames, std::numeric_limits<int32_t>::max()));
}

void StepTable::buildSwf(const StepPlan& plan, EffectCommon::SwfEffectClip& clip, SwfFileWriter& movie) {
  clip.placeStart(stateTween(plan.start), plan.depth, plan.startScaleAlways);
  StepState reached = plan.start;
  TintChannels running = channelsOf(plan.start.tint.value_or(plan.ownColor));
  for (const StepRow& row : plan.rows) {
    switch (row.kind) {
      case StepRow::kTint: {
        const uint32_t from = reached.tint.value_or(plan.ownColor);
        if (!row.rampGoesOn) running = channelsOf(from);
        writeTintRamp(clip, plan.depth, from, row.end.tint.value_or(plan.ownColor), row.frames, running);
        reached.tint = row.end.tint;
        break;
      }
      case StepRow::kHold:
        clip.hold(row.frames);
        break;
      case StepRow::kPlace:
        clip.placeState(stateTween(row.end));
        reached = row.end;
        break;
      case StepRow::kTween:
        reached = restarted(reached, row);
        if (row.swfStartAlpha) reached.alpha = *row.swfStartAlpha;
        clip.step(tweenOf(reached, row), row.frames, row.ease);
        reached = after(reached, row);
        break;
    }
  }
  if (plan.swfExtras) plan.swfExtras(clip);
  if (!plan.stops) {
    clip.comeToRest();
    clip.release(movie);
    return;
  }
  if (plan.copies.empty() && plan.minStopFrame == 0) {
    // The clip ends in the reached state even when the last rows got no frames.
    clip.finish(movie);
    return;
  }
  // The letter comes to rest in its own last frame; the copies may play on after it.
  clip.comeToRest();
  int32_t stop = std::max({clip.frames() - 1, plan.minStopFrame, 0});
  for (const CopyTrack& copy : plan.copies) stop = std::max(stop, playSwfCopy(copy, clip));
  clip.finish(movie, stop);
}

int32_t StepTable::playSwfGlyph(const StepPlan& plan, DefineSpriteTag& sprite, uint16_t depth,
                                uint16_t character, int32_t frame, int32_t x, int32_t y, int32_t origin) {
  if (frame < 0 || frame >= EffectCommon::SwfEffectClip::frameLimit()) return frame;
  auto start = std::make_unique<PlaceObject2Tag>();
  start->depth = depth;
  start->setCharacter(character);
  PlaceObject2Tag* placed = start.get();
  StepState reached = placedAt(plan.start, x, y);
  showGlyphState(*placed, reached, false);
  sprite.addTagToFrame(std::move(start), frame - origin);

  int32_t next = frame + 1;
  // What the frames written so far show.
  StepState shown = reached;
  for (const StepRow& row : plan.rows) {
    const StepRow own = rowAt(row, x, y);
    const int32_t frames = static_cast<int32_t>(std::min<int64_t>(
        row.frames, std::max<int64_t>(EffectCommon::SwfEffectClip::frameLimit() - next, 0)));
    const int32_t before = next;
    if (row.kind == StepRow::kHold) {
      next += frames;
    } else if (row.kind == StepRow::kPlace) {
      if (frames > 0) {
        auto moved = std::make_unique<PlaceObject2Tag>();
        moved->depth = depth;
        moved->move = true;
        showGlyphState(*moved, own.end, shown.alpha != own.end.alpha);
        sprite.addTagToFrame(std::move(moved), next - origin);
        ++next;
        shown = own.end;
      }
      reached = own.end;
    } else {
      int32_t inSprite = next - origin;
      TextEffect::writeSwfTween(sprite, tweenOf(reached, own), depth, inSprite, frames, row.ease);
      next = inSprite + origin;
      reached = after(reached, own);
      if (next != before) shown = after(shown, own);
    }
  }
  if (plan.settles && !(shown == reached)) {
    if (next == frame + 1) {
      // No row got a frame: the letter is where the rows end from the start.
      showGlyphState(*placed, reached, false);
    } else {
      auto rest = std::make_unique<PlaceObject2Tag>();
      rest->depth = depth;
      rest->move = true;
      showGlyphState(*rest, reached, true);
      sprite.addTagToFrame(std::move(rest), next - 1 - origin);
    }
  }
  return next;
}

void StepTable::mergeFrames(DefineSpriteTag& into, DefineSpriteTag& from, int32_t origin) {
  // The sprite holds tags for frames behind its last one back until it is written, so a
  // merge costs the letter's own tags, however many letters went into the item before.
  int32_t frame = origin;
  for (std::unique_ptr<SwfTag>& tag : from.releaseTags()) {
    if (tag->tagCode() == TagCode::End) continue;
    if (tag->tagCode() == TagCode::ShowFrame) {
      into.addTagToFrame(nullptr, frame++);
      continue;
    }
    into.addTagToFrame(std::move(tag), frame);
  }
}

void StepTable::playFlaGlyph(const StepPlan& plan, CPicLayer& layer, uint16_t symbol, int32_t lead, int32_t x,
                             int32_t y, int32_t holdUntil) {
  int64_t at = 0;
  if (lead > 0) {
    layer.addFrame()->setDuration(heldSpan(lead) - 1);
    at = lead;
  }
  StepState state = placedAt(plan.start, x, y);
  bool first = true;
  for (const StepRow& row : plan.rows) {
    const StepRow own = rowAt(row, x, y);
    const int32_t span = rowSpan(row);
    if (span >= 1) {
      CPicFrame* keyframe = layer.addFrame();
      keyframe->setDuration(heldSpan(span) - 1);
      if (row.kind == StepRow::kTween) {
        keyframe->setMotionTween(1);
        keyframe->setTweenOptions(row.tweenOptions);
        if (row.flaEase.value_or(row.ease) != 0) keyframe->setEase(row.flaEase.value_or(row.ease));
      }
      CPicSprite* instance = keyframe->addSprite();
      instance->setSymbolId(symbol);
      showFlaGlyphState(*instance, first && plan.flaStart ? placedAt(*plan.flaStart, x, y) : state,
                        plan.flaMatrixAlways);
      at += span;
    }
    first = false;
    state = flaAfter(state, own);
  }
  CPicSprite* rest = layer.addFrame()->addSprite();
  rest->setSymbolId(symbol);
  showFlaGlyphState(*rest, state, plan.flaMatrixAlways);
  layer.lastFrame()->setDuration(heldSpan(int64_t{holdUntil} - at + 1) - 1);
}

void StepTable::buildFla(const StepPlan& plan, EffectCommon::FlaEffectClip& clip) {
  const bool withCopies = !plan.copies.empty() || plan.minStopFrame != 0;
  const int64_t stop = std::max<int64_t>(stopFrameOf(plan) + plan.flaStopShift, 0);
  if (plan.copiesBelow && !plan.copies.empty()) {
    // The clip began with the first copy's layer.
    for (size_t i = 0; i < plan.copies.size(); ++i)
      playFlaCopy(plan.copies[i], clip, stop, i > 0, plan.flaAlphaEffect);
    if (!clip.addLayer(plan.flaLayer)) return;
  }
  if (!plan.flaKeys.empty()) {
    for (size_t i = 0; i < plan.flaKeys.size(); ++i) {
      const FlaKey& key = plan.flaKeys[i];
      const bool last = i + 1 == plan.flaKeys.size();
      CPicSprite& instance = last && plan.stops   ? clip.stopKeyframe()
                             : key.tween && !last ? clip.tweenKeyframe(key.span, key.ease, key.tweenOptions)
                                                  : clip.plainKeyframe(last ? 1 : key.span);
      if (i == 0 || key.named) instance.setName("ltr");
      if (key.tween && !last && key.span >= 1) {
        if (key.rotateDirection != 0) clip.current().setRotateDirection(key.rotateDirection);
        if (key.rotateCount != 0) clip.current().setRotateCount(key.rotateCount);
      }
      if (key.stops && !last) {
        clip.current().setScriptMode(1);
        clip.current().appendScriptLine("stop();");
      }
      EffectCommon::FlaEffectClip::showTweenStart(instance, stateTween(key.pose), plan.flaAlphaEffect);
      showFlaTint(instance, key.pose);
    }
  } else {
    StepState state = plan.start;
    bool first = true;
    bool tweened = false;
    for (const StepRow& row : plan.rows) {
      const int32_t span = rowSpan(row);
      const bool tweens = row.kind == StepRow::kTween || row.kind == StepRow::kTint;
      if (tweens) state = restarted(state, row);
      CPicSprite& instance = tweens
                                 ? clip.tweenKeyframe(span, row.flaEase.value_or(row.ease), row.tweenOptions)
                                 : clip.plainKeyframe(span);
      if (tweens && row.rotateDirection != 0 && span >= 1)
        clip.current().setRotateDirection(row.rotateDirection);
      if (first || (tweens && (plan.flaNameEveryTween || (plan.flaNameFirstTween && !tweened))))
        instance.setName("ltr");
      const StepState shown = first && plan.flaStart ? *plan.flaStart : state;
      first = false;
      if (tweens) tweened = true;
      EffectCommon::FlaEffectClip::showTweenStart(instance, stateTween(shown), plan.flaAlphaEffect);
      showFlaTint(instance, shown);
      state = flaAfter(state, row);
    }
    // Copies that outlast the letter: it waits at rest for the stop.
    const int64_t wait = withCopies ? stop - flaFrames(plan.rows) : 0;
    if (wait >= 1) {
      CPicSprite& held = clip.plainKeyframe(heldSpan(wait));
      if (first) held.setName("ltr");
      EffectCommon::FlaEffectClip::showTweenStart(held, stateTween(state), plan.flaAlphaEffect);
    }
    CPicSprite& end = plan.stops ? clip.stopKeyframe() : clip.plainKeyframe(1);
    // Without steps the last keyframe is the letter's only one.
    if (first) end.setName("ltr");
    EffectCommon::FlaEffectClip::showTweenStart(end, stateTween(state), plan.flaAlphaEffect);
    showFlaTint(end, state);
  }
  if (!plan.copiesBelow)
    for (const CopyTrack& copy : plan.copies) playFlaCopy(copy, clip, stop, true, plan.flaAlphaEffect);
  if (plan.flaExtras) plan.flaExtras(clip);
}

}  // namespace quillora
