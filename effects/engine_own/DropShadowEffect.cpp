#include "effects/engine_own/DropShadowEffect.h"

#include <algorithm>
#include <limits>

#include "effects/exit_entrance/NoneOutEffect.h"
#include "engine/EffectCommon.h"
#include "engine/ScriptClipParts.h"
#include "fla/CPicFrame.h"
#include "fla/CPicLayer.h"
#include "fla/CPicSprite.h"
#include "fla/FlaColorTransform.h"
#include "fla/FlaTimeline.h"
#include "foundation/ui/ColorButton.h"
#include "foundation/ui/EditField.h"
#include "foundation/ui/StaticText.h"
#include "foundation/xml/XmlNode.h"
#include "foundation/xml/XmlWriter.h"
#include "swf/DefineSpriteTag.h"
#include "swf/PlaceObject2Tag.h"
#include "swf/SwfColorTransformWithAlpha.h"
#include "swf/SwfMatrix.h"

namespace quillora {

namespace {

constexpr uint16_t kDropShadowLastDepth = std::numeric_limits<uint16_t>::max();
// Signed-integer input filter of the offset edits.
constexpr int kSignedIntegerFilter = 3;

// A position moved by an offset in pixels, held within what a twips coordinate can be.
int32_t shifted(int32_t twips, int32_t pixels) {
  const int64_t value = int64_t{twips} + int64_t{pixels} * 20;
  return static_cast<int32_t>(
      std::clamp<int64_t>(value, std::numeric_limits<int32_t>::min(), std::numeric_limits<int32_t>::max()));
}

std::unique_ptr<SwfMatrix> translation(int32_t x, int32_t y) {
  auto matrix = std::make_unique<SwfMatrix>();
  matrix->translateX = x;
  matrix->translateY = y;
  return matrix;
}

Rect placed(const Control& control, int x, int y, int width) {
  return Rect{x, y, x + width, y + control.defaultHeight()};
}

}  // namespace

DropShadowEffect::DropShadowEffect() {
  setName("Drop Shadow", true);
  resetToDefaults();
}

DropShadowEffect::~DropShadowEffect() = default;

std::unique_ptr<TextEffect> DropShadowEffect::clone() const {
  auto copy = std::make_unique<DropShadowEffect>();
  copy->copySettings(this);
  return copy;
}

void DropShadowEffect::updatePanel() {
  if (xEdit) xEdit->setInt(shadowX, true);
  if (yEdit) yEdit->setInt(shadowY, true);
  if (colorButton) colorButton->setColor(shadowColor, true);
}

bool DropShadowEffect::readPanel() {
  if (xEdit) shadowX = xEdit->getInt();
  if (yEdit) shadowY = yEdit->getInt();
  if (colorButton) shadowColor = colorButton->getColor();
  return true;
}

void DropShadowEffect::copyParameters(const TextEffect& other) {
  const auto* source = dynamic_cast<const DropShadowEffect*>(&other);
  if (source == nullptr) return;
  shadowX = source->shadowX;
  shadowY = source->shadowY;
  shadowColor = source->shadowColor;
}

void DropShadowEffect::setDefaults() {
  applyDelayMs = 0;
  applyUnit = kAll;
  shadowX = 5;
  shadowY = 5;
  shadowColor = 0x808080;
  // Every entrance effect starts with the exit "[None]".
  outEffect = std::make_unique<NoneOutEffect>();
}

uint16_t DropShadowEffect::placeSwfLetter(TextItem&, int, uint16_t glyphId, int32_t frame, int32_t x,
                                          int32_t y, SwfFileWriter&) {
  // Two depths per letter; a sprite's depths end at 65535.
  if (itemSprite == nullptr || depthCounter >= kDropShadowLastDepth - 1) return 0;
  const uint16_t shadowDepth = ++depthCounter;
  auto shadow = std::make_unique<PlaceObject2Tag>();
  shadow->depth = shadowDepth;
  shadow->setCharacter(glyphId);
  shadow->setMatrix(translation(shifted(x, shadowX), shifted(y, shadowY)));
  auto tint = std::make_unique<SwfColorTransformWithAlpha>();
  tint->setTint(shadowColor);
  shadow->setColorTransform(std::move(tint));
  itemSprite->addTagToFrame(std::move(shadow), frame);

  const uint16_t depth = ++depthCounter;
  auto letter = std::make_unique<PlaceObject2Tag>();
  letter->depth = depth;
  letter->setCharacter(glyphId);
  letter->setMatrix(translation(x, y));
  itemSprite->addTagToFrame(std::move(letter), frame);

  swfPlacements[depth] = std::make_unique<LetterPlacement>(glyphId, x, y, 1.0, 1.0, 0, 0);
  return depth;
}

CPicLayer* DropShadowEffect::placeFlaLetter(TextItem&, int, uint16_t glyphSymbolId, int32_t frame, int32_t x,
                                            int32_t y, FlaTimeline& timeline) {
  const int32_t start = std::max(frame, 0);
  const int64_t span = int64_t{itemFrames} - start;
  // Both copies on layers of their own, from the letter's start frame to the item's end.
  const auto addKeyframe = [&](CPicLayer& layer) {
    CPicFrame* keyframe = layer.addFrame();
    if (start != 0) {
      keyframe->setDuration(start - 1);
      keyframe = layer.addFrame();
    }
    if (span > 1) keyframe->setDuration(static_cast<int32_t>(std::min<int64_t>(span, 0xFFFF)));
    return keyframe;
  };

  CPicLayer* shadowLayer = timeline.addLayer();
  if (shadowLayer == nullptr) return nullptr;
  CPicSprite* shadow = addKeyframe(*shadowLayer)->addSprite();
  shadow->setSymbolId(glyphSymbolId);
  shadow->setX(shifted(x, shadowX));
  shadow->setY(shifted(y, shadowY));
  auto tint = std::make_unique<FlaColorTransform>();
  tint->setTint(shadowColor);
  shadow->setColorTransform(std::move(tint));

  CPicLayer* layer = timeline.addLayer();
  if (layer == nullptr) return nullptr;
  CPicSprite* instance = addKeyframe(*layer)->addSprite();
  instance->setSymbolId(glyphSymbolId);
  instance->setX(x);
  instance->setY(y);
  flaPlacements[layer] = std::make_unique<LetterPlacement>(glyphSymbolId, x, y, 1.0, 1.0, 0, 0);
  return layer;
}

bool DropShadowEffect::createPanel(Dialog* parent, int, const Rect& rect) {
  const int x0 = rect.left;
  const int y0 = rect.top;
  xLabel = std::make_unique<StaticText>();
  const Rect xLabelRect = placed(*xLabel, x0, y0, 50);
  xLabel->create(parent, kXLabelId, xLabelRect, "X Offset:");
  xEdit = std::make_unique<EditField>();
  const Rect xEditRect = placed(*xEdit, xLabelRect.right + xLabel->horizontalGap(), y0, 50);
  xEdit->create(parent, kXEditId, xEditRect, "");
  xEdit->setInputFilter(kSignedIntegerFilter);
  yLabel = std::make_unique<StaticText>();
  const Rect yLabelRect = placed(*yLabel, xEditRect.right + xEdit->horizontalGap(), y0, 50);
  yLabel->create(parent, kYLabelId, yLabelRect, "Y Offset:");
  yEdit = std::make_unique<EditField>();
  const Rect yEditRect = placed(*yEdit, yLabelRect.right + yLabel->horizontalGap(), y0, 50);
  yEdit->create(parent, kYEditId, yEditRect, "");
  yEdit->setInputFilter(kSignedIntegerFilter);

  const int y1 = yEditRect.bottom + yEdit->verticalGap();
  colorLabel = std::make_unique<StaticText>();
  const Rect colorLabelRect = placed(*colorLabel, x0, y1, 40);
  colorLabel->create(parent, kColorLabelId, colorLabelRect, "Color:");
  colorButton = std::make_unique<ColorButton>();
  colorButton->create(parent, kColorButtonId, placed(*colorButton, colorLabelRect.right, y1, 32), "");
  updatePanel();
  return true;
}

bool DropShadowEffect::destroyPanel() {
  xLabel.reset();
  xEdit.reset();
  yLabel.reset();
  yEdit.reset();
  colorLabel.reset();
  colorButton.reset();
  return true;
}

bool DropShadowEffect::readXml(const XmlNode&, const XmlNode& attributes) {
  XmlNode node;
  if (attributes.getItem("shadow_x", node)) shadowX = node.getInt(shadowX);
  if (attributes.getItem("shadow_y", node)) shadowY = node.getInt(shadowY);
  ScriptClipParts::readXmlColor(attributes, "shadow_color", shadowColor);
  return true;
}

bool DropShadowEffect::writeXml(XmlWriter& out) {
  out.writeRaw("\" shadow_x=\"").writeLong(shadowX);
  out.writeRaw("\" shadow_y=\"").writeLong(shadowY);
  out.writeRaw("\" shadow_color=\"").writeUnsignedLong(shadowColor);
  return true;
}

}  // namespace quillora
