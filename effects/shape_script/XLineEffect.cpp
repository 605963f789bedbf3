/*
 * Builds a letter that unfolds in height while two white lines cross its centre, as SWF tags or as
 * FLA layers. prepareSwf or prepareFla first makes one line clip and keeps its id in lineClipId;
 * placeSwfLetter or placeFlaLetter then places a letter and puts that clip beside it twice. Both
 * outputs share one clock: third() gives n frames, the lines take about 3n, and the letter waits
 * 2n and unfolds over n. When n or lineClipId is zero the lines are left out and the letter is
 * still placed.
 */
#include "effects/shape_script/XLineEffect.h"

#include <limits>
#include <string>
#include <tuple>

#include "engine/LetterPlacement.h"
#include "engine/ScriptClipParts.h"
#include "fla/CPicFrame.h"
#include "fla/CPicLayer.h"
#include "fla/CPicSprite.h"
#include "fla/FlaColorRef.h"
#include "fla/FlaColorTransform.h"
#include "fla/FlaDocument.h"
#include "fla/FlaFillStyle.h"
#include "fla/FlaLineStyle.h"
#include "fla/FlaMatrix.h"
#include "fla/FlaShape.h"
#include "fla/FlaShapeEdge.h"
#include "fla/FlaSymbol.h"
#include "fla/FlaTimeline.h"
#include "swf/DefineShapeTag.h"
#include "swf/DefineSpriteTag.h"
#include "swf/FillStyle.h"
#include "swf/FontManager.h"
#include "swf/LineStyle.h"
#include "swf/PlaceObject2Tag.h"
#include "swf/RemoveObject2Tag.h"
#include "swf/SwfFileWriter.h"
#include "swf/SwfRgba.h"

namespace quillora {

namespace {

using P = ScriptClipParts;
// Half the line's length, twips.
constexpr int32_t kHalfLine = XLineEffect::kLineLengthPx * 20 / 2;
// Half the SWF bar's height, twips.
constexpr int32_t kHalfBar = 40;
// Used by both outputs so that they start alike: the line at 15 of its 50 pixels, the letter at a
// tenth of its height.
constexpr double kShortLine = 0.3;
constexpr double kFlatLetter = 0.1;
constexpr int32_t kXLineLineWidth = 20;

// A line's way: it comes in from `from` (relative to the letter's centre) short and
// invisible, reaches its side of the centre at full length, crosses the centre and fades
// out on the far side. Removed afterwards, it need not settle.
StepPlan linePlan(int32_t n, int32_t fromX, int32_t side) {
  // With a 24 point font the upper line (side -240) runs from (-500, -240) to (0, -240), then (0,
  // 0), then (0, 240). The rows add up to 3n - 1 frames, because placeSwfLetter removes the line
  // at 3n.
  StepPlan plan;
  plan.settles = false;
  plan.start = {fromX, side, kShortLine, 1.0, 0, 0, 0.0};
  plan.rows = {
      {n, 0, Tween::kMove | Tween::kScale | Tween::kAlpha, {0, side, 1.0, 1.0, 0, 0, 1.0}},
      {n, 0, Tween::kMove | Tween::kAlpha, {0, 0, 1.0, 1.0, 0, 0, 1.0}},
      {n - 1, 0, Tween::kMove | Tween::kAlpha, {0, -side, 1.0, 1.0, 0, 0, 0.0}},
  };
  return plan;
}

// The FLA instance at (x, y), its horizontal and vertical scales and alpha.
void showAt(CPicSprite& instance, int32_t x, int32_t y, double scaleX, double scaleY, double alpha) {
  // The position goes into the coordinates and into the matrix; change both together or they
  // disagree.
  instance.setX(x);
  instance.setY(y);
  instance.setMatrix(TextEffect::makeFlaMatrix(x, y, scaleX, scaleY, 0.0, 0.0), true);
  P::alpha(instance, alpha);
}

// Passes a null keyframe on, so callers test the result before they put an instance on it.
CPicFrame* tweenKey(CPicLayer& layer, int32_t span) {
  CPicFrame* keyframe = P::keyframe(layer, span);
  if (keyframe != nullptr) {
    keyframe->setMotionTween(1);
    keyframe->setTweenOptions(CPicFrame::kMotionTweenOptions);
  }
  return keyframe;
}

}  // namespace

XLineEffect::XLineEffect()
    : StepTableEffect({"X Line", "XLine", kDefaultSpeedMs, [](int64_t n) { return n; },
                       [](int64_t speed) { return speed; }, nullptr, 0, nullptr, 0, 40, 200, kLetter,
                       false}) {
  usesLetterClip = false;
}

XLineEffect::~XLineEffect() = default;

std::unique_ptr<TextEffect> XLineEffect::clone() const {
  auto copy = std::make_unique<XLineEffect>();
  copy->copySettings(this);
  return copy;
}

// Rounds down: 40 frames give 13, so the three thirds cover 39 of them. Fewer than three frames
// give 0, which the place methods treat as no animation.
int32_t XLineEffect::third() const {
  return static_cast<int32_t>(static_cast<uint32_t>(msToFrames(speedMs)) / 3);
}

// A point is 20 twips, so 24 points give 240.
int32_t XLineEffect::halfSize() const {
  return EffectCommon::fontSizePoints(*this) * 20 / 2;
}

// Only the height is squeezed at the start, from 0.1; the width stays at 1.0. The measures are not
// read, so placeSwfLetter can pass an empty set.
StepPlan XLineEffect::plan(const StepMeasures&) const {
  const int32_t n = third();
  StepPlan plan;
  plan.start = {0, 0, 1.0, kFlatLetter, 0, 0, 0.0};
  plan.flaMatrixAlways = false;
  plan.rows = {{n, 0, Tween::kScale | Tween::kAlpha, {}}};
  return plan;
}

bool XLineEffect::prepareSwf(TextItem&, SwfFileWriter& movie, uint16_t& idCounter) {
  lineClipId = 0;
  // Two ids are needed, one for the shape and one for the sprite. Above 65533 the second would
  // wrap, so lineClipId stays 0 and the letters go without lines.
  if (idCounter > 0xFFFF - 2) return true;
  auto shape = std::make_unique<DefineShapeTag>();
  const uint16_t shapeId = ++idCounter;
  shape->setId(shapeId);
  auto fill = std::make_unique<FillStyle>();
  fill->setSolidFill(SwfRgba(255, 255, 255, 255));
  auto line = std::make_unique<LineStyle>(kXLineLineWidth, SwfRgba(255, 255, 255, 255), false);
  // Centred on the origin, 1000 by 80 twips, so that scaling and placing work about the line's
  // middle.
  shape->makeRectangle(-kHalfLine, -kHalfBar, 2 * kHalfLine, 2 * kHalfBar, std::move(fill), std::move(line));
  movie.addTag(std::move(shape));
  lineClipId = ++idCounter;
  // The shape's tag is already in the movie, as a character must be defined before a sprite places
  // it.
  auto clip = std::make_unique<DefineSpriteTag>(lineClipId, 0);
  clip->addTagToFrame(P::place(1, shapeId), 0);
  movie.addTag(std::move(clip));
  return true;
}

bool XLineEffect::prepareFla(TextItem&, FlaDocument& document) {
  lineClipId = 0;
  FlaSymbol* symbol = document.addSymbol();
  if (symbol == nullptr || symbol->timeline() == nullptr) return true;
  lineClipId = symbol->getId();
  CPicLayer* layer = P::layer(*symbol, nullptr);
  CPicFrame* keyframe = layer != nullptr ? P::keyframe(*layer, 1) : nullptr;
  if (keyframe == nullptr) return true;
  auto shape = std::make_unique<FlaShape>();
  auto fill = std::make_unique<FlaFillStyle>(FlaFillStyle::kSolid);
  fill->setColor(packOpaque(0xFFFFFF));
  shape->addFillStyle(std::move(fill));
  auto stroke = std::make_unique<FlaLineStyle>();
  stroke->setColor(packOpaque(0xFFFFFF));
  stroke->setWidth(kXLineLineWidth);
  shape->addLineStyle(std::move(stroke));
  // Shapes are drawn in half-twips: twice the SWF line's length.
  auto edge = std::make_unique<FlaShapeEdge>();
  // Starts at -1000 and is 2000 half-twips long, which is 50 pixels centred on the origin.
  edge->moveTo(-2 * kHalfLine, 0);
  edge->setLineStyle(1);
  edge->setFillStyle(1, 0);
  edge->lineTo(4 * kHalfLine, 0);
  shape->addEdge(std::move(edge));
  keyframe->setShape(std::move(shape));
  return true;
}

uint16_t XLineEffect::placeSwfLetter(TextItem&, int, uint16_t glyphId, int32_t frame, int32_t x, int32_t y,
                                     SwfFileWriter&) {
  // Depths end at 65535: a letter beyond that is left out, not wrapped onto depth 0.
  const uint16_t depth = itemSprite != nullptr ? takeDepths(3) : 0;
  // Zero covers both a missing item sprite and depths that have run out.
  if (depth == 0) return 0;
  const int32_t n = third();
  const int32_t v = halfSize();
  // The letter's own sprite starts at its first frame.
  DefineSpriteTag own;
  // Without a third of a frame there is nothing to unfold: the letter is at rest at once.
  StepTable::playSwfGlyph(plan({}), own, depth, glyphId, n > 0 ? frame + 2 * n : frame, x, y, frame);
  // These are the other two of the three depths taken, so both lines draw above their letter.
  const uint16_t upper = depth + 1;
  const uint16_t lower = depth + 2;
  if (n > 0 && lineClipId != 0) {
    for (const auto& [lineDepth, fromX, side] :
         {std::tuple{upper, -kHalfLine, -v}, std::tuple{lower, kHalfLine, v}}) {
      StepTable::playSwfGlyph(linePlan(n, fromX, side), own, lineDepth, lineClipId, frame, x, y, frame);
      // Frames in `own` count from the letter's start, so the removal is at 3n whatever `frame`
      // is; mergeFrames brings in the offset afterwards.
      own.addTagToFrame(std::make_unique<RemoveObject2Tag>(lineDepth), 3 * n);
    }
  }
  StepTable::mergeFrames(*itemSprite, own, frame);
  swfPlacements[depth] = std::make_unique<LetterPlacement>(glyphId, x, y, 1.0, 1.0, 0, 0);
  return depth;
}

CPicLayer* XLineEffect::placeFlaLetter(TextItem&, int, uint16_t glyphSymbolId, int32_t frame, int32_t x,
                                       int32_t y, FlaTimeline& timeline) {
  // A letter the font has no symbol for has nothing to show.
  if (glyphSymbolId == FontManager::kNoFont) return nullptr;
  const int32_t n = third();
  const int32_t v = halfSize();
  CPicLayer* layer = timeline.addLayer();
  if (layer == nullptr) return nullptr;
  if (frame > 0) P::keyframe(*layer, frame);
  // Frames left in the item once the letter's time is over, in 64 bits so the subtraction cannot
  // overflow. With 100 item frames, a start at 10 and 40 frames of effect, u is 50 and the rest
  // keyframe holds 51; with nothing left it still holds one.
  const int64_t u = int64_t{itemFrames} - frame - msToFrames(speedMs);
  const int32_t rest = u > 0 ? static_cast<int32_t>(std::min<int64_t>(u + 1, INT32_MAX)) : 1;
  if (n > 0) {
    // Keeps the letter hidden through the lines' first two thirds.
    P::keyframe(*layer, 2 * n);
    if (CPicFrame* unfolding = tweenKey(*layer, n)) {
      showAt(P::instance(*unfolding, glyphSymbolId), x, y, 1.0, kFlatLetter, 0.0);
    }
  }
  if (CPicFrame* shown = P::keyframe(*layer, rest)) {
    CPicSprite& letter = P::instance(*shown, glyphSymbolId);
    letter.setX(x);
    letter.setY(y);
    letter.setMatrix(makeFlaMatrix(x, y, 1.0, 1.0, 0.0, 0.0), true);
  }
  flaPlacements[layer] = std::make_unique<LetterPlacement>(glyphSymbolId, x, y, 1.0, 1.0, 0, 0);
  if (n < 1 || lineClipId == 0) return layer;

  for (const int32_t side : {-v, v}) {
    CPicLayer* lines = timeline.addLayer();
    // Without a layer the remaining lines are dropped, but the letter's own layer is still
    // returned.
    if (lines == nullptr) break;
    if (frame > 0) P::keyframe(*lines, frame);
    const int32_t from = side < 0 ? -kHalfLine : kHalfLine;
    if (CPicFrame* in = tweenKey(*lines, n))
      showAt(P::instance(*in, lineClipId), x + from, y + side, kShortLine, 1.0, 0.0);
    if (CPicFrame* meet = tweenKey(*lines, n))
      showAt(P::instance(*meet, lineClipId), x, y + side, 1.0, 1.0, 1.0);
    // One frame short, because the closing keyframe takes the last one: for n = 13 the spans are
    // 13 + 13 + 12 + 1 = 39, exactly 3n.
    if (CPicFrame* cross = tweenKey(*lines, n - 1))
      showAt(P::instance(*cross, lineClipId), x, y, 1.0, 1.0, 1.0);
    if (CPicFrame* out = P::keyframe(*lines, 1))
      showAt(P::instance(*out, lineClipId), x, y - side, 1.0, 1.0, 0.0);
  }
  return layer;
}

}  // namespace quillora
