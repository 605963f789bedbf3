#include "effects/bounce_motion_stretch/WholeTextEffect.h"

#include <algorithm>
#include <limits>
#include <string>
#include <typeinfo>
#include <vector>

#include "effects/exit_entrance/NoneOutEffect.h"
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

WholeTextEffect::WholeTextEffect(const Traits& traits) : traits_(traits) {
  setName(traits.name, true);
  flags |= kWholeText;
  hidesAtEnd = traits.removesLines;
  resetToDefaults();
}

WholeTextEffect::~WholeTextEffect() = default;

bool WholeTextEffect::onCommand(int controlId, uint32_t message) {
  return EffectCommon::onCommand(*this, controlId, message);
}

int32_t WholeTextEffect::durationFrames() const {
  return EffectCommon::durationFramesFromSpeed(*this, speedMs);
}

int32_t WholeTextEffect::durationMs() const {
  return EffectCommon::durationMsFromSpeed(speedMs);
}

void WholeTextEffect::updatePanel() {
  if (traits_.panel == Panel::kSpeedOut) {
    EffectCommon::updatePanelWholeTextSpeed(*this, speedRow.edit.get(), speedMs);
  } else {
    EffectCommon::updatePanelSpeedOnly(speedRow.edit.get(), speedMs);
  }
}

bool WholeTextEffect::readPanel() {
  if (traits_.panel == Panel::kSpeedOut)
    return EffectCommon::readPanelWholeTextSpeed(*this, speedRow.edit.get(), speedMs);
  return EffectCommon::readPanelSpeedOnly(speedRow.edit.get(), speedMs);
}

void WholeTextEffect::copyParameters(const TextEffect& other) {
  // The same class only: another whole-text effect's speed means another animation.
  if (typeid(other) == typeid(*this)) speedMs = static_cast<const WholeTextEffect&>(other).speedMs;
}

void WholeTextEffect::setDefaults() {
  applyDelayMs = traits_.defaultDelayMs;
  speedMs = traits_.defaultSpeedMs;
  applyUnit = kAll;
  if (!traits_.keepsOutEffect) outEffect = std::make_unique<NoneOutEffect>();
}

bool WholeTextEffect::createPanel(Dialog* parent, int context, const Rect& rect) {
  switch (traits_.panel) {
    case Panel::kSpeedOut:
      return EffectCommon::createPanelWholeTextSpeed(*this, parent, context, rect, speedRow);
    case Panel::kSpeedSeconds:
      return EffectCommon::createPanelSpeedOnlyB(*this, parent, context, rect, speedRow);
    case Panel::kSpeedOnly:
      break;
  }
  return EffectCommon::createPanelSpeedOnlyA(*this, parent, context, rect, speedRow);
}

bool WholeTextEffect::destroyPanel() {
  switch (traits_.panel) {
    case Panel::kSpeedOut:
      return EffectCommon::destroyPanelWholeTextSpeed(*this, speedRow);
    case Panel::kSpeedSeconds:
      return EffectCommon::destroyPanelSpeedOnlyB(speedRow);
    case Panel::kSpeedOnly:
      break;
  }
  return EffectCommon::destroyPanelSpeedOnlyA(speedRow);
}

bool WholeTextEffect::readXml(const XmlNode&, const XmlNode& attributes) {
  EffectCommon::readXmlInt(attributes, "speed", speedMs, 0, std::numeric_limits<int32_t>::max());
  return true;
}

bool WholeTextEffect::writeXml(XmlWriter& out) {
  if (traits_.writesGenericXml) return EffectCommon::writeXmlSpeed(*this, out, speedMs);
  return EffectCommon::writeXmlSpeedOnly(out, speedMs);
}

int32_t WholeTextEffect::twips(int64_t value) {
  return static_cast<int32_t>(
      std::clamp<int64_t>(value, std::numeric_limits<int32_t>::min(), std::numeric_limits<int32_t>::max()));
}

CPicSprite* WholeTextEffect::lineKeyframe(CPicLayer& layer, int32_t span, uint16_t symbol, int32_t x,
                                          int32_t y) {
  if (span < 1) return nullptr;
  CPicFrame* frame = layer.addFrame();
  frame->setDuration(std::min(span - 1, int32_t{CPicFrame::kMaxExtraFrames}));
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
  for (size_t k = 0; k < widths.size() && k < ids.size(); ++k) {
    Line line;
    line.index = k;
    line.id = ids[k];
    line.width = widths[k];
    if (alignment == 0) line.offset = line.width >> 1;
    if (alignment == 2) line.offset = -(line.width >> 1);
    result.push_back(line);
  }
  return result;
}

uint16_t WholeTextEffect::buildSwf(TextItem& item, SwfFileWriter& movie, uint16_t& idCounter,
                                   uint16_t& textDepthCounter) {
  if (idCounter == std::numeric_limits<uint16_t>::max()) return 0;
  static const ItemBuildSource kNoItem;
  const ItemBuildSource& source = itemSource != nullptr ? *itemSource : kNoItem;
  auto sprite = std::make_unique<DefineSpriteTag>();
  itemSprite = sprite.get();
  depthCounter = 0;
  const uint16_t spriteId = ++idCounter;
  sprite->setId(spriteId);

  Measures m;
  m.stageWidth = movie.stageWidth();
  m.fontSize = twips(int64_t{source.layout.fontSize} * 20);
  m.alignment = source.layout.horizontalAlignment;
  m.n = msToFrames(speedMs);

  LetterLayoutList letters;
  layoutLetters(source.layout, letters);
  std::vector<uint16_t> ids;
  buildSwfLineSprites(item, idCounter, letters, ids, traits_.swfLinesRaised ? m.fontSize >> 1 : 0);
  for (const Line& line : lines(letters, ids, m.alignment)) {
    const auto spot = animateSwfLine(*sprite, line, m);
    if (!spot || !traits_.swfExit) continue;
    const uint16_t depth = spot->first;
    if (line.index < letters.size() && letters[line.index]) letters[line.index]->depth = depth;
    swfPlacements[depth] = std::make_unique<LetterPlacement>(line.id, spot->second.x, spot->second.y, 1.0,
                                                             1.0, spot->second.angle, spot->second.angle);
  }

  if (traits_.swfExit && outEffect) buildSwfOutEffect(item, letters, movie, idCounter, textDepthCounter);
  deleteLetterLayouts(letters);
  writeSwfLoopActions(item, *sprite);
  itemSprite = nullptr;
  if (outEffect) outEffect->itemSprite = nullptr;
  movie.addTag(std::move(sprite));
  return spriteId;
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
    const size_t before = timeline.layers().size();
    const auto [layer, spot] = animateFlaLine(timeline, line, m);
    // The lines hold their last state through the item's extra time, after the frames
    // their last keyframe already spans.
    if (extra > 0) {
      for (size_t i = before; i < timeline.layers().size(); ++i) {
        CPicFrame* last = timeline.layers()[i]->lastFrame();
        if (last == nullptr) continue;
        const int64_t held = int64_t{last->frameSpan()} - 1 + extra;
        last->setDuration(static_cast<int32_t>(std::min<int64_t>(held, CPicFrame::kMaxExtraFrames)));
      }
    }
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
