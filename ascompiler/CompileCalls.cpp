// Function calls: the global functions that SWF has dedicated actions for (frame control,
// URL loading, clip duplication, dragging, properties, conversions) and the generic
// CallFunction for every other name.
#include <cmath>
#include <cstdint>
#include <limits>
#include <optional>
#include <string>
#include <string_view>

#include "ascompiler/ActionScriptCompiler.h"
#include "ascompiler/SyntaxNode.h"
#include "ascompiler/SyntaxNodeKind.h"
#include "ascompiler/codegen/ActionOp.h"
#include "ascompiler/codegen/CodeGenContext.h"
#include "ascompiler/codegen/CodeGenException.h"
#include "ascompiler/codegen/GetUrlItem.h"
#include "ascompiler/codegen/ItemList.h"
#include "ascompiler/codegen/PushValues.h"

namespace quillora {

namespace K = SyntaxNodeKind;

namespace {

// GetURL2 flag bytes: bits 0-1 the send-variables method (1 GET, 2 POST), bit 6 the
// target is a movie clip, bit 7 load variables instead of a movie.
constexpr int32_t sendGet = 0x01;
constexpr int32_t sendPost = 0x02;
constexpr int32_t targetIsClip = 0x40;
constexpr int32_t loadVariablesFlag = 0x80;

// Duplicates live at depths from here up, clear of the timeline's placements.
constexpr int32_t duplicateDepthBase = 16384;

// The call being compiled, with what the built-in rules need.
struct Call {
  ActionScriptCompiler& compiler;
  SyntaxNode* node;
  CodeGenContext& context;
  ItemList& items;

  uint32_t count() const { return node->getChildCount(); }
  SyntaxNode* argument(uint32_t i) const { return node->getChild(i); }
  const std::string& text(uint32_t i) const { return argument(i)->getText(); }
  bool isString(uint32_t i) const { return argument(i) && argument(i)->getNodeKind() == K::String; }

  void compile(uint32_t i) { compiler.compileNode(argument(i), context, items); }
  void compileAll() {
    for (uint32_t i = 0; i < count(); ++i) compile(i);
  }
  void pushString(const std::string& text) { compiler.pushString(items, context, text); }
  void pushInteger(int32_t value) { compiler.pushValue(items, std::make_unique<PushInteger>(value)); }
  void action(int32_t code) { appendAction(items, code); }
  void getUrl2(int32_t flags) { appendArgAction(items, ActionOp::GetURL2, flags); }
  void getUrl(std::string url, std::string target) {
    items.push_back(std::make_unique<GetUrlItem>(std::move(url), std::move(target)));
  }
};

// The whole number a Number literal stands for, when it is one and fits 32 bits. Frame
// numbers, depths and levels written as literals are folded into the action; anything
// else (a variable, 1.5) is left to the player.
std::optional<int32_t> literalWholeNumber(const SyntaxNode* node) {
  if (!node || node->getNodeKind() != K::Number) return std::nullopt;
  const PushValuePtr value = numberLiteralValue(node->getText());
  if (value->type() == PushValue::Integer) return static_cast<const PushInteger&>(*value).value();
  if (value->type() != PushValue::Double) return std::nullopt;
  const double number = static_cast<const PushDouble&>(*value).value();
  if (!(number >= std::numeric_limits<int32_t>::min() && number <= std::numeric_limits<int32_t>::max()) ||
      std::trunc(number) != number) {
    return std::nullopt;
  }
  return static_cast<int32_t>(number);
}

bool isGetWord(const std::string& text) {
  return text == "get" || text == "GET";
}

bool isPostWord(const std::string& text) {
  return text == "post" || text == "POST";
}

std::string levelTarget(int32_t level) {
  return "_level" + std::to_string(level);
}

void gotoFrame(Call& call, bool play) {
  // Only the last argument counts: an earlier one names a scene, which SWF frames lack.
  const uint32_t last = call.count() - 1;
  if (const std::optional<int32_t> frame = literalWholeNumber(call.argument(last))) {
    // Frames count from 1 in scripts, from 0 in the action.
    const int64_t index = static_cast<int64_t>(*frame) - 1;
    checkedU16(index, "frame number");
    appendArgAction(call.items, ActionOp::GotoFrame, static_cast<int32_t>(index));
    if (play) call.action(ActionOp::Play);
    return;
  }
  call.compile(last);
  appendArgAction(call.items, ActionOp::GotoFrame2, play ? 1 : 0);
}

void compileFscommand(Call& call) {
  // The rewrite pass has put "FSCommand:" in front of a literal command already.
  if (call.isString(0) && call.isString(1)) {
    call.getUrl(call.text(0), call.text(1));
    return;
  }
  if (call.isString(0)) {
    call.pushString(call.text(0));
  } else {
    call.pushString("FSCommand:");
    call.compile(0);
    call.action(ActionOp::StringAdd);
  }
  call.compile(1);
  call.getUrl2(0);
}

void compileGetUrl(Call& call) {
  switch (call.count()) {
    case 1:
      if (call.isString(0)) {
        call.getUrl(call.text(0), std::string());
      } else {
        call.compile(0);
        call.pushString(std::string());
        call.getUrl2(0);
      }
      break;
    case 2:
      if (call.isString(0) && call.isString(1)) {
        call.getUrl(call.text(0), call.text(1));
      } else {
        call.compile(0);
        call.compile(1);
        call.getUrl2(0);
      }
      break;
    case 3:
      call.compile(0);
      call.compile(1);
      // The method word is read as written; it is not an expression.
      call.getUrl2(isGetWord(call.text(2)) ? sendGet : isPostWord(call.text(2)) ? sendPost : 0);
      break;
    default:
      break;
  }
}

void compileLoadMovie(Call& call) {
  if (call.count() == 2) {
    if (const std::optional<int32_t> level = literalWholeNumber(call.argument(1))) {
      // A level number: the movie goes into that level, which is a window target, not a clip.
      if (call.isString(0)) {
        call.getUrl(call.text(0), levelTarget(*level));
      } else {
        call.compile(0);
        call.pushString(levelTarget(*level));
        call.getUrl2(0);
      }
      return;
    }
    call.compile(0);
    call.compile(1);
    call.getUrl2(targetIsClip);
  } else if (call.count() == 3) {
    call.compile(0);
    call.compile(1);
    call.getUrl2(targetIsClip | (isGetWord(call.text(2)) ? sendGet : sendPost));
  }
}

void compileLoadVariables(Call& call) {
  const int32_t flags = loadVariablesFlag | targetIsClip;
  if (call.count() == 2) {
    call.compile(0);
    call.compile(1);
    call.getUrl2(flags);
  } else if (call.count() == 3) {
    call.compile(0);
    call.compile(1);
    call.getUrl2(flags | (isGetWord(call.text(2)) ? sendGet : sendPost));
  }
}

void compileUnloadMovie(Call& call) {
  if (const std::optional<int32_t> level = literalWholeNumber(call.argument(0))) {
    call.getUrl(std::string(), levelTarget(*level));
    return;
  }
  call.compiler.pushValue(call.items, std::make_unique<PushString>(""));
  call.compile(0);
  call.getUrl2(targetIsClip);
}

void compileDuplicateMovieClip(Call& call) {
  call.compile(0);
  call.compile(1);
  const std::optional<int32_t> depth = literalWholeNumber(call.argument(2));
  if (depth && *depth <= std::numeric_limits<int32_t>::max() - duplicateDepthBase) {
    call.pushInteger(*depth + duplicateDepthBase);
  } else {
    call.pushInteger(duplicateDepthBase);
    call.compile(2);
    call.action(ActionOp::Add2);
  }
  call.action(ActionOp::CloneSprite);
}

void compileStartDrag(Call& call) {
  // StartDrag takes the target, the lock-centre flag and the constrain flag, below them
  // the rectangle when it is constrained.
  if (call.count() >= 3) {
    if (call.count() < 6) throw CodeGenException("startDrag with a rectangle needs 6 arguments");
    for (uint32_t i = 2; i <= 5; ++i) call.compile(i);  // left, top, right, bottom
    call.pushInteger(1);
    call.compile(1);
  } else if (call.count() == 2) {
    call.compiler.pushCount(call.items, 0);
    call.compile(1);
  } else {
    call.compiler.pushCount(call.items, 0);
    call.compiler.pushCount(call.items, 0);
  }
  call.compile(0);
  call.action(ActionOp::StartDrag);
}

void compileSetProperty(Call& call) {
  // The property argument is the property's index, not its value: the identifier
  // compiler pushes the index alone while "setProperty" is in scope.
  for (uint32_t i = 0; i < call.count(); ++i) {
    if (i == 1) call.context.scopeNames.emplace_back("setProperty");
    call.compile(i);
    if (i == 1) call.context.scopeNames.pop_back();
  }
  call.action(ActionOp::SetProperty);
}

void compileEval(Call& call) {
  // The value of the variable the argument names. When a call follows in the chain, the
  // chain takes the GetVariable back and calls the function by that name.
  call.compile(0);
  call.action(ActionOp::GetVariable);
}

// Built-ins whose rule is: every argument in order, then one action.
void compileArgumentsThen(Call& call, int32_t code) {
  call.compileAll();
  call.action(code);
}

struct BuiltinRule {
  const char* name;
  // Fewer arguments than this are a compile error: the rule or its action would take
  // values that the call did not push.
  uint32_t minimumArguments;
  // Whether the actions leave a value, which a call used as a statement then pops. The
  // actions decide, not the name: set and loadVariables leave none, delete leaves one.
  bool leavesResult;
  void (*compile)(Call& call);
};

const BuiltinRule builtinRules[] = {
    {"delete", 1, true,
     [](Call& call) {
       call.compile(0);
       // Delete2 takes the name, not the value; only a plain name's fetch is taken back
       // (the last action of a ?: is a jump target).
       if (call.argument(0)->getNodeKind() == K::Identifier && lastFetch(call.items) == ActionOp::GetVariable)
         removeLastItem(call.items);
       call.action(ActionOp::Delete2);
     }},
    {"duplicateMovieClip", 3, false, compileDuplicateMovieClip},
    {"eval", 1, true, compileEval},
    {"fscommand", 2, false, compileFscommand},
    {"getProperty", 2, true,
     [](Call& call) {
       // The property is looked up by its name as written, not compiled.
       const int32_t index = call.compiler.propertyIndex(call.text(1));
       call.compile(0);
       call.pushInteger(index);
       call.action(ActionOp::GetProperty);
     }},
    {"getTimer", 0, true, [](Call& call) { call.action(ActionOp::GetTime); }},
    {"getURL", 1, false, compileGetUrl},
    {"getVersion", 0, true,
     [](Call& call) {
       // The player's version variable; always pushed as a string of its own.
       call.compiler.pushValue(call.items, std::make_unique<PushString>("/:$version"));
       call.action(ActionOp::GetVariable);
     }},
    {"gotoAndPlay", 1, false, [](Call& call) { gotoFrame(call, true); }},
    {"gotoAndStop", 1, false, [](Call& call) { gotoFrame(call, false); }},
    {"loadMovie", 2, false, compileLoadMovie},
    {"loadVariables", 2, false, compileLoadVariables},
    {"nextFrame", 0, false, [](Call& call) { call.action(ActionOp::NextFrame); }},
    {"nextScene", 0, false, [](Call& call) { appendArgAction(call.items, ActionOp::GotoFrame, 0); }},
    {"Number", 1, true,
     [](Call& call) {
       call.compile(0);
       call.action(ActionOp::ToNumber);
     }},
    {"play", 0, false, [](Call& call) { call.action(ActionOp::Play); }},
    {"prevFrame", 0, false, [](Call& call) { call.action(ActionOp::PreviousFrame); }},
    {"prevScene", 0, false, [](Call& call) { appendArgAction(call.items, ActionOp::GotoFrame, 0); }},
    {"print", 2, false,
     [](Call& call) {
       // The rewrite pass has turned the second argument into the print URL.
       call.pushString(call.text(1));
       call.compile(0);
       call.getUrl2(0);
     }},
    {"printAsBitmap", 2, false,
     [](Call& call) {
       call.pushString(call.text(1));
       call.compile(0);
       call.getUrl2(0);
     }},
    {"removeMovieClip", 1, false, [](Call& call) { compileArgumentsThen(call, ActionOp::RemoveSprite); }},
    {"set", 2, false, [](Call& call) { compileArgumentsThen(call, ActionOp::SetVariable); }},
    {"setProperty", 3, false, compileSetProperty},
    {"startDrag", 1, false, compileStartDrag},
    {"stop", 0, false, [](Call& call) { call.action(ActionOp::Stop); }},
    {"stopAllSounds", 0, false, [](Call& call) { call.action(ActionOp::StopSounds); }},
    {"stopDrag", 0, false, [](Call& call) { call.action(ActionOp::EndDrag); }},
    {"String", 1, true,
     [](Call& call) {
       call.compile(0);
       call.action(ActionOp::ToString);
     }},
    {"targetPath", 1, true, [](Call& call) { compileArgumentsThen(call, ActionOp::TargetPath); }},
    {"toggleHighQuality", 0, false, [](Call& call) { call.action(ActionOp::ToggleQuality); }},
    {"trace", 1, false, [](Call& call) { compileArgumentsThen(call, ActionOp::Trace); }},
    {"typeof", 1, true, [](Call& call) { compileArgumentsThen(call, ActionOp::TypeOf); }},
    {"unloadMovie", 1, false, compileUnloadMovie},
    {"void", 1, true,
     [](Call& call) {
       call.compileAll();
       call.action(ActionOp::Pop);
       call.compiler.pushValue(call.items, std::make_unique<PushUndefined>());
     }},
};

const BuiltinRule* findBuiltinRule(std::string_view name) {
  for (const BuiltinRule& rule : builtinRules) {
    if (name == rule.name) return &rule;
  }
  return nullptr;
}

// Every other name, "hitTest" among them: the arguments last to first, their count, the
// name, CallFunction.
void compileGenericCall(Call& call) {
  for (uint32_t i = call.count(); i-- > 0;) call.compile(i);
  call.compiler.pushCount(call.items, static_cast<int32_t>(call.count()));
  call.pushString(call.node->getText());
  call.action(ActionOp::CallFunction);
}

}  // namespace

void ActionScriptCompiler::compileCall(SyntaxNode* node, CodeGenContext& context, ItemList& items) {
  const std::string& name = node->getText();
  Call call{*this, node, context, items};
  const BuiltinRule* rule = isBuiltinFunction(name) ? findBuiltinRule(name) : nullptr;
  if (rule) {
    if (call.count() < rule->minimumArguments) {
      throw CodeGenException("too few arguments for " + name + ": it needs " +
                             std::to_string(rule->minimumArguments));
    }
    rule->compile(call);
  } else {
    compileGenericCall(call);
  }
  // CallFunction always leaves a result, also for names such as loadMovieNum that are
  // listed as leaving none.
  const bool leavesResult = !rule || rule->leavesResult;
  if (node->getStatementFlag() == 1 && leavesResult) appendAction(items, ActionOp::Pop);
}

}  // namespace quillora
