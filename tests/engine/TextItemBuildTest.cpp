// The item hands its own text, font, loop settings and its document's font manager to
// the build: a movie built through the item shows its letters and loops as it says.
#include <gtest/gtest.h>

#include <memory>

#include "ItemBuildFixture.h"
#include "engine/TextDocument.h"
#include "engine/TextItem.h"

using namespace quillora;
using namespace quillora::test;

namespace {

// A spriteId of 0 means the item built nothing; the file at path is written all the same.
struct BuiltMovie {
  uint16_t spriteId = 0;
  std::filesystem::path path;
};

// Writes a one-frame movie around the item's sprite. The order counts: fonts come before the
// sprite whose letters use them, the sprite before the tag that places it, and the file is closed
// before a caller reads it back.
BuiltMovie writeThroughItem(TextDocument& document, TextItem& item, const std::string& name) {
  BuiltMovie built;
  built.path = scratchFolder() / (name + ".swf");
  SwfFileWriter movie;
  movie.setHeader(document.width() * 20, document.height() * 20, 12, 6);
  EXPECT_TRUE(movie.open(PathString(built.path.string()), true));
  movie.addTag(std::make_unique<SetBackgroundColorTag>(0x10, 0x20, 0x40));
  FontManager* fonts = document.fontManager();
  // The item's text has to be registered before buildFontTags, which writes what the manager has
  // collected.
  fonts->addText(item.font(), item.text(), 1);
  fonts->resetWrittenFlags();
  // One counter runs through the font tags and the item's build, so the ids of the sprite follow
  // those of the fonts and do not clash with them.
  uint16_t counter = 0;
  uint16_t depth = 0;
  fonts->buildFontTags(&movie, counter);
  built.spriteId = item.buildSwf(movie, counter, depth);
  if (built.spriteId != 0) {
    auto place = std::make_unique<PlaceObject2Tag>();
    place->setCharacter(built.spriteId);
    place->depth = 1;
    auto matrix = std::make_unique<SwfMatrix>();
    // Item positions are in pixels and the matrix is in twips, 20 to a pixel: x = 40 becomes 800.
    matrix->translateX = item.x() * 20;
    matrix->translateY = item.y() * 20;
    place->setMatrix(std::move(matrix));
    movie.addTag(std::move(place));
  }
  movie.addTag(std::make_unique<ShowFrameTag>());
  movie.addTag(std::make_unique<EndTag>());
  EXPECT_GT(movie.close(), 0u);
  keepArtifact(built.path, name);
  return built;
}

}  // namespace

TEST(TextItemBuild, ItemWithoutEffectBuildsNothing) {
  TextDocument document;
  auto owned = std::make_unique<TextItem>();
  // The reference is taken before ownership moves to the document; moving the unique pointer does
  // not move the item itself.
  TextItem& item = *owned;
  document.insertItem(std::move(owned), 0);
  item.setEffect(nullptr);
  item.setText("AB");
  SwfFileWriter movie;
  // Starting at 5 instead of 0 shows that the counter is left alone, not reset.
  uint16_t counter = 5;
  uint16_t depth = 0;
  EXPECT_EQ(item.buildSwf(movie, counter, depth), 0);
  EXPECT_EQ(counter, 5);
}

TEST(TextItemBuild, SwfBuildReadsTheItemsSettings) {
  TextDocument document;
  auto owned = std::make_unique<TextItem>();
  TextItem& item = *owned;
  document.insertItem(std::move(owned), 0);
  item.setText("AB");
  item.setColor(0x00FFFF);
  ASSERT_TRUE(item.setX(40));
  ASSERT_TRUE(item.setY(60));
  item.setLoop(TextItem::kLoopTimes);
  item.setLoopCount(2);
  // The plain base effect has no exit, so a removed letter can only come from the loop setting.
  item.setEffect(std::make_unique<TextEffect>());

  const BuiltMovie built = writeThroughItem(document, item, "TextItemBuild_LoopTimes");
  ASSERT_NE(built.spriteId, 0);
  ReadMovie movie(built.path);
  const DefineSpriteTag* sprite = movie.sprite(built.spriteId);
  ASSERT_NE(sprite, nullptr);
  int letters = 0;
  int removes = 0;
  for (const FrameTag& entry : framedTags(*sprite)) {
    if (dynamic_cast<const PlaceObject2Tag*>(entry.tag) != nullptr) ++letters;
    if (dynamic_cast<const RemoveObject2Tag*>(entry.tag) != nullptr) ++removes;
  }
  // Both letters from the document's glyphs; a times loop takes them off before replaying.
  EXPECT_EQ(letters, 2);
  // One removal for each of the two letters placed.
  EXPECT_EQ(removes, 2);

  item.setLoop(TextItem::kLoopNone);
  // Empties the manager so that the second build collects its glyphs afresh, not on top of those
  // from the first.
  document.ownFontManager().clear();
  const BuiltMovie once = writeThroughItem(document, item, "TextItemBuild_LoopNone");
  ReadMovie onceMovie(once.path);
  ASSERT_NE(onceMovie.sprite(once.spriteId), nullptr);
  // Without a loop nothing is replayed, so the letters stay on the stage at the end.
  EXPECT_TRUE(removals(*onceMovie.sprite(once.spriteId)).empty());
}
