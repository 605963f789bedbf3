// Function definitions, function expressions and return. A function is one DefineFunction
// action with its body compiled into a list of its own and written inline after the header.
#include <string>
#include <vector>

#include "ascompiler/ActionScriptCompiler.h"
#include "ascompiler/SyntaxNode.h"
#include "ascompiler/SyntaxNodeKind.h"
#include "ascompiler/codegen/ActionOp.h"
#include "ascompiler/codegen/CodeGenContext.h"
#include "ascompiler/codegen/DefineFunctionItem.h"
#include "ascompiler/codegen/ItemList.h"
#include "ascompiler/codegen/PushValues.h"

namespace quillora {

namespace K = SyntaxNodeKind;

namespace {

// The parameter node comes first when there is one: a List of two or more names, or the
// single name's own node.
std::vector<std::string> parameterNames(const SyntaxNode* function) {
  std::vector<std::string> names;
  if (function->getChildCount() != 2) return names;
  const SyntaxNode* parameters = function->getChild(0);
  if (parameters->getNodeKind() != K::List) {
    names.push_back(parameters->getText());
    return names;
  }
  for (uint32_t i = 0; i < parameters->getChildCount(); ++i)
    names.push_back(parameters->getChild(i)->getText());
  return names;
}

}  // namespace

void ActionScriptCompiler::compileFunctionDefinition(SyntaxNode* node, CodeGenContext& context,
                                                     ItemList& items) {
  const uint32_t count = node->getChildCount();
  ItemList body;
  if (count > 0) {
    SyntaxNode* block = node->getChild(count - 1);
    markStatement(block);
    // Shares the context: the body pushes its strings from the script's one pool.
    compileNode(block, context, body);
  }
  // A named definition leaves nothing on the stack.
  items.push_back(
      std::make_unique<DefineFunctionItem>(node->getText(), parameterNames(node), std::move(body)));
}

void ActionScriptCompiler::compileFunctionLiteral(SyntaxNode* node, CodeGenContext& context,
                                                  ItemList& items) {
  const uint32_t count = node->getChildCount();
  ItemList body;
  // The body List marks its statements itself.
  if (count > 0) compileNode(node->getChild(count - 1), context, body);
  // Without a name the player pushes the new function object: the expression's value.
  items.push_back(std::make_unique<DefineFunctionItem>(std::string(), parameterNames(node), std::move(body)));
  if (node->getStatementFlag() == 1) appendAction(items, ActionOp::Pop);
}

void ActionScriptCompiler::compileReturn(SyntaxNode* node, CodeGenContext& context, ItemList& items) {
  if (node->getChildCount() == 0) {
    pushValue(items, std::make_unique<PushUndefined>());
  } else {
    for (uint32_t i = 0; i < node->getChildCount(); ++i) compileNode(node->getChild(i), context, items);
  }
  appendAction(items, ActionOp::Return);
}

}  // namespace quillora
