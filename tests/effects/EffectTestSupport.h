#pragma once
// What the effect tests share: the process's registry built for one test, the text of a
// panel's control, the XML helpers, and frames the player rendered kept as artifacts.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

#include "engine/EffectRegistry.h"
#include "engine/EffectXmlSupport.h"
#include "foundation/ui/Control.h"
#include "support/TestSupport.h"
#include "swf/PlayerHarness.h"

namespace quillora::test {

// The notification code a drop-down list sends with its command when its choice changes.
constexpr uint32_t kSelectionChange = 1u << 16;

// The registry of the process, built from the catalogue for one test.
struct BuiltRegistry {
  BuiltRegistry() {
    EffectRegistry::instance().clear();
    EXPECT_TRUE(EffectRegistry::instance().build());
  }
  ~BuiltRegistry() { EffectRegistry::instance().clear(); }
  BuiltRegistry(const BuiltRegistry&) = delete;
  BuiltRegistry& operator=(const BuiltRegistry&) = delete;
};

inline std::string textOf(const Control& control) {
  char buffer[256] = {};
  control.getText(buffer, sizeof buffer);
  return buffer;
}

// Renders the frames (player numbering) with the tools in the folder and keeps them as
// artifacts.
inline std::vector<RenderedFrame> render(const std::filesystem::path& tools,
                                         const std::filesystem::path& movie, const std::vector<int>& frames) {
  std::string list;
  for (int f : frames) list += (list.empty() ? "" : ",") + std::to_string(f);
  const std::filesystem::path out = movie.parent_path() / (movie.stem().string() + "-render");
  const ToolResult run = runTool(shellQuoted(tools / "swf-render") + " " + shellQuoted(movie) + " " +
                                 shellQuoted(out) + " --frames " + list + " --strict --quiet 2>&1");
  EXPECT_EQ(run.exitCode, 0) << run.output;
  std::vector<RenderedFrame> result;
  for (int f : frames) {
    char name[32];
    std::snprintf(name, sizeof name, "frame-%04d.png", f);
    keepArtifact(out / name, movie.stem().string() + "-" + std::to_string(f));
    result.push_back(decodeFrame(out / name));
  }
  return result;
}

// The same with the installed tools; empty without them.
inline std::vector<RenderedFrame> render(const std::filesystem::path& movie, const std::vector<int>& frames) {
  const auto tools = swfCheckTools();
  if (!tools) return {};
  return render(*tools, movie, frames);
}

// The player sees the same movie bytes whichever build wrote them, and playing many movies
// is what a sweep costs: sweeps take their pictures in the build without sanitizers only
// (the sanitizer build still writes and checks every movie).
#if defined(__SANITIZE_ADDRESS__)
inline constexpr bool kSweepsTakePictures = false;
#else
inline constexpr bool kSweepsTakePictures = true;
#endif

// One movie of a batch render and the frames (player numbering) to take of it.
struct BatchJob {
  std::filesystem::path movie;
  std::vector<int> frames;
};

// What the player made of one movie of a batch: its frames in the order asked, or the
// reason it failed.
struct BatchResult {
  bool ok = false;
  std::string failure;
  std::vector<RenderedFrame> frames;
};

// Renders the movies in one browser per chunk of movies (swf-render-batch; the pictures
// are those of swf-render), strictly: a movie for which the player logged an error fails.
// The frames are kept as artifacts.
inline std::vector<BatchResult> renderBatch(const std::filesystem::path& tools,
                                            const std::vector<BatchJob>& jobs, size_t moviesPerBrowser = 40) {
  std::vector<BatchResult> results(jobs.size());
  for (size_t first = 0; first < jobs.size(); first += moviesPerBrowser) {
    const size_t end = std::min(jobs.size(), first + moviesPerBrowser);
    const std::filesystem::path list =
        jobs[first].movie.parent_path() / ("batch-" + std::to_string(first) + ".list");
    {
      std::ofstream out(list);
      for (size_t i = first; i < end; ++i) {
        std::string frames;
        for (int f : jobs[i].frames) frames += (frames.empty() ? "" : ",") + std::to_string(f);
        const std::filesystem::path folder =
            jobs[i].movie.parent_path() / (jobs[i].movie.stem().string() + "-render");
        out << jobs[i].movie.string() << '\t' << folder.string() << '\t' << frames << '\n';
      }
    }
    // Two minutes per movie at most: a machine busy with other work loads a movie slowly.
    const ToolResult run = runTool(
        shellQuoted(tools / "swf-render-batch") + " " + shellQuoted(list) + " --strict --timeout 120 2>&1",
        static_cast<int>(60 + 120 * (end - first)));
    for (size_t i = first; i < end; ++i) {
      BatchResult& result = results[i];
      const std::string file = jobs[i].movie.string();
      const size_t ok = run.output.find("ok " + file + "\n");
      if (ok == std::string::npos) {
        const size_t failed = run.output.find("failed " + file);
        result.failure = failed == std::string::npos
                             ? "not rendered: " + run.output.substr(0, 2000)
                             : run.output.substr(failed, run.output.find('\n', failed) - failed);
        continue;
      }
      result.ok = true;
      const std::filesystem::path folder =
          jobs[i].movie.parent_path() / (jobs[i].movie.stem().string() + "-render");
      for (int f : jobs[i].frames) {
        char name[32];
        std::snprintf(name, sizeof name, "frame-%04d.png", f);
        keepArtifact(folder / name, jobs[i].movie.stem().string() + "-" + std::to_string(f));
        result.frames.push_back(decodeFrame(folder / name));
      }
    }
  }
  return results;
}

// Calls visit(x, y, rgb) for every pixel that differs from the background (the top left
// pixel's colour) by at least 24 over the three channels.
template <class Visit>
void forEachInkPixel(const RenderedFrame& frame, Visit visit) {
  const std::array<int, 3> background = frame.at(0, 0);
  for (uint32_t y = 0; y < frame.height; ++y) {
    for (uint32_t x = 0; x < frame.width; ++x) {
      const std::array<int, 3> rgb = frame.at(x, y);
      int difference = 0;
      for (int i = 0; i < 3; ++i) difference += std::abs(rgb[i] - background[i]);
      if (difference >= 24) visit(static_cast<int>(x), static_cast<int>(y), rgb);
    }
  }
}

// Bounding box of what differs from the background: left, top, right, bottom (exclusive);
// nothing when the frame shows only background.
inline std::optional<std::array<int, 4>> inkBox(const RenderedFrame& frame) {
  std::optional<std::array<int, 4>> box;
  forEachInkPixel(frame, [&box](int px, int py, const std::array<int, 3>&) {
    if (!box) box = std::array<int, 4>{px, py, px + 1, py + 1};
    *box = {std::min((*box)[0], px), std::min((*box)[1], py), std::max((*box)[2], px + 1),
            std::max((*box)[3], py + 1)};
  });
  return box;
}

}  // namespace quillora::test
