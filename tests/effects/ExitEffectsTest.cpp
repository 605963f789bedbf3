// The exits without an animation of their own: "[None]" leaves the letters standing,
// "Remove" takes each away when its exit starts.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "effects/EffectTestSupport.h"
#include "effects/exit_entrance/NoneOutEffect.h"
#include "effects/exit_entrance/RemoveEffect.h"
#include "engine/ItemBuildFixture.h"
#include "fla/CPicFrame.h"
#include "fla/CPicLayer.h"
#include "swf/PlayerHarness.h"

using namespace quillora;
using namespace quillora::test;
namespace fs = std::filesystem;

namespace {

fs::path exitMoviePath(const std::string& name) {
  return scratchFolder() / (name + ".swf");
}

// "frame:actions" is too much here: the frames of the sprite's scripts.
std::vector<int> scriptFrames(const DefineSpriteTag& sprite) {
  std::vector<int> frames;
  for (const FrameTag& entry : framedTags(sprite)) {
    if (entry.tag->tagCode() == TagCode::DoAction) frames.push_back(entry.frame);
  }
  return frames;
}

TEST(ExitEffects, NamesLengthsAndDefaults) {
  NoneOutEffect none;
  RemoveEffect remove;
  EXPECT_EQ(none.name, "[None]");
  EXPECT_EQ(none.alias, "[None]");
  EXPECT_EQ(none.applyDelayMs, 0);
  EXPECT_EQ(none.durationFrames(), 0);
  EXPECT_EQ(none.durationMs(), 0);
  EXPECT_EQ(remove.name, "Remove");
  EXPECT_EQ(remove.alias, "Remove");
  EXPECT_EQ(remove.applyDelayMs, 500);
  EXPECT_EQ(remove.applyUnit, TextEffect::kLetter);
  EXPECT_EQ(remove.durationFrames(), 1);
  EXPECT_EQ(remove.durationMs(), 1);
  EXPECT_EQ(remove.controlIdBase, 0);

  remove.applyUnit = TextEffect::kWord;
  remove.applyDelayMs = 250;
  const auto copy = remove.clone();
  ASSERT_NE(dynamic_cast<RemoveEffect*>(copy.get()), nullptr);
  EXPECT_EQ(copy->applyUnit, TextEffect::kWord);
  EXPECT_EQ(copy->applyDelayMs, 250);
  EXPECT_NE(dynamic_cast<NoneOutEffect*>(none.clone().get()), nullptr);
}

TEST(ExitEffects, NoneAddsNoTimeAndNoTags) {
  ItemFixture fixture("AB");
  TextEffect effect;
  effect.outEffect = std::make_unique<NoneOutEffect>();
  const fs::path path = exitMoviePath("ExitEffects_None");
  const uint16_t id = fixture.writeMovie(effect, path);
  EXPECT_EQ(effect.outFrames, 0);
  ReadMovie movie(path);
  const DefineSpriteTag* sprite = movie.sprite(id);
  ASSERT_NE(sprite, nullptr);
  EXPECT_TRUE(removals(*sprite).empty());
  EXPECT_EQ(scriptFrames(*sprite), std::vector<int>{6});
}

// Ink of white letters on the dark background inside a box of the picture.
bool inked(const RenderedFrame& frame, int x0, int y0, int x1, int y1) {
  for (int y = y0; y < y1; ++y) {
    for (int x = x0; x < x1; ++x) {
      const auto rgb = frame.at(static_cast<uint32_t>(x), static_cast<uint32_t>(y));
      if (rgb[0] > 160 && rgb[1] > 160 && rgb[2] > 160) return true;
    }
  }
  return false;
}

TEST(ExitEffects, RemoveTakesTheLettersAwayOneUnitDelayApart) {
  // Letters come in at 0, 6 and 12 (500 ms at 12 fps); the entrance ends with frame 12,
  // so "Remove" (500 ms) takes them at 13, 19 and 25, where the sprite stops.
  ItemFixture fixture("WMW");
  TextEffect effect;
  effect.outEffect = std::make_unique<RemoveEffect>();
  const fs::path path = exitMoviePath("ExitEffects_Remove");
  const uint16_t id = fixture.writeMovie(effect, path);
  EXPECT_EQ(effect.itemFrames, 12);
  EXPECT_EQ(effect.outFrames, 13);
  ReadMovie movie(path);
  const DefineSpriteTag* sprite = movie.sprite(id);
  ASSERT_NE(sprite, nullptr);
  EXPECT_EQ(removals(*sprite), (std::vector<std::string>{"13:1", "19:2", "25:3"}));
  EXPECT_EQ(scriptFrames(*sprite), std::vector<int>{25});

  const auto tools = swfCheckTools();
  if (!tools) GTEST_SKIP() << "the SWF checking tools are not installed";
  // Player frame n shows sprite frame n - 1. The sprite stands at x = 40; each letter is
  // centred in its advance, on the line around y = 60.
  struct Shown {
    int playerFrame;
    bool letters[3];
  };
  const Shown expected[] = {{1, {true, false, false}},  {7, {true, true, false}},
                            {13, {true, true, true}},   {14, {false, true, true}},
                            {20, {false, false, true}}, {26, {false, false, false}}};
  std::vector<int> frames;
  for (const Shown& shown : expected) frames.push_back(shown.playerFrame);
  const std::vector<BatchResult> played = renderBatch({{path, frames}});
  ASSERT_TRUE(played[0].ok) << played[0].failure;
  for (size_t f = 0; f < std::size(expected); ++f) {
    const Shown& shown = expected[f];
    SCOPED_TRACE(shown.playerFrame);
    const RenderedFrame& frame = played[0].frames.at(f);
    ASSERT_GT(frame.width, 0u);
    for (int i = 0; i < 3; ++i) {
      const int centre = 40 + ItemFixture::kAdvancePx * i + ItemFixture::kAdvancePx / 2;
      EXPECT_EQ(inked(frame, centre - 20, 20, centre + 20, 100), shown.letters[i]) << "letter " << i;
    }
  }
}

struct FlaRemoveCase {
  const char* name;
  bool hasKeyframe;
  int32_t lastExtraFrames;
  int32_t exitStart;
  int32_t expectedExtraFrames;  // of the letter's last keyframe before the empty one
  bool ranOut = false;          // the hold is longer than a keyframe holds
};

TEST(ExitEffects, RemoveEndsTheLettersLayerInTheFrameOfItsExit) {
  const FlaRemoveCase cases[] = {
      // Exit start 0: the last entrance frame stays, the letter goes in the next frame.
      {"AtOnce", true, 0, 0, 0},
      {"Later", true, 3, 5, 7},
      {"NoKeyframe", false, 0, 5, 4},
      // A keyframe spans at most 65,535 frames: held there, not wrapped, and noted.
      {"Capped", true, 0xFFF0, 100, 0xFFFE, true},
  };
  for (const FlaRemoveCase& c : cases) {
    SCOPED_TRACE(c.name);
    RemoveEffect remove;
    CPicLayer layer(nullptr, FlaFormat::V7);
    if (c.hasKeyframe) layer.addFrame()->setDuration(c.lastExtraFrames);
    LetterLayout letter;
    letter.flaLayer = &layer;
    letter.startFrame = c.exitStart;
    LetterPlacement placement(1, 0, 0);
    remove.animateFlaLetterOut(0, &letter, &placement);
    remove.animateFlaLetterOut(0, &letter, nullptr);
    ASSERT_EQ(layer.frames().size(), 2u);
    EXPECT_EQ(layer.frames()[0]->extraFrames(), c.expectedExtraFrames);
    EXPECT_EQ(layer.framesRanOut(), c.ranOut);
    EXPECT_FALSE(layer.frames()[1]->hasChildren());
  }
}

}  // namespace
