#include "fla/CompoundDirectoryTree.h"

#include <algorithm>
#include <numeric>

namespace quillora {

namespace {

// The names this program writes are ASCII, where upper-casing is that of a to z.
char16_t upperCaseUnit(char16_t unit) {
  return unit >= u'a' && unit <= u'z' ? static_cast<char16_t>(unit - (u'a' - u'A')) : unit;
}

// Fills the tree with the sorted entries [begin, end) below depth, the middle one at the
// top: the two sides of every node then differ by at most one entry, so every empty link
// lies on one of the last two levels. Returns the subtree's top.
uint32_t buildSubtree(CompoundDirectoryTree& tree, const std::vector<uint32_t>& sorted, size_t begin,
                      size_t end, int depth, int redDepth) {
  if (begin == end) return CompoundDirectoryTree::kNone;
  const size_t middle = begin + (end - begin) / 2;
  const uint32_t index = sorted[middle];
  CompoundDirectoryTree::Node& node = tree.nodes[index];
  node.left = buildSubtree(tree, sorted, begin, middle, depth + 1, redDepth);
  node.right = buildSubtree(tree, sorted, middle + 1, end, depth + 1, redDepth);
  node.red = depth == redDepth;
  return index;
}

}  // namespace

int compareCompoundNames(const std::u16string& a, const std::u16string& b) {
  if (a.size() != b.size()) return a.size() < b.size() ? -1 : 1;
  for (size_t i = 0; i < a.size(); ++i) {
    const char16_t x = upperCaseUnit(a[i]);
    const char16_t y = upperCaseUnit(b[i]);
    if (x != y) return x < y ? -1 : 1;
  }
  return 0;
}

CompoundDirectoryTree CompoundDirectoryTree::build(const std::vector<std::u16string>& names) {
  CompoundDirectoryTree tree;
  tree.nodes.resize(names.size());
  std::vector<uint32_t> sorted(names.size());
  std::iota(sorted.begin(), sorted.end(), 0u);
  std::sort(sorted.begin(), sorted.end(),
            [&](uint32_t a, uint32_t b) { return compareCompoundNames(names[a], names[b]) < 0; });
  // A tree whose levels are all full is all black. Otherwise the nodes of its last, partly
  // filled level are red: every path to an empty link then passes the same number of black
  // nodes, and a red node has no children.
  int levels = 0;
  while ((uint64_t{1} << levels) < names.size() + 1) ++levels;
  const bool full = (uint64_t{1} << levels) == names.size() + 1;
  tree.root = buildSubtree(tree, sorted, 0, sorted.size(), 0, full ? -1 : levels - 1);
  return tree;
}

}  // namespace quillora
