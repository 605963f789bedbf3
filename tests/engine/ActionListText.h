/*
 * Walks the script's actions in order and turns each into one token, with a single space between
 * tokens, so that a whole script compares as one string. Actions with operands are recognised by
 * their class and print those operands. The rest go by action code through a fixed name table, and
 * an empty script gives an empty string.
 */
#pragma once
// Action lists as short text, for comparing the scripts a build wrote with a table:
// "push(txfxloop) getvar if(1) stop geturl(http://a,_self) geturl2(64)".
#include <map>
#include <string>

#include "swf/DoActionTag.h"
#include "swf/actions/ActionBranch.h"
#include "swf/actions/ActionCode.h"
#include "swf/actions/ActionGetURL.h"
#include "swf/actions/ActionGetURL2.h"
#include "swf/actions/ActionGotoFrame.h"
#include "swf/actions/ActionPush.h"

namespace quillora::test {

inline std::string actionListText(const DoActionTag& script) {
  static const std::map<uint8_t, std::string> names = {
      {ActionCode::Stop, "stop"},
      {ActionCode::Play, "play"},
      {ActionCode::Add, "add"},
      {ActionCode::Less, "less"},
      {ActionCode::Not, "not"},
      {ActionCode::GetVariable, "getvar"},
      {ActionCode::SetVariable, "setvar"},
      {ActionCode::GetTime, "gettime"},
      {ActionCode::PreviousFrame, "prevframe"},
  };
  std::string text;
  for (const auto& action : script.actions()) {
    if (!text.empty()) text += ' ';
    if (const auto* push = dynamic_cast<const ActionPush*>(action.get())) {
      text += "push(";
      // The comma goes before all entries but the first, so entries a and b give "push(a,b)" and a
      // push without entries gives "push()".
      for (size_t i = 0; i < push->entries.size(); ++i) text += (i ? "," : "") + push->entries[i].text;
      text += ")";
    } else if (const auto* branch = dynamic_cast<const ActionBranch*>(action.get())) {
      text += "if(" + std::to_string(branch->branchOffset) + ")";
    } else if (const auto* go = dynamic_cast<const ActionGotoFrame*>(action.get())) {
      text += "goto(" + std::to_string(go->frame) + ")";
    } else if (const auto* url = dynamic_cast<const ActionGetURL*>(action.get())) {
      text += "geturl(" + url->url + "," + url->target + ")";
    } else if (const auto* url2 = dynamic_cast<const ActionGetURL2*>(action.get())) {
      text += "geturl2(" + std::to_string(url2->method) + ")";
    } else {
      // A code without a name in the table prints as its decimal number, so an unexpected action
      // still shows up in a failed comparison instead of vanishing.
      const auto name = names.find(action->actionCode());
      text += name != names.end() ? name->second : std::to_string(action->actionCode());
    }
  }
  return text;
}

}  // namespace quillora::test
