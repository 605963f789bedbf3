/*
 * Checks how quantizeColors turns RGB pixels into a palette and one index per pixel. Colours are
 * gathered in an octree that is reduced until it fits the requested maximum, and each pixel is
 * then mapped to its nearest palette entry. Pixels are stored as red, green, blue, while palette
 * entries and the colour arguments of addColor and nearestIndex run blue, green, red, so the tests
 * swap components at each crossing. Some tests use fixed colours with known results, others check
 * limits on ramps and noise.
 */
#include <gtest/gtest.h>

#include <set>
#include <vector>

#include "foundation/image/ColorQuantizer.h"

using namespace quillora;

namespace {

// Packs the colours into three bytes per pixel with no padding between rows.
std::vector<uint8_t> rgbPixels(std::initializer_list<std::array<uint8_t, 3>> colours) {
  std::vector<uint8_t> pixels;
  for (const auto& c : colours) pixels.insert(pixels.end(), c.begin(), c.end());
  return pixels;
}

}  // namespace

TEST(ColorQuantizer, GivesEachDistinctColourItsOwnEntry) {
  // Bytes R, G, B: palette entries hold them reversed (B, G, R, 0).
  const auto pixels =
      rgbPixels({{255, 0, 0}, {0, 128, 0}, {255, 0, 0}, {10, 20, 30}, {0, 128, 0}, {10, 20, 30}});
  std::vector<PaletteEntry> palette;
  const auto indices = quantizeColors(pixels, 3, 2, 256, palette);
  ASSERT_EQ(palette.size(), 3u);
  ASSERT_EQ(indices.size(), 6u);
  for (size_t i = 0; i < indices.size(); ++i) {
    const PaletteEntry& entry = palette[indices[i]];
    EXPECT_EQ(entry, (PaletteEntry{pixels[i * 3 + 2], pixels[i * 3 + 1], pixels[i * 3], 0})) << i;
  }
  // Depth-first order of the octree, component 1 (blue) weighing most in the child index.
  EXPECT_EQ(palette[0], (PaletteEntry{30, 20, 10, 0}));
  // Red comes before green, so the green bit outweighs the red one in the child index. The dark
  // colour is first because none of its components reaches 128.
  EXPECT_EQ(palette[1], (PaletteEntry{0, 0, 255, 0}));
  EXPECT_EQ(palette[2], (PaletteEntry{0, 128, 0, 0}));
}

// The tree does not tell 100 from 101 or 200 from 201, so all three pixels fall into one leaf and
// its mean becomes the entry: 601/3 gives 200, 152/3 gives 51 and 301/3 gives 100.
TEST(ColorQuantizer, ColoursDifferingOnlyInTheLowestBitShareAnEntry) {
  const auto pixels = rgbPixels({{100, 50, 200}, {101, 51, 201}, {100, 51, 200}});
  std::vector<PaletteEntry> palette;
  const auto indices = quantizeColors(pixels, 3, 1, 256, palette);
  ASSERT_EQ(palette.size(), 1u);
  // The mean, rounded half up: (200+201+200)/3, (50+51+51)/3, (100+101+100)/3.
  EXPECT_EQ(palette[0], (PaletteEntry{200, 51, 100, 0}));
  EXPECT_EQ(indices, (std::vector<uint8_t>{0, 0, 0}));
}

TEST(ColorQuantizer, ReducesToTheMaximumAndMapsToTheNearestEntry) {
  // A grey ramp of 64 levels and two rare outliers.
  std::vector<uint8_t> pixels;
  // Each of the levels 0, 4, up to 252 appears four times, giving 256 pixels.
  for (int i = 0; i < 64 * 4; ++i) {
    const auto level = static_cast<uint8_t>((i / 4) * 4);
    pixels.insert(pixels.end(), {level, level, level});
  }
  // One red and one blue pixel raise the number of distinct colours to 66, the most entries any
  // maximum can yield.
  pixels.insert(pixels.end(), {255, 0, 0, 0, 0, 255});
  const int pixelCount = static_cast<int>(pixels.size() / 3);
  const struct {
    int maximum;
    // A maximum below 1 still allows one entry, and one above 256 gives no more than the 66
    // colours present.
    size_t atMost;
  } cases[] = {{256, 66}, {16, 16}, {4, 4}, {1, 1}, {0, 1}, {-3, 1}, {1000, 66}};
  for (const auto& c : cases) {
    std::vector<PaletteEntry> palette;
    const auto indices = quantizeColors(pixels, pixelCount, 1, c.maximum, palette);
    ASSERT_EQ(indices.size(), static_cast<size_t>(pixelCount)) << c.maximum;
    EXPECT_GE(palette.size(), 1u) << c.maximum;
    EXPECT_LE(palette.size(), c.atMost) << c.maximum;
    for (size_t i = 0; i < indices.size(); ++i) {
      ASSERT_LT(indices[i], palette.size());
      const uint8_t* p = pixels.data() + i * 3;
      // Each index must match a direct search of the final palette, including its choice among
      // equally near entries.
      EXPECT_EQ(indices[i], ColorPalette::nearestIndex(palette, p[2], p[1], p[0]));
    }
  }
}

TEST(ColorQuantizer, KeepsTheTreeBoundedOnNoise) {
  // Far more distinct colours than the node limit allows.
  const int width = 256;
  const int height = 512;
  std::vector<uint8_t> pixels(static_cast<size_t>(width) * height * 3);
  uint32_t seed = 99;
  for (uint8_t& byte : pixels) {
    // The unsigned product wraps modulo 2^32, which is well defined, and the fixed seed makes each
    // run produce the same noise.
    seed = seed * 1664525 + 1013904223;
    // Takes the top byte, since the low bits of such a generator repeat after short periods.
    byte = static_cast<uint8_t>(seed >> 24);
  }
  ColorQuantizer quantizer;
  for (size_t i = 0; i < pixels.size(); i += 3) {
    quantizer.addColor(pixels[i + 2], pixels[i + 1], pixels[i]);
    // Checked after every colour, because the tree must be cut back while it grows and not just at
    // the end.
    ASSERT_LE(quantizer.nodeCount(), ColorQuantizer::kMaxNodes);
  }
  std::vector<PaletteEntry> palette;
  const auto indices = quantizeColors(pixels, width, height, 256, palette);
  EXPECT_EQ(indices.size(), static_cast<size_t>(width) * height);
  // Guards against reducing too far: with this much variety more than half of the 256 entries must
  // remain.
  EXPECT_GT(palette.size(), 128u);
  EXPECT_LE(palette.size(), 256u);
}

TEST(ColorQuantizer, NearestIndexPrefersTheFirstOfEqualEntries) {
  const std::vector<PaletteEntry> palette = {{9, 9, 9, 0}, {5, 5, 5, 0}, {5, 5, 5, 0}, {0, 0, 0, 0}};
  EXPECT_EQ(ColorPalette::nearestIndex(palette, 5, 5, 5), 1);
  EXPECT_EQ(ColorPalette::nearestIndex(palette, 7, 7, 7), 0);  // 9 and 5 are equally far: the first
  EXPECT_EQ(ColorPalette::nearestIndex(palette, 1, 0, 0), 3);
  // An empty palette also gives 0, so the result alone does not prove that an entry exists.
  EXPECT_EQ(ColorPalette::nearestIndex({}, 1, 2, 3), 0);
}

TEST(ColorQuantizer, RefusesMissingPixels) {
  std::vector<PaletteEntry> palette = {{1, 2, 3, 0}};
  const std::vector<uint8_t> five(5, 0);
  // Two pixels need six bytes and only five are there.
  EXPECT_TRUE(quantizeColors(five, 2, 1, 256, palette).empty());
  // A refused call also empties the palette passed in, so its earlier entry does not survive.
  EXPECT_TRUE(palette.empty());
  EXPECT_TRUE(quantizeColors(five, 0, 1, 256, palette).empty());
  EXPECT_TRUE(quantizeColors(five, 1, -1, 256, palette).empty());
}
