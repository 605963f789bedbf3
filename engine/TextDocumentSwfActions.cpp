// The movie settings as SWF: the pause or stop at the start of the main timeline, the end
// and loop actions after the text sprite's last frame, and the invisible stage-sized
// button that runs the mouse actions.
#include <algorithm>
#include <memory>
#include <string>

#include "ascompiler/CompileActionScript.h"
#include "engine/ClickTagScript.h"
#include "engine/StageRectangle.h"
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
#include "swf/actions/ActionGetURL.h"
#include "swf/actions/ActionGetURL2.h"
#include "swf/actions/ActionGotoFrame.h"
#include "swf/actions/ActionIf.h"
#include "swf/actions/ActionPush.h"
#include "swf/actions/SimpleActions.h"

namespace quillora {

namespace {

using Action = MovieSettings::Action;

// GetURL2 method bits: 0 opens the URL in a browser window; 0x40 loads it into the target.
constexpr uint8_t kBrowserWindow = 0x00;
constexpr uint8_t kLoadIntoTarget = 0x40;

// The movie-loop counter of the text sprite.
constexpr const char* kLoopVariable = "txfxloop";

// Where a get-URL or load-movie action goes: the window or clip name, and whether the name
// is a variable holding it.
struct Target {
  std::string name;
  bool expression = false;
};

Target targetOf(const Action& action) {
  switch (action.targetType) {
    // The fixed window names are never expressions.
    case MovieSettings::kTargetBlank:
      return {"_blank", false};
    case MovieSettings::kTargetParent:
      return {"_parent", false};
    case MovieSettings::kTargetSelf:
      return {"_self", false};
    case MovieSettings::kTargetTop:
      return {"_top", false};
    case MovieSettings::kTargetCustom:
      return {action.target, action.targetExpression};
    default:
      return {std::string(), action.targetExpression};
  }
}

// URL and target taken from the stack, either of them the value of a variable when its
// expression flag says so.
void addUrlFromStack(DoActionTag& actions, const Action& action, uint8_t method) {
  const Target target = targetOf(action);
  actions.addAction(std::make_unique<ActionPush>(action.url));
  if (action.urlExpression) actions.addAction(std::make_unique<ActionGetVariable>());
  actions.addAction(std::make_unique<ActionPush>(target.name));
  if (target.expression) actions.addAction(std::make_unique<ActionGetVariable>());
  auto getUrl = std::make_unique<ActionGetURL2>();
  getUrl->method = method;
  actions.addAction(std::move(getUrl));
}

// The actions one mouse action runs. clickTAG opens the host page's address on the two
// click events; on roll-over and roll-out it does nothing, since a browser opens no window
// without a click and a page that navigates on hover is not what a user would ask for.
std::unique_ptr<DoActionTag> mouseActionList(const Action& action, bool isClick, uint8_t version) {
  auto actions = std::make_unique<DoActionTag>();
  switch (action.type) {
    case MovieSettings::kGetUrl:
    case MovieSettings::kLoadMovie:
      if (action.targetType == MovieSettings::kTargetPopup) {
        actions->addAction(std::make_unique<ActionGetURL>(action.popup.buildOpenScript(action.url), ""));
      } else if (action.type == MovieSettings::kLoadMovie) {
        addUrlFromStack(*actions, action, kLoadIntoTarget);
      } else if (action.targetExpression || action.urlExpression) {
        addUrlFromStack(*actions, action, kBrowserWindow);
      } else {
        actions->addAction(std::make_unique<ActionGetURL>(action.url, targetOf(action).name));
      }
      break;
    case MovieSettings::kClickTag:
      if (isClick) {
        // A script that does not compile leaves the handler empty.
        if (std::unique_ptr<DoActionTag> compiled = compileActionScript(kClickTagScript, version)) {
          return compiled;
        }
      }
      break;
    default:
      break;
  }
  return actions;
}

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

  struct Handler {
    MovieSettings::ActionKind kind;
    uint16_t condition;
    bool isClick;
  };
  static constexpr Handler kHandlers[] = {
      {MovieSettings::kClick, DefineButton2Tag::overUpToOverDown, true},
      {MovieSettings::kOver, DefineButton2Tag::idleToOverUp, false},
      {MovieSettings::kOut, DefineButton2Tag::overUpToIdle, false},
      {MovieSettings::kRelease, DefineButton2Tag::overDownToOverUp, true},
  };
  for (const Handler& handler : kHandlers) {
    const Action& action = movieSettings_.action(handler.kind);
    if (action.type == MovieSettings::kActionNone) continue;
    std::unique_ptr<DoActionTag> actions = mouseActionList(action, handler.isClick, movie.version());
    // A hover event with nothing to run needs no entry.
    if (actions->actions().empty() && !handler.isClick) continue;
    button->addCondAction(handler.condition, std::move(actions));
  }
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
  auto endScript = std::make_unique<DoActionTag>();
  switch (settings.endAction()) {
    case MovieSettings::kGetUrl:
      endScript->addAction(std::make_unique<ActionGetURL>(settings.endUrl(), settings.endTarget()));
      break;
    case MovieSettings::kLoadMovie:
    case MovieSettings::kUnloadMovie: {
      // Loading an empty URL into the text sprite unloads it.
      const std::string url =
          settings.endAction() == MovieSettings::kLoadMovie ? settings.endUrl() : std::string();
      endScript->addAction(std::make_unique<ActionPush>(url));
      endScript->addAction(std::make_unique<ActionPush>(""));
      auto load = std::make_unique<ActionGetURL2>();
      load->method = kLoadIntoTarget;
      endScript->addAction(std::move(load));
      break;
    }
    default:
      break;
  }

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
