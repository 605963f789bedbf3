#pragma once
#include <array>
#include <cstdint>
#include <memory>
#include <span>
#include <vector>

namespace quillora {

// Component 1, 2, 3 are a pixel's bytes in reverse order (for R, G, B pixels: blue,
// green, red); the fourth byte is 0.
using PaletteEntry = std::array<uint8_t, 4>;

struct ColorPalette {
  // The entry with the smallest squared distance to (c1, c2, c3); the lowest index on a
  // tie, 0 for an empty palette.
  static uint8_t nearestIndex(std::span<const PaletteEntry> palette, uint8_t c1, uint8_t c2, uint8_t c3);
};

// Octree colour reduction: leaves sit at depth 7 (bit 0 of each component is never
// looked at) and are merged, smallest first, until few enough are left.
class ColorQuantizer {
 public:
  static constexpr int kMaxColors = 256;
  // When the tree grows beyond kMaxNodes nodes it is pruned down to kPrunedNodes, so
  // memory stays bounded; each pruning goes on from the threshold where the last one
  // stopped.
  static constexpr uint32_t kMaxNodes = 65536;
  static constexpr uint32_t kPrunedNodes = kMaxNodes / 4 * 3;

  ColorQuantizer();
  ~ColorQuantizer();
  ColorQuantizer(const ColorQuantizer&) = delete;
  ColorQuantizer& operator=(const ColorQuantizer&) = delete;

  void addColor(uint8_t c1, uint8_t c2, uint8_t c3);
  // Merges leaves whose pixel count is at most the threshold (see the .cpp).
  void reduce(uint32_t threshold);
  // Reduces with thresholds 1, 2, 3, ... until at most maxColors leaves remain.
  void reduceTo(uint32_t maxColors);
  // One entry per leaf, depth first, children in index order, at most maxColors.
  std::vector<PaletteEntry> buildPalette(uint32_t maxColors) const;

  uint32_t nodeCount() const { return nodeCount_; }
  uint32_t leafCount() const { return leafCount_; }

  struct Node;

 private:
  void reduceNode(Node& node, uint32_t threshold);
  // Reduces with the threshold, then the next ones, while the condition holds; returns
  // the threshold to go on with.
  template <typename Condition>
  uint32_t reduceWhile(uint32_t threshold, Condition condition);

  std::unique_ptr<Node> root_;
  uint32_t nodeCount_ = 1;
  uint32_t leafCount_ = 0;
  uint32_t growthThreshold_ = 1;
};

// Reduces the 3-byte pixels (rows tightly packed) to at most maxColors colours (clamped
// to 1..256), fills the palette and returns one palette index per pixel. Empty, with an
// empty palette, when the size is 0 or pixels holds fewer than width x height x 3 bytes.
std::vector<uint8_t> quantizeColors(std::span<const uint8_t> pixels, int width, int height, int maxColors,
                                    std::vector<PaletteEntry>& palette);

}  // namespace quillora
