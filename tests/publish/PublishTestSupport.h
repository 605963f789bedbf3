#pragma once
// Shared by the publishing tests: XML fragments, small movies, player stubs in a folder of
// their own, and the independent BinHex decoder.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "foundation/util/PathString.h"
#include "foundation/util/TempSubfolder.h"
#include "foundation/xml/XmlReader.h"
#include "foundation/xml/XmlWriter.h"
#include "publish/ProjectorStub.h"
#include "support/TestSupport.h"
#include "swf/BodylessTags.h"
#include "swf/DefineShapeTag.h"
#include "swf/FillStyle.h"
#include "swf/FrameLabelTag.h"
#include "swf/PlaceObject2Tag.h"
#include "swf/RawTag.h"
#include "swf/SetBackgroundColorTag.h"
#include "swf/SwfFileWriter.h"
#include "swf/SwfRgba.h"

namespace quillora::test {

namespace fs = std::filesystem;

inline std::string textOf(const fs::path& file) {
  const auto bytes = readFileBytes(file);
  return std::string(bytes.begin(), bytes.end());
}

inline void writeFile(const fs::path& file, const std::vector<uint8_t>& bytes) {
  std::ofstream out(file, std::ios::binary);
  out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

inline void writeText(const fs::path& file, const std::string& text) {
  writeFile(file, std::vector<uint8_t>(text.begin(), text.end()));
}

// What the writer puts inside the outer element of an XML file.
inline std::string writeFragment(const fs::path& folder, const std::function<void(XmlWriter&)>& write) {
  const PathString path((folder / "fragment.xml").string());
  XmlWriter writer;
  EXPECT_TRUE(writer.open(path, XmlWriteOptions{}, true));
  write(writer);
  EXPECT_TRUE(writer.close());
  const std::string text = textOf(path.str());
  const std::string head = "<xml version=\"1.0\">\n";
  const std::string tail = "\n</xml>\n";
  EXPECT_TRUE(text.starts_with(head) && text.ends_with(tail)) << text;
  if (text.size() < head.size() + tail.size()) return text;
  return text.substr(head.size(), text.size() - head.size() - tail.size());
}

// The first element inside the outer element of the text, read as if from the file at
// the path (relative paths resolve against its folder).
inline bool firstElement(XmlReader& reader, const std::string& inner, XmlNode& element,
                         const PathString& documentPath = PathString("/tmp/project.qlp")) {
  XmlNode root, children;
  if (!reader.parse("<xml version=\"1.0\">" + inner + "</xml>", documentPath) || !reader.getRootNode(root) ||
      !root.getChildNodes(children)) {
    return false;
  }
  for (int i = 0; i < children.getLength(); ++i) {
    if (children.getItem(i, element) && !element.name().empty()) return true;
  }
  return false;
}

// A one-frame movie of the version: a background, a red square placed at depth 1 and a
// frame label, with a FileAttributes tag first when asked. Returns where the tags begin.
inline uint32_t writeSmallMovie(const fs::path& path, uint8_t version, bool fileAttributesFirst = false) {
  SwfFileWriter writer;
  writer.setHeader(200 * 20, 100 * 20, 12.0f, version);
  if (!writer.open(PathString(path.string()), true)) return 0;
  const uint32_t tagsStart = static_cast<uint32_t>(writer.headerEnd());
  if (fileAttributesFirst) {
    auto attributes = std::make_unique<RawTag>(69, 4);
    attributes->setBody({0, 0, 0, 0});
    writer.addTag(std::move(attributes));
  }
  writer.addTag(std::make_unique<SetBackgroundColorTag>(0x20, 0x40, 0xA0));
  auto square = std::make_unique<DefineShapeTag>();
  square->setId(1);
  auto fill = std::make_unique<FillStyle>();
  fill->setSolidFill(SwfRgba(255, 0, 0, 255));
  square->makeRectangle(0, 0, 800, 800, std::move(fill), nullptr);
  writer.addTag(std::move(square));
  auto place = std::make_unique<PlaceObject2Tag>();
  place->setCharacter(1);
  place->depth = 1;
  writer.addTag(std::move(place));
  writer.addTag(std::make_unique<FrameLabelTag>("start"));
  writer.addTag(std::make_unique<ShowFrameTag>());
  writer.addTag(std::make_unique<EndTag>());
  return writer.close() != 0 ? tagsStart : 0;
}

// A version 4 movie of exactly the size in bytes (at least 24): a header with an empty
// frame, one metadata tag that takes up the room, a ShowFrame and the End tag.
inline std::vector<uint8_t> movieOfSize(uint32_t size) {
  std::vector<uint8_t> bytes = {'F', 'W', 'S', 4};
  for (int shift = 0; shift < 32; shift += 8) bytes.push_back(static_cast<uint8_t>(size >> shift));
  bytes.insert(bytes.end(), {0x00, 0x00, 12, 1, 0});  // empty frame rectangle, 12 fps, 1 frame
  const uint32_t body = size - static_cast<uint32_t>(bytes.size()) - 6 - 4;
  bytes.insert(bytes.end(), {static_cast<uint8_t>(77 << 6 | 0x3F), static_cast<uint8_t>(77 >> 2)});
  for (int shift = 0; shift < 32; shift += 8) bytes.push_back(static_cast<uint8_t>(body >> shift));
  bytes.insert(bytes.end(), body - 1, 'a');
  bytes.push_back(0);
  bytes.insert(bytes.end(), {0x40, 0x00, 0x00, 0x00});  // ShowFrame, End
  return bytes;
}

// Points the settings and data folders at fresh folders for the test and puts dummy
// player stubs of a few bytes into the data folder; everything is put back and removed
// afterwards.
class StubFolder {
 public:
  StubFolder() {
    // A folder of its own: the test's scratch folder is emptied on every use.
    std::string pattern = (fs::temp_directory_path() / "quillora-stubs-XXXXXX").string();
    if (mkdtemp(pattern.data()) == nullptr) ADD_FAILURE() << "no folder for the player stubs";
    root_ = pattern;
    fs::create_directories(root_ / "config");
    fs::create_directories(folder());
    for (const char* name : {"XDG_DATA_HOME", "XDG_CONFIG_HOME"}) {
      const char* value = std::getenv(name);
      saved_.push_back(value ? std::optional<std::string>(value) : std::nullopt);
    }
    setenv("XDG_DATA_HOME", (root_ / "data").c_str(), 1);
    setenv("XDG_CONFIG_HOME", (root_ / "config").c_str(), 1);
    for (int id : {kMacPlayerDataFork, kWindowsPlayer, kMacPlayerResourceFork})
      writeFile(stubPath(id), stub(id));
  }
  ~StubFolder() {
    std::error_code ignored;
    fs::remove_all(root_, ignored);
    const char* names[] = {"XDG_DATA_HOME", "XDG_CONFIG_HOME"};
    for (size_t i = 0; i < 2; ++i) {
      if (saved_[i]) {
        setenv(names[i], saved_[i]->c_str(), 1);
      } else {
        unsetenv(names[i]);
      }
    }
  }
  StubFolder(const StubFolder&) = delete;
  StubFolder& operator=(const StubFolder&) = delete;

  fs::path root() const { return root_; }
  fs::path folder() const { return root_ / "data" / "quillora" / "projectors"; }
  fs::path stubPath(int id) const { return folder() / projectorStubFileName(id); }
  // Each stub is a few bytes that say which it is; the Macintosh data fork holds the
  // BinHex marker byte, alone and in a run, to go through the escape.
  static std::vector<uint8_t> stub(int id) {
    switch (id) {
      case kMacPlayerDataFork:
        return {'M', 'D', 0x90, 'x', 0x90, 0x90, 0x90, 0x00};
      case kWindowsPlayer:
        return {'M', 'Z', 'w', 'i', 'n'};
      default:
        return {'R', 'S', 'R', 'C', 0x90, 0xFF};
    }
  }

 private:
  fs::path root_;
  std::vector<std::optional<std::string>> saved_;
};

// The independent BinHex decoder (macutils), or a failure saying how to install it.
inline bool haveHexbin() {
  if (std::system("command -v hexbin >/dev/null 2>&1") == 0) return true;
  ADD_FAILURE() << "hexbin is not installed: run scripts/setup.sh (package macutils)";
  return false;
}

// What "hexbin -i" says about the file, messages included.
inline ToolResult hexbinInfo(const fs::path& hqx) {
  return runTool("hexbin -i " + shellQuoted(hqx.string()) + " 2>&1");
}

// The data and resource forks "hexbin -3" writes for the file, into the folder.
struct DecodedForks {
  ToolResult run;
  std::vector<uint8_t> data;
  std::vector<uint8_t> resource;
  std::vector<uint8_t> info;
};

inline DecodedForks hexbinForks(const fs::path& hqx, const fs::path& folder, const std::string& name) {
  fs::create_directories(folder);
  DecodedForks forks;
  forks.run =
      runTool("cd " + shellQuoted(folder.string()) + " && hexbin -3 " + shellQuoted(hqx.string()) + " 2>&1");
  // The three-fork mode writes NAME.data, NAME.rsrc and NAME.info.
  if (fs::exists(folder / (name + ".data"))) forks.data = readFileBytes(folder / (name + ".data"));
  if (fs::exists(folder / (name + ".rsrc"))) forks.resource = readFileBytes(folder / (name + ".rsrc"));
  if (fs::exists(folder / (name + ".info"))) forks.info = readFileBytes(folder / (name + ".info"));
  return forks;
}

// Names left in the private temporary folder.
inline std::vector<std::string> temporaryFiles() {
  std::vector<std::string> names;
  const std::string folder = tempSubfolder().str();
  if (folder.empty() || !fs::exists(folder)) return names;
  for (const auto& entry : fs::directory_iterator(folder)) names.push_back(entry.path().filename().string());
  return names;
}

}  // namespace quillora::test
