// One item of the document placed into the text sprite (SWF) or text symbol (FLA): the
// effect builds the item's own animation, and this places it at the item's position,
// turn, scale, alpha and start frame under the name by which the movie restarts it.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <limits>
#include <memory>
#include <string>

#include "engine/TextDocument.h"
#include "engine/TextItem.h"
#include "fla/CPicFrame.h"
#include "fla/CPicLayer.h"
#include "fla/CPicSprite.h"
#include "fla/FlaColorTransform.h"
#include "fla/FlaDocument.h"
#include "fla/FlaMatrix.h"
#include "fla/FlaTimeline.h"
#include "swf/DefineSpriteTag.h"
#include "swf/DoActionTag.h"
#include "swf/FixedPoint.h"
#include "swf/PlaceObject2Tag.h"
#include "swf/SwfColorTransformWithAlpha.h"
#include "swf/SwfFileWriter.h"
#include "swf/SwfMatrix.h"
#include "swf/actions/ActionGotoFrame.h"
#include "swf/actions/ActionPush.h"
#include "swf/actions/ActionSetTarget.h"
#include "swf/actions/SimpleActions.h"

namespace quillora {

namespace {

constexpr double kItemRadiansPerDegree = 0.017453292519943295;
constexpr uint16_t kLastSwfDepth = 0xFFFF;
constexpr double kPerAlphaUnit = 0.00392156862745098;  // 1/255

std::string instanceName(int32_t index) {
  char name[32];
  std::snprintf(name, sizeof name, "FX_%d", index);
  return name;
}

// Frames are rounded as everything else here: + 0.5, truncated toward zero, and kept
// inside 32 bits so a long start time cannot wrap into a negative frame.
int64_t roundedFrame(double value) {
  const double rounded = value + 0.5;
  if (rounded != rounded) return 0;
  return static_cast<int64_t>(std::clamp(rounded, -2147483648.0, 2147483647.0));
}

int32_t clampedFrame(int64_t frame) {
  return static_cast<int32_t>(std::clamp<int64_t>(frame, 0, std::numeric_limits<int32_t>::max()));
}

// The item's turn, skew and scale as 16.16 values, shared by both outputs.
struct ItemTransform {
  bool rotates = false;
  int32_t rotateSkew0 = 0;
  int32_t rotateSkew1 = 0;
  bool scales = false;
  int32_t scaleX = fixed16One;
  int32_t scaleY = fixed16One;
};

ItemTransform itemTransform(const TextItem& item) {
  ItemTransform result;
  double sx = item.scaleX() * 0.01;
  double sy = item.scaleY() * 0.01;
  double a0 = 0.0;
  double a1 = 0.0;
  if (item.rotateType() == TextItem::kRotateNormal && item.skew0() != 0.0) {
    a0 = item.skew0() * kItemRadiansPerDegree;
    a1 = a0;
    result.rotates = true;
  } else if (item.rotateType() == TextItem::kRotateSkew && (item.skew0() != 0.0 || item.skew1() != 0.0)) {
    a0 = item.skew0() * kItemRadiansPerDegree;
    a1 = item.skew1() * kItemRadiansPerDegree;
    result.rotates = true;
  }
  if (result.rotates) {
    // Each axis keeps its own scale through the turn, so a scaled, rotated item is not
    // sheared: the rotate-skew term of an axis carries that axis's scale as well.
    result.rotateSkew0 = toFixed16(std::sin(a0) * sx);
    result.rotateSkew1 = toFixed16(-std::sin(a1) * sy);
    sx = sx * std::cos(a0);
    sy = sy * std::cos(a1);
  }
  result.scales = sx != 1.0 || sy != 1.0;
  result.scaleX = toFixed16(sx);
  result.scaleY = toFixed16(sy);
  return result;
}

// The item's length in frames, its loop passes included: each pass of a "times" loop
// lasts one frame more than the effect, for the frame that restarts it.
int64_t itemLength(const TextItem& item) {
  int64_t length = item.totalFrames(true);
  if (item.loop() == TextItem::kLoopTimes) {
    length = (length + 1) * (int64_t{std::max(item.loopCount(), 0)} + 1);
  }
  return length;
}

// Restarts the item from its first frame with its loop counter cleared.
std::unique_ptr<DoActionTag> restartScript(const std::string& name) {
  auto script = std::make_unique<DoActionTag>();
  script->addAction(std::make_unique<ActionSetTarget>(name));
  script->addAction(std::make_unique<ActionPush>("fxloop"));
  script->addAction(std::make_unique<ActionPush>("0"));
  script->addAction(std::make_unique<ActionSetVariable>());
  script->addAction(std::make_unique<ActionGotoFrame>());
  script->addAction(std::make_unique<ActionPlay>());
  script->addAction(std::make_unique<ActionSetTarget>(""));
  return script;
}

}  // namespace

int32_t TextDocument::buildSwfItem(SwfFileWriter& movie, int32_t index, DefineSpriteTag* textSprite,
                                   int32_t baseFrame, uint16_t& idCounter, uint16_t& depthCounter,
                                   bool useStartTime) {
  TextItem* textItem = item(index);
  if (textItem == nullptr) return 0;
  textItem->setIndex(index);
  const uint16_t id = textItem->buildSwf(movie, idCounter, depthCounter);
  // Depths end at 65535: an item beyond is left unplaced rather than wrapped onto depth 0.
  if (id == 0 || textSprite == nullptr || depthCounter == kLastSwfDepth) return 0;

  const std::string name = instanceName(index);
  auto placement = std::make_unique<PlaceObject2Tag>();
  placement->setCharacter(id);
  placement->depth = ++depthCounter;

  auto matrix = std::make_unique<SwfMatrix>();
  matrix->translateX = textItem->x() * 20;
  matrix->translateY = textItem->y() * 20;
  const ItemTransform transform = itemTransform(*textItem);
  if (transform.rotates) {
    matrix->setRotateSkew0(transform.rotateSkew0);
    matrix->setRotateSkew1(transform.rotateSkew1);
  }
  if (transform.scales) {
    matrix->hasScale = true;
    matrix->scaleX = transform.scaleX;
    matrix->scaleY = transform.scaleY;
  }
  placement->setMatrix(std::move(matrix));
  placement->name = name;
  placement->hasName = true;
  if (textItem->alpha() < TextItem::maxAlpha) {
    auto fade = std::make_unique<SwfColorTransformWithAlpha>();
    fade->setAlpha(textItem->alpha() * kPerAlphaUnit);
    placement->setColorTransform(std::move(fade));
  }

  int64_t frame = baseFrame;
  if (useStartTime) {
    frame = roundedFrame(static_cast<double>(movie.frameRate()) * textItem->startTime() * 0.001 + baseFrame);
  }
  // A start beyond what a sprite can count places nothing: the item is left out rather
  // than shown at a wrapped frame.
  if (frame < 0 || frame > std::numeric_limits<int>::max() ||
      !textSprite->addTagToFrame(std::move(placement), static_cast<int>(frame))) {
    return 0;
  }
  placedDepths_.push_back(depthCounter);
  textSprite->addTagToFrame(restartScript(name), static_cast<int>(frame));

  return clampedFrame(frame + itemLength(*textItem));
}

int32_t TextDocument::buildFlaItem(FlaDocument& document, int32_t index, FlaTimeline* timeline,
                                   int32_t baseFrame) {
  TextItem* textItem = item(index);
  if (textItem == nullptr) return 0;
  textItem->setIndex(index);
  const uint16_t id = textItem->buildFla(document);
  if (id == 0 || timeline == nullptr) return 0;

  const std::string name = instanceName(index);
  CPicLayer* layer = timeline->addLayer();
  if (layer == nullptr) return 0;
  layer->setName(name);
  CPicFrame* keyframe = layer->addFrame();
  const int64_t start = std::max<int64_t>(
      roundedFrame(static_cast<double>(document.frameRate()) * textItem->startTime() * 0.001 + baseFrame), 0);
  if (start > 0) {
    // An empty span until the item starts.
    keyframe->setDuration(start - 1);
    keyframe = layer->addFrame();
  }

  CPicSprite* instance = keyframe->addSprite();
  instance->setSymbolId(id);
  instance->setName(name);
  instance->setX(textItem->x() * 20);
  instance->setY(textItem->y() * 20);
  auto matrix = std::make_unique<FlaMatrix>();
  matrix->translateX = textItem->x() * 20;
  matrix->translateY = textItem->y() * 20;
  const ItemTransform transform = itemTransform(*textItem);
  matrix->rotateSkew0 = transform.rotateSkew0;
  matrix->rotateSkew1 = transform.rotateSkew1;
  matrix->scaleX = transform.scaleX;
  matrix->scaleY = transform.scaleY;
  instance->setMatrix(std::move(matrix), true);
  if (textItem->alpha() < TextItem::maxAlpha) {
    auto fade = std::make_unique<FlaColorTransform>();
    fade->setAlpha(textItem->alpha() * kPerAlphaUnit);
    instance->setColorTransform(std::move(fade));
  }

  keyframe->setScriptMode(1);
  char line[64];
  std::snprintf(line, sizeof line, "tellTarget( \"%s\") {", name.c_str());
  keyframe->appendScriptLine(line);
  keyframe->appendScriptLine("\tfxloop = 0;");
  keyframe->appendScriptLine("\tgotoAndPlay(1);");
  keyframe->appendScriptLine("}");

  const int64_t length = itemLength(*textItem);
  if (textItem->totalFrames(true) > 0) keyframe->setDuration(length);
  const int32_t end = clampedFrame(start + length);
  // Items that end visible are stretched to the end of the text by the export.
  if (!textItem->effectEndsHidden()) flaEndFrames_[keyframe] = end;
  return end;
}

}  // namespace quillora
