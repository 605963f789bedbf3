/*
 * Animates a text line by line, each line as one symbol, for both SWF and FLA output. The traits
 * given to the constructor settle the parameters, the panel and whether an exit is built. Each
 * build lays out the letters, makes the line symbols, pairs them with their widths in lines() and
 * hands every resulting line to animateSwfLine or animateFlaLine. The spot that comes back is
 * recorded for the exit, which is built once all lines are placed.
 */
#include "effects/bounce_motion_stretch/WholeTextEffect.h"

#include <algorithm>
#include <limits>
#include <string>
#include <typeinfo>
#include <vector>

#include "effects/exit_entrance/NoneOutEffect.h"
#include "engine/EffectParameters.h"
#include "engine/ItemBuildSource.h"
#include "engine/LetterLayout.h"
#include "fla/CPicFrame.h"
#include "fla/CPicLayer.h"
#include "fla/CPicSprite.h"
#include "fla/FlaDocument.h"
#include "fla/FlaSymbol.h"
#include "fla/FlaTimeline.h"
#include "swf/DefineSpriteTag.h"
#include "swf/SwfFileWriter.h"

namespace quillora {

// While this constructor runs, virtual calls reach the versions of this class and not those of a
// subclass, so what a subclass wants different at this point has to come in through the traits.
// describe() reads the argument rather than traits_, so it does not depend on the order in which
// the members are initialised.
WholeTextEffect::WholeTextEffect(const Traits& traits) : traits_(traits), parameters_(describe(traits)) {
  setName(traits.name, true);
  flags |= kWholeText;
  hidesAtEnd = traits.removesLines;
  resetToDefaults();
}

WholeTextEffect::~WholeTextEffect() = default;

const EffectParameters* WholeTextEffect::parameters() const {
  return &parameters_;
}

EffectParameters WholeTextEffect::describe(const Traits& traits) {
  EffectParameters own{};
  own.list[0] = {.xml = "speed",
                 .field = ownField(&WholeTextEffect::speedMs),
                 .defaultValue = static_cast<double>(traits.defaultSpeedMs),
                 .low = 0,
                 .seconds = true};
  own.panel.generic = PanelFrame::Generic::kNone;
  switch (traits.panel) {
    case Panel::kSpeedOut:
      own.panel.rows[0] = cells::speedRow(0, true, "Speed:", 6000, false);
      own.panel.outGap = 20;
      break;
    case Panel::kSpeedSeconds:
      own.panel.rows[0] = cells::speedRow(0, false);
      break;
    case Panel::kSpeedOnly:
      own.panel.rows[0] = cells::speedRow(0, true, "Speed:", 6000, false);
      break;
  }
  own.defaults = {.applyUnit = kAll,
                  .applyDelayMs = traits.defaultDelayMs,
                  .exitEffect = traits.keepsOutEffect ? nullptr : NoneOutEffect::make};
  own.timing = {.factor = 1};
  own.xmlGeneric = traits.writesGenericXml;
  // The same class only: another whole-text effect's speed means another animation.
  own.copy = CopyFrom::kSameClass;
  return own;
}

bool WholeTextEffect::readXml(const XmlNode&, const XmlNode& attributes) {
  // Even the classes that write apply, apply_delay and display read the speed alone.
  EffectParameters speedAlone = parameters_;
  // Switched off on the copy only, so parameters_ keeps the value from the traits.
  speedAlone.xmlGeneric = false;
  return speedAlone.readXml(*this, attributes);
}

// Clamps but does not convert: callers multiply by 20 themselves, in 64 bits, so that the full
// product arrives here. A value of 3000000000 comes out as 2147483647 instead of wrapping to a
// negative size.
int32_t WholeTextEffect::twips(int64_t value) {
  return static_cast<int32_t>(
      std::clamp<int64_t>(value, std::numeric_limits<int32_t>::min(), std::numeric_limits<int32_t>::max()));
}

CPicSprite* WholeTextEffect::lineKeyframe(CPicLayer& layer, int32_t span, uint16_t symbol, int32_t x,
                                          int32_t y) {
  // A span below one frame adds no keyframe, so callers must be ready for null. A stored duration
  // is one less than the span: 12 frames are set as 11.
  if (span < 1) return nullptr;
  CPicFrame* frame = layer.addFrame();
  frame->setDuration(span - 1);
  CPicSprite* instance = frame->addSprite();
  instance->setSymbolId(symbol);
  instance->setX(x);
  instance->setY(y);
  return instance;
}

std::vector<WholeTextEffect::Line> WholeTextEffect::lines(const LetterLayoutList& letters,
                                                          const std::vector<uint16_t>& ids,
                                                          int32_t alignment) const {
  std::vector<Line> result;
  const std::vector<int32_t> widths = lineSpriteWidths(letters);
  // Widths and ids are matched by index, and the shorter list ends the loop, so a line without a
  // symbol is left out.
  for (size_t k = 0; k < widths.size() && k < ids.size(); ++k) {
    Line line;
    line.index = k;
    line.id = ids[k];
    line.width = widths[k];
    // For a width of 400 the offset is 200 under alignment 0 and -200 under alignment 2; under
    // other alignments it keeps its initial value.
    if (alignment == 0) line.offset = line.width >> 1;
    if (alignment == 2) line.offset = -(line.width >> 1);
    result.push_back(line);
  }
  return result;
}

uint16_t WholeTextEffect::buildSwf(TextItem& item, SwfFileWriter& movie, uint16_t& idCounter,
                                   uint16_t& textDepthCounter) {
  // Another increment would wrap the 16-bit counter to 0, the value returned here when no sprite
  // is built.
  if (idCounter == std::numeric_limits<uint16_t>::max()) return 0;
  static const ItemBuildSource kNoItem;
  const ItemBuildSource& source = itemSource != nullptr ? *itemSource : kNoItem;
  auto sprite = std::make_unique<DefineSpriteTag>();
  // A plain pointer to the sprite, which the local unique_ptr owns until it is moved into
  // addSwfItemSprite.
  itemSprite = sprite.get();
  depthCounter = 0;
  sprite->setId(++idCounter);

  Measures m;
  m.stageWidth = movie.stageWidth();
  // A font size of 20 becomes 400 twips.
  m.fontSize = twips(int64_t{source.layout.fontSize} * 20);
  m.alignment = source.layout.horizontalAlignment;
  m.n = msToFrames(speedMs);

  LetterLayoutList letters;
  layoutLetters(source.layout, letters);
  std::vector<uint16_t> ids;
  buildSwfLineSprites(item, idCounter, letters, ids, traits_.swfLinesRaised ? m.fontSize >> 1 : 0);
  for (const Line& line : lines(letters, ids, m.alignment)) {
    const auto spot = animateSwfLine(*sprite, line, m);
    // A line without a spot has no final position to record, so it takes no part in the
    // bookkeeping for the exit; the lines after it still do.
    if (!spot || !traits_.swfExit) continue;
    const uint16_t depth = spot->first;
    // The exit is built from the letter list, so line k lends its depth to entry k of that list.
    // The same depth is the key under which the line's final place is filed.
    if (line.index < letters.size() && letters[line.index]) letters[line.index]->depth = depth;
    swfPlacements[depth] = std::make_unique<LetterPlacement>(line.id, spot->second.x, spot->second.y, 1.0,
                                                             1.0, spot->second.angle, spot->second.angle);
  }

  if (traits_.swfExit && outEffect) buildSwfOutEffect(item, letters, movie, idCounter, textDepthCounter);
  // The entries are still needed by the exit build above, so they are released only after it.
  deleteLetterLayouts(letters);
  return addSwfItemSprite(item, std::move(sprite), movie);
}

uint16_t WholeTextEffect::buildFla(TextItem& item, FlaDocument& document) {
  static const ItemBuildSource kNoItem;
  const ItemBuildSource& source = itemSource != nullptr ? *itemSource : kNoItem;
  FlaSymbol* symbol = document.addSymbol();
  if (symbol == nullptr || symbol->timeline() == nullptr) return 0;
  symbol->setName("FX_" + std::to_string(source.index));
  FlaTimeline& timeline = *symbol->timeline();

  Measures m;
  m.stageWidth = document.getWidth(1);
  m.fontSize = twips(int64_t{source.layout.fontSize} * 20);
  m.alignment = source.layout.horizontalAlignment;
  m.n = msToFrames(speedMs);

  LetterLayoutList letters;
  layoutLetters(source.layout, letters);
  std::vector<uint16_t> ids;
  buildFlaLineSymbols(item, document, letters, ids);
  const int32_t extra = msToFrames(source.extraDurationMs);
  for (const Line& line : lines(letters, ids, m.alignment)) {
    // The layers of this line are those past the old count, so animateFlaLine has to append its
    // layers at the end for the extension below to find them.
    const size_t before = timeline.layers().size();
    const auto [layer, spot] = animateFlaLine(timeline, line, m);
    // The lines hold their last state through the item's extra time, after the frames
    // their last keyframe already spans.
    if (extra > 0) {
      for (size_t i = before; i < timeline.layers().size(); ++i) {
        CPicFrame* last = timeline.layers()[i]->lastFrame();
        if (last == nullptr) continue;
        // With a span of 12 and 24 extra frames the duration becomes 35, which is a span of 36.
        last->setDuration(int64_t{last->frameSpan()} - 1 + extra);
      }
    }
    // Tested after the extension, so that a line without a layer for the exit still holds through
    // the extra time.
    if (layer == nullptr) continue;
    if (line.index < letters.size() && letters[line.index]) letters[line.index]->flaLayer = layer;
    flaPlacements[layer] =
        std::make_unique<LetterPlacement>(line.id, spot.x, spot.y, 1.0, 1.0, spot.angle, spot.angle);
  }

  if (traits_.flaExit && outEffect) buildFlaOutEffect(item, letters);
  deleteLetterLayouts(letters);
  writeFlaLoopActions(item, timeline);
  return symbol->getId();
}

}  // namespace quillora
