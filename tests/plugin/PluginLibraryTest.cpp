// The exported functions, called through the loaded library as a host calls them.
#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "../swf/PlayerHarness.h"
#include "PluginTestSupport.h"
#include "engine/EffectRegistry.h"
#include "engine/TextDocument.h"
#include "engine/TextItem.h"
#include "support/TestSupport.h"
#include "swf/BodylessTags.h"
#include "swf/DefineSpriteTag.h"
#include "swf/FontManager.h"
#include "swf/PlaceObject2Tag.h"
#include "swf/SwfFileWriter.h"

namespace fs = std::filesystem;
using namespace quillora;
using namespace quillora::test;

namespace {

// Each test writes small project files into a scratch folder, hands their paths to the exported
// functions of the one shared library, and checks both the result and what was written through the
// pointers. Values set before a call show whether a failed call left the host's objects alone.
// Building a sprite depends on an order of calls: the project's glyphs go into the host's font
// manager, the font tags are built into the open movie, and then the sprite is built with the same
// id and depth counters. HostMovie keeps that state together for the tests that need it.
PluginLibrary& lib() {
  return pluginLibrary();
}

TEST(PluginLibrary, ReportsItsVersionAndWritesNothingForANullPointer) {
  int major = -7;
  int minor = -7;
  ASSERT_TRUE(lib().version(&major, &minor));
  EXPECT_EQ(major, 1);
  EXPECT_EQ(minor, 120);

  // Both numbers go back to -7, since the successful call above has overwritten them and its 1 and
  // 120 would hide a write made by a refused call.
  major = minor = -7;
  EXPECT_FALSE(lib().version(nullptr, &minor));
  EXPECT_EQ(minor, -7);
  EXPECT_FALSE(lib().version(&major, nullptr));
  EXPECT_EQ(major, -7);
  EXPECT_TRUE(lib().releaseResource(nullptr));
  lib().setModuleName(nullptr);
}

// The project's length over loop modes, start times and several items, as multiples of
// the length one plain item reports.
TEST(PluginLibrary, ReportsTheLongestItemWithItsLoopsAndStartTime) {
  const fs::path folder = scratchFolder();
  ProjectInfo info;
  const std::string plain =
      writeTextFile(folder / "plain.qlp", projectXml(noneItem("Abc", {{"duration", "1000"}})));
  ASSERT_TRUE(lib().projectInfo(&plain, &info));
  // The length is measured, not assumed to be 1000, because an item may report more than its
  // duration attribute. The cases below are written in terms of it.
  const int64_t length = info.totalMs;
  ASSERT_GE(length, 1000);

  struct Case {
    const char* label;
    std::string items;
    int64_t expected;
  };
  // A loop count is the number of repeats after the first play, so a count of 2 gives three plays,
  // and the start time is added once: 3 * length + 1000. In the case of several items the longest
  // comes first and a shorter one last, so taking the last item's end would give length + 200
  // instead of length + 300. The huge loop would be over 2,000,000 ms times 2,147,483,647, far
  // past 32 bits, and must stop at INT32_MAX rather than wrap.
  const std::vector<Case> cases = {
      {"loops twice after one second",
       noneItem("Abc",
                {{"duration", "1000"}, {"loop", "times"}, {"loop_count", "2"}, {"start_time", "1000"}}),
       3 * length + 1000},
      {"forever counts once",
       noneItem("Abc", {{"duration", "1000"}, {"loop", "forever"}, {"loop_count", "5"}}), length},
      {"no loop ignores the count",
       noneItem("Abc", {{"duration", "1000"}, {"loop", "none"}, {"loop_count", "5"}}), length},
      {"the longest item wins",
       noneItem("Abc", {{"duration", "1000"}, {"start_time", "300"}}) +
           noneItem("Abc", {{"duration", "1000"}}) +
           noneItem("Abc", {{"duration", "1000"}, {"start_time", "200"}}),
       length + 300},
      {"a huge loop saturates",
       noneItem("Abc", {{"duration", "2000000"},
                        {"loop", "times"},
                        {"loop_count", "2147483647"},
                        {"start_time", "2000000"}}),
       INT32_MAX},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    const std::string path = writeTextFile(folder / "case.qlp", projectXml(c.items));
    // The same info object and the same file name serve every case, so the total is set to -1 to
    // keep the previous case's result from passing for this one's.
    info.totalMs = -1;
    ASSERT_TRUE(lib().projectInfo(&path, &info));
    EXPECT_EQ(info.totalMs, c.expected);
  }
}

TEST(PluginLibrary, ReportsTheFirstItemsTextFontAndColour) {
  const fs::path folder = scratchFolder();
  // The second item differs in text, font, size and colour, so a value taken from it would show.
  // The colour attribute is decimal: 1193046 is 0x123456, and the number comes through with its
  // bytes in the same order. The text arrives with its XML entity resolved.
  const std::string path =
      writeTextFile(folder / "two.qlp",
                    projectXml("<text_item txt=\"First &amp; one\" fnt_name=\"Courier New\" font_size=\"40\" "
                               "font_bold=\"true\" color=\"1193046\" />" +
                               noneItem("Second")));
  ProjectInfo info;
  ASSERT_TRUE(lib().projectInfo(&path, &info));
  EXPECT_EQ(info.text, "First & one");
  EXPECT_STREQ(info.font.getFaceName(), "Courier New");
  EXPECT_EQ(info.font.getSize(), 40);
  EXPECT_TRUE(info.font.isBold());
  EXPECT_EQ(info.color, 0x123456u);
}

// A "quillora" element with no text data is an empty project; the font and colour the
// host had stay.
TEST(PluginLibrary, AnEmptyProjectHasNoTextAndNoLength) {
  const fs::path folder = scratchFolder();
  // The second file has text_data outside the quillora element and a second quillora element that
  // holds an item. Neither counts: the first quillora element alone decides, and it has no text
  // data.
  const std::vector<std::string> files = {
      "<xml version=\"1.0\">\n<quillora version_major=\"1\" />\n</xml>\n",
      "<xml><other><text_data /></other><quillora><publish_data "
      "/></quillora><quillora><text_data><text_items>" +
          noneItem("Not read") + "</text_items></text_data></quillora></xml>",
  };
  for (const std::string& text : files) {
    SCOPED_TRACE(text);
    const std::string path = writeTextFile(folder / "empty.qlp", text);
    ProjectInfo info;
    // An empty project is a success, so the call does write here: the text is cleared and the
    // length becomes 0. Only the colour and the font must survive, which is why they get values
    // that the project could not have supplied.
    info.text = "left over";
    info.totalMs = 77;
    info.color = 0xABCDEF;
    ASSERT_TRUE(info.font.setFaceName("Courier New"));
    ASSERT_TRUE(lib().projectInfo(&path, &info));
    EXPECT_EQ(info.text, "");
    EXPECT_EQ(info.totalMs, 0);
    EXPECT_EQ(info.color, 0xABCDEFu);
    EXPECT_STREQ(info.font.getFaceName(), "Courier New");
  }
}

// Files that are no project: every project function fails and leaves the host's objects
// as they were.
TEST(PluginLibrary, RefusesWhatIsNoProject) {
  const fs::path folder = scratchFolder();
  struct Case {
    const char* label;
    std::string path;
  };
  fs::create_directories(folder / "folder.qlp");
  const std::string project = writeTextFile(folder / "p.qlp", projectXml(noneItem("Abc")));
  // The truncated project keeps 120 characters, which end inside the text_data start tag, just
  // before its fps attribute. The NUL case gives the string's length, 5, because a string made
  // from a plain character pointer would stop at the NUL and leave the valid project's path.
  const std::vector<Case> cases = {
      {"missing file", (folder / "missing.qlp").string()},
      {"empty path", ""},
      {"a folder", (folder / "folder.qlp").string()},
      {"not XML", writeTextFile(folder / "text.qlp", "Quillora project\n")},
      {"truncated", writeTextFile(folder / "cut.qlp", projectXml(noneItem("Abc")).substr(0, 120))},
      {"no quillora element", writeTextFile(folder / "other.qlp", "<xml><text_data /></xml>")},
      {"quillora as the outer element",
       writeTextFile(folder / "outer.qlp", "<quillora><text_data /></quillora>")},
      {"quillora in another case",
       writeTextFile(folder / "case.qlp", "<xml><Quillora><text_data /></Quillora></xml>")},
      {"quillora deeper down", writeTextFile(folder / "deep.qlp", "<xml><a><quillora /></a></xml>")},
      // The name before the NUL is a project: the file system would have read that one.
      {"a NUL inside the path", project + std::string("\0.qlp", 5)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    ProjectInfo info;
    info.text = "kept";
    info.totalMs = 5;
    EXPECT_FALSE(lib().projectInfo(&c.path, &info));
    EXPECT_EQ(info.text, "kept");
    EXPECT_EQ(info.totalMs, 5);

    FontManager fonts;
    EXPECT_FALSE(lib().addGlyphs(&c.path, &fonts));
    EXPECT_TRUE(fonts.entries().empty());

    SwfFileWriter movie;
    PluginHost host;
    host.fontManager = &fonts;
    // The counters start at unequal values other than 0, so a reset, an increment or a mix-up of
    // the two would show. The returned 0 means that no sprite was built.
    uint16_t ids = 3;
    uint16_t depths = 4;
    EXPECT_EQ(lib().buildSprite(&c.path, &host, &movie, &ids, &depths), 0);
    EXPECT_EQ(ids, 3);
    EXPECT_EQ(depths, 4);
    EXPECT_EQ(movie.bodyBytes(), 0u);
  }
}

TEST(PluginLibrary, NullArgumentsDoNothing) {
  const fs::path folder = scratchFolder();
  const std::string path = writeTextFile(folder / "p.qlp", projectXml(noneItem("Abc")));
  ProjectInfo info;
  EXPECT_FALSE(lib().projectInfo(nullptr, &info));
  EXPECT_FALSE(lib().projectInfo(&path, nullptr));
  FontManager fonts;
  EXPECT_FALSE(lib().addGlyphs(nullptr, &fonts));
  EXPECT_FALSE(lib().addGlyphs(&path, nullptr));
  EXPECT_TRUE(fonts.entries().empty());

  SwfFileWriter movie;
  PluginHost host;
  host.fontManager = &fonts;
  uint16_t ids = 0;
  uint16_t depths = 0;
  // Each of the five pointers is null in turn while the other four are given, and the counters are
  // checked once at the end, as none of the calls may move them.
  EXPECT_EQ(lib().buildSprite(nullptr, &host, &movie, &ids, &depths), 0);
  EXPECT_EQ(lib().buildSprite(&path, nullptr, &movie, &ids, &depths), 0);
  EXPECT_EQ(lib().buildSprite(&path, &host, nullptr, &ids, &depths), 0);
  EXPECT_EQ(lib().buildSprite(&path, &host, &movie, nullptr, &depths), 0);
  EXPECT_EQ(lib().buildSprite(&path, &host, &movie, &ids, nullptr), 0);
  EXPECT_EQ(ids, 0);
  EXPECT_EQ(depths, 0);

  TextDocument document;
  // The file must be absent even though one of the calls had a good path: the missing document has
  // to be noticed before the file is created.
  const std::string swf = (folder / "null.swf").string();
  EXPECT_FALSE(lib().exportDocument(nullptr, &document, -1, 0));
  EXPECT_FALSE(lib().exportDocument(&swf, nullptr, -1, 0));
  EXPECT_FALSE(fs::exists(swf));
}

TEST(PluginLibrary, AddsEveryItemsTextToTheHostsFonts) {
  const fs::path folder = scratchFolder();
  const std::string path =
      writeTextFile(folder / "p.qlp", projectXml(noneItem("Abc") + noneItem("xyz", {{"font_size", "12"}}) +
                                                 noneItem("Q", {{"fnt_name", "Courier New"}})));
  FontManager fonts;
  ASSERT_TRUE(lib().addGlyphs(&path, &fonts));
  // Sizes are not told apart: the two Arial items share one entry.
  ASSERT_EQ(fonts.entries().size(), 2u);
  // Texts of one font are joined in item order, "Abc" and then "xyz", and the entries follow the
  // order in which the fonts first appear.
  EXPECT_EQ(fonts.entries()[0]->text, "Abcxyz");
  EXPECT_STREQ(fonts.entries()[0]->textFont.font.getFaceName(), "Arial");
  EXPECT_EQ(fonts.entries()[1]->text, "Q");
  EXPECT_EQ(fonts.lastAddFlags, FontManager::kIgnoreSize);
}

// What a host does: its movie open, glyphs, font tags, the sprite, its placement.
struct HostMovie {
  FontManager fonts;
  SwfFileWriter movie;
  PluginHost host;
  uint16_t ids = 0;
  uint16_t depths = 0;

  // The movie is opened on the file when one is given.
  explicit HostMovie(const fs::path& file) {
    // SWF measures the stage in twips, 20 to a pixel, so this is 6400 by 4800.
    movie.setHeader(320 * 20, 240 * 20, 12, 5);
    if (!file.empty()) {
      // A constructor cannot use the ASSERT macros, which return from the function, so a failed
      // open is reported here and the test goes on.
      EXPECT_TRUE(movie.open(PathString(file.string()), true));
    }
    host.fontManager = &fonts;
  }
  void addFonts(const std::string& project) {
    // A failure here leaves only this function; the calling test carries on without the font tags.
    ASSERT_TRUE(pluginLibrary().addGlyphs(&project, &fonts));
    fonts.resetWrittenFlags();
    fonts.buildFontTags(&movie, ids);
  }
};

// Each refusal names its reason in the host's movie.
TEST(PluginLibrary, BuildsNothingWithoutTheGlyphsOrWhenIdsOrDepthsRunOut) {
  constexpr uint32_t kLacksGlyphs = 61618;
  constexpr uint32_t kRunsOut = 61593;
  const fs::path folder = scratchFolder();
  const std::string path = writeTextFile(folder / "p.qlp", projectXml(noneItem("Abc")));
  const std::string other = writeTextFile(folder / "o.qlp", projectXml(noneItem("Abz")));
  {
    SCOPED_TRACE("no glyphs added");
    HostMovie host(folder / "host.swf");
    EXPECT_EQ(lib().buildSprite(&path, &host.host, &host.movie, &host.ids, &host.depths), 0);
    EXPECT_EQ(host.ids, 0);
    EXPECT_EQ(host.movie.refusalReason().textId, kLacksGlyphs);
  }
  {
    SCOPED_TRACE("added but no font tags built");
    HostMovie host(folder / "host.swf");
    ASSERT_TRUE(lib().addGlyphs(&path, &host.fonts));
    EXPECT_EQ(lib().buildSprite(&path, &host.host, &host.movie, &host.ids, &host.depths), 0);
    EXPECT_EQ(host.movie.refusalReason().textId, kLacksGlyphs);
  }
  {
    SCOPED_TRACE("a character missing");
    HostMovie host(folder / "host.swf");
    host.addFonts(other);
    // Read after addFonts, which hands the same counter to the font tags, so that the check covers
    // the sprite build alone.
    const uint16_t before = host.ids;
    EXPECT_EQ(lib().buildSprite(&path, &host.host, &host.movie, &host.ids, &host.depths), 0);
    EXPECT_EQ(host.ids, before);
    EXPECT_EQ(host.movie.refusalReason().textId, kLacksGlyphs);
  }
  {
    SCOPED_TRACE("no font manager in the host record");
    HostMovie host(folder / "host.swf");
    host.addFonts(path);
    // The glyphs and the font tags are in place, so the cleared pointer is the one thing that
    // differs from a host that did everything.
    host.host.fontManager = nullptr;
    EXPECT_EQ(lib().buildSprite(&path, &host.host, &host.movie, &host.ids, &host.depths), 0);
    EXPECT_EQ(host.movie.refusalReason().textId, kLacksGlyphs);
  }

  // Forty items take 82 ids (the letter clip, then an effect clip and a sprite each) and 40
  // depths after the container's id: a build that runs out on the way would be cut.
  std::string items;
  for (int i = 0; i < 40; ++i) items += noneItem("Abc");
  const std::string forty = writeTextFile(folder / "forty.qlp", projectXml(items));
  // A mouse press address longer than the button's action holds.
  const std::string pressTooLong = writeTextFile(
      folder / "press.qlp",
      projectXml(noneItem("Abc"), "",
                 "<swf_data><mouse_click_action action=\"get_url\" target_type=\"blank\" url=\"" +
                     std::string(65551, 'p') + "\" /></swf_data>\n"));
  // 600 letters 10 s apart: at 12 frames a second the last ones start after frame 65,535.
  const std::string slow =
      writeTextFile(folder / "slow.qlp", projectXml(noneItem(std::string(600, 'A'), {}, 10000)));
  // ids and depths are the last numbers already in use, so the build's first id is ids + 1. In the
  // slow project the last letter starts 599 * 10 s in, which is frame 71,880 at 12 frames a
  // second.
  struct Start {
    const char* name;
    // A reference, not a copy: the project paths above must outlive the table.
    const std::string& project;
    uint16_t ids;
    uint16_t depths;
    bool built;
    // The reason the movie is refused with.
    uint32_t reason = 0;
  };
  // From 65,453 the container takes 65,454 and the 82 ids after it would end at 65,536, one past
  // what 16 bits hold. The halfway rows leave 60 ids for those 83, or 20 depths for 40 items. The
  // row that succeeds leaves 120 ids and 60 depths.
  const Start starts[] = {
      {"no id left", path, 65535, 0, false, kRunsOut},
      {"two ids left", path, 65533, 0, false, kRunsOut},
      // The last item's effect clip takes id 65535 and its sprite finds none left.
      {"ids run out at the last item", forty, 65453, 0, false, kRunsOut},
      {"ids run out halfway", forty, 65535 - 60, 0, false, kRunsOut},
      {"depths run out halfway", forty, 100, 65535 - 20, false, kRunsOut},
      {"room for all", forty, 65535 - 120, 65535 - 60, true},
      {"a press address too long for its action", pressTooLong, 100, 0, false, 61603},
      {"an item needing more frames than a sprite holds", slow, 100, 0, false, 61660},
  };
  for (const Start& start : starts) {
    SCOPED_TRACE(start.name);
    HostMovie host(folder / "host.swf");
    host.addFonts(start.project);
    // The counters are set after addFonts, which works on the same id counter; set earlier, the
    // build would not be sure to start from the table's number.
    host.ids = start.ids;
    host.depths = start.depths;
    const uint16_t id = lib().buildSprite(&start.project, &host.host, &host.movie, &host.ids, &host.depths);
    EXPECT_EQ(id != 0, start.built) << id;
    // The row that succeeds expects 0, so a build that returns an id must not leave a refusal
    // behind either.
    EXPECT_EQ(host.movie.refusalReason().textId, start.reason);
  }
}

// A sprite built into a movie that takes no tags would name nothing the movie holds.
TEST(PluginLibrary, BuildsNothingIntoAMovieThatIsNotOpen) {
  const fs::path folder = scratchFolder();
  const std::string path = writeTextFile(folder / "p.qlp", projectXml(noneItem("Abc")));
  for (const bool opened : {false, true}) {
    SCOPED_TRACE(opened ? "already closed" : "never opened");
    // An empty path makes HostMovie skip the open, which gives the movie that was never opened.
    HostMovie host(opened ? folder / "host.swf" : fs::path());
    host.addFonts(path);
    if (opened) {
      ASSERT_GT(host.movie.close(), 0u);
    }
    const uint16_t ids = host.ids;
    EXPECT_EQ(lib().buildSprite(&path, &host.host, &host.movie, &host.ids, &host.depths), 0);
    EXPECT_EQ(host.ids, ids);
    EXPECT_EQ(host.depths, 0);
  }
}

TEST(PluginLibrary, BuildsTheProjectAsOneSpriteOfTheHostsMovie) {
  const fs::path folder = scratchFolder();
  const std::string path =
      writeTextFile(folder / "p.qlp",
                    projectXml(noneItem("Hello") + noneItem("again", {{"y", "120"}, {"start_time", "500"}})));
  const fs::path file = folder / "host.swf";
  HostMovie host(file);
  ASSERT_TRUE(host.movie.isOpen());
  host.ids = 10;  // the host's own characters come first
  host.depths = 3;
  // Here the ids are set before the fonts are added, unlike in the table of starts, so that the
  // font tags too continue after the host's 10.
  host.addFonts(path);
  const uint16_t id = lib().buildSprite(&path, &host.host, &host.movie, &host.ids, &host.depths);
  ASSERT_NE(id, 0);
  EXPECT_GT(host.depths, 3);
  // Defining a sprite does not show it. The host places it at the next free depth, ends the frame
  // and then the movie, and only then closes the file.
  auto place = std::make_unique<PlaceObject2Tag>();
  place->setCharacter(id);
  place->depth = ++host.depths;
  host.movie.addTag(std::move(place));
  host.movie.addTag(std::make_unique<ShowFrameTag>());
  host.movie.addTag(std::make_unique<EndTag>());
  ASSERT_GT(host.movie.close(), 0u);
  keepArtifact(file);

  // Ids go on from the host's counter, each once, the sprite last of them.
  const std::vector<uint16_t> ids = characterIds(file);
  ASSERT_FALSE(ids.empty());
  // The ids are in file order, so the last one belongs to the tag written last: a sprite has to
  // follow the characters it places. Its id need not be the highest, so the highest is compared
  // with the host's counter instead. The lowest is 11, the first after the host's 10.
  EXPECT_EQ(std::set<uint16_t>(ids.begin(), ids.end()).size(), ids.size());
  EXPECT_EQ(*std::min_element(ids.begin(), ids.end()), 11);
  EXPECT_EQ(ids.back(), id);
  EXPECT_EQ(*std::max_element(ids.begin(), ids.end()), host.ids);
  if (const auto tools = swfCheckTools()) {
    const ToolResult dump = dumpStrict(*tools, file);
    EXPECT_EQ(dump.exitCode, 0) << dump.output;
  }
}

// The host's own document written by the library's export.
TEST(PluginLibrary, WritesAHostsDocumentAsAMovie) {
  EffectRegistry& registry = EffectRegistry::instance();
  // The registry is shared by the whole test program and is built only when empty, which keeps the
  // prototypes it may already hold. It has to be filled before findEntrance is used below.
  if (registry.entranceEffects().empty()) registry.build();
  const fs::path folder = scratchFolder();
  TextDocument document;
  auto item = std::make_unique<TextItem>();
  item->setText("Host");
  // The item gets a clone, so the prototype stays in the registry for others.
  item->setEffect(registry.findEntrance("[None]")->clone());
  document.insertItem(std::move(item), 0);
  const std::string swf = (folder / "document.swf").string();
  ASSERT_TRUE(lib().exportDocument(&swf, &document, -1, 0));
  keepArtifact(swf);
  const std::vector<uint8_t> bytes = readFileBytes(swf);
  // The fixed start of a SWF file is 8 bytes: a signature of three letters, the version and the
  // file length. "FWS" marks a movie that is not compressed.
  ASSERT_GT(bytes.size(), 8u);
  EXPECT_EQ(std::string(bytes.begin(), bytes.begin() + 3), "FWS");

  // A path with a NUL names no file; the one named before it is not written.
  const std::string cut = (folder / "cut.swf").string();
  const std::string withNul = cut + std::string("\0.swf", 5);
  EXPECT_FALSE(lib().exportDocument(&withNul, &document, -1, 0));
  EXPECT_FALSE(fs::exists(cut));
}

}  // namespace
