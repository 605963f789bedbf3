/*
 * Turns whole lines of text about their vertical axes, with the same motion for the SWF and the
 * FLA. Each build lays out the letters, makes one sprite or symbol per line, and animates it
 * around the centre that lineCentre() returns. The mirrored line narrows to a sliver, changes to
 * the unmirrored angle there, and widens again. Each line's depth or layer and its resting pose
 * are then recorded before the exit effect is built, and the letter layouts are freed last.
 */
#include "effects/turn_glow/SpinnerEffect.h"

#include <algorithm>
#include <limits>
#include <vector>

#include "effects/exit_entrance/NoneOutEffect.h"
#include "engine/ItemBuildSource.h"
#include "engine/LetterLayout.h"
#include "engine/LetterPlacement.h"
#include "engine/Tween.h"
#include "fla/CPicFrame.h"
#include "fla/CPicLayer.h"
#include "fla/CPicSprite.h"
#include "fla/FlaDocument.h"
#include "fla/FlaMatrix.h"
#include "fla/FlaSymbol.h"
#include "fla/FlaTimeline.h"
#include "swf/DefineSpriteTag.h"
#include "swf/PlaceObject2Tag.h"
#include "swf/SwfColorTransformWithAlpha.h"
#include "swf/SwfFileWriter.h"
#include "swf/SwfMatrix.h"

namespace quillora {

namespace {

// Used by the SWF build; the FLA lines start at alpha 0.
constexpr double kStartAlpha = 0.1;
// At a hundredth of the width, the change from angle 180 to 0 hardly shows.
constexpr double kSliver = 0.01;
// Line k turns at depth 2k + 1; depths end at 65535.
constexpr int64_t kLastLineDepth = std::numeric_limits<uint16_t>::max() - 1;

// Limits a 64-bit result to int32_t so that a huge font size cannot wrap. In buildFla() a font
// size of 24 gives 24 * 20 / 2 = 240.
int32_t clampedTwips(int64_t value) {
  return static_cast<int32_t>(
      std::clamp<int64_t>(value, std::numeric_limits<int32_t>::min(), std::numeric_limits<int32_t>::max()));
}

// A line placement (new or moved) at (c, 0) in the pose.
std::unique_ptr<PlaceObject2Tag> linePlacement(uint16_t depth, int32_t c, double scaleX, double angle0) {
  auto place = std::make_unique<PlaceObject2Tag>();
  place->depth = depth;
  // Turning only the first angle by 180 flips the horizontal axis, which mirrors the line without
  // turning it upside down.
  place->setMatrix(TextEffect::makeSwfMatrix(c, 0, scaleX, 1.0, angle0, 0));
  return place;
}

}  // namespace

SpinnerEffect::SpinnerEffect() {
  setName("Spinner", true);
  usesLetterClip = false;
  flags |= kWholeText;
  resetToDefaults();
}

SpinnerEffect::~SpinnerEffect() = default;

std::unique_ptr<TextEffect> SpinnerEffect::clone() const {
  auto copy = std::make_unique<SpinnerEffect>();
  copy->copySettings(this);
  return copy;
}

const EffectParameters* SpinnerEffect::parameters() const {
  static constexpr EffectParameters kSpinnerParameters{
      .list = {{.xml = "speed",
                .field = ownField(&SpinnerEffect::speedMs),
                .defaultValue = kDefaultSpeedMs,
                .low = 0,
                .seconds = true}},
      .panel = {.generic = PanelFrame::Generic::kNone,
                .outGap = 20,
                .rows = {cells::speedRow(0, true, "Speed:", 6000, false)}},
      .defaults = {.applyUnit = kAll, .applyDelayMs = 0, .exitEffect = NoneOutEffect::make},
      .timing = {.factor = 1},
      .xmlGeneric = false,
  };
  return &kSpinnerParameters;
}

// Returns half the width to the right for alignment 0, to the left for 2, and 0 otherwise: a width
// of 3000 gives 1500, -1500 or 0. A line without a measured width, or one without an item source,
// turns about 0.
int32_t SpinnerEffect::lineCentre(const std::vector<int32_t>& widths, size_t line) const {
  const int32_t width = line < widths.size() ? widths[line] : 0;
  const int32_t alignment = itemSource != nullptr ? itemSource->layout.horizontalAlignment : 1;
  // The line sprites hold left- and right-aligned lines shifted by half their width.
  if (alignment == 0) return width >> 1;
  if (alignment == 2) return -(width >> 1);
  return 0;
}

// Builds the item's sprite with all lines starting in frame 0, and returns 0 when no id can be
// given out.
uint16_t SpinnerEffect::buildSwf(TextItem& item, SwfFileWriter& movie, uint16_t& idCounter,
                                 uint16_t& textDepthCounter) {
  // One more increment would wrap the 16-bit counter to 0.
  if (idCounter == std::numeric_limits<uint16_t>::max()) return 0;
  static const ItemBuildSource kNoItem;
  const ItemBuildSource& source = itemSource != nullptr ? *itemSource : kNoItem;
  auto sprite = std::make_unique<DefineSpriteTag>();
  // A plain pointer beside the owning one; ownership moves on only in the last statement, after
  // the exit effect is built.
  itemSprite = sprite.get();
  depthCounter = 0;
  sprite->setId(++idCounter);

  LetterLayoutList letters;
  layoutLetters(source.layout, letters);
  std::vector<uint16_t> lines;
  buildSwfLineSprites(item, idCounter, letters, lines);
  const std::vector<int32_t> widths = lineSpriteWidths(letters);

  const int32_t f = msToFrames(speedMs);
  // The opening gets the odd frame: f = 5 closes in 2 and opens in 3.
  const int32_t h = f / 2;
  const int32_t r = f - h;
  for (size_t k = 0; k < lines.size(); ++k) {
    if (2 * int64_t(k) + 1 > kLastLineDepth) break;
    const auto depth = static_cast<uint16_t>(2 * k + 1);
    const int32_t c = lineCentre(widths, k);
    // Mirrored and faint.
    auto start = linePlacement(depth, c, 1.0, 180);
    start->setCharacter(lines[k]);
    auto faint = std::make_unique<SwfColorTransformWithAlpha>();
    faint->setAlpha(kStartAlpha);
    start->setColorTransform(std::move(faint));
    sprite->addTagToFrame(std::move(start), 0);
    int32_t frame = 1;
    // Closes to a sliver while it comes in full.
    Tween close;
    close.flags = Tween::kScale | Tween::kAlpha;
    close.startX = c;
    // Start and end agree in position and angle, so only the width and alpha change.
    close.endX = c;
    close.startAngle0 = 180;
    close.endAngle0 = 180;
    close.startMultipliers[3] = kStartAlpha;
    close.endScaleX = kSliver;
    TextEffect::writeSwfTween(*sprite, close, depth, frame, h, 0);
    Tween open;
    open.flags = Tween::kScale;
    open.startX = c;
    open.endX = c;
    open.startScaleX = kSliver;
    if (h > 0) {
      // The sliver faces the right way, and opens.
      auto turned = linePlacement(depth, c, kSliver, 0);
      // A move without a character alters the line already at this depth instead of placing
      // another.
      turned->move = true;
      sprite->addTagToFrame(std::move(turned), frame++);
    } else {
      // Too short to close: the line opens in its only frame, coming in full as it does,
      // and the clip's length leaves no frame for the sliver.
      open.flags |= Tween::kAlpha;
      open.startMultipliers[3] = kStartAlpha;
    }
    TextEffect::writeSwfTween(*sprite, open, depth, frame, r, 0);

    // The exit effect receives the letters, so letter k must carry the depth of line k first.
    // There may be fewer letters than lines, and entries may be null.
    if (k < letters.size() && letters[k]) letters[k]->depth = depth;
    // The pose in which the turn ends: centred at c, full size, both angles 0.
    swfPlacements[depth] = std::make_unique<LetterPlacement>(lines[k], c, 0, 1.0, 1.0, 0, 0);
  }

  if (outEffect) buildSwfOutEffect(item, letters, movie, idCounter, textDepthCounter);
  deleteLetterLayouts(letters);
  return addSwfItemSprite(item, std::move(sprite), movie);
}

// Builds one layer per line from up to four keyframes. With f = 48 they span 24 + 1 + 23 + 1 = 49
// frames: closing, sliver, opening and rest. Returns 0 if the symbol or its timeline is absent.
uint16_t SpinnerEffect::buildFla(TextItem& item, FlaDocument& document) {
  static const ItemBuildSource kNoItem;
  const ItemBuildSource& source = itemSource != nullptr ? *itemSource : kNoItem;
  FlaSymbol* symbol = document.addSymbol();
  if (symbol == nullptr || symbol->timeline() == nullptr) return 0;
  symbol->setName("FX_" + std::to_string(source.index));
  FlaTimeline& timeline = *symbol->timeline();

  LetterLayoutList letters;
  layoutLetters(source.layout, letters);
  std::vector<uint16_t> lines;
  buildFlaLineSymbols(item, document, letters, lines);
  const std::vector<int32_t> widths = lineSpriteWidths(letters);

  // The FLA line symbols hold their glyphs half a font size higher than the SWF lines.
  const int32_t y = clampedTwips(int64_t{source.layout.fontSize} * 20 / 2);
  const int32_t f = msToFrames(speedMs);
  const int32_t h = f / 2;
  const int32_t r = f - h;
  const int32_t extra = msToFrames(source.extraDurationMs);
  for (size_t k = 0; k < lines.size(); ++k) {
    CPicLayer* layer = timeline.addLayer();
    if (layer == nullptr) break;
    const int32_t c = lineCentre(widths, k);
    // A keyframe of span frames; none for a span of no frames.
    const auto keyframe = [&](int32_t span, bool tween) -> CPicSprite* {
      if (span < 1) return nullptr;
      CPicFrame* frame = layer->addFrame();
      // The duration counts the frames after the first, so a single frame has 0.
      frame->setDuration(span - 1);
      if (tween) {
        frame->setMotionTween(1);
        frame->setTweenOptions(6);
      }
      CPicSprite* instance = frame->addSprite();
      instance->setSymbolId(lines[k]);
      // The resting keyframe gets no matrix, so its position comes from these two calls.
      instance->setX(c);
      instance->setY(y);
      return instance;
    };
    if (CPicSprite* in = keyframe(h, true)) {
      in->setMatrix(makeFlaMatrix(c, y, 1.0, 1.0, 180, 0), true);
      in->setAlpha(0.0);
    }
    // Still mirrored and not tweened: it ends the closing, and keeps the flip to angle 0 from
    // being interpolated.
    if (CPicSprite* sliver = keyframe(1, false))
      sliver->setMatrix(makeFlaMatrix(c, y, kSliver, 1.0, 180, 0), true);
    // One frame shorter than r, since the sliver has used one; at r = 1 it is left out.
    if (CPicSprite* open = keyframe(r - 1, true))
      open->setMatrix(makeFlaMatrix(c, y, kSliver, 1.0, 0, 0), true);
    keyframe(1, false);
    // Holds the finished line for the extra frames on top of the keyframe's own one.
    if (extra > 0) layer->lastFrame()->setDuration(extra);

    if (k < letters.size() && letters[k]) letters[k]->flaLayer = layer;
    flaPlacements[layer] = std::make_unique<LetterPlacement>(lines[k], c, y, 1.0, 1.0, 0, 0);
  }

  if (outEffect) buildFlaOutEffect(item, letters);
  // The layouts go only after the exit effect has used them.
  deleteLetterLayouts(letters);
  writeFlaLoopActions(item, timeline);
  return symbol->getId();
}

}  // namespace quillora
