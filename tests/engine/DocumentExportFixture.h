#pragma once
// A document of "[None]" items in a real font, exported to the scratch folder, and what the
// independent parser and the player make of the movie.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <filesystem>
#include <memory>
#include <optional>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "engine/EffectRegistry.h"
#include "engine/ItemBuildFixture.h"
#include "engine/TextDocument.h"
#include "engine/TextItem.h"
#include "foundation/util/WriteError.h"
#include "support/TestSupport.h"
#include "swf/PlayerHarness.h"
#include "swf/PrivateTempFolder.h"

namespace quillora::test {

struct DocumentExport {
  PrivateTempFolder temp;
  TextDocument document;

  DocumentExport() {
    EffectRegistry::instance().clear();
    EXPECT_TRUE(EffectRegistry::instance().build());  // new items start with "[None]"
    EXPECT_TRUE(temp.ready());
    EXPECT_TRUE(document.setMovieSize(320, 160));
    document.setBackgroundColor(0x804020);  // COLORREF: dark blue
  }
  ~DocumentExport() {
    EffectRegistry::instance().clear();
    TextItem::setDefaultEffectMaker(nullptr);
  }
  DocumentExport(const DocumentExport&) = delete;
  DocumentExport& operator=(const DocumentExport&) = delete;

  // Red Liberation Sans (what "Arial" resolves to) at the size, at x, y pixels.
  TextItem& addItem(const std::string& text, int32_t x = 40, int32_t y = 30, int size = 48,
                    uint32_t color = 0x0000FF) {
    auto item = std::make_unique<TextItem>();
    item->setText(text);
    EXPECT_TRUE(item->font().font.setFaceName("Arial"));
    EXPECT_TRUE(item->font().font.setSize(size));
    item->setColor(color);
    EXPECT_TRUE(item->setX(x));
    EXPECT_TRUE(item->setY(y));
    TextItem& added = *item;
    document.insertItem(std::move(item), document.itemCount());
    return added;
  }

  // Exports into the scratch folder and keeps the movie as an artifact.
  std::filesystem::path exportMovie(const std::string& name, int32_t itemIndex = -1, uint32_t flags = 0) {
    const std::filesystem::path path = scratchFolder() / (name + ".swf");
    clearWriteError();
    EXPECT_TRUE(document.exportSwf(PathString(path.string()), itemIndex, flags))
        << "refused with sentence " << lastWriteRefusal().textId << " (" << lastWriteRefusal().count << ")";
    if (std::filesystem::exists(path)) keepArtifact(path, name);
    return path;
  }
};

// The main timeline's tag names as the independent parser reads them (strictly), or
// nothing without the checking tools.
inline std::optional<std::vector<std::string>> independentTagNames(const std::filesystem::path& movie) {
  const auto tools = swfCheckTools();
  if (!tools) return std::nullopt;
  const ToolResult dump =
      runTool(shellQuoted(*tools / "swf-dump") + " " + shellQuoted(movie) + " --text --strict 2>&1");
  EXPECT_EQ(dump.exitCode, 0) << dump.output;
  std::vector<std::string> names;
  std::istringstream lines(dump.output);
  std::string line;
  // Top-level tags are indented by two blanks, a sprite's own tags by more.
  static const std::regex topLevel("^  #[0-9]+ @[0-9]+ ([A-Za-z0-9]+)\\(");
  std::smatch match;
  while (std::getline(lines, line)) {
    if (std::regex_search(line, match, topLevel)) names.push_back(match[1]);
  }
  return names;
}

// "name size" of every stream gsf lists, or nothing when the tool is missing.
inline std::optional<std::vector<std::string>> gsfStreams(const std::filesystem::path& file) {
  if (runToolQuietly("command -v gsf").exitCode != 0) return std::nullopt;
  const ToolResult list = runTool("gsf list " + shellQuoted(file) + " 2>&1");
  EXPECT_EQ(list.exitCode, 0) << list.output;
  std::vector<std::string> streams;
  std::istringstream lines(list.output);
  std::string line;
  while (std::getline(lines, line)) {
    // "f      1234 Contents"
    std::istringstream fields(line);
    std::string kind, size, name;
    fields >> kind >> size;
    std::getline(fields, name);
    if (kind == "f") streams.push_back(name.substr(name.find_first_not_of(' ')) + " " + size);
  }
  return streams;
}

// Renders the frames (player numbering: "12", "1,5", "1-3") and keeps them as artifacts;
// empty without the tools.
inline std::vector<RenderedFrame> renderFrames(const std::filesystem::path& movie, const std::string& frames,
                                               int count) {
  std::vector<RenderedFrame> result;
  if (!swfCheckTools()) return result;
  std::vector<int> numbers;
  std::istringstream list(frames);
  for (std::string part; std::getline(list, part, ',');) {
    const size_t dash = part.find('-');
    const int first = std::stoi(part.substr(0, dash));
    const int last = dash == std::string::npos ? first : std::stoi(part.substr(dash + 1));
    for (int frame = first; frame <= last; ++frame) numbers.push_back(frame);
  }
  const std::vector<TraceResult> played = playMovies({{movie, 0, numbers}});
  EXPECT_TRUE(played[0].strict) << played[0].errors;
  for (size_t i = 0; i < numbers.size(); ++i) {
    char name[32];
    std::snprintf(name, sizeof name, "-frame-%04d", numbers[i]);
    if (!played[0].strict || !std::filesystem::exists(played[0].pictures[i])) continue;
    keepArtifact(played[0].pictures[i], movie.stem().string() + name);
    result.push_back(decodeFrame(played[0].pictures[i]));
  }
  EXPECT_EQ(static_cast<int>(result.size()), count);
  return result;
}

// The smallest box holding every pixel that matches; empty (right < left) when none does.
struct PixelBox {
  int left = 1 << 30;
  int top = 1 << 30;
  int right = -1;
  int bottom = -1;
  bool empty() const { return right < left; }
  int width() const { return right - left + 1; }
  int height() const { return bottom - top + 1; }
};

template <class Match>
PixelBox boxOf(const RenderedFrame& frame, Match match) {
  PixelBox box;
  for (uint32_t y = 0; y < frame.height; ++y) {
    for (uint32_t x = 0; x < frame.width; ++x) {
      if (!match(frame.at(x, y))) continue;
      box.left = std::min(box.left, static_cast<int>(x));
      box.right = std::max(box.right, static_cast<int>(x));
      box.top = std::min(box.top, static_cast<int>(y));
      box.bottom = std::max(box.bottom, static_cast<int>(y));
    }
  }
  return box;
}

// The sprite the main timeline places: the text sprite.
inline const DefineSpriteTag* textSprite(const ReadMovie& movie) {
  for (const auto& tag : movie.tags) {
    if (const auto* place = dynamic_cast<const PlaceObject2Tag*>(tag.get()))
      return movie.sprite(place->characterId());
  }
  return nullptr;
}

// The placement of the item's sprite in the text sprite, with its frame.
struct ItemPlacement {
  int frame = -1;
  const PlaceObject2Tag* tag = nullptr;
};

inline ItemPlacement itemPlacement(const DefineSpriteTag& sprite, const std::string& name) {
  for (const FrameTag& entry : framedTags(sprite)) {
    const auto* place = dynamic_cast<const PlaceObject2Tag*>(entry.tag);
    if (place != nullptr && place->name == name) return {entry.frame, place};
  }
  return {};
}

inline bool reddish(const std::array<int, 3>& rgb) {
  return rgb[0] > 160 && rgb[1] < 90 && rgb[2] < 90;
}

}  // namespace quillora::test
