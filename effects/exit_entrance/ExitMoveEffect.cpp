#include "effects/exit_entrance/ExitMoveEffect.h"

#include <algorithm>
#include <limits>
#include <string>
#include <vector>

#include "engine/EffectCommon.h"
#include "fla/CPicFrame.h"
#include "fla/CPicLayer.h"
#include "fla/CPicSprite.h"
#include "fla/FlaDocument.h"
#include "swf/DefineSpriteTag.h"
#include "swf/FontManager.h"
#include "swf/RemoveObject2Tag.h"
#include "swf/SwfFileWriter.h"

namespace quillora {

namespace {

// Quadratic ease-in: the letter speeds up as it leaves.
constexpr int32_t kEaseIn = -80;

int32_t clampToInt(int64_t value) {
  return static_cast<int32_t>(
      std::clamp<int64_t>(value, std::numeric_limits<int32_t>::min(), std::numeric_limits<int32_t>::max()));
}

// Letter units 200 ms apart, 1000 ms each, fading; the speed row with ids from 6100, the
// "Fade" check box under it.
constexpr EffectParameters kExitMoveParameters{
    .list = {{.xml = "speed",
              .field = ownField(&ExitMoveEffect::speedMs),
              .defaultValue = 1000,
              .low = 0,
              .seconds = true},
             {.xml = "fade_away", .field = ownField(&ExitMoveEffect::fadeAway), .defaultValue = 1}},
    .panel = {.generic = PanelFrame::Generic::kUnlessWholeText,
              .rows = {cells::speedRow(0, true, "Speed:", 6100),
                       {.cells = {cells::checkBox(6103, 80, "Fade", 1)}}}},
    .defaults = {.applyUnit = TextEffect::kLetter, .applyDelayMs = 200},
    .timing = {.factor = 1},
    .copy = CopyFrom::kSameClass,
};

}  // namespace

ExitMoveEffect::ExitMoveEffect(const char* name, Direction direction) : direction_(direction) {
  controlIdBase = 100;
  setName(name, true);
  resetToDefaults();
}

ExitMoveEffect::~ExitMoveEffect() = default;

const EffectParameters* ExitMoveEffect::parameters() const {
  return &kExitMoveParameters;
}

void ExitMoveEffect::endPoint(int32_t x, int32_t y, int32_t stageWidth, int32_t stageHeight, int32_t& endX,
                              int32_t& endY) const {
  // Item coordinates: one stage size beyond the item's origin, not beyond the letter.
  endX = direction_.horizontal == 0 ? x : clampToInt(int64_t{direction_.horizontal} * stageWidth);
  endY = direction_.vertical == 0 ? y : clampToInt(int64_t{direction_.vertical} * stageHeight);
}

void ExitMoveEffect::animateSwfLetterOut(int letterIndex, LetterLayout* letter, LetterPlacement* placement,
                                         uint16_t&, uint16_t&) {
  if (letter == nullptr || placement == nullptr || itemSprite == nullptr) return;
  const int32_t start = letter->startFrame;
  const int32_t moves = durationFrames() - 1;
  if (usesLetterClip) EffectCommon::replaceSwfLetterForExit(*this, letterIndex, *letter, *placement, true);

  Tween tween;
  tween.flags = fadeAway ? Tween::kMove | Tween::kAlpha : Tween::kMove;
  tween.startX = placement->x;
  tween.startY = placement->y;
  tween.startScaleX = tween.endScaleX = placement->scaleX;
  tween.startScaleY = tween.endScaleY = placement->scaleY;
  tween.startAngle0 = placement->angle0;
  tween.startAngle1 = placement->angle1;
  tween.startMultipliers[3] = 1.0;
  tween.endMultipliers[3] = 0.0;
  endPoint(placement->x, placement->y, swfTarget != nullptr ? swfTarget->stageWidth() : 0,
           swfTarget != nullptr ? swfTarget->stageHeight() : 0, tween.endX, tween.endY);
  int32_t frame = start;
  writeSwfTween(*itemSprite, tween, letter->depth, frame, moves, kEaseIn);
  // After the last move; a move shorter than a frame removes the letter at its exit
  // start, never in a frame before it.
  itemSprite->addTagToFrame(std::make_unique<RemoveObject2Tag>(letter->depth), std::max(frame, start));
}

void ExitMoveEffect::animateFlaLetterOut(int letterIndex, LetterLayout* letter, LetterPlacement* placement) {
  if (letter == nullptr || placement == nullptr || letter->flaLayer == nullptr) return;
  CPicLayer& layer = *letter->flaLayer;
  const std::vector<std::string> carried = EffectCommon::holdFlaLetterUntilExit(*letter);
  const std::string name = "ltr_" + std::to_string(letterIndex);

  // The move spans msToFrames(speed) - 1 frames. A speed below two frames leaves none to
  // tween in: the letter shows its end state at once.
  const int32_t span = msToFrames(speedMs) - 1;
  CPicFrame* tween = nullptr;
  if (span > 0) {
    tween = layer.addFrame();
    tween->setDuration(span - 1);
    tween->setMotionTween(1);
    tween->setEase(kEaseIn);
    CPicSprite* instance = tween->addSprite();
    instance->setSymbolId(placement->id);
    instance->setName(name);
    instance->setMatrix(makeFlaMatrix(placement->x, placement->y, placement->scaleX, placement->scaleY,
                                      placement->angle0, placement->angle1),
                        true);
  }

  int32_t endX = 0;
  int32_t endY = 0;
  endPoint(placement->x, placement->y, flaTarget != nullptr ? flaTarget->getWidth(FlaDocument::kTwips) : 0,
           flaTarget != nullptr ? flaTarget->getHeight(FlaDocument::kTwips) : 0, endX, endY);
  CPicFrame* end = layer.addFrame();
  CPicSprite* gone = end->addSprite();
  gone->setSymbolId(placement->id);
  gone->setX(endX);
  gone->setY(endY);
  if (fadeAway) gone->setAlpha(0.0);

  // The exit's first keyframe takes the instance name and the scripts: those of an
  // entrance keyframe that gave up its frame, then the letter's own.
  CPicFrame* first = tween != nullptr ? tween : end;
  if (tween == nullptr) gone->setName(name);
  if (!carried.empty() || usesLetterClip) first->setScriptMode(1);
  for (const std::string& line : carried) first->appendScriptLine(line);
  if (usesLetterClip) addFlaSetVariable(*first, name, FontManager::kLetterVariable, letter->character);
  // The letter is gone after its end state.
  layer.addFrame();
}

}  // namespace quillora
