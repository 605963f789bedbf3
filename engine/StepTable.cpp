#include "engine/StepTable.h"

#include <algorithm>
#include <limits>

#include "fla/CPicFrame.h"
#include "fla/CPicLayer.h"
#include "fla/CPicSprite.h"
#include "fla/FlaColorTransform.h"
#include "fla/FlaMatrix.h"
#include "swf/BodylessTags.h"
#include "swf/DefineSpriteTag.h"
#include "swf/PlaceObject2Tag.h"
#include "swf/SwfColorTransformWithAlpha.h"
#include "swf/SwfMatrix.h"

namespace quillora {

namespace {

Tween tweenOf(const StepState& from, const StepRow& row) {
  Tween tween;
  tween.flags = row.flags;
  tween.startX = from.x;
  tween.startY = from.y;
  tween.startScaleX = from.scaleX;
  tween.startScaleY = from.scaleY;
  tween.startAngle0 = from.angle0;
  tween.startAngle1 = from.angle1;
  tween.startMultipliers[3] = from.alpha;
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
  if (row.restartsAngles) {
    state.angle0 = row.startAngle0;
    state.angle1 = row.startAngle1;
  }
  return state;
}

// Where a row leaves the letter: a placement puts it in its end state whatever it was.
StepState rowAfter(const StepState& from, const StepRow& row) {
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

// Frames a sprite can hold.
constexpr int64_t kSpriteFrameLimit = std::numeric_limits<uint16_t>::max();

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

// A keyframe span as the 16-bit extra-frame count takes it.
int32_t heldSpan(int64_t span) {
  return static_cast<int32_t>(std::clamp<int64_t>(span, 1, int64_t{CPicFrame::kMaxExtraFrames} + 1));
}

}  // namespace

int32_t StepPlan::swfFrames() const {
  int64_t frames = 0;
  for (const StepRow& row : rows) frames += row.kind == StepRow::kPlace ? 1 : std::max(row.frames, 0);
  return static_cast<int32_t>(std::min<int64_t>(frames, std::numeric_limits<int32_t>::max()));
}

void StepTable::buildSwf(const StepPlan& plan, EffectCommon::SwfEffectClip& clip, SwfFileWriter& movie) {
  clip.placeStart(stateTween(plan.start), plan.depth, plan.startScaleAlways);
  StepState reached = plan.start;
  for (const StepRow& row : plan.rows) {
    switch (row.kind) {
      case StepRow::kHold:
        clip.hold(row.frames);
        break;
      case StepRow::kPlace:
        clip.placeState(stateTween(row.end));
        reached = row.end;
        break;
      case StepRow::kTween:
        reached = restarted(reached, row);
        clip.step(tweenOf(reached, row), row.frames, row.ease);
        reached = after(reached, row);
        break;
    }
  }
  // The clip ends in the reached state even when the last rows got no frames.
  clip.finish(movie);
}

int32_t StepTable::playSwfGlyph(const StepPlan& plan, DefineSpriteTag& sprite, uint16_t depth,
                                uint16_t character, int32_t frame, int32_t x, int32_t y) {
  if (frame < 0 || frame >= kSpriteFrameLimit) return frame;
  auto start = std::make_unique<PlaceObject2Tag>();
  start->depth = depth;
  start->setCharacter(character);
  PlaceObject2Tag* placed = start.get();
  StepState reached = placedAt(plan.start, x, y);
  showGlyphState(*placed, reached, false);
  sprite.addTagToFrame(std::move(start), frame);

  int32_t next = frame + 1;
  // What the frames written so far show.
  StepState shown = reached;
  for (const StepRow& row : plan.rows) {
    const StepRow own = rowAt(row, x, y);
    const int32_t frames =
        static_cast<int32_t>(std::min<int64_t>(row.frames, std::max<int64_t>(kSpriteFrameLimit - next, 0)));
    const int32_t before = next;
    if (row.kind == StepRow::kHold) {
      next += frames;
    } else if (row.kind == StepRow::kPlace) {
      if (frames > 0) {
        auto moved = std::make_unique<PlaceObject2Tag>();
        moved->depth = depth;
        moved->move = true;
        showGlyphState(*moved, own.end, shown.alpha != own.end.alpha);
        sprite.addTagToFrame(std::move(moved), next);
        ++next;
        shown = own.end;
      }
      reached = own.end;
    } else {
      TextEffect::writeSwfTween(sprite, tweenOf(reached, own), depth, next, frames, row.ease);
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
      sprite.addTagToFrame(std::move(rest), next - 1);
    }
  }
  return next;
}

void StepTable::mergeFrames(DefineSpriteTag& into, DefineSpriteTag& from) {
  std::vector<std::unique_ptr<SwfTag>> own = into.releaseTags();
  std::vector<std::unique_ptr<SwfTag>> added = from.releaseTags();
  const auto isEnd = [](const std::unique_ptr<SwfTag>& tag) { return tag->tagCode() == TagCode::End; };
  const bool ended = !own.empty() && isEnd(own.back());
  // Each tag goes into the last frame there is, so none is looked for far from the end.
  const auto takeFrame = [&into](std::vector<std::unique_ptr<SwfTag>>& tags, size_t& at, int frame) {
    for (; at < tags.size(); ++at) {
      if (tags[at]->tagCode() == TagCode::End) continue;
      if (tags[at]->tagCode() == TagCode::ShowFrame) {
        ++at;
        return true;
      }
      into.addTagToFrame(std::move(tags[at]), frame);
    }
    return false;
  };
  size_t i = 0;
  size_t j = 0;
  for (int frame = 0; i < own.size() || j < added.size(); ++frame) {
    const bool ownShown = takeFrame(own, i, frame);
    const bool addedShown = takeFrame(added, j, frame);
    if (ownShown || addedShown) into.addTagToFrame(nullptr, frame);
  }
  if (ended) into.addTag(std::make_unique<EndTag>());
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
    const int32_t span = row.flaSpan == StepRow::kSameSpan ? row.frames : row.flaSpan;
    if (span >= 1) {
      CPicFrame* keyframe = layer.addFrame();
      keyframe->setDuration(heldSpan(span) - 1);
      if (row.kind == StepRow::kTween) {
        keyframe->setMotionTween(1);
        keyframe->setTweenOptions(row.tweenOptions);
        if (row.ease != 0) keyframe->setEase(row.ease);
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
  if (!plan.flaKeys.empty()) {
    for (size_t i = 0; i < plan.flaKeys.size(); ++i) {
      const FlaKey& key = plan.flaKeys[i];
      const bool last = i + 1 == plan.flaKeys.size();
      CPicSprite& instance = last        ? clip.stopKeyframe()
                             : key.tween ? clip.tweenKeyframe(key.span, key.ease, key.tweenOptions)
                                         : clip.plainKeyframe(key.span);
      if (i == 0) instance.setName("ltr");
      if (key.tween && !last && key.span >= 1) {
        if (key.rotateDirection != 0) clip.current().setRotateDirection(key.rotateDirection);
        if (key.rotateCount != 0) clip.current().setRotateCount(key.rotateCount);
      }
      EffectCommon::FlaEffectClip::showTweenStart(instance, stateTween(key.pose), plan.flaAlphaEffect);
    }
    return;
  }
  StepState state = plan.start;
  bool first = true;
  bool tweened = false;
  for (const StepRow& row : plan.rows) {
    const int32_t span = row.flaSpan == StepRow::kSameSpan ? row.frames : row.flaSpan;
    const bool tweens = row.kind == StepRow::kTween;
    if (tweens) state = restarted(state, row);
    CPicSprite& instance =
        tweens ? clip.tweenKeyframe(span, row.ease, row.tweenOptions) : clip.plainKeyframe(span);
    if (first || (tweens && (plan.flaNameEveryTween || (plan.flaNameFirstTween && !tweened))))
      instance.setName("ltr");
    const StepState shown = first && plan.flaStart ? *plan.flaStart : state;
    first = false;
    if (tweens) tweened = true;
    EffectCommon::FlaEffectClip::showTweenStart(instance, stateTween(shown), plan.flaAlphaEffect);
    state = flaAfter(state, row);
  }
  EffectCommon::FlaEffectClip::showTweenStart(clip.stopKeyframe(), stateTween(state), plan.flaAlphaEffect);
}

}  // namespace quillora
