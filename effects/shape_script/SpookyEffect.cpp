/*
 * Builds squares sweeping over each text line in an FLA document, with the line's letters growing
 * in behind them. prepareFla() must run first: it measures the stage and frame rate, makes the
 * square symbols and lets animateSquare() add a layer per square to one shared swarm symbol,
 * raising longestRun as it goes. buildFla() then places an instance of that swarm for each line it
 * opens, works out how long the line's letters wait, and calls placeFlaLetter() for them.
 * Positions are in twips and times in frames.
 */
#include "effects/shape_script/SpookyEffect.h"

#include <algorithm>
#include <limits>
#include <string>

#include "engine/EffectCommon.h"
#include "engine/EffectParameters.h"
#include "engine/ItemBuildSource.h"
#include "engine/LetterLayout.h"
#include "engine/LetterPlacement.h"
#include "engine/ScriptClipParts.h"
#include "engine/StoredGraphic.h"
#include "fla/CPicFrame.h"
#include "fla/CPicLayer.h"
#include "fla/CPicSprite.h"
#include "fla/FlaDocument.h"
#include "fla/FlaMatrix.h"
#include "fla/FlaSymbol.h"
#include "fla/FlaTimeline.h"
#include "swf/FontManager.h"

namespace quillora {

namespace {

using P = ScriptClipParts;

// The square's size at this many points of the font is its stored size.
constexpr double kSquarePerTwip = 0.0008695652173913044;
constexpr double kLetterFrom = 0.1;
constexpr int kSpookyLabelWidth = 60;
constexpr int kSpookyEditWidth = 100;
constexpr int kSpookyOutGap = 20;

int32_t clampedFrames(int64_t value) {
  return static_cast<int32_t>(
      std::clamp<int64_t>(value, std::numeric_limits<int32_t>::min(), std::numeric_limits<int32_t>::max()));
}

// value x factor, truncated toward zero.
int32_t share(int32_t value, double factor) {
  // Converting a double outside the int32_t range is undefined, so the product is clamped before
  // the cast.
  const double product = value * factor;
  return static_cast<int32_t>(std::clamp(product, double{std::numeric_limits<int32_t>::min()},
                                         double{std::numeric_limits<int32_t>::max()}));
}

}  // namespace

SpookyEffect::SpookyEffect() {
  setName("Spooky", true);
  usesLetterClip = false;
  resetToDefaults();
}

SpookyEffect::~SpookyEffect() = default;

std::unique_ptr<TextEffect> SpookyEffect::clone() const {
  auto copy = std::make_unique<SpookyEffect>();
  copy->copySettings(this);
  return copy;
}

const EffectParameters* SpookyEffect::parameters() const {
  // The exit effect stays as it is: a new "Spooky" has none until one is picked.
  static constexpr EffectParameters kSpookyParameters{
      .list = {{.xml = "speed",
                .field = ownField(&SpookyEffect::speedMs),
                .defaultValue = kDefaultSpeedMs,
                .low = 0,
                .seconds = true},
               {.field = ownField(&SpookyEffect::squareSpeed),
                .defaultValue = kSquareSpeed,
                .copied = false}},
      .panel = {.outGap = kSpookyOutGap,
                .rows = {{.cells = {cells::label(6000, kSpookyLabelWidth, "Speed:"),
                                    cells::edit(6001, kSpookyEditWidth, 0)}}}},
      .defaults = {.applyUnit = kLetter, .applyDelayMs = 200},
      .timing = {.factor = 1},
  };
  return &kSpookyParameters;
}

bool SpookyEffect::destroyPanel() {
  readPanel();
  return TextEffect::destroyPanel();
}

bool SpookyEffect::prepareFla(TextItem&, FlaDocument& document) {
  // Cleared first because the early returns below still report success: buildFla() takes a
  // squareAnimId of 0 as no swarm and places the letters alone. longestRun must restart too, as
  // animateSquare() can raise it but not lower it.
  squareId = scaledSquareId = squareAnimId = 0;
  longestRun = 0;
  stageWidth_ = document.getWidth(1);
  // Whole frames per second: the squares' travel is counted in them.
  frameRate_ = document.storedFrameRate().whole;
  second_ = msToFrames(1000);
  const int32_t s = clampedFrames(int64_t{EffectCommon::fontSizePoints(*this)} * 20);
  const std::string number = std::to_string(itemSource != nullptr ? itemSource->index : 0);

  FlaSymbol* square = StoredGraphic::flaShapeSymbol(document, "Spooky_Square" + number, kSquarePiece);
  if (square == nullptr) return true;
  squareId = square->getId();
  // The factor is 1/1150, so the stored size is kept at 1150 twips (57.5 points); a font of 24
  // points, 480 twips, scales the square to about 0.417.
  FlaSymbol* scaled =
      StoredGraphic::flaScaledSymbol(document, "Spooky_SquareScaled" + number, squareId, s * kSquarePerTwip);
  if (scaled == nullptr) return true;
  scaledSquareId = scaled->getId();

  FlaSymbol* swarm = P::symbol(document, "Spooky_SquareAnim" + number);
  if (swarm == nullptr) return true;
  squareAnimId = swarm->getId();
  const int32_t w = stageWidth_;
  const int32_t tenth = share(s, 0.1);
  // Heights grow downward, so this negative offset puts a square above the swarm's zero line.
  const int32_t lowTenth = share(-s, 0.1);
  // Start offset, height, alpha, sweep end, run-out and ease of each square, in layer order.
  const struct {
    int32_t a;
    int32_t b;
    double alpha;
    int32_t c;
    int32_t d;
    int32_t e;
  } squares[] = {
      {0, 0, 0.7, w, 2000, -80},
      {tenth, 0, 0.5, w, 2000, -80},
      {share(s, 0.2), 0, 0.4, w, 2000, -80},
      {share(s, 0.9), 0, 0.5, share(w, 1.15), 2000, -80},
      {share(s, 0.8), 0, 0.4, share(w, 1.15), 2000, -80},
      {share(s, 1.1), 0, 0.5, share(w, 1.1), 2000, -80},
      {share(s, 1.2), 0, 0.4, share(w, 1.1), 2000, -80},
      {share(s, 4.0), tenth, 0.5, w, 2000, -80},
      {share(s, 3.8), tenth, 0.2, w, 3000, -80},
      {share(s, 2.5), lowTenth, 0.2, w, 2400, -80},
      {share(s, 2.8), lowTenth, 0.3, share(w, 0.9), 2400, -80},
      {share(s, 3.0), lowTenth, 0.2, share(w, 0.9), 2000, -80},
      {share(s, 5.0), 0, 0.7, w, 2000, 80},
      {share(s, 5.0), 0, 0.2, w, 2200, 80},
      {share(s, 5.1), 0, 0.1, w, 2400, 80},
      {share(s, 5.1), 0, 0.1, w, 2600, 80},
      {share(s, 5.0), 0, 0.1, w, 3600, 80},
  };
  // With s = 480 and w = 11000, the row starting at share(s, 4.0) goes from -1920 to 11000 and
  // then fades out on the way to 13000.
  for (const auto& q : squares) animateSquare(*swarm, q.a, q.b, q.alpha, q.c, q.d, q.e);

  // The swarm stops once its slowest square is gone.
  if (CPicLayer* layer = P::layer(*swarm, nullptr)) {
    // Durations count the frames after the keyframe's own, so this one fills longestRun frames and
    // the stop falls on the next.
    layer->addFrame()->setDuration(longestRun - 1);
    P::script(*layer->addFrame(), {"stop();"});
  }
  return true;
}

void SpookyEffect::animateSquare(FlaSymbol& swarm, int32_t a, int32_t b, double alpha, int32_t c, int32_t d,
                                 int32_t e) {
  CPicLayer* layer = P::layer(swarm, nullptr);
  if (layer == nullptr) return;
  // Whole seconds of travel: the division drops the rest. A distance of 11000 at speed 4000 gives
  // 2, or 48 frames at 24 per second, while 12920 gives 3, or 72. The max() keeps a speed of 0
  // from dividing by zero.
  const int64_t g = (int64_t{a} + c) / std::max(squareSpeed, 1);
  const int32_t travel = clampedFrames(g * frameRate_);
  const auto show = [&](CPicFrame& keyframe, int64_t x, double level) {
    CPicSprite& instance = P::instance(keyframe, scaledSquareId);
    instance.setX(clampedFrames(x));
    instance.setY(b);
    P::alpha(instance, level);
  };
  CPicFrame* sweep = layer->addFrame();
  sweep->setMotionTween(1);
  sweep->setDuration(travel);
  show(*sweep, -int64_t{a}, alpha);
  CPicFrame* runOut = layer->addFrame();
  runOut->setMotionTween(1);
  // In Flash a negative ease starts slowly and speeds up, a positive one starts fast and slows
  // down.
  runOut->setEase(e);
  runOut->setDuration(second_);
  show(*runOut, c, alpha);
  show(*layer->addFrame(), int64_t{c} + d, 0.0);
  // The 3 stands for the three keyframes' own frames: 48 of travel and 24 of run-out make 75.
  longestRun = std::max(longestRun, clampedFrames(int64_t{travel} + second_ + 3));
}

uint16_t SpookyEffect::buildFla(TextItem& item, FlaDocument& document) {
  static const ItemBuildSource kNoItem;
  const ItemBuildSource& source = itemSource != nullptr ? *itemSource : kNoItem;
  FlaSymbol* symbol = document.addSymbol();
  if (symbol == nullptr || symbol->timeline() == nullptr) return 0;
  symbol->setName("FX_" + std::to_string(source.index));
  FlaTimeline& timeline = *symbol->timeline();

  LetterLayoutList letters;
  layoutLetters(source.layout, letters);
  applyDisplayOrder(letters);
  beforeFlaLetters(item, letters, timeline);

  const int32_t s = clampedFrames(int64_t{EffectCommon::fontSizePoints(*this)} * 20);
  int lineIndex = 0;
  bool first = true;
  int32_t lineY = 0;
  int32_t firstLineY = 0;
  int32_t delay = 0;
  for (size_t i = 0; i < letters.size(); ++i) {
    LetterLayout* letter = letters[i].get();
    if (letter == nullptr) continue;
    currentLetter = letter->character;
    currentCharacter = letter->character;
    // first is needed beside the comparison: lineY begins at 0, so a first letter at y 0 would not
    // open a line.
    const bool opensLine = first || letter->y != lineY;
    int32_t width = 0;
    if (opensLine) {
      if (first) firstLineY = letter->y;
      first = false;
      lineY = letter->y;
      onFlaNewLine(item, *letter, lineIndex++, timeline);
      width = lineWidthOf(*letter);
      // A line wider than the stage does not start its letters early: they wait for the
      // first square, never for less than nothing.
      const int64_t wait = (int64_t{stageWidth_} - width) / std::max(squareSpeed, 1) * frameRate_;
      delay = clampedFrames(std::max<int64_t>(wait, 0));
      // Done before the letter is placed, since placeFlaLetter() takes the length of the letter's
      // hold from itemFrames.
      itemFrames = clampedFrames(int64_t{itemFrames} + delay);
    }
    const uint16_t glyph = source.fonts != nullptr
                               ? source.fonts->glyphSymbolId(letter->character, source.font)
                               : FontManager::kNoFont;
    letter->flaLayer =
        placeFlaLetter(item, static_cast<int>(i), glyph, clampedFrames(int64_t{letter->startFrame} + delay),
                       letter->x, letter->y, timeline);
    if (!opensLine || squareAnimId == 0) continue;
    CPicLayer* swarm = timeline.addLayer();
    if (swarm == nullptr) continue;
    CPicFrame* keyframe = swarm->addFrame();
    keyframe->setDuration(longestRun);
    CPicSprite& instance = P::instance(*keyframe, squareAnimId);
    // Shifts the swarm so that a sweep ending at the stage width ends at the line's right edge: on
    // a stage of 11000, width 3000 and x 1000 give an offset of -7000, and 11000 - 7000 = 4000.
    instance.setX(clampedFrames(int64_t{width} + letter->x - stageWidth_));
    // Each line's swarm runs along its own line.
    instance.setY(clampedFrames(int64_t{s / 2} + letter->y - firstLineY));
  }
  afterFlaLetters(item, letters, timeline);

  // The exit effect is handed the layouts, flaLayer included, so they are deleted after it.
  if (outEffect) buildFlaOutEffect(item, letters);
  deleteLetterLayouts(letters);
  writeFlaLoopActions(item, timeline);
  return symbol->getId();
}

CPicLayer* SpookyEffect::placeFlaLetter(TextItem&, int, uint16_t glyphSymbolId, int32_t frame, int32_t x,
                                        int32_t y, FlaTimeline& timeline) {
  // A letter the font has no symbol for has nothing to show.
  if (glyphSymbolId == FontManager::kNoFont) return nullptr;
  CPicLayer* layer = timeline.addLayer();
  if (layer == nullptr) return nullptr;
  const int32_t start = std::max(frame, 0);
  if (start > 0) layer->addFrame()->setDuration(start - 1);
  const int32_t f = msToFrames(speedMs);
  // Half the speed, at least one frame.
  const int32_t growing = std::max(((f - 1) >> 1) + 1, 1);
  CPicFrame* grow = layer->addFrame();
  grow->setMotionTween(1);
  grow->setTweenOptions(CPicFrame::kMotionTweenOptions);
  // growing is half of f rounded up: 19 frames give 10, and an f of 0 gives 1, whose duration here
  // is 0.
  grow->setDuration(growing - 1);
  CPicSprite& small = P::instance(*grow, glyphSymbolId);
  small.setAlpha(0.0);
  small.setMatrix(makeFlaMatrix(x, y, kLetterFrom, kLetterFrom, 0.0, 0.0), true);
  small.setX(x);
  small.setY(y);
  CPicFrame* shown = layer->addFrame();
  // What is left of the item after the wait and the whole speed: 100 frames, a start of 30 and f =
  // 19 leave 51. When nothing is left, the keyframe keeps its default duration.
  const int64_t rest = int64_t{itemFrames} - start - f;
  if (rest > 0) shown->setDuration(clampedFrames(rest));
  CPicSprite& letter = P::instance(*shown, glyphSymbolId);
  letter.setX(x);
  letter.setY(y);
  flaPlacements[layer] = std::make_unique<LetterPlacement>(glyphSymbolId, x, y, 1.0, 1.0, 0, 0);
  return layer;
}

}  // namespace quillora
