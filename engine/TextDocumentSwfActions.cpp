// The movie settings as SWF: the pause or stop at the start of the main timeline, the end
// and loop actions after the text sprite's last frame, and the invisible stage-sized
// button that runs the mouse actions.
#include <algorithm>
#include <memory>
#include <string>

#include "engine/StageRectangle.h"
#include "engine/SwfMovieActions.h"
#include "engine/TextDocument.h"
#include "swf/BodylessTags.h"
#include "swf/ButtonRecord.h"
#include "swf/DefineButton2Tag.h"
#include "swf/DefineShapeTag.h"
#include "swf/DefineSpriteTag.h"
#include "swf/DoActionTag.h"
#include "swf/FillStyle.h"
#include "swf/PlaceObject2Tag.h"
#include "swf/RemoveObject2Tag.h"
#include "swf/SwfColorTransformWithAlpha.h"
#include "swf/SwfFileWriter.h"
#include "swf/SwfMatrix.h"
#include "swf/SwfRgba.h"
#include "swf/actions/ActionGotoFrame.h"
#include "swf/actions/ActionIf.h"
#include "swf/actions/ActionPush.h"
#include "swf/actions/SimpleActions.h"

namespace quillora {

namespace {

// The movie-loop counter of the text sprite.
constexpr const char* kLoopVariable = "txfxloop";

}  // namespace

void TextDocument::writeSwfStartActions(SwfFileWriter& movie) {
  const MovieSettings& settings = movieSettings_;
  if (settings.startAction() == MovieSettings::kPlayAfterPause && settings.pauseTime() > 0) {
    // Frame 1 stays empty; frame 2 sends the movie back to frame 1 until the pause has
    // passed since the movie started: if (getTimer() < pause) { prevFrame(); play(); }
    movie.addTag(std::make_unique<ShowFrameTag>());
    auto wait = std::make_unique<DoActionTag>();
    wait->addAction(std::make_unique<ActionGetTime>());
    wait->addAction(std::make_unique<ActionPush>(std::to_string(settings.pauseTime())));
    wait->addAction(std::make_unique<ActionLess>());
    wait->addAction(std::make_unique<ActionNot>());
    wait->addAction(std::make_unique<ActionIf>());
    wait->addAction(std::make_unique<ActionPreviousFrame>());
    wait->addAction(std::make_unique<ActionPlay>());
    wait->endBranch();
    movie.addTag(std::move(wait));
    movie.addTag(std::make_unique<ShowFrameTag>());
  } else if (settings.startAction() == MovieSettings::kStopOnFirstFrame) {
    auto stop = std::make_unique<DoActionTag>();
    stop->addAction(std::make_unique<ActionStop>());
    movie.addTag(std::move(stop));
    movie.addTag(std::make_unique<ShowFrameTag>());
  }
}

bool TextDocument::defineSwfMouseButton(SwfFileWriter& movie, uint16_t& idCounter) {
  hitShapeId_ = 0;
  buttonId_ = 0;
  // Two ids are needed; an export that has used them all gets no button.
  if (!movieSettings_.hasMouseActions() || idCounter > 0xFFFF - 2) return false;

  auto hitArea = std::make_unique<DefineShapeTag>();
  hitShapeId_ = ++idCounter;
  hitArea->setId(hitShapeId_);
  auto black = std::make_unique<FillStyle>(false);
  black->setSolidFill(SwfRgba(0, 0, 0, 255));
  drawStageRectangle(*hitArea, width_ * 20, height_ * 20, std::move(black));
  movie.addTag(std::move(hitArea));

  auto button = std::make_unique<DefineButton2Tag>();
  buttonId_ = ++idCounter;
  button->setId(buttonId_);
  // The shape is the active area only and is never drawn.
  auto record = std::make_unique<ButtonRecord>();
  record->states = ButtonRecord::hitTestState;
  record->characterId = hitShapeId_;
  record->depth = 1;
  record->matrix = std::make_unique<SwfMatrix>();
  record->colorTransform = std::make_unique<SwfColorTransformWithAlpha>();
  button->addButtonRecord(std::move(record));

  for (SwfMouseCondition& condition : swfMouseConditions(movieSettings_, movie.version()))
    button->addCondAction(condition.condition, std::move(condition.actions));
  movie.addTag(std::move(button));
  return true;
}

void TextDocument::placeMouseActionButton(int32_t frame, DefineSpriteTag& textSprite,
                                          uint16_t& depthCounter) {
  if (!movieSettings_.hasMouseActions() || buttonId_ == 0 || depthCounter == 0xFFFF) return;
  // Above every item: the button covers the whole stage while the text is shown.
  auto place = std::make_unique<PlaceObject2Tag>();
  place->setCharacter(buttonId_);
  place->depth = ++depthCounter;
  auto identity = std::make_unique<SwfMatrix>();
  identity->setIdentity();
  place->setMatrix(std::move(identity));
  textSprite.addTagToFrame(std::move(place), frame);
}

void TextDocument::writeSwfEndActions(int32_t lastFrame, DefineSpriteTag& textSprite) {
  const MovieSettings& settings = movieSettings_;
  const int32_t last = std::max(lastFrame, 0);
  std::unique_ptr<DoActionTag> endScript = swfEndActions(settings);

  // Every item sprite leaves the stage, so that the next pass starts from nothing.
  const auto removeItems = [&](int32_t frame) {
    for (const uint16_t depth : placedDepths_) {
      textSprite.addTagToFrame(std::make_unique<RemoveObject2Tag>(depth), frame);
    }
  };

  switch (settings.loopMode()) {
    case MovieSettings::kLoopTimes: {
      // txfxloop counts the passes (undefined, hence 0, before the first); the text stops
      // once it exceeds the count, so it plays count + 1 times.
      const int32_t count = std::max(settings.loopCount(), 0);
      endScript->addAction(std::make_unique<ActionPush>(kLoopVariable));
      endScript->addAction(std::make_unique<ActionPush>(kLoopVariable));
      endScript->addAction(std::make_unique<ActionGetVariable>());
      endScript->addAction(std::make_unique<ActionPush>("1"));
      endScript->addAction(std::make_unique<ActionAdd>());
      endScript->addAction(std::make_unique<ActionSetVariable>());
      endScript->addAction(std::make_unique<ActionPush>(std::to_string(count)));
      endScript->addAction(std::make_unique<ActionPush>(kLoopVariable));
      endScript->addAction(std::make_unique<ActionGetVariable>());
      endScript->addAction(std::make_unique<ActionLess>());
      endScript->addAction(std::make_unique<ActionNot>());
      // The branch jumps over the one-byte Stop: a fixed offset, not a tracked one.
      endScript->setBranchTracking(false, false);
      auto skipStop = std::make_unique<ActionIf>();
      skipStop->branchOffset = 1;
      endScript->addAction(std::move(skipStop));
      endScript->addAction(std::make_unique<ActionStop>());
      textSprite.addTagToFrame(std::move(endScript), last);

      removeItems(last + 1);
      auto restart = std::make_unique<DoActionTag>();
      restart->addAction(std::make_unique<ActionGotoFrame>());
      restart->addAction(std::make_unique<ActionPlay>());
      textSprite.addTagToFrame(std::move(restart), last + 1);
      break;
    }
    case MovieSettings::kLoopForever:
      // The sprite returns to its first frame by itself once the items are cleared.
      removeItems(last + 1);
      if (!endScript->actions().empty()) textSprite.addTagToFrame(std::move(endScript), last);
      break;
    default:
      endScript->addAction(std::make_unique<ActionStop>());
      textSprite.addTagToFrame(std::move(endScript), last);
      break;
  }
}

}  // namespace quillora
