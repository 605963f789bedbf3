#pragma once
// A small movie written by a test: the background colour, what the test adds, one final
// frame; kept as an artifact.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>

#include "support/TestSupport.h"
#include "swf/BodylessTags.h"
#include "swf/SetBackgroundColorTag.h"
#include "swf/SwfFileWriter.h"

namespace quillora::test {

// A 320 x 240 movie at 12 fps, in the scratch folder (which empties it) or in a folder the
// test already has.
class ScratchMovie {
 public:
  explicit ScratchMovie(const std::string& name, uint8_t version = 5)
      : ScratchMovie(scratchFolder(), name, version) {}
  ScratchMovie(const std::filesystem::path& folder, const std::string& name, uint8_t version = 5)
      : path_(folder / (name + ".swf")), name_(name) {
    writer.setHeader(320 * 20, 240 * 20, 12, version);
    EXPECT_TRUE(writer.open(PathString(path_.string()), true));
    writer.addTag(std::make_unique<SetBackgroundColorTag>(0xFF, 0xFF, 0xFF));
  }

  const std::filesystem::path& finish() {
    writer.addTag(std::make_unique<ShowFrameTag>());
    writer.addTag(std::make_unique<EndTag>());
    EXPECT_GT(writer.close(), 0u);
    keepArtifact(path_, name_);
    return path_;
  }

  SwfFileWriter writer;

 private:
  std::filesystem::path path_;
  std::string name_;
};

}  // namespace quillora::test
