// Which compile operation handles which node kind. One row per kind; a kind without a row
// compiles to nothing. Each row names a member of ActionScriptCompiler defined in the
// source file of its construct.
#include <array>

#include "ascompiler/ActionScriptCompiler.h"
#include "ascompiler/SyntaxNodeKind.h"

namespace quillora {

namespace {

// The handler is a pointer to a member function, so it needs a compiler object to be called on,
// and every handler in the table must have the same signature.
struct NodeCompilerRow {
  int32_t kind;
  ActionScriptCompiler::NodeCompiler compile;
};

using C = ActionScriptCompiler;
namespace K = SyntaxNodeKind;

// Row order has no effect, because buildTable places each row by its kind. Where several kinds
// share a handler, the handler can read the node's kind to tell them apart: compileUnarySign
// negates only for UnaryMinus, and compilePreIncrement chooses between Increment and Decrement. If
// a kind were listed twice, the later row would win.
const NodeCompilerRow nodeCompilerRows[] = {
    {K::Array, &C::compileScript},
    {K::Button, &C::compileScript},
    {K::MovieClip, &C::compileScript},
    {K::List, &C::compileList},
    {K::ExpressionList, &C::compileExpressionList},
    {K::Break, &C::compileBreak},
    {K::Continue, &C::compileContinue},
    {K::Constant, &C::compileConstant},
    {K::Number, &C::compileNumber},
    {K::String, &C::compileString},
    {K::Identifier, &C::compileIdentifier},
    {K::DefineVariable, &C::compileDefineVariable},
    // Control flow.
    {K::If, &C::compileIf},
    {K::For, &C::compileFor},
    {K::While, &C::compileWhile},
    {K::DoWhile, &C::compileDoWhile},
    {K::With, &C::compileWith},
    {K::Conditional, &C::compileConditional},
    // Operators and assignments.
    {K::Subscript, &C::compileSubscript},
    {K::DefineAttribute, &C::compileDefineAttribute},
    {K::Add, &C::compileBinary},
    {K::Subtract, &C::compileBinary},
    {K::Multiply, &C::compileBinary},
    {K::Divide, &C::compileBinary},
    {K::Modulo, &C::compileBinary},
    {K::ShiftLeft, &C::compileBinary},
    {K::ShiftRight, &C::compileBinary},
    {K::ShiftRightUnsigned, &C::compileBinary},
    {K::BitAnd, &C::compileBinary},
    {K::BitOr, &C::compileBinary},
    {K::BitXor, &C::compileBinary},
    {K::LogicalAnd, &C::compileBinary},
    {K::LogicalOr, &C::compileBinary},
    {K::Equal, &C::compileBinary},
    {K::NotEqual, &C::compileBinary},
    {K::Greater, &C::compileBinary},
    {K::Less, &C::compileBinary},
    {K::GreaterEqual, &C::compileBinary},
    {K::LessEqual, &C::compileBinary},
    {K::Instanceof, &C::compileBinary},
    {K::LogicalNot, &C::compileNot},
    {K::PostIncrement, &C::compilePostIncrement},
    {K::PostDecrement, &C::compilePostIncrement},
    {K::Assign, &C::compileAssignment},
    {K::AssignAdd, &C::compileAssignment},
    {K::AssignSubtract, &C::compileAssignment},
    {K::AssignMultiply, &C::compileAssignment},
    {K::AssignDivide, &C::compileAssignment},
    {K::AssignModulo, &C::compileAssignment},
    {K::AssignShiftLeft, &C::compileAssignment},
    {K::AssignShiftRight, &C::compileAssignment},
    {K::AssignShiftRightUnsigned, &C::compileAssignment},
    {K::AssignBitAnd, &C::compileAssignment},
    {K::AssignBitOr, &C::compileAssignment},
    {K::AssignBitXor, &C::compileAssignment},
    {K::Delete, &C::compileDelete},
    // Unary operators.
    {K::BitNot, &C::compileBitNot},
    {K::UnaryPlus, &C::compileUnarySign},
    {K::UnaryMinus, &C::compileUnarySign},
    {K::PreIncrement, &C::compilePreIncrement},
    {K::PreDecrement, &C::compilePreIncrement},
    // Calls, member chains, construction.
    {K::Function, &C::compileCall},
    {K::Value, &C::compileValue},
    {K::Attribute, &C::compileAttribute},
    {K::Method, &C::compileMethod},
    {K::NewObject, &C::compileNewObject},
    {K::DefineArray, &C::compileArrayLiteral},
    {K::DefineObject, &C::compileObjectLiteral},
    // Functions, handlers, for..in.
    {K::Return, &C::compileReturn},
    {K::DefineFunction, &C::compileFunctionDefinition},
    {K::DefineMethod, &C::compileFunctionLiteral},
    {K::OnClipEvent, &C::compileEventHandler},
    {K::On, &C::compileEventHandler},
    {K::ForIn, &C::compileForIn},
};

// Spreads the rows over an array indexed by kind, so that finding a handler takes one array access
// instead of a search through the rows.
std::array<ActionScriptCompiler::NodeCompiler, K::Count> buildTable() {
  // The empty braces set every slot to null, which is how a kind without a row is recognised
  // later. Without them the slots would hold indeterminate pointers.
  std::array<ActionScriptCompiler::NodeCompiler, K::Count> table{};
  // The index is not checked here, so the kind in each row must lie between 0 and K::Count - 1.
  for (const NodeCompilerRow& row : nodeCompilerRows) table[static_cast<size_t>(row.kind)] = row.compile;
  return table;
}

}  // namespace

// Null stands both for a kind without a row and for a number outside the table, so the caller has
// to test the result before calling through it.
ActionScriptCompiler::NodeCompiler ActionScriptCompiler::nodeCompiler(int32_t kind) {
  // Built on the first call and only read after that. The language runs this initialisation once,
  // even if several threads arrive together.
  static const std::array<NodeCompiler, K::Count> table = buildTable();
  // setNodeKind accepts any integer, so the range is tested before the cast: -1 would become a
  // huge size_t, and K::Count is already one past the last slot.
  if (kind < 0 || kind >= K::Count) return nullptr;
  return table[static_cast<size_t>(kind)];
}

}  // namespace quillora
