// for (v in o) body, on the enumeration actions: they push a null marker and then the
// names of the object's enumerable members; the loop takes one name per pass until it
// meets the null.
#include <optional>
#include <string>

#include "ascompiler/ActionScriptCompiler.h"
#include "ascompiler/SyntaxNode.h"
#include "ascompiler/SyntaxNodeKind.h"
#include "ascompiler/codegen/ActionOp.h"
#include "ascompiler/codegen/CodeGenContext.h"
#include "ascompiler/codegen/CodeGenException.h"
#include "ascompiler/StorageActions.h"
#include "ascompiler/codegen/ItemList.h"
#include "ascompiler/codegen/PushValues.h"

namespace quillora {

namespace K = SyntaxNodeKind;

namespace {

// Enumerate2 (0x55) takes the object itself; the players have it from SWF 6 on.
constexpr int32_t enumerateObject = 0x55;
constexpr int32_t enumerateObjectVersion = 6;

// "a.b.c" for a chain of plain names, which the SWF 5 enumeration can look up as a path.
std::optional<std::string> dottedPath(const SyntaxNode* node) {
  if (node->getNodeKind() != K::Value || node->getChildCount() < 2) return std::nullopt;
  const SyntaxNode* first = node->getChild(0);
  if (first->getNodeKind() != K::Identifier) return std::nullopt;
  std::string path = first->getText();
  for (uint32_t i = 1; i < node->getChildCount(); ++i) {
    const SyntaxNode* suffix = node->getChild(i);
    if (suffix->getNodeKind() != K::Attribute) return std::nullopt;
    path += "." + suffix->getText();
  }
  return path;
}

bool holdsBreak(const ItemList& items) {
  for (const ActionItemPtr& item : items) {
    if (item->code() == ActionOp::Break) return true;
  }
  return false;
}

}  // namespace

void ActionScriptCompiler::compileForIn(SyntaxNode* node, CodeGenContext& context, ItemList& items) {
  SyntaxNode* variable = node->getChild(0);
  SyntaxNode* object = node->getChild(1);
  SyntaxNode* statement = node->getChild(2);

  // A plain name is enumerated by name; any other object expression by its value where
  // the player can take one, else (SWF 5) by its path.
  if (!object || object->getNodeKind() == K::Identifier) {
    pushString(items, context, object ? object->getText() : std::string());
    appendAction(items, ActionOp::Enumerate);
  } else if (context.version >= enumerateObjectVersion) {
    compileNode(object, context, items);
    appendAction(items, enumerateObject);
  } else if (const std::optional<std::string> path = dottedPath(object)) {
    pushString(items, context, *path);
    appendAction(items, ActionOp::Enumerate);
  } else {
    throw CodeGenException("for..in over anything but a name or a path of names needs SWF 6 or later");
  }

  // Each pass: the name that the head kept in the register goes into the loop variable.
  ItemList body;
  pushString(body, context, variable ? variable->getText() : std::string());
  pushValue(body, std::make_unique<PushRegister>(scratchRegister));
  appendAction(body, ActionOp::SetVariable);
  if (statement) {
    markStatement(statement);
    compileNode(statement, context, body);
  }
  const int32_t bodySize = sumItemSizes(body) + branchSize;  // with the Jump back

  // A break leaves the names not yet taken, and the null below them, on the stack; an
  // enclosing for..in would take them for its own. The drain after the loop pops up to
  // and including the null: Push null, Equals2, Not, If back to its start.
  ItemList drain;
  if (holdsBreak(body)) {
    pushValue(drain, std::make_unique<PushNull>());
    appendAction(drain, ActionOp::Equals2);
    appendAction(drain, ActionOp::Not);
    const int32_t drainSize = sumItemSizes(drain) + branchSize;
    appendArgAction(drain, ActionOp::If, -drainSize);
  }
  const int32_t drainSize = sumItemSizes(drain);

  // Head: keep the next name in the register, leave the loop at the null marker (over the
  // drain, which only a break enters).
  ItemList head;
  appendArgAction(head, ActionOp::StoreRegister, scratchRegister);
  pushValue(head, std::make_unique<PushNull>());
  appendAction(head, ActionOp::Equals2);
  appendArgAction(head, ActionOp::If, bodySize + drainSize);
  const int32_t headSize = sumItemSizes(head);

  appendArgAction(body, ActionOp::Jump, -(headSize + bodySize));
  // A continue takes the next name; a break goes to the drain, right after the Jump back.
  patchLoopPlaceholders(body, headSize, headSize + bodySize, 0, context.version);
  appendItems(items, std::move(head));
  appendItems(items, std::move(body));
  appendItems(items, std::move(drain));
}

}  // namespace quillora
