/*
 * Implements the script tree, in which a parent owns its children through raw pointers in a
 * growable array and each child points back without owning. Nodes enter and leave as unique
 * pointers: adding releases the pointer into the array and sets the parent, removing wraps it
 * again and clears the parent. The slots below the child count are never null, so the editing
 * methods need a non-null node. Copying and the display text build on the same parts.
 */
#include "ascompiler/SyntaxNode.h"

#include <algorithm>

namespace quillora {

// Indexed by kind number, so the order must match SyntaxNodeKind. A missing entry would still
// compile and leave a null pointer at the end, which toString cannot assign to a string.
const std::array<const char*, SyntaxNodeKind::Count> syntaxNodeKindNames = {
    "NoOp",
    "Array",
    "Button",
    "MovieClip",
    "List",
    "ExpressionList",
    "if",
    "for",
    "for..in",
    "while",
    "do..while",
    "With",
    "OnClipEvent",
    "On",
    "Break",
    "Return",
    "Continue",
    "Value",
    "Constant",
    "Number",
    "String",
    "Identifier",
    "Attribute",
    "Method",
    "Function",
    "NewObject",
    "Subscript",
    "Define Variable",
    "Define Array",
    "Define Function",
    "Define Attribute",
    "Define Method",
    "Define Object",
    "+",
    "-",
    "*",
    "/",
    "%",
    "<<",
    ">>",
    ">>>",
    "&",
    "|",
    "^",
    "&&",
    "||",
    "==",
    "!=",
    ">",
    "<",
    ">=",
    "<=",
    "?",
    "!",
    "~",
    "+x",
    "-x",
    "++x",
    "--x",
    "x++",
    "x--",
    "=",
    "+=",
    "-=",
    "*=",
    "/=",
    "%=",
    "<<=",
    ">>=",
    ">>>=",
    "&=",
    "|=",
    "^=",
    "delete",
    "instanceof",
};

// The 4 must agree with the initial childCapacity_ in the class, because growIfFull trusts that
// number.
SyntaxNode::SyntaxNode(int32_t kind, std::string_view text)
    : kind_(kind), text_(text), children_(new SyntaxNode*[4]()) {}

// The array's own pointer frees only the slots, so the children are deleted here, each deleting
// its own subtree in turn.
SyntaxNode::~SyntaxNode() {
  for (uint32_t i = 0; i < childCount_; ++i) {
    delete children_[i];
  }
}

// The node must have been created with new, and no unique pointer may still own it.
void SyntaxNode::release() {
  delete this;
}

void releaseSyntaxNode(SyntaxNode* node) {
  if (node != nullptr) {
    node->release();
  }
}

SyntaxNode* SyntaxNode::getChild(uint32_t index) const {
  return index < childCount_ ? children_[index] : nullptr;
}

SyntaxNodePtr SyntaxNode::replaceChild(uint32_t index, SyntaxNodePtr&& node) {
  if (index >= childCount_) {
    return nullptr;
  }
  SyntaxNodePtr old(children_[index]);
  old->setParent(nullptr);
  node->setParent(this);
  children_[index] = node.release();
  return old;
}

void SyntaxNode::growIfFull() {
  if (childCount_ < childCapacity_) {
    return;
  }
  const uint32_t capacity = childCapacity_ * 2 + 1;
  // Allocated before any member changes, so a failed allocation leaves the node as it was.
  std::unique_ptr<SyntaxNode*[]> grown(new SyntaxNode*[capacity]());
  std::copy(children_.get(), children_.get() + childCount_, grown.get());
  children_ = std::move(grown);
  childCapacity_ = capacity;
}

uint32_t SyntaxNode::addChild(SyntaxNodePtr node) {
  growIfFull();
  node->setParent(this);
  children_[childCount_++] = node.release();
  return childCount_;
}

bool SyntaxNode::insertChild(uint32_t index, SyntaxNodePtr&& node) {
  if (index >= childCount_) {
    return false;
  }
  growIfFull();
  // Shifts from the back because the ranges overlap. Inserting n at 1 into a, b, c moves c to slot
  // 3, then b to slot 2, giving a, n, b, c. The write one past the old end is why growIfFull runs
  // first.
  std::copy_backward(children_.get() + index, children_.get() + childCount_,
                     children_.get() + childCount_ + 1);
  node->setParent(this);
  children_[index] = node.release();
  ++childCount_;
  return true;
}

SyntaxNodePtr SyntaxNode::removeChild(uint32_t index) {
  if (index >= childCount_) {
    return nullptr;
  }
  SyntaxNodePtr child(children_[index]);
  child->setParent(nullptr);
  std::copy(children_.get() + index + 1, children_.get() + childCount_, children_.get() + index);
  children_[--childCount_] = nullptr;
  return child;
}

int32_t SyntaxNode::indexOfChild(const SyntaxNode* node) const {
  // Counts down to 1 and uses i - 1, since an unsigned index could never drop below 0 to end the
  // loop.
  for (uint32_t i = childCount_; i > 0; --i) {
    if (children_[i - 1] == node) {
      return static_cast<int32_t>(i - 1);
    }
  }
  return -1;
}

const std::string& SyntaxNode::toString() {
  // A kind set from outside the table must not read past it.
  if (kind_ >= 0 && kind_ < SyntaxNodeKind::Count) {
    displayText_ = syntaxNodeKindNames[static_cast<size_t>(kind_)];
  } else {
    displayText_.clear();
    displayText_.append(1, '<').append(std::to_string(kind_)).append(1, '>');
  }
  // A string shows its quotes even when empty, while other kinds leave out an empty text.
  if (kind_ == SyntaxNodeKind::String) {
    displayText_.append(" = \"").append(text_).append("\"; ");
  } else if (!text_.empty()) {
    displayText_.append(" = ").append(text_).append("; ");
  }
  return displayText_;
}

SyntaxNodePtr SyntaxNode::clone() const {
  return std::make_unique<SyntaxNode>(kind_, text_);
}

// Statement flags are not carried over: every node in the copy starts with 0.
SyntaxNodePtr SyntaxNode::cloneTree() const {
  SyntaxNodePtr copy = clone();
  for (uint32_t i = 0; i < childCount_; ++i) {
    copy->addChild(children_[i]->cloneTree());
  }
  return copy;
}

SyntaxNodePtr makeNode(int32_t kind) {
  return std::make_unique<SyntaxNode>(kind);
}

SyntaxNodePtr makeTextNode(int32_t kind, std::string_view text) {
  return std::make_unique<SyntaxNode>(kind, text);
}

// The left operand becomes child 0 and the right child 1; neither may be null.
SyntaxNodePtr makeBinaryNode(int32_t kind, SyntaxNodePtr left, SyntaxNodePtr right) {
  SyntaxNodePtr node = makeNode(kind);
  node->addChild(std::move(left));
  node->addChild(std::move(right));
  return node;
}

}  // namespace quillora
