// The pass that changes the tree in place before any string is collected or any code is
// generated: string literals decoded, known constants folded, protocol prefixes put on the
// URL arguments of fscommand and print, named functions hoisted to the front of their block.
#include <string>
#include <vector>

#include "ascompiler/ActionScriptCompiler.h"
#include "ascompiler/SyntaxNode.h"
#include "ascompiler/SyntaxNodeKind.h"
#include "ascompiler/codegen/CodeGenContext.h"
#include "ascompiler/codegen/StringLiteral.h"

namespace quillora {

namespace K = SyntaxNodeKind;

namespace {

bool isBlock(int32_t kind) {
  return kind == K::Array || kind == K::Button || kind == K::MovieClip || kind == K::List;
}

}  // namespace

void ActionScriptCompiler::rewriteTree(SyntaxNode* node, CodeGenContext& context) {
  if (!node) return;
  const int32_t kind = node->getNodeKind();
  if (isBlock(kind)) {
    context.blockStack.push_back(node);
    context.hoistCounts.push_back(0);
  }

  // The children as they are now: a definition hoisted into this node while they are
  // walked is not walked again, and the NoOp left in its place is not walked at all.
  const std::vector<SyntaxNode*> children(node->getChildren(), node->getChildren() + node->getChildCount());
  for (SyntaxNode* child : children) rewriteTree(child, context);

  switch (kind) {
    case K::String: {
      // Escapes are decoded once, here, so that the pool, the pushes and the URL actions
      // all see the characters the script means. A key leaf of on(keyPress ...) keeps its
      // code-page character: its first byte is the key code.
      std::string text = decodeStringLiteral(node->getText());
      const SyntaxNode* parent = node->getParent();
      if (!(parent && parent->getNodeKind() == K::On)) text = encodeForMovie(text, context.version);
      node->setText(text);
      break;
    }
    case K::Value: {
      SyntaxNode* object = node->getChild(0);
      SyntaxNode* member = node->getChild(1);
      if (!object || !member || object->getNodeKind() != K::Identifier ||
          member->getNodeKind() != K::Attribute) {
        break;
      }
      const std::string key = object->getText() + "." + member->getText();
      if (!foldedConstants_.count(key)) break;
      if (node->getChildCount() == 2) {
        node->setNodeKind(K::Constant);
        node->setText(key);
        object->setNodeKind(K::NoOp);
        member->setNodeKind(K::NoOp);
      } else {
        // Further suffixes (Math.PI.toString()) still apply to the constant's value: only
        // the two leading nodes become the constant.
        node->replaceChild(0, makeTextNode(K::Constant, key));
        node->removeChild(1);
      }
      break;
    }
    case K::DefineFunction: {
      SyntaxNode* parent = node->getParent();
      if (!parent || context.blockStack.empty()) break;
      SyntaxNode* block = context.blockStack.back();
      const int32_t index = parent->indexOfChild(node);
      if (index < 0) break;
      SyntaxNodePtr definition = parent->replaceChild(static_cast<uint32_t>(index), makeNode(K::NoOp));
      const auto at = static_cast<uint32_t>(context.hoistCounts.back()++);
      if (!block->insertChild(at, std::move(definition))) block->addChild(std::move(definition));
      break;
    }
    case K::Function: {
      const std::string& name = node->getText();
      if (name == "fscommand") {
        SyntaxNode* command = node->getChild(0);
        if (command && command->getNodeKind() == K::String)
          command->setText("FSCommand:" + command->getText());
      } else if (name == "print" || name == "printAsBitmap") {
        SyntaxNode* bounds = node->getChild(1);
        if (!bounds) break;
        const std::string prefix = name == "print" ? "print:" : "printasbitmap:";
        bounds->setText(bounds->getText() == "bmovie" ? prefix : prefix + "#" + bounds->getText());
      }
      break;
    }
    default:
      break;
  }

  if (isBlock(kind)) {
    context.blockStack.pop_back();
    context.hoistCounts.pop_back();
  }
}

}  // namespace quillora
