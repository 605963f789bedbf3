// The reference host turns the sample projects into movies that an independent parser
// reads and the player plays.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <fstream>
#include <numeric>
#include <set>
#include <string>
#include <vector>

#include "../swf/PlayerHarness.h"
#include "PluginTestSupport.h"
#include "support/TestSupport.h"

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

class SampleProject : public testing::TestWithParam<fs::path> {};

TEST_P(SampleProject, BecomesAMovieThroughTheHost) {
  const fs::path& project = GetParam();
  const fs::path folder = scratchFolder();
  const fs::path movie = folder / (project.stem().string() + ".swf");
  const ToolResult run = runHost(shellQuoted(project) + " " + shellQuoted(movie));
  ASSERT_EQ(run.exitCode, 0) << run.output;
  EXPECT_NE(run.output.find(movie.string()), std::string::npos) << run.output;
  keepArtifact(movie);

  // The ids come from the host's one counter: 1, 2, 3, ... each defined once.
  std::vector<uint16_t> ids = characterIds(movie);
  ASSERT_FALSE(ids.empty());
  std::sort(ids.begin(), ids.end());
  std::vector<uint16_t> counted(ids.size());
  std::iota(counted.begin(), counted.end(), uint16_t{1});
  EXPECT_EQ(ids, counted);

  const auto tools = swfCheckTools();
  if (!tools) return;
  const ToolResult dump = dumpStrict(*tools, movie);
  EXPECT_EQ(dump.exitCode, 0) << dump.output;
  const auto frame = renderFirstFrame(*tools, movie, folder / "render");
  ASSERT_TRUE(frame.has_value());
  EXPECT_EQ(frame->width, 320u);
  EXPECT_EQ(frame->height, 240u);
}

// One case per project file in the samples folder.
INSTANTIATE_TEST_SUITE_P(Samples, SampleProject, testing::ValuesIn(sampleProjects()),
                         [](const testing::TestParamInfo<fs::path>& info) {
                           std::string name = info.param.stem().string();
                           std::replace_if(
                               name.begin(), name.end(),
                               [](char c) { return !std::isalnum(static_cast<unsigned char>(c)); }, '_');
                           return name;
                         });

TEST(ReferenceHost, HasSampleProjects) {
  EXPECT_GE(sampleProjects().size(), 2u);
}

// The sample without an effect animation shows its white text on the host's black
// stage from the first frame on.
TEST(ReferenceHost, TheMovieShowsTheProjectsText) {
  const auto tools = swfCheckTools();
  if (!tools) GTEST_SKIP() << "no SWF checking tools";
  const fs::path folder = scratchFolder();
  const fs::path movie = folder / "none.swf";
  const ToolResult run =
      runHost(shellQuoted(fs::path(QUILLORA_PLUGIN_PROJECTS) / "none.qlp") + " " + shellQuoted(movie));
  ASSERT_EQ(run.exitCode, 0) << run.output;
  keepArtifact(movie);
  const auto frame = renderFirstFrame(*tools, movie, folder / "render");
  ASSERT_TRUE(frame.has_value());
  int lit = 0;
  for (uint32_t y = 0; y < frame->height; ++y) {
    for (uint32_t x = 0; x < frame->width; ++x) lit += frame->rgbAt(x, y) > 0x808080 ? 1 : 0;
  }
  EXPECT_GT(lit, 200);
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
}

TEST(ReferenceHost, ExplainsWhatItCannotDo) {
  const fs::path folder = scratchFolder();
  const std::string broken = shellQuoted(folder / "broken.qlp");
  std::ofstream(folder / "broken.qlp") << "<xml><quillora>";
  struct Case {
    const char* label;
    std::string arguments;
    int exitCode;
    const char* message;
  };
  const std::vector<Case> cases = {
      {"no arguments", "", 2, "usage: quillora-host"},
      {"one argument", "p.qlp", 2, "usage: quillora-host"},
      {"unknown option", "--fast p.qlp out.swf", 2, "usage: quillora-host"},
      {"bad size", "--size 0x10 p.qlp out.swf", 2, "usage: quillora-host"},
      {"missing project", shellQuoted(folder / "missing.qlp") + " " + shellQuoted(folder / "m.swf"), 1,
       "no such file"},
      {"broken project", broken + " " + shellQuoted(folder / "b.swf"), 1, "not a project file"},
      {"missing project with info", "--info " + shellQuoted(folder / "missing.qlp"), 1, "no such file"},
      {"missing library", "--library " + shellQuoted(folder / "libnone.so") + " --info " + broken, 1,
       "cannot load the plug-in library"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    const ToolResult run = runHost(c.arguments);
    EXPECT_EQ(run.exitCode, c.exitCode) << run.output;
    EXPECT_NE(run.output.find(c.message), std::string::npos) << run.output;
  }
  EXPECT_FALSE(fs::exists(folder / "m.swf"));
  EXPECT_FALSE(fs::exists(folder / "b.swf"));
}

}  // namespace
