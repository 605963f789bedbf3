// A movie needs a character id for every definition and a depth for every placement, and
// SWF numbers both up to 65535: a document beyond that is refused, never written cut.
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <set>

#include "engine/DocumentExportFixture.h"
#include "engine/SwfItemFit.h"
#include "foundation/util/WriteError.h"

using namespace quillora;
using namespace quillora::test;
namespace fs = std::filesystem;

namespace {

constexpr uint32_t kMovieTooLargeText = 61593;

// "[None]" items of one letter: the first also defines the font's letter clip (two ids),
// and each takes two ids (its effect clip and its sprite) and one depth. After the font and
// the text sprite, 32,765 items end at id 65,534; the next one's sprite would need 65,536.
constexpr int32_t kItemsThatFit = 32765;

void writeFileBytes(const fs::path& file, const std::vector<uint8_t>& bytes) {
  std::ofstream(file, std::ios::binary)
      .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

void addLetters(DocumentExport& fixture, int32_t count) {
  for (int32_t i = 0; i < count; ++i) fixture.addItem("A", 10 + i % 200, 10 + i % 100, 12);
}

}  // namespace

TEST(SwfMovieLimit, AMovieBeyondTheIdsSwfNumbersIsRefusedAndTheOldFileKeptWhileItsFlaIsWritten) {
  DocumentExport fixture;
  addLetters(fixture, kItemsThatFit + 1);
  const fs::path folder = scratchFolder();
  const std::vector<uint8_t> old = {'o', 'l', 'd', ' ', 'm', 'o', 'v', 'i', 'e'};

  // Compressed, the movie is first written in the private folder: nothing may stay there
  // either. (The plain form is refused the same way when publishing.)
  fixture.document.setCompress(true);
  const fs::path target = folder / "movie.swf";
  writeFileBytes(target, old);
  clearWriteError();
  EXPECT_FALSE(fixture.document.exportSwf(PathString(target.string()), -1, 0));
  EXPECT_EQ(lastWriteRefusal().textId, kMovieTooLargeText);
  EXPECT_EQ(lastWriteRefusal().count, kItemsThatFit);
  EXPECT_EQ(lastWriteError(), 0);
  EXPECT_EQ(readFileBytes(target), old);
  EXPECT_EQ(filesIn(folder), std::vector<std::string>{"movie.swf"});
  EXPECT_EQ(filesIn(tempSubfolder().str()), std::vector<std::string>{});

  // FLA numbers its symbols without that limit: the same project is written whole.
  const fs::path fla = folder / "movie.fla";
  EXPECT_TRUE(fixture.document.exportFla(PathString(fla.string()), 7));
  EXPECT_GT(fs::file_size(fla), 0u);
  keepArtifact(fla);
}

// Close to the end, the export looks again at what each item took: one that fits exactly
// is written whole, every item placed, the last id 65,534.
TEST(SwfMovieLimit, AMovieThatFitsExactlyIsWrittenWhole) {
  DocumentExport fixture;
  addLetters(fixture, kItemsThatFit);
  const fs::path target = scratchFolder() / "movie.swf";
  clearWriteError();
  ASSERT_TRUE(fixture.document.exportSwf(PathString(target.string()), -1, 0));
  EXPECT_EQ(lastWriteRefusal().textId, 0u);
  keepArtifact(target);
  ReadMovie movie(target);
  uint16_t highest = 0;
  for (const auto& tag : movie.tags) {
    if (const auto* character = dynamic_cast<const SwfCharacterTag*>(tag.get()))
      highest = std::max(highest, character->getId());
  }
  EXPECT_EQ(highest, 65534);
  const DefineSpriteTag* text = textSprite(movie);
  ASSERT_NE(text, nullptr);
  std::set<uint16_t> placed;
  for (const FrameTag& entry : framedTags(*text)) {
    if (const auto* place = dynamic_cast<const PlaceObject2Tag*>(entry.tag))
      placed.insert(place->characterId());
  }
  EXPECT_EQ(placed.size(), static_cast<size_t>(kItemsThatFit));
}

// The counting on its own, for what a document cannot reach cheaply: depths running out, a
// counter that wrapped, and the depths taken after the last item.
TEST(SwfMovieLimit, CountsTheLeadingItemsBuiltCompleteWithRoomForWhatFollows) {
  using Counters = SwfItemFit::Counters;
  struct Case {
    const char* name;
    Counters start;
    int32_t trailingDepths;
    std::vector<Counters> after;  // the counters after each item
    std::vector<Counters> needs;  // what each item takes when nothing runs out
    bool nearTheEnd;
    int32_t fit;
  };
  const Case cases[] = {
      {"far from the end", {10, 1}, 1, {{14, 2}, {16, 3}}, {{4, 1}, {2, 1}}, false, 2},
      {"ends exactly at the last id", {65500, 1}, 1, {{65520, 2}, {65535, 3}}, {{20, 1}, {15, 1}}, true, 2},
      {"an item that got less than it needs",
       {65500, 1},
       1,
       {{65520, 2}, {65534, 3}},
       {{20, 1}, {15, 1}},
       true,
       1},
      {"a counter that wrapped",
       {65530, 1},
       1,
       {{65534, 2}, {3, 3}, {5, 4}},
       {{4, 1}, {5, 1}, {2, 1}},
       true,
       1},
      {"the last depth leaves none for the text sprite",
       {10, 65532},
       1,
       {{12, 65533}, {14, 65534}, {16, 65535}},
       {{2, 1}, {2, 1}, {2, 1}},
       true,
       2},
      {"the stage button takes one more depth",
       {10, 65532},
       2,
       {{12, 65533}, {14, 65534}},
       {{2, 1}, {2, 1}},
       true,
       1},
      {"an item not placed for want of a depth",
       {10, 65534},
       0,
       {{12, 65535}, {14, 65535}},
       {{2, 1}, {2, 1}},
       true,
       1},
      {"within the reserve but complete", {65000, 100}, 1, {{65525, 101}}, {{525, 1}}, true, 1},
      {"no items", {5, 0}, 1, {}, {}, false, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    SwfItemFit fit(static_cast<uint16_t>(c.start.ids), static_cast<uint16_t>(c.start.depths),
                   c.trailingDepths);
    for (const Counters& after : c.after)
      fit.itemBuilt(static_cast<uint16_t>(after.ids), static_cast<uint16_t>(after.depths));
    EXPECT_EQ(fit.nearTheEnd(), c.nearTheEnd);
    EXPECT_EQ(fit.itemsThatFit(c.needs), c.fit);
  }
}
