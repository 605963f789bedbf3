// The entrance "Unravel": the movie's slide from a stage width to the left, the authoring
// document's script-driven inner clip, short speeds there, and the letter placement's
// integers.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "effects/EffectTestSupport.h"
#include "effects/LetterTweenTestSupport.h"
#include "effects/bounce_motion_stretch/UnravelEffect.h"
#include "engine/ItemBuildFixture.h"
#include "fla/CPicFrame.h"
#include "fla/CPicLayer.h"
#include "fla/CPicSprite.h"
#include "fla/FlaDocument.h"
#include "fla/FlaScript.h"
#include "fla/FlaSymbol.h"
#include "fla/FlaTimeline.h"

using namespace quillora;
using namespace quillora::test;
namespace fs = std::filesystem;

namespace {

// The two pointers refer to symbols held by the document, so they are valid only as long as this
// object lives. It is passed around by unique_ptr, which keeps the document at one address.
struct Symbols {
  FlaDocument document{FlaFormat::V7};
  const FlaSymbol* anim = nullptr;
  const FlaSymbol* clip = nullptr;
};

std::unique_ptr<Symbols> buildSymbols(UnravelEffect& effect, SmallItem& item) {
  auto built = std::make_unique<Symbols>();
  built->document.setFrameRate(kFps);
  built->document.setSize(kStageWidthPx, kStageHeightPx, FlaDocument::kPixels);
  item.fonts.addFlaLetterSymbols(built->document);
  // ASSERT needs a function returning void, so a failed build is only recorded here. The callers
  // then stop on a null anim or clip.
  EXPECT_NE(effect.buildFlaItem(item.item, item.source, built->document), 0);
  // The ids are taken from the effect after the build, and the lookup by id gives the inner clip
  // and the clip around it.
  built->anim = built->document.findSymbol(effect.animSymbolId);
  built->clip = built->document.findSymbol(effect.effectClipId);
  return built;
}

// Defaults on a 320-pixel stage (W = 6400) at 12 fps: F = 12.
TEST(UnravelEffect, MovieSlidesEachLetterInFromAStageWidthToTheLeft) {
  UnravelEffect effect;
  EXPECT_EQ(effect.applyUnit, TextEffect::kWord);
  EXPECT_EQ(effect.durationMs(), 1000);
  SmallItem item;
  const fs::path path = scratchFolder() / "unravel.swf";
  ASSERT_NE(writeStageMovie(item, effect, path), 0);
  ReadMovie movie(path);
  const DefineSpriteTag* clip = movie.sprite(effect.effectClipId);
  ASSERT_NE(clip, nullptr);
  // Twelve steps plus the starting state make 13 frames. Frames count from 0, so the stop in 12 is
  // in the last one.
  EXPECT_EQ(clip->frameCount(), 13);
  EXPECT_EQ(stopFrames(*clip), std::vector<int>{12});
  const std::vector<LetterState> states = clipStates(*clip);
  // 320 pixels at 20 twips each give 6400, and 0x10000 is a scale of 1 in 16.16 fixed point. The
  // letter starts fully transparent and ends at alpha 256.
  EXPECT_EQ(states[0], (LetterState{-6400, 0, 0x10000, 0x10000, 0}));
  // Ease 80 slows down toward the place.
  EXPECT_GT(states[6].x, -6400 / 2);
  EXPECT_EQ(states[12], (LetterState{0, 0, 0x10000, 0x10000, 256}));
}

TEST(UnravelEffect, DocumentStepsTheInnerClipAndThenStartsIt) {
  UnravelEffect effect;
  SmallItem item;
  const auto built = buildSymbols(effect, item);
  ASSERT_TRUE(built->anim && built->clip);
  EXPECT_EQ(built->anim->name(), "Unravel_AnimFX0");
  EXPECT_EQ(built->clip->name(), "Unravel_FX0");

  const auto& inner = built->anim->timeline()->layers().at(0)->frames();
  // Three keyframes: the letter waits behind a stop, moves in over nine tweened frames, and stops
  // again at rest.
  ASSERT_EQ(inner.size(), 3u);
  const CPicSprite& waiting = *inner[0]->sprites().at(0);
  EXPECT_EQ(waiting.name(), "ltr");
  EXPECT_EQ(waiting.x(), -6400);
  // The waiting letter keeps its full size but is turned by 179 degrees, one short of a half turn.
  EXPECT_EQ(waiting.matrix(), *TextEffect::makeFlaMatrix(-6400, 0, 1.0, 1.0, 179, 179));
  EXPECT_EQ(inner[0]->script().lines(), std::vector<std::string>{"stop();"});
  EXPECT_EQ(inner[1]->frameSpan(), 9);
  EXPECT_EQ(inner[1]->motionTween(), 1);
  // The tween begins at 70 percent of the stage width: 6400 * 0.7 = 4480.
  EXPECT_EQ(inner[1]->sprites().at(0)->x(), -4480);
  EXPECT_EQ(inner[2]->script().lines(), std::vector<std::string>{"stop();"});

  const auto& layers = built->clip->timeline()->layers();
  ASSERT_EQ(layers.size(), 2u);
  const CPicFrame& holder = *layers[0]->frames().at(0);
  EXPECT_EQ(holder.frameSpan(), 12);
  EXPECT_EQ(holder.sprites().at(0)->symbolId(), effect.animSymbolId);
  EXPECT_EQ(holder.sprites().at(0)->x(), -6400);
  const auto& scripts = layers[1]->frames();
  ASSERT_EQ(scripts.size(), 3u);
  // The path has two levels because the inner clip is placed here as "ltr" and the letter inside
  // it bears the same name.
  EXPECT_EQ(scripts[0]->script().lines(), std::vector<std::string>{"ltr.ltr.dummyletter = ltr.dummyletter;"});
  // This keyframe and the next form a loop: up to 50, play runs on to the third keyframe, whose
  // prevFrame and play lead back here. Past 50 the inner clip is started and the outer one stops,
  // which ends the loop. The step is an eighth of the inner distance: 4480 / 8 = 560.
  EXPECT_EQ(
      scripts[1]->script().lines(),
      (std::vector<std::string>{"x = getProperty(\"ltr\", _x);", "x += 560;", "setProperty(\"ltr\", _x, x);",
                                "if (x > 50) {", "\tltr.play();", "\tstop();", "}"}));
  EXPECT_EQ(scripts[2]->script().lines(), (std::vector<std::string>{"prevFrame();", "play();"}));
}

// A speed of one frame steps by the whole distance rather than dividing by zero, and the
// inner clip stays for the looping frames.
TEST(UnravelEffect, ShortSpeedStillExports) {
  UnravelEffect effect;
  // 100 ms at 12 fps come to 1.2 frames, which leaves one whole frame.
  effect.speedMs = 100;
  SmallItem item;
  const auto built = buildSymbols(effect, item);
  ASSERT_TRUE(built->anim && built->clip);
  const auto& layers = built->clip->timeline()->layers();
  ASSERT_EQ(layers.size(), 2u);
  // The script layer has three keyframes, so the holder must span three frames even though the
  // speed gives only one; otherwise "ltr" would be missing while the scripts address it.
  EXPECT_EQ(layers[0]->countFrames(), 3);
  // With the distance undivided the step is 4480, eight times the default 560.
  EXPECT_EQ(layers[1]->frames().at(1)->script().lines().at(1), "x += 4480;");
}

TEST(UnravelEffect, LetterPlacementSetsItsIntegersAndStandsAtTheLettersX) {
  UnravelEffect effect;
  SmallItem item;
  const auto built = buildSymbols(effect, item);
  // An empty symbol supplies a timeline of its own, so the placed letter does not mix with the
  // layers of the built clip.
  FlaSymbol* host = built->document.addSymbol();
  ASSERT_NE(host, nullptr);
  CPicLayer* layer = effect.placeFlaLetter(item.item, 2, 0, 0, 1234, 40, *host->timeline());
  ASSERT_NE(layer, nullptr);
  const CPicFrame& keyframe = *layer->frames().at(0);
  const CPicSprite& instance = *keyframe.sprites().at(0);
  EXPECT_EQ(instance.name(), "ltr_2");
  EXPECT_EQ(instance.x(), 1234);
  EXPECT_EQ(instance.y(), 40);
  const std::vector<std::string>& lines = keyframe.script().lines();
  // The two integers are read from the end, so the lines before them may vary. The size check also
  // keeps size() - 2 from wrapping around.
  ASSERT_GE(lines.size(), 3u);
  EXPECT_EQ(lines[lines.size() - 2], "ltr_2.bnclft = 0;");
  EXPECT_EQ(lines.back(), "ltr_2.bncdst = 61;");
}

}  // namespace
