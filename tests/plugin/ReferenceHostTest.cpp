// The reference host turns the sample projects into movies that an independent parser
// reads and the player plays.
#include <gtest/gtest.h>
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <numeric>
#include <set>
#include <string>
#include <vector>

#include "../foundation/ImageFixtures.h"
#include "../swf/PlayerHarness.h"
#include "PluginTestSupport.h"
#include "foundation/util/CodePage.h"
#include "foundation/util/Utf8.h"
#include "support/TestSupport.h"
#include "swf/SetBackgroundColorTag.h"
#include "swf/SwfReader.h"
#include "swf/TagCode.h"

namespace fs = std::filesystem;
using namespace quillora;
using namespace quillora::test;

namespace {

ToolResult runHost(const std::string& arguments) {
  return runTool(shellQuoted(QUILLORA_HOST) + " " + arguments + " 2>&1");
}

std::vector<fs::path> sampleProjects() {
  std::vector<fs::path> projects;
  for (const auto& entry : fs::directory_iterator(QUILLORA_PLUGIN_PROJECTS)) {
    if (entry.path().extension() == ".qlp") projects.push_back(entry.path());
  }
  std::sort(projects.begin(), projects.end());
  return projects;
}

// Every project file in the samples folder; the movies play in one batch.
TEST(SampleProjects, BecomeMoviesThroughTheHost) {
  const fs::path folder = scratchFolder();
  std::vector<fs::path> movies;
  for (const fs::path& project : sampleProjects()) {
    SCOPED_TRACE(project.filename().string());
    const fs::path movie = folder / (project.stem().string() + ".swf");
    const ToolResult run = runHost(shellQuoted(project) + " " + shellQuoted(movie));
    ASSERT_EQ(run.exitCode, 0) << run.output;
    EXPECT_NE(run.output.find(movie.string()), std::string::npos) << run.output;
    keepArtifact(movie, project.stem().string());
    movies.push_back(movie);

    // The ids come from the host's one counter: 1, 2, 3, ... each defined once.
    std::vector<uint16_t> ids = characterIds(movie);
    ASSERT_FALSE(ids.empty());
    std::sort(ids.begin(), ids.end());
    std::vector<uint16_t> counted(ids.size());
    std::iota(counted.begin(), counted.end(), uint16_t{1});
    EXPECT_EQ(ids, counted);
  }

  if (!swfCheckTools()) return;
  EXPECT_EQ(strictParseFailures(movies), "");
  std::vector<PlayJob> jobs;
  for (const fs::path& movie : movies) jobs.push_back({movie, 0, {1}});
  const std::vector<TraceResult> played = playMovies(jobs);
  for (size_t i = 0; i < movies.size(); ++i) {
    SCOPED_TRACE(movies[i].filename().string());
    ASSERT_TRUE(played[i].strict) << played[i].errors;
    const RenderedFrame frame = decodeFrame(played[i].pictures.at(0));
    EXPECT_EQ(frame.width, 320u);
    EXPECT_EQ(frame.height, 240u);
  }
}

TEST(ReferenceHost, HasSampleProjects) {
  EXPECT_GE(sampleProjects().size(), 2u);
}

// The stage the host wrote: size in pixels and background colour as 0xRRGGBB.
struct WrittenStage {
  int32_t width = 0;
  int32_t height = 0;
  int64_t background = -1;
};

WrittenStage writtenStage(const fs::path& movie) {
  SwfReader reader;
  EXPECT_TRUE(reader.openFile(PathString(movie.string()), true, 0, true));
  WrittenStage stage{reader.stageWidth() / 20, reader.stageHeight() / 20};
  for (const auto& tag : reader.takeTags()) {
    if (const auto* color = dynamic_cast<const SetBackgroundColorTag*>(tag.get()))
      stage.background = int64_t{color->color().red} << 16 | color->color().green << 8 | color->color().blue;
  }
  return stage;
}

// A project with one item on a stage of its own.
std::string stageProject(const std::string& width, const std::string& bgcolor, const std::string& item) {
  return "<xml version=\"1.0\">\n<quillora version_major=\"1\" version_minor=\"120\" platform=\"win\">\n"
         "<text_data width=\"" +
         width + "\" height=\"150\" fps=\"12\" bgcolor=\"" + bgcolor + "\" >\n<text_items>\n" + item +
         "</text_items>\n</text_data>\n<publish_data />\n</quillora>\n</xml>\n";
}

// A project made for a white 400 by 150 stage, with black text.
std::string blackOnWhiteProject() {
  return stageProject("400", "16777215",
                      noneItem("Readable", {{"color", "0"}, {"font_size", "48"}, {"x", "20"}, {"y", "40"}}));
}

// The movie takes the project's stage size and background colour; --size overrides only
// the size. The project's colour is stored blue, green, red.
TEST(ReferenceHost, GivesTheMovieTheProjectsStage) {
  const fs::path folder = scratchFolder();
  const std::string projects = QUILLORA_PLUGIN_PROJECTS;
  const std::string white = writeTextFile(folder / "white.qlp", blackOnWhiteProject());
  const std::string blueish =
      writeTextFile(folder / "blueish.qlp", stageProject("5000", "16711680", noneItem("Blue")));
  struct Case {
    const char* label;
    std::string project;
    std::string options;
    WrittenStage expected;
  };
  const std::vector<Case> cases = {
      {"black sample", projects + "/none.qlp", "", {320, 240, 0x000000}},
      {"white stage", white, "", {400, 150, 0xFFFFFF}},
      {"size given", white, "--size 200x100", {200, 100, 0xFFFFFF}},
      // A width past the limit is ignored, as the program ignores it.
      {"width past the limit, blue background", blueish, "", {320, 150, 0x0000FF}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    const fs::path movie = folder / (std::string(c.label) + ".swf");
    const ToolResult run = runHost(c.options + " " + shellQuoted(c.project) + " " + shellQuoted(movie));
    ASSERT_EQ(run.exitCode, 0) << run.output;
    const WrittenStage stage = writtenStage(movie);
    EXPECT_EQ(stage.width, c.expected.width);
    EXPECT_EQ(stage.height, c.expected.height);
    EXPECT_EQ(stage.background, c.expected.background);
  }
}

// Text shows in the player whether the project is white on black or black on white, and
// a letter of the code page's punctuation too (the euro sign: U+20AC, byte 0x80 in the
// host's version-5 movie).
TEST(ReferenceHost, TheMovieShowsTheProjectsText) {
  const auto tools = swfCheckTools();
  if (!tools) GTEST_SKIP() << "no SWF checking tools";
  const fs::path folder = scratchFolder();
  struct Case {
    const char* name;
    std::string project;
    bool darkText;
    // The artifacts are checked by the independent parser, which reads the strings of
    // actions as UTF-8: a version-5 movie's letters above ASCII set by actions are not.
    bool keep = true;
  };
  const std::vector<Case> cases = {
      {"none", (fs::path(QUILLORA_PLUGIN_PROJECTS) / "none.qlp").string(), false},
      {"black-on-white", writeTextFile(folder / "black-on-white.qlp", blackOnWhiteProject()), true},
      {"euro sign",
       writeTextFile(
           folder / "euro.qlp",
           stageProject("400", "16777215",
                        noneItem("&#x80;", {{"color", "0"}, {"font_size", "72"}, {"x", "20"}, {"y", "20"}}))),
       true, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const fs::path movie = folder / (std::string(c.name) + ".swf");
    const ToolResult run = runHost(shellQuoted(c.project) + " " + shellQuoted(movie));
    ASSERT_EQ(run.exitCode, 0) << run.output;
    if (c.keep) keepArtifact(movie);
    const auto frame = renderFirstFrame(movie);
    ASSERT_TRUE(frame.has_value());
    int text = 0;
    int background = 0;
    for (uint32_t y = 0; y < frame->height; ++y) {
      for (uint32_t x = 0; x < frame->width; ++x) {
        const bool light = frame->rgbAt(x, y) > 0x808080;
        (light == c.darkText ? background : text) += 1;
      }
    }
    EXPECT_GT(text, 200);
    EXPECT_GT(background, text);
  }
}

// The host's language chooses the code page of the texts, in the host and in the library
// it loads. A project saved under Polish or Ukrainian (naming its code page), a letter an
// item in a cell of its own: under its language the host's movie (version 5, letters set
// by actions) draws each letter, where under a Western language the letters Western
// lacks are read as "?" (drawn as "?", and named) and those it has (Ó, ó) are as before.
TEST(ReferenceHost, DrawsTheLettersOfTheHostsLanguage) {
  const auto tools = swfCheckTools();
  if (!tools) GTEST_SKIP() << "no SWF checking tools";
  const struct {
    const char* language;
    uint16_t codePage;
    std::u16string letters;
  } cases[] = {
      {"pl_PL.UTF-8", 1250,
       u"\u0104\u0106\u0118\u0141\u0143\u00D3\u015A\u0179\u017B\u0105\u0107\u0119\u0142\u0144\u00F3\u015B"
       u"\u017A\u017C"},  // ĄĆĘŁŃÓŚŹŻąćęłńóśźż
      {"uk_UA.UTF-8", 1251,
       u"\u0490\u0404\u0406\u0407\u0416\u0429\u042F\u0491\u0454\u0456\u0457\u0436\u0449\u044F"},  // ҐЄІЇЖЩЯґєіїжщя
  };
  constexpr int kColumns = 9, kCellWidth = 40, kCellHeight = 50, kLeft = 10, kTop = 10;
  const fs::path folder = scratchFolder();
  std::vector<fs::path> movies;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.language);
    std::string items, unheld;
    size_t unheldCount = 0;
    for (size_t i = 0; i < c.letters.size(); ++i) {
      const auto byte = CodePage::byNumber(c.codePage)->fromUnicode(c.letters[i]);
      ASSERT_TRUE(byte.has_value());
      char entity[8];
      std::snprintf(entity, sizeof entity, "&#x%02X;", static_cast<unsigned>(*byte));
      items +=
          noneItem(entity, {{"font_size", "30"},
                            {"x", std::to_string(kLeft + static_cast<int>(i % kColumns) * kCellWidth + 6)},
                            {"y", std::to_string(kTop + static_cast<int>(i / kColumns) * kCellHeight)}});
      if (CodePage::western().holds(c.letters[i])) continue;
      std::string letter;
      appendUtf8(letter, c.letters[i]);
      char code[12];
      std::snprintf(code, sizeof code, "U+%04X ", static_cast<unsigned>(c.letters[i]));
      unheld += (unheldCount++ ? ", " : "") + std::string(code) + letter;
    }
    std::string xml = stageProject("400", "0", items);
    xml.replace(0, xml.find('>'), "<xml version=\"1.0\" code_page=\"" + std::to_string(c.codePage) + "\"");
    const std::string project =
        shellQuoted(writeTextFile(folder / (std::to_string(c.codePage) + ".qlp"), xml));
    for (const char* language : {c.language, "C.UTF-8"}) {
      SCOPED_TRACE(language);
      const fs::path movie = folder / (std::to_string(c.codePage) + "-" + language + ".swf");
      const ToolResult run = runTool(std::string("LC_ALL=") + language + " " + shellQuoted(QUILLORA_HOST) +
                                     " " + project + " " + shellQuoted(movie) + " 2>&1");
      ASSERT_EQ(run.exitCode, 0) << run.output;
      const bool western = std::string(language) == "C.UTF-8";
      EXPECT_EQ(run.output.find("were read as") != std::string::npos, western) << run.output;
      if (western) {
        EXPECT_NE(run.output.find(": " + std::to_string(unheldCount) + " in all (" + unheld + ")."),
                  std::string::npos)
            << run.output;
      }
      movies.push_back(movie);
    }
  }

  std::vector<PlayJob> jobs;
  for (const fs::path& movie : movies) jobs.push_back({movie, 0, {1}});
  const std::vector<TraceResult> played = playMovies(jobs);
  for (size_t m = 0; m < movies.size(); m += 2) {
    const auto& c = cases[m / 2];
    SCOPED_TRACE(c.language);
    ASSERT_TRUE(played[m].strict && played[m + 1].strict) << played[m].errors << played[m + 1].errors;
    // The pictures only: the independent parser reads the strings of actions as UTF-8.
    keepArtifact(played[m].pictures.at(0), movies[m].stem().string());
    keepArtifact(played[m + 1].pictures.at(0), movies[m + 1].stem().string());
    const RenderedFrame own = decodeFrame(played[m].pictures.at(0));
    const RenderedFrame western = decodeFrame(played[m + 1].pictures.at(0));
    for (size_t i = 0; i < c.letters.size(); ++i) {
      SCOPED_TRACE(i);
      const int x = kLeft + static_cast<int>(i % kColumns) * kCellWidth;
      const int y = kTop + static_cast<int>(i / kColumns) * kCellHeight;
      int ink = 0;
      bool same = true;
      for (int py = y; py < y + kCellHeight; ++py) {
        for (int px = x; px < x + kCellWidth; ++px) {
          const int64_t rgb = own.rgbAt(static_cast<uint32_t>(px), static_cast<uint32_t>(py));
          ink += (rgb >> 16) > 96 ? 1 : 0;
          same = same && rgb == western.rgbAt(static_cast<uint32_t>(px), static_cast<uint32_t>(py));
        }
      }
      EXPECT_GT(ink, 20);
      EXPECT_EQ(same, CodePage::western().holds(c.letters[i]));
    }
  }
}

TEST(ReferenceHost, TakesPathsRelativeToTheWorkingFolder) {
  const fs::path folder = scratchFolder();
  fs::copy_file(fs::path(QUILLORA_PLUGIN_PROJECTS) / "none.qlp", folder / "here.qlp");
  const ToolResult run = runTool("cd " + shellQuoted(folder) + " && " + shellQuoted(QUILLORA_HOST) +
                                 " here.qlp out/../here.swf 2>&1");
  ASSERT_EQ(run.exitCode, 0) << run.output;
  EXPECT_TRUE(fs::exists(folder / "here.swf")) << run.output;
  keepArtifact(folder / "here.swf");
}

TEST(ReferenceHost, ReportsTheProjectWithInfo) {
  const ToolResult run = runHost("--info " + shellQuoted(fs::path(QUILLORA_PLUGIN_PROJECTS) / "none.qlp"));
  ASSERT_EQ(run.exitCode, 0) << run.output;
  EXPECT_NE(run.output.find("text: Quillora\n"), std::string::npos) << run.output;
  EXPECT_NE(run.output.find("font: Arial, size 36, Bold\n"), std::string::npos) << run.output;
  EXPECT_NE(run.output.find("colour: 0xFFFFFF"), std::string::npos) << run.output;
  EXPECT_NE(run.output.find(" ms\n"), std::string::npos) << run.output;
  // Every letter is the code page's: nothing was read as "?".
  EXPECT_EQ(run.output.find("were read as"), std::string::npos) << run.output;
}

// Letters the code page lacks are read as "?" (a movie of "A??Z"): the host says how many
// and which, as the program does when it opens the project, for a movie and with --info.
// Only what the library reads counts: not the letters of the publish settings. The text
// --info prints is in the terminal's UTF-8, as the warning is, letters of the code page's
// upper half (an accent, the euro sign, a quotation mark) included.
TEST(ReferenceHost, SaysWhichLettersWereReadAsQuestionMarks) {
  const fs::path folder = scratchFolder();
  // A, U+6B22, U+1F600, Z, then e acute, the euro sign and a right single quotation mark.
  std::string xml = projectXml(noneItem("A\xE6\xAC\xA2\xF0\x9F\x98\x80Z \xC3\xA9 \xE2\x82\xAC \xE2\x80\x99"));
  const std::string publishData = "<publish_data />";
  xml.replace(xml.find(publishData), publishData.size(),
              "<publish_data default_base_filename=\"\xE6\xBC\xA2\" />");  // U+6F22
  const std::string lossy = shellQuoted(writeTextFile(folder / "lossy.qlp", xml));
  const std::string warning =
      "quillora-host: Letters of this project that a movie cannot hold were read as \"?\": 2 in all (U+6B22 "
      "\xE6\xAC\xA2, U+1F600 \xF0\x9F\x98\x80).";
  const struct {
    const char* label;
    std::string arguments;
    std::string output;  // what the output holds besides the warning
  } cases[] = {
      {"a movie", lossy + " " + shellQuoted(folder / "lossy.swf"), "Wrote "},
      {"info", "--info " + lossy, "text: A??Z \xC3\xA9 \xE2\x82\xAC \xE2\x80\x99\n"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.label);
    const ToolResult run = runHost(c.arguments);
    EXPECT_EQ(run.exitCode, 0) << run.output;
    EXPECT_NE(run.output.find(c.output), std::string::npos) << run.output;
    // The count and the letters exactly: the publish settings' letter is not among them.
    EXPECT_NE(run.output.find(warning), std::string::npos) << run.output;
  }
}

// A project whose file names a code page the program does not hold: the library's
// functions fail for it as for a file they cannot read, and the host says why, naming the
// value, for a movie and with --info (in turn); no movie is written.
TEST(ReferenceHost, RefusesAProjectNamingACodePageTheProgramDoesNotHold) {
  const fs::path folder = scratchFolder();
  const fs::path movie = folder / "unknown.swf";
  bool info = false;
  for (const std::string value : {"932", "", "abc", "0", "65001", "1252 ", "-1250", "99999999999999999999"}) {
    SCOPED_TRACE("\"" + value + "\"");
    std::string xml = projectXml(noneItem("Za&#xbf;&#xf3;&#xb3;&#xe6; g&#xea;&#x9c;l&#xb9;"));
    xml.replace(0, xml.find('>'), "<xml version=\"1.0\" code_page=\"" + value + "\"");
    const std::string project = writeTextFile(folder / "unknown.qlp", xml);
    const std::string message = "quillora-host: The project file " + project + " is not opened: it names \"" +
                                value +
                                "\" as the code page of its letters, which is none Quillora knows, so its "
                                "letters cannot be read right. Nothing was changed.\n";
    info = !info;
    const ToolResult run =
        runHost(info ? "--info " + shellQuoted(project) : shellQuoted(project) + " " + shellQuoted(movie));
    EXPECT_EQ(run.exitCode, 1) << run.output;
    EXPECT_EQ(run.output, message);
    EXPECT_FALSE(fs::exists(movie));
  }
}

// A project that names no code page is read in the host's language's: where that is not
// Western and the texts the library reads hold letters above ASCII, the host says in which
// letters it read them and how to read them in others.
TEST(ReferenceHost, SaysInWhichLettersItReadAProjectThatNamesNoCodePage) {
  const fs::path folder = scratchFolder();
  const std::string western = writeTextFile(folder / "western.qlp", projectXml(noneItem("Caf&#xe9;")));
  // Only a file name above ASCII: the same in every language.
  const std::string plain = writeTextFile(
      folder / "plain.qlp", projectXml(noneItem("Cafe"), "bgimage_src=\"/t/caf&#xc3;&#xa9;.jpg\""));
  const std::string told =
      "quillora-host: The project file " + western +
      " does not say in which letters it was written: they were read as Central European "
      "letters. To read them as another language's, run quillora-host with that "
      "language's locale (LC_ALL or LANG).\n";
  const struct {
    const char* language;
    std::string project;
    bool tells;
  } cases[] = {
      {"pl_PL.UTF-8", western, true},
      {"C.UTF-8", western, false},
      {"pl_PL.UTF-8", plain, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.language) + " " + c.project);
    const ToolResult run = runTool(std::string("LC_ALL=") + c.language + " " + shellQuoted(QUILLORA_HOST) +
                                   " --info " + shellQuoted(c.project) + " 2>&1");
    EXPECT_EQ(run.exitCode, 0) << run.output;
    EXPECT_EQ(run.output.find(told) != std::string::npos, c.tells) << run.output;
    EXPECT_EQ(run.output.find("does not say") != std::string::npos, c.tells) << run.output;
  }
}

TEST(ReferenceHost, ExplainsWhatItCannotDo) {
  const fs::path folder = scratchFolder();
  const std::string broken = shellQuoted(folder / "broken.qlp");
  std::ofstream(folder / "broken.qlp") << "<xml><quillora>";
  // A library's loader waits for ever on a pipe nobody writes to.
  ASSERT_EQ(::mkfifo((folder / "pipe.so").c_str(), 0600), 0);
  // The library cut short, as a download or a copy that stopped: the loader would map its
  // segments past the file's end, and a debugger or a sanitizer its sections. Its last bytes
  // are section headers, which nothing loads but tools read.
  const fs::path library = QUILLORA_PLUGIN_LIBRARY;
  const auto cutLibrary = [&](uintmax_t size) {
    const fs::path cut = folder / ("cut-" + std::to_string(size) + ".so");
    std::ifstream in(library, std::ios::binary);
    std::ofstream out(cut, std::ios::binary);
    std::vector<char> buffer(1 << 20);
    for (uintmax_t left = size; left > 0 && in;) {
      in.read(buffer.data(), static_cast<std::streamsize>(std::min<uintmax_t>(left, buffer.size())));
      out.write(buffer.data(), in.gcount());
      left -= static_cast<uintmax_t>(in.gcount());
    }
    return "--library " + shellQuoted(cut) + " --info " + broken;
  };
  const std::string cutShort = "The file ends before the parts of the library its header lists";
  // 600 letters 10 s apart: at 12 frames a second the last ones start after frame 65,535.
  const std::string slow =
      shellQuoted(writeTextFile(folder / "slow.qlp", projectXml(noneItem(std::string(600, 'A'), {}, 10000))));
  struct Case {
    const char* label;
    std::string arguments;
    int exitCode;
    std::string message;
  };
  std::vector<Case> cases = {
      {"no arguments", "", 2, "usage: quillora-host"},
      {"one argument", "p.qlp", 2, "usage: quillora-host"},
      {"unknown option", "--fast p.qlp out.swf", 2, "usage: quillora-host"},
      {"bad size", "--size 0x10 p.qlp out.swf", 2, "usage: quillora-host"},
      {"missing project", shellQuoted(folder / "missing.qlp") + " " + shellQuoted(folder / "m.swf"), 1,
       "missing.qlp: The file does not exist."},
      {"broken project", broken + " " + shellQuoted(folder / "b.swf"), 1, "not a project file"},
      {"missing project with info", "--info " + shellQuoted(folder / "missing.qlp"), 1,
       "missing.qlp: The file does not exist."},
      {"missing library", "--library " + shellQuoted(folder / "libnone.so") + " --info " + broken, 1,
       "cannot load the plug-in library"},
      {"a pipe for the library", "--library " + shellQuoted(folder / "pipe.so") + " --info " + broken, 1,
       "pipe.so: The file is a named pipe, not a plain file."},
      {"a library of 1,000 bytes", cutLibrary(1000), 1, cutShort},
      {"a library of 20,000 bytes", cutLibrary(20000), 1, cutShort},
      {"a library of 4,000,000 bytes", cutLibrary(4000000), 1, cutShort},
      {"a library a byte short", cutLibrary(fs::file_size(library) - 1), 1, cutShort},
      {"a project the movie cannot hold", slow + " " + shellQuoted(folder / "s.swf"), 1,
       "could not build " + (folder / "slow.qlp").string() +
           " into the movie: Text item 1 needs more frames than a SWF sprite can hold (65,535)"},
  };
  // Another user's link in a folder every user may write (as /tmp) is not followed, and the
  // host says whose it is.
  const fs::path shared = folder / "shared";
  const fs::path kept = folder / "important.conf";
  if (::geteuid() == 0) {
    std::ofstream(kept) << "kept";
    fs::create_directories(shared);
    fs::create_symlink(kept, shared / "Untitled.swf");
    ASSERT_EQ(::lchown((shared / "Untitled.swf").c_str(), 65534, 65534), 0);
    ASSERT_EQ(::chmod(shared.c_str(), 01777), 0);
    const passwd* owner = ::getpwuid(65534);
    cases.push_back({"another user's link",
                     shellQuoted(fs::path(QUILLORA_PLUGIN_PROJECTS) / "none.qlp") + " " +
                         shellQuoted(shared / "Untitled.swf"),
                     1,
                     "cannot write the movie " + (shared / "Untitled.swf").string() + ": " +
                         (shared / "Untitled.swf").string() + " is a link that " +
                         (owner ? owner->pw_name : "65534") + " put in a folder every user may write"});
  } else {
    std::cout << "[ SKIPPED  ] another user's link: only the superuser can give a link away\n";
  }
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    const ToolResult run = runHost(c.arguments);
    EXPECT_EQ(run.exitCode, c.exitCode) << run.output;
    EXPECT_NE(run.output.find(c.message), std::string::npos) << run.output;
  }
  EXPECT_FALSE(fs::exists(folder / "m.swf"));
  EXPECT_FALSE(fs::exists(folder / "b.swf"));
  EXPECT_FALSE(fs::exists(folder / "s.swf"));
}

// A file-size limit (ulimit -f) fails the movie like a full disk: the host says so, the
// old movie stays whole and no temporary file is left beside it. The signal such a write
// raises is left at its default, as a shell leaves it, which would end the host.
TEST(ReferenceHost, AFileSizeLimitFailsTheMovieAndKeepsTheOldOne) {
  const fs::path folder = scratchFolder();
  const fs::path project = fs::path(QUILLORA_PLUGIN_PROJECTS) / "none.qlp";
  const fs::path movie = folder / "limited.swf";
  const std::string old = "the movie that was there";
  std::ofstream(movie, std::ios::binary) << old;
  // Blocks of 512 bytes: the movie with its font is several times as long.
  const ToolResult run =
      runTool("ulimit -f 2 && exec env --default-signal=XFSZ " + shellQuoted(QUILLORA_HOST) + " " +
              shellQuoted(project) + " " + shellQuoted(movie) + " 2>&1");
  EXPECT_EQ(run.exitCode, 1) << run.output;
  EXPECT_NE(run.output.find("cannot write the movie " + movie.string() +
                            ": The file is larger than the system allows."),
            std::string::npos)
      << run.output;
  const std::vector<uint8_t> kept = readFileBytes(movie);
  EXPECT_EQ(std::string(kept.begin(), kept.end()), old);
  std::vector<std::string> names;
  for (const auto& entry : fs::directory_iterator(folder)) names.push_back(entry.path().filename().string());
  EXPECT_EQ(names, std::vector<std::string>{"limited.swf"});
}

// A background picture the toolkit decodes (neither PNG nor JPEG) leaves nothing allocated
// when the host ends: the leak checker of the sanitizer build ends it with an error else.
TEST(ReferenceHost, ABitmapBackgroundLeavesNothingAllocated) {
  const fs::path folder = scratchFolder();
  const fs::path picture = folder / "red-blue.bmp";
  {
    const std::vector<uint8_t> bytes = redBlueBmp();
    std::ofstream(picture, std::ios::binary)
        .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
  }
  const std::string project =
      writeTextFile(folder / "bitmap.qlp",
                    projectXml(noneItem("Abc"), "bgimage_use=\"true\" bgimage_src=\"" + picture.string() +
                                                    "\" bgimage_width=\"40\" bgimage_height=\"20\""));
  const fs::path movie = folder / "bitmap.swf";
  const ToolResult run = runHost(shellQuoted(project) + " " + shellQuoted(movie));
  EXPECT_EQ(run.exitCode, 0) << run.output;
  EXPECT_EQ(run.output.find("LeakSanitizer"), std::string::npos) << run.output;
  // The picture was decoded: the movie holds a bitmap.
  SwfReader reader;
  ASSERT_TRUE(reader.openFile(PathString(movie.string()), true, 0, true));
  const std::set<uint16_t> bitmapCodes = {TagCode::DefineBits, TagCode::DefineBitsLossless,
                                          TagCode::DefineBitsJPEG2, TagCode::DefineBitsJPEG3,
                                          TagCode::DefineBitsLossless2};
  bool bitmap = false;
  for (const auto& tag : reader.takeTags()) bitmap = bitmap || bitmapCodes.count(tag->tagCode()) > 0;
  EXPECT_TRUE(bitmap);
}

}  // namespace
