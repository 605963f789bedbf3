// Statements that change the order of execution (if, while, do..while, for, with) and the
// conditional expression ?:. Each builds its parts in local item lists, measures them and
// joins them with If, Jump or With actions whose values are those sizes; loops then turn
// the break and continue placeholders of their body into Jumps.
#include <memory>
#include <string>

#include "ascompiler/ActionScriptCompiler.h"
#include "ascompiler/SyntaxNode.h"
#include "ascompiler/SyntaxNodeKind.h"
#include "ascompiler/codegen/ActionOp.h"
#include "ascompiler/codegen/CodeGenContext.h"
#include "ascompiler/codegen/ItemList.h"
#include "ascompiler/codegen/PushItem.h"
#include "ascompiler/codegen/PushValues.h"

namespace quillora {

namespace {


// A condition that is one constant counted as true: the value that makes the same test
// false, so that the loop can test it with If alone, without Not. Null for anything else.
// Strings count whether they are pushed inline or from the pool, so that the loop does
// the same either way.
PushValuePtr falseCounterpart(const PushValue& value, const CodeGenContext& context) {
  switch (value.type()) {
    case PushValue::Boolean:
      if (static_cast<const PushBoolean&>(value).flag()) return std::make_unique<PushBoolean>(false);
      break;
    case PushValue::Integer:
      if (static_cast<const PushInteger&>(value).value() > 0) return std::make_unique<PushInteger>(0);
      break;
    case PushValue::Double:
      if (static_cast<const PushDouble&>(value).value() > 0.0) return std::make_unique<PushDouble>(0.0);
      break;
    case PushValue::String:
      if (static_cast<const PushString&>(value).text() != "0") return std::make_unique<PushString>("0");
      break;
    case PushValue::Constant8:
    case PushValue::Constant16: {
      const int32_t index = static_cast<const PushConstant&>(value).index();
      if (index >= 0 && static_cast<size_t>(index) < context.constantPool.size() &&
          context.constantPool[static_cast<size_t>(index)] != "0") {
        const int32_t zero = context.indexOfConstant("0");
        if (zero >= 0) return std::make_unique<PushConstant>(zero);
        return std::make_unique<PushString>("0");
      }
      break;
    }
    default:
      break;
  }
  return nullptr;
}

}  // namespace

void ActionScriptCompiler::compileIf(SyntaxNode* node, CodeGenContext& context, ItemList& items) {
  ItemList elseItems;
  if (SyntaxNode* elseStatement = node->getChild(2)) {
    markStatement(elseStatement);
    compileNode(elseStatement, context, elseItems);
  }
  ItemList thenItems;
  if (SyntaxNode* thenStatement = node->getChild(1)) {
    markStatement(thenStatement);
    compileNode(thenStatement, context, thenItems);
  }
  compileNode(node->getChild(0), context, items);

  const int32_t thenSize = sumItemSizes(thenItems);
  const int32_t elseSize = sumItemSizes(elseItems);
  // An else part that compiles to nothing needs no Jump over it.
  const bool hasElse = elseSize != 0;
  appendAction(items, ActionOp::Not);
  appendArgAction(items, ActionOp::If, hasElse ? thenSize + branchSize : thenSize);
  appendItems(items, std::move(thenItems));
  if (hasElse) {
    appendArgAction(items, ActionOp::Jump, elseSize);
    appendItems(items, std::move(elseItems));
  }
  markBranchTarget(items);
}

void ActionScriptCompiler::compileWhile(SyntaxNode* node, CodeGenContext& context, ItemList& items) {
  ItemList body;
  if (SyntaxNode* statement = node->getChild(1)) {
    markStatement(statement);
    compileNode(statement, context, body);
  }
  const int32_t bodySize = sumItemSizes(body) + branchSize;  // with the Jump back

  ItemList condition;
  compileNode(node->getChild(0), context, condition);
  appendAction(condition, ActionOp::Not);
  appendArgAction(condition, ActionOp::If, bodySize);
  const int32_t conditionSize = sumItemSizes(condition);

  appendArgAction(body, ActionOp::Jump, -(conditionSize + bodySize));
  // A continue tests the condition again: it jumps to the loop's first byte.
  patchLoopPlaceholders(body, conditionSize, conditionSize + bodySize, 0, context.version);
  appendItems(items, std::move(condition));
  appendItems(items, std::move(body));
}

void ActionScriptCompiler::compileDoWhile(SyntaxNode* node, CodeGenContext& context, ItemList& items) {
  ItemList body;
  if (SyntaxNode* statement = node->getChild(0)) {
    markStatement(statement);
    compileNode(statement, context, body);
  }
  const int32_t bodySize = sumItemSizes(body);

  ItemList condition;
  compileNode(node->getChild(1), context, condition);
  const int32_t conditionSize = sumItemSizes(condition);
  // No Not: the loop goes round again while the condition holds.
  appendArgAction(condition, ActionOp::If, -(bodySize + conditionSize + branchSize));

  patchLoopPlaceholders(body, 0, bodySize + conditionSize + branchSize, bodySize, context.version);
  appendItems(items, std::move(body));
  appendItems(items, std::move(condition));
}

void ActionScriptCompiler::compileFor(SyntaxNode* node, CodeGenContext& context, ItemList& items) {
  ItemList init;
  if (SyntaxNode* initialiser = node->getChild(0)) {
    // The initialiser's value is never used. Left unmarked, a call or x++ there would leave
    // its result on the stack each time the loop starts, where an enclosing for..in takes
    // it for a member name.
    markStatement(initialiser);
    compileNode(initialiser, context, init);
  }
  ItemList condition;
  compileNode(node->getChild(1), context, condition);
  const bool hasCondition = !condition.empty();
  ItemList update;
  if (SyntaxNode* updateNode = node->getChild(2)) {
    markStatement(updateNode);
    compileNode(updateNode, context, update);
  }
  const int32_t updateSize = sumItemSizes(update);
  ItemList body;
  if (SyntaxNode* statement = node->getChild(3)) {
    markStatement(statement);
    compileNode(statement, context, body);
  }
  const int32_t bodySize = sumItemSizes(body);

  // From the end of the test's If to the end of the loop.
  const int32_t exitDistance = bodySize + updateSize + branchSize;
  if (hasCondition) {
    // A condition that is one literal true constant is turned into its false counterpart
    // and tested without Not, so the loop never leaves through it. A Push closed as a branch
    // target ends a ?:, && or ||, whose last value is only one of its outcomes.
    PushItem* push = lastPush(condition);
    PushValuePtr counterpart = push && !push->endsBranch() && push->lastValue()
                                   ? falseCounterpart(*push->lastValue(), context)
                                   : nullptr;
    if (counterpart) {
      push->replaceLastValue(std::move(counterpart));
    } else {
      appendAction(condition, ActionOp::Not);
    }
    appendArgAction(condition, ActionOp::If, exitDistance);
  }
  // Measured after the test is in place: "0" is shorter than the string it replaced.
  const int32_t testSize = sumItemSizes(condition);
  // Back to the condition, or to the body when there is none.
  appendArgAction(update, ActionOp::Jump, -(exitDistance + testSize));
  // A continue goes on with the update part, which follows the body.
  patchLoopPlaceholders(body, testSize, testSize + exitDistance, testSize + bodySize, context.version);
  appendItems(items, std::move(init));
  appendItems(items, std::move(condition));
  appendItems(items, std::move(body));
  appendItems(items, std::move(update));
}

void ActionScriptCompiler::compileWith(SyntaxNode* node, CodeGenContext& context, ItemList& items) {
  // Property names inside the block resolve through the with scope (the identifier
  // compiler looks for this entry).
  context.scopeNames.emplace_back("With");
  compileNode(node->getChild(0), context, items);
  ItemList block;
  for (uint32_t i = 1; i < node->getChildCount(); ++i) {
    SyntaxNode* statement = node->getChild(i);
    markStatement(statement);
    compileNode(statement, context, block);
  }
  appendArgAction(items, ActionOp::With, sumItemSizes(block));
  appendItems(items, std::move(block));
  // The scope ends at the block's measured end: nothing may grow into it.
  markBranchTarget(items);
  context.scopeNames.pop_back();
}

void ActionScriptCompiler::compileConditional(SyntaxNode* node, CodeGenContext& context, ItemList& items) {
  ItemList whenFalse;
  compileNode(node->getChild(2), context, whenFalse);
  ItemList whenTrue;
  compileNode(node->getChild(1), context, whenTrue);
  compileNode(node->getChild(0), context, items);

  // The true value comes last: If jumps to it, the false value jumps over it.
  appendArgAction(items, ActionOp::If, sumItemSizes(whenFalse) + branchSize);
  appendItems(items, std::move(whenFalse));
  appendArgAction(items, ActionOp::Jump, sumItemSizes(whenTrue));
  appendItems(items, std::move(whenTrue));
  markBranchTarget(items);
  if (node->getStatementFlag() == 1) appendAction(items, ActionOp::Pop);
}

}  // namespace quillora
