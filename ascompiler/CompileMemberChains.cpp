// Expressions that reach into objects or build them: member chains (a.b[c].d(e)),
// new expressions, array literals and object literals.
#include <string>

#include "ascompiler/ActionScriptCompiler.h"
#include "ascompiler/SyntaxNode.h"
#include "ascompiler/SyntaxNodeKind.h"
#include "ascompiler/codegen/ActionOp.h"
#include "ascompiler/codegen/CodeGenContext.h"
#include "ascompiler/StorageActions.h"
#include "ascompiler/codegen/ItemList.h"
#include "ascompiler/codegen/PushValues.h"

namespace quillora {

namespace K = SyntaxNodeKind;

namespace {

bool isCallSuffix(const SyntaxNode* node) {
  return node->getNodeKind() == K::Method || node->getNodeKind() == K::Function;
}

}  // namespace

void ActionScriptCompiler::compileValue(SyntaxNode* node, CodeGenContext& context, ItemList& items) {
  const uint32_t count = node->getChildCount();
  // The arguments of every call of the chain go first, the last call's deepest: each
  // call then finds its count and arguments right below its function and object.
  for (uint32_t i = count; i-- > 1;) {
    SyntaxNode* suffix = node->getChild(i);
    if (!isCallSuffix(suffix)) continue;
    const uint32_t arguments = suffix->getChildCount();
    for (uint32_t j = arguments; j-- > 0;) compileNode(suffix->getChild(j), context, items);
    pushCount(items, static_cast<int32_t>(arguments));
  }
  compileNode(node->getChild(0), context, items);
  for (uint32_t i = 1; i < count; ++i) {
    SyntaxNode* suffix = node->getChild(i);
    if (suffix->getNodeKind() != K::Function) {
      compileNode(suffix, context, items);
      continue;
    }
    // Only the fetch of a plain member or name is taken back: an action that ends a branch
    // (a ?: in parentheses) is a measured jump target and must stay.
    const int32_t before = node->getChild(i - 1)->getNodeKind();
    const int32_t last = lastFetch(items);
    if (last == ActionOp::GetMember &&
        (before == K::Subscript || before == K::Attribute || before == K::Value)) {
      // The member just fetched is called as a method of the object below it.
      removeLastItem(items);
      appendAction(items, ActionOp::CallMethod);
    } else if (last == ActionOp::GetVariable && (before == K::Identifier || before == K::Function)) {
      // (f)(1), eval("f")(1): the function is called by its name, like f(1).
      removeLastItem(items);
      appendAction(items, ActionOp::CallFunction);
    } else {
      // The chain so far has produced the function itself (f(1)(2)): CallMethod with an
      // undefined name calls the object below it.
      pushValue(items, std::make_unique<PushUndefined>());
      appendAction(items, ActionOp::CallMethod);
    }
  }
  popWhenStatement(node, items);
}

void ActionScriptCompiler::compileAttribute(SyntaxNode* node, CodeGenContext& context, ItemList& items) {
  pushString(items, context, node->getText());
  appendAction(items, ActionOp::GetMember);
  popWhenStatement(node, items);
}

void ActionScriptCompiler::compileMethod(SyntaxNode* node, CodeGenContext& context, ItemList& items) {
  // The arguments and their count are on the stack already (compileValue).
  pushString(items, context, node->getText());
  appendAction(items, ActionOp::CallMethod);
}

void ActionScriptCompiler::compileNewObject(SyntaxNode* node, CodeGenContext& context, ItemList& items) {
  const uint32_t count = node->getChildCount();
  for (uint32_t i = count; i-- > 0;) compileNode(node->getChild(i), context, items);
  pushCount(items, static_cast<int32_t>(count));
  pushString(items, context, node->getText());
  appendAction(items, ActionOp::NewObject);
  popWhenStatement(node, items);
}

void ActionScriptCompiler::compileArrayLiteral(SyntaxNode* node, CodeGenContext& context, ItemList& items) {
  const uint32_t count = node->getChildCount();
  for (uint32_t i = count; i-- > 0;) compileNode(node->getChild(i), context, items);
  pushCount(items, static_cast<int32_t>(count));
  appendAction(items, ActionOp::InitArray);
  popWhenStatement(node, items);
}

void ActionScriptCompiler::compileObjectLiteral(SyntaxNode* node, CodeGenContext& context, ItemList& items) {
  // Each pair pushes its name, then its value; InitObject takes them last pair first.
  const uint32_t count = node->getChildCount();
  for (uint32_t i = 0; i < count; ++i) compileNode(node->getChild(i), context, items);
  pushCount(items, static_cast<int32_t>(count));
  appendAction(items, ActionOp::InitObject);
  popWhenStatement(node, items);
}

}  // namespace quillora
