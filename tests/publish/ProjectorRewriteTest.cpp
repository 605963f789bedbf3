/*
 * Tests the settings a projector carries and the rewriting of a movie that puts them into effect.
 * The first test takes the settings through XML and back and checks when a rewrite is needed at
 * all. The others rewrite small movies and compare the copy with its source tag by tag, or feed in
 * broken movies and expect a refusal with no temporary file left. The helpers read the copy on
 * their own: one turns the inserted script back into commands, the other walks raw tag headers.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "publish/ProjectorSettings.h"
#include "swf/DoActionTag.h"
#include "swf/PrivateTempFolder.h"
#include "swf/SwfCompression.h"
#include "swf/SwfReader.h"
#include "swf/actions/ActionGetURL2.h"
#include "swf/actions/ActionPush.h"
#include "tests/publish/PublishTestSupport.h"

using namespace quillora;
using namespace quillora::test;

namespace {

// One player command as the script holds it: the URL and the boolean pushed with it. The defaulted
// comparison lets whole lists be compared at once.
struct Command {
  std::string url;
  bool argument;
  bool operator==(const Command&) const = default;
};

// The commands of a script made of Push(string, boolean), GetURL2 pairs; a script of any
// other form gives a command with an empty URL.
std::vector<Command> commandsOf(const DoActionTag& script) {
  std::vector<Command> commands;
  const auto& actions = script.actions();
  // Takes the actions two at a time. An odd action at the end finds no partner, leaves getUrl null
  // and so becomes an empty command, which matches no expected list; extra or misplaced actions
  // therefore fail the test instead of being passed over.
  for (size_t i = 0; i < actions.size(); i += 2) {
    const auto* push = dynamic_cast<const ActionPush*>(actions[i].get());
    const auto* getUrl =
        i + 1 < actions.size() ? dynamic_cast<const ActionGetURL2*>(actions[i + 1].get()) : nullptr;
    if (!push || !getUrl || getUrl->method != 0 || push->entries.size() != 2 ||
        push->entries[0].type != ActionPush::String || push->entries[1].type != ActionPush::Boolean) {
      commands.push_back({"", false});
      continue;
    }
    commands.push_back({push->entries[0].text, push->entries[1].integer != 0});
  }
  return commands;
}

// Where a tag starting at the offset ends.
size_t tagEnd(const std::vector<uint8_t>& bytes, size_t at) {
  // The little-endian word holds the tag code in its upper ten bits and the length in the lower
  // six. A length of 0x3F means that the real one follows in four bytes: 3F 03 starts a long
  // DoAction tag, whose body begins six bytes on. An End tag, 00 00, ends two bytes on. The at()
  // calls throw on a cut file rather than read beyond it.
  const unsigned word = bytes.at(at) | bytes.at(at + 1) << 8;
  size_t length = word & 0x3F;
  size_t header = 2;
  if (length == 0x3F) {
    length = bytes.at(at + 2) | bytes.at(at + 3) << 8 | bytes.at(at + 4) << 16 | bytes.at(at + 5) << 24;
    header = 6;
  }
  return at + header + length;
}

}  // namespace

TEST(ProjectorSettings, SavesOneLineAndReadsWhatIsThere) {
  const fs::path folder = scratchFolder();
  struct Case {
    ProjectorSettings settings;
    std::string line;
  };
  const Case cases[] = {
      {{}, "<swf_projector fullscreen=\"false\" allowscale=\"true\" showmenu=\"true\" />\n"},
      {{true, false, false},
       "<swf_projector fullscreen=\"true\" allowscale=\"false\" showmenu=\"false\" />\n"},
  };
  for (const Case& c : cases) {
    const std::string text =
        writeFragment(folder, [&](XmlWriter& w) { EXPECT_TRUE(c.settings.writeXml(w)); });
    EXPECT_EQ(text, c.line);
    XmlReader reader;
    XmlNode element;
    ASSERT_TRUE(firstElement(reader, text, element));
    // Starts from the opposite of every expected value, so an attribute that readXml passed over
    // would show.
    ProjectorSettings read{!c.settings.fullscreen, !c.settings.allowScale, !c.settings.showMenu};
    ASSERT_TRUE(read.readXml(element));
    EXPECT_EQ(read, c.settings);
  }
  XmlReader reader;
  XmlNode element;
  ASSERT_TRUE(firstElement(reader, "<swf_projector allowscale=\"FALSE\" showmenu=\"no\"/>", element));
  // All three start as true. The element has no fullscreen attribute, so that one keeps its value,
  // while "FALSE" and "no" both have to turn the others off.
  ProjectorSettings read{true, true, true};
  read.readXml(element);
  EXPECT_EQ(read, (ProjectorSettings{true, false, false}));

  // Only the defaults let the movie go into a projector unchanged.
  EXPECT_FALSE(ProjectorSettings().needsFrameActions());
  // Each of these differs from the defaults {false, true, true} in exactly one field, so every
  // field is shown to call for a rewrite by itself.
  for (const ProjectorSettings& s :
       {ProjectorSettings{true, true, true}, ProjectorSettings{false, false, true},
        ProjectorSettings{false, true, false}}) {
    EXPECT_TRUE(s.needsFrameActions());
  }
}

// Each row names the commands expected for its settings, in their fixed order: fullscreen,
// showmenu, allowscale. A setting at its default gives no command. The version is raised to 5 when
// lower, as the Push action came with that version, and is otherwise kept. In a movie that opens
// with a file attributes tag the script goes second, because that tag must stay first.
TEST(ProjectorRewrite, PutsTheCommandsFirstAndCopiesEveryOtherTag) {
  PrivateTempFolder temp;
  ASSERT_TRUE(temp.ready());
  const fs::path folder = scratchFolder();
  struct Case {
    const char* name;
    ProjectorSettings settings;
    uint8_t version;
    bool fileAttributes;
    bool compressed;
    std::vector<Command> commands;
    uint8_t expectedVersion;
  };
  const Case cases[] = {
      {"fullscreen", {true, true, true}, 4, false, false, {{"FSCommand:fullscreen", true}}, 5},
      {"menu before scaling",
       {false, false, false},
       7,
       false,
       false,
       {{"FSCommand:showmenu", false}, {"FSCommand:allowscale", false}},
       7},
      {"all three",
       {true, false, false},
       5,
       false,
       false,
       {{"FSCommand:fullscreen", true}, {"FSCommand:showmenu", false}, {"FSCommand:allowscale", false}},
       5},
      {"after the file attributes",
       {false, false, true},
       8,
       true,
       false,
       {{"FSCommand:allowscale", false}},
       8},
      {"from a compressed movie",
       {true, true, false},
       6,
       false,
       true,
       {{"FSCommand:fullscreen", true}, {"FSCommand:showmenu", false}},
       6},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const fs::path source = folder / (std::string(c.name) + ".swf");
    // The offset of the first tag, or 0 when the movie could not be written. It is used for the
    // copy as well, which works because the stage rectangle and so the header have the same size
    // there.
    const uint32_t tagsStart = writeSmallMovie(source, c.version, c.fileAttributes);
    ASSERT_NE(tagsStart, 0u);
    // Read before any packing, so a rewrite from a compressed movie is also compared with the
    // plain bytes.
    const std::vector<uint8_t> original = readFileBytes(source);
    fs::path input = source;
    if (c.compressed) {
      input = folder / (std::string(c.name) + "-packed.swf");
      ASSERT_TRUE(compressSwfFile(PathString(source.string()), PathString(input.string()), true));
    }

    PathString out;
    ASSERT_TRUE(RewriteSwfForProjector(PathString(input.string()), out, c.settings));
    EXPECT_TRUE(out.getFileName(false).starts_with("~projfscmd-")) << out;
    EXPECT_EQ(out.getFolder(false), tempSubfolder());
    const std::vector<uint8_t> copy = readFileBytes(out.str());
    const fs::path kept = folder / (std::string(c.name) + "-rewritten.swf");
    // The copy is kept in the test's own folder before the temporary one is deleted, since the
    // reader and the dump tool below still need a file to open.
    fs::copy_file(out.str(), kept);
    keepArtifact(kept, c.name);
    ASSERT_TRUE(out.deleteFile());

    ASSERT_GT(copy.size(), tagsStart);
    EXPECT_EQ(copy.at(0), 'F');
    EXPECT_EQ(copy.at(3), c.expectedVersion);
    // Same stage and rate; the length and frame count are the copy's own.
    EXPECT_EQ(std::vector<uint8_t>(copy.begin() + 8, copy.begin() + tagsStart - 2),
              std::vector<uint8_t>(original.begin() + 8, original.begin() + tagsStart - 2));
    const uint32_t length = copy[4] | copy[5] << 8 | copy[6] << 16 | copy[7] << 24;
    EXPECT_EQ(length, copy.size());

    SwfReader reader;
    ASSERT_TRUE(reader.openFile(PathString(kept.string()), true, 0, true));
    auto tags = reader.takeTags();
    // The attributes tag, code 69, takes index 0 when there is one, and the script moves to index
    // 1.
    const size_t scriptIndex = c.fileAttributes ? 1 : 0;
    ASSERT_GT(tags.size(), scriptIndex);
    EXPECT_EQ(tags.front()->tagCode(), c.fileAttributes ? 69 : TagCode::DoAction);
    const auto* script = dynamic_cast<const DoActionTag*>(tags[scriptIndex].get());
    ASSERT_NE(script, nullptr);
    EXPECT_EQ(commandsOf(*script), c.commands);
    EXPECT_EQ(reader.header().frameCount, 1);

    // Apart from the script, the tags are the source's, byte for byte.
    size_t scriptAt = tagsStart;
    if (c.fileAttributes) scriptAt = tagEnd(copy, tagsStart);
    // Joins what stands before the script with what follows it. Without a file attributes tag the
    // first part is empty, as the script begins at tagsStart.
    std::vector<uint8_t> rest(copy.begin() + tagsStart, copy.begin() + scriptAt);
    rest.insert(rest.end(), copy.begin() + tagEnd(copy, scriptAt), copy.end());
    EXPECT_EQ(rest, std::vector<uint8_t>(original.begin() + tagsStart, original.end()));
    // The players' own dump tool reads the kept copy strictly, as a second opinion beside
    // SwfReader; where the tools are not found the step is left out.
    if (const auto tools = playerTools()) {
      const ToolResult dump = runTool(shellQuoted((*tools / "swf-dump").string()) + " " +
                                      shellQuoted(kept.string()) + " --actions --strict 2>&1");
      EXPECT_EQ(dump.exitCode, 0) << dump.output;
    }
  }
  EXPECT_TRUE(temporaryFiles().empty());
}

TEST(ProjectorRewrite, AMovieThatIsNotWholeIsRefused) {
  PrivateTempFolder temp;
  ASSERT_TRUE(temp.ready());
  const fs::path folder = scratchFolder();
  const fs::path whole = folder / "whole.swf";
  ASSERT_NE(writeSmallMovie(whole, 6), 0u);
  const std::vector<uint8_t> bytes = readFileBytes(whole);
  struct Case {
    const char* name;
    std::vector<uint8_t> bytes;
  };
  // The End tag is two zero bytes, and this movie lacks them. The row before it in the table has
  // the same bytes but a header that still claims two more, so there the length gives it away;
  // here just the walk through the tags can. Changing the lowest length byte is enough as long as
  // taking off two does not borrow from the next byte.
  std::vector<uint8_t> noEnd(bytes.begin(), bytes.end() - 2);
  noEnd[4] = static_cast<uint8_t>(noEnd.size());  // the header agrees with the file
  const Case cases[] = {
      {"cut in half", std::vector<uint8_t>(bytes.begin(), bytes.begin() + bytes.size() / 2)},
      {"cut before the End tag", std::vector<uint8_t>(bytes.begin(), bytes.end() - 2)},
      {"no End tag", noEnd},
      {"no movie", {'G', 'I', 'F', '8', '9', 'a'}},
      {"empty", {}},
  };
  for (const Case& c : cases) {
    const fs::path path = folder / "broken.swf";
    writeFile(path, c.bytes);
    PathString out;
    EXPECT_FALSE(RewriteSwfForProjector(PathString(path.string()), out, ProjectorSettings{true, true, true}))
        << c.name;
    // Checked inside the loop, so a temporary file left by a refused movie is reported under the
    // row that caused it.
    EXPECT_TRUE(temporaryFiles().empty()) << c.name;
  }
  PathString out;
  EXPECT_FALSE(
      RewriteSwfForProjector(PathString((folder / "missing.swf").string()), out, ProjectorSettings{true}));
  EXPECT_TRUE(temporaryFiles().empty());
}
