// The QuickTime movie of the Publish command: the project's movie as the one sample of a
// Flash track, read back by independent tools.
#include <gtest/gtest.h>
#include <wx/msgdlg.h>

#include <algorithm>
#include <map>
#include <string>
#include <vector>

#include "foundation/ui/Dialog.h"
#include "foundation/ui/FileReplaceDialog.h"
#include "foundation/ui/ModalHook.h"
#include "foundation/util/WxText.h"
#include "publish/PublishSettings.h"
#include "publish/Publisher.h"
#include "publish/QuickTimeMovieWriter.h"
#include "swf/PrivateTempFolder.h"
#include "swf/SwfCompression.h"
#include "tests/foundation/WxTestApp.h"
#include "tests/publish/PublishTestSupport.h"

using namespace quillora;
using namespace quillora::test;

namespace {

// A movie of empty frames at the frame rate.
void writeFramesMovie(const fs::path& path, float frameRate, int frames) {
  SwfFileWriter writer;
  // Stage sizes are in twips, 20 to a pixel, so this is a 320 by 240 pixel movie.
  writer.setHeader(320 * 20, 240 * 20, frameRate, 6);
  // A failed ASSERT returns from this helper only; the calling test runs on with the failure
  // recorded.
  ASSERT_TRUE(writer.open(PathString(path.string()), true));
  writer.addTag(std::make_unique<SetBackgroundColorTag>(0x20, 0x40, 0xA0));
  for (int i = 0; i < frames; ++i) writer.addTag(std::make_unique<ShowFrameTag>());
  writer.addTag(std::make_unique<EndTag>());
  ASSERT_NE(writer.close(), 0u);
}

// The atoms of a file as "path/to/atom" -> contents (after size and type).
using Atoms = std::multimap<std::string, std::vector<uint8_t>>;

// Reads four bytes, most significant first: 00 00 00 1C gives 28. Nothing is bounds-checked, so
// the caller must know that at + 4 lies within the vector.
uint32_t big32(const std::vector<uint8_t>& b, size_t at) {
  return uint32_t(b[at]) << 24 | uint32_t(b[at + 1]) << 16 | uint32_t(b[at + 2]) << 8 | b[at + 3];
}

// Walks the atoms in [begin, end) and goes down into the containers, so an inner atom is found
// under its full path. The multimap keeps repeated paths, which lets callers assert that an atom
// occurs exactly once.
void collectAtoms(const std::vector<uint8_t>& bytes, size_t begin, size_t end, const std::string& prefix,
                  Atoms& out, std::vector<std::string>* order = nullptr) {
  // Atoms of other types are leaves whose contents are not parsed. A new container type must be
  // added here before paths below it can be looked up.
  static const std::vector<std::string> containers = {"moov", "trak", "mdia", "minf",
                                                      "gmhd", "dinf", "stbl", "udta"};
  size_t at = begin;
  while (at + 8 <= end) {
    const uint32_t size = big32(bytes, at);
    // A size counts its own 8 byte header, so less than 8 is malformed here, including the
    // format's special sizes 0 (up to the end of the file) and 1 (64-bit size). Stopping also
    // keeps a size of 0 from looping forever.
    if (size < 8 || at + size > end) {
      ADD_FAILURE() << "atom at " << at << " of size " << size << " runs past its parent";
      return;
    }
    const std::string type(bytes.begin() + at + 4, bytes.begin() + at + 8);
    const std::string path = prefix.empty() ? type : prefix + "/" + type;
    if (order) order->push_back(type);
    // Containers are stored as well, with all their children as raw contents.
    out.emplace(path, std::vector<uint8_t>(bytes.begin() + at + 8, bytes.begin() + at + size));
    // The order list is not handed down, so it receives the types of the outermost level only.
    if (std::find(containers.begin(), containers.end(), type) != containers.end())
      collectAtoms(bytes, at + 8, at + size, path, out);
    at += size;
  }
  // The atoms must fill the range exactly. One to seven bytes left over end the loop without an
  // error and are caught here, so a four byte zero terminator in udta would fail too.
  EXPECT_EQ(at, end) << prefix;
}

// Answers every message box with OK and records its caption and text.
class BoxRecorder {
 public:
  // The hook is one shared slot holding a pointer to this object, so only one recorder should be
  // alive at a time, and it must stay where it was built.
  BoxRecorder() {
    ModalHook::setSystemAnswer([this](wxDialog& dialog) {
      // The reference cast throws std::bad_cast if a system dialog other than a message box turns
      // up.
      auto& box = dynamic_cast<wxMessageDialog&>(dialog);
      // Expected strings in the tests follow this form, "caption: message".
      seen.push_back(fromWxString(box.GetCaption()) + ": " + fromWxString(box.GetMessage()));
      return wxID_OK;
    });
  }
  ~BoxRecorder() { ModalHook::setSystemAnswer(nullptr); }
  std::vector<std::string> seen;
};

// A missing tool fails the test instead of skipping it; the false result only lets the caller stop
// before running the tool.
bool haveTool(const char* name) {
  if (std::system((std::string("command -v ") + name + " >/dev/null 2>&1").c_str()) == 0) return true;
  ADD_FAILURE() << name << " is not installed: run scripts/setup.sh";
  return false;
}

}  // namespace

// Publishes a compressed movie, then lets ffprobe, mediainfo and ffmpeg read the result, so the
// writer is not judged by this file's own atom parser alone.
TEST(QuickTimeMovie, FlashTrackHoldsTheMovieAsToolsReadIt) {
  QUILLORA_NEEDS_UI();
  PrivateTempFolder temp;
  ASSERT_TRUE(temp.ready());
  const fs::path folder = scratchFolder();
  const fs::path plain = folder / "plain.swf";
  // 25 frames at 12.5 frames a second last 2 seconds, which is 240 units at the time scale of 120
  // expected from ffprobe below.
  writeFramesMovie(plain, 12.5f, 25);
  const fs::path compressed = folder / "Intro.swf";
  ASSERT_TRUE(compressSwfFile(PathString(plain.string()), PathString(compressed.string()), true));

  PublishSettings settings;
  settings.setOutputFolder(PathString(folder.string()));
  settings.setMovFileName("Intro.mov");
  Publisher publisher;
  publisher.movieForFormats = compressed.string();
  publisher.movieForQuickTime = publisher.movieForFormats;
  {
    // The block ends the recorder's life, and with it the hook, as soon as publishing is over. A
    // successful run must show no box at all.
    BoxRecorder boxes;
    ASSERT_TRUE(publisher.publishQuickTime(settings, false));
    EXPECT_TRUE(boxes.seen.empty());
  }
  // Builds the path of a temporary pbflate.swf to check that no such file remains after
  // publishing.
  PathString inflated;
  ASSERT_TRUE(inflated.setTempFilePath("pbflate.swf", true));
  EXPECT_FALSE(inflated.exists());
  const fs::path mov = folder / "Intro.mov";
  keepArtifact(mov);
  // Nothing is left beside the movie: it was written under another name and renamed.
  std::vector<std::string> files;
  for (const auto& entry : fs::directory_iterator(folder)) files.push_back(entry.path().filename().string());
  std::sort(files.begin(), files.end());
  EXPECT_EQ(files, (std::vector<std::string>{"Intro.mov", "Intro.swf", "plain.swf"}));

  // The checks above need no tools and have already run by this point.
  if (!haveTool("ffprobe") || !haveTool("mediainfo")) return;
  const ToolResult probe =
      runTool("ffprobe -v error -show_streams -of flat " + shellQuoted(mov.string()) + " 2>&1");
  EXPECT_EQ(probe.exitCode, 0) << probe.output;
  // One data stream tagged flsh, with a single sample: the whole SWF is one frame to the
  // container, not 25.
  for (const char* line :
       {"streams.stream.0.codec_type=\"data\"", "streams.stream.0.codec_tag_string=\"flsh\"",
        "streams.stream.0.time_base=\"1/120\"", "streams.stream.0.nb_frames=\"1\"",
        "streams.stream.0.duration_ts=240"}) {
    EXPECT_NE(probe.output.find(line), std::string::npos) << line << "\n" << probe.output;
  }
  EXPECT_EQ(probe.output.find("streams.stream.1."), std::string::npos) << probe.output;

  const ToolResult info = runTool("mediainfo " + shellQuoted(mov.string()) + " 2>&1");
  EXPECT_NE(info.output.find("\nOther\n"), std::string::npos) << info.output;
  // mediainfo numbers the sections only when a kind occurs more than once, so a plain "Other"
  // heading means a single track.
  EXPECT_EQ(info.output.find("\nOther #2"), std::string::npos) << info.output;
  EXPECT_NE(info.output.find("flsh"), std::string::npos) << info.output;

  const fs::path back = folder / "back.swf";
  // Stream copy into the raw data format writes the sample's bytes with no container around them.
  const ToolResult copy = runTool("ffmpeg -v error -y -i " + shellQuoted(mov.string()) +
                                  " -map 0:0 -c copy -f data " + shellQuoted(back.string()) + " 2>&1");
  EXPECT_EQ(copy.exitCode, 0) << copy.output;
  // The input was the compressed Intro.swf, yet the sample must equal plain.swf byte for byte: the
  // track holds the movie uncompressed.
  EXPECT_EQ(readFileBytes(back), readFileBytes(plain));
}

// Each case changes a few settings from their defaults, publishes, and looks up the resulting
// atoms by path.
TEST(QuickTimeMovie, SettingsBecomeAtoms) {
  QUILLORA_NEEDS_UI();
  PrivateTempFolder temp;
  ASSERT_TRUE(temp.ready());
  const fs::path folder = scratchFolder();
  const fs::path swf = folder / "Intro.swf";
  writeFramesMovie(swf, 12.0f, 6);
  const auto swfBytes = readFileBytes(swf);

  struct Case {
    const char* name;
    std::function<void(QuickTimeSettings&)> change;
    // The complete set of atoms expected in moov/udta; an extra one fails the comparison just as a
    // missing one does.
    std::map<std::string, std::vector<uint8_t>> userData;
    uint16_t graphicsMode;
    // Whether moov comes before mdat; flattenMovie decides it in the cases below.
    bool moovFirst;
  };
  const std::vector<Case> cases = {
      {"defaults", [](QuickTimeSettings&) {}, {{"play", {1}}}, 0, true},
      {"paused with no controller",
       [](QuickTimeSettings& q) {
         // Pausing shows as the absence of the play atom, not as a play atom holding 0.
         q.pausedAtStart = true;
         q.controller = QuickTimeSettings::kControllerNone;
       },
       {{"ctyp", {'n', 'o', 'n', 'e'}}},
       0,
       true},
      {"loop, not flattened",
       [](QuickTimeSettings& q) {
         q.loop = true;
         q.flattenMovie = false;
       },
       {{"LOOP", {0, 0, 0, 0}}, {"play", {1}}},
       0,
       false},
      {"alpha auto",
       [](QuickTimeSettings& q) { q.alpha = QuickTimeSettings::kAlphaAuto; },
       {{"play", {1}}},
       0x100,
       true},
  };
  for (const Case& c : cases) {
    PublishSettings settings;
    settings.setOutputFolder(PathString(folder.string()));
    settings.setMovFileName("Intro.mov");
    // Differs from the SWF's own 320 by 240, so the track header shows which of the two sizes was
    // used.
    settings.quickTime.width = 640;
    settings.quickTime.height = 360;
    c.change(settings.quickTime);
    Publisher publisher;
    publisher.movieForFormats = swf.string();
    publisher.movieForQuickTime = publisher.movieForFormats;
    ASSERT_TRUE(publisher.publishQuickTime(settings, true)) << c.name;

    const auto bytes = readFileBytes(folder / "Intro.mov");
    Atoms atoms;
    std::vector<std::string> top;
    collectAtoms(bytes, 0, bytes.size(), "", atoms, &top);
    const std::vector<std::string> expectedTop =
        c.moovFirst ? std::vector<std::string>{"moov", "mdat"} : std::vector<std::string>{"mdat", "moov"};
    EXPECT_EQ(top, expectedTop) << c.name;
    std::map<std::string, std::vector<uint8_t>> userData;
    for (const auto& [path, contents] : atoms) {
      // "moov/udta/" is ten characters long, so "moov/udta/play" becomes "play".
      if (path.starts_with("moov/udta/")) userData[path.substr(10)] = contents;
    }
    EXPECT_EQ(userData, c.userData) << c.name;
    ASSERT_EQ(atoms.count("moov/trak/mdia/minf/gmhd/gmin"), 1u) << c.name;
    const auto& gmin = atoms.find("moov/trak/mdia/minf/gmhd/gmin")->second;
    // The contents of gmin start with four bytes of version and flags; the graphics mode is the
    // 16-bit value after them.
    EXPECT_EQ((gmin.at(4) << 8) | gmin.at(5), c.graphicsMode) << c.name;

    // The sample sits where the chunk offset says, whole.
    ASSERT_EQ(atoms.count("moov/trak/mdia/minf/stbl/stco"), 1u);
    // In stco, four bytes of version and flags and a four byte entry count come before the first
    // offset, at 8. Offsets count from the start of the file, so with moov first they must include
    // its size.
    const uint32_t offset = big32(atoms.find("moov/trak/mdia/minf/stbl/stco")->second, 8);
    // Keeps the comparison below within the file's bytes; a wrong offset ends the test here.
    ASSERT_LE(offset + swfBytes.size(), bytes.size());
    EXPECT_TRUE(std::equal(swfBytes.begin(), swfBytes.end(), bytes.begin() + offset)) << c.name;
    const auto& tkhd = atoms.find("moov/trak/tkhd")->second;
    // Width and height are 16.16 fixed point, at 76 and 80 in the contents of a version 0 tkhd:
    // 640 is stored as 0x02800000.
    EXPECT_EQ(big32(tkhd, 76), 640u << 16) << c.name;
    EXPECT_EQ(big32(tkhd, 80), 360u << 16) << c.name;
    const auto& stsd = atoms.find("moov/trak/mdia/minf/stbl/stsd")->second;
    // The first sample description starts at 8, after version, flags and count: its size at 8, its
    // type at 12, six reserved bytes, then the data reference index at 22.
    EXPECT_EQ(big32(stsd, 8), 28u);
    EXPECT_EQ(std::string(stsd.begin() + 12, stsd.begin() + 16), "flsh");
    EXPECT_EQ((stsd.at(22) << 8) | stsd.at(23), 1) << "data reference";
  }
}

// The expected scales are ten units for each whole frame per second, and at least ten: 12.5 counts
// as 12 and gives 120, 0.5 gives 10.
TEST(QuickTimeMovie, TimeScaleFollowsTheFrameRate) {
  const fs::path folder = scratchFolder();
  const PathString out((folder / "a.mov").string());
  const struct {
    double fps;
    bool created;
    int32_t timeScale;
  } cases[] = {{12.5, true, 120}, {30.0, true, 300}, {0.5, true, 10}, {0.0, false, 0}, {-4.0, false, 0}};
  for (const auto& c : cases) {
    QuickTimeMovieWriter writer;
    EXPECT_EQ(writer.create(out, 300, 200, c.fps, 0), c.created) << c.fps;
    if (c.created) {
      EXPECT_EQ(writer.timeScale(), c.timeScale) << c.fps;
    }
    // Also called after a refused create. No writer here reaches finish, which is why a.mov must
    // not exist at the end.
    writer.discard();
  }
  QuickTimeMovieWriter nowhere;
  // Neither a folder that does not exist nor a path that is itself a folder can be created as the
  // movie.
  EXPECT_FALSE(nowhere.create(PathString((folder / "missing" / "a.mov").string()), 300, 200, 12, 0));
  EXPECT_FALSE(nowhere.create(PathString(folder.string()), 300, 200, 12, 0));
  EXPECT_FALSE(fs::exists(folder / "a.mov"));
}

TEST(QuickTimeMovie, FailuresAreReportedAndLeaveNoMovie) {
  QUILLORA_NEEDS_UI();
  PrivateTempFolder temp;
  ASSERT_TRUE(temp.ready());
  const fs::path folder = scratchFolder();
  const fs::path broken = folder / "broken.swf";
  writeText(broken, "not a movie");
  const fs::path stillFrames = folder / "still.swf";
  // A well-formed SWF whose only trouble is the frame rate of 0, from which no time scale can be
  // made.
  writeFramesMovie(stillFrames, 0.0f, 3);

  const struct {
    const char* name;
    fs::path movie;
    std::string box;
  } cases[] = {
      {"no header", broken, "QTError: Failed to create file"},
      {"frame rate 0", stillFrames, "QTError: Failed to create file"},
  };
  for (const auto& c : cases) {
    PublishSettings settings;
    settings.setOutputFolder(PathString(folder.string()));
    settings.setMovFileName("Intro.mov");
    Publisher publisher;
    // Only movieForFormats is set here; movieForQuickTime keeps its initial value, unlike in the
    // tests above.
    publisher.movieForFormats = c.movie.string();
    BoxRecorder boxes;
    EXPECT_FALSE(publisher.publishQuickTime(settings, true)) << c.name;
    // Exactly one box: a second report of the same failure would fail the test as well.
    EXPECT_EQ(boxes.seen, std::vector<std::string>{c.box}) << c.name;
    EXPECT_FALSE(fs::exists(folder / "Intro.mov")) << c.name;
  }
}

// Track sizes are held to 1 through 2880 on each side: 0 becomes 1 and 2881 becomes 2880.
// Unlimited, 65536 would not fit the 16 whole bits of the track header's fixed-point fields.
TEST(QuickTimeMovie, SizesAreHeldToWhatAMovieCanHave) {
  PrivateTempFolder temp;
  ASSERT_TRUE(temp.ready());
  const fs::path folder = scratchFolder();
  const fs::path swf = folder / "Intro.swf";
  writeFramesMovie(swf, 12.0f, 2);
  const struct {
    int32_t width, height;
    uint32_t trackWidth, trackHeight;
  } cases[] = {{-1, -1, 1, 1}, {0, 2880, 1, 2880}, {2881, 65536, 2880, 2880}, {320, 240, 320, 240}};
  for (const auto& c : cases) {
    const PathString out((folder / "a.mov").string());
    QuickTimeMovieWriter writer;
    ASSERT_TRUE(writer.create(out, c.width, c.height, 12, 0)) << c.width;
    ASSERT_TRUE(writer.addFlashTrack(PathString(swf.string()), 0, 0)) << c.width;
    // The file is read back only after finish; the calls go create, addFlashTrack, finish.
    ASSERT_TRUE(writer.finish()) << c.width;
    const auto bytes = readFileBytes(folder / "a.mov");
    Atoms atoms;
    collectAtoms(bytes, 0, bytes.size(), "", atoms);
    ASSERT_EQ(atoms.count("moov/trak/tkhd"), 1u);
    const auto& tkhd = atoms.find("moov/trak/tkhd")->second;
    EXPECT_EQ(big32(tkhd, 76), c.trackWidth << 16) << c.width;
    EXPECT_EQ(big32(tkhd, 80), c.trackHeight << 16) << c.height;
  }

  // A project file's sizes come in held to the same range; the movie's own size is
  // the stage's and stays as written.
  XmlReader reader;
  XmlNode element;
  ASSERT_TRUE(
      firstElement(reader, "<quicktime_swf swf_width=\"-7\" width=\"-1\" height=\"99999\" />", element));
  QuickTimeSettings read;
  ASSERT_TRUE(read.readXml(element));
  EXPECT_EQ(read.width, 1);
  EXPECT_EQ(read.height, 2880);
  EXPECT_EQ(read.swfWidth, -7);
}

namespace {

// The program's export as the publisher asks for it: a 320 by 240 movie.
bool writeStageMovie(const PathString& path, int /*minimumStage*/, void* /*user*/) {
  writeFramesMovie(path.str(), 12.0f, 2);
  // writeFramesMovie returns nothing, so the file's existence stands in for its success.
  return fs::exists(path.str());
}

// The initial values, an empty string and zeros, remain when a size cannot be found, and then
// match none of the expected sizes.
struct PublishedSizes {
  std::string page;  // the OBJECT's WIDTH and HEIGHT
  uint32_t trackWidth = 0, trackHeight = 0;
};

PublishedSizes publishedSizes(const fs::path& folder) {
  PublishedSizes sizes;
  const std::string html = textOf(folder / "Intro.html");
  const size_t at = html.find("WIDTH=\"");
  // Takes the text from WIDTH to the end of its line, so HEIGHT and the closing bracket are
  // compared too. With no line break, substr stops at the end of the page.
  if (at != std::string::npos) sizes.page = html.substr(at, html.find('\n', at) - at);
  const auto bytes = readFileBytes(folder / "Intro.mov");
  Atoms atoms;
  collectAtoms(bytes, 0, bytes.size(), "", atoms);
  if (atoms.count("moov/trak/tkhd") == 1) {
    const auto& tkhd = atoms.find("moov/trak/tkhd")->second;
    // Drops the 16 fraction bits, leaving whole pixels.
    sizes.trackWidth = big32(tkhd, 76) >> 16;
    sizes.trackHeight = big32(tkhd, 80) >> 16;
  }
  return sizes;
}

}  // namespace

// The stage, the page settings and the QuickTime settings hold three different sizes, so each
// published size shows where it came from.
TEST(Publisher, FormatsThatMatchTheMovieTakeItsSizeWhenPublishing) {
  QUILLORA_NEEDS_UI();
  PrivateTempFolder temp;
  ASSERT_TRUE(temp.ready());
  const struct {
    const char* name;
    int32_t dimensionType;
    bool quickTimeMatches;
    std::string page;
    uint32_t trackWidth, trackHeight;
  } cases[] = {
      {"both match", HtmlSettings::kMatchMovie, true, "WIDTH=\"320\" HEIGHT=\"240\">", 320, 240},
      {"own sizes", HtmlSettings::kPixels, false, "WIDTH=\"500\" HEIGHT=\"400\">", 640, 360},
  };
  for (const auto& c : cases) {
    const fs::path folder = scratchFolder();
    PublishSettings settings;
    settings.setBaseName("Intro");
    settings.setUseDefaultNames(true);
    settings.setOutputFolder(PathString(folder.string()));
    // Supplies the movie in place of the program's export; its 320 by 240 agrees with the movie
    // size set below.
    settings.setSwfWriter(&writeStageMovie, nullptr);
    settings.setPublishHtml(true);
    settings.setPublishQuickTime(true);
    // Sizes saved while the stage was another size, as a project file brings them.
    settings.html.dimensionType = c.dimensionType;
    settings.html.width = 500;
    settings.html.height = 400;
    settings.quickTime.matchMovieDimensions = c.quickTimeMatches;
    settings.quickTime.width = 640;
    settings.quickTime.height = 360;
    settings.setMovieWidth(320);
    settings.setMovieHeight(240);
    BoxRecorder boxes;
    Publisher publisher;
    EXPECT_TRUE(publisher.publish(settings, nullptr)) << c.name;
    EXPECT_EQ(boxes.seen,
              std::vector<std::string>{"Publish: Publishing has completed.\nWritten in the folder " +
                                       folder.string() + ": Intro.html and Intro.mov."})
        << c.name;
    const PublishedSizes sizes = publishedSizes(folder);
    EXPECT_EQ(sizes.page, c.page) << c.name;
    EXPECT_EQ(sizes.trackWidth, c.trackWidth) << c.name;
    EXPECT_EQ(sizes.trackHeight, c.trackHeight) << c.name;
  }
}

// The refusal names what the run wrote instead, and only that.
TEST(Publisher, UncompressedVideoIsRefusedAndTheOtherFormatsArePublished) {
  QUILLORA_NEEDS_UI();
  PrivateTempFolder temp;
  ASSERT_TRUE(temp.ready());
  // Said before any question whether to replace a file; else at the end, with what was
  // written.
  const std::string refused =
      "Publish Error: The QuickTime movie was not made: uncompressed video cannot be made here. Untick "
      "\"Export as uncompressed video\" on the QuickTime page of Publish Settings to make it with a Flash "
      "track.";
  const struct {
    const char* name;
    bool swf, html;
    // Files put in the folder before publishing.
    std::vector<std::string> existing;  // kept with Don't Replace
    // {folder} is replaced in the loop, since the scratch folder is made anew for each case there.
    std::string written;
    std::vector<std::string> files;
  } cases[] = {
      {"with the movie", true, false, {}, "Written in the folder {folder}: Intro.swf.", {"Intro.swf"}},
      {"alone", false, false, {}, "Nothing was published.", {}},
      {"with the movie and the page",
       true,
       true,
       {},
       "Written in the folder {folder}: Intro.swf and Intro.html.",
       {"Intro.html", "Intro.swf"}},
      {"the movie kept",
       true,
       true,
       {"Intro.swf"},
       "Written in the folder {folder}: Intro.html. The existing files you kept stay as they were: the SWF "
       "file.",
       {"Intro.html", "Intro.swf"}},
      {"every other file kept",
       true,
       true,
       {"Intro.html", "Intro.swf"},
       "Nothing was published. The existing files you kept stay as they were: the SWF file and the HTML "
       "file.",
       {"Intro.html", "Intro.swf"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const fs::path folder = scratchFolder();
    // The text "old" tells a kept file from one that was written again.
    for (const std::string& name : c.existing) writeText(folder / name, "old");
    PublishSettings settings;
    settings.setBaseName("Intro");
    settings.setUseDefaultNames(true);
    settings.setOutputFolder(PathString(folder.string()));
    settings.setSwfWriter(&writeStageMovie, nullptr);
    settings.setPublishSwf(c.swf);
    settings.setPublishHtml(c.html);
    settings.setPublishQuickTime(true);
    settings.quickTime.exportUncompressedVideo = true;
    BoxRecorder boxes;
    // Answers the program's own dialogs, such as the replace question; message boxes go to the
    // recorder through the other hook.
    ModalHook::setDialogAnswer([](Dialog& dialog) { dialog.endDialog(FileReplaceDialog::kDontReplace); });
    Publisher publisher;
    // The refused format makes the whole run return false, even when the other formats were
    // written.
    EXPECT_FALSE(publisher.publish(settings, nullptr));
    // No object clears this hook on leaving the scope. The check above is an EXPECT, so a failure
    // there still reaches this line.
    ModalHook::setDialogAnswer(nullptr);
    std::string written = c.written;
    if (const size_t at = written.find("{folder}"); at != std::string::npos)
      written.replace(at, 8, folder.string());
    // With no file to ask about, one box holds the refusal, a blank line and the outcome. With
    // existing files the refusal comes first in its own box, and the outcome follows in a second
    // one.
    const std::vector<std::string> said = c.existing.empty()
                                              ? std::vector<std::string>{refused + "\n\n" + written}
                                              : std::vector<std::string>{refused, "Publish: " + written};
    EXPECT_EQ(boxes.seen, said);
    std::vector<std::string> files;
    for (const auto& entry : fs::directory_iterator(folder))
      files.push_back(entry.path().filename().string());
    std::sort(files.begin(), files.end());
    EXPECT_EQ(files, c.files);
    for (const std::string& name : c.existing) EXPECT_EQ(textOf(folder / name), "old") << name;
  }
}
