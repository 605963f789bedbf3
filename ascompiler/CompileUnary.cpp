// Unary operators and the prefix increment and decrement. SWF 5 has no complement, negation
// or unary plus action: complement is an exclusive or with all 32 bits set, negation is a
// subtraction from 0, and a sign in front of a number literal is folded into the literal.
#include <cstdint>
#include <limits>
#include <string>
#include <string_view>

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

constexpr double allBits32 = 4294967295.0;  // 2^32 - 1: x ^ this is ~x on the player's 32 bits

bool isDecimalFraction(std::string_view text) {
  const bool hex = text.size() >= 2 && text[0] == '0' && (text[1] == 'x' || text[1] == 'X');
  return !hex && text.find('.') != std::string_view::npos;
}

}  // namespace

void ActionScriptCompiler::compileBitNot(SyntaxNode* node, CodeGenContext& context, ItemList& items) {
  compileNode(node->getChild(0), context, items);
  pushValue(items, std::make_unique<PushDouble>(allBits32));
  appendAction(items, ActionOp::BitXor);
  popWhenStatement(node, items);
}

void ActionScriptCompiler::compileUnarySign(SyntaxNode* node, CodeGenContext& context, ItemList& items) {
  SyntaxNode* operand = node->getChild(0);
  const bool negate = node->getNodeKind() == K::UnaryMinus;

  if (operand && operand->getNodeKind() == K::Number) {
    const std::string& text = operand->getText();
    PushValuePtr literal = numberLiteralValue(text);
    if (literal->type() == PushValue::Integer) {
      // Whole numbers stay integers, 0 the double 0.0 as every count is pushed; negating
      // the most negative integer leaves the 32-bit range.
      const int64_t c = static_cast<const PushInteger&>(*literal).value();
      const int64_t signedValue = negate ? -c : c;
      if (signedValue > std::numeric_limits<int32_t>::max()) {
        pushValue(items, std::make_unique<PushDouble>(static_cast<double>(signedValue)));
      } else {
        pushCount(items, static_cast<int32_t>(signedValue));
      }
    } else {
      // A decimal fraction keeps its sign, even on 0.0. Otherwise the double is "0" (a
      // count of 0 like the integers) or a whole number beyond 32 bits or with an exponent.
      const double d = static_cast<const PushDouble&>(*literal).value();
      if (!isDecimalFraction(text) && d == 0.0) {
        pushCount(items, 0);
      } else {
        pushValue(items, std::make_unique<PushDouble>(negate ? -d : d));
      }
    }
  } else if (!negate) {
    // The player converts where the value is used; unary plus adds nothing.
    compileNode(operand, context, items);
  } else {
    pushValue(items, std::make_unique<PushDouble>(0.0));
    compileNode(operand, context, items);
    appendAction(items, ActionOp::Subtract);
  }
  popWhenStatement(node, items);
}

void ActionScriptCompiler::compilePreIncrement(SyntaxNode* node, CodeGenContext& context, ItemList& items) {
  SyntaxNode* operand = node->getChild(0);
  const bool statement = node->getStatementFlag() == 1;
  checkRepeatedOperandNesting(node);

  compileNode(operand, context, items);
  const int32_t store = storeActionFor(lastFetch(items));
  // Members and properties are stored where they were read (SetMember, SetProperty);
  // anything else (a literal, a call, the value of a ?:, && or ||) has no place to store
  // into.
  if (store < 0 || store == ActionOp::DefineLocal) {
    throw CodeGenException(node->getNodeKind() == K::PreIncrement
                               ? "++ needs a variable, member or property"
                               : "-- needs a variable, member or property");
  }
  removeLastItem(items);
  compileNode(operand, context, items);
  appendAction(items, node->getNodeKind() == K::PreIncrement ? ActionOp::Increment : ActionOp::Decrement);
  if (!statement) appendArgAction(items, ActionOp::StoreRegister, scratchRegister);
  appendAction(items, store);
  // The new value is the expression's result.
  if (!statement) pushValue(items, std::make_unique<PushRegister>(scratchRegister));
}

}  // namespace quillora
