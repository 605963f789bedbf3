// The entrance "Glow Circle": the glow clip that shrinks and fades the ring over the
// letter, the effect clip whose scripts glide it home (the branches of the step script
// landing where they are meant to), the FLA symbols, short speeds, and the glow colour.
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "effects/EffectTestSupport.h"
#include "effects/LetterTweenTestSupport.h"
#include "effects/bounce_motion_stretch/GlowCircleEffect.h"
#include "engine/EffectRegistry.h"
#include "engine/EffectXmlSupport.h"
#include "engine/ItemBuildFixture.h"
#include "fla/CPicFrame.h"
#include "fla/CPicLayer.h"
#include "fla/CPicSprite.h"
#include "fla/FlaDocument.h"
#include "fla/FlaScript.h"
#include "fla/FlaSymbol.h"
#include "fla/FlaTimeline.h"
#include "swf/DefineShape3Tag.h"
#include "swf/actions/ActionBranch.h"
#include "swf/actions/ActionCode.h"

using namespace quillora;
using namespace quillora::test;
namespace fs = std::filesystem;

namespace {

// The action codes of each DoAction of the sprite, by frame.
std::map<int, std::vector<std::vector<uint8_t>>> scriptsByFrame(const DefineSpriteTag& sprite) {
  // Frames without a DoAction get no entry, so size() counts the frames that hold a script and
  // at() throws for a frame that has none. Two scripts in one frame stay two lists, in tag order,
  // so an extra script shows up as a mismatch and is not merged into its neighbour.
  std::map<int, std::vector<std::vector<uint8_t>>> scripts;
  for (const FrameTag& entry : framedTags(sprite)) {
    const auto* script = dynamic_cast<const DoActionTag*>(entry.tag);
    if (script == nullptr) continue;
    std::vector<uint8_t> codes;
    for (const auto& action : script->actions()) codes.push_back(action->actionCode());
    scripts[entry.frame].push_back(codes);
  }
  return scripts;
}

// Gives the first script of the frame, or nullptr when it has none. The pointer leads into the
// sprite's own tags, so the movie the sprite was read from has to outlive it.
const DoActionTag* scriptIn(const DefineSpriteTag& sprite, int frame) {
  for (const FrameTag& entry : framedTags(sprite))
    if (entry.frame == frame)
      if (const auto* script = dynamic_cast<const DoActionTag*>(entry.tag)) return script;
  return nullptr;
}

// Keeps the movie on the heap for as long as a test holds the pointer; the sprites and scripts a
// test looks at are reached through it.
struct Built {
  explicit Built(const fs::path& path) : movie(path) {}
  ReadMovie movie;
};

// The effect comes in by reference because the build fills in the ids and frame counts the tests
// read afterwards. The EXPECT does not end the function, so after a failed write the path is still
// opened and the test's own null checks come next.
std::unique_ptr<Built> build(GlowCircleEffect& effect, const std::string& name) {
  SmallItem item;
  const fs::path path = scratchFolder() / (name + ".swf");
  EXPECT_NE(writeStageMovie(item, effect, path), 0);
  return std::make_unique<Built>(path);
}

// SWF action codes: 0x07 is Stop, 0x05 PreviousFrame and 0x06 Play. Frame 2 carries the last two,
// which sends the clip back to frame 1 and lets it run on, so the step script there is passed
// again and again.
const std::vector<uint8_t> kStop = {0x07};
const std::vector<uint8_t> kPreviousAndPlay = {0x05, 0x06};

// Defaults at 12 fps: F = 12, H = G = 6.
TEST(GlowCircleEffect, GlowShrinksAndTheStepScriptBranchesOverWholeRecords) {
  GlowCircleEffect effect;
  const auto built = build(effect, "glowcircle");
  // The default speed of 1000 ms at 12 frames a second gives 12 frames, numbered 0 to 11 in all
  // the checks below.
  EXPECT_EQ(effect.itemFrames, 12);

  const DefineSpriteTag* glow = built->movie.sprite(effect.glowClipId);
  ASSERT_NE(glow, nullptr);
  EXPECT_EQ(glow->frameCount(), 12);
  // A removal reads "frame:depth": the ring at depth 2 goes in frame 11, the same frame the clip
  // stops in, so no ring is left standing.
  EXPECT_EQ(removals(*glow), std::vector<std::string>{"11:2"});
  EXPECT_EQ(stopFrames(*glow), std::vector<int>{11});
  // Whole up to frame 5, then shrinking: depth 2 moves only in frames 6 to 10.
  std::vector<int> moved;
  // The first placement has no move flag and is not counted. Moves are gathered from all depths,
  // so a letter that moved inside this clip would also break the expected list.
  for (const FrameTag& entry : framedTags(*glow))
    if (const auto* place = dynamic_cast<const PlaceObject2Tag*>(entry.tag); place && place->move)
      moved.push_back(entry.frame);
  EXPECT_EQ(moved, (std::vector<int>{6, 7, 8, 9, 10}));

  const DefineSpriteTag* clip = built->movie.sprite(effect.effectClipId);
  ASSERT_NE(clip, nullptr);
  EXPECT_EQ(clip->frameCount(), 12);
  const auto scripts = scriptsByFrame(*clip);
  // The four are the start script in frame 0, the step script in 1, the loop back in 2 and the
  // stop in 11.
  EXPECT_EQ(scripts.size(), 4u);
  EXPECT_EQ(scripts.at(2), std::vector<std::vector<uint8_t>>{kPreviousAndPlay});
  EXPECT_EQ(scripts.at(11), std::vector<std::vector<uint8_t>>{kStop});

  // The If skips the five property groups and the Jump; the Jump skips the rest, landing
  // on the end of the script.
  const DoActionTag* pass = scriptIn(*clip, 1);
  ASSERT_NE(pass, nullptr);
  const auto& records = pass->actions();
  // 0 doubles as "not found": an If needs a condition pushed before it, so it cannot be the first
  // record. Should a code occur more than once, the last one is kept.
  size_t ifAt = 0;
  size_t jumpAt = 0;
  for (size_t i = 0; i < records.size(); ++i) {
    if (records[i]->actionCode() == 0x9D) ifAt = i;
    if (records[i]->actionCode() == 0x99) jumpAt = i;
  }
  ASSERT_GT(ifAt, 0u);
  ASSERT_GT(jumpAt, ifAt);
  // Adds up the records from "from" up to but not including "to". The sum can be held against a
  // branch offset because both count bytes of whole records.
  const auto bytesBetween = [&](size_t from, size_t to) {
    int total = 0;
    for (size_t i = from; i < to; ++i) total += records[i]->size();
    return total;
  };
  // A branch offset counts from the end of the branch record itself, which is why the sum starts
  // at ifAt + 1. Ending it at jumpAt + 1 takes the Jump in as well, so the If lands on the first
  // record after the Jump. The cast is unchecked and leans on the action code found in the loop.
  EXPECT_EQ(static_cast<const ActionBranch&>(*records[ifAt]).branchOffset, 75);
  EXPECT_EQ(bytesBetween(ifAt + 1, jumpAt + 1), 75);
  EXPECT_EQ(static_cast<const ActionBranch&>(*records[jumpAt]).branchOffset, 89);
  EXPECT_EQ(bytesBetween(jumpAt + 1, records.size()), 89);
  // The Stop belongs to the stretch the Jump passes over, so a pass that goes through the property
  // groups does not reach it.
  EXPECT_EQ(records.back()->actionCode(), 0x07);

  // Frame 0 hands the letter on and sets the glide's passes to H.
  const DoActionTag* start = scriptIn(*clip, 0);
  ASSERT_NE(start, nullptr);
  EXPECT_EQ(start->actions().size(), 69u);
}

// Short speeds: no frame below 0, no stop among the looping frames, and at least one pass.
TEST(GlowCircleEffect, ShortSpeedsKeepTheirFramesAndPasses) {
  // At 12 frames a second 170 ms gives 2 frames, 250 ms 3 and 340 ms 4. The glow stops in the last
  // of them, or in frame 0 when there are none, while the effect clip keeps at least the three
  // frames its loop needs.
  const struct {
    int32_t speedMs;
    int clipFrames;
    int glowStop;
  } cases[] = {{0, 3, 0}, {170, 3, 1}, {250, 3, 2}, {340, 4, 3}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.speedMs);
    GlowCircleEffect effect;
    effect.fadeSpeedMs = c.speedMs;
    const auto built = build(effect, "glowcircle_" + std::to_string(c.speedMs));
    const DefineSpriteTag* glow = built->movie.sprite(effect.glowClipId);
    const DefineSpriteTag* clip = built->movie.sprite(effect.effectClipId);
    ASSERT_NE(glow, nullptr);
    ASSERT_NE(clip, nullptr);
    EXPECT_EQ(stopFrames(*glow), std::vector<int>{c.glowStop});
    EXPECT_EQ(clip->frameCount(), c.clipFrames);
    const auto scripts = scriptsByFrame(*clip);
    // A stop only after the looping frames.
    EXPECT_EQ(scripts.size(), c.clipFrames > 3 ? 4u : 3u);
    // The match is exact, so in a clip of three frames a stop added to frame 2, which would end
    // the loop after one pass, fails here.
    EXPECT_EQ(scripts.at(2), std::vector<std::vector<uint8_t>>{kPreviousAndPlay});
  }
}

TEST(GlowCircleEffect, FlaSymbolsAndTheGlideScript) {
  GlowCircleEffect effect;
  FlaDocument document{FlaFormat::V7};
  document.setFrameRate(kFps);
  document.setSize(kStageWidthPx, kStageHeightPx, FlaDocument::kPixels);
  SmallItem item;
  item.fonts.addFlaLetterSymbols(document);
  ASSERT_NE(effect.buildFlaItem(item.item, item.source, document), 0);

  const FlaSymbol* glowSymbol = document.findSymbol(effect.glowShapeId);
  ASSERT_NE(glowSymbol, nullptr);
  EXPECT_EQ(glowSymbol->name(), "GlowCircle_Glow0");
  EXPECT_EQ(glowSymbol->kind(), 3);

  const FlaSymbol* glow = document.findSymbol(effect.glowClipId);
  ASSERT_NE(glow, nullptr);
  EXPECT_EQ(glow->name(), "GlowCircle_Anim0");
  ASSERT_EQ(glow->timeline()->layers().size(), 2u);
  EXPECT_EQ(glow->timeline()->layers()[0]->countFrames(), 12);
  // The spans 5 + 5 put the third keyframe in frame 10, the last frame in which the SWF clip moves
  // the ring. The fourth is empty and holds the stop, as the SWF clip removes the ring and stops
  // in frame 11.
  const auto& ring = glow->timeline()->layers()[1]->frames();
  ASSERT_EQ(ring.size(), 4u);
  EXPECT_EQ(ring[0]->frameSpan(), 5);
  EXPECT_EQ(ring[1]->frameSpan(), 5);
  EXPECT_EQ(ring[1]->motionTween(), 1);
  EXPECT_EQ(ring[1]->tweenOptions(), 2);
  // Both sides go through the same matrix helper, so the rounding of 0.1 to fixed point cannot
  // make them differ.
  EXPECT_EQ(ring[2]->sprites().at(0)->matrix(), *TextEffect::makeFlaMatrix(0, 0, 0.1, 0.1, 0, 0));
  EXPECT_TRUE(ring[3]->sprites().empty());
  EXPECT_EQ(ring[3]->script().lines(), std::vector<std::string>{"stop();"});

  const FlaSymbol* clip = document.findSymbol(effect.effectClipId);
  ASSERT_NE(clip, nullptr);
  EXPECT_EQ(clip->name(), "GlowCircle_FX0");
  const auto& layers = clip->timeline()->layers();
  ASSERT_EQ(layers.size(), 3u);
  EXPECT_EQ(layers[0]->name(), "Letter");
  // The instance name has to stay "ltr", because the first line of the start script addresses the
  // letter by it.
  EXPECT_EQ(layers[0]->frames().at(0)->sprites().at(0)->name(), "ltr");
  const auto& scripts = layers[1]->frames();
  ASSERT_EQ(scripts.size(), 3u);
  const std::vector<std::string>& start = scripts[0]->script().lines();
  ASSERT_EQ(start.size(), 15u);
  EXPECT_EQ(start[0], "ltr.ltr.dummyletter = ltr.dummyletter;");
  // H, half of the 12 frames, is written into the script text as a number, so this line changes
  // with the speed.
  EXPECT_EQ(start[5], "duration=6;");
  EXPECT_EQ(scripts[1]->script().lines().size(), 20u);
  EXPECT_EQ(scripts[2]->script().lines(), (std::vector<std::string>{"prevFrame();", "play();"}));
  EXPECT_EQ(layers[2]->countFrames(), 12);
  EXPECT_EQ(layers[2]->frames().back()->script().lines(), std::vector<std::string>{"stop();"});
}

TEST(GlowCircleEffect, XmlKeepsTheGlowColourWhite) {
  BuiltRegistry registry;
  GlowCircleEffect effect;
  const fs::path path = scratchFolder() / "glowcircle.fx";
  EXPECT_EQ(writeElement(effect, path),
            "<text_fx name=\"Glow Circle\" version_major=\"1\" version_minor=\"0\" apply=\"letter\" "
            "apply_delay=\"200\" display=\"left_to_right\" speed=\"1000\" glow_color=\"4294967295\" >\n"
            "<text_fx name=\"[None]\" version_major=\"1\" version_minor=\"0\" >\n</text_fx>\n</text_fx>\n");
  auto* loaded =
      dynamic_cast<GlowCircleEffect*>(EffectRegistry::instance().loadEffectFile(PathString(path.string())));
  ASSERT_NE(loaded, nullptr);
  // The file holds 4294967295, which is all 32 bits set; the top byte is masked off and left open,
  // and just the 24 colour bits have to come back.
  EXPECT_EQ(loaded->color & 0xFFFFFF, 0xFFFFFFu);
  EXPECT_EQ(loaded->fadeSpeedMs, 1000);
}

}  // namespace

namespace {

// The longest speed: the glow clip still stops, within the frames a sprite holds.
TEST(GlowCircleEffect, LongestSpeedStopsWithinTheSprite) {
  GlowCircleEffect effect;
  // At 12 frames a second this would be some 25.7 million frames. A sprite's frame count is a
  // 16-bit number, at most 65535, so the last frame it can stop in is 65534.
  effect.fadeSpeedMs = 2147483647;
  SmallItem item;
  const fs::path path = scratchFolder() / "glowcircle_longest.swf";
  ASSERT_NE(writeStageMovie(item, effect, path), 0);
  ReadMovie movie(path);
  const DefineSpriteTag* glow = movie.sprite(effect.glowClipId);
  ASSERT_NE(glow, nullptr);
  EXPECT_EQ(stopFrames(*glow), std::vector<int>{65534});
}

}  // namespace
