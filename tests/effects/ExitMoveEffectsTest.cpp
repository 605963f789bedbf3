// The exits that move the letters off in one direction: "Exit Down", "Exit Left", "Exit
// Right" and "Exit Up". One table of directions drives every test.
#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <functional>
#include <memory>
#include <string>
#include <typeinfo>
#include <utility>
#include <vector>

#include "effects/EffectTestSupport.h"
#include "effects/ExitTestSupport.h"
#include "effects/engine_own/NoneEffect.h"
#include "effects/exit_entrance/ExitDownEffect.h"
#include "effects/exit_entrance/ExitLeftEffect.h"
#include "effects/exit_entrance/ExitRightEffect.h"
#include "effects/exit_entrance/ExitUpEffect.h"
#include "effects/exit_entrance/FadeInEffect.h"
#include "engine/EffectCommon.h"
#include "engine/EffectRegistry.h"
#include "engine/ItemBuildFixture.h"
#include "fla/CPicFrame.h"
#include "fla/CPicLayer.h"
#include "fla/FlaDocument.h"
#include "fla/FlaDump.h"
#include "fla/FlaSymbol.h"
#include "fla/FlaTimeline.h"
#include "foundation/xml/XmlWriter.h"
#include "swf/PlayerHarness.h"
#include "swf/SwfColorTransformWithAlpha.h"
#include "swf/SwfMatrix.h"

using namespace quillora;
using namespace quillora::test;
namespace fs = std::filesystem;

namespace {

// The movie of ItemFixture::writeMovie: 400 x 120 px at 12 fps.
constexpr int32_t kExitMoveStageWidth = 400 * 20;
constexpr int32_t kExitMoveStageHeight = 120 * 20;

struct DirectionCase {
  const char* name;
  std::function<std::unique_ptr<ExitMoveEffect>()> make;
  // Where a letter at (x, y) ends, twips, on a stage of the size.
  std::function<std::pair<int32_t, int32_t>(int32_t x, int32_t y, int32_t w, int32_t h)> end;
};

const std::vector<DirectionCase>& directions() {
  static const std::vector<DirectionCase> cases = {
      {"Exit Down", [] { return std::make_unique<ExitDownEffect>(); },
       [](int32_t x, int32_t, int32_t, int32_t h) { return std::make_pair(x, h); }},
      {"Exit Left", [] { return std::make_unique<ExitLeftEffect>(); },
       [](int32_t, int32_t y, int32_t w, int32_t) { return std::make_pair(-w, y); }},
      {"Exit Right", [] { return std::make_unique<ExitRightEffect>(); },
       [](int32_t, int32_t y, int32_t w, int32_t) { return std::make_pair(w, y); }},
      {"Exit Up", [] { return std::make_unique<ExitUpEffect>(); },
       [](int32_t x, int32_t, int32_t, int32_t h) { return std::make_pair(x, -h); }},
  };
  return cases;
}

fs::path exitMoveMoviePath(const std::string& name) {
  return scratchFolder() / (name + ".swf");
}

std::string exitMoveFileName(const std::string& effectName) {
  std::string name = effectName;
  for (char& c : name)
    if (c == ' ') c = '_';
  return name;
}

// The moves of a letter at (x, y) leaving from frame start over count frames.
void expectMoves(const std::vector<DepthEvent>& events, size_t first, int start, int count, int32_t x,
                 int32_t y, std::pair<int32_t, int32_t> end, bool fading) {
  ASSERT_GE(events.size(), first + count + 1);
  for (int i = 1; i <= count; ++i) {
    SCOPED_TRACE("move " + std::to_string(i));
    const DepthEvent& event = events[first + i - 1];
    EXPECT_EQ(event.frame, start + i - 1);
    const auto* move = dynamic_cast<const PlaceObject2Tag*>(event.tag);
    ASSERT_NE(move, nullptr);
    EXPECT_TRUE(move->move);
    EXPECT_FALSE(move->characterSet());
    ASSERT_NE(move->matrix(), nullptr);
    // Quadratic ease-in: the share of the way is (i / count)^2.
    const double share = (static_cast<double>(i) / count) * (static_cast<double>(i) / count);
    EXPECT_NEAR(move->matrix()->translateX, x + (end.first - x) * share, 1.0);
    EXPECT_NEAR(move->matrix()->translateY, y + (end.second - y) * share, 1.0);
    if (fading) {
      ASSERT_NE(move->colorTransform(), nullptr);
      EXPECT_NEAR(move->colorTransform()->alphaMultiplier, 256 * (1.0 - share), 1.0);
    } else {
      EXPECT_EQ(move->colorTransform(), nullptr);
    }
  }
  // Then the letter goes, right after its last move.
  const DepthEvent& last = events[first + count];
  EXPECT_EQ(last.frame, start + count);
  EXPECT_NE(dynamic_cast<const RemoveObject2Tag*>(last.tag), nullptr);
  EXPECT_EQ(events.size(), first + count + 1);
}

TEST(ExitMoveEffects, NamesDefaultsLengthsAndClones) {
  for (const DirectionCase& c : directions()) {
    SCOPED_TRACE(c.name);
    auto effect = c.make();
    EXPECT_EQ(effect->name, c.name);
    EXPECT_EQ(effect->alias, c.name);
    EXPECT_EQ(effect->controlIdBase, 100);
    EXPECT_EQ(effect->applyUnit, TextEffect::kLetter);
    EXPECT_EQ(effect->applyDelayMs, 200);
    EXPECT_EQ(effect->speedMs, 1000);
    EXPECT_TRUE(effect->fadeAway);
    EXPECT_EQ(effect->durationMs(), 1000);
    EXPECT_EQ(effect->durationFrames(), 0);  // no build, no frame rate

    effect->speedMs = 2500;
    effect->fadeAway = false;
    effect->applyUnit = TextEffect::kWord;
    const auto copy = effect->clone();
    ASSERT_EQ(typeid(*copy), typeid(*effect));
    const auto& twin = dynamic_cast<const ExitMoveEffect&>(*copy);
    EXPECT_EQ(twin.speedMs, 2500);
    EXPECT_FALSE(twin.fadeAway);
    EXPECT_EQ(twin.applyUnit, TextEffect::kWord);
    // Another direction is another effect: its parameters stay its own.
    const auto other = directions()[&c == &directions().front() ? 1 : 0].make();
    other->copyParameters(*effect);
    EXPECT_EQ(other->speedMs, 1000);
    EXPECT_TRUE(other->fadeAway);
  }
}

TEST(ExitMoveEffects, SwfLettersMoveOffThenGo) {
  // Glyph letters come in at 0 and 6 (500 ms at 12 fps) and stand from frame 7 on; the
  // exit (200 ms, 2 frames, apart) takes them at 7 and 9: 11 moves each, then removed.
  struct FadeCase {
    bool fade;
    int32_t speedMs;
    int moves;
  };
  const FadeCase fades[] = {{true, 1000, 11}, {false, 1000, 11}, {true, 2000, 23}};
  for (const DirectionCase& c : directions()) {
    for (const FadeCase& f : fades) {
      SCOPED_TRACE(std::string(c.name) + (f.fade ? " fading " : " ") + std::to_string(f.speedMs));
      ItemFixture fixture("AB");
      TextEffect entrance;
      auto exit = c.make();
      exit->fadeAway = f.fade;
      exit->speedMs = f.speedMs;
      entrance.outEffect = std::move(exit);
      const fs::path path =
          exitMoveMoviePath("ExitMove_" + exitMoveFileName(c.name) + (f.fade ? "_fade" : "") + std::to_string(f.speedMs));
      const uint16_t id = fixture.writeMovie(entrance, path);
      ReadMovie movie(path);
      const DefineSpriteTag* sprite = movie.sprite(id);
      ASSERT_NE(sprite, nullptr);
      const int starts[] = {7, 9};
      for (uint16_t depth = 1; depth <= 2; ++depth) {
        SCOPED_TRACE(depth);
        const auto events = eventsAt(*sprite, depth);
        ASSERT_FALSE(events.empty());
        // The glyph's own placement, then the exit.
        const auto* placed = dynamic_cast<const PlaceObject2Tag*>(events[0].tag);
        ASSERT_NE(placed, nullptr);
        ASSERT_NE(placed->matrix(), nullptr);
        const int32_t x = placed->matrix()->translateX;
        const int32_t y = placed->matrix()->translateY;
        expectMoves(events, 1, starts[depth - 1], f.moves, x, y, c.end(x, y, kExitMoveStageWidth, kExitMoveStageHeight),
                    f.fade);
      }
    }
  }
}

TEST(ExitMoveEffects, SwfLetterClipsArePutBackAsPlainLettersFirst) {
  // "[None]" places every letter as an instance of its clip around the font's letter clip;
  // the exit swaps it for the letter clip itself and tells it its character.
  for (const DirectionCase& c : directions()) {
    SCOPED_TRACE(c.name);
    ItemFixture fixture("AB");
    NoneEffect entrance;
    entrance.outEffect = c.make();
    const fs::path path = exitMoveMoviePath("ExitMove_clips_" + exitMoveFileName(c.name));
    const uint16_t id = fixture.writeMovie(entrance, path);
    ReadMovie movie(path);
    const DefineSpriteTag* sprite = movie.sprite(id);
    ASSERT_NE(sprite, nullptr);
    const int exitStart = 3;  // letters at 0 and 2; the sprite's entrance ends with frame 2
    const auto events = eventsAt(*sprite, 1);
    ASSERT_GE(events.size(), 3u);
    EXPECT_EQ(events[1].frame, exitStart);
    EXPECT_NE(dynamic_cast<const RemoveObject2Tag*>(events[1].tag), nullptr);
    const auto* again = dynamic_cast<const PlaceObject2Tag*>(events[2].tag);
    ASSERT_NE(again, nullptr);
    EXPECT_EQ(events[2].frame, exitStart);
    EXPECT_FALSE(again->move);
    EXPECT_EQ(again->characterId(), entrance.letterClipId);
    EXPECT_EQ(again->name, "ltr_0");
    const auto* first = dynamic_cast<const PlaceObject2Tag*>(events[0].tag);
    ASSERT_NE(first, nullptr);
    const int32_t x = first->matrix()->translateX;
    const int32_t y = first->matrix()->translateY;
    EXPECT_EQ(again->matrix()->translateX, x);
    EXPECT_EQ(again->matrix()->translateY, y);
    expectMoves(events, 3, exitStart, 11, x, y, c.end(x, y, kExitMoveStageWidth, kExitMoveStageHeight), true);

    // Its script stands between the removal and the new placement.
    std::vector<std::string> order;
    for (const FrameTag& entry : framedTags(*sprite)) {
      if (entry.frame != exitStart) continue;
      if (const auto* remove = dynamic_cast<const RemoveObject2Tag*>(entry.tag);
          remove && remove->depth == 1) {
        order.push_back("remove");
      } else if (const auto* place = dynamic_cast<const PlaceObject2Tag*>(entry.tag);
                 place && place->depth == 1 && !place->move) {
        order.push_back("place");
      } else if (const auto* script = dynamic_cast<const DoActionTag*>(entry.tag)) {
        ASSERT_EQ(script->actions().size(), 2u);
        const auto* push = dynamic_cast<const ActionPush*>(script->actions()[0].get());
        ASSERT_NE(push, nullptr);
        ASSERT_EQ(push->entries.size(), 2u);
        EXPECT_EQ(push->entries[0].text, "ltr_0/:dummyletter");
        EXPECT_EQ(push->entries[1].text, "A");
        order.push_back("script");
      }
    }
    EXPECT_EQ(order, (std::vector<std::string>{"remove", "script", "place"}));
  }
}

TEST(ExitMoveEffects, SwfMoveShorterThanTwoFramesRemovesAtTheExitStart) {
  // 60 ms is one frame at 12 fps (no move), 20 ms none: the letter goes in its exit frame.
  for (const int32_t speed : {60, 20}) {
    SCOPED_TRACE(speed);
    ItemFixture fixture("A");
    TextEffect entrance;
    auto exit = std::make_unique<ExitDownEffect>();
    exit->speedMs = speed;
    entrance.outEffect = std::move(exit);
    const fs::path path = exitMoveMoviePath("ExitMove_short" + std::to_string(speed));
    const uint16_t id = fixture.writeMovie(entrance, path);
    ReadMovie movie(path);
    const DefineSpriteTag* sprite = movie.sprite(id);
    ASSERT_NE(sprite, nullptr);
    EXPECT_EQ(removals(*sprite), std::vector<std::string>{"1:1"});
    EXPECT_EQ(eventsAt(*sprite, 1).size(), 2u);  // placed, removed
  }
}

TEST(ExitMoveEffects, FlaTweensToTheStageEdgeThenEmptiesTheLayer) {
  // "[None]" shows A from frame 0 and B from frame 2, each to the item's end (frame 2). A
  // leaves at 0 and B at 2 (200 ms) frames counted from its last keyframe's start less one
  // frame: at 2 and 4. The tween spans 11 frames, the end state one, then the layer is empty.
  for (const DirectionCase& c : directions()) {
    SCOPED_TRACE(c.name);
    NoneEffect entrance;
    entrance.outEffect = c.make();
    const std::string dump = flaItem(entrance, "AB");
    // Letters stand at (30, 24) and (90, 24) px in the item.
    const auto at = [&c](int32_t x, int32_t y) {
      const auto end = c.end(x * 20, y * 20, kExitMoveStageWidth, kExitMoveStageHeight);
      return std::to_string(end.first / 20) + "," + std::to_string(end.second / 20);
    };
    EXPECT_EQ(dump,
              "layer \"Layer 1\"\n"
              "  keyframe at frame 0 (2 frames)\n"
              "    instance of \"None_FX0\" named \"ltr_0\" at 30,24\n"
              "    script:\n"
              "      ltr_0.ltr.dummyletter = \"A\";\n"
              "  keyframe at frame 2 (11 frames), motion tween (options 4, ease -80)\n"
              "    instance of \"DmLtr_48Arial_16777215\" named \"ltr_0\" at 30,24\n"
              "    script:\n"
              "      ltr_0.dummyletter = \"A\";\n"
              "  keyframe at frame 13 (1 frame)\n"
              "    instance of \"DmLtr_48Arial_16777215\" at " +
                  at(30, 24) +
                  "\n"
                  "      colour mode 4: alpha x0/256\n"
                  "  keyframe at frame 14 (1 frame)\n"
                  "layer \"Layer 2\"\n"
                  "  keyframe at frame 0 (2 frames)\n"
                  "  keyframe at frame 2 (2 frames)\n"
                  "    instance of \"None_FX0\" named \"ltr_1\" at 90,24\n"
                  "    script:\n"
                  "      ltr_1.ltr.dummyletter = \"B\";\n"
                  "  keyframe at frame 4 (11 frames), motion tween (options 4, ease -80)\n"
                  "    instance of \"DmLtr_48Arial_16777215\" named \"ltr_1\" at 90,24\n"
                  "    script:\n"
                  "      ltr_1.dummyletter = \"B\";\n"
                  "  keyframe at frame 15 (1 frame)\n"
                  "    instance of \"DmLtr_48Arial_16777215\" at " +
                  at(90, 24) +
                  "\n"
                  "      colour mode 4: alpha x0/256\n"
                  "  keyframe at frame 16 (1 frame)\n"
                  "layer \"Actions\"\n"
                  "  keyframe at frame 0 (16 frames)\n"
                  "  keyframe at frame 16 (1 frame)\n"
                  "    script:\n"
                  "      stop();\n");
  }
}

TEST(ExitMoveEffects, FlaWithoutFadeOrTweenFrames) {
  // One letter of "[None]" spans one frame at the item's end and leaves at once: the exit
  // takes that frame, and the entrance keyframe's script goes on in the exit's first one.
  const std::string actionsLayer = "layer \"Actions\"\n";
  {
    // Without fading the end state keeps its full opacity.
    NoneEffect entrance;
    auto exit = std::make_unique<ExitUpEffect>();
    exit->fadeAway = false;
    entrance.outEffect = std::move(exit);
    const std::string dump = flaItem(entrance, "A");
    EXPECT_EQ(dump.substr(0, dump.find(actionsLayer)),
              "layer \"Layer 1\"\n"
              "  keyframe at frame 0 (11 frames), motion tween (options 4, ease -80)\n"
              "    instance of \"DmLtr_48Arial_16777215\" named \"ltr_0\" at 30,24\n"
              "    script:\n"
              "      ltr_0.ltr.dummyletter = \"A\";\n"
              "      ltr_0.dummyletter = \"A\";\n"
              "  keyframe at frame 11 (1 frame)\n"
              "    instance of \"DmLtr_48Arial_16777215\" at 30,-120\n"
              "  keyframe at frame 12 (1 frame)\n");
  }
  {
    // A move of one frame has no frame to tween in: the end state takes the letter's name
    // and scripts, and the layer empties a frame later.
    NoneEffect entrance;
    auto exit = std::make_unique<ExitRightEffect>();
    exit->speedMs = 100;
    entrance.outEffect = std::move(exit);
    const std::string dump = flaItem(entrance, "A");
    EXPECT_EQ(dump.substr(0, dump.find(actionsLayer)),
              "layer \"Layer 1\"\n"
              "  keyframe at frame 0 (1 frame)\n"
              "    instance of \"DmLtr_48Arial_16777215\" named \"ltr_0\" at 400,24\n"
              "      colour mode 4: alpha x0/256\n"
              "    script:\n"
              "      ltr_0.ltr.dummyletter = \"A\";\n"
              "      ltr_0.dummyletter = \"A\";\n"
              "  keyframe at frame 1 (1 frame)\n");
  }
}

struct HoldCase {
  const char* name;
  bool hasKeyframe;
  int32_t lastExtraFrames;
  int32_t exitStart;
  // Extra frames of the layer's keyframes afterwards.
  std::vector<int32_t> expected;
  bool scriptCarried;
  // The hold is longer than a keyframe holds.
  bool ranOut = false;
};

TEST(ExitMoveEffects, FlaLastEntranceKeyframeLastsUntilTheExit) {
  const HoldCase cases[] = {
      {"Later", true, 3, 5, {7}, false},
      {"AtOnce", true, 4, 0, {3}, false},
      // A one-frame keyframe and an exit at once: the exit takes the frame.
      {"OneFrameAtOnce", true, 0, 0, {}, true},
      {"NoKeyframe", false, 0, 5, {4}, false},
      {"NoKeyframeAtOnce", false, 0, 0, {}, false},
      // A keyframe spans at most 65,535 frames: held there, not wrapped, and noted.
      {"Capped", true, 0xFFF0, 100, {0xFFFE}, false, true},
  };
  for (const HoldCase& c : cases) {
    SCOPED_TRACE(c.name);
    CPicLayer layer(nullptr, FlaFormat::V7);
    if (c.hasKeyframe) {
      CPicFrame* last = layer.addFrame();
      last->setDuration(c.lastExtraFrames);
      last->appendScriptLine("ltr_0.ltr.dummyletter = \"A\";");
    }
    LetterLayout letter;
    letter.flaLayer = &layer;
    letter.startFrame = c.exitStart;
    const std::vector<std::string> carried = EffectCommon::holdFlaLetterUntilExit(letter);
    std::vector<int32_t> extra;
    for (const auto& frame : layer.frames()) extra.push_back(frame->extraFrames());
    EXPECT_EQ(extra, c.expected);
    EXPECT_EQ(layer.framesRanOut(), c.ranOut);
    EXPECT_EQ(carried, c.scriptCarried ? std::vector<std::string>{"ltr_0.ltr.dummyletter = \"A\";"}
                                       : std::vector<std::string>{});
  }
}

TEST(ExitMoveEffects, XmlWritesSpeedAndFadeAndReadsThemBack) {
  BuiltRegistry registry;
  const fs::path folder = scratchFolder();
  struct XmlCase {
    const char* label;
    const char* attributes;  // of the exit's element
    int32_t speed;
    bool fade;
  };
  const XmlCase cases[] = {
      {"defaults", "", 1000, true},
      {"fade off keeps the speed", " fade_away=\"false\"", 1000, false},
      {"any letter case is true", " speed=\"2500\" fade_away=\"TRUE\"", 2500, true},
      {"a negative speed is kept", " speed=\"-40\" fade_away=\"no\"", -40, false},
  };
  for (const DirectionCase& d : directions()) {
    int index = 0;
    for (const XmlCase& c : cases) {
      SCOPED_TRACE(std::string(d.name) + ": " + c.label);
      const fs::path file = folder / ("exit-move-" + std::to_string(index++) + ".fx");
      writeFile(file, std::string("<xml version=\"1.0\">\n<text_fx name=\"[None]\" version_major=\"1\" "
                                  "version_minor=\"0\" >\n<text_fx name=\"") +
                          d.name + "\" version_major=\"1\" version_minor=\"0\" apply=\"word\"" +
                          c.attributes + " >\n</text_fx>\n</text_fx>\n</xml>\n");
      TextEffect* loaded = EffectRegistry::instance().loadEffectFile(PathString(file.string()));
      ASSERT_NE(loaded, nullptr);
      const auto* exit = dynamic_cast<const ExitMoveEffect*>(loaded->outEffect.get());
      ASSERT_NE(exit, nullptr);
      EXPECT_EQ(exit->name, d.name);
      EXPECT_EQ(exit->applyUnit, TextEffect::kWord);
      EXPECT_EQ(exit->applyDelayMs, 200);
      EXPECT_EQ(exit->speedMs, c.speed);
      EXPECT_EQ(exit->fadeAway, c.fade);

      // What it writes reads back to the same element.
      const fs::path again = folder / ("exit-move-again.fx");
      XmlWriter writer;
      ASSERT_TRUE(writer.open(PathString(again.string()), XmlWriteOptions{}, true));
      ASSERT_TRUE(loaded->outEffect->writeTextFxXml(writer));
      ASSERT_TRUE(writer.close());
      EXPECT_EQ(readText(again), std::string("<xml version=\"1.0\">\n<text_fx name=\"") + d.name +
                                     "\" version_major=\"1\" version_minor=\"0\" apply=\"word\" "
                                     "apply_delay=\"200\" display=\"left_to_right\" speed=\"" +
                                     std::to_string(c.speed) + "\" fade_away=\"" +
                                     (c.fade ? "true" : "false") + "\" >\n</text_fx>\n\n</xml>\n");
    }
  }
}

// Ink of white letters on the dark background inside a box of the picture.
bool exitMoveInked(const RenderedFrame& frame, int x0, int y0, int x1, int y1) {
  for (int y = std::max(y0, 0); y < y1; ++y) {
    for (int x = std::max(x0, 0); x < x1; ++x) {
      const auto rgb = frame.at(static_cast<uint32_t>(x), static_cast<uint32_t>(y));
      if (rgb[0] > 150 && rgb[1] > 150 && rgb[2] > 150) return true;
    }
  }
  return false;
}

// The letters of ItemFixture stand at item (30 + 60 i, 24) px; their ink is centred two
// pixels lower. Some ink near the stage point of an item point, for a sprite at (sx, sy).
bool inkedNear(const RenderedFrame& frame, double itemX, double itemY, int sx, int sy, int reach) {
  const int x = sx + static_cast<int>(itemX);
  const int y = sy + static_cast<int>(itemY) + 2;
  return exitMoveInked(frame, x - reach, y - reach, x + reach, y + reach);
}

TEST(ExitMoveEffects, PlayerShowsTheLetterAtRestThenMovingThenGone) {
  // One letter "W" in a sprite at (170, 40) px stands in sprite frame 0, leaves from frame
  // 1 with 11 moves and is gone from frame 12. Player frame n shows sprite frame n - 1:
  // frame 7 shows move 6, (6 / 11)^2 of the way.
  const double share = (6.0 / 11) * (6.0 / 11);
  // The four movies play in one batch.
  const fs::path folder = scratchFolder();
  std::vector<BatchJob> jobs;
  for (const DirectionCase& c : directions()) {
    ItemFixture fixture("W");
    TextEffect entrance;
    entrance.outEffect = c.make();
    const fs::path path = folder / ("ExitMove_player_" + exitMoveFileName(c.name) + ".swf");
    fixture.writeMovie(entrance, path, 6, 170, 40);
    jobs.push_back({path, {1, 7, 14}});
  }
  if (!swfCheckTools()) GTEST_SKIP() << "the SWF checking tools are not installed";
  const std::vector<BatchResult> played = renderBatch(jobs);
  for (size_t i = 0; i < jobs.size(); ++i) {
    const DirectionCase& c = directions()[i];
    SCOPED_TRACE(c.name);
    ASSERT_TRUE(played[i].ok) << played[i].failure;
    const std::vector<RenderedFrame>& shown = played[i].frames;
    for (const RenderedFrame& frame : shown) ASSERT_GT(frame.width, 0u);
    const auto end = c.end(30, 24, 400, 120);
    const double midX = 30 + (end.first - 30) * share;
    const double midY = 24 + (end.second - 24) * share;
    EXPECT_TRUE(inkedNear(shown[0], 30, 24, 170, 40, 10)) << "at rest";
    EXPECT_FALSE(inkedNear(shown[1], 30, 24, 170, 40, 10)) << "still at rest";
    EXPECT_TRUE(inkedNear(shown[1], midX, midY, 170, 40, 10)) << "moving, near " << midX << "," << midY;
    EXPECT_FALSE(exitMoveInked(shown[2], 0, 0, 400, 120)) << "gone";
  }
}

TEST(ExitMoveEffects, PlayerChainsFadeInAndExitUp) {
  // "Fade In" brings A and B in one after the other; Exit Up then takes them away, each in
  // the frame its exit starts (where the exit puts the letter back as a plain letter) and
  // 11 moves later gone. The sprite stands at (40, 40) px.
  ItemFixture fixture("AB");
  FadeInEffect entrance;
  entrance.outEffect = std::make_unique<ExitUpEffect>();
  const fs::path path = exitMoveMoviePath("ExitMove_player_chain");
  const uint16_t id = fixture.writeMovie(entrance, path, 6, 40, 40);
  ReadMovie movie(path);
  const DefineSpriteTag* sprite = movie.sprite(id);
  ASSERT_NE(sprite, nullptr);
  // The exit starts with the removal of the entrance's instance.
  int exitStart[2] = {};
  for (uint16_t depth = 1; depth <= 2; ++depth) {
    const auto events = eventsAt(*sprite, depth);
    ASSERT_GE(events.size(), 2u);
    ASSERT_NE(dynamic_cast<const RemoveObject2Tag*>(events[1].tag), nullptr);
    exitStart[depth - 1] = events[1].frame;
  }
  EXPECT_EQ(exitStart[1], exitStart[0] + 2);
  EXPECT_EQ(removals(*sprite).back(), std::to_string(exitStart[1] + 11) + ":2");

  // Player frame n shows sprite frame n - 1.
  const int a = exitStart[0];
  const std::vector<RenderedFrame> shown = render(path, {1, a, a + 6, exitStart[1] + 13});
  if (shown.empty()) GTEST_SKIP() << "the SWF checking tools are not installed";
  for (const RenderedFrame& frame : shown) ASSERT_GT(frame.width, 0u);
  const auto heightAfter = [](int moves) { return 24 + (-120 - 24) * (moves / 11.0) * (moves / 11.0); };
  EXPECT_FALSE(exitMoveInked(shown[0], 0, 0, 400, 120)) << "A starts transparent, B is not in yet";
  EXPECT_TRUE(inkedNear(shown[1], 30, 24, 40, 40, 10)) << "A in";
  EXPECT_TRUE(inkedNear(shown[1], 90, 24, 40, 40, 10)) << "B in";
  // A has made 6 moves, B 4.
  EXPECT_FALSE(inkedNear(shown[2], 30, 24, 40, 40, 10)) << "A left its place";
  EXPECT_TRUE(inkedNear(shown[2], 30, heightAfter(6), 40, 40, 10)) << "A higher up";
  // B has risen about 19 px: the lower part of where it stood is clear.
  EXPECT_FALSE(exitMoveInked(shown[2], 120, 74, 140, 84)) << "B left its place";
  EXPECT_TRUE(inkedNear(shown[2], 90, heightAfter(4), 40, 40, 10)) << "B on its way";
  EXPECT_FALSE(exitMoveInked(shown[3], 0, 0, 400, 120)) << "both gone";
}

}  // namespace
