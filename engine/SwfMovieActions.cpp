#include "engine/SwfMovieActions.h"

#include <string>

#include "ascompiler/CompileActionScript.h"
#include "engine/ClickTagScript.h"
#include "swf/DefineButton2Tag.h"
#include "swf/DoActionTag.h"
#include "swf/SwfOutputBuffer.h"
#include "swf/actions/ActionGetURL.h"
#include "swf/actions/ActionGetURL2.h"
#include "swf/actions/ActionPush.h"
#include "swf/actions/SimpleActions.h"

namespace quillora {

namespace {

using Action = MovieSettings::Action;

// GetURL2 method bits: 0 opens the URL in a browser window; 0x40 loads it into the target.
constexpr uint8_t kBrowserWindow = 0x00;
constexpr uint8_t kLoadIntoTarget = 0x40;

// URL and target taken from the stack, either of them the value of a variable when its
// expression flag says so.
void addUrlFromStack(DoActionTag& actions, const Action& action, uint8_t method) {
  const MovieSettings::Target target = MovieSettings::targetOf(action);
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
        actions->addAction(std::make_unique<ActionGetURL>(action.url, MovieSettings::targetOf(action).name));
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

// The two sentences of an action's refusal: its address and its target too long.
struct RefusalTexts {
  MovieSettings::ActionKind kind;
  uint32_t address;
  uint32_t target;
};
constexpr RefusalTexts kRefusalTexts[] = {
    {MovieSettings::kEnd, 61601, 61602},     {MovieSettings::kClick, 61603, 61604},
    {MovieSettings::kRelease, 61605, 61606}, {MovieSettings::kOver, 61607, 61608},
    {MovieSettings::kOut, 61609, 61610},
};

// Address and target share the records that carry them: the longer of the two, as the
// movie writes it (a pop-up's address inside its link), is the one to shorten.
uint32_t refusalOf(const MovieSettings& settings, MovieSettings::ActionKind kind) {
  const Action& action = settings.action(kind);
  const bool end = kind == MovieSettings::kEnd;
  const size_t address = !end && action.targetType == MovieSettings::kTargetPopup
                             ? action.popup.buildOpenScript(action.url).size()
                             : action.url.size();
  const size_t target = end ? action.target.size() : MovieSettings::targetOf(action).name.size();
  for (const RefusalTexts& texts : kRefusalTexts) {
    if (texts.kind == kind) return address >= target ? texts.address : texts.target;
  }
  return 0;
}

}  // namespace

std::vector<SwfMouseCondition> swfMouseConditions(const MovieSettings& settings, uint8_t version) {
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
  std::vector<SwfMouseCondition> conditions;
  for (const Handler& handler : kHandlers) {
    const Action& action = settings.action(handler.kind);
    if (action.type == MovieSettings::kActionNone) continue;
    std::unique_ptr<DoActionTag> actions = mouseActionList(action, handler.isClick, version);
    // A hover event with nothing to run needs no entry.
    if (actions->actions().empty() && !handler.isClick) continue;
    conditions.push_back({handler.kind, handler.condition, std::move(actions)});
  }
  return conditions;
}

std::unique_ptr<DoActionTag> swfEndActions(const MovieSettings& settings) {
  auto actions = std::make_unique<DoActionTag>();
  switch (settings.endAction()) {
    case MovieSettings::kGetUrl:
      actions->addAction(std::make_unique<ActionGetURL>(settings.endUrl(), settings.endTarget()));
      break;
    case MovieSettings::kLoadMovie:
    case MovieSettings::kUnloadMovie: {
      // Loading an empty URL into the text sprite unloads it.
      const std::string url =
          settings.endAction() == MovieSettings::kLoadMovie ? settings.endUrl() : std::string();
      actions->addAction(std::make_unique<ActionPush>(url));
      actions->addAction(std::make_unique<ActionPush>(""));
      auto load = std::make_unique<ActionGetURL2>();
      load->method = kLoadIntoTarget;
      actions->addAction(std::move(load));
      break;
    }
    default:
      break;
  }
  return actions;
}

uint32_t swfActionRefusal(const MovieSettings& settings, MovieSettings::ActionKind kind, uint8_t version) {
  if (kind == MovieSettings::kEnd) {
    SwfOutputBuffer written(version);
    swfEndActions(settings)->writeActions(written, false);
    return written.refusal() ? refusalOf(settings, kind) : 0;
  }
  const std::vector<SwfMouseCondition> conditions = swfMouseConditions(settings, version);
  for (size_t i = 0; i < conditions.size(); ++i) {
    if (conditions[i].kind != kind) continue;
    SwfOutputBuffer block(version);
    conditions[i].actions->writeActions(block, false);
    // Every condition but the last says how far the next one is: the button's 16 bits
    // hold the list with its End byte and the four bytes of the condition's own header.
    const bool last = i + 1 == conditions.size();
    const bool fits = !block.refusal() && (last || kButtonActionField.holds(int64_t{block.size()} + 4));
    return fits ? 0 : refusalOf(settings, kind);
  }
  return 0;
}

uint32_t swfActionsRefusal(const MovieSettings& settings, uint8_t version) {
  for (const RefusalTexts& texts : kRefusalTexts) {
    if (const uint32_t refusal = swfActionRefusal(settings, texts.kind, version)) return refusal;
  }
  return 0;
}

}  // namespace quillora
