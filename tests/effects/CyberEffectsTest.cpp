// The cyber effects ("Cyber Boxes", "Cyber Columns", "Cyber Talk"): their clips and scripts, their FLA
// symbols and their XML. The fixture is "Hi" in Arial 24 on a 320 x 240 stage at 12 fps.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "effects/ClipTestSupport.h"
#include "effects/EffectTestSupport.h"
#include "effects/ScriptTestSupport.h"
#include "effects/turn_glow/CyberBoxesEffect.h"
#include "effects/turn_glow/CyberColumnsEffect.h"
#include "effects/turn_glow/CyberTalkEffect.h"
#include "engine/EffectXmlSupport.h"
#include "engine/ItemBuildFixture.h"
#include "fla/CPicFrame.h"
#include "fla/CPicLayer.h"
#include "fla/CPicSprite.h"
#include "fla/FlaColorTransform.h"
#include "fla/FlaDocument.h"
#include "fla/FlaMatrix.h"
#include "fla/FlaScript.h"
#include "fla/FlaSymbol.h"
#include "fla/FlaTimeline.h"
#include "foundation/util/ResourceModule.h"
#include "foundation/xml/XmlNode.h"
#include "foundation/xml/XmlReader.h"
#include "swf/DefineShapeTag.h"
#include "swf/FillStyle.h"
#include "swf/FillStyleArray.h"
#include "swf/ShapeWithStyle.h"
#include "swf/SwfColorTransformWithAlpha.h"
#include "swf/SwfMatrix.h"
#include "swf/SwfRect.h"
#include "swf/XdasModule.h"

using namespace quillora;
using namespace quillora::test;
namespace fs = std::filesystem;

namespace {

// The item "Hi" at 24 points, its movie and its FLA document.
using CyberMovie = ItemMovie;
using CyberFla = ItemFlaDocument;

// The x of the depth's placement or move in the frame; nothing when it is not placed there.
std::optional<int32_t> xAt(const DefineSpriteTag& sprite, int frame, uint16_t depth) {
  // Looks at this one frame and carries nothing over from earlier ones, unlike depthPoseAt. A tag
  // without a matrix reads as 0, which keeps it apart from a depth that has no tag in the frame.
  const PlaceObject2Tag* place = placementAt(sprite, frame, depth);
  if (place == nullptr) return std::nullopt;
  return place->matrix() != nullptr ? place->matrix()->translateX : 0;
}

// The alpha multiplier of the depth's placement in the frame (256 without a transform).
int alphaAt(const DefineSpriteTag& sprite, int frame, uint16_t depth) {
  const PlaceObject2Tag* place = placementAt(sprite, frame, depth);
  // -1 lies outside the alphas expected here, so a missing placement cannot pass for a transparent
  // one, which reads 0.
  if (place == nullptr) return -1;
  return place->colorTransform() != nullptr ? place->colorTransform()->alphaMultiplier : 256;
}

}  // namespace

TEST(CyberEffects, BoxesTossForTheirSideAndTheLetterFlickersIn) {
  struct Case {
    std::function<std::unique_ptr<CyberBoxesEffect>()> make;
    // Because 0 stands for the default, this table cannot describe a box that does not travel at
    // all.
    int32_t distance;  // 0: the class's default
    // The square's x where run A starts and after its first three steps (frames 0, 3, 6,
    // 9); run B starts at their negatives (frames 23, 26, 29, 32).
    std::vector<int32_t> xs;
  };
  // Positions are in twips, 20 to a pixel, and move by a truncated third of the travel. The
  // default 300 gives 6000 and steps of 2000. For 200, 4000 / 3 is 1333, so x runs 4000, 2667,
  // 1334. For 301, 6020 / 3 is 2006, so x runs 6020, 4014, 2008. The last position is exactly 0,
  // not the 1 or 2 that a further truncated step would leave.
  const Case cases[] = {
      {[] { return std::make_unique<CyberBoxesEffect>(); }, 0, {6000, 4000, 2000, 0}},
      {[] { return std::make_unique<CyberColumnsEffect>(); }, 0, {4000, 2667, 1334, 0}},
      // Thirds truncate: the square is not at two and one third of the way.
      {[] { return std::make_unique<CyberBoxesEffect>(); }, 301, {6020, 4014, 2008, 0}},
      // Only a file gives a negative travel: the runs change sides.
      {[] { return std::make_unique<CyberBoxesEffect>(); }, -30, {-600, -400, -200, 0}},
  };
  for (const Case& c : cases) {
    auto effect = c.make();
    // The override has to come before the movie is built, since the travel is written into the
    // clip's placements.
    if (c.distance != 0) effect->distance = c.distance;
    SCOPED_TRACE(effect->name + " " + std::to_string(effect->distance));
    CyberMovie built(*effect, "cyber-" + std::to_string(effect->distance));
    EXPECT_EQ(effect->durationFrames(), 22);
    EXPECT_EQ(effect->durationMs(), 1863);

    const DefineSpriteTag* box = built.movie->sprite(effect->boxClipId);
    ASSERT_NE(box, nullptr);
    // Two runs of 23 frames lie one after the other: run A in frames 0 to 22, run B in frames 23
    // to 45.
    EXPECT_EQ(box->frameCount(), 46);
    const auto scripts = spriteScripts(*box);
    ASSERT_FALSE(scripts.empty());
    EXPECT_EQ(scripts.front().first, 0);
    // Pushes 50 and a random number from 0 to 99 and tests 50 < number. If that is false, the
    // branch skips six bytes, the five of the goto and the one of the play, and run A plays on.
    // Numbers 51 to 99 jump to run B, so it gets 49 chances in 100.
    EXPECT_EQ(scriptText(*scripts.front().second), "push(50,100) rand less2 not if(+6) goto(23) play");
    EXPECT_EQ(branchesOffRecords(*scripts.front().second), "");
    // Both runs are sampled at the same offsets from their own first frame. The negated x is what
    // makes run B come in from the opposite side.
    for (int step = 0; step < 4; ++step) {
      EXPECT_EQ(xAt(*box, 3 * step, 1), c.xs[step]) << "run A, frame " << 3 * step;
      EXPECT_EQ(xAt(*box, 23 + 3 * step, 1), -c.xs[step]) << "run B, frame " << 23 + 3 * step;
    }
    EXPECT_EQ(alphaAt(*box, 0, 1), 26);
    EXPECT_EQ(alphaAt(*box, 23, 1), 26);
    // Each run blinks to its own brightness: 0.8 on the right, 0.9 on the left.
    EXPECT_EQ(alphaAt(*box, 12, 1), 205);
    // Alphas are fractions of 256 rounded to the nearest whole: 0.8 x 256 = 204.8 gives 205 and
    // 0.9 x 256 = 230.4 gives 230.
    EXPECT_EQ(alphaAt(*box, 35, 1), 230);
    EXPECT_EQ(removals(*box), (std::vector<std::string>{"22:1", "45:1"}));
    // The stop in frame 22 keeps run A from playing on into run B. The one in frame 45 keeps the
    // clip from looping back to frame 0 and drawing a new random number.
    EXPECT_EQ(stopFrames(*box), (std::vector<int>{22, 45}));
    // The square is the stored shape at the font's scale: 24 / 57.5.
    const DefineSpriteTag* square = built.movie->sprite(effect->squareId);
    ASSERT_NE(square, nullptr);
    const PlaceObject2Tag* shape = placementAt(*square, 0, 1);
    ASSERT_NE(shape, nullptr);
    ASSERT_NE(shape->matrix(), nullptr);
    // Scales are 16.16 fixed point: 24 / 57.5 x 65536 = 27354.16, stored as 27354.
    EXPECT_EQ(shape->matrix()->scaleX, 27354);

    const DefineSpriteTag* clip = built.movie->sprite(effect->effectClipId);
    ASSERT_NE(clip, nullptr);
    EXPECT_EQ(clip->frameCount(), 23);
    const PlaceObject2Tag* letter = placementAt(*clip, 0, 1);
    ASSERT_NE(letter, nullptr);
    EXPECT_EQ(letter->name, "ltr");
    // The letter is on the stage from the first frame under its instance name, but fully
    // transparent, so it exists before it can be seen.
    EXPECT_EQ(alphaAt(*clip, 0, 1), 0);
    ASSERT_NE(placementAt(*clip, 0, 2), nullptr);
    EXPECT_EQ(placementAt(*clip, 0, 2)->characterId(), effect->boxClipId);
    // Hidden until the square has arrived, then three flickers to opaque.
    for (int frame = 1; frame <= 10; ++frame) EXPECT_EQ(placementAt(*clip, frame, 1), nullptr) << frame;
    EXPECT_EQ(alphaAt(*clip, 13, 1), 51);
    // The second sample is dimmer than the first, which tells a flicker from a steady fade in.
    EXPECT_EQ(alphaAt(*clip, 16, 1), 26);
    EXPECT_EQ(alphaAt(*clip, 22, 1), 256);
    // The box clip at depth 2 goes in the same frame that leaves the letter opaque and stops the
    // clip.
    EXPECT_EQ(removals(*clip), std::vector<std::string>{"22:2"});
    EXPECT_EQ(stopFrames(*clip), std::vector<int>{22});
  }
}

TEST(CyberEffects, ShortSpeedsLeaveTheLetterOpaqueAndNoEmptyKeyframes) {
  struct Case {
    int32_t speedMs;
    int letterFrames;
  };
  // 200 ms is two frames: T = 0. 300 ms is three: T = 1.
  const Case cases[] = {{200, 2}, {0, 2}, {300, 9}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.speedMs);
    CyberColumnsEffect effect;
    effect.speedMs = c.speedMs;
    CyberMovie built(effect, "cyber-short-" + std::to_string(c.speedMs));
    const DefineSpriteTag* clip = built.movie->sprite(effect.effectClipId);
    ASSERT_NE(clip, nullptr);
    EXPECT_EQ(clip->frameCount(), c.letterFrames);
    // The last placement or move of the letter leaves it opaque.
    int lastAlpha = -1;
    // Scans the whole clip because the frame of the last change moves with T. Starting from -1, a
    // letter that was never placed would fail as well.
    for (int frame = 0; frame < clip->frameCount(); ++frame)
      if (placementAt(*clip, frame, 1) != nullptr) lastAlpha = alphaAt(*clip, frame, 1);
    EXPECT_EQ(lastAlpha, 256);
    CyberFla fla(effect);
    // With T = 0 the steps between the keyframes have no length, and a keyframe written for such a
    // step would have a span of 0. The loop goes over all symbols, not just the box and the
    // letter.
    for (const auto& symbol : fla.document.symbols())
      for (const auto& layer : symbol->timeline()->layers())
        for (const auto& frame : layer->frames()) EXPECT_GE(frame->frameSpan(), 1) << symbol->name();
    // The columns effect uses the boxes' name for this symbol, and for the square too; its
    // animation symbol is the one with a name of its own.
    const FlaSymbol* fx = fla.symbol("CyberBoxes_FX0");
    ASSERT_NE(fx, nullptr);
    EXPECT_EQ(fx->timeline()->layers().at(0)->frames().at(0)->sprites().at(0)->name(), "ltr");
  }
}

TEST(CyberEffects, FlaSymbolsOfBothRunsAndTheLetter) {
  struct Case {
    std::function<std::unique_ptr<CyberBoxesEffect>()> make;
    const char* boxAnim;
    int32_t travel;  // twips
  };
  const Case cases[] = {
      {[] { return std::make_unique<CyberBoxesEffect>(); }, "CyberBoxes_BoxAnim0", 6000},
      {[] { return std::make_unique<CyberColumnsEffect>(); }, "CyberColumns_BoxAnim0", 4000},
  };
  for (const Case& c : cases) {
    auto effect = c.make();
    SCOPED_TRACE(effect->name);
    CyberFla fla(*effect);
    const FlaSymbol* square = fla.symbol("CyberBoxes_Square0");
    ASSERT_NE(square, nullptr);
    EXPECT_EQ(square->kind(), 3);
    const FlaSymbol* box = fla.symbol(c.boxAnim);
    ASSERT_NE(box, nullptr);
    ASSERT_EQ(box->timeline()->layers().size(), 2u);
    const CPicLayer& runs = *box->timeline()->layers().at(0);
    // Nine keyframes a run: seven of T = 3 frames, then two of one frame, which makes 7 x 3 + 2 =
    // 23 frames as in the SWF clip.
    EXPECT_EQ(frameSpans(runs), (std::vector<int32_t>{3, 3, 3, 3, 3, 3, 3, 1, 1, 3, 3, 3, 3, 3, 3, 3, 1, 1}));
    // Where each run starts, scaled as the SWF square, and its stop.
    const struct {
      // This is an index into the keyframes, not a frame number: keyframe 9 begins at frame 23,
      // where run B starts.
      size_t key;
      int32_t x;
    } starts[] = {{0, c.travel}, {9, -c.travel}};
    for (const auto& start : starts) {
      const CPicFrame& key = *runs.frames().at(start.key);
      ASSERT_EQ(key.sprites().size(), 1u);
      const CPicSprite& instance = *key.sprites().at(0);
      EXPECT_EQ(instance.symbolId(), effect->squareId);
      EXPECT_EQ(instance.matrix().translateX, start.x);
      EXPECT_EQ(instance.matrix().scaleX, 27354);
      EXPECT_EQ(key.motionTween(), 1);
      // The ninth keyframe of a run is its last frame, 22 or 45. It is empty and stops, which
      // matches the removal and the stop in the SWF clip.
      const CPicFrame& stop = *runs.frames().at(start.key + 8);
      EXPECT_TRUE(stop.sprites().empty());
      EXPECT_EQ(stop.script().lines(), std::vector<std::string>{"stop();"});
    }
    // Script frame numbers count from 1, so 24 here is the frame that the SWF script calls 23. The
    // condition is the same one as well: a random number above 50 picks run B.
    EXPECT_EQ(box->timeline()->layers().at(1)->frames().at(0)->script().lines(),
              (std::vector<std::string>{"if (random(100) > 50){", "\tgotoAndPlay(24);", "}"}));

    const FlaSymbol* fx = fla.symbol("CyberBoxes_FX0");
    ASSERT_NE(fx, nullptr);
    EXPECT_EQ(fx->getId(), effect->effectClipId);
    EXPECT_EQ(layerNames(*fx).at(0), "Letter");
    const CPicLayer& letter = *fx->timeline()->layers().at(0);
    // The keyframes begin at frames 0, 10, 13, 16, 19 and 22. The long first span is the wait for
    // the square, and the last single frame holds the stop.
    EXPECT_EQ(frameSpans(letter), (std::vector<int32_t>{10, 3, 3, 3, 3, 1}));
    EXPECT_EQ(letter.frames().at(0)->sprites().at(0)->name(), "ltr");
    EXPECT_EQ(letter.frames().back()->script().lines(), std::vector<std::string>{"stop();"});
    const CPicLayer& boxes = *fx->timeline()->layers().at(1);
    // The box covers frames 0 to 21 and is gone in frame 22, the frame of the SWF clip's removal.
    EXPECT_EQ(frameSpans(boxes), std::vector<int32_t>{22});
    EXPECT_EQ(boxes.frames().at(0)->sprites().at(0)->symbolId(), effect->boxClipId);
  }
}

TEST(CyberEffects, AttributesReadBackAsGiven) {
  struct Case {
    std::function<std::unique_ptr<TextEffect>()> make;
    const char* attributes;
    const char* written;
  };
  // An attribute that is not given comes out with its default, so the first two rows also pin the
  // defaults: 300 for the boxes' distance and 200 for the columns'. The expected texts leave out
  // the closing quote of their last value. For the two extreme rows, the largest distance whose
  // twips fit 32 bits is 107374182.
  const Case cases[] = {
      {[] { return std::make_unique<CyberBoxesEffect>(); }, "",
       "\" apply=\"letter\" apply_delay=\"200\" display=\"left_to_right\" speed=\"800\" distance=\"300"},
      {[] { return std::make_unique<CyberColumnsEffect>(); }, "speed=\"1200\"",
       "\" apply=\"letter\" apply_delay=\"200\" display=\"left_to_right\" speed=\"1200\" distance=\"200"},
      {[] { return std::make_unique<CyberBoxesEffect>(); }, "speed=\"500\" distance=\"-40\"",
       "speed=\"500\" distance=\"-40"},
      // Kept as read: the builds take the travel as far as twenty times it fits 32 bits.
      {[] { return std::make_unique<CyberColumnsEffect>(); }, "distance=\"2147483647\"",
       "distance=\"2147483647"},
      {[] { return std::make_unique<CyberBoxesEffect>(); }, "distance=\"-2147483648\"",
       "distance=\"-2147483648"},
  };
  for (const Case& c : cases) {
    auto effect = c.make();
    SCOPED_TRACE(effect->name + " " + c.attributes);
    expectAttributesReadBack(*effect, c.attributes, c.written);
  }
}

TEST(CyberEffects, AMissingSquareLeavesTheRunsEmptyAndTheLettersIn) {
  // A module without stored movies stands in for a plug-in given a wrong module name.
  const PathString path("/nonexistent/quillora-without-cyber-square.so");
  // The module name is global state, so it must be set before the movie is built, and both calls
  // are undone before the first check in this test's body. An assertion that ends the test early
  // then leaves nothing behind for the tests that follow.
  registerResourceModule(path, {});
  setXdasModuleName(path.str());
  CyberBoxesEffect effect;
  CyberMovie built(effect, "cyber-missing");
  setXdasModuleName({});
  unregisterResourceModule(path);
  // An id of 0 means that no square was made, so nothing may be placed under it.
  EXPECT_EQ(effect.squareId, 0);
  const std::set<uint16_t> defined = built.defined();
  for (const auto& tag : built.movie->tags) {
    const auto* sprite = dynamic_cast<const DefineSpriteTag*>(tag.get());
    if (sprite == nullptr) continue;
    for (const FrameTag& entry : framedTags(*sprite)) {
      const auto* place = dynamic_cast<const PlaceObject2Tag*>(entry.tag);
      // Moves act on what already stands at the depth, so just the new placements are held against
      // the defined characters. A placement of the missing square would show up here as an
      // undefined id.
      if (place == nullptr || place->move) continue;
      EXPECT_EQ(defined.count(place->characterId()), 1u) << "sprite " << sprite->getId();
    }
  }
  const DefineSpriteTag* box = built.movie->sprite(effect.boxClipId);
  ASSERT_NE(box, nullptr);
  // The runs keep their length and their stops without a square, so the timing of the clip does
  // not depend on the stored shape.
  EXPECT_EQ(stopFrames(*box), (std::vector<int>{22, 45}));
  // The skip returns from the test, so the checks that need no outside tools have to stay above
  // it.
  if (!swfCheckTools()) GTEST_SKIP() << "the SWF checking tools are not installed";
  EXPECT_EQ(strictParseFailures({built.path}), "");
}

TEST(CyberEffects, TalkShowsARandomGlyphThenTheLetterFadesOutAndIn) {
  CyberTalkEffect effect;
  CyberMovie built(effect, "cyber-talk");
  EXPECT_EQ(effect.durationFrames(), 25);
  EXPECT_EQ(effect.durationMs(), 2000);

  const auto* dot = built.character<DefineShapeTag>(effect.dotId);
  ASSERT_NE(dot, nullptr);
  EXPECT_EQ(dot->tagCode(), 2);
  ASSERT_NE(dot->bounds(), nullptr);
  // The dot is 40 twips, or 2 pixels, wide and centred on its origin, so the placements below give
  // the centres of the dots.
  EXPECT_EQ(dot->bounds()->xmin, -20);
  EXPECT_EQ(dot->bounds()->xmax, 20);

  // Each frame shows its own pattern, having first taken off what the frames before left.
  const DefineSpriteTag* glyph = built.movie->sprite(effect.glyphClipId);
  ASSERT_NE(glyph, nullptr);
  EXPECT_EQ(glyph->frameCount(), 8);
  // A stop in each of the eight frames holds the clip on the pattern it was sent to, even though
  // the script that picks one says play.
  EXPECT_EQ(stopFrames(*glyph), (std::vector<int>{0, 1, 2, 3, 4, 5, 6, 7}));
  struct Frame {
    int frame;
    std::vector<std::pair<int32_t, int32_t>> dots;
    std::vector<std::string> removed;
  };
  // Dots sit on a grid of 60 twips. The removals reach up to the largest dot count of all earlier
  // frames, not of the last one: frame 3 has a single dot, yet frame 4 clears depths 1 to 4,
  // because frame 0 used four. Frame 7 clears seven because of the seven dots in frame 4.
  const Frame frames[] = {
      {0, {{0, 0}, {60, 0}, {0, 60}, {60, 60}}, {}},
      {1, {{0, 0}, {0, 60}, {60, 60}}, {"1:1", "1:2", "1:3", "1:4"}},
      {3, {{0, 120}}, {"3:1", "3:2", "3:3", "3:4"}},
      {4,
       {{-60, -60}, {0, -60}, {60, -60}, {120, -60}, {60, 0}, {60, 60}, {120, 60}},
       {"4:1", "4:2", "4:3", "4:4"}},
      {7,
       {{-60, -60}, {0, -60}, {-60, 0}, {-60, 60}, {0, 60}},
       {"7:1", "7:2", "7:3", "7:4", "7:5", "7:6", "7:7"}},
  };
  for (const Frame& f : frames) {
    SCOPED_TRACE(f.frame);
    std::vector<std::pair<int32_t, int32_t>> dots;
    for (const FrameTag& entry : framedTags(*glyph)) {
      const auto* place = dynamic_cast<const PlaceObject2Tag*>(entry.tag);
      if (entry.frame != f.frame || place == nullptr) continue;
      EXPECT_EQ(place->characterId(), effect.dotId);
      // Depths run from 1 without gaps in the order of the dots, which is what lets a later frame
      // clear them by counting.
      EXPECT_EQ(place->depth, dots.size() + 1);
      dots.emplace_back(place->matrix()->translateX, place->matrix()->translateY);
    }
    EXPECT_EQ(dots, f.dots);
    std::vector<std::string> removed;
    // The colon belongs to the prefix, so that frame 1 would not also match a frame 10.
    for (const std::string& r : removals(*glyph))
      if (r.starts_with(std::to_string(f.frame) + ":")) removed.push_back(r);
    EXPECT_EQ(removed, f.removed);
  }

  const DefineSpriteTag* clip = built.movie->sprite(effect.effectClipId);
  ASSERT_NE(clip, nullptr);
  // A fade of 500 ms is 6 frames at 12 fps. The glyph is transparent at frame 6 and opaque at 12,
  // the letter takes over at 13, is transparent at 19 and opaque at 25, which makes 26 frames.
  EXPECT_EQ(clip->frameCount(), 26);
  const auto scripts = spriteScripts(*clip);
  ASSERT_EQ(scripts.size(), 3u);
  EXPECT_EQ(scripts[0].first, 0);
  // The script aims at the glyph by its instance name, sends it to a random frame and then sets
  // the target back to the clip itself. The name has to match the one given to the placement at
  // depth 1.
  EXPECT_EQ(scriptText(*scripts[0].second), "target(cyberltr) push(7) rand goto2(play) target()");
  EXPECT_EQ(scripts[1].first, 13);
  // Copies the clip's own variable into the letter's instance. It runs in frame 13 because that is
  // where the instance "ltr" is placed.
  EXPECT_EQ(scriptText(*scripts[1].second), "push(\"ltr:dummyletter\",\"dummyletter\") getvar setvar");
  EXPECT_EQ(stopFrames(*clip), std::vector<int>{25});
  const PlaceObject2Tag* shown = placementAt(*clip, 0, 1);
  ASSERT_NE(shown, nullptr);
  EXPECT_EQ(shown->name, "cyberltr");
  EXPECT_EQ(shown->characterId(), effect.glyphClipId);
  ASSERT_NE(shown->matrix(), nullptr);
  EXPECT_EQ(shown->matrix()->scaleX, 78643);  // 24 points x 0.05
  EXPECT_EQ(alphaAt(*clip, 6, 1), 0);
  EXPECT_EQ(alphaAt(*clip, 12, 1), 256);
  // The glyph leaves depth 1 in the frame that brings the letter in at depth 2, so the two are not
  // shown together.
  EXPECT_EQ(removals(*clip), std::vector<std::string>{"13:1"});
  const PlaceObject2Tag* letter = placementAt(*clip, 13, 2);
  ASSERT_NE(letter, nullptr);
  EXPECT_EQ(letter->name, "ltr");
  EXPECT_EQ(letter->characterId(), effect.letterClipId);
  EXPECT_EQ(alphaAt(*clip, 19, 2), 0);
  EXPECT_EQ(alphaAt(*clip, 25, 2), 256);
  // The letter's character goes to the instance itself.
  bool toInstance = false;
  for (const auto& tag : built.movie->tags)
    if (const auto* sprite = dynamic_cast<const DefineSpriteTag*>(tag.get()))
      for (const auto& [frame, script] : spriteScripts(*sprite))
        toInstance = toInstance || scriptText(*script).find("\"ltr_0:dummyletter\"") != std::string::npos;
  // The sprite that holds this script is not known by id here, so all sprites are searched and one
  // match is enough.
  EXPECT_TRUE(toInstance);

  CyberFla fla(effect);
  const FlaSymbol* dotSymbol = fla.symbol("CyberTalk_Dot0");
  ASSERT_NE(dotSymbol, nullptr);
  // From here on the ids kept in the effect are compared with the FLA symbols; the checks of the
  // SWF ids were done before the FLA build.
  EXPECT_EQ(dotSymbol->getId(), effect.dotId);
  const FlaSymbol* glyphSymbol = fla.symbol("CyberTalk_Symbol0");
  ASSERT_NE(glyphSymbol, nullptr);
  const CPicLayer& patterns = *glyphSymbol->timeline()->layers().at(0);
  std::vector<size_t> dotsPerFrame;
  for (const auto& keyframe : patterns.frames()) {
    dotsPerFrame.push_back(keyframe->sprites().size());
    EXPECT_EQ(keyframe->script().lines(), std::vector<std::string>{"stop();"});
  }
  // Frames 2, 5 and 6 are not in the SWF table above; for them the FLA dot counts are checked
  // here.
  EXPECT_EQ(dotsPerFrame, (std::vector<size_t>{4, 3, 3, 1, 7, 6, 6, 5}));
  const CPicSprite& corner = *patterns.frames().at(7)->sprites().at(0);
  EXPECT_EQ(corner.x(), -60);
  EXPECT_EQ(corner.y(), -60);
  const FlaSymbol* fx = fla.symbol("CyberTalk_FX0");
  ASSERT_NE(fx, nullptr);
  ASSERT_EQ(fx->timeline()->layers().size(), 2u);
  const CPicLayer& glyphs = *fx->timeline()->layers().at(0);
  // The glyph's layer ends after 6 + 6 + 1 = 13 frames, exactly the length of the empty first span
  // on the letter's layer.
  EXPECT_EQ(frameSpans(glyphs), (std::vector<int32_t>{6, 6, 1}));
  EXPECT_EQ(glyphs.frames().at(0)->sprites().at(0)->name(), "cyberltr");
  EXPECT_EQ(glyphs.frames().at(0)->script().lines(),
            (std::vector<std::string>{"tellTarget( \"cyberltr\") {", "\tgotoAndPlay( random(7));", "}"}));
  const CPicLayer& letters = *fx->timeline()->layers().at(1);
  EXPECT_EQ(frameSpans(letters), (std::vector<int32_t>{13, 6, 6, 1}));
  EXPECT_TRUE(letters.frames().at(0)->sprites().empty());
  EXPECT_EQ(letters.frames().at(1)->sprites().at(0)->name(), "ltr");
  EXPECT_EQ(letters.frames().at(1)->script().lines(),
            std::vector<std::string>{"ltr.dummyletter = dummyletter;"});
  // The fourth keyframe begins at 13 + 6 + 6 = 25, the frame where the SWF clip stops.
  EXPECT_EQ(letters.frames().at(3)->script().lines(), std::vector<std::string>{"stop();"});
}

TEST(CyberEffects, TalkWithoutFadesShowsTheLetterAtOnce) {
  CyberTalkEffect effect;
  effect.fadeSpeedMs = 0;
  CyberMovie built(effect, "cyber-talk-short");
  const DefineSpriteTag* clip = built.movie->sprite(effect.effectClipId);
  ASSERT_NE(clip, nullptr);
  // With fades of no frames, what is left is one frame for the glyph and one for the letter.
  EXPECT_EQ(clip->frameCount(), 2);
  EXPECT_EQ(removals(*clip), std::vector<std::string>{"1:1"});
  EXPECT_EQ(alphaAt(*clip, 1, 2), 256);
  EXPECT_EQ(stopFrames(*clip), std::vector<int>{1});
  CyberFla fla(effect);
  const FlaSymbol* fx = fla.symbol("CyberTalk_FX0");
  ASSERT_NE(fx, nullptr);
  const CPicLayer& glyphs = *fx->timeline()->layers().at(0);
  EXPECT_EQ(frameSpans(glyphs), std::vector<int32_t>{1});
  EXPECT_EQ(glyphs.frames().at(0)->sprites().at(0)->name(), "cyberltr");
  EXPECT_EQ(glyphs.frames().at(0)->script().lines().size(), 3u);
  const CPicLayer& letters = *fx->timeline()->layers().at(1);
  EXPECT_EQ(frameSpans(letters), (std::vector<int32_t>{1, 1}));
  EXPECT_EQ(letters.frames().at(1)->sprites().at(0)->name(), "ltr");
  // The letter's first keyframe is now also its last, so the copying of the variable and the stop
  // share one script, with the copy first.
  EXPECT_EQ(letters.frames().at(1)->script().lines(),
            (std::vector<std::string>{"ltr.dummyletter = dummyletter;", "stop();"}));
}

TEST(CyberEffects, TalkColourReadsBackThroughTheSameBits) {
  struct Case {
    const char* attributes;
    const char* written;
  };
  // The value is written as an unsigned 32-bit number: -1 has all bits set and comes back as
  // 4294967295. 2147483648 has just the top bit set, which a signed 32-bit limit would cut off.
  const Case cases[] = {
      {"",
       "\" apply=\"letter\" apply_delay=\"100\" display=\"left_to_right\" fade_speed=\"500\" "
       "glow_color=\"4294967295"},
      {"fade_speed=\"750\" glow_color=\"65280\"", "fade_speed=\"750\" glow_color=\"65280"},
      {"glow_color=\"4294967295\"", "glow_color=\"4294967295"},
      {"glow_color=\"-1\"", "glow_color=\"4294967295"},
      {"glow_color=\"2147483648\"", "glow_color=\"2147483648"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.attributes);
    CyberTalkEffect effect;
    expectAttributesReadBack(effect, c.attributes, c.written);
  }
  // The colour is not drawn: the dots stay white whatever it is.
  CyberTalkEffect red;
  // Any colour other than the default would do here: it makes sure that white dots are not simply
  // the default glow colour being drawn.
  red.glowColor = 0x0000FF;
  CyberMovie built(red, "cyber-talk-red");
  const auto* dot = built.character<DefineShapeTag>(red.dotId);
  ASSERT_NE(dot, nullptr);
  const auto& fills = dot->shape()->fillStyles()->styles;
  ASSERT_EQ(fills.size(), 1u);
  ASSERT_NE(fills[0]->color, nullptr);
  EXPECT_EQ(fills[0]->color->red, 255);
  EXPECT_EQ(fills[0]->color->green, 255);
  EXPECT_EQ(fills[0]->color->blue, 255);
}
