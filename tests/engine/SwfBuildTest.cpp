// The SWF item build: glyph and letter-clip placements, the hand-over to the exit effect
// and the loop actions, read back from the written movie.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/ActionListText.h"
#include "engine/EngineTestSupport.h"
#include "engine/ItemBuildFixture.h"
#include "swf/PlayerHarness.h"
#include "swf/SwfOutputBuffer.h"
#include "swf/actions/RawActionRecord.h"

using namespace quillora;
using namespace quillora::test;
namespace fs = std::filesystem;

namespace {

// Letters as instances of the font manager's letter clip, whose text field shows the
// variable on the instance itself.
class LetterClipEffect : public TextEffect {
 public:
  LetterClipEffect() { usesLetterClip = true; }
  bool prepareSwf(TextItem&, SwfFileWriter& movie, uint16_t& idCounter) override {
    const uint16_t clip = itemSource->fonts->defineLetterClip('A', itemSource->font, movie, idCounter);
    effectClipId = clip;
    letterClipId = clip;
    return clip != 0;
  }
  uint16_t placeSwfLetter(TextItem& item, int letterIndex, uint16_t, int32_t frame, int32_t x, int32_t y,
                          SwfFileWriter& movie) override {
    const uint16_t depth = placeSwfLetterInClip(item, letterIndex, frame, x, y, movie, true);
    // The letter's script as the movie stores it.
    for (const auto& tag : itemSprite->controlTags()) {
      if (tag->tagCode() != TagCode::DoAction) continue;
      SwfOutputBuffer buffer(movie.version());
      tag->write(buffer);
      lastScript = hex(buffer.bytes());
    }
    return depth;
  }
  std::string lastScript;
};

// Traces "pass" whenever its sprite plays frame 0.
class TracingEffect : public TextEffect {
 public:
  void beforeSwfLetters(TextItem&, LetterLayoutList&, DefineSpriteTag& sprite) override {
    auto script = std::make_unique<DoActionTag>();
    script->addAction(std::make_unique<ActionPush>("pass"));
    script->addAction(std::make_unique<RawActionRecord>(uint8_t{0x26}));  // trace
    sprite.addTagToFrame(std::move(script), 0);
  }
};

// An exit effect that notes which letters it was handed and when they leave.
class RecordingExit : public TextEffect {
 public:
  void animateSwfLetterOut(int index, LetterLayout* letter, LetterPlacement* placement, uint16_t&,
                           uint16_t&) override {
    handed.push_back({index, letter->startFrame, letter->depth, placement->x});
  }
  struct Handed {
    int index;
    int32_t start;
    uint16_t depth;
    int32_t x;
  };
  std::vector<Handed> handed;
};

fs::path moviePath(const std::string& name) {
  return scratchFolder() / (name + ".swf");
}

// "frame:depth:character" of every placement in the sprite.
std::vector<std::string> placements(const DefineSpriteTag& sprite) {
  std::vector<std::string> result;
  for (const FrameTag& entry : framedTags(sprite)) {
    if (const auto* place = dynamic_cast<const PlaceObject2Tag*>(entry.tag)) {
      result.push_back(std::to_string(entry.frame) + ":" + std::to_string(place->depth) + ":" +
                       std::to_string(place->characterId()));
    }
  }
  return result;
}

// "frame:actions" of every script in the sprite.
std::vector<std::string> scripts(const DefineSpriteTag& sprite) {
  std::vector<std::string> result;
  for (const FrameTag& entry : framedTags(sprite)) {
    if (const auto* script = dynamic_cast<const DoActionTag*>(entry.tag)) {
      result.push_back(std::to_string(entry.frame) + ":" + actionListText(*script));
    }
  }
  return result;
}

TEST(SwfItemBuild, GlyphLettersTakeDepthsInTextOrderOneUnitDelayApart) {
  // 500 ms at 12 fps: 6 frames from letter to letter; the blank is a letter too.
  ItemFixture fixture("A B");
  TextEffect effect;
  const fs::path path = moviePath("SwfItemBuild_GlyphLetters");
  const uint16_t id = fixture.writeMovie(effect, path);
  ASSERT_NE(id, 0);
  ReadMovie movie(path);
  const DefineSpriteTag* sprite = movie.sprite(id);
  ASSERT_NE(sprite, nullptr);
  const std::vector<std::string> placed = placements(*sprite);
  ASSERT_EQ(placed.size(), 3u);
  for (size_t i = 0; i < placed.size(); ++i) {
    EXPECT_EQ(placed[i].substr(0, placed[i].rfind(':')), std::to_string(6 * i) + ":" + std::to_string(i + 1));
    EXPECT_NE(placed[i].substr(placed[i].rfind(':') + 1), "0");
  }
  // The three glyphs stand side by side, left to right.
  ASSERT_EQ(effect.swfPlacements.size(), 3u);
  EXPECT_LT(effect.swfPlacements.at(1)->x, effect.swfPlacements.at(2)->x);
  EXPECT_LT(effect.swfPlacements.at(2)->x, effect.swfPlacements.at(3)->x);
  // Without an exit the sprite stops at the item's last frame.
  EXPECT_EQ(scripts(*sprite), std::vector<std::string>{"12:stop"});
  EXPECT_EQ(effect.itemSprite, nullptr);
  EXPECT_EQ(effect.itemSource, nullptr);
}

TEST(SwfItemBuild, EmptyTextGivesSpriteWithOnlyItsStop) {
  ItemFixture fixture("");
  TextEffect effect;
  fixture.source.extraDurationMs = 1000;
  const fs::path path = moviePath("SwfItemBuild_EmptyText");
  const uint16_t id = fixture.writeMovie(effect, path);
  ReadMovie movie(path);
  const DefineSpriteTag* sprite = movie.sprite(id);
  ASSERT_NE(sprite, nullptr);
  EXPECT_TRUE(placements(*sprite).empty());
  EXPECT_EQ(scripts(*sprite), std::vector<std::string>{"12:stop"});
}

// The letter scripts carry e acute as the movie's version stores text.
struct ClipLetterCase {
  uint8_t version;
  const char* pushedLetter;  // hex of the pushed string's bytes
  uint16_t currentLetter;
};

TEST(SwfItemBuild, LetterClipScriptsSendTheLetterInTheVersionsEncoding) {
  const ClipLetterCase cases[] = {{5, "e9", 0xE9}, {6, "c3 a9", 0xC3A9}};
  const std::string path0 = hex(std::vector<uint8_t>{'l', 't', 'r', '_', '0', ':', 'd', 'u', 'm', 'm', 'y',
                                                     'l', 'e', 't', 't', 'e', 'r'});
  for (const ClipLetterCase& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.version));
    ItemFixture fixture("\xE9");
    LetterClipEffect effect;
    const auto movie = movieAt(12, c.version);
    fixture.build(effect, *movie);
    EXPECT_EQ(effect.currentLetter, c.currentLetter);
    // The path, then a string entry holding exactly the letter's bytes, then SetVariable.
    EXPECT_NE(effect.lastScript.find(path0 + " 00 00 " + c.pushedLetter + " 00 1d"), std::string::npos)
        << effect.lastScript;
  }
}

TEST(SwfItemBuild, LetterClipsAreNamedInstancesAfterTheirScripts) {
  ItemFixture fixture("\xE9t\xE9");
  LetterClipEffect effect;
  const fs::path path = moviePath("SwfItemBuild_LetterClips");
  const uint16_t id = fixture.writeMovie(effect, path, 6);
  ASSERT_NE(id, 0);
  ReadMovie movie(path);
  const DefineSpriteTag* sprite = movie.sprite(id);
  ASSERT_NE(sprite, nullptr);
  const auto tags = framedTags(*sprite);
  ASSERT_GE(tags.size(), 6u);
  for (int i = 0; i < 3; ++i) {
    SCOPED_TRACE(i);
    // The script comes before the named instance of the clip, in the same frame.
    EXPECT_EQ(tags[2 * i].frame, 6 * i);
    EXPECT_NE(dynamic_cast<const DoActionTag*>(tags[2 * i].tag), nullptr);
    const auto* place = dynamic_cast<const PlaceObject2Tag*>(tags[2 * i + 1].tag);
    ASSERT_NE(place, nullptr);
    EXPECT_EQ(tags[2 * i + 1].frame, 6 * i);
    EXPECT_EQ(place->characterId(), effect.effectClipId);
    EXPECT_EQ(place->depth, i + 1);
    EXPECT_EQ(place->name, "ltr_" + std::to_string(i));
    EXPECT_EQ(effect.swfPlacements.at(static_cast<uint16_t>(i + 1))->id, effect.letterClipId);
  }
}

TEST(SwfItemBuild, ExitEffectGetsPlacedLettersFromTheEndOfTheEntrance) {
  // Entrance: 6 frames per letter; exit: 2 frames per letter (167 ms), after 1 s extra.
  ItemFixture fixture("ab\r\nc");
  fixture.source.extraDurationMs = 1000;
  TextEffect effect;
  auto exit = std::make_unique<RecordingExit>();
  exit->applyDelayMs = 167;
  exit->displayOrder = TextEffect::kRightToLeft;
  RecordingExit* recorder = exit.get();
  effect.outEffect = std::move(exit);
  const fs::path path = moviePath("SwfItemBuild_ExitHandOver");
  fixture.writeMovie(effect, path);
  // The line break steps the entrance, so "c" came in at frame 18: the sprite has 19
  // frames when the exit starts; the exit steps at the line break too. Right to left:
  // "c" leaves first.
  ASSERT_EQ(recorder->handed.size(), 3u);
  const int32_t start = 19 + 12;
  EXPECT_EQ(recorder->handed[0].index, 0);
  EXPECT_EQ(recorder->handed[0].start, start + 6);
  EXPECT_EQ(recorder->handed[1].start, start + 2);
  EXPECT_EQ(recorder->handed[2].index, 2);
  EXPECT_EQ(recorder->handed[2].start, start + 0);
  for (const auto& handed : recorder->handed) {
    EXPECT_EQ(handed.x, effect.swfPlacements.at(handed.depth)->x);
  }
}

TEST(SwfItemBuild, ExitEffectWithoutPlacementsAnimatesNothing) {
  // Letters without a glyph (no font manager) are never placed: nothing to hand over.
  ItemFixture fixture("abc");
  fixture.source.fonts = nullptr;
  TextEffect effect;
  effect.outEffect = std::make_unique<RecordingExit>();
  auto* recorder = static_cast<RecordingExit*>(effect.outEffect.get());
  fixture.writeMovie(effect, moviePath("SwfItemBuild_ExitWithoutPlacements"));
  EXPECT_TRUE(recorder->handed.empty());
  EXPECT_TRUE(effect.swfPlacements.empty());
}

struct LoopCase {
  const char* name;
  int32_t mode;
  int32_t count;
  std::vector<std::string> scripts;
  std::vector<std::string> removals;
};

TEST(SwfItemBuild, LoopActionsStandAfterItemAndExit) {
  // "AB": the item takes 6 frames, nothing after it.
  const std::string times =
      "6:push(fxloop) push(fxloop) getvar push(1) add setvar push(%) push(fxloop) getvar "
      "less not if(1) stop";
  const auto withCount = [&](const char* count) {
    std::string text = times;
    text.replace(text.find('%'), 1, count);
    return text;
  };
  const LoopCase cases[] = {
      {"None", ItemBuildSource::kLoopNone, 0, {"6:stop"}, {}},
      {"Times", ItemBuildSource::kLoopTimes, 2, {withCount("2"), "7:goto(0) play"}, {"7:1", "7:2"}},
      // A negative count plays once, like 0.
      {"TimesNegative", ItemBuildSource::kLoopTimes, -3, {withCount("0"), "7:goto(0) play"}, {"7:1", "7:2"}},
      {"Forever", ItemBuildSource::kLoopForever, 0, {}, {"6:1", "6:2"}},
  };
  for (const LoopCase& c : cases) {
    SCOPED_TRACE(c.name);
    ItemFixture fixture("AB", c.mode, c.count);
    TextEffect effect;
    const fs::path path = moviePath(std::string("SwfItemBuild_Loop") + c.name);
    const uint16_t id = fixture.writeMovie(effect, path);
    ReadMovie movie(path);
    const DefineSpriteTag* sprite = movie.sprite(id);
    ASSERT_NE(sprite, nullptr);
    EXPECT_EQ(scripts(*sprite), c.scripts);
    EXPECT_EQ(removals(*sprite), c.removals);
  }
}

TEST(SwfItemBuild, TimesLoopPlaysCountPlusOneTimesInThePlayer) {
  const auto tools = swfCheckTools();
  if (!tools) GTEST_SKIP() << "the SWF checking tools are not installed";
  ItemFixture fixture("AB", ItemBuildSource::kLoopTimes, 2);
  TracingEffect effect;
  const fs::path path = moviePath("SwfItemBuild_TimesLoopPlayed");
  fixture.writeMovie(effect, path);
  const ToolResult trace =
      runTool(shellQuoted(*tools / "swf-trace") + " " + shellQuoted(path) + " --seconds 4" + playerTimeout());
  ASSERT_EQ(trace.exitCode, 0) << trace.output;
  size_t passes = 0;
  for (size_t at = trace.output.find("pass"); at != std::string::npos;
       at = trace.output.find("pass", at + 1)) {
    ++passes;
  }
  EXPECT_EQ(passes, 3u) << trace.output;
}

TEST(SwfItemBuild, ClipReplacementLastsTheEffectsLengthAndNeverEndsBeforeItStarts) {
  struct Case {
    int32_t durationFrames;
    std::vector<std::string> removals;
  };
  const Case cases[] = {{4, {"5:3", "8:3"}}, {0, {"5:3", "5:3"}}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.durationFrames);
    TimedEffect effect(c.durationFrames);
    effect.effectClipId = 9;
    DefineSpriteTag sprite;
    effect.itemSprite = &sprite;
    LetterLayout letter;
    letter.startFrame = 5;
    letter.depth = 3;
    letter.character = 'Q';
    const LetterPlacement placement(2, 100, 200);
    effect.placeSwfLetterClip(7, &letter, &placement);
    effect.placeSwfLetterClip(7, nullptr, &placement);
    effect.placeSwfLetterClip(7, &letter, nullptr);
    EXPECT_EQ(removals(sprite), c.removals);
    const auto tags = framedTags(sprite);
    ASSERT_EQ(tags.size(), 4u);
    const auto* script = dynamic_cast<const DoActionTag*>(tags[0].tag);
    ASSERT_NE(script, nullptr);
    EXPECT_EQ(actionListText(*script), "push(ltr_7/ltr:dummyletter,Q) setvar");
    const auto* place = dynamic_cast<const PlaceObject2Tag*>(tags[2].tag);
    ASSERT_NE(place, nullptr);
    EXPECT_EQ(place->characterId(), 9);
    EXPECT_EQ(place->name, "ltr_7");
    EXPECT_EQ(place->matrix()->translateX, 100);
  }
}

}  // namespace
