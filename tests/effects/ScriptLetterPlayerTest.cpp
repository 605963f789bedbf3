// What the player makes of the script-driven effects: documents of "Hi" in white Arial 24
// on a 320 x 240 stage at 12 fps, all rendered in one batch.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "effects/EffectTestSupport.h"
#include "effects/ExportedMovieTestSupport.h"
#include "effects/shape_script/LetterFieldEffect.h"
#include "effects/shape_script/MatrixEffect.h"
#include "effects/shape_script/TwitchEffect.h"
#include "engine/DocumentExportFixture.h"
#include "engine/EffectRegistry.h"
#include "engine/ItemBuildFixture.h"
#include "engine/TextDocument.h"
#include "engine/TextItem.h"
#include "swf/actions/ActionScriptBuilder.h"
#include "swf/actions/SimpleActions.h"

using namespace quillora;
using namespace quillora::test;
namespace fs = std::filesystem;

namespace {

constexpr int kItemX = 120;
constexpr int kItemY = 100;

// Ink pixels whose colour the test asks for.
int countInk(const RenderedFrame& frame, const std::function<bool(const std::array<int, 3>&)>& wanted) {
  int count = 0;
  forEachInkPixel(frame, [&](int, int, const std::array<int, 3>& rgb) { count += wanted(rgb) ? 1 : 0; });
  return count;
}

bool greenish(const std::array<int, 3>& rgb) {
  return rgb[1] > 150 && rgb[0] < 100 && rgb[1] > rgb[2] + 60;
}

// Neither white nor the background's blue: a tinted copy.
bool tinted(const std::array<int, 3>& rgb) {
  const int hi = std::max({rgb[0], rgb[1], rgb[2]});
  const int lo = std::min({rgb[0], rgb[1], rgb[2]});
  return hi - lo > 120 && !(rgb[2] > rgb[0] + 40 && rgb[2] > rgb[1] + 40 && hi < 140);
}

// Eight letters in the field are the template and seven falling copies, each told the
// letter.
TEST(ScriptLetterPlayer, FieldOfEightHoldsSevenCopiesOfTheLetter) {
  LetterFieldEffect effect;
  effect.maxField = 8;
  std::vector<std::string> variables;
  for (int i = 1; i <= 8; ++i) variables.push_back("item/ltr_0/dupltr" + std::to_string(i) + ":dummyletter");
  const fs::path movie = itemTraceMovie(effect, "H", variables, scratchFolder() / "field_trace.swf");
  if (!swfCheckTools()) GTEST_SKIP() << "the SWF checking tools are not installed";
  const std::vector<TraceResult> traced = traceMovies({movie}, 6);
  ASSERT_EQ(traced.size(), 1u);
  ASSERT_EQ(traced[0].exitCode, 0) << traced[0].errors;
  EXPECT_EQ(traced[0].output, "H\nH\nH\nH\nH\nH\nH\nundefined\n");
}

struct LetterScriptMovie {
  std::string name;
  std::function<std::unique_ptr<TextEffect>()> effect;
  std::string text = "Hi";
  std::vector<int> frames;
  int size = 24;
};

TEST(ScriptLetterPlayer, LettersPlayAsTheirScriptsSay) {
  const fs::path folder = scratchFolder();
  const auto entrance = [](const std::string& name) {
    return [name] { return EffectRegistry::instance().findEntrance(name)->clone(); };
  };
  // Every frame: the ghosts stand in one frame of twenty or so.
  std::vector<int> manyFrames;
  for (int f = 2; f <= 60; ++f) manyFrames.push_back(f);
  std::vector<LetterScriptMovie> movies = {
      {"none", entrance("[None]"), "Hi", {40}},
      // The code passes fall at random places, a few of them off the stage at times: three
      // frames of rain make a stage nearly bare of code unlikely enough not to matter.
      {"matrix", entrance("Matrix"), "Hi", {12, 16, 20, 150}},
      // Columns of one character end the letter's pass before the letter has fallen home
      // where the stage height is not a whole number of steps of the font size.
      {"none26", entrance("[None]"), "Hi", {40}, 26},
      {"matrix_short",
       [] {
         auto matrix = std::make_unique<MatrixEffect>();
         matrix->maxCodeLength = 1;
         return std::unique_ptr<TextEffect>(std::move(matrix));
       },
       "Hi",
       {150},
       26},
      {"airport", entrance("Airport"), "Hi", {3, 40}},
      {"typewrite", entrance("Typewrite"), "Hi", {3, 9, 20}},
      // Each column steps up or down at random, so a few letters can all stand where they
      // stood five frames before: ten make that unlikely enough not to matter.
      {"equalizer", entrance("Equalizer"), "abcdefghij", {60, 65, 70}},
      {"psychedelic1", entrance("Psychedelic 1"), "Hi", {60, 65, 70}},
      {"psychedelic2", entrance("Psychedelic 2"), "Hi", {60, 65, 70}},
      {"letter_field", entrance("Letter Field"), "Hi", {60, 65, 70}},
      {"letter_field_spin", entrance("Letter Field Spin"), "Hi", {60, 65, 70}},
      {"twitch30", entrance("Twitch"), "abcdefghijklmnopqrstuvwxyzabcd", {60, 65, 70}},
      {"twitch_one", entrance("Twitch"), "H", manyFrames},
  };
  std::vector<BatchJob> jobs;
  for (const LetterScriptMovie& movie : movies) {
    const fs::path path = exportItemMovie(
        movie.effect, folder, "script_" + movie.name,
        {.text = movie.text, .x = movie.text.size() > 2 ? 10 : kItemX, .y = kItemY, .size = movie.size});
    ASSERT_FALSE(path.empty()) << movie.name;
    jobs.push_back({path, movie.frames});
  }
  if (!swfCheckTools()) GTEST_SKIP() << "the SWF checking tools are not installed";
  const std::vector<BatchResult> shown = parseAndRender(jobs);
  ASSERT_EQ(shown.size(), jobs.size());
  const auto frames = [&](const std::string& name) -> const std::vector<RenderedFrame>& {
    for (size_t i = 0; i < movies.size(); ++i)
      if (movies[i].name == name) return shown[i].frames;
    return shown[0].frames;
  };
  const RenderedFrame& none = frames("none").at(0);
  const auto noneBox = inkBox(none);
  ASSERT_TRUE(noneBox);

  {
    SCOPED_TRACE("Airport");
    // Two characters, one faint, over each other where the first letter goes.
    const RenderedFrame& changing = frames("airport").at(0);
    const auto box = inkBox(changing);
    ASSERT_TRUE(box);
    EXPECT_LT((*box)[0], (*noneBox)[0] + 20);
    int faint = 0;
    forEachInkPixel(changing,
                    [&](int, int, const std::array<int, 3>& rgb) { faint += rgb[0] > 80 && rgb[0] < 200; });
    EXPECT_GT(faint, 10);
    EXPECT_LE(pixelsApart(frames("airport").at(1), none), 20);
  }
  {
    SCOPED_TRACE("Matrix");
    // Code characters rain first; at last the letters stand where "[None]" shows them.
    int mostCode = 0;
    for (size_t f = 0; f < 3; ++f) mostCode = std::max(mostCode, countInk(frames("matrix").at(f), greenish));
    EXPECT_GT(mostCode, 10);
    EXPECT_LE(pixelsApart(frames("matrix").at(3), none), 20);
    EXPECT_LE(pixelsApart(frames("matrix_short").at(0), frames("none26").at(0)), 20);
  }
  {
    SCOPED_TRACE("Typewrite");
    // A thin cursor alone, then the first letter with the cursor at the second, then "Hi".
    const auto cursor = inkBox(frames("typewrite").at(0));
    ASSERT_TRUE(cursor);
    EXPECT_LE((*cursor)[3] - (*cursor)[1], 4);
    EXPECT_GE((*cursor)[1], (*noneBox)[3] - 4);
    const auto typing = inkBox(frames("typewrite").at(1));
    ASSERT_TRUE(typing);
    EXPECT_GE((*typing)[2], (*noneBox)[2] - 3);
    EXPECT_GT(pixelsApart(frames("typewrite").at(1), none), 20);
    EXPECT_LE(pixelsApart(frames("typewrite").at(2), none), 20);
  }
  for (const char* name :
       {"equalizer", "psychedelic1", "psychedelic2", "letter_field", "letter_field_spin", "twitch30"}) {
    SCOPED_TRACE(name);
    const auto& seen = frames(name);
    ASSERT_EQ(seen.size(), 3u);
    for (const RenderedFrame& frame : seen) EXPECT_TRUE(inkBox(frame).has_value());
    EXPECT_GT(pixelsApart(seen[0], seen[1]), 0);
    EXPECT_GT(pixelsApart(seen[1], seen[2]), 0);
  }
  {
    SCOPED_TRACE("copies show the letter");
    for (const char* name : {"psychedelic1", "psychedelic2"})
      EXPECT_GT(countInk(frames(name).at(0), tinted), 10) << name;
    // Letter Field scatters its copies at random, a few of them off the stage at times:
    // some pictured frame shows them.
    int mostGreen = 0;
    for (const RenderedFrame& frame : frames("letter_field"))
      mostGreen = std::max(mostGreen, countInk(frame, greenish));
    EXPECT_GT(mostGreen, 10);
    EXPECT_GT(countInk(frames("equalizer").at(0), greenish), 10);
    // The ghosts stand 2 and 4 pixels to either side: some frame shows ink that much wider.
    int narrowest = 1000;
    int widest = 0;
    for (const RenderedFrame& frame : frames("twitch_one")) {
      const auto box = inkBox(frame);
      ASSERT_TRUE(box);
      narrowest = std::min(narrowest, (*box)[2] - (*box)[0]);
      widest = std::max(widest, (*box)[2] - (*box)[0]);
    }
    EXPECT_GE(widest, narrowest + 6);
  }
}

}  // namespace
