// The letter entrances whose clip picks its path when it starts ("Alternate", "Alternate
// Random", "Criss Cross", "From Anywhere") and "Collision", whose letters drift into their
// places by frame scripts: their effect clips in SWF and FLA, the letters' placements and
// their XML.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <typeinfo>
#include <vector>

#include "effects/EffectTestSupport.h"
#include "effects/LetterTweenTestSupport.h"
#include "effects/ScriptTestSupport.h"
#include "effects/bounce_motion_stretch/AlternateEffect.h"
#include "effects/bounce_motion_stretch/AlternateRandomEffect.h"
#include "effects/bounce_motion_stretch/CollisionEffect.h"
#include "effects/bounce_motion_stretch/CrissCrossEffect.h"
#include "effects/bounce_motion_stretch/FromAnywhereEffect.h"
#include "effects/exit_entrance/NoneOutEffect.h"
#include "engine/EffectRegistry.h"
#include "engine/ItemBuildFixture.h"
#include "fla/CPicFrame.h"
#include "fla/CPicLayer.h"
#include "fla/CPicSprite.h"
#include "fla/FlaDocument.h"
#include "fla/FlaScript.h"
#include "fla/FlaSymbol.h"
#include "fla/FlaTimeline.h"
#include "swf/actions/ActionCode.h"

using namespace quillora;
using namespace quillora::test;
namespace fs = std::filesystem;

namespace {

using Lines = std::vector<std::string>;

// The effect's clip in a movie of its own, of the item "abcd".
struct PathClip {
  // The clip can be looked up only after writeStageMovie has run, since effectClipId is read from
  // the effect that was just built. Google Test's ASSERT macros return from the function and so
  // cannot stand in a constructor. The EXPECTs here only record a failure, and each test asserts
  // clip again before it dereferences it.
  PathClip(TextEffect& effect, const std::string& stem, const std::string& text = "abcd")
      : path(scratchFolder() / (stem + ".swf")) {
    SmallItem item(text);
    id = writeStageMovie(item, effect, path);
    movie.emplace(path);
    clip = movie->sprite(effect.effectClipId);
    itemSprite = movie->sprite(id);
    EXPECT_NE(clip, nullptr);
    EXPECT_NE(itemSprite, nullptr);
  }
  // The scripts of a sprite as text, by frame.
  static std::vector<std::pair<int, std::string>> scripts(const DefineSpriteTag& sprite) {
    // Keeps the order of the tags, and two scripts in one frame stay two entries. front() is
    // therefore the first script of the clip, not a merged text of its first frame.
    std::vector<std::pair<int, std::string>> result;
    for (const auto& [frame, script] : spriteScripts(sprite)) result.emplace_back(frame, scriptText(*script));
    return result;
  }
  fs::path path;
  uint16_t id = 0;
  // Optional because the reader needs a finished file: it is emplaced after the movie has been
  // written. clip and itemSprite are plain pointers got from it, so they are of use only while
  // this object lives.
  std::optional<ReadMovie> movie;
  const DefineSpriteTag* clip = nullptr;
  const DefineSpriteTag* itemSprite = nullptr;
};

// The effect's symbol and the item's symbol in an FLA document at 12 fps.
struct PathSymbol {
  // Rate, stage size and letter symbols go into the document before buildFlaItem runs. Both
  // symbols are looked up afterwards by the ids that the build gives back, one as its result and
  // one in effectClipId.
  explicit PathSymbol(TextEffect& effect, const std::string& text = "abcd") : document(FlaFormat::V7) {
    SmallItem item(text);
    document.setFrameRate(kFps);
    document.setSize(kStageWidthPx, kStageHeightPx, FlaDocument::kPixels);
    item.fonts.addFlaLetterSymbols(document);
    const uint16_t itemId = effect.buildFlaItem(item.item, item.source, document);
    itemSymbol = document.findSymbol(itemId);
    symbol = document.findSymbol(effect.effectClipId);
    EXPECT_NE(symbol, nullptr);
    EXPECT_NE(itemSymbol, nullptr);
  }
  // Needs a symbol that was found, which is why the tests assert it first. An index past the last
  // layer throws from at() instead of reading beyond the list.
  const CPicLayer* layer(size_t index) const { return symbol->timeline()->layers().at(index).get(); }
  // Every script line of the item symbol's keyframes.
  Lines itemLines() const {
    // Layer and frame are lost in the flat list, so a match proves only that some keyframe of the
    // item holds the line, not when it runs.
    Lines lines;
    for (const auto& layer : itemSymbol->timeline()->layers())
      for (const auto& frame : layer->frames())
        for (const std::string& line : frame->script().lines()) lines.push_back(line);
    return lines;
  }
  FlaDocument document;
  const FlaSymbol* symbol = nullptr;
  const FlaSymbol* itemSymbol = nullptr;
};

// One entry per keyframe, so the running sum gives the frame where each starts: {24, 1, 24, 1}
// means keyframes at 0, 24, 25 and 49 in a clip of 50 frames.
std::vector<int32_t> spansOf(const CPicLayer& layer) {
  std::vector<int32_t> result;
  for (const auto& frame : layer.frames()) result.push_back(frame->frameSpan());
  return result;
}

// Compares whole lines, so a missing semicolon or an extra blank counts as absent.
bool contains(const Lines& lines, const std::string& line) {
  return std::find(lines.begin(), lines.end(), line) != lines.end();
}

// scriptText has no word for these two actions and prints their code as a decimal number. The
// expected texts below are put together from the same number.
const std::string kEquals2 = std::to_string(ActionCode::Equals2);
const std::string kDivide = std::to_string(ActionCode::Divide);

// Both effects share one clip layout and differ in the test that picks the path, so a table runs
// them through the same checks. In bytecode the test is negated and the branch skips goto (5
// bytes) and play (1 byte), hence +6: a letter that fails the test plays on from frame 0. For the
// random one, less2 compares 50 < random(100), which holds for 51 to 99.
TEST(ScriptPathEffects, AlternateJumpsToTheMoveFromBelowForOddLetters) {
  const struct {
    const char* name;
    std::function<std::unique_ptr<TextEffect>()> make;
    std::string test;
    std::string flaTest;
    bool tellsAltup;
  } cases[] = {
      {"Alternate", [] { return std::make_unique<AlternateEffect>(); },
       "push(\"altup\") getvar push(1) " + kEquals2 + " not if(+6) goto(25) play", "if (altup == 1) {", true},
      {"Alternate Random", [] { return std::make_unique<AlternateRandomEffect>(); },
       "push(50,100) rand less2 not if(+6) goto(25) play", "if (random(100) > 50) {", false},
  };
  int index = 0;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    auto effect = c.make();
    // The running index gives each case a movie file of its own.
    PathClip swf(*effect, "ScriptPath_Alternate" + std::to_string(index++));
    ASSERT_NE(swf.clip, nullptr);
    EXPECT_EQ(swf.clip->frameCount(), 50);
    const auto scripts = spriteScripts(*swf.clip);
    ASSERT_FALSE(scripts.empty());
    EXPECT_EQ(scripts.front().first, 0);
    EXPECT_EQ(scriptText(*scripts.front().second), c.test);
    EXPECT_EQ(branchesOffRecords(*scripts.front().second), "");
    // Each path takes 25 frames, 0 to 24 and 25 to 49, and stops on its last one. Without the stop
    // at 24 the first path would run on into the second.
    EXPECT_EQ(stopFrames(*swf.clip), (std::vector<int>{24, 49}));
    // From 100 pixels above, faint, to the place; then from below.
    const auto states = clipStates(*swf.clip);
    // Positions are in twips, 20 to the pixel, so 100 pixels are 2000. Scale 0x10000 is 1.0 in
    // 16.16 fixed point, and alpha runs from 0 to 256 for fully opaque.
    EXPECT_EQ(states.at(0), (LetterState{0, -2000, 0x10000, 0x10000, 0}));
    EXPECT_EQ(states.at(24), (LetterState{0, 0, 0x10000, 0x10000, 256}));
    EXPECT_EQ(states.at(25), (LetterState{0, 2000, 0x10000, 0x10000, 0}));
    EXPECT_EQ(states.at(49), (LetterState{0, 0, 0x10000, 0x10000, 256}));

    // Only "Alternate" tells each letter its altup: 0, 1, 0, 1.
    std::string told;
    // All the item's scripts are joined, so the search does not depend on the frame in which a
    // letter is told. For "Alternate Random" the same four texts must be missing.
    for (const auto& [frame, text] : PathClip::scripts(*swf.itemSprite)) told += text + "\n";
    for (int i = 0; i < 4; ++i) {
      const std::string altup =
          "\"ltr_" + std::to_string(i) + ":altup\"," + std::to_string(i % 2) + ") setvar";
      EXPECT_EQ(told.find(altup) != std::string::npos, c.tellsAltup) << altup;
    }

    PathSymbol fla(*effect);
    ASSERT_NE(fla.symbol, nullptr);
    EXPECT_EQ(fla.symbol->name(), "Alternate_FX0");
    // Keyframe 2 starts at 24 + 1 = 25, the first frame of the path from below.
    EXPECT_EQ(spansOf(*fla.layer(0)), (std::vector<int32_t>{24, 1, 24, 1}));
    EXPECT_EQ(fla.layer(0)->frames()[2]->sprites().at(0)->y(), 2000);
    // The script keyframes fall on frames 0, 24 and 49: the test, then the two frames where the
    // SWF clip stops. gotoAndPlay counts frames from 1, so its 26 is the goto(25) of the bytecode.
    EXPECT_EQ(spansOf(*fla.layer(1)), (std::vector<int32_t>{24, 25, 1}));
    EXPECT_EQ(fla.layer(1)->frames()[0]->script().lines(), (Lines{c.flaTest, "gotoAndPlay(26);", "}"}));
    EXPECT_EQ(contains(fla.itemLines(), "ltr_1.altup = 1;"), c.tellsAltup);
  }
}

// The clip holds three paths of 13 frames. The opening script gives random(3) * 13 + 1, that is 1,
// 14 or 27 counted from 1, which are frames 0, 13 and 26 in the table of starts. Changing the
// length of a path means changing the factor 13, the stops and the starts together.
TEST(ScriptPathEffects, CrissCrossFliesInWithTrailsThatShowTheLetter) {
  CrissCrossEffect effect;
  PathClip swf(effect, "ScriptPath_CrissCross", "a");
  ASSERT_NE(swf.clip, nullptr);
  EXPECT_EQ(swf.clip->frameCount(), 39);
  const auto scripts = PathClip::scripts(*swf.clip);
  ASSERT_FALSE(scripts.empty());
  EXPECT_EQ(scripts.front().second, "push(3) rand push(13) mul push(1) add2 goto2(play)");
  EXPECT_EQ(stopFrames(*swf.clip), (std::vector<int>{12, 25, 38}));
  // X0 = 1000, Y0 = 2100 and L = 40 twips: lead and trails start along the diagonal of
  // each path, the trails told what the letter shows.
  const struct {
    int frame;
    int32_t x;
    int32_t y;
  } starts[] = {{0, 1000, -2100}, {13, 1000, 2100}, {26, -1000, -2100}};
  for (const auto& s : starts) {
    SCOPED_TRACE(s.frame);
    for (uint16_t depth = 1; depth <= 4; ++depth) {
      // There is no break, so the last placement at this depth in the frame is the one compared.
      // It stays null if the path does not place this depth afresh.
      const PlaceObject2Tag* start = nullptr;
      for (const FrameTag& entry : framedTags(*swf.clip))
        if (const auto* place = dynamic_cast<const PlaceObject2Tag*>(entry.tag))
          if (entry.frame == s.frame && place->depth == depth) start = place;
      ASSERT_NE(start, nullptr) << depth;
      // k is 0 for the lead and 1 to 3 for the trails. The signs push each one further from the
      // place: in frame 0 at depth 3, k is 2, giving x = 1000 + 80 = 1080 and y = -2100 - 80 =
      // -2180.
      const int32_t k = depth - 1;
      const int32_t sx = s.x > 0 ? 1 : -1;
      const int32_t sy = s.y > 0 ? 1 : -1;
      EXPECT_EQ(start->matrix()->translateX, s.x + sx * 40 * k);
      EXPECT_EQ(start->matrix()->translateY, s.y + sy * 40 * k);
      // The lead starts at 26 of 256, about a tenth, while the trails start invisible.
      EXPECT_EQ(start->colorTransform()->alphaMultiplier, depth == 1 ? 26 : 0);
      if (depth > 1) {
        EXPECT_EQ(start->name, "trail" + std::to_string(k));
        EXPECT_EQ(start->hasRatio, s.frame > 0);
      }
    }
    // The copy has to happen in the frame that places the trails, once for each path, because
    // every path has its own placements. Only trail3 is looked for, standing for the others.
    bool copied = false;
    for (const auto& [frame, text] : scripts)
      copied = copied ||
               (frame == s.frame && text == "push(\"trail3:dummyletter\",\"ltr:dummyletter\") getvar setvar");
    EXPECT_TRUE(copied);
  }
  // The lead is in place one frame before the stop at 12.
  EXPECT_EQ(clipStates(*swf.clip).at(11), (LetterState{0, 0, 0x10000, 0x10000, 256}));
  // Each entry is frame:depth. The trails at depths 2 to 4 go in the very frame that stops, so
  // only the lead at depth 1 is left standing.
  EXPECT_EQ(removals(*swf.clip), (std::vector<std::string>{"12:2", "12:3", "12:4", "25:2", "25:3", "25:4",
                                                           "38:2", "38:3", "38:4"}));

  PathSymbol fla(effect, "a");
  ASSERT_NE(fla.symbol, nullptr);
  EXPECT_EQ(fla.symbol->name(), "CrissCross_FX0");
  ASSERT_EQ(fla.symbol->timeline()->layers().size(), 5u);
  // Three keyframes make up a path, 11 + 1 + 1 = 13 frames. Keyframe 3 therefore opens the second
  // path, and keyframe 2 is the stop frame of the first, where the trail's layer is already empty
  // but still carries the stop.
  EXPECT_EQ(spansOf(*fla.layer(0)), (std::vector<int32_t>{11, 1, 1, 11, 1, 1, 11, 1, 1}));
  EXPECT_EQ(fla.layer(3)->frames()[3]->sprites().at(0)->name(), "trail3");
  EXPECT_EQ(fla.layer(3)->frames()[3]->script().lines(), Lines{"trail3.dummyletter = ltr.dummyletter;"});
  EXPECT_TRUE(fla.layer(3)->frames()[2]->sprites().empty());
  EXPECT_EQ(fla.layer(3)->frames()[2]->script().lines(), Lines{"stop();"});
  EXPECT_EQ(fla.layer(4)->name(), "Actions");
  EXPECT_EQ(fla.layer(4)->frames()[0]->script().lines(), Lines{"gotoAndPlay((random(3)*13)+1);"});
}

// Works like the criss-cross clip with five paths: random(5) * 13 + 1 lands on 1, 14, 27, 40 or
// 53, which are frames 0, 13, 26, 39 and 52 counted from 0. The clip thus needs 5 * 13 = 65
// frames, and each path stops 12 frames after its start.
TEST(ScriptPathEffects, FromAnywhereHoldsFivePathsThatEachComeToRest) {
  FromAnywhereEffect effect;
  PathClip swf(effect, "ScriptPath_FromAnywhere", "a");
  ASSERT_NE(swf.clip, nullptr);
  EXPECT_EQ(swf.clip->frameCount(), 65);
  EXPECT_EQ(PathClip::scripts(*swf.clip).front().second,
            "push(5) rand push(13) mul push(1) add2 goto2(play)");
  EXPECT_EQ(stopFrames(*swf.clip), (std::vector<int>{12, 25, 38, 51, 64}));
  const auto states = clipStates(*swf.clip);
  // A = 2040: path 1 from (1000, -2040), path 5 from (3120, 0); the approach ends 40
  // twips short; every path rests at the place.
  EXPECT_EQ(states.at(0).x, 1000);
  EXPECT_EQ(states.at(0).y, -2040);
  EXPECT_EQ(states.at(0).alpha, 0);
  EXPECT_EQ(states.at(8).y, -40);
  EXPECT_EQ(states.at(8).alpha, 256);
  EXPECT_EQ(states.at(52).x, 3120);
  EXPECT_EQ(states.at(52).y, 0);
  EXPECT_EQ(states.at(60).x, 40);
  for (const int rest : {12, 25, 38, 51, 64})
    EXPECT_EQ(states.at(rest), (LetterState{0, 0, 0x10000, 0x10000, 256}));

  PathSymbol fla(effect, "a");
  ASSERT_NE(fla.symbol, nullptr);
  EXPECT_EQ(fla.symbol->name(), "FromAnywhere_FX0");
  const CPicLayer& letters = *fla.layer(0);
  // Three keyframes for each of the five paths, so keyframe 12 opens the fifth. The FLA has
  // distances of its own: it starts at -2100 and 3300 where the SWF has -2040 and 3120, so the two
  // sets of numbers cannot be shared.
  ASSERT_EQ(letters.frames().size(), 15u);
  EXPECT_EQ(letters.frames()[0]->frameSpan(), 8);
  EXPECT_EQ(letters.frames()[0]->sprites().at(0)->y(), -2100);
  EXPECT_EQ(letters.frames()[1]->sprites().at(0)->y(), -100);
  EXPECT_EQ(letters.frames()[12]->sprites().at(0)->x(), 3300);
  EXPECT_EQ(fla.layer(1)->name(), "Actions");
  // Script keyframes start at 0, 12, 25, 38, 51 and 64: the random jump and then the five stop
  // frames.
  EXPECT_EQ(spansOf(*fla.layer(1)), (std::vector<int32_t>{12, 13, 13, 13, 13, 1}));
  EXPECT_EQ(fla.layer(1)->frames()[0]->script().lines(), Lines{"gotoAndPlay((random(5)*13)+1);"});
}

// A flight too short for a frame of its own leaves the letter standing in its place, in
// every path effect.
TEST(ScriptPathEffects, NoFramesToMoveInLeaveTheLetterInItsPlace) {
  const std::function<std::unique_ptr<ScriptPathEffect>()> makers[] = {
      [] { return std::make_unique<AlternateEffect>(); }, [] { return std::make_unique<CrissCrossEffect>(); },
      [] { return std::make_unique<FromAnywhereEffect>(); }};
  int index = 0;
  for (const auto& make : makers) {
    auto effect = make();
    SCOPED_TRACE(effect->name);
    // At 12 fps, 40 ms is 0.48 of a frame, less than one step of movement. The last frame must
    // still show the letter unmoved and opaque, and a stop must remain or the clip would loop.
    effect->speedMs = 40;
    PathClip swf(*effect, "ScriptPath_Short" + std::to_string(index++), "a");
    ASSERT_NE(swf.clip, nullptr);
    EXPECT_EQ(clipStates(*swf.clip).back(), (LetterState{0, 0, 0x10000, 0x10000, 256}));
    EXPECT_FALSE(stopFrames(*swf.clip).empty());
  }
}

// Two movements overlap here. The timeline flies the letter in and bounces it in y, while frame
// scripts shift the instance in x from the origin to its place. The scripts start in frame 12,
// when the flight is over, and end in 35, just before the clip stops in 36.
TEST(ScriptPathEffects, CollisionDriftsEachLetterByItsDistance) {
  CollisionEffect effect;
  EXPECT_EQ(effect.applyUnit, TextEffect::kWord);
  PathClip swf(effect, "ScriptPath_Collision");
  ASSERT_NE(swf.clip, nullptr);
  EXPECT_EQ(effect.durationFrames(), 36);
  EXPECT_EQ(effect.durationMs(), 3200);
  EXPECT_EQ(swf.clip->frameCount(), 37);
  EXPECT_EQ(stopFrames(*swf.clip), std::vector<int>{36});
  const auto states = clipStates(*swf.clip);
  EXPECT_EQ(states.at(0), (LetterState{-6400, 0, 0x10000, 0x10000, 0}));
  EXPECT_EQ(states.at(12), (LetterState{0, 0, 0x10000, 0x10000, 256}));
  // The bounce peaks halve each time: 800, 400 and 200 twips, or 40, 20 and 10 pixels.
  EXPECT_EQ(states.at(19).y, -800);
  EXPECT_EQ(states.at(29).y, -400);
  EXPECT_EQ(states.at(34).y, -200);
  EXPECT_EQ(states.at(36).y, 0);
  // 24 drift scripts in frames 12 to 35, the first working out the step.
  const auto scripts = PathClip::scripts(*swf.clip);
  std::vector<int> driftFrames;
  // Setting a property marks a drift script and leaves out the one that stops the clip.
  for (const auto& [frame, text] : scripts)
    if (text.find("setprop") != std::string::npos) driftFrames.push_back(frame);
  ASSERT_EQ(driftFrames.size(), 24u);
  EXPECT_EQ(driftFrames.front(), 12);
  EXPECT_EQ(driftFrames.back(), 35);
  // The first script divides the distance by 24 once and keeps the step in bncstp. Letter 1 has 90
  // pixels to go, so it moves 3.75 a frame and arrives after 24 frames, at the same time as its
  // neighbours. Property 0 is _x, pushed as a double to read it and as a float to set it.
  EXPECT_EQ(scripts.at(0).second,
            "pool(bncstp,bncdst,xpos,this) push(c0,c1) getvar push(24) " + kDivide +
                " setvar push(c2,c3) getvar push(d0) getprop push(c0) getvar add2 setvar push(c3) getvar "
                "push(f0,c2) getvar setprop");
  // Relies on bncstp left by the first script, so it cannot run before it. The pool has another
  // order here: c0 is xpos, where the first script had bncstp, so each cN has to be read against
  // its own pool.
  EXPECT_EQ(scripts.at(1).second,
            "pool(xpos,this,bncstp) push(c0,c1) getvar push(d0) getprop push(c2) getvar add2 setvar push(c1) "
            "getvar push(f0,c0) getvar setprop");

  // Every instance stands at the origin, told its distance from there in pixels; the exit
  // finds the letter at its own place.
  std::string told;
  for (const auto& [frame, text] : PathClip::scripts(*swf.itemSprite)) told += text + "\n";
  // The closing bracket in the search text keeps 30 from matching a longer number such as 300.
  for (const auto& [i, pixels] : {std::pair{0, 30}, std::pair{1, 90}, std::pair{3, 210}})
    EXPECT_NE(told.find("\"ltr_" + std::to_string(i) + ":bncdst\"," + std::to_string(pixels) + ")"),
              std::string::npos)
        << i;
  // Only placements that bring in a character are checked; those that merely change an instance
  // already on stage are passed over.
  for (const FrameTag& entry : framedTags(*swf.itemSprite))
    if (const auto* place = dynamic_cast<const PlaceObject2Tag*>(entry.tag))
      if (place->characterSet()) {
        EXPECT_EQ(place->matrix()->translateX, 0);
      }
  ASSERT_EQ(effect.swfPlacements.size(), 4u);
  // 4200 twips are 210 pixels, the distance told to letter 3: the recorded placement keeps the
  // final spot although the instance itself stands at 0.
  EXPECT_EQ(effect.swfPlacements.rbegin()->second->x, 4200);

  PathSymbol fla(effect);
  ASSERT_NE(fla.symbol, nullptr);
  EXPECT_EQ(fla.symbol->name(), "Collision_FX0");
  EXPECT_EQ(fla.layer(0)->name(), "Letter");
  // Keyframes start at 0, 12, 19, 26, 29, 32, 34 and 36, so the peaks at 19, 29 and 34 alternate
  // with landings at 26, 32 and 36.
  EXPECT_EQ(spansOf(*fla.layer(0)), (std::vector<int32_t>{12, 7, 7, 3, 3, 2, 2, 1}));
  EXPECT_EQ(fla.layer(0)->frames()[0]->sprites().at(0)->x(), -6400);
  EXPECT_EQ(fla.layer(0)->frames()[2]->sprites().at(0)->y(), -800);
  EXPECT_EQ(fla.layer(1)->name(), "Actions");
  // One keyframe covers the flight and 24 follow, one for each drift frame. Only the first of
  // these has the division, so it has three lines and the last has two.
  EXPECT_EQ(fla.layer(1)->frames().size(), 25u);
  EXPECT_EQ(
      fla.layer(1)->frames()[1]->script().lines(),
      (Lines{"bncstp = bncdst/24;", "xpos = getProperty(this,_x) + bncstp;", "setProperty(this,_x,xpos);"}));
  EXPECT_EQ(fla.layer(1)->frames()[24]->script().lines().size(), 2u);
  EXPECT_TRUE(contains(fla.itemLines(), "ltr_1.bncdst = 90;"));
}

// Each class's attributes in their order; read back, and kept by a clone.
TEST(ScriptPathEffects, ElementsRoundTripTheirAttributes) {
  // The expected texts begin with the quote that closes whatever came before and end inside the
  // last value. Two of the effects write their time as fade_speed, the others as speed, so the
  // attribute names are part of the check.
  const struct {
    const char* name;
    const char* written;
  } cases[] = {
      {"Alternate",
       "\" apply=\"letter\" apply_delay=\"500\" display=\"left_to_right\" speed=\"1234\" distance=\"-17"},
      {"Alternate Random",
       "\" apply=\"letter\" apply_delay=\"500\" display=\"left_to_right\" fade_speed=\"1234\" "
       "distance=\"-17"},
      {"Criss Cross",
       "\" apply=\"letter\" apply_delay=\"200\" display=\"left_to_right\" speed=\"1234\" distance=\"-17"},
      {"From Anywhere",
       "\" apply=\"letter\" apply_delay=\"200\" display=\"left_to_right\" fade_speed=\"1234\" "
       "distance=\"-17"},
  };
  const fs::path folder = scratchFolder();
  int index = 0;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    BuiltRegistry registry;
    const TextEffect* prototype = EffectRegistry::instance().findEntrance(c.name);
    ASSERT_NE(prototype, nullptr);
    // Works on a clone, so the values set below do not stay behind in the registered prototype for
    // later lookups.
    auto effect = prototype->clone();
    auto& own = dynamic_cast<ScriptPathEffect&>(*effect);
    EXPECT_EQ(own.distance, 100);
    EXPECT_NE(dynamic_cast<const NoneOutEffect*>(own.outEffect.get()), nullptr);
    own.speedMs = 1234;
    own.distance = -17;
    EXPECT_EQ(writtenAttributes([&](XmlWriter& out) { own.writeXml(out); },
                                "path" + std::to_string(index) + ".txt"),
              c.written);
    // The index moves on only here, so the two files of a case share their number, such as
    // path0.txt and path0.fx.
    const fs::path file = folder / ("path" + std::to_string(index++) + ".fx");
    writeElement(own, file);
    TextEffect* read = EffectRegistry::instance().loadEffectFile(PathString(file.string()));
    ASSERT_NE(read, nullptr);
    // typeid of a dereferenced polymorphic object gives its actual class, so reading "Alternate
    // Random" back as "Alternate" would fail.
    EXPECT_EQ(typeid(*read), typeid(own));
    // Checks a clone of the loaded effect, so a value lost either in reading or in cloning shows
    // up.
    const auto copy = read->clone();
    const auto& back = dynamic_cast<const ScriptPathEffect&>(*copy);
    EXPECT_EQ(back.speedMs, 1234);
    EXPECT_EQ(back.distance, -17);
  }

  // Collision saves its speed alone; its bounce time goes only to clones.
  CollisionEffect collision;
  collision.speedMs = 700;
  collision.bounceMs = 900;
  EXPECT_EQ(writtenAttributes([&](XmlWriter& out) { collision.writeXml(out); }, "collision.txt"),
            "\" apply=\"word\" apply_delay=\"500\" display=\"left_to_right\" speed=\"700");
  const auto copy = collision.clone();
  EXPECT_EQ(dynamic_cast<const CollisionEffect&>(*copy).bounceMs, 900);
  EXPECT_EQ(dynamic_cast<const CollisionEffect&>(*copy).speedMs, 700);
}

}  // namespace
