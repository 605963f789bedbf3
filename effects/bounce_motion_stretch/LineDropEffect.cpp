/*
 * Builds a clip in which a coloured line crosses at the drop height while the letter unfolds from
 * it and drops. measuresOf() turns the settings into one set of twips and frame counts that plan()
 * and both builders share, which keeps line and letter in step. prepareSwf() and prepareFla() each
 * define the line as a clip of its own first, then open the effect clip; they draw the sweep by
 * hand, while the letter's motion comes from plan() through StepTable. parameters() ties the
 * speed, distance and line colour to the saved file and the panel.
 */
#include "effects/bounce_motion_stretch/LineDropEffect.h"

#include <algorithm>
#include <limits>

#include "effects/exit_entrance/NoneOutEffect.h"
#include "engine/ScriptClipParts.h"
#include "fla/CPicFrame.h"
#include "fla/CPicLayer.h"
#include "fla/CPicSprite.h"
#include "fla/FlaColorRef.h"
#include "fla/FlaDocument.h"
#include "fla/FlaFillStyle.h"
#include "fla/FlaLineStyle.h"
#include "fla/FlaShape.h"
#include "fla/FlaShapeEdge.h"
#include "fla/FlaSymbol.h"
#include "fla/FlaTimeline.h"
#include "foundation/ui/EditField.h"
#include "foundation/xml/XmlWriter.h"
#include "swf/DefineShapeTag.h"
#include "swf/DefineSpriteTag.h"
#include "swf/FillStyle.h"
#include "swf/LineStyle.h"
#include "swf/PlaceObject2Tag.h"
#include "swf/RemoveObject2Tag.h"
#include "swf/SwfColorTransformWithAlpha.h"
#include "swf/SwfFileWriter.h"

namespace quillora {

namespace {

using P = ScriptClipParts;
constexpr uint16_t kLetterDepth = 1;
constexpr uint16_t kLineDepth = 2;
// The ids the line takes (shape and clip) before the letter's.
constexpr uint16_t kLineIds = 2;

// Frames of a step that still fit into a sprite from the frame on: looping over frames
// that could never be written would take ages for the longest speeds.
int32_t framesLeft(int32_t frame, int32_t frames) {
  // The limit is the largest 16-bit number: from frame 65530 a step of 100 is cut to 5, and from
  // frame 65535 on nothing is left.
  return static_cast<int32_t>(
      std::min<int64_t>(frames, std::max<int64_t>(int64_t{std::numeric_limits<uint16_t>::max()} - frame, 0)));
}

// The narrowing has no clamp, so it relies on the distance staying within the limits in
// parameters().
int32_t dropTwips(int32_t pixels) {
  return static_cast<int32_t>(int64_t{pixels} * 20);
}

}  // namespace

// The total is two spans of the speed: the hold and the unfolding share one, the drop takes the
// other.
LineDropEffect::LineDropEffect()
    : StepTableEffect({.name = "Line Drop",
                       .flaStem = "LineDrop",
                       .defaultSpeedMs = kDefaultSpeedMs,
                       .durationFrames = [](int64_t f) -> int64_t { return 2 * f; },
                       .durationMs = [](int64_t speed) -> int64_t { return 2 * speed; },
                       .distanceKey = "drop_distance",
                       .defaultDistance = kDefaultDropDistance,
                       .distanceLabel = "Distance:",
                       .distanceLabelWidth = 50,
                       .distanceEditWidth = 40,
                       .speedFiltered = false}) {
  // The base reset ran before this class was complete.
  resetToDefaults();
}

LineDropEffect::~LineDropEffect() = default;

std::unique_ptr<TextEffect> LineDropEffect::clone() const {
  auto copy = std::make_unique<LineDropEffect>();
  copy->copySettings(this);
  return copy;
}

// Takes the font size in twips. The two parts of the sweep add up to n for odd counts too: n = 25
// gives h = 12 and g = 13. A 24 point font gives w = 480 and c = 720, and the default distance
// gives d = 2000.
LineDropEffect::Measures LineDropEffect::measuresOf(int32_t n, int32_t fontSize) const {
  Measures m;
  m.f = n;
  m.h = n >> 1;
  m.g = n - m.h;
  m.w = fontSize;
  m.c = static_cast<int32_t>(1.5 * m.w);
  m.d = dropTwips(distance);
  return m;
}

// Negative y is up. With w = 480 and d = 2000 the letter waits hidden at y = -1520 for h frames,
// unfolds from -2000 to -1520 in g frames, then falls to 0 in f frames.
StepPlan LineDropEffect::plan(const StepMeasures& sm) const {
  const Measures m = measuresOf(sm.n, sm.fontSize);
  StepPlan plan;
  // Unseen, squashed at the end of its unfolding, while the line comes in.
  plan.start = {0, m.w - m.d, 1.0, 0.1, 0, 0, 0.0};
  plan.flaStart = StepState{0, -m.d, 1.0, 1.0, 0, 0, 0.0};
  plan.flaNameFirstTween = true;
  // Unfolds out of the line, a font size down, then drops evenly to its place.
  StepRow unfold{m.g, 0, Tween::kMove | Tween::kScale | Tween::kAlpha, {0, m.w - m.d, 1.0, 1.0, 0, 0, 1.0}};
  // The hold leaves the letter invisible at the lower end of its unfolding, so this row names its
  // own start: on the line, squashed and at full alpha.
  unfold.fromState({0, -m.d, 1.0, 0.1, 0, 0, 1.0});
  StepRow drop{m.f, 0, Tween::kMove, {0, 0, 1.0, 1.0, 0, 0, 1.0}};
  drop.tweenOptions = CPicFrame::kDefaultTweenOptions;
  plan.rows = {StepRow::hold(m.h), unfold, drop};
  return plan;
}

// Returns true on each path, also when the line or the clip cannot be made. The three ids are
// cleared first so that an early exit does not leave those of an earlier build behind.
bool LineDropEffect::prepareSwf(TextItem&, SwfFileWriter& movie, uint16_t& idCounter) {
  lineClipId = 0;
  effectClipId = 0;
  letterClipId = 0;
  // Both increments below must stay within 16 bits: a counter of 65533 still yields 65534 and
  // 65535, but 65534 would wrap to 0 on the second.
  if (idCounter > std::numeric_limits<uint16_t>::max() - kLineIds) return true;
  const Measures m = measuresOf(msToFrames(speedMs), EffectCommon::fontSizePoints(*this) * 20);
  const SwfRgba color(colorRefRed(lineColor), colorRefGreen(lineColor), colorRefBlue(lineColor), 255);

  // A definition has to come earlier in the movie than the tag that places it, so the shape goes
  // in first, then the line clip, then the effect clip.
  auto shape = std::make_unique<DefineShapeTag>();
  const uint16_t shapeId = ++idCounter;
  shape->setId(shapeId);
  auto fill = std::make_unique<FillStyle>(false);
  fill->setSolidFill(color);
  shape->makeLine(m.c, 0, std::move(fill), std::make_unique<LineStyle>(kLineWidth, color, false));
  movie.addTag(std::move(shape));
  lineClipId = ++idCounter;
  auto lineClip = std::make_unique<DefineSpriteTag>(lineClipId, 0);
  P::add(*lineClip, P::place(1, shapeId), 0);
  movie.addTag(std::move(lineClip));

  EffectCommon::SwfEffectClip clip;
  if (!clip.begin(*this, movie, idCounter)) return true;
  // The line, over the letter: in from the right, fading in, then on to the left, fading
  // out, and gone once the letter has unfolded.
  DefineSpriteTag& sprite = *clip.sprite();
  auto line = P::place(kLineDepth, lineClipId);
  P::at(*line, m.c, -m.d);
  P::alpha(*line, 0.0);
  sprite.addTagToFrame(std::move(line), 0);
  Tween sweep = tweenFrom({m.c, -m.d, 1.0, 1.0, 0, 0, 0.0});
  sweep.flags = Tween::kMove | Tween::kAlpha;
  sweep.endX = 0;
  sweep.endY = -m.d;
  sweep.endMultipliers[3] = 1.0;
  int32_t frame = 1;
  writeSwfTween(sprite, sweep, kLineDepth, frame, framesLeft(frame, m.h), 0);
  // The second half goes on from x = 0 at full alpha and mirrors the first, ending at -c and
  // transparent.
  sweep.continueFrom(sweep);
  sweep.endX = static_cast<int32_t>(-1.5 * m.w);
  sweep.endY = -m.d;
  sweep.endMultipliers[3] = 0.0;
  writeSwfTween(sprite, sweep, kLineDepth, frame, framesLeft(frame, m.g), 0);
  // Without frames there is nothing to sweep: the line goes where it came.
  P::remove(sprite, kLineDepth,
            m.f > 0 ? static_cast<int32_t>(
                          std::min<int64_t>(int64_t{m.f} + 1, std::numeric_limits<uint16_t>::max() - 1))
                    : 0);

  // plan() reads just these two measures. They must be the f and w the line was drawn with, or the
  // letter would unfold away from the line or out of time with it.
  StepMeasures sm;
  sm.n = m.f;
  sm.fontSize = m.w;
  StepTable::buildSwf(plan(sm), clip, movie);
  return true;
}

bool LineDropEffect::prepareFla(TextItem&, FlaDocument& document) {
  lineClipId = 0;
  effectClipId = 0;
  letterClipId = 0;
  const Measures m = measuresOf(msToFrames(speedMs), EffectCommon::fontSizePoints(*this) * 20);
  const uint32_t rgba = packOpaque(lineColor);

  FlaSymbol* lineSymbol = document.addSymbol();
  if (lineSymbol == nullptr || lineSymbol->timeline() == nullptr) return true;
  lineClipId = lineSymbol->getId();
  if (CPicLayer* layer = P::layer(*lineSymbol, nullptr)) {
    if (CPicFrame* keyframe = P::keyframe(*layer, 1)) {
      auto shape = std::make_unique<FlaShape>();
      auto stroke = std::make_unique<FlaLineStyle>();
      stroke->setColor(rgba);
      stroke->setWidth(kLineWidth);
      shape->addLineStyle(std::move(stroke));
      auto fill = std::make_unique<FlaFillStyle>(FlaFillStyle::kSolid);
      fill->setColor(rgba);
      shape->addFillStyle(std::move(fill));
      // Shape coordinates are half twips: the same line as the SWF one.
      auto edge = std::make_unique<FlaShapeEdge>();
      edge->moveTo(-m.c, 0);
      edge->setLineStyle(1);
      edge->setFillStyle(1, 0);
      edge->lineTo(2 * m.c, 0);
      shape->addEdge(std::move(edge));
      keyframe->setShape(std::move(shape));
    }
  }

  EffectCommon::FlaEffectClip clip;
  if (!clip.begin(*this, document, "LineDrop")) return true;
  StepMeasures sm;
  sm.n = m.f;
  sm.fontSize = m.w;
  StepTable::buildFla(plan(sm), clip);
  if (!clip.addLayer(nullptr)) return true;
  const auto showLine = [&](CPicSprite& instance, int32_t x, bool hidden) {
    instance.setSymbolId(lineClipId);
    instance.setX(x);
    instance.setY(-m.d);
    if (hidden) P::alpha(instance, 0.0);
  };
  // A tween in FLA runs to the state of the next keyframe, so the two tweened spans need a third
  // keyframe to end on: for f = 25 they last 12, 13 and 1 frames.
  showLine(clip.tweenKeyframe(m.h, 0, CPicFrame::kDefaultTweenOptions), m.c, true);
  showLine(clip.tweenKeyframe(m.g, 0, CPicFrame::kDefaultTweenOptions), 0, false);
  showLine(clip.plainKeyframe(1), static_cast<int32_t>(-1.5 * m.w), true);
  return true;
}

// The cells refer to list entries by position, counted from 0: 1 is the distance and 2 the line
// colour.
const EffectParameters* LineDropEffect::parameters() const {
  static constexpr EffectParameters kLineDropParameters{
      .list = {{.xml = "speed",
                .field = ownField(&LineDropEffect::speedMs),
                .defaultValue = kDefaultSpeedMs,
                .low = 0,
                .seconds = true},
               // A drop below the place draws the line there; the edit takes as many digits as are typed.
               {.xml = "drop_distance",
                .field = ownField(&LineDropEffect::distance),
                .defaultValue = kDefaultDropDistance,
                .low = -kMaxDistance,
                .high = kMaxDistance},
               {.xml = "line_color",
                .field = ownField(&LineDropEffect::lineColor),
                .defaultValue = kDefaultLineColor}},
      .panel = {.outGap = 8,
                .rows = {cells::speedRow(0, false),
                         {.cells = {cells::label(6005, 50, "Distance:"), cells::edit(6006, 40, 1),
                                    cells::label(6003, 40, "Color:"), cells::colorButton(6004, 2)}}}},
      .defaults = {.applyUnit = kLetter, .applyDelayMs = 200, .exitEffect = NoneOutEffect::make},
      .copy = CopyFrom::kSameClass,
  };
  return &kLineDropParameters;
}

}  // namespace quillora
