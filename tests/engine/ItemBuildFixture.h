#pragma once
// Drives the item build without a document: an item's text, font and loop settings, the
// document's font manager, and a movie that shows the item's sprite on its stage.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "engine/ItemBuildSource.h"
#include "engine/TextEffect.h"
#include "engine/TextItem.h"
#include "support/TestSupport.h"
#include "swf/BodylessTags.h"
#include "swf/DefineSpriteTag.h"
#include "swf/DoActionTag.h"
#include "swf/FontManager.h"
#include "swf/PlaceObject2Tag.h"
#include "swf/RemoveObject2Tag.h"
#include "swf/SetBackgroundColorTag.h"
#include "swf/SwfFileWriter.h"
#include "swf/SwfReader.h"
#include "swf/actions/ActionPush.h"

namespace quillora::test {

// One tag of a sprite with the frame it stands in.
struct FrameTag {
  int frame;
  const SwfTag* tag;
};

struct ItemFixture {
  static constexpr int kAdvancePx = 60;

  TextItem item;
  FontManager fonts;
  ItemBuildSource source;
  // The stage of the movies writeMovie writes, pixels.
  int stageWidthPx = 400;
  int stageHeightPx = 120;

  explicit ItemFixture(const std::string& text, int32_t loopMode = ItemBuildSource::kLoopNone,
                       int32_t loopCount = 0) {
    source.layout.text = text;
    source.layout.fontSize = 48;
    source.layout.advance = [](uint8_t) { return kAdvancePx; };
    EXPECT_TRUE(source.font.font.setFaceName("Arial"));
    source.font.font.setSize(48);
    source.font.color = 0xFFFFFF;
    source.fonts = &fonts;
    source.loopMode = loopMode;
    source.loopCount = loopCount;
    fonts.addText(source.font, text, 1);
  }

  // Builds the item into a movie that is not written: effects read its version and
  // frame rate only.
  uint16_t build(TextEffect& effect, SwfFileWriter& movie) {
    uint16_t counter = 0;
    uint16_t textDepth = 0;
    fonts.resetWrittenFlags();
    fonts.buildFontTags(&movie, counter);
    return effect.buildSwfItem(item, source, movie, counter, textDepth);
  }

  // Writes a movie whose one frame shows the item's sprite, built by the effect, at
  // (x, y) pixels; the sprite id, 0 when nothing was built.
  uint16_t writeMovie(TextEffect& effect, const std::filesystem::path& path, uint8_t version = 6, int x = 40,
                      int y = 60) {
    SwfFileWriter movie;
    movie.setHeader(stageWidthPx * 20, stageHeightPx * 20, 12, version);
    EXPECT_TRUE(movie.open(PathString(path.string()), true));
    movie.addTag(std::make_unique<SetBackgroundColorTag>(0x20, 0x30, 0x60));
    uint16_t counter = 0;
    uint16_t textDepth = 0;
    fonts.resetWrittenFlags();
    fonts.buildFontTags(&movie, counter);
    const uint16_t id = effect.buildSwfItem(item, source, movie, counter, textDepth);
    if (id != 0) {
      auto place = std::make_unique<PlaceObject2Tag>();
      place->setCharacter(id);
      place->depth = 1;
      auto matrix = std::make_unique<SwfMatrix>();
      matrix->translateX = x * 20;
      matrix->translateY = y * 20;
      place->setMatrix(std::move(matrix));
      movie.addTag(std::move(place));
    }
    movie.addTag(std::make_unique<ShowFrameTag>());
    movie.addTag(std::make_unique<EndTag>());
    EXPECT_GT(movie.close(), 0u);
    keepArtifact(path, path.stem().string());
    return id;
  }
};

// The movie read back by our own reader.
struct ReadMovie {
  std::vector<std::unique_ptr<SwfTag>> tags;
  explicit ReadMovie(const std::filesystem::path& path) {
    SwfReader reader;
    EXPECT_TRUE(reader.openFile(PathString(path.string()), true, 0, true));
    tags = reader.takeTags();
  }
  const DefineSpriteTag* sprite(uint16_t id) const {
    for (const auto& tag : tags) {
      const auto* sprite = dynamic_cast<const DefineSpriteTag*>(tag.get());
      if (sprite != nullptr && sprite->getId() == id) return sprite;
    }
    return nullptr;
  }
};

// The sprite's tags other than ShowFrame, each with its frame.
inline std::vector<FrameTag> framedTags(const DefineSpriteTag& sprite) {
  std::vector<FrameTag> result;
  int frame = 0;
  for (const auto& tag : sprite.controlTags()) {
    if (tag->tagCode() == TagCode::ShowFrame) {
      ++frame;
    } else {
      result.push_back({frame, tag.get()});
    }
  }
  return result;
}

// "frame:remove depth" entries of the sprite's RemoveObject2 tags.
inline std::vector<std::string> removals(const DefineSpriteTag& sprite) {
  std::vector<std::string> result;
  for (const FrameTag& entry : framedTags(sprite)) {
    if (const auto* remove = dynamic_cast<const RemoveObject2Tag*>(entry.tag)) {
      result.push_back(std::to_string(entry.frame) + ":" + std::to_string(remove->depth));
    }
  }
  return result;
}

}  // namespace quillora::test
