#pragma once
// Runs the independent SWF checking tools (QUILLORA_SWFCHECK) on a movie and decodes the
// frames the player rendered, for tests that look at what a movie shows.
#include <gtest/gtest.h>
#include <png.h>

#include <array>
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "support/TestSupport.h"

namespace quillora::test {

// The folder of the installed tools, or nothing when none were configured (see playerTools).
inline std::optional<std::filesystem::path> swfCheckTools() {
  return playerTools();
}

// Decoded RGB pixels of a rendered frame, row by row; empty when it does not decode.
struct RenderedFrame {
  uint32_t width = 0;
  uint32_t height = 0;
  std::vector<uint8_t> rgb;

  // Red, green, blue of a pixel; all -1 outside the frame.
  std::array<int, 3> at(uint32_t x, uint32_t y) const {
    if (x >= width || y >= height) return {-1, -1, -1};
    const size_t i = (static_cast<size_t>(y) * width + x) * 3;
    return {rgb[i], rgb[i + 1], rgb[i + 2]};
  }

  // The pixel as 0xRRGGBB; -1 outside the frame.
  int64_t rgbAt(uint32_t x, uint32_t y) const {
    if (x >= width || y >= height) return -1;
    const size_t i = (static_cast<size_t>(y) * width + x) * 3;
    return int64_t{rgb[i]} << 16 | rgb[i + 1] << 8 | rgb[i + 2];
  }
};

inline RenderedFrame decodeFrame(const std::filesystem::path& png) {
  const std::vector<uint8_t> bytes = readFileBytes(png);
  RenderedFrame frame;
  png_image image{};
  image.version = PNG_IMAGE_VERSION;
  if (!png_image_begin_read_from_memory(&image, bytes.data(), bytes.size())) return frame;
  image.format = PNG_FORMAT_RGB;
  frame.rgb.resize(PNG_IMAGE_SIZE(image));
  if (!png_image_finish_read(&image, nullptr, frame.rgb.data(), 0, nullptr)) return {};
  frame.width = image.width;
  frame.height = image.height;
  return frame;
}

// Renders the movie's first frame (the picture lies beside the movie); nothing when the
// player fails, which fails the test with the player's reason.
inline std::optional<RenderedFrame> renderFirstFrame(const std::filesystem::path& movie) {
  const std::vector<TraceResult> played = playMovies({{movie, 0, {1}}});
  if (!played[0].strict) {
    ADD_FAILURE() << "the player did not show " << movie << ": " << played[0].errors;
    return {};
  }
  return decodeFrame(played[0].pictures[0]);
}

// The independent parser's strict verdict; the output explains a failure.
inline ToolResult dumpStrict(const std::filesystem::path& tools, const std::filesystem::path& movie) {
  return runTool(shellQuoted(tools / "swf-dump") + " " + shellQuoted(movie) + " --strict 2>&1 >/dev/null");
}

}  // namespace quillora::test
