/*
 * Turns the bytecode of frame scripts into short text that a test can compare with one string, and
 * checks where branches land. spriteScripts pulls the script tags out of a sprite with their
 * frames, and each tag can then go to any of the other functions. Nothing here changes or owns a
 * tag, so the sprite has to outlive the pointers handed out. The text prints a branch offset but
 * does not judge it; branchesOffRecords does that from the sizes of the records.
 */
#pragma once
// Frame scripts of the script-driven effects as short text, and whether their fixed
// branch offsets land where a script's records begin.
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "engine/ItemBuildFixture.h"
#include "swf/DefineSpriteTag.h"
#include "swf/DoActionTag.h"
#include "swf/actions/ActionBranch.h"
#include "swf/actions/ActionCode.h"
#include "swf/actions/ActionConstantPool.h"
#include "swf/actions/ActionGotoFrame.h"
#include "swf/actions/ActionGotoFrame2.h"
#include "swf/actions/ActionPush.h"
#include "swf/actions/ActionSetTarget.h"

namespace quillora::test {

// "pool(a,b) push(c0,65,f6,d0,"x") rand tonum add2 chr setvar if(+6) goto(2) play":
// constants cN, integers bare, floats fN, doubles dN, strings quoted.
inline std::string scriptText(const DoActionTag& script) {
  // Covers actions that consist of their code alone. One that is not listed is printed as its
  // decimal number, and tests may expect that number: giving Equals2 or Divide a name here would
  // break the texts of the path effects.
  static const std::map<uint8_t, std::string> names = {
      {ActionCode::Stop, "stop"},
      {ActionCode::Play, "play"},
      {ActionCode::NextFrame, "next"},
      {ActionCode::PreviousFrame, "prev"},
      {ActionCode::Not, "not"},
      {ActionCode::GetVariable, "getvar"},
      {ActionCode::SetVariable, "setvar"},
      {ActionCode::RandomNumber, "rand"},
      {ActionCode::ToNumber, "tonum"},
      {ActionCode::Add2, "add2"},
      {ActionCode::Less2, "less2"},
      {ActionCode::AsciiToChar, "chr"},
      {ActionCode::StringAdd, "stradd"},
      {ActionCode::SetProperty, "setprop"},
      {ActionCode::GetProperty, "getprop"},
      {ActionCode::Increment, "inc"},
      {ActionCode::Subtract, "sub"},
      {ActionCode::Multiply, "mul"},
      {ActionCode::CloneSprite, "clone"},
      {ActionCode::RemoveSprite, "remove"},
  };
  // Records with operands are recognised by their class first, and what is left falls through to
  // the table of names.
  std::string text;
  for (const auto& action : script.actions()) {
    if (!text.empty()) text += ' ';
    if (const auto* pool = dynamic_cast<const ActionConstantPool*>(action.get())) {
      text += "pool(";
      for (size_t i = 0; i < pool->constants.size(); ++i) text += (i ? "," : "") + pool->constants[i];
      text += ")";
    } else if (const auto* push = dynamic_cast<const ActionPush*>(action.get())) {
      text += "push(";
      // Values appear in the order they are pushed, so the last one is on top of the stack: after
      // push(50,100), rand takes the 100.
      for (size_t i = 0; i < push->entries.size(); ++i) {
        const ActionPush::Entry& e = push->entries[i];
        if (i) text += ",";
        char number[32];
        switch (e.type) {
          case ActionPush::String:
            text += "\"" + e.text + "\"";
            break;
          case ActionPush::Float:
            // %g keeps six significant digits, so 0.1234567 prints as f0.123457 and two values
            // that differ only further on look the same.
            std::snprintf(number, sizeof number, "f%g", e.floatValue);
            text += number;
            break;
          case ActionPush::Double:
            std::snprintf(number, sizeof number, "d%g", e.doubleValue);
            text += number;
            break;
          case ActionPush::Integer:
            // The cast shows a value with the top bit set as negative: 0xFFFFFFFF becomes -1.
            text += std::to_string(static_cast<int32_t>(e.integer));
            break;
          case ActionPush::Constant8:
            // Prints the index, not the string it refers to, so a script with the same meaning but
            // another pool order gives another text.
            text += "c" + std::to_string(e.integer);
            break;
          default:
            // Any other type leaves a question mark and its number, without the value, so it shows
            // in the text instead of vanishing.
            text += "?" + std::to_string(e.type);
            break;
        }
      }
      text += ")";
    } else if (const auto* branch = dynamic_cast<const ActionBranch*>(action.get())) {
      text += action->actionCode() == ActionCode::If ? "if(" : "jump(";
      // Only a forward offset needs its sign added, as to_string already writes the minus: 6 gives
      // +6, -12 stays -12 and 0 has no sign.
      text += (branch->branchOffset > 0 ? "+" : "") + std::to_string(branch->branchOffset) + ")";
    } else if (const auto* go = dynamic_cast<const ActionGotoFrame*>(action.get())) {
      // The frame is printed as stored in the record, counted from 0, one less than in a
      // gotoAndPlay line.
      text += "goto(" + std::to_string(go->frame) + ")";
    } else if (const auto* go2 = dynamic_cast<const ActionGotoFrame2*>(action.get())) {
      text += (go2->flags & ActionGotoFrame2::PlayFlag) ? "goto2(play)" : "goto2(stop)";
    } else if (const auto* target = dynamic_cast<const ActionSetTarget*>(action.get())) {
      text += "target(" + target->targetName + ")";
    } else {
      const auto name = names.find(action->actionCode());
      text += name != names.end() ? name->second : std::to_string(action->actionCode());
    }
  }
  return text;
}

// The branch offsets of a script, in order.
inline std::vector<int> branchOffsets(const DoActionTag& script) {
  // Takes in conditional and plain jumps alike, since both are ActionBranch records.
  std::vector<int> offsets;
  for (const auto& action : script.actions())
    if (const auto* branch = dynamic_cast<const ActionBranch*>(action.get()))
      offsets.push_back(branch->branchOffset);
  return offsets;
}

// One line per branch that does not land where a record begins (or the script ends).
inline std::string branchesOffRecords(const DoActionTag& script) {
  const auto& actions = script.actions();
  // Running sums of the record sizes, with one extra entry for the end of the script, which is a
  // valid target too. An if, a goto and a play of 5, 5 and 1 bytes give 0, 5, 10 and 11.
  std::vector<long> starts(actions.size() + 1, 0);
  for (size_t i = 0; i < actions.size(); ++i) starts[i + 1] = starts[i] + actions[i]->size();
  std::string result;
  for (size_t i = 0; i < actions.size(); ++i) {
    const auto* branch = dynamic_cast<const ActionBranch*>(actions[i].get());
    if (branch == nullptr) continue;
    // An offset counts from the end of the branch record, hence i + 1. With the sizes above, an if
    // at index 0 with +6 aims at 5 + 6 = 11, the end of the script.
    const long target = starts[i + 1] + branch->branchOffset;
    bool found = false;
    for (long start : starts) found = found || start == target;
    if (!found)
      result += "record " + std::to_string(i) + " offset " + std::to_string(branch->branchOffset) + "\n";
  }
  // Empty when every branch lands on a record, and also for a script without branches.
  return result;
}

// The DoAction tags of a sprite with their frames.
inline std::vector<std::pair<int, const DoActionTag*>> spriteScripts(const DefineSpriteTag& sprite) {
  // A frame with several scripts gives several entries, and frames without one are left out.
  std::vector<std::pair<int, const DoActionTag*>> result;
  for (const FrameTag& entry : framedTags(sprite))
    if (const auto* script = dynamic_cast<const DoActionTag*>(entry.tag))
      result.emplace_back(entry.frame, script);
  return result;
}

}  // namespace quillora::test
