// The swinging entrances "Flag", "Floater", "Surfin" and "Sway": their effect clips frame
// by frame, the FLA symbols that stand for them, a count of no swings, and their XML forms.
#include <gtest/gtest.h>

#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "effects/EffectTestSupport.h"
#include "effects/ItemClipTestSupport.h"
#include "effects/LetterTweenTestSupport.h"
#include "effects/bounce_motion_stretch/FlagEffect.h"
#include "effects/bounce_motion_stretch/FloaterEffect.h"
#include "effects/bounce_motion_stretch/SurfinEffect.h"
#include "effects/bounce_motion_stretch/SwayEffect.h"
#include "engine/EffectRegistry.h"
#include "engine/ItemBuildFixture.h"
#include "fla/CPicFrame.h"
#include "fla/CPicLayer.h"
#include "fla/CPicSprite.h"
#include "fla/FlaDocument.h"
#include "fla/FlaMatrix.h"
#include "fla/FlaScript.h"
#include "fla/FlaSymbol.h"
#include "fla/FlaTimeline.h"
#include "swf/SwfMatrix.h"

using namespace quillora;
using namespace quillora::test;
namespace fs = std::filesystem;

namespace {

// Returns a captureless factory that makes a new effect on each call and hands it out as the
// shared base type. The tests can then change counts or run several builds without one case's
// state leaking into the next.
template <class Effect>
std::function<std::unique_ptr<SwingTableEffect>()> swing() {
  return [] { return std::unique_ptr<SwingTableEffect>(std::make_unique<Effect>()); };
}

// Expected states pass through the same matrix maker and field reader as the clip's own matrices,
// so both sides round alike and can be compared exactly. Elsewhere the tests read field 0 as the x
// offset and 1 as the y offset in twips, and 2 and 3 as the scales in units of 1/65536.
std::vector<int32_t> expectedFields(int32_t x, int32_t y, double sx, double sy, double a0, double a1) {
  return matrixFields(*TextEffect::makeSwfMatrix(x, y, sx, sy, a0, a1));
}

// Each class with its outward states (first and second side) at the defaults: a 20-point
// font (400 twips), 100 and 50 pixels of travel.
struct SwingCase {
  // Used for the trace message and for the name given to the built clip.
  const char* label;
  std::function<std::unique_ptr<SwingTableEffect>()> make;
  // Not unique to a case: "Flag" and "Surfin" both expect "Flag_FX0".
  const char* flaName;
  // The state at the end of the first quarter of a swing; the second side is the one reached after
  // passing through rest again.
  std::vector<int32_t> firstSide;
  std::vector<int32_t> secondSide;
};

// Built once on first use and shared by the tests. Offsets are in twips, 20 to a pixel: Flag's 100
// and 50 pixels become 2000 and 1000, while Floater and Sway move by the font's 400. The second
// side negates the offsets and angles of the first but keeps its scales.
const std::vector<SwingCase>& swingCases() {
  static const std::vector<SwingCase> cases = {
      {"Flag", swing<FlagEffect>(), "Flag_FX0", expectedFields(-2000, -1000, 1.0, 0.1, 0, 0),
       expectedFields(2000, 1000, 1.0, 0.1, 0, 0)},
      {"Floater", swing<FloaterEffect>(), "Floater_FX0", expectedFields(0, -400, 1.0, 1.0, -25, -25),
       expectedFields(0, 400, 1.0, 1.0, 25, 25)},
      {"Surfin", swing<SurfinEffect>(), "Flag_FX0", expectedFields(0, -1000, 2.0, 2.0, 0, 0),
       expectedFields(0, 1000, 2.0, 2.0, 0, 0)},
      {"Sway", swing<SwayEffect>(), "Sway_FX0", expectedFields(400, -400, 1.0, 1.1, 0, 20),
       expectedFields(-400, 400, 1.0, 1.1, 0, -20)},
  };
  return cases;
}

TEST(SwingEffects, ClipsSwingOutAndBackTwiceAndStopAtRest) {
  const std::vector<int32_t> rest = expectedFields(0, 0, 1.0, 1.0, 0, 0);
  for (const SwingCase& c : swingCases()) {
    SCOPED_TRACE(c.label);
    auto effect = c.make();
    // 4000 ms make 48 frames here, so 12 a second. The clip has one more, the stop frame at index
    // 48, which gives 49.
    EXPECT_EQ(effect->durationMs(), 4000);
    const auto built = buildClip(*effect, "Swing_" + std::string(c.label));
    ASSERT_NE(built->clip, nullptr);
    EXPECT_EQ(effect->itemFrames, 48);
    EXPECT_EQ(built->clip->frameCount(), 49);
    EXPECT_EQ(stopFrames(*built->clip), std::vector<int>{48});
    const std::vector<SwfMatrix> shown = letterMatrices(*built->clip);
    ASSERT_EQ(shown.size(), 49u);
    // Each swing takes 24 frames in four steps of 6: out to the first side, back, out to the
    // second side, back. The states are therefore read at 0, 6, 12 and 18 past each start.
    for (int swingStart : {0, 24}) {
      SCOPED_TRACE(swingStart);
      EXPECT_EQ(matrixFields(shown[swingStart]), rest);
      EXPECT_EQ(matrixFields(shown[swingStart + 6]), c.firstSide);
      EXPECT_EQ(matrixFields(shown[swingStart + 12]), rest);
      EXPECT_EQ(matrixFields(shown[swingStart + 18]), c.secondSide);
    }
    EXPECT_EQ(matrixFields(shown[48]), rest);
    // Outward steps slow down toward the turn: most of the way is covered in the first half.
    EXPECT_GT(std::abs(shown[3].translateY), std::abs(c.firstSide[1]) / 2);
  }
}

// The FLA symbol: a keyframe per step, each spanning the step's frames with its ease and
// showing the state the clip shows where it starts, then the one-frame stop keyframe.
TEST(SwingEffects, FlaKeyframesFollowTheSteps) {
  for (const SwingCase& c : swingCases()) {
    SCOPED_TRACE(c.label);
    auto effect = c.make();
    const auto fla = buildSymbol(*effect);
    ASSERT_NE(fla->symbol, nullptr);
    EXPECT_EQ(fla->symbol->name(), c.flaName);
    ASSERT_EQ(fla->layers().size(), 1u);
    ASSERT_NE(fla->keyframes, nullptr);
    EXPECT_EQ(fla->symbol->timeline()->layers()[0]->name(), "Letter");
    EXPECT_EQ(fla->symbol->timeline()->layers()[0]->countFrames(), 49);
    const auto& keyframes = *fla->keyframes;
    // Two swings of four steps give 8 keyframes, and the stop makes 9. Their spans add up to the
    // layer's length: 8 * 6 + 1 = 49.
    ASSERT_EQ(keyframes.size(), 9u);
    for (size_t k = 0; k < keyframes.size(); ++k) {
      SCOPED_TRACE(k);
      const CPicFrame& keyframe = *keyframes[k];
      const bool last = k == 8;
      EXPECT_EQ(keyframe.frameSpan(), last ? 1 : 6);
      EXPECT_EQ(keyframe.motionTween(), last ? 0 : 1);
      if (!last) {
        EXPECT_EQ(keyframe.tweenOptions(), 6);
        // Stored negated: outward steps (even keyframes) ease out.
        EXPECT_EQ(keyframe.storedEase(), k % 2 == 0 ? -100 : 100);
      }
      EXPECT_EQ(keyframe.script().lines(),
                last ? std::vector<std::string>{"stop();"} : std::vector<std::string>{});
      const CPicSprite& instance = *keyframe.sprites().at(0);
      // Only the first placement carries the instance name; the later keyframes leave it empty.
      EXPECT_EQ(instance.name(), k == 0 ? "ltr" : "");
      // Keyframe k starts at clip frame 6k, so 1 and 5 show the first side and 3 and 7 the second.
      // For even k the choice is not used, as the letter is then at rest.
      const std::vector<int32_t>& side = k % 4 == 1 ? c.firstSide : c.secondSide;
      if (k % 2 == 1) {
        EXPECT_EQ(instance.x(), side[0]);
        EXPECT_EQ(instance.y(), side[1]);
      } else {
        EXPECT_EQ(instance.matrix(), FlaMatrix{});
      }
    }
    // The clip's scale field is turned back into a plain number and sent through the FLA matrix
    // maker, so that both values carry the same rounding. The angles are passed as zero because
    // the field is taken from the finished matrix.
    const double scaleY = c.firstSide[3] / 65536.0;
    EXPECT_EQ(
        keyframes[1]->sprites().at(0)->matrix().scaleY,
        TextEffect::makeFlaMatrix(c.firstSide[0], c.firstSide[1], c.firstSide[2] / 65536.0, scaleY, 0, 0)
            ->scaleY);
  }
}

// No swings: the letter is placed at rest and the clip stops at once, on both sides.
TEST(SwingEffects, NoSwingsStopAtOnce) {
  for (const SwingCase& c : swingCases()) {
    SCOPED_TRACE(c.label);
    auto effect = c.make();
    effect->swayCount = 0;
    EXPECT_EQ(effect->durationMs(), 0);
    const auto built = buildClip(*effect, "Swing_" + std::string(c.label) + "_none");
    ASSERT_NE(built->clip, nullptr);
    // The length rule still holds with nothing to play: 0 item frames plus the stop frame make a
    // clip of 1 frame, which stops at index 0.
    EXPECT_EQ(effect->itemFrames, 0);
    EXPECT_EQ(built->clip->frameCount(), 1);
    EXPECT_EQ(stopFrames(*built->clip), std::vector<int>{0});

    // The symbol is built from a second effect, so its result cannot depend on what the clip build
    // left in the first, such as its frame count.
    auto flaEffect = c.make();
    flaEffect->swayCount = 0;
    const auto fla = buildSymbol(*flaEffect);
    ASSERT_NE(fla->symbol, nullptr);
    ASSERT_EQ(fla->layers().size(), 1u);
    ASSERT_NE(fla->keyframes, nullptr);
    ASSERT_EQ(fla->keyframes->size(), 1u);
    // This keyframe is first and last at once, so it carries both the instance name and the stop
    // script, which the longer chains put on different keyframes.
    const CPicFrame& only = *fla->keyframes->front();
    EXPECT_EQ(only.frameSpan(), 1);
    EXPECT_EQ(only.motionTween(), 0);
    EXPECT_EQ(only.script().lines(), std::vector<std::string>{"stop();"});
    EXPECT_EQ(only.sprites().at(0)->name(), "ltr");
  }
}

// The most swings: the movie clip stops where the frames an effect's time can give end
// (lowered here as the tests of the longest clips lower it), and the FLA symbol, a keyframe
// a step, still stops with the letter at rest, where the whole chain leaves it.
TEST(SwingEffects, LongestChainsStopAtTheFrameBound) {
  constexpr int32_t kBound = 100;
  // The bound is set on the class, not on one effect. Resetting it in a destructor also covers an
  // ASSERT that leaves the test early; otherwise the bound of 100 would still apply to later
  // tests.
  struct Lowered {
    Lowered() { TextEffect::setMostFrames(kBound); }
    ~Lowered() { TextEffect::setMostFrames(0); }
  } lowered;
  for (const SwingCase& c : swingCases()) {
    SCOPED_TRACE(c.label);
    auto effect = c.make();
    effect->swayCount = SwingTableEffect::kMaxSwayCount;
    const auto built = buildClip(*effect, "Swing_" + std::string(c.label) + "_most");
    ASSERT_NE(built->clip, nullptr);
    // The bound counts the frames before the stop: with 100, indexes run from 0 to 100, so up to
    // 101 frames may exist.
    EXPECT_LE(built->clip->frameCount(), kBound + 1);
    ASSERT_EQ(stopFrames(*built->clip).size(), 1u);
    EXPECT_LE(stopFrames(*built->clip).front(), kBound);

    auto flaEffect = c.make();
    flaEffect->swayCount = SwingTableEffect::kMaxSwayCount;
    const auto fla = buildSymbol(*flaEffect);
    ASSERT_NE(fla->symbol, nullptr);
    ASSERT_NE(fla->keyframes, nullptr);
    // Must hold before back() is called, which is undefined on an empty list.
    ASSERT_FALSE(fla->keyframes->empty());
    const CPicFrame& last = *fla->keyframes->back();
    EXPECT_EQ(last.script().lines(), std::vector<std::string>{"stop();"});
    EXPECT_EQ(last.sprites().at(0)->matrix(), FlaMatrix{});
  }
}

// Writes a small effect file into the scratch folder, replacing one of the same name. The
// attributes go in unescaped, so callers pass them with their quotes in place. The stream is a
// temporary that closes at the end of its statement, so the file is complete when the path is
// returned.
fs::path writeFx(const std::string& name, const std::string& attributes, const std::string& file) {
  const fs::path path = scratchFolder() / file;
  std::ofstream(path, std::ios::binary)
      << "<xml version=\"1.0\">\n<text_fx name=\"" << name << "\" version_major=\"1\" version_minor=\"0\" "
      << attributes << " >\n</text_fx>\n</xml>\n";
  return path;
}

TEST(SwingEffects, XmlWritesTheClassesKeysAndReadsThemBack) {
  BuiltRegistry registry;
  const struct {
    std::function<std::unique_ptr<SwingTableEffect>()> make;
    const char* name;
    // Serves twice: as the exact text expected in the written element, and as the source that
    // tells which distances should survive the reload.
    const char* keys;
  } cases[] = {
      {swing<FlagEffect>(), "Flag", " speed=\"750\" sway_count=\"3\" x_distance=\"7\" y_distance=\"9\""},
      {swing<SurfinEffect>(), "Surfin", " speed=\"750\" sway_count=\"3\" y_distance=\"9\""},
      {swing<FloaterEffect>(), "Floater", " speed=\"750\" sway_count=\"3\""},
      {swing<SwayEffect>(), "Sway", " speed=\"750\" sway_count=\"3\""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    auto effect = c.make();
    effect->speedMs = 750;
    effect->swayCount = 3;
    // Both distances are set on every class, even those that do not write them, so the comparison
    // also shows that the unsupported keys are left out.
    effect->xDistance = 7;
    effect->yDistance = 9;
    const fs::path path = scratchFolder() / (std::string("swing_") + c.name + ".fx");
    EXPECT_EQ(writeElement(*effect, path),
              std::string("<text_fx name=\"") + c.name +
                  "\" version_major=\"1\" version_minor=\"0\" apply=\"letter\" apply_delay=\"200\" "
                  "display=\"left_to_right\"" +
                  c.keys +
                  " >\n<text_fx name=\"[None]\" version_major=\"1\" version_minor=\"0\" >\n</text_fx>\n"
                  "</text_fx>\n");
    auto* loaded =
        dynamic_cast<SwingTableEffect*>(EffectRegistry::instance().loadEffectFile(PathString(path.string())));
    ASSERT_NE(loaded, nullptr);
    EXPECT_EQ(loaded->speedMs, 750);
    EXPECT_EQ(loaded->swayCount, 3);
    // A distance without a key cannot come back from the file and reads as 0. Surfin, for example,
    // returns x 0 and y 9, though 7 and 9 were set before writing.
    const bool hasX = std::string(c.keys).find("x_distance") != std::string::npos;
    const bool hasY = std::string(c.keys).find("y_distance") != std::string::npos;
    EXPECT_EQ(loaded->xDistance, hasX ? 7 : 0);
    EXPECT_EQ(loaded->yDistance, hasY ? 9 : 0);
  }
}

// A count from a file is kept as it is; the builds take it within their range: a negative
// count would give a negative length.
TEST(SwingEffects, CountsFromFilesAreKeptAndBuiltWithinRange) {
  const struct {
    const char* value;
    int32_t count;
    // The count a build works with: -4 is raised to 0, 99999999 is lowered to the maximum, and 15
    // passes unchanged.
    int32_t built;
  } cases[] = {{"-4", -4, 0}, {"99999999", 99999999, SwingTableEffect::kMaxSwayCount}, {"15", 15, 15}};
  int index = 0;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.value);
    BuiltRegistry registry;
    auto* loaded = dynamic_cast<SwayEffect*>(EffectRegistry::instance().loadEffectFile(
        PathString(writeFx("Sway", std::string("sway_count=\"") + c.value + "\"",
                           "swaycount" + std::to_string(index++) + ".fx")
                       .string())));
    ASSERT_NE(loaded, nullptr);
    EXPECT_EQ(loaded->swayCount, c.count);
    EXPECT_EQ(heldForBuild(*loaded, loaded->swayCount), c.built);
    // Has to stay in scope for the next check, which asks for the length while the parameters are
    // held in range.
    const HeldParameters held(loaded);
    EXPECT_GE(loaded->durationFrames(), 0);
  }
}

}  // namespace
