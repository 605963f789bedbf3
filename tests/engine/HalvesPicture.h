#pragma once
// A background picture whose halves tell where the player or the FLA put it.
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <vector>

#include "foundation/ImageFixtures.h"

namespace quillora::test {

// Rows of a picture of two colours, left half red and right half blue, so that scaling
// and placement show.
inline std::vector<uint8_t> halvesRows(uint32_t width, uint32_t height) {
  std::vector<uint8_t> rows;
  for (uint32_t y = 0; y < height; ++y) {
    for (uint32_t x = 0; x < width; ++x) {
      if (x < width / 2) {
        rows.insert(rows.end(), {220, 30, 30});
      } else {
        rows.insert(rows.end(), {30, 30, 220});
      }
    }
  }
  return rows;
}

// Those rows as "halves.png" in the folder.
inline std::filesystem::path halvesPicture(const std::filesystem::path& folder, uint32_t width = 100,
                                           uint32_t height = 50) {
  PngRecipe recipe;
  recipe.width = width;
  recipe.height = height;
  recipe.rows = halvesRows(width, height);
  const std::vector<uint8_t> png = makePng(recipe);
  const std::filesystem::path path = folder / "halves.png";
  std::ofstream(path, std::ios::binary).write(reinterpret_cast<const char*>(png.data()), png.size());
  return path;
}

}  // namespace quillora::test
