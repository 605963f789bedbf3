#pragma once
#include <cstdint>

#include "ascompiler/SyntaxNode.h"
#include "ascompiler/SyntaxNodeKind.h"
#include "ascompiler/codegen/ActionOp.h"
#include "ascompiler/codegen/CodeGenException.h"
#include "ascompiler/codegen/ItemList.h"

namespace quillora {

// The register operators and for..in loops keep a value in for a moment.
constexpr int32_t scratchRegister = 0;

// A value nobody uses: an expression statement such as `new Object();` must not leave its
// result on the stack, where an enclosing for..in would take it for a member name.
inline void popWhenStatement(const SyntaxNode* node, ItemList& items) {
  if (node->getStatementFlag() == 1) appendAction(items, ActionOp::Pop);
}

// Assignments and increments find out what their target is by compiling it and looking at
// the action that fetched its value. Without that action the stack holds what names the
// storage (a name; an object and a member name; a target and a property index), and this
// is the action that stores a value there. -1 when the last action fetched nothing that
// can be assigned.
inline int32_t storeActionFor(int32_t getAction) {
  switch (getAction) {
    case ActionOp::GetVariable:
      return ActionOp::SetVariable;
    case ActionOp::GetMember:
      return ActionOp::SetMember;
    case ActionOp::GetProperty:
      return ActionOp::SetProperty;
    case ActionOp::DefineLocal:
      return ActionOp::DefineLocal;  // var x = v: the declaration takes the value
    default:
      return -1;
  }
}

// Increments compile their operand two or three times, compound assignments their target
// twice, so each such operator nested in another's operand multiplies the work: twenty
// levels of a[a[...]++]++ would be 3^20 compiles. Real scripts nest a few; refuse deeper
// nesting before the work explodes.
inline void checkRepeatedOperandNesting(const SyntaxNode* node) {
  constexpr int maxNesting = 8;
  int nesting = 0;
  for (const SyntaxNode* child = nullptr; node; child = node, node = node->getParent()) {
    const int32_t kind = node->getNodeKind();
    const bool repeatsOperand =
        kind == SyntaxNodeKind::PreIncrement || kind == SyntaxNodeKind::PreDecrement ||
        kind == SyntaxNodeKind::PostIncrement || kind == SyntaxNodeKind::PostDecrement ||
        (kind > SyntaxNodeKind::Assign && kind <= SyntaxNodeKind::AssignBitXor);
    // Counted when the path comes up through the repeated operand (or starts here).
    if (repeatsOperand && (!child || node->getChild(0) == child) && ++nesting > maxNesting) {
      throw CodeGenException("increments or compound assignments nested too deeply in their own operands");
    }
  }
}

}  // namespace quillora
