// The FLA item build: one layer per letter in the item's symbol, the hand-over to the exit
// effect and the "Actions" layer with the loop script.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/EngineTestSupport.h"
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

namespace {

// Letters as instances of a letter clip symbol holding the text field as child "ltr".
class FlaClipEffect : public TimedEffect {
 public:
  explicit FlaClipEffect(int32_t frames = 0) : TimedEffect(frames) {
    usesLetterClip = true;
    effectClipId = 7;
    letterClipId = 3;
  }
  CPicLayer* placeFlaLetter(TextItem&, int letterIndex, uint16_t, int32_t frame, int32_t x, int32_t y,
                            FlaTimeline& timeline) override {
    return placeFlaLetterInClip(letterIndex, frame, x, y, timeline, false);
  }
};

// Notes the letters it was handed.
class RecordingFlaExit : public TimedEffect {
 public:
  explicit RecordingFlaExit(int32_t frames = 0) : TimedEffect(frames) {}
  void animateFlaLetterOut(int index, LetterLayout* letter, LetterPlacement* placement) override {
    handed.push_back(std::to_string(index) + "@" + std::to_string(letter->startFrame));
    placeFlaLetterClip(index, letter, placement);
  }
  std::vector<std::string> handed;
};

const FlaSymbol& itemSymbol(const FlaDocument& document, uint16_t id) {
  const FlaSymbol* symbol = document.findSymbol(id);
  EXPECT_NE(symbol, nullptr);
  return *symbol;
}

const CPicLayer* layerNamed(const FlaTimeline& timeline, const std::string& name) {
  for (const auto& layer : timeline.layers()) {
    if (layer->name() == name) return layer.get();
  }
  return nullptr;
}

TEST(FlaItemBuild, LettersGetALayerEachWithABlankKeyframeBeforeTheirStart) {
  // 500 ms at 10 fps: "A" at frame 0, "B" at frame 5; the item lasts 5 frames.
  ItemFixture fixture("AB");
  fixture.source.index = 4;
  FlaClipEffect effect;
  FlaDocument document(FlaFormat::V7);
  document.setFrameRate(10);
  const uint16_t id = effect.buildFlaItem(fixture.item, fixture.source, document);
  ASSERT_NE(id, 0);
  const FlaSymbol& symbol = itemSymbol(document, id);
  EXPECT_EQ(symbol.name(), "FX_4");
  const auto& layers = symbol.timeline()->layers();
  ASSERT_EQ(layers.size(), 3u);  // two letters and "Actions"

  const auto& a = layers[0]->frames();
  ASSERT_EQ(a.size(), 1u);
  EXPECT_EQ(a[0]->extraFrames(), 5);  // to the item's last frame
  ASSERT_EQ(a[0]->sprites().size(), 1u);
  EXPECT_EQ(a[0]->sprites()[0]->name(), "ltr_0");
  EXPECT_EQ(a[0]->sprites()[0]->symbolId(), 7);
  EXPECT_EQ(a[0]->script().lines(), std::vector<std::string>{"ltr_0.ltr.dummyletter = \"A\";"});

  const auto& b = layers[1]->frames();
  ASSERT_EQ(b.size(), 2u);
  EXPECT_EQ(b[0]->extraFrames(), 4);
  EXPECT_FALSE(b[0]->hasChildren());
  EXPECT_EQ(b[1]->extraFrames(), 0);
  EXPECT_EQ(b[1]->sprites()[0]->name(), "ltr_1");

  ASSERT_EQ(effect.flaPlacements.size(), 2u);
  EXPECT_EQ(effect.flaPlacements.at(layers[0].get())->id, 3);
  EXPECT_EQ(layers[2]->name(), "Actions");
}

struct ScriptLineCase {
  const char* path;
  uint8_t character;
  const char* line;
};

TEST(FlaItemBuild, SetVariableLinesQuoteTheLetter) {
  const ScriptLineCase cases[] = {
      {"ltr_3.ltr", 'A', "ltr_3.ltr.dummyletter = \"A\";"},
      {"ltr_3", '"', "ltr_3.dummyletter = \"\\\"\";"},
      // A backslash would escape the closing quote.
      {"ltr_3", '\\', "ltr_3.dummyletter = \"\\\\\";"},
      {"", 'x', "dummyletter = \"x\";"},
      {"ltr_0", 0xE9, "ltr_0.dummyletter = \"\xE9\";"},
  };
  for (const ScriptLineCase& c : cases) {
    CPicFrame keyframe(FlaFormat::V5);
    TextEffect::addFlaSetVariable(keyframe, c.path, "dummyletter", c.character);
    EXPECT_EQ(keyframe.script().lines(), std::vector<std::string>{c.line});
  }
}

struct FlaLoopCase {
  const char* name;
  int32_t itemFrames;
  int32_t exitFrames;
  int32_t mode;
  int32_t count;
  std::vector<int32_t> extraFrames;  // of the "Actions" keyframes
  std::vector<std::vector<std::string>> lines;
};

TEST(FlaItemBuild, LoopScriptStandsAfterItemAndExit) {
  const std::vector<std::string> times3 = {"fxloop += 1;", "if (fxloop > 3) {", "\tstop();", "}"};
  const FlaLoopCase cases[] = {
      {"Stop", 24, 12, ItemBuildSource::kLoopNone, 0, {35, 0}, {{}, {"stop();"}}},
      {"Times", 24, 0, ItemBuildSource::kLoopTimes, 3, {23, 0, 0}, {{}, times3, {"\tgotoAndPlay(1);"}}},
      {"Forever", 24, 0, ItemBuildSource::kLoopForever, 0, {23, 0, 0}, {{}, {}, {}}},
      {"OneFrame", 1, 0, ItemBuildSource::kLoopNone, 0, {0}, {{"stop();"}}},
      // No frames of its own: the script follows the exit, never a wrapped span.
      {"NoFramesWithExit", 0, 3, ItemBuildSource::kLoopNone, 0, {2, 0}, {{}, {"stop();"}}},
      {"NoFrames", 0, 0, ItemBuildSource::kLoopNone, 0, {0}, {{"stop();"}}},
  };
  for (const FlaLoopCase& c : cases) {
    SCOPED_TRACE(c.name);
    ItemFixture fixture("A", c.mode, c.count);
    TimedEffect effect(c.itemFrames);
    if (c.exitFrames > 0) effect.outEffect = std::make_unique<TimedEffect>(c.exitFrames);
    FlaDocument document(FlaFormat::V7);
    document.setFrameRate(12);
    const uint16_t id = effect.buildFlaItem(fixture.item, fixture.source, document);
    EXPECT_EQ(effect.itemFrames, c.itemFrames);
    EXPECT_EQ(effect.outFrames, c.exitFrames);
    const CPicLayer* actions = layerNamed(*itemSymbol(document, id).timeline(), "Actions");
    ASSERT_NE(actions, nullptr);
    std::vector<int32_t> extra;
    std::vector<std::vector<std::string>> lines;
    for (const auto& keyframe : actions->frames()) {
      extra.push_back(keyframe->extraFrames());
      lines.push_back(keyframe->script().lines());
    }
    EXPECT_EQ(extra, c.extraFrames);
    EXPECT_EQ(lines, c.lines);
  }
}

TEST(FlaItemBuild, ExitLettersCountFromZeroOnTheirOwnLayers) {
  // Exit 250 ms at 12 fps: 3 frames per letter from 0, no extra duration added.
  ItemFixture fixture("AB");
  fixture.source.extraDurationMs = 1000;
  FlaClipEffect effect;
  auto exit = std::make_unique<RecordingFlaExit>(4);
  exit->applyDelayMs = 250;
  exit->effectClipId = 9;
  RecordingFlaExit* recorder = exit.get();
  effect.outEffect = std::move(exit);
  FlaDocument document(FlaFormat::V7);
  document.setFrameRate(12);
  const uint16_t id = effect.buildFlaItem(fixture.item, fixture.source, document);
  ASSERT_EQ(recorder->handed.size(), 2u);
  EXPECT_EQ(recorder->handed, (std::vector<std::string>{"0@0", "1@3"}));
  // "B" came in at 6 and its keyframe lasts to the item's end (18, with 12 extra frames):
  // extra 12, then 3 - 1 more; the clip keyframe spans the exit's 4 frames.
  const auto& b = itemSymbol(document, id).timeline()->layers()[1]->frames();
  ASSERT_EQ(b.size(), 3u);
  EXPECT_EQ(b[1]->extraFrames(), 12 + 2);
  EXPECT_EQ(b[2]->extraFrames(), 3);
  EXPECT_EQ(b[2]->sprites()[0]->symbolId(), 9);
  EXPECT_EQ(b[2]->script().lines(), std::vector<std::string>{"ltr_1.ltr.dummyletter = \"B\";"});
  // "A"'s keyframe spans the item (extra 18); exit start 0 shortens it by one frame.
  const auto& a = itemSymbol(document, id).timeline()->layers()[0]->frames();
  ASSERT_EQ(a.size(), 2u);
  EXPECT_EQ(a[0]->extraFrames(), 17);
}

}  // namespace
