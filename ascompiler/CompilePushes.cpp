// Pushes, literals and names: how every value reaches the stack, and the leaves of an
// expression (numbers, strings, folded constants, identifiers, var declarations).
#include <locale.h>

#include <charconv>
#include <cmath>
#include <cstdlib>
#include <limits>
#include <string>

#include "ascompiler/ActionScriptCompiler.h"
#include "ascompiler/SyntaxNode.h"
#include "ascompiler/SyntaxNodeKind.h"
#include "ascompiler/codegen/ActionOp.h"
#include "ascompiler/codegen/CodeGenContext.h"
#include "ascompiler/StorageActions.h"
#include "ascompiler/codegen/ItemList.h"
#include "ascompiler/codegen/PushItem.h"
#include "ascompiler/codegen/PushValues.h"

namespace quillora {

namespace K = SyntaxNodeKind;

namespace {

int digitValue(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  return -1;
}

bool hasHexPrefix(std::string_view text) {
  return text.size() >= 2 && text[0] == '0' && (text[1] == 'x' || text[1] == 'X');
}

// The decimal conversion of C's strtod, but always with the "C" locale's decimal point:
// the desktop's locale must not turn 2.5 into 2.
double parseDecimal(const std::string& text) {
  static const locale_t cLocale = newlocale(LC_ALL_MASK, "C", locale_t(nullptr));
  if (cLocale) return strtod_l(text.c_str(), nullptr, cLocale);
  // Without a locale object: the same syntax, but a value out of range reads as 0.
  double value = 0;
  std::from_chars(text.data(), text.data() + text.size(), value);
  return value;
}

// An integer when the value is whole and fits 32 bits, else the double.
PushValuePtr wholeNumber(double value) {
  if (value >= std::numeric_limits<int32_t>::min() && value <= std::numeric_limits<int32_t>::max() &&
      std::trunc(value) == value) {
    return std::make_unique<PushInteger>(static_cast<int32_t>(value));
  }
  return std::make_unique<PushDouble>(value);
}

}  // namespace

int32_t parseIntegerLiteral(std::string_view text) {
  uint32_t base = 10;
  size_t i = 0;
  if (hasHexPrefix(text)) {
    base = 16;
    i = 2;
  }
  uint32_t result = 0;  // unsigned: wraps like 32-bit two's complement, without overflow traps
  for (; i < text.size(); ++i) {
    const int value = digitValue(text[i]);
    if (value < 0) break;
    result = result * base + static_cast<uint32_t>(value);
  }
  return static_cast<int32_t>(result);
}

PushValuePtr numberLiteralValue(std::string_view text) {
  if (text == "0") return std::make_unique<PushDouble>(0.0);
  if (hasHexPrefix(text)) {
    // Hexadecimal literals are whole numbers; 0xFFFFFFFF is 4294967295, a double, not -1.
    double value = 0;
    for (size_t i = 2; i < text.size() && digitValue(text[i]) >= 0; ++i)
      value = value * 16 + digitValue(text[i]);
    return wholeNumber(value);
  }
  // A literal with a decimal point is always a double, even 2.0.
  if (text.find('.') != std::string_view::npos)
    return std::make_unique<PushDouble>(parseDecimal(std::string(text)));
  // Digits, perhaps with an exponent: 1e5 is the number 100000 (not a hexadecimal reading
  // of its letters), and a decimal beyond 32 bits keeps its value as a double.
  return wholeNumber(parseDecimal(std::string(text)));
}

void ActionScriptCompiler::pushValue(ItemList& items, PushValuePtr value) {
  PushItem* push = lastPush(items);
  if (push && !push->endsBranch()) {
    push->append(std::move(value));
  } else {
    items.push_back(std::make_unique<PushItem>(std::move(value)));
  }
}

void ActionScriptCompiler::pushString(ItemList& items, CodeGenContext& context, const std::string& text) {
  const int32_t index = context.poolUsed ? context.indexOfConstant(text) : -1;
  if (index >= 0) {
    pushValue(items, std::make_unique<PushConstant>(index));
  } else {
    pushValue(items, std::make_unique<PushString>(text));
  }
}

void ActionScriptCompiler::pushCount(ItemList& items, int32_t n) {
  if (n != 0) {
    pushValue(items, std::make_unique<PushInteger>(n));
  } else {
    pushValue(items, std::make_unique<PushDouble>(0.0));
  }
}

void ActionScriptCompiler::compileNumber(SyntaxNode* node, CodeGenContext&, ItemList& items) {
  pushValue(items, numberLiteralValue(node->getText()));
  popWhenStatement(node, items);
}

void ActionScriptCompiler::compileString(SyntaxNode* node, CodeGenContext& context, ItemList& items) {
  pushString(items, context, node->getText());
  popWhenStatement(node, items);
}

void ActionScriptCompiler::compileConstant(SyntaxNode* node, CodeGenContext&, ItemList& items) {
  if (PushValuePtr value = foldedConstantValue(node->getText())) pushValue(items, std::move(value));
  popWhenStatement(node, items);
}

void ActionScriptCompiler::compileIdentifier(SyntaxNode* node, CodeGenContext& context, ItemList& items) {
  const std::string& name = node->getText();
  if (name == "null") {
    pushValue(items, std::make_unique<PushNull>());
  } else if (name == "true" || name == "false") {
    pushValue(items, std::make_unique<PushBoolean>(name == "true"));
  } else if (isProperty(name)) {
    if (context.hasScopeName("setProperty")) {
      // The property argument of SetProperty is the index alone, inside a with block too.
      pushCount(items, propertyIndex(name));
    } else if (context.hasScopeName("With")) {
      // The player resolves the name in the with scope.
      pushString(items, context, name);
      appendAction(items, ActionOp::GetVariable);
    } else {
      pushString(items, context, std::string());  // the current clip
      pushCount(items, propertyIndex(name));
      appendAction(items, ActionOp::GetProperty);
    }
  } else {
    pushString(items, context, name);
    appendAction(items, ActionOp::GetVariable);
  }
  popWhenStatement(node, items);
}

void ActionScriptCompiler::compileDefineVariable(SyntaxNode* node, CodeGenContext& context, ItemList& items) {
  pushString(items, context, node->getText());
  // As the target of an assignment the declaration takes the assigned value: the
  // assignment moves this DefineLocal after the value. Alone (var x;) it declares the
  // name without a value, which is DefineLocal2.
  const SyntaxNode* parent = node->getParent();
  const bool assigned = parent && parent->getNodeKind() >= K::Assign &&
                        parent->getNodeKind() <= K::AssignBitXor && parent->getChild(0) == node;
  appendAction(items, assigned ? ActionOp::DefineLocal : ActionOp::DefineLocal2);
}

}  // namespace quillora
