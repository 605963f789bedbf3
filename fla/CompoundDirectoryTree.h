#pragma once
#include <cstdint>
#include <string>
#include <vector>

namespace quillora {

// The order of names within one storage of a compound file: shorter names first, names
// of one length by their upper-cased UTF-16 code units. Negative, zero or positive.
int compareCompoundNames(const std::u16string& a, const std::u16string& b);

// The sibling tree of one storage's entries: a binary search tree in the order above,
// balanced so that a reader finds any name in about log2(count) steps and coloured as a
// red-black tree, which is what the format's readers expect.
struct CompoundDirectoryTree {
  static constexpr uint32_t kNone = 0xFFFFFFFF;
  struct Node {
    uint32_t left = kNone;
    uint32_t right = kNone;
    bool red = false;
  };
  // Indexes into the names the tree was built from; root is kNone for no names.
  std::vector<Node> nodes;
  uint32_t root = kNone;

  static CompoundDirectoryTree build(const std::vector<std::u16string>& names);
};

}  // namespace quillora
