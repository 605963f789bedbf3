// Binary operators (with the short-circuit && and ||), logical not, delete, subscripts,
// postfix increments, assignments and the name-value pairs of object literals. Operands
// are pushed left to right unless said otherwise; an operator action replaces them by its
// result.
#include <string>

#include "ascompiler/ActionScriptCompiler.h"
#include "ascompiler/StorageActions.h"
#include "ascompiler/SyntaxNode.h"
#include "ascompiler/SyntaxNodeKind.h"
#include "ascompiler/codegen/ActionOp.h"
#include "ascompiler/codegen/CodeGenContext.h"
#include "ascompiler/codegen/CodeGenException.h"
#include "ascompiler/codegen/ItemList.h"
#include "ascompiler/codegen/PushValues.h"

namespace quillora {

namespace K = SyntaxNodeKind;

namespace {


// The operator action of a binary kind and of a compound assignment; -1 for other kinds.
int32_t operatorAction(int32_t kind) {
  switch (kind) {
    case K::Add:
    case K::AssignAdd:
      return ActionOp::Add2;
    case K::Subtract:
    case K::AssignSubtract:
      return ActionOp::Subtract;
    case K::Multiply:
    case K::AssignMultiply:
      return ActionOp::Multiply;
    case K::Divide:
    case K::AssignDivide:
      return ActionOp::Divide;
    case K::Modulo:
    case K::AssignModulo:
      return ActionOp::Modulo;
    case K::ShiftLeft:
    case K::AssignShiftLeft:
      return ActionOp::BitLShift;
    case K::ShiftRight:
    case K::AssignShiftRight:
      return ActionOp::BitRShift;
    case K::ShiftRightUnsigned:
    case K::AssignShiftRightUnsigned:
      return ActionOp::BitURShift;
    case K::BitAnd:
    case K::AssignBitAnd:
      return ActionOp::BitAnd;
    case K::BitOr:
    case K::AssignBitOr:
      return ActionOp::BitOr;
    case K::BitXor:
    case K::AssignBitXor:
      return ActionOp::BitXor;
    case K::Equal:
    case K::NotEqual:
      return ActionOp::Equals2;
    case K::Greater:
    case K::Less:
    case K::GreaterEqual:
    case K::LessEqual:
      return ActionOp::Less2;
    case K::Instanceof:
      return ActionOp::InstanceOf;
    default:
      return -1;
  }
}

bool isAssignment(int32_t kind) {
  return kind >= K::Assign && kind <= K::AssignBitXor;
}

// Whether an enclosing expression takes the assignment's value: the value of a chained or
// compound assignment (a = b = 1, a += b = 1), or the true value of ?: (c ? a = 1 : 0),
// the places where the grammar lets an assignment stand inside an expression. Elsewhere an
// assignment is a statement or a clause and leaves nothing.
bool assignmentValueUsed(const SyntaxNode* node) {
  const SyntaxNode* parent = node->getParent();
  if (!parent || parent->getChild(1) != node) return false;
  return isAssignment(parent->getNodeKind()) || parent->getNodeKind() == K::Conditional;
}

}  // namespace

void ActionScriptCompiler::compileBinary(SyntaxNode* node, CodeGenContext& context, ItemList& items) {
  const int32_t kind = node->getNodeKind();
  SyntaxNode* left = node->getChild(0);
  SyntaxNode* right = node->getChild(1);

  if (kind == K::LogicalAnd || kind == K::LogicalOr) {
    // The left value decides; it stays as the result unless the right one is needed, which
    // then replaces it.
    ItemList rightItems;
    appendAction(rightItems, ActionOp::Pop);
    compileNode(right, context, rightItems);
    const int32_t rightSize = sumItemSizes(rightItems);
    compileNode(left, context, items);
    appendAction(items, ActionOp::PushDuplicate);
    if (kind == K::LogicalAnd) appendAction(items, ActionOp::Not);
    appendArgAction(items, ActionOp::If, rightSize);
    appendItems(items, std::move(rightItems));
    markBranchTarget(items);
    popWhenStatement(node, items);
    return;
  }

  // Less2 is the only comparison: a > b is b < a, and a <= b is not b < a.
  if (kind == K::Greater || kind == K::LessEqual) std::swap(left, right);
  compileNode(left, context, items);
  compileNode(right, context, items);
  const int32_t action = operatorAction(kind);
  if (action >= 0) appendAction(items, action);
  if (kind == K::NotEqual || kind == K::GreaterEqual || kind == K::LessEqual)
    appendAction(items, ActionOp::Not);
  popWhenStatement(node, items);
}

void ActionScriptCompiler::compileNot(SyntaxNode* node, CodeGenContext& context, ItemList& items) {
  compileNode(node->getChild(0), context, items);
  appendAction(items, ActionOp::Not);
  popWhenStatement(node, items);
}

void ActionScriptCompiler::compileDelete(SyntaxNode* node, CodeGenContext& context, ItemList& items) {
  for (uint32_t i = 0; i < node->getChildCount(); ++i) compileNode(node->getChild(i), context, items);
  // Without the final fetch the stack names what to delete: a variable name for Delete2,
  // or an object and a member name for Delete (delete o.p, delete a[i]).
  const int32_t fetch = lastFetch(items);
  // The value of a ?:, && or || names nothing, and its last fetch is where its jumps land.
  if (fetch < 0 && endsBranch(items)) throw CodeGenException("delete needs a variable or member");
  if (fetch == ActionOp::GetVariable) {
    removeLastItem(items);
    appendAction(items, ActionOp::Delete2);
  } else if (fetch == ActionOp::GetMember) {
    removeLastItem(items);
    appendAction(items, ActionOp::Delete);
  } else {
    appendAction(items, ActionOp::Delete2);
  }
  popWhenStatement(node, items);
}

void ActionScriptCompiler::compileSubscript(SyntaxNode* node, CodeGenContext& context, ItemList& items) {
  compileNode(node->getChild(0), context, items);
  appendAction(items, ActionOp::GetMember);
}

void ActionScriptCompiler::compilePostIncrement(SyntaxNode* node, CodeGenContext& context, ItemList& items) {
  SyntaxNode* operand = node->getChild(0);
  const bool statement = node->getStatementFlag() == 1;
  checkRepeatedOperandNesting(node);
  // As a value the expression is the old value, fetched first and left below the rest.
  if (!statement) compileNode(operand, context, items);

  compileNode(operand, context, items);
  const int32_t store = storeActionFor(lastFetch(items));
  // Dropping anything but a fetch of a variable, member or property would tear apart
  // whatever pushed the operand (a literal, a call, the branches of a ?:, && or ||).
  if (store < 0 || store == ActionOp::DefineLocal) {
    throw CodeGenException(node->getNodeKind() == K::PostIncrement
                               ? "++ needs a variable, member or property"
                               : "-- needs a variable, member or property");
  }
  removeLastItem(items);
  compileNode(operand, context, items);
  appendAction(items, node->getNodeKind() == K::PostIncrement ? ActionOp::Increment : ActionOp::Decrement);
  appendAction(items, store);
}

void ActionScriptCompiler::compileDefineAttribute(SyntaxNode* node, CodeGenContext& context,
                                                  ItemList& items) {
  SyntaxNode* name = node->getChild(0);
  if (name && name->getNodeKind() == K::Identifier) {
    // The name itself is the member name, whatever it would mean as an expression: {_x: 1}
    // names the member _x, not the clip's current x position, and {true: 1} the member true.
    pushString(items, context, name->getText());
  } else {
    compileNode(name, context, items);
    if (lastFetch(items) == ActionOp::GetVariable) removeLastItem(items);
  }
  compileNode(node->getChild(1), context, items);
}

void ActionScriptCompiler::compileAssignment(SyntaxNode* node, CodeGenContext& context, ItemList& items) {
  const int32_t kind = node->getNodeKind();
  SyntaxNode* target = node->getChild(0);
  const bool compound = kind != K::Assign;
  if (compound) checkRepeatedOperandNesting(node);

  compileNode(target, context, items);
  const int32_t fetch = lastFetch(items);
  const int32_t store = storeActionFor(fetch);
  // A literal, a call or the value of a ?:, && or || is no storage: storing nothing would
  // leave the target and the value on the stack, and taking back the last action of a ?:
  // would move where its jumps land.
  if (store < 0) throw CodeGenException("an assignment needs a variable, member or property");
  removeLastItem(items);

  if (compound) {
    compileNode(target, context, items);
    // var x += 1: the current value of the declared name is read, not declared again.
    if (fetch == ActionOp::DefineLocal && lastFetch(items) == ActionOp::DefineLocal) {
      removeLastItem(items);
      appendAction(items, ActionOp::GetVariable);
    }
  }
  compileNode(node->getChild(1), context, items);
  if (compound) appendAction(items, operatorAction(kind));

  const bool valueUsed = assignmentValueUsed(node);
  // Register 0 keeps the value for the enclosing expression.
  if (valueUsed) appendArgAction(items, ActionOp::StoreRegister, scratchRegister);
  if (store == ActionOp::SetVariable) {
    const SyntaxNode* parent = node->getParent();
    if (parent && parent->getNodeKind() == K::ExpressionList) {
      appendArgAction(items, ActionOp::StoreRegister, scratchRegister);
    }
  }
  appendAction(items, store);
  if (valueUsed) pushValue(items, std::make_unique<PushRegister>(scratchRegister));
}

}  // namespace quillora
