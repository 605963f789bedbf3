#include "foundation/image/ColorQuantizer.h"

#include <algorithm>
#include <cstdint>

#include "foundation/image/ImageBuffer.h"

namespace quillora {

// Sums are 64-bit: a picture at the size limit has 2^28 pixels, whose component sums
// overflow 32 bits.
struct ColorQuantizer::Node {
  bool leaf = false;
  std::array<std::unique_ptr<Node>, 8> children;
  uint32_t pixelCount = 0;
  uint64_t sum1 = 0;
  uint64_t sum2 = 0;
  uint64_t sum3 = 0;

  void add(uint32_t count, uint64_t s1, uint64_t s2, uint64_t s3) {
    pixelCount += count;
    sum1 += s1;
    sum2 += s2;
    sum3 += s3;
  }
  Node* firstChild() const {
    for (const auto& child : children) {
      if (child) return child.get();
    }
    return nullptr;
  }
};

namespace {

// The smallest pixel count of any leaf. A reduction with a lower threshold changes
// nothing (a node folds only when a leaf below it is within the threshold), so the
// threshold sequence 1, 2, 3, ... may jump straight there with the same result; a
// picture with many pixels per colour would otherwise take one tree walk per count.
uint32_t smallestLeafCount(const ColorQuantizer::Node& node) {
  if (node.leaf) return node.pixelCount;
  uint32_t smallest = UINT32_MAX;
  for (const auto& child : node.children) {
    if (child) smallest = std::min(smallest, smallestLeafCount(*child));
  }
  return smallest;
}

void collectPalette(const ColorQuantizer::Node& node, uint32_t maxColors,
                    std::vector<PaletteEntry>& palette) {
  if (palette.size() >= maxColors) return;
  if (node.leaf) {
    if (node.pixelCount == 0) return;
    const uint64_t count = node.pixelCount;
    palette.push_back({static_cast<uint8_t>((node.sum1 + count / 2) / count),
                       static_cast<uint8_t>((node.sum2 + count / 2) / count),
                       static_cast<uint8_t>((node.sum3 + count / 2) / count), 0});
    return;
  }
  for (const auto& child : node.children) {
    if (child) collectPalette(*child, maxColors, palette);
  }
}

// ColorPalette::nearestIndex with the same result, faster for whole pictures: the
// entries sorted by component 1, searched outwards from the pixel's component 1 until
// that component's distance alone exceeds the best distance found.
class NearestSearch {
 public:
  explicit NearestSearch(std::span<const PaletteEntry> palette) : palette_(palette) {
    for (size_t i = 0; i < palette.size(); ++i) order_.push_back(static_cast<uint16_t>(i));
    std::stable_sort(order_.begin(), order_.end(),
                     [&palette](uint16_t a, uint16_t b) { return palette[a][0] < palette[b][0]; });
  }

  uint8_t find(uint8_t c1, uint8_t c2, uint8_t c3) const {
    const auto start = std::lower_bound(order_.begin(), order_.end(), c1,
                                        [this](uint16_t i, uint8_t value) { return palette_[i][0] < value; });
    int best = INT32_MAX;
    uint16_t bestIndex = 0;
    const auto consider = [&](uint16_t i) {
      const int d1 = c1 - palette_[i][0];
      const int d2 = c2 - palette_[i][1];
      const int d3 = c3 - palette_[i][2];
      const int distance = d1 * d1 + d2 * d2 + d3 * d3;
      // On equal distances the lowest index wins, as in the plain search.
      if (distance < best || (distance == best && i < bestIndex)) {
        best = distance;
        bestIndex = i;
      }
    };
    for (auto it = start; it != order_.end(); ++it) {
      const int d1 = palette_[*it][0] - c1;
      if (d1 * d1 > best) break;
      consider(*it);
    }
    for (auto it = start; it != order_.begin();) {
      --it;
      const int d1 = c1 - palette_[*it][0];
      if (d1 * d1 > best) break;
      consider(*it);
    }
    return static_cast<uint8_t>(bestIndex);
  }

 private:
  std::span<const PaletteEntry> palette_;
  std::vector<uint16_t> order_;
};

}  // namespace

uint8_t ColorPalette::nearestIndex(std::span<const PaletteEntry> palette, uint8_t c1, uint8_t c2,
                                   uint8_t c3) {
  size_t best = 0;
  int bestDistance = -1;
  for (size_t i = 0; i < palette.size(); ++i) {
    const int d1 = c1 - palette[i][0];
    const int d2 = c2 - palette[i][1];
    const int d3 = c3 - palette[i][2];
    const int distance = d1 * d1 + d2 * d2 + d3 * d3;
    if (bestDistance < 0 || distance < bestDistance) {
      best = i;
      bestDistance = distance;
    }
  }
  return static_cast<uint8_t>(best);
}

ColorQuantizer::ColorQuantizer() : root_(std::make_unique<Node>()) {}

ColorQuantizer::~ColorQuantizer() = default;

template <typename Condition>
uint32_t ColorQuantizer::reduceWhile(uint32_t threshold, Condition condition) {
  for (; condition() && !root_->leaf; ++threshold) {
    const uint32_t nodes = nodeCount_;
    const uint32_t leaves = leafCount_;
    reduce(threshold);
    // Every fold or merge changes a count. When none happened, the thresholds below the
    // smallest leaf would change nothing either: go straight there.
    if (nodeCount_ == nodes && leafCount_ == leaves) {
      const uint32_t smallest = smallestLeafCount(*root_);
      if (smallest == UINT32_MAX) break;  // no leaves at all
      threshold = std::max(threshold, smallest - 1);
    }
  }
  return threshold;
}

void ColorQuantizer::addColor(uint8_t c1, uint8_t c2, uint8_t c3) {
  Node* node = root_.get();
  uint8_t mask = 128;
  while (true) {
    node->add(1, c1, c2, c3);
    if (node->leaf) break;
    const int index = ((c1 & mask) ? 4 : 0) + ((c2 & mask) ? 2 : 0) + ((c3 & mask) ? 1 : 0);
    auto& child = node->children[index];
    if (!child) {
      child = std::make_unique<Node>();
      // Leaves sit at depth 7: bit 0 of the components is never looked at.
      child->leaf = mask == 2;
      ++nodeCount_;
      if (child->leaf) ++leafCount_;
    }
    if (mask == 2) {
      child->add(1, c1, c2, c3);
      break;
    }
    mask >>= 1;
    node = child.get();
  }
  // Pruning walks the whole tree. Stopping just below the limit would let each new
  // colour of a noisy photo cost such a walk (minutes for one picture), so a pruning
  // makes room for many colours, and its threshold carries on from the last one.
  if (nodeCount_ > kMaxNodes)
    growthThreshold_ = reduceWhile(growthThreshold_, [this] { return nodeCount_ > kPrunedNodes; });
}

void ColorQuantizer::reduce(uint32_t threshold) {
  if (!root_->leaf) reduceNode(*root_, threshold);
}

void ColorQuantizer::reduceNode(Node& node, uint32_t threshold) {
  for (auto& child : node.children) {
    if (child && !child->leaf) reduceNode(*child, threshold);
  }
  const bool onlyLeaves = std::none_of(node.children.begin(), node.children.end(),
                                       [](const auto& child) { return child && !child->leaf; });
  if (onlyLeaves && node.pixelCount <= threshold) {
    // The node's sums already hold its children's pixels.
    for (auto& child : node.children) {
      if (!child) continue;
      child.reset();
      --nodeCount_;
      --leafCount_;
    }
    node.leaf = true;
    ++leafCount_;
    return;
  }
  for (auto& child : node.children) {
    if (!child || !child->leaf || child->pixelCount > threshold) continue;
    std::unique_ptr<Node> removed = std::move(child);
    Node* target = node.firstChild();
    if (!target) {
      // Nowhere to put its pixels (the counts never allow this): keep it.
      child = std::move(removed);
      continue;
    }
    --nodeCount_;
    --leafCount_;
    // Down the first children to a leaf, each on the way counting the pixels too.
    for (; target; target = target->leaf ? nullptr : target->firstChild())
      target->add(removed->pixelCount, removed->sum1, removed->sum2, removed->sum3);
  }
}

void ColorQuantizer::reduceTo(uint32_t maxColors) {
  reduceWhile(1, [this, maxColors] { return leafCount_ > maxColors; });
}

std::vector<PaletteEntry> ColorQuantizer::buildPalette(uint32_t maxColors) const {
  std::vector<PaletteEntry> palette;
  collectPalette(*root_, maxColors, palette);
  return palette;
}

std::vector<uint8_t> quantizeColors(std::span<const uint8_t> pixels, int width, int height, int maxColors,
                                    std::vector<PaletteEntry>& palette) {
  palette.clear();
  std::vector<uint8_t> indices;
  if (width <= 0 || height <= 0 ||
      !imageSizeAllowed(static_cast<uint64_t>(width), static_cast<uint64_t>(height), 3))
    return indices;
  const size_t count = static_cast<size_t>(width) * static_cast<size_t>(height);
  if (pixels.size() / 3 < count) return indices;
  // With 0 colours the reduction could never reach its goal.
  const auto limit = static_cast<uint32_t>(std::clamp(maxColors, 1, ColorQuantizer::kMaxColors));

  ColorQuantizer quantizer;
  for (size_t i = 0; i < count; ++i) {
    const uint8_t* p = pixels.data() + i * 3;
    quantizer.addColor(p[2], p[1], p[0]);
  }
  quantizer.reduceTo(limit);
  palette = quantizer.buildPalette(limit);

  indices.resize(count);
  const NearestSearch search(palette);
  for (size_t i = 0; i < count; ++i) {
    const uint8_t* p = pixels.data() + i * 3;
    // Neighbouring pixels often share their colour.
    indices[i] = i > 0 && std::equal(p, p + 3, p - 3) ? indices[i - 1] : search.find(p[2], p[1], p[0]);
  }
  return indices;
}

}  // namespace quillora
