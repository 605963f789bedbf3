/*
 * Zooms three copies of a text line up from a tenth of their size, then lets two faint copies
 * drift away and fade while the third stays as the line itself. zoomCopies() gives both outputs
 * the same courses; animateSwfLine() writes them as tweens at three depths, animateFlaLine() as
 * keyframes on three layers. Both return the kept copy's depth or layer with its resting spot. The
 * order in the vector matters: the kept copy comes last and is known by its empty drift.
 */
#include "effects/shape_script/TripleZoomEffect.h"

#include <algorithm>
#include <limits>
#include <vector>

#include "engine/Tween.h"
#include "fla/CPicFrame.h"
#include "fla/CPicLayer.h"
#include "fla/CPicSprite.h"
#include "fla/FlaMatrix.h"
#include "fla/FlaTimeline.h"
#include "swf/DefineSpriteTag.h"
#include "swf/PlaceObject2Tag.h"
#include "swf/RemoveObject2Tag.h"
#include "swf/SwfColorTransformWithAlpha.h"
#include "swf/SwfMatrix.h"

namespace quillora {

namespace {

constexpr double kZoomFrom = 0.1;
constexpr double kTripleZoomFaintAlpha = 0.3;

// Where one copy of a line stands at the end of a phase.
struct ZoomState {
  int32_t x = 0;
  int32_t y = 0;
  double scale = 1.0;
  double angle = 0.0;
  double alpha = 1.0;
};

// One copy's course: its start, its zoom and, for the faint copies, four drift phases
// (the last fading it out).
struct ZoomCopy {
  ZoomState start;
  ZoomState zoomed;
  std::vector<ZoomState> drift;
};

// v + share of the font size, truncated toward zero.
int32_t shifted(int32_t v, double share, int32_t c) {
  // The clamp comes before the cast because converting a double outside the int32_t range is
  // undefined.
  const double value = v + share * c;
  return static_cast<int32_t>(std::clamp(value, double{std::numeric_limits<int32_t>::min()},
                                         double{std::numeric_limits<int32_t>::max()}));
}

// The three copies of a line whose clip goes back h twips, for the font size c in twips.
std::vector<ZoomCopy> zoomCopies(int32_t h, int32_t c) {
  const int32_t half = c / 2;
  const int32_t y0 = shifted(half, 0.1, c);
  std::vector<ZoomCopy> copies(3);

  ZoomCopy& first = copies[0];
  first.start = {h, y0, kZoomFrom, 0.0, 0.1};
  first.zoomed = {h, y0, 1.0, -15.0, kTripleZoomFaintAlpha};
  // Each point is derived from an earlier one after its truncation. For c = 480 and h = 0, y0 is
  // 288 and the first copy drifts through (96, 192), (0, 249) and (9, 297) to (18, 345); 249 comes
  // from 249.6.
  const int32_t x1 = shifted(h, 0.2, c);
  const int32_t y1 = shifted(y0, -0.2, c);
  const int32_t x2 = shifted(x1, -0.2, c);
  const int32_t y2 = shifted(y1, 0.12, c);
  const int32_t x3 = shifted(x2, 0.02, c);
  const int32_t y3 = shifted(y2, 0.1, c);
  first.drift = {{x1, y1, 1.0, -15.0, kTripleZoomFaintAlpha},
                 {x2, y2, 1.0, -15.0, kTripleZoomFaintAlpha},
                 {x3, y3, 1.0, -15.0, kTripleZoomFaintAlpha},
                 {shifted(x3, 0.02, c), shifted(y3, 0.1, c), 1.0, -15.0, 0.0}};

  ZoomCopy& second = copies[1];
  const int32_t x0 = shifted(h, -0.1, c);
  second.start = {x0, half, kZoomFrom, 0.0, 0.1};
  second.zoomed = {x0, half, 1.0, -10.0, kTripleZoomFaintAlpha};
  const int32_t u1 = shifted(x0, 0.1, c);
  const int32_t u2 = shifted(u1, -0.2, c);
  const int32_t u3 = shifted(u2, -0.04, c);
  const int32_t v3 = shifted(y0, -0.1, c);
  second.drift = {{u1, half, 1.0, -10.0, kTripleZoomFaintAlpha},
                  {u2, y0, 1.0, -10.0, kTripleZoomFaintAlpha},
                  {u3, v3, 1.0, -10.0, kTripleZoomFaintAlpha},
                  {shifted(u3, 0.02, c), shifted(v3, -0.1, c), 1.0, -10.0, 0.0}};

  ZoomCopy& third = copies[2];
  // No drift is set here, and the callers take the empty list as the sign of the copy that stays.
  third.start = {h, half, kZoomFrom, 0.0, 0.2};
  third.zoomed = {h, half, 1.0, -5.0, 1.0};
  return copies;
}

// The last drift phase is one frame shorter, so that the faint copies end with the zoom
// of the kept one plus four halves of the speed.
int32_t driftFrames(size_t phase, int32_t d) {
  // With d = 12 the four phases take 12, 12, 12 and 11 frames.
  return phase + 1 < 4 ? d : d - 1;
}

}  // namespace

TripleZoomEffect::TripleZoomEffect()
    : WholeTextEffect({.name = "Triple Zoom",
                       .defaultSpeedMs = kDefaultSpeedMs,
                       .panel = Panel::kSpeedOut,
                       .swfExit = true,
                       .flaExit = true,
                       .swfLinesRaised = true}) {}

TripleZoomEffect::~TripleZoomEffect() = default;

std::unique_ptr<TextEffect> TripleZoomEffect::clone() const {
  auto copy = std::make_unique<TripleZoomEffect>();
  copy->copySettings(this);
  return copy;
}

int32_t TripleZoomEffect::durationFrames() const {
  const int64_t f = msToFrames(speedMs);
  // f / 2 drops an odd frame just as d does in the two line methods: f = 25 gives 25 + 4 * 12 =
  // 73, not 75.
  return twips(f + 4 * (f / 2));
}

int32_t TripleZoomEffect::durationMs() const {
  const int64_t speed = speedMs;
  return twips(speed + 4 * (speed / 2));
}

std::optional<std::pair<uint16_t, WholeTextEffect::LineSpot>> TripleZoomEffect::animateSwfLine(
    DefineSpriteTag& sprite, const Line& line, const Measures& m) {
  if (3 * line.index + 3 > std::numeric_limits<uint16_t>::max()) return std::nullopt;
  // Here d is the length of the zoom as well as of a drift phase; animateFlaLine() gives the zoom
  // the full m.n.
  const int32_t d = m.n / 2;
  const std::vector<ZoomCopy> copies = zoomCopies(line.offset, m.fontSize);
  // Declared outside the loop because its last value, the kept copy's depth, is returned.
  uint16_t depth = 0;
  for (size_t i = 0; i < copies.size(); ++i) {
    const ZoomCopy& copy = copies[i];
    depth = static_cast<uint16_t>(3 * line.index + i + 1);
    // A zoom of no frames is over at once: the kept copy starts where it would end.
    const ZoomState& placed = copy.drift.empty() && d < 1 ? copy.zoomed : copy.start;
    auto place = std::make_unique<PlaceObject2Tag>();
    place->depth = depth;
    place->setCharacter(line.id);
    place->setMatrix(
        makeSwfMatrix(placed.x, placed.y, placed.scale, placed.scale, placed.angle, placed.angle));
    // The kept copy gets this transform too, since its course starts at alpha 0.2.
    auto faint = std::make_unique<SwfColorTransformWithAlpha>();
    faint->reset();
    faint->setAlpha(placed.alpha);
    place->setColorTransform(std::move(faint));
    sprite.addTagToFrame(std::move(place), 0);

    int32_t frame = 1;
    Tween tween;
    // The kept copy moves nowhere: its move flag only restates its place.
    tween.flags = Tween::kScale | Tween::kRotate | Tween::kAlpha | (copy.drift.empty() ? Tween::kMove : 0);
    tween.startX = tween.endX = copy.start.x;
    tween.startY = tween.endY = copy.start.y;
    tween.startScaleX = tween.startScaleY = copy.start.scale;
    tween.endScaleX = tween.endScaleY = copy.zoomed.scale;
    tween.endAngle0 = tween.endAngle1 = copy.zoomed.angle;
    tween.startMultipliers[3] = copy.start.alpha;
    tween.endMultipliers[3] = copy.zoomed.alpha;
    writeSwfTween(sprite, tween, depth, frame, d, 0);
    // The end just reached becomes the next start, so the drift phases set the new end position
    // and alpha and leave scale and angle alone.
    tween.continueFrom(tween);
    if (copy.drift.empty()) continue;
    for (size_t phase = 0; phase < copy.drift.size(); ++phase) {
      const ZoomState& to = copy.drift[phase];
      const bool fades = phase + 1 == copy.drift.size();
      // Alpha is tweened in the last phase alone; the others hold it at 0.3.
      tween.flags = Tween::kMove | (fades ? Tween::kAlpha : 0);
      tween.endX = to.x;
      tween.endY = to.y;
      tween.endMultipliers[3] = to.alpha;
      writeSwfTween(sprite, tween, depth, frame, driftFrames(phase, d), 0);
      tween.continueFrom(tween);
    }
    // The kept copy does not get here, so its place in the display list survives; the faint ones
    // are taken off once faded.
    sprite.addTagToFrame(std::make_unique<RemoveObject2Tag>(depth), frame);
  }
  const ZoomState& kept = copies.back().zoomed;
  return std::make_pair(depth, LineSpot{kept.x, kept.y, static_cast<int32_t>(kept.angle)});
}

std::pair<CPicLayer*, WholeTextEffect::LineSpot> TripleZoomEffect::animateFlaLine(FlaTimeline& timeline,
                                                                                  const Line& line,
                                                                                  const Measures& m) {
  const int32_t f = m.n;
  const int32_t d = f / 2;
  const std::vector<ZoomCopy> copies = zoomCopies(line.offset, m.fontSize);
  CPicLayer* keptLayer = nullptr;
  for (size_t i = 0; i < copies.size(); ++i) {
    const ZoomCopy& copy = copies[i];
    CPicLayer* layer = timeline.addLayer();
    if (layer == nullptr) return {nullptr, {}};
    // The second copy keeps the zoom's tween options through its drift; the first drifts
    // with the default ones.
    const bool spinOptions = i == 1;
    const auto keyframe = [&](const ZoomState& state, int32_t span, bool tweened, uint8_t options) {
      CPicSprite* instance = lineKeyframe(*layer, span, line.id, state.x, state.y);
      if (instance == nullptr) return;
      instance->setMatrix(makeFlaMatrix(state.x, state.y, state.scale, state.scale, state.angle, state.angle),
                          true);
      if (state.alpha < 1.0) instance->setAlpha(state.alpha);
      if (!tweened) return;
      CPicFrame* frame = layer->lastFrame();
      frame->setMotionTween(1);
      frame->setTweenOptions(options);
    };
    keyframe(copy.start, f, true, CPicFrame::kSpinTweenOptions);
    if (copy.drift.empty()) {
      // Holds the kept copy through the others' four drift phases and one frame more: 49 frames
      // for d = 12.
      keyframe(copy.zoomed, twips(int64_t{4} * d + 1), false, 0);
      keptLayer = layer;
      continue;
    }
    const uint8_t options = spinOptions ? CPicFrame::kSpinTweenOptions : CPicFrame::kDefaultTweenOptions;
    keyframe(copy.zoomed, d, true, options);
    // A keyframe's span is the phase that leads away from it, hence phase + 1. With f = 24 a faint
    // copy has 24 + 3 * 12 + 11 + 1 = 72 frames, the value of durationFrames().
    for (size_t phase = 0; phase + 1 < copy.drift.size(); ++phase)
      keyframe(copy.drift[phase], driftFrames(phase + 1, d), true, options);
    keyframe(copy.drift.back(), 1, false, 0);
  }
  const ZoomState& kept = copies.back().zoomed;
  return {keptLayer, {kept.x, kept.y, static_cast<int32_t>(kept.angle)}};
}

}  // namespace quillora
