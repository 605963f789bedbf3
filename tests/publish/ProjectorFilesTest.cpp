/*
 * Tests that turn a published movie into a standalone projector for Windows or the Macintosh, down
 * to the bytes on disk. The stub loader supplies the player parts, the projector writers put the
 * movie and an 8-byte trailer behind them, and for the Macintosh the two forks then go through
 * BinHexWriter into one text file. The first tests cover the loader alone, the middle ones the
 * complete projectors and the last ones the BinHex encoding by itself. An outside decoder, hexbin,
 * takes the files apart again where it is installed; without it those checks are skipped and the
 * others still run.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "publish/BinHexWriter.h"
#include "publish/ProjectorFiles.h"
#include "publish/ProjectorSettings.h"
#include "publish/ProjectorStub.h"
#include "publish/PublishSettings.h"
#include "swf/PrivateTempFolder.h"
#include "tests/publish/PublishTestSupport.h"

using namespace quillora;
using namespace quillora::test;

namespace {

// Joins the parts in the order given, so that an expected projector can be written down as player,
// movie and trailer.
std::vector<uint8_t> concat(std::initializer_list<std::vector<uint8_t>> parts) {
  std::vector<uint8_t> all;
  for (const auto& part : parts) all.insert(all.end(), part.begin(), part.end());
  return all;
}

// The BinHex file for the forks through the writer under test.
bool binHex(const fs::path& folder, const std::vector<uint8_t>& data, const std::vector<uint8_t>& resource,
            const fs::path& output) {
  // Both forks go through files of fixed names in the folder, so a second call in the same folder
  // replaces the inputs of the first. The two codes passed below are the four characters "TEXT"
  // and "ttxt" as big-endian numbers, which the round-trip test looks for in the decoder's
  // listing.
  writeFile(folder / "data.bin", data);
  writeFile(folder / "resource.bin", resource);
  BinHexWriter writer;
  return writer.write(PathString((folder / "data.bin").string()),
                      PathString((folder / "resource.bin").string()), PathString(output.string()), 0x54455854,
                      0x74747874, 0x0100);
}

// A fork with the marker byte alone, in runs and at every position of a 3-byte group.
std::vector<uint8_t> markerFork(size_t size) {
  std::vector<uint8_t> bytes;
  // Round i writes i % 5 + 1 markers and then one other byte, so five rounds make 2 + 3 + 4 + 5 +
  // 6 = 20 bytes and the runs drift across the 3-byte groups. markerFork(5) gives 90 00 90 90 25.
  // Both inner steps check the size again, so the fork has exactly the length asked for even when
  // it ends inside a run.
  for (size_t i = 0; bytes.size() < size; ++i) {
    const size_t run = i % 5;
    for (size_t k = 0; k <= run && bytes.size() < size; ++k) bytes.push_back(0x90);
    if (bytes.size() < size) bytes.push_back(static_cast<uint8_t>(i * 37));
  }
  return bytes;
}

}  // namespace

TEST(ProjectorStub, StubsAreFoundByIdInTheUsersFolderOrTheSettingsFolder) {
  StubFolder stubs;
  for (int id : {kMacPlayerDataFork, kWindowsPlayer, kMacPlayerResourceFork}) {
    // The vector starts with a stray byte, so a loader that appended to it instead of replacing
    // its content would fail the comparison.
    std::vector<uint8_t> bytes{1};
    EXPECT_TRUE(loadProjectorStub(id, bytes)) << id;
    EXPECT_EQ(bytes, StubFolder::stub(id)) << id;
  }
  EXPECT_EQ(std::string(projectorStubFileName(kMacPlayerDataFork)), "mac-projector.data");
  EXPECT_EQ(std::string(projectorStubFileName(kWindowsPlayer)), "windows-projector.exe");
  EXPECT_EQ(std::string(projectorStubFileName(kMacPlayerResourceFork)), "mac-projector.rsrc");
  std::vector<uint8_t> bytes{1};
  // An id that belongs to no stub must fail and also empty the vector, so a caller cannot go on
  // with bytes from an earlier load.
  EXPECT_FALSE(loadProjectorStub(237, bytes));
  EXPECT_TRUE(bytes.empty());

  // The setting names another folder, which is then the only place looked in.
  const fs::path other = stubs.root() / "other stubs";
  // The folder gets the Windows stub alone. The Macintosh stub still lies in the first folder, so
  // the failed load further down proves that nothing falls back to it.
  fs::create_directories(other);
  writeFile(other / "windows-projector.exe", {'W', '2'});
  fs::create_directories(stubs.root() / "config" / "quillora");
  writeText(stubs.root() / "config" / "quillora" / "quillora.conf",
            "[SOFTWARE/Sablewick/Quillora]\nProjectorStubFolder=" + other.string() + "\n");
  EXPECT_EQ(projectorStubFolder(), other.string());
  EXPECT_TRUE(loadProjectorStub(kWindowsPlayer, bytes));
  EXPECT_EQ(bytes, (std::vector<uint8_t>{'W', '2'}));
  EXPECT_FALSE(loadProjectorStub(kMacPlayerDataFork, bytes));

  // A folder named by hand in UTF-8 in the settings file is that folder, not its bytes
  // read one by one as characters.
  const fs::path named = stubs.root() / "stubs \xC3\xA9 \xD0\x94\xD0\xBE\xD0\xBA";
  fs::create_directories(named);
  writeFile(named / "windows-projector.exe", {'W', '3'});
  writeText(stubs.root() / "config" / "quillora" / "quillora.conf",
            "[SOFTWARE/Sablewick/Quillora]\nProjectorStubFolder=" + named.string() + "\n");
  EXPECT_EQ(projectorStubFolder(), named.string());
  EXPECT_TRUE(loadProjectorStub(kWindowsPlayer, bytes));
  EXPECT_EQ(bytes, (std::vector<uint8_t>{'W', '3'}));
}

// Every row spoils the Windows stub in its own way, and the loader has to answer all of them
// alike: false and an empty vector.
TEST(ProjectorStub, WhatCannotBeReadCountsAsMissing) {
  StubFolder stubs;
  std::vector<uint8_t> bytes;
  struct Case {
    const char* name;
    std::function<void(const fs::path&)> spoil;
  };
  const Case cases[] = {
      {"missing", [](const fs::path& p) { fs::remove(p); }},
      {"a folder",
       [](const fs::path& p) {
         fs::remove(p);
         fs::create_directory(p);
       }},
      {"a pipe",
       [](const fs::path& p) {
         // Opening a pipe for reading normally waits for a writer. A loader that opened the path
         // without looking at its kind first would hang here rather than fail.
         fs::remove(p);
         ASSERT_EQ(mkfifo(p.c_str(), 0600), 0);
       }},
      {"over 64 MiB", [](const fs::path& p) { fs::resize_file(p, kMaxProjectorStubBytes + 1); }},
  };
  for (const Case& c : cases) {
    const fs::path path = stubs.stubPath(kWindowsPlayer);
    c.spoil(path);
    EXPECT_FALSE(loadProjectorStub(kWindowsPlayer, bytes)) << c.name;
    EXPECT_TRUE(bytes.empty()) << c.name;
    // The spoiled path may be a folder by now, hence remove_all and not a plain file removal. The
    // good stub is put back because the next row's spoiler expects a regular file there;
    // resize_file, for one, fails on a missing path.
    fs::remove_all(path);
    writeFile(path, StubFolder::stub(kWindowsPlayer));
  }
  // Exactly at the limit is still a stub.
  fs::resize_file(stubs.stubPath(kWindowsPlayer), kMaxProjectorStubBytes);
  EXPECT_TRUE(loadProjectorStub(kWindowsPlayer, bytes));
  EXPECT_EQ(bytes.size(), kMaxProjectorStubBytes);
}

// With default settings a projector is the player stub, the unchanged movie and an 8-byte trailer.
// The Windows trailer is the marker 0xFA123456 and then the movie's length, both little-endian:
// 1000 is 0x3E8, so E8 03 00 00. The Macintosh data fork has the length first and the marker after
// it, both big-endian.
TEST(Projectors, CarryTheMovieBehindThePlayer) {
  PrivateTempFolder temp;
  ASSERT_TRUE(temp.ready());
  StubFolder stubs;
  const fs::path folder = scratchFolder();
  const std::vector<uint8_t> movie = movieOfSize(1000);
  ASSERT_EQ(movie.size(), 1000u);
  const fs::path swf = folder / "Intro.swf";
  writeFile(swf, movie);

  // Default settings: the movie goes in as it is (a rewritten copy would be of version 5).
  const fs::path exe = folder / "Intro.exe";
  // The Windows writer takes the output first and the movie second, while WriteMacProjector below
  // takes the movie first. Both are PathString, so the compiler does not notice a swap.
  ASSERT_TRUE(
      WriteWindowsProjector(PathString(exe.string()), PathString(swf.string()), ProjectorSettings{}, false));
  keepArtifact(exe);
  EXPECT_EQ(
      readFileBytes(exe),
      concat({StubFolder::stub(kWindowsPlayer), movie, {0x56, 0x34, 0x12, 0xFA, 0xE8, 0x03, 0x00, 0x00}}));

  const fs::path hqx = folder / "Intro.hqx";
  ASSERT_TRUE(WriteMacProjector(PathString(swf.string()), PathString(hqx.string()), ProjectorSettings{}));
  keepArtifact(hqx);
  // The Macintosh projector passes through an intermediate form before it becomes BinHex, and none
  // of its temporary files may outlive the call.
  EXPECT_TRUE(temporaryFiles().empty());
  if (!haveHexbin()) return;
  const DecodedForks forks = hexbinForks(hqx, folder / "decoded", "Intro");
  EXPECT_EQ(forks.run.exitCode, 0) << forks.run.output;
  EXPECT_EQ(forks.data, concat({StubFolder::stub(kMacPlayerDataFork),
                                movie,
                                {0x00, 0x00, 0x03, 0xE8, 0xFA, 0x12, 0x34, 0x56}}));
  EXPECT_EQ(forks.resource, StubFolder::stub(kMacPlayerResourceFork));
  // The decoder's listing shows what the forks alone cannot: the name taken from "Intro.hqx", the
  // type and the creator. The sizes follow from the parts, 8 + 1000 + 8 = 1016 for the data fork,
  // and the 6 bytes of the resource stub.
  const ToolResult info = hexbinInfo(hqx);
  EXPECT_EQ(info.exitCode, 0) << info.output;
  EXPECT_NE(info.output.find("name=\"Intro\""), std::string::npos) << info.output;
  EXPECT_NE(info.output.find("type=APPL"), std::string::npos) << info.output;
  EXPECT_NE(info.output.find("author=FP98"), std::string::npos) << info.output;
  EXPECT_NE(info.output.find("data=1016"), std::string::npos) << info.output;
  EXPECT_NE(info.output.find("rsrc=6"), std::string::npos) << info.output;
}

// Settings other than the defaults make the writers carry a rewritten movie. The test makes that
// rewritten copy itself and expects the same bytes inside both projectors, so rewriting must give
// the same result each time for the same input and settings.
TEST(Projectors, ProjectorSettingsRewriteTheMovieTheyCarry) {
  PrivateTempFolder temp;
  ASSERT_TRUE(temp.ready());
  StubFolder stubs;
  const fs::path folder = scratchFolder();
  const fs::path swf = folder / "Intro.swf";
  ASSERT_NE(writeSmallMovie(swf, 4), 0u);
  const ProjectorSettings fullscreen{true, true, true};
  PathString rewritten;
  ASSERT_TRUE(RewriteSwfForProjector(PathString(swf.string()), rewritten, fullscreen));
  const std::vector<uint8_t> expectedMovie = readFileBytes(rewritten.str());
  // The caller owns the temporary copy and has to delete it. Left in place, it would make the
  // later checks for leftover temporary files fail.
  rewritten.deleteFile();

  const fs::path exe = folder / "Intro.exe";
  ASSERT_TRUE(WriteWindowsProjector(PathString(exe.string()), PathString(swf.string()), fullscreen, false));
  const std::vector<uint8_t> exeBytes = readFileBytes(exe);
  const std::vector<uint8_t> player = StubFolder::stub(kWindowsPlayer);
  ASSERT_EQ(exeBytes.size(), player.size() + expectedMovie.size() + 8);
  // Cuts the stub off the front and the 8-byte trailer off the end; what remains must be the
  // rewritten movie. The size check before it keeps both iterators inside the file.
  EXPECT_EQ(std::vector<uint8_t>(exeBytes.begin() + static_cast<long>(player.size()), exeBytes.end() - 8),
            expectedMovie);
  EXPECT_TRUE(temporaryFiles().empty());

  // The name ends in two extensions to show that just ".hqx" is taken off for the Macintosh name,
  // which leaves "Movie.swf".
  const fs::path hqx = folder / "Movie.swf.hqx";
  ASSERT_TRUE(WriteMacProjector(PathString(swf.string()), PathString(hqx.string()), fullscreen));
  keepArtifact(hqx);
  EXPECT_TRUE(temporaryFiles().empty());
  if (!haveHexbin()) return;
  const ToolResult info = hexbinInfo(hqx);
  EXPECT_NE(info.output.find("name=\"Movie.swf\""), std::string::npos) << info.output;
  const DecodedForks forks = hexbinForks(hqx, folder / "decoded", "Movie.swf");
  const std::vector<uint8_t> dataPlayer = StubFolder::stub(kMacPlayerDataFork);
  ASSERT_EQ(forks.data.size(), dataPlayer.size() + expectedMovie.size() + 8) << forks.run.output;
  EXPECT_EQ(
      std::vector<uint8_t>(forks.data.begin() + static_cast<long>(dataPlayer.size()), forks.data.end() - 8),
      expectedMovie);
}

// Runs both writers on every row and compares what stands in the output folder afterwards with
// what the row predicts. A writer that fails must leave an older file of that name as it was,
// create none where none was, and clean up its temporary files.
TEST(Projectors, BadInputLeavesNothingBehind) {
  PrivateTempFolder temp;
  ASSERT_TRUE(temp.ready());
  StubFolder stubs;
  const fs::path folder = scratchFolder();
  const fs::path swf = folder / "Intro.swf";
  writeFile(swf, movieOfSize(400));
  const std::vector<uint8_t> whole = movieOfSize(400);
  const fs::path cut = folder / "Cut.swf";
  // The first 200 bytes of a 400-byte movie. Two rows use it, one copying the movie as it is and
  // one rewriting it, since the two ways read the file differently.
  writeFile(cut, std::vector<uint8_t>(whole.begin(), whole.begin() + 200));
  const fs::path outputs = folder / "out";
  fs::create_directories(outputs);
  const std::vector<uint8_t> oldFile = {'o', 'l', 'd'};

  struct Case {
    const char* name;
    std::function<void()> prepare;
    fs::path movie;
    ProjectorSettings settings;
    bool existing;    // an old .exe and .hqx stand there
    bool mayReplace;  // leave to replace the .exe
    bool winFails;
    bool macFails;
  };
  // Returns a closure for the table. The id is captured by value because it is a parameter that is
  // gone once this lambda returns; the stub folder is captured by reference and outlives the
  // table.
  const auto removeStub = [&](int id) { return [&stubs, id] { fs::remove(stubs.stubPath(id)); }; };
  const std::vector<Case> cases = {
      {"missing Windows stub", removeStub(kWindowsPlayer), swf, {}, true, true, true, false},
      {"missing data fork stub", removeStub(kMacPlayerDataFork), swf, {}, true, true, false, true},
      {"missing resource fork stub", removeStub(kMacPlayerResourceFork), swf, {}, true, true, false, true},
      {"truncated movie", [] {}, cut, {}, true, true, true, true},
      {"truncated movie to rewrite", [] {}, cut, {true, true, true}, true, true, true, true},
      {"missing movie", [] {}, folder / "none.swf", {false, true, false}, false, true, true, true},
      {"existing projector without leave", [] {}, swf, {}, true, false, true, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // An earlier row may have removed a stub, so all three are written again before the row's own
    // preparation runs.
    for (int id : {kMacPlayerDataFork, kWindowsPlayer, kMacPlayerResourceFork}) {
      writeFile(stubs.stubPath(id), StubFolder::stub(id));
    }
    for (const auto& entry : fs::directory_iterator(outputs)) fs::remove_all(entry.path());
    c.prepare();
    const fs::path exe = outputs / "Intro.exe";
    const fs::path hqx = outputs / "Intro.hqx";
    if (c.existing) {
      writeFile(exe, oldFile);
      writeFile(hqx, oldFile);
    }
    EXPECT_EQ(WriteWindowsProjector(PathString(exe.string()), PathString(c.movie.string()), c.settings,
                                    c.mayReplace),
              !c.winFails);
    EXPECT_EQ(WriteMacProjector(PathString(c.movie.string()), PathString(hqx.string()), c.settings),
              !c.macFails);
    std::vector<std::string> expected;
    // A name is expected when an old file stood there or its writer succeeded. For "missing movie"
    // neither holds and the folder must stay empty. For "existing projector without leave" both
    // names are expected, but the .exe must still hold the old bytes while the .hqx is replaced,
    // as the Macintosh writer takes no such flag.
    if (c.existing || !c.winFails) expected.push_back("Intro.exe");
    if (c.existing || !c.macFails) expected.push_back("Intro.hqx");
    EXPECT_EQ(filesIn(outputs), expected);
    if (c.existing && c.winFails) {
      EXPECT_EQ(readFileBytes(exe), oldFile);
    }
    if (c.existing && c.macFails) {
      EXPECT_EQ(readFileBytes(hqx), oldFile);
    }
    EXPECT_TRUE(temporaryFiles().empty());
  }

  // An unsafe name gives no path to write to at all.
  PublishSettings settings;
  settings.setOutputFolder(PathString(outputs.string()));
  // A name that climbs out of the folder, an empty one, the parent folder itself and one with a
  // subfolder: each must give false and leave the path empty.
  for (const char* name : {"../Intro.exe", "", "..", "a/b.exe"}) {
    settings.setExeFileName(name);
    PathString path;
    EXPECT_FALSE(settings.getExePath(path)) << name;
    EXPECT_TRUE(path.empty());
  }
}

// Encodes pairs of forks and has the outside decoder give them back unchanged. 0x90 is BinHex's
// run-length marker and a literal one is written as 0x90 0x00, so the first rows press on that
// escape. The two "group ends" rows differ by two bytes in total, which fills the last 3-byte
// group differently.
TEST(BinHexWriter, AnIndependentDecoderGetsBothForksBack) {
  if (!haveHexbin()) return;
  const fs::path folder = scratchFolder();
  struct Case {
    const char* name;
    std::vector<uint8_t> data;
    std::vector<uint8_t> resource;
  };
  const std::vector<Case> cases = {
      {"empty forks", {}, {}},
      {"one marker byte", {0x90}, {}},
      {"a run of markers", std::vector<uint8_t>(7, 0x90), {0x90, 0x90}},
      {"marker then its escape byte", {0x90, 0x00, 0x90, 0x00, 0x00}, {0x00, 0x90}},
      {"group ends 1", {1, 2, 3, 4}, {5}},
      {"group ends 2", {1, 2, 3, 4, 5}, {6, 7}},
      {"longer than a read", markerFork(5000), markerFork(1366)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const fs::path hqx = folder / "Forks.hqx";
    ASSERT_TRUE(binHex(folder, c.data, c.resource, hqx));
    keepArtifact(hqx, c.name);
    const DecodedForks forks = hexbinForks(hqx, folder / "decoded", "Forks");
    EXPECT_EQ(forks.run.exitCode, 0) << forks.run.output;
    EXPECT_EQ(forks.data, c.data);
    EXPECT_EQ(forks.resource, c.resource);
    const ToolResult info = hexbinInfo(hqx);
    EXPECT_NE(info.output.find("type=TEXT"), std::string::npos) << info.output;
    EXPECT_NE(info.output.find("author=ttxt"), std::string::npos) << info.output;
    // Clears the decoded files so that the next row cannot pass on the forks of this one.
    fs::remove_all(folder / "decoded");
  }
}

// A name holds at most 63 bytes and must not end in half a character. Seventy letters are cut to
// 63, but forty two-byte letters are cut to 31, which is 62 bytes, because the 63rd byte would
// split a pair. The first row shows that ".hqx" is taken off repeatedly and in any case of
// letters.
TEST(BinHexWriter, NamesAreCutToWhatAMacintoshNameHolds) {
  if (!haveHexbin()) return;
  const fs::path folder = scratchFolder();
  struct Case {
    std::string file;
    std::string name;
  };
  const auto repeated = [](std::string_view text, int times) {
    std::string all;
    for (int i = 0; i < times; ++i) all += text;
    return all;
  };
  const std::string e = "\xC3\xA9";  // "é" in UTF-8: the 63rd byte is the first of a pair
  const Case cases[] = {
      {"Intro.HQX.hqx", "Intro"},
      {"Movie.swf.hqx", "Movie.swf"},
      {std::string(70, 'L') + ".hqx", std::string(63, 'L')},
      {repeated(e, 40) + ".hqx", repeated(e, 31)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.file);
    const fs::path hqx = folder / c.file;
    ASSERT_TRUE(binHex(folder, {1}, {2}, hqx));
    // The decoder names its files with "_" for every byte that is not ASCII; its
    // information file keeps the name's bytes, after their count.
    const fs::path decoded = folder / "decoded";
    fs::remove_all(decoded);
    // The decoder's own file names cannot be foretold here, so no name is passed and just the
    // result of the run is used.
    const ToolResult run = hexbinForks(hqx, decoded, "").run;
    EXPECT_EQ(run.exitCode, 0) << run.output;
    std::vector<uint8_t> info;
    for (const auto& entry : fs::directory_iterator(decoded))
      if (entry.path().extension() == ".info") info = readFileBytes(entry.path());
    // More than two bytes must be there before the count at offset 1 is read. The copy below takes
    // the smaller of that count and the bytes left, so a wrong count shows as a wrong name and not
    // as a read past the end.
    ASSERT_GT(info.size(), 2u);
    EXPECT_EQ(std::string(info.begin() + 2, info.begin() + 2 + std::min<size_t>(info[1], info.size() - 2)),
              c.name);
  }
}

TEST(BinHexWriter, LinesAndEscapesFollowTheFormat) {
  const fs::path folder = scratchFolder();
  const fs::path hqx = folder / "Lines.hqx";
  ASSERT_TRUE(binHex(folder, markerFork(3000), {1, 2, 3}, hqx));
  const std::string text = textOf(hqx);
  const std::string head = "\n(This file must be converted with BinHex 4.0)\n\n";
  ASSERT_TRUE(text.starts_with(head));
  std::vector<std::string> lines;
  // Splits the body at each CR; the loop moves on by setting the position behind the CR it found.
  // The heading is left out because it is ended by LF, which must not occur after it.
  for (size_t at = head.size(); at < text.size();) {
    const size_t end = text.find('\r', at);
    ASSERT_NE(end, std::string::npos) << "the last line ends in CR";
    lines.push_back(text.substr(at, end - at));
    at = end + 1;
  }
  ASSERT_GE(lines.size(), 3u);
  EXPECT_EQ(lines.front().size(), 64u);
  EXPECT_EQ(lines.front().front(), ':');
  for (size_t i = 1; i + 1 < lines.size(); ++i) EXPECT_EQ(lines[i].size(), 64u) << i;
  EXPECT_TRUE(lines.back().ends_with(":"));
  EXPECT_LE(lines.back().size(), 64u);
  EXPECT_EQ(text.find('\n', head.size()), std::string::npos);
  const std::string alphabet = "!\"#$%&'()*+,-012345689@ABCDEFGHIJKLMNPQRSTUVXYZ[`abcdefhijklmpqr";
  for (size_t i = 0; i < lines.size(); ++i) {
    // Takes off the opening colon of the first line and the closing colon of the last. The colon
    // is not among the 64 characters that stand for six-bit values, so one in any other place
    // fails the check.
    const std::string body =
        lines[i].substr(i == 0 ? 1 : 0, lines[i].size() - (i == 0 ? 1 : 0) - (i + 1 == lines.size() ? 1 : 0));
    EXPECT_EQ(body.find_first_not_of(alphabet), std::string::npos) << i;
  }

  // One character changed anywhere in a fork: the decoder notices the CRC.
  if (!haveHexbin()) return;
  std::string spoiled = text;
  // Lines take 65 characters with their CR, so this is column 55 of the 20th line: about 952 bytes
  // into the stream, well past the 27-byte header and inside the data fork. The position must not
  // fall on a CR, and the replacement is A or B so that it stays in the alphabet and differs from
  // what was there.
  const size_t at = head.size() + 64 * 20 + 10;
  spoiled[at] = spoiled[at] == 'A' ? 'B' : 'A';
  const fs::path bad = folder / "Spoiled.hqx";
  writeText(bad, spoiled);
  const DecodedForks forks = hexbinForks(bad, folder / "decoded", "Lines");
  EXPECT_NE(forks.run.output.find("CRC"), std::string::npos) << forks.run.output;
}

TEST(BinHexWriter, TheCrcIsTakenOverTheBytesBeforeTheirEscape) {
  // The BinHex CRC with its two zero bytes is the XMODEM CRC: 0x31C3 for "123456789".
  BinHexWriter writer;
  // updateCrc takes in bytes as they come and adds nothing of its own, so the two zero bytes that
  // complete the sum have to be fed by the caller.
  for (char c : std::string("123456789")) writer.updateCrc(static_cast<uint8_t>(c));
  writer.updateCrc(0);
  writer.updateCrc(0);
  EXPECT_EQ(writer.crc(), 0x31C3);

  // The marker goes out as 0x90 0x00: 100100 000000 000001 000001 with the 0x41 after it.
  std::vector<uint8_t> escaped(16);
  BinHexWriter marker;
  // encodeByte returns how many characters it wrote and keeps leftover bits for the next call, so
  // the calls must use one object and append at n. It does not add the escape byte, which is why
  // 0x00 is passed by hand. The values 36, 0, 1, 1 are N, !, ", " in the alphabet.
  int n = marker.encodeByte(0x90, escaped.data());
  n += marker.encodeByte(0x00, escaped.data() + n);
  n += marker.encodeByte(0x41, escaped.data() + n);
  escaped.resize(static_cast<size_t>(n));
  EXPECT_EQ(std::string(escaped.begin(), escaped.end()), "N!\"\"");
  const fs::path folder = scratchFolder();
  const fs::path hqx = folder / "Marks.hqx";
  // Here the writer adds the escape itself, so the two bytes must give the same four characters as
  // above. That holds just because they start a group: the header is 22 bytes plus the name, and a
  // file name of another length could shift the bits and change the characters.
  ASSERT_TRUE(binHex(folder, {0x90, 0x41}, {}, hqx));
  // The name "Marks" makes the header 27 bytes, so the data fork starts a group.
  EXPECT_NE(textOf(hqx).find("N!\"\""), std::string::npos);
  // Whether the CRC covers the marker and not its escape, the decoder tells.
  if (!haveHexbin()) return;
  const DecodedForks forks = hexbinForks(hqx, folder / "decoded", "Marks");
  EXPECT_EQ(forks.run.exitCode, 0) << forks.run.output;
  EXPECT_EQ(forks.data, (std::vector<uint8_t>{0x90, 0x41}));
}
