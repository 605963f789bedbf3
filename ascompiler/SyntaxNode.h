#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "ascompiler/SyntaxNodeKind.h"

namespace quillora {

class SyntaxNode;
using SyntaxNodePtr = std::unique_ptr<SyntaxNode>;

// One piece of a script: a kind, a text and an ordered list of owned children. The parser
// builds the tree; the code generator walks it and also edits it in place (kinds, texts,
// statement flags, children), which is why the editing operations exist.
class SyntaxNode {
 public:
  explicit SyntaxNode(int32_t kind, std::string_view text = {});
  virtual ~SyntaxNode();  // releases the whole subtree

  SyntaxNode(const SyntaxNode&) = delete;
  SyntaxNode& operator=(const SyntaxNode&) = delete;

  // Destroys this node and its subtree. It does not detach the node from a parent: take a child
  // out with removeChild or replaceChild first.
  void release();

  int32_t getNodeKind() const { return kind_; }
  void setNodeKind(int32_t kind) { kind_ = kind; }
  const std::string& getText() const { return text_; }
  void setText(std::string_view text) { text_ = text; }
  int32_t getStatementFlag() const { return statementFlag_; }
  void setStatementFlag(int32_t flag) { statementFlag_ = flag; }

  // Null when index is not below the child count.
  SyntaxNode* getChild(uint32_t index) const;
  // Stores node at index and hands back the old child; refuses (returns null, leaves node with
  // the caller) when index is not below the child count.
  SyntaxNodePtr replaceChild(uint32_t index, SyntaxNodePtr&& node);
  // Appends and returns the new child count.
  uint32_t addChild(SyntaxNodePtr node);
  // Inserts before index; refuses (false, node stays with the caller) when index is not below
  // the child count, since appending is addChild's job.
  bool insertChild(uint32_t index, SyntaxNodePtr&& node);
  // Takes the child out and hands it to the caller; null when index is out of range.
  SyntaxNodePtr removeChild(uint32_t index);
  // Last index at which that very node is a child, -1 when it is none.
  int32_t indexOfChild(const SyntaxNode* node) const;

  SyntaxNode* getParent() const { return parent_; }
  void setParent(SyntaxNode* parent) { parent_ = parent; }
  uint32_t getChildCount() const { return childCount_; }
  uint32_t getChildCapacity() const { return childCapacity_; }
  // For reading children in bulk; valid until the child list changes.
  SyntaxNode* const* getChildren() const { return children_.get(); }

  // Display string, e.g. "Identifier = x; "; valid until the next call or destruction.
  const std::string& toString();

  // Same kind and text, no children, statement flag 0, no parent.
  SyntaxNodePtr clone() const;
  SyntaxNodePtr cloneTree() const;

 private:
  void growIfFull();

  int32_t kind_;
  int32_t statementFlag_ = 0;
  std::string text_;
  std::string displayText_;
  SyntaxNode* parent_ = nullptr;
  // Owned children. A plain array rather than a vector because readers get the array itself
  // and the growth steps (4, 9, 19, ...) are part of the node's contract.
  std::unique_ptr<SyntaxNode*[]> children_;
  uint32_t childCount_ = 0;
  uint32_t childCapacity_ = 4;
};

// Releases node and its subtree; does nothing on null.
void releaseSyntaxNode(SyntaxNode* node);

SyntaxNodePtr makeNode(int32_t kind);
SyntaxNodePtr makeTextNode(int32_t kind, std::string_view text);
SyntaxNodePtr makeBinaryNode(int32_t kind, SyntaxNodePtr left, SyntaxNodePtr right);

}  // namespace quillora
