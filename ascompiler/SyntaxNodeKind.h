/*
 * Numbers the node kinds from 0 to 74 without gaps, so that a kind can index an array of Count
 * entries directly. The tree rewrite switches on these values and also changes a node's kind in
 * place. Some of them travel on into generated items: an event handler item carries 12 or 13 as
 * its code and chooses its record layout by it. Inserting or reordering kinds means reordering the
 * name table to match.
 */
#pragma once

#include <array>
#include <cstdint>

namespace quillora {

// Node kinds of the ActionScript syntax tree. They are plain numbers shared by the parser and
// the code generator; each is an index into syntaxNodeKindNames.
namespace SyntaxNodeKind {
// Also what the rewrite leaves where it took something out: a hoisted function definition, or the
// two leaves of a folded constant.
constexpr int32_t NoOp = 0;
// Array, Button, MovieClip and List count as blocks in the rewrite: a function definition moves to
// the front of the innermost one.
constexpr int32_t Array = 1;
constexpr int32_t Button = 2;
constexpr int32_t MovieClip = 3;
constexpr int32_t List = 4;
constexpr int32_t ExpressionList = 5;
constexpr int32_t If = 6;
constexpr int32_t For = 7;
constexpr int32_t ForIn = 8;
constexpr int32_t While = 9;
constexpr int32_t DoWhile = 10;
constexpr int32_t With = 11;
constexpr int32_t OnClipEvent = 12;
constexpr int32_t On = 13;
constexpr int32_t Break = 14;
constexpr int32_t Return = 15;
constexpr int32_t Continue = 16;
constexpr int32_t Value = 17;
// The rewrite produces it from the first two children of a Value when they name a known constant;
// its text is the joined key, such as Math.PI.
constexpr int32_t Constant = 18;
constexpr int32_t Number = 19;
constexpr int32_t String = 20;
constexpr int32_t Identifier = 21;
constexpr int32_t Attribute = 22;
constexpr int32_t Method = 23;
constexpr int32_t Function = 24;
constexpr int32_t NewObject = 25;
constexpr int32_t Subscript = 26;
constexpr int32_t DefineVariable = 27;
constexpr int32_t DefineArray = 28;
constexpr int32_t DefineFunction = 29;
constexpr int32_t DefineAttribute = 30;
constexpr int32_t DefineMethod = 31;
constexpr int32_t DefineObject = 32;
constexpr int32_t Add = 33;
constexpr int32_t Subtract = 34;
constexpr int32_t Multiply = 35;
constexpr int32_t Divide = 36;
constexpr int32_t Modulo = 37;
constexpr int32_t ShiftLeft = 38;
constexpr int32_t ShiftRight = 39;
constexpr int32_t ShiftRightUnsigned = 40;
constexpr int32_t BitAnd = 41;
constexpr int32_t BitOr = 42;
constexpr int32_t BitXor = 43;
constexpr int32_t LogicalAnd = 44;
constexpr int32_t LogicalOr = 45;
constexpr int32_t Equal = 46;
constexpr int32_t NotEqual = 47;
constexpr int32_t Greater = 48;
constexpr int32_t Less = 49;
constexpr int32_t GreaterEqual = 50;
constexpr int32_t LessEqual = 51;
constexpr int32_t Conditional = 52;
constexpr int32_t LogicalNot = 53;
constexpr int32_t BitNot = 54;
constexpr int32_t UnaryPlus = 55;
constexpr int32_t UnaryMinus = 56;
constexpr int32_t PreIncrement = 57;
constexpr int32_t PreDecrement = 58;
constexpr int32_t PostIncrement = 59;
constexpr int32_t PostDecrement = 60;
constexpr int32_t Assign = 61;
constexpr int32_t AssignAdd = 62;
constexpr int32_t AssignSubtract = 63;
constexpr int32_t AssignMultiply = 64;
constexpr int32_t AssignDivide = 65;
constexpr int32_t AssignModulo = 66;
constexpr int32_t AssignShiftLeft = 67;
constexpr int32_t AssignShiftRight = 68;
constexpr int32_t AssignShiftRightUnsigned = 69;
constexpr int32_t AssignBitAnd = 70;
constexpr int32_t AssignBitOr = 71;
constexpr int32_t AssignBitXor = 72;
constexpr int32_t Delete = 73;
constexpr int32_t Instanceof = 74;

// One past the last kind, 74 + 1. A kind added at the end must raise it, or that kind has no slot
// in the name table.
constexpr int32_t Count = 75;
}  // namespace SyntaxNodeKind

// Display names, indexed by node kind.
extern const std::array<const char*, SyntaxNodeKind::Count> syntaxNodeKindNames;

}  // namespace quillora
