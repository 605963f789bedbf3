// The frame of code generation: the dispatcher, statement marking, script roots and
// sequences, the loop placeholders and the constant-pool pre-pass.
#include <string>

#include "ascompiler/ActionScriptCompiler.h"
#include "ascompiler/SyntaxNode.h"
#include "ascompiler/SyntaxNodeKind.h"
#include "ascompiler/codegen/ActionOp.h"
#include "ascompiler/codegen/CodeGenContext.h"
#include "ascompiler/codegen/CodeGenException.h"
#include "ascompiler/codegen/ConstantPoolItem.h"
#include "ascompiler/codegen/ItemList.h"
#include "ascompiler/codegen/ScriptBlockItem.h"

namespace quillora {

namespace K = SyntaxNodeKind;

void ActionScriptCompiler::compileNode(SyntaxNode* node, CodeGenContext& context, ItemList& items) {
  if (!node) return;
  if (NodeCompiler compile = nodeCompiler(node->getNodeKind())) (this->*compile)(node, context, items);
}

void ActionScriptCompiler::markStatement(SyntaxNode* node) {
  if (!node) return;
  node->setStatementFlag(1);
  // The parts of a block are statements, and so is each part of a comma list standing as
  // a statement (a++, f(); or a for clause): nobody takes their values, and a value left
  // unpopped would stay on the stack, where an enclosing for..in takes it for a name.
  if (node->getNodeKind() != K::List && node->getNodeKind() != K::ExpressionList) return;
  for (uint32_t i = 0; i < node->getChildCount(); ++i) markStatement(node->getChild(i));
}

void ActionScriptCompiler::compileScript(SyntaxNode* node, CodeGenContext& context, ItemList& items) {
  ItemList block;
  // Button and clip handlers carry the pool in each of their records instead: the player
  // runs every record as an action list of its own.
  if (node->getNodeKind() == K::Array && context.poolUsed) {
    block.push_back(std::make_unique<ConstantPoolItem>(context.constantPool));
  }
  const int32_t kind = node->getNodeKind();
  for (uint32_t i = 0; i < node->getChildCount(); ++i) {
    SyntaxNode* child = node->getChild(i);
    markStatement(child);
    const size_t first = block.size();
    compileNode(child, context, block);
    // Button and clip scripts are lists of event records: a plain statement (or a handler
    // of the other kind) among them would be written where the player reads a record.
    if (kind == K::Array) continue;
    const int32_t handlerKind = kind == K::Button ? K::On : K::OnClipEvent;
    for (size_t at = first; at < block.size(); ++at) {
      if (block[at]->code() != handlerKind) {
        throw CodeGenException(kind == K::Button ? "a button script may hold only on() handlers"
                                                 : "a clip script may hold only onClipEvent() handlers");
      }
    }
  }
  items.push_back(std::make_unique<ScriptBlockItem>(kind, std::move(block)));
}

void ActionScriptCompiler::compileList(SyntaxNode* node, CodeGenContext& context, ItemList& items) {
  for (uint32_t i = 0; i < node->getChildCount(); ++i) {
    SyntaxNode* child = node->getChild(i);
    markStatement(child);
    compileNode(child, context, items);
  }
}

void ActionScriptCompiler::compileExpressionList(SyntaxNode* node, CodeGenContext& context, ItemList& items) {
  for (uint32_t i = 0; i < node->getChildCount(); ++i) compileNode(node->getChild(i), context, items);
}

void ActionScriptCompiler::compileBreak(SyntaxNode*, CodeGenContext&, ItemList& items) {
  appendArgAction(items, ActionOp::Break, 0);
}

void ActionScriptCompiler::compileContinue(SyntaxNode*, CodeGenContext&, ItemList& items) {
  appendArgAction(items, ActionOp::Continue, 0);
}

// The walk order fixes the pool indices, so it follows the order in which the compile
// operations push the strings.
void ActionScriptCompiler::collectConstants(SyntaxNode* node, CodeGenContext& context) {
  if (!node) return;
  const int32_t kind = node->getNodeKind();
  const std::string& text = node->getText();
  const uint32_t count = node->getChildCount();
  auto visitForward = [&](uint32_t from) {
    for (uint32_t i = from; i < count; ++i) collectConstants(node->getChild(i), context);
  };
  auto visitBackward = [&]() {
    for (uint32_t i = count; i-- > 0;) collectConstants(node->getChild(i), context);
  };

  bool scoped = false;
  if (kind == K::With) {
    context.scopeNames.emplace_back("With");
    scoped = true;
  } else if (kind == K::Function && text == "getProperty") {
    context.scopeNames.emplace_back(text);
    scoped = true;
  }

  switch (kind) {
    case K::NoOp:
      break;
    case K::Value:
      // Call suffixes push their arguments before the chain starts, the last call's first.
      for (uint32_t i = count; i-- > 0;) {
        if (node->getChild(i)->getNodeKind() == K::Function) collectConstants(node->getChild(i), context);
      }
      for (uint32_t i = 0; i < count; ++i) {
        if (node->getChild(i)->getNodeKind() != K::Function) collectConstants(node->getChild(i), context);
      }
      break;
    case K::String:
    case K::DefineVariable:
      context.addConstant(text);
      break;
    case K::Identifier: {
      const SyntaxNode* parent = node->getParent();
      const int32_t parentKind = parent ? parent->getNodeKind() : -1;
      if ((parentKind == K::OnClipEvent && clipEventBits(text) != 0) ||
          (parentKind == K::On && buttonEventBits(text) != 0)) {
        break;
      }
      if (isProperty(text)) {
        if (parentKind == K::Value && !context.hasScopeName("getProperty")) {
          if (context.hasScopeName("With")) context.addConstant(std::string());
          context.addConstant(text);
        }
        break;
      }
      if (text == "true" || text == "false" || text == "null") break;
      context.addConstant(text);
      break;
    }
    case K::Attribute:
    case K::Method:
    case K::NewObject:
      visitBackward();
      context.addConstant(text);
      break;
    case K::Function:
      if (!isBuiltinFunction(text)) {
        visitForward(0);
        if (!text.empty()) context.addConstant(text);
      } else if (text == "fscommand") {
        context.addConstant("FSCommand:");
        visitForward(0);
      } else if (text == "getURL" || text == "loadMovie" || text == "loadVariables") {
        if (count >= 1) collectConstants(node->getChild(0), context);
        if (count >= 2) collectConstants(node->getChild(1), context);
        if (count == 1) context.addConstant(std::string());
      } else if (text == "gotoAndPlay" || text == "gotoAndStop") {
        if (count > 0) collectConstants(node->getChild(count - 1), context);
      } else if (text == "print" || text == "printAsBitmap") {
        visitBackward();
      } else {
        visitForward(0);
      }
      break;
    case K::DefineArray:
      visitBackward();
      break;
    case K::DefineFunction:
      if (count > 0) collectConstants(node->getChild(count - 1), context);
      break;
    default:
      visitForward(0);
      break;
  }

  if (scoped) context.scopeNames.pop_back();
}

}  // namespace quillora
