/*
 * Checks how syntax nodes print, store their children and hand over ownership. Small trees are
 * built with the factories or listOf, edited through the child methods, and compared as treeDump
 * text, which shows kind, text and order at once. Parent pointers, capacity and emptied slots
 * don't appear in that text, so they are checked separately. A node that leaves its tree must come
 * back without a parent, and one that is refused must stay with the caller.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "FrontEndTestSupport.h"
#include "ascompiler/SyntaxNode.h"

namespace quillora {
namespace {

using test::treeDump;

// Each child's text is its starting index, so a dump taken after an edit shows which children
// moved. A count of 0 gives an empty list.
SyntaxNodePtr listOf(int count) {
  SyntaxNodePtr list = makeNode(SyntaxNodeKind::List);
  for (int i = 0; i < count; ++i) {
    list->addChild(makeTextNode(SyntaxNodeKind::Number, std::to_string(i)));
  }
  return list;
}

TEST(SyntaxNode, FactoriesAndDisplayStrings) {
  struct Case {
    SyntaxNodePtr node;
    std::string display;
  };
  // Text kinds print as name, equals sign and text, with quotes for strings even when empty. Kinds
  // 75 and -1 print as the number in angle brackets, so toString has to catch a negative kind
  // before using it as an index into syntaxNodeKindNames.
  Case cases[] = {
      {makeNode(SyntaxNodeKind::Break), "Break"},
      {makeTextNode(SyntaxNodeKind::Identifier, "x"), "Identifier = x; "},
      {makeTextNode(SyntaxNodeKind::Number, "12"), "Number = 12; "},
      {makeTextNode(SyntaxNodeKind::String, ""), "String = \"\"; "},
      {makeTextNode(SyntaxNodeKind::String, "a b"), "String = \"a b\"; "},
      {makeTextNode(SyntaxNodeKind::DefineFunction, "f"), "Define Function = f; "},
      {makeNode(SyntaxNodeKind::ForIn), "for..in"},
      {makeNode(SyntaxNodeKind::DoWhile), "do..while"},
      {makeNode(SyntaxNodeKind::ShiftRightUnsigned), ">>>"},
      {makeNode(SyntaxNodeKind::Conditional), "?"},
      {makeNode(SyntaxNodeKind::UnaryMinus), "-x"},
      {makeNode(SyntaxNodeKind::PostDecrement), "x--"},
      {makeNode(SyntaxNodeKind::AssignShiftRightUnsigned), ">>>="},
      {makeNode(SyntaxNodeKind::Delete), "delete"},
      {makeNode(SyntaxNodeKind::Instanceof), "instanceof"},
      {makeNode(75), "<75>"},
      {makeNode(-1), "<-1>"},
  };
  for (Case& c : cases) {
    EXPECT_EQ(c.node->toString(), c.display);
    EXPECT_EQ(c.node->getStatementFlag(), 0);
    EXPECT_EQ(c.node->getParent(), nullptr);
    EXPECT_EQ(c.node->getChildCount(), 0u);
    EXPECT_EQ(c.node->getChildCapacity(), 4u);
  }
  EXPECT_STREQ(syntaxNodeKindNames[SyntaxNodeKind::NoOp], "NoOp");
  EXPECT_STREQ(syntaxNodeKindNames[SyntaxNodeKind::DefineObject], "Define Object");
  EXPECT_STREQ(syntaxNodeKindNames[SyntaxNodeKind::Add], "+");
  EXPECT_STREQ(syntaxNodeKindNames[SyntaxNodeKind::AssignBitXor], "^=");
}

TEST(SyntaxNode, MakeBinaryNodeAppendsLeftThenRight) {
  SyntaxNodePtr node = makeBinaryNode(SyntaxNodeKind::Assign, makeTextNode(SyntaxNodeKind::Identifier, "a"),
                                      makeTextNode(SyntaxNodeKind::Number, "1"));
  EXPECT_EQ(treeDump(node.get()), "=[Identifier a, Number 1]");
  EXPECT_EQ(node->getChild(0)->getParent(), node.get());
  EXPECT_EQ(node->getChild(1)->getParent(), node.get());
}

// A full array grows to twice its capacity plus one: 4, 9, 19, 39. Growth waits for the child that
// doesn't fit, so nine children still have capacity 9 and the tenth makes it 19. The count carries
// over from step to step, and the last loop checks that the earlier children survived each move.
TEST(SyntaxNode, ChildArrayGrowsTwicePlusOne) {
  SyntaxNodePtr list = makeNode(SyntaxNodeKind::List);
  const std::vector<std::pair<int, uint32_t>> steps = {{4, 4}, {5, 9}, {9, 9}, {10, 19}, {20, 39}};
  int added = 0;
  for (const auto& [count, capacity] : steps) {
    while (added < count) {
      EXPECT_EQ(list->addChild(makeTextNode(SyntaxNodeKind::Number, std::to_string(added))),
                static_cast<uint32_t>(added + 1));
      ++added;
    }
    EXPECT_EQ(list->getChildCapacity(), capacity) << count;
  }
  for (int i = 0; i < added; ++i) {
    EXPECT_EQ(list->getChildren()[i]->getText(), std::to_string(i));
  }
}

// With three children, index 3 is the first one out of range. insertChild refuses it too, so it
// can't append; addChild does that. A refused call must not move from its argument, otherwise
// spare would be null here and the node lost to the caller.
TEST(SyntaxNode, IndexOutOfRangeChangesNothing) {
  SyntaxNodePtr list = listOf(3);
  EXPECT_EQ(list->getChild(3), nullptr);
  SyntaxNodePtr spare = makeNode(SyntaxNodeKind::Break);
  EXPECT_EQ(list->replaceChild(3, std::move(spare)), nullptr);
  ASSERT_NE(spare, nullptr);  // refused: still the caller's
  EXPECT_FALSE(list->insertChild(3, std::move(spare)));
  ASSERT_NE(spare, nullptr);
  EXPECT_EQ(list->removeChild(3), nullptr);
  EXPECT_EQ(treeDump(list.get()), "List[Number 0, Number 1, Number 2]");
  EXPECT_EQ(spare->getParent(), nullptr);
}

// Four children fill the initial capacity, so the insert below has to grow the array to 9. It also
// shifts the replacement from index 1 to 2, which is why removeChild(2) returns it. Removal brings
// the count from 5 to 4, leaving slot 4 to be cleared.
TEST(SyntaxNode, ReplaceInsertRemove) {
  SyntaxNodePtr list = listOf(4);
  SyntaxNodePtr old = list->replaceChild(1, makeTextNode(SyntaxNodeKind::Identifier, "r"));
  EXPECT_EQ(treeDump(old.get()), "Number 1");
  EXPECT_EQ(old->getParent(), nullptr);
  EXPECT_EQ(list->getChild(1)->getParent(), list.get());

  // Inserting into a full node grows it and moves the later children up.
  ASSERT_TRUE(list->insertChild(0, makeTextNode(SyntaxNodeKind::Identifier, "i")));
  EXPECT_EQ(list->getChildCapacity(), 9u);
  EXPECT_EQ(list->getChild(0)->getParent(), list.get());
  EXPECT_EQ(treeDump(list.get()), "List[Identifier i, Number 0, Identifier r, Number 2, Number 3]");

  SyntaxNodePtr removed = list->removeChild(2);
  EXPECT_EQ(treeDump(removed.get()), "Identifier r");
  EXPECT_EQ(removed->getParent(), nullptr);
  EXPECT_EQ(treeDump(list.get()), "List[Identifier i, Number 0, Number 2, Number 3]");
  EXPECT_EQ(list->getChildren()[4], nullptr);  // the vacated slot is cleared
}

// Nothing follows index 3, and index 4 would lie beyond the capacity of 4, so closing the gap must
// not read a next slot.
TEST(SyntaxNode, RemovingTheLastChildOfAFullNode) {
  SyntaxNodePtr list = listOf(4);
  SyntaxNodePtr last = list->removeChild(3);
  EXPECT_EQ(last->getText(), "3");
  EXPECT_EQ(list->getChildCount(), 3u);
  EXPECT_EQ(list->getChildren()[3], nullptr);
  EXPECT_EQ(treeDump(list.get()), "List[Number 0, Number 1, Number 2]");
}

TEST(SyntaxNode, IndexOfChildIsByIdentityAndLast) {
  SyntaxNodePtr list = listOf(3);
  SyntaxNode* middle = list->getChild(1);
  EXPECT_EQ(list->indexOfChild(middle), 1);
  // Same kind and text as the middle child but a different node, so it isn't found: the search
  // compares pointers, not contents.
  SyntaxNodePtr lookalike = makeTextNode(SyntaxNodeKind::Number, "1");
  EXPECT_EQ(list->indexOfChild(lookalike.get()), -1);
  EXPECT_EQ(makeNode(SyntaxNodeKind::List)->indexOfChild(middle), -1);
}

TEST(SyntaxNode, CloneAndCloneTree) {
  SyntaxNodePtr tree =
      makeBinaryNode(SyntaxNodeKind::Add, makeTextNode(SyntaxNodeKind::Identifier, "a"),
                     makeBinaryNode(SyntaxNodeKind::Multiply, makeTextNode(SyntaxNodeKind::Number, "2"),
                                    makeTextNode(SyntaxNodeKind::String, "s")));
  // Flags are set on two levels so that the zeros expected below prove that copies reset them.
  // With flags left at 0, a copied flag would look the same.
  tree->setStatementFlag(1);
  tree->getChild(1)->setStatementFlag(1);

  // clone takes the node alone, without its children; cloneTree below copies every level.
  SyntaxNodePtr single = tree->clone();
  EXPECT_EQ(treeDump(single.get()), "+");
  EXPECT_EQ(single->getStatementFlag(), 0);

  SyntaxNodePtr copy = tree->cloneTree();
  EXPECT_EQ(treeDump(copy.get()), treeDump(tree.get()));
  EXPECT_EQ(copy->getStatementFlag(), 0);
  EXPECT_EQ(copy->getChild(1)->getStatementFlag(), 0);
  EXPECT_EQ(copy->getParent(), nullptr);
  EXPECT_EQ(copy->getChild(1)->getParent(), copy.get());
  // The grandchildren must be separate nodes too, since each tree releases its own.
  EXPECT_NE(copy->getChild(1)->getChild(0), tree->getChild(1)->getChild(0));
}

// Changing kind and text keeps the node's children, and toString follows the current values, not
// those it was made with.
TEST(SyntaxNode, EditingKindTextAndFlag) {
  SyntaxNodePtr node = makeTextNode(SyntaxNodeKind::Identifier, "a");
  node->addChild(makeNode(SyntaxNodeKind::Break));
  node->setNodeKind(SyntaxNodeKind::Constant);
  node->setText("PI");
  node->setStatementFlag(1);
  EXPECT_EQ(node->toString(), "Constant = PI; ");
  EXPECT_EQ(node->getStatementFlag(), 1);
  EXPECT_EQ(node->getChildCount(), 1u);
}

// Builds 44 nodes: the root, its 30 children, and a nested list with 12 of its own.
TEST(SyntaxNode, ReleaseDestroysTheWholeTreeOnce) {
  // Leaks or double frees show up under the sanitizers.
  SyntaxNodePtr root = listOf(30);
  root->getChild(3)->addChild(listOf(12));
  // The first release makes the smart pointer give up the root, the second destroys the tree.
  // Without the first, the pointer would destroy it again at the end of the test.
  root.release()->release();
  // Null must be accepted and do nothing.
  releaseSyntaxNode(nullptr);
}

}  // namespace
}  // namespace quillora
