// Every effect of the registry (entrances, and exits after "[None]") read as a project file
// gives it with its attributes pushed to the edges of 32 bits: all of them together at
// each value of the edge, and each one alone. The document of those items exports to SWF
// and FLA within a bounded time and size, and the movie parses strictly; an item whose
// times need more frames than a SWF sprite (or an FLA keyframe or timeline) holds refuses
// the movie (or the FLA document), and the items are then exported one by one, so that
// every item a movie or document can hold is still built. The sanitizers
// of the test build stop at the first report, so a run that reaches the end had none. The
// effects run in slices that the test shards share out.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <filesystem>
#include <iostream>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "effects/EffectTestSupport.h"
#include "engine/DocumentExportFixture.h"
#include "engine/EffectRegistry.h"
#include "engine/TextDocument.h"
#include "engine/TextItem.h"
#include "foundation/util/WriteError.h"
#include "foundation/xml/XmlNode.h"
#include "foundation/xml/XmlReader.h"

using namespace quillora;
using namespace quillora::test;
namespace fs = std::filesystem;

namespace {

// Many small slices, so that the test program's shards share them out evenly.
constexpr int kSlices = 48;
// What one export of an effect's document may take on an idle machine (times the load
// factor on a busy one). A clip that runs to a sprite's 65535 frames takes about a second
// in this build; the bound catches work that grows with the values instead (such exports
// ran for minutes).
constexpr double kMostSeconds = 120.0;
// Exports that take longer are named in the output, as the first to look at.
constexpr double kNotedSeconds = 1.0;
// What an export may write for each item: the longest clips a sprite holds run to a few
// megabytes (65535 frames of scripts to 35 MB in an FLA document); work that grows with
// the values would write far more.
constexpr uintmax_t kMostBytesPerItem = 16u << 20;

// Movies the independent parser reads in the test: it takes minutes over the longest
// ones on a loaded machine, and the checks that matter here are time, size and the
// sanitizers (the check of every artifact parses the longer ones).
constexpr uintmax_t kMostParsedBytes = 4u << 20;

// The longest clips are built with an effect's time giving at most this many frames
// instead of a sprite's 65535: every effect then builds them in a fraction of a second,
// while work that grows with anything but the frames (copies, depths, turns) still grows
// as it would. Movie clips that chain many steps stop there too (their FLA symbols keep a
// keyframe a step); the size bound stays that of a full sprite, which the program's own
// exports reach.
constexpr int32_t kLongestClipFrames = 1024;

// Lowers the frames an effect's time gives for as long as it lives.
class MostFramesLowered {
 public:
  explicit MostFramesLowered(int32_t frames) { TextEffect::setMostFrames(frames); }
  ~MostFramesLowered() { TextEffect::setMostFrames(0); }
  MostFramesLowered(const MostFramesLowered&) = delete;
  MostFramesLowered& operator=(const MostFramesLowered&) = delete;
};

struct Subject {
  std::string name;
  bool exit = false;
  std::vector<std::string> attributes;
};

// Both lists with the attributes each effect writes, entrances first; gathered once for
// all the slices a process runs.
const std::vector<Subject>& everyEffect() {
  static const std::vector<Subject> all = [] {
    BuiltRegistry registry;
    std::vector<Subject> found;
    for (const auto& effect : EffectRegistry::instance().entranceEffects())
      found.push_back({effect->name, false, writtenAttributeNames(*effect)});
    for (const auto& effect : EffectRegistry::instance().exitEffects())
      found.push_back({effect->name, true, writtenAttributeNames(*effect)});
    return found;
  }();
  return all;
}

// The edges of 32 bits at and below 0, and the largest values (a 30-digit number among
// them): the latter give every time its longest clip.
enum class Edge { Low, High };

// The rows of attributes to read the effect with: every attribute at each value of the
// edge together, then each attribute alone at one of them, the value turning along the
// catalogue. At the high edge the largest integer goes in the first row and the 30-digit
// number alone, so that an effect's document holds few of the longest clips.
std::vector<std::string> extremeRows(const Subject& subject, Edge edge, size_t turn) {
  const std::vector<std::string> together = edge == Edge::Low
                                                ? std::vector<std::string>{"-2147483648", "0", "-1"}
                                                : std::vector<std::string>{"2147483647"};
  const std::vector<std::string> alone =
      edge == Edge::Low ? together : std::vector<std::string>{"123456789012345678901234567890"};
  std::vector<std::string> rows;
  for (const std::string& value : together) {
    std::string row;
    for (const std::string& name : subject.attributes) row += " " + name + "=\"" + value + "\"";
    rows.push_back(row);
  }
  for (size_t i = 0; i < subject.attributes.size(); ++i)
    rows.push_back(" " + subject.attributes[i] + "=\"" + alone[(turn + i) % alone.size()] + "\"");
  return rows;
}

// The effect as a project file's item element gives it; an exit follows "[None]".
std::unique_ptr<TextEffect> readAsProjectGivesIt(const Subject& subject, const std::string& row) {
  const std::string own = "<text_fx name=\"" + subject.name + "\"" + row + " ></text_fx>";
  const std::string element = subject.exit ? "<text_fx name=\"[None]\" >" + own + "</text_fx>" : own;
  XmlReader reader;
  XmlNode root, children, first;
  if (!reader.parse("<xml version=\"1.0\">" + element + "</xml>", PathString("/tmp/extreme.xml")) ||
      !reader.getRootNode(root) || !root.getChildNodes(children) || !children.getItem(0, first))
    return nullptr;
  return EffectRegistry::instance().createFromXml(first, false);
}

uintmax_t sizeOf(const fs::path& file) {
  std::error_code error;
  const uintmax_t size = fs::file_size(file, error);
  return error ? 0 : size;
}

// "Text item %d needs more frames than a SWF sprite can hold (65,535): ..."
constexpr uint32_t kTooManyFramesText = 61660;
// "Text item %d needs more frames than an FLA document can hold in a keyframe or timeline ..."
constexpr uint32_t kTooManyFlaFramesText = 61668;

// Exports the document as FLA; true when written or refused for an item's frames.
bool exportFlaOrRefuseFrames(TextDocument& document, const fs::path& file) {
  clearWriteError();
  return document.exportFla(PathString(file.string()), 7) ||
         lastWriteRefusal().textId == kTooManyFlaFramesText;
}

// Runs one export and says how long it took when that was beyond the bound.
template <typename Export>
void exportWithinBound(const std::string& what, Export&& run) {
  const auto start = std::chrono::steady_clock::now();
  EXPECT_TRUE(run()) << what << " failed";
  const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  EXPECT_LT(seconds, kMostSeconds * loadFactor())
      << what << " took " << seconds << " s: its work grows with the attributes' values";
  if (seconds >= kNotedSeconds) std::cout << "[ slow     ] " << what << ": " << seconds << " s\n";
}

// Exports the document of each effect of the slice with its rows at the edge, and parses
// the movies.
void exportSlice(int slice, Edge edge) {
  const std::vector<Subject>& all = everyEffect();
  std::vector<Subject> subjects;
  for (size_t i = static_cast<size_t>(slice); i < all.size(); i += kSlices) subjects.push_back(all[i]);
  if (subjects.empty()) GTEST_SKIP() << "no effect falls into this slice";

  std::optional<MostFramesLowered> lowered;
  if (edge == Edge::High) lowered.emplace(kLongestClipFrames);

  const fs::path folder = scratchFolder();
  std::vector<fs::path> movies;
  for (size_t turn = 0; turn < subjects.size(); ++turn) {
    const Subject& subject = subjects[turn];
    SCOPED_TRACE((subject.exit ? "exit " : "entrance ") + subject.name);
    const std::string stem = (subject.exit ? "exit_" : "entrance_") + safeName(subject.name);
    const fs::path movie = folder / (stem + ".swf");
    const fs::path fla = folder / (stem + ".fla");
    const std::vector<std::string> rows =
        extremeRows(subject, edge, turn * kSlices + static_cast<size_t>(slice));
    if (rows.empty()) continue;
    int row = 0;
    {
      DocumentExport fixture;
      for (const std::string& attributes : rows) {
        std::unique_ptr<TextEffect> effect = readAsProjectGivesIt(subject, attributes);
        ASSERT_NE(effect, nullptr) << attributes;
        TextItem& item = fixture.addItem("Ab", 10 + (row % 4) * 70, 10 + (row / 4 % 5) * 28, 20);
        item.setEffect(std::move(effect));
        ++row;
      }
      exportWithinBound("the SWF export of " + stem, [&] {
        clearWriteError();
        return fixture.document.exportSwf(PathString(movie.string()), -1, 0) ||
               lastWriteRefusal().textId == kTooManyFramesText;
      });
      exportWithinBound("the FLA export of " + stem,
                        [&] { return exportFlaOrRefuseFrames(fixture.document, fla); });
    }
    const uintmax_t mostBytes = kMostBytesPerItem * static_cast<uintmax_t>(row);
    EXPECT_LE(sizeOf(movie), mostBytes) << "movie of " << sizeOf(movie) << " bytes";
    EXPECT_LE(sizeOf(fla), mostBytes) << "FLA document of " << sizeOf(fla) << " bytes";
    std::vector<std::pair<fs::path, std::string>> written;
    if (fs::exists(movie)) written.emplace_back(movie, stem);
    // The program's own exports refuse more frames than a sprite or timeline holds whatever
    // bound the test sets: an item alone is a movie (or document) of its own, one of the
    // items a movie can hold.
    const bool movieWritten = fs::exists(movie);
    const bool documentWritten = fs::exists(fla);
    for (int item = 0; !(movieWritten && documentWritten) && item < row; ++item) {
      DocumentExport fixture;
      // Read again: the document above is gone with its fixture.
      fixture.addItem("Ab", 10, 10, 20).setEffect(readAsProjectGivesIt(subject, rows[item]));
      const std::string alone = stem + "_" + std::to_string(item);
      if (!movieWritten) {
        const fs::path path = folder / (alone + ".swf");
        exportWithinBound("the SWF export of " + alone, [&] {
          clearWriteError();
          return fixture.document.exportSwf(PathString(path.string()), -1, 0) ||
                 lastWriteRefusal().textId == kTooManyFramesText;
        });
        EXPECT_LE(sizeOf(path), kMostBytesPerItem) << "movie of " << sizeOf(path) << " bytes";
        if (fs::exists(path)) written.emplace_back(path, alone);
      }
      if (!documentWritten) {
        const fs::path path = folder / (alone + ".fla");
        exportWithinBound("the FLA export of " + alone,
                          [&] { return exportFlaOrRefuseFrames(fixture.document, path); });
        EXPECT_LE(sizeOf(path), kMostBytesPerItem) << "FLA document of " << sizeOf(path) << " bytes";
      }
    }
    for (const auto& [file, name] : written) {
      if (sizeOf(file) <= kMostParsedBytes) {
        keepParsedArtifact(file, name);
        movies.push_back(file);
      } else {
        keepArtifact(file, name);
      }
    }
  }
  if (!swfCheckTools()) GTEST_SKIP() << "the SWF checking tools are not installed";
  EXPECT_EQ(strictParseFailures(movies), "");
}

class ExtremeAttributes : public ::testing::TestWithParam<int> {};

TEST_P(ExtremeAttributes, ExportBoundedInTimeAndSize) {
  exportSlice(GetParam(), Edge::Low);
}

TEST_P(ExtremeAttributes, LongestClipsExportBoundedInTimeAndSize) {
  exportSlice(GetParam(), Edge::High);
}

INSTANTIATE_TEST_SUITE_P(Slices, ExtremeAttributes, ::testing::Range(0, kSlices));

}  // namespace
