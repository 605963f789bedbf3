// The exits that leave through a clip of their own ("Blur Out", "Skew Off", "Explode",
// "Explode 2") and the spinning exits ("Spin Away", "Spin Out"): the clips' frames and
// scripts, and what each letter's exit puts into the item sprite.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "effects/EffectTestSupport.h"
#include "effects/ExitTestSupport.h"
#include "effects/engine_own/NoneEffect.h"
#include "effects/exit_entrance/BlurOutEffect.h"
#include "effects/exit_entrance/Explode2Effect.h"
#include "effects/exit_entrance/ExplodeEffect.h"
#include "effects/exit_entrance/SkewOffEffect.h"
#include "effects/exit_entrance/SpinAwayEffect.h"
#include "effects/exit_entrance/SpinOutEffect.h"
#include "swf/FixedPoint.h"
#include "swf/SwfColorTransformWithAlpha.h"
#include "swf/SwfMatrix.h"
#include "swf/actions/ActionBranch.h"
#include "swf/actions/ActionCode.h"
#include "swf/actions/ActionConstantPool.h"

using namespace quillora;
using namespace quillora::test;
namespace fs = std::filesystem;

namespace {

// Pi / 180 in full double precision: several tests compare fixed-point matrix entries for exact
// equality, so a shorter constant could shift the last bit and fail them.
constexpr double kRadiansPerDegree = 0.017453292519943295;

// Each movie needs a name of its own, which is why tests that write several append a suffix such
// as "_cw" or the speed.
fs::path exitClipMoviePath(const std::string& name) {
  return scratchFolder() / (name + ".swf");
}

// One letter "A" of "[None]" leaving through the exit; the movie read back.
struct ClipExit {
  ItemFixture fixture{"A"};
  NoneEffect entrance;
  // item and the results of clip() are raw pointers looked up in this movie, so use them only
  // while the ClipExit lives.
  std::unique_ptr<ReadMovie> movie;
  const DefineSpriteTag* item = nullptr;

  // The order matters: the stage size and the exit must be in place before writeMovie() runs, and
  // the movie can be read back only once it is written. Anything else a test wants to vary has to
  // be set on the effect before it is passed in.
  ClipExit(std::unique_ptr<TextEffect> exit, const std::string& name, int stageWidthPx = 400,
           int stageHeightPx = 120) {
    fixture.stageWidthPx = stageWidthPx;
    fixture.stageHeightPx = stageHeightPx;
    entrance.outEffect = std::move(exit);
    const fs::path path = exitClipMoviePath(name);
    const uint16_t id = fixture.writeMovie(entrance, path);
    movie = std::make_unique<ReadMovie>(path);
    item = movie->sprite(id);
  }
  // Takes the ids the effect holds after writing, such as effectClipId or tweenClipId. The tests
  // treat a null result as a clip absent from the movie.
  const DefineSpriteTag* clip(uint16_t id) const { return movie->sprite(id); }
  // The constructor moves the effect into the entrance, so the caller's pointer is empty
  // afterwards and the effect's clip ids are reached through here.
  TextEffect& exit() { return *entrance.outEffect; }
};

// The pushed strings of every DoAction of the sprite, "frame:first entry".
std::vector<std::string> scriptPaths(const DefineSpriteTag& sprite) {
  std::vector<std::string> paths;
  for (const FrameTag& entry : framedTags(sprite)) {
    const auto* script = dynamic_cast<const DoActionTag*>(entry.tag);
    // Guards the access to actions()[0] below. A script whose first action is not a push, such as
    // a lone stop, is left out of the result as well.
    if (script == nullptr || script->actions().empty()) continue;
    if (const auto* push = dynamic_cast<const ActionPush*>(script->actions()[0].get()))
      paths.push_back(std::to_string(entry.frame) + ":" + push->entries.at(0).text);
  }
  return paths;
}

// Frames, counted from 0, whose script is a single Stop. A Stop among other actions is not
// reported, so an exact comparison also shows that the stop stands alone.
std::vector<int> stopFrames(const DefineSpriteTag& sprite) {
  std::vector<int> frames;
  for (const FrameTag& entry : framedTags(sprite)) {
    const auto* script = dynamic_cast<const DoActionTag*>(entry.tag);
    if (script != nullptr && script->actions().size() == 1 &&
        script->actions()[0]->actionCode() == ActionCode::Stop)
      frames.push_back(entry.frame);
  }
  return frames;
}

TEST(ExitClipEffects, BlurOutCopiesDriftApartWhileTheLetterFades) {
  ClipExit exit(std::make_unique<BlurOutEffect>(), "ExitClip_BlurOut");
  ASSERT_NE(exit.item, nullptr);
  const DefineSpriteTag* clip = exit.clip(exit.exit().effectClipId);
  ASSERT_NE(clip, nullptr);
  // c = 12 frames: the copies drift for 4, fade for 7 more; the letter fades over 11.
  struct CopyCase {
    uint16_t depth;
    const char* name;
    int32_t drift;
    size_t driftMoves;
    size_t moves;
  };
  // The drifts are in twips, 20 to the pixel, so the two copies part by 2 pixels to either side.
  // The 0 in driftMoves makes "ltr" skip the drift checks; its final alpha and removal are still
  // checked.
  const CopyCase copies[] = {{1, "blr1", 40, 4, 11}, {2, "blr2", -40, 4, 11}, {3, "ltr", 0, 0, 11}};
  for (const CopyCase& c : copies) {
    SCOPED_TRACE(c.name);
    const auto events = eventsAt(*clip, c.depth);
    // The two extra events are the placement and the removal: 1 + 11 + 1 = 13 for each depth.
    ASSERT_EQ(events.size(), c.moves + 2);
    const auto* placed = dynamic_cast<const PlaceObject2Tag*>(events[0].tag);
    ASSERT_NE(placed, nullptr);
    EXPECT_EQ(placed->name, c.name);
    EXPECT_EQ(placed->characterId(), exit.exit().letterClipId);
    EXPECT_EQ(events[0].frame, 0);
    const auto moves = movesOf(events);
    if (c.driftMoves > 0) {
      // Index 3 is the fourth move, where the drift is complete and the alpha has come down to 128
      // of 256, half opaque. The move after it must keep the same x, since from there on only the
      // fade continues.
      const PlaceObject2Tag& drifted = *moves[c.driftMoves - 1];
      EXPECT_EQ(drifted.matrix()->translateX, c.drift);
      EXPECT_EQ(drifted.colorTransform()->alphaMultiplier, 128);
      EXPECT_EQ(moves[c.driftMoves]->matrix()->translateX, c.drift);
    }
    EXPECT_EQ(moves.back()->colorTransform()->alphaMultiplier, 0);
    EXPECT_EQ(events.back().frame, 12);
    EXPECT_NE(dynamic_cast<const RemoveObject2Tag*>(events.back().tag), nullptr);
  }
  // The copies learn the letter from "ltr", which the exit tells.
  EXPECT_EQ(scriptPaths(*clip), (std::vector<std::string>{"0:blr1:dummyletter", "0:blr2:dummyletter"}));
  // The stop shares frame 12 with the removals; without it the clip would loop and show the letter
  // again.
  EXPECT_EQ(stopFrames(*clip), std::vector<int>{12});
  // The exit's script is the last one in the item sprite, hence back(). Its frame, the part before
  // the first colon, is where the exit starts, and the removals are measured from it: the old
  // letter goes at start, the clip at start + 11. The path has a colon of its own, so only the
  // first one may be used for the cut.
  const auto told = scriptPaths(*exit.item);
  ASSERT_FALSE(told.empty());
  const std::string start = told.back().substr(0, told.back().find(':'));
  EXPECT_EQ(told.back(), start + ":ltr_0/ltr:dummyletter");
  // The clip instance goes after durationFrames() - 1 frames.
  EXPECT_EQ(removals(*exit.item),
            (std::vector<std::string>{start + ":1", std::to_string(std::stoi(start) + 11) + ":1"}));
}

TEST(ExitClipEffects, BlurOutDriftsLessForSmallType) {
  // Builds the fixture by hand because the type size must change before the movie is written, and
  // ClipExit writes it in its constructor. The size is set in both the layout and the font.
  ItemFixture small("A");
  small.source.layout.fontSize = 8;
  ASSERT_TRUE(small.source.font.font.setSize(8));
  NoneEffect entrance;
  entrance.outEffect = std::make_unique<BlurOutEffect>();
  const fs::path path = exitClipMoviePath("ExitClip_BlurOut8");
  small.writeMovie(entrance, path);
  ReadMovie movie(path);
  const DefineSpriteTag* clip = movie.sprite(entrance.outEffect->effectClipId);
  ASSERT_NE(clip, nullptr);
  // Depth 1 is "blr1" and index 3 its last drifting move: 20 twips here, against 40 at the
  // fixture's own type size.
  EXPECT_EQ(movesOf(eventsAt(*clip, 1)).at(3)->matrix()->translateX, 20);
}

TEST(ExitClipEffects, SkewOffSkewsTheUprightAxisHalfATurnEitherWay) {
  for (const bool clockwise : {false, true}) {
    SCOPED_TRACE(clockwise);
    auto skew = std::make_unique<SkewOffEffect>();
    skew->clockwise = clockwise;
    ClipExit exit(std::move(skew), std::string("ExitClip_SkewOff") + (clockwise ? "_cw" : ""));
    const DefineSpriteTag* clip = exit.clip(exit.exit().effectClipId);
    ASSERT_NE(clip, nullptr);
    const auto moves = movesOf(eventsAt(*clip, 1));
    // At 12 frames a second 2000 ms make 24 frames; the first holds the placement, which leaves 23
    // moves.
    ASSERT_EQ(moves.size(), 23u);  // 2000 ms
    const SwfMatrix& last = *moves.back()->matrix();
    const double angle = (clockwise ? 180.0 : -180.0) * kRadiansPerDegree;
    EXPECT_EQ(last.scaleX, toFixed16(0.8));
    EXPECT_EQ(last.scaleY, toFixed16(80.0 * std::cos(angle)));
    EXPECT_EQ(last.rotateSkew1, toFixed16(-std::sin(angle) * 80.0));
    EXPECT_EQ(last.rotateSkew0, 0);
    EXPECT_EQ(moves.back()->colorTransform()->alphaMultiplier, 0);
    // Half way the letter is skewed a quarter turn, to the side of its sense.
    const SwfMatrix& half = *moves[11]->matrix();
    // rotateSkew1 is minus the sine of the angle times the scale. Near +90 degrees (clockwise) it
    // is therefore negative, near -90 degrees positive.
    EXPECT_EQ(half.rotateSkew1 < 0, clockwise);
  }
}

TEST(ExitClipEffects, ExplodeFliesTheTweenClipAndDuplicatesItEightTimes) {
  ClipExit exit(std::make_unique<ExplodeEffect>(), "ExitClip_Explode");
  // Two clips are nested here: the item shows the burst (effectClipId), which holds the flight
  // (tweenClipId) as "ltr", which in turn holds the letter.
  auto& explode = dynamic_cast<ExplodeEffect&>(exit.exit());
  const DefineSpriteTag* flight = exit.clip(explode.tweenClipId);
  const DefineSpriteTag* burst = exit.clip(explode.effectClipId);
  ASSERT_NE(flight, nullptr);
  ASSERT_NE(burst, nullptr);
  // n = 24, dp = 83, da = 7: 25 frames, ending at (1992, 1992) turned 168 degrees.
  EXPECT_EQ(flight->frameCount(), 25);
  const auto moves = movesOf(eventsAt(*flight, 1));
  // The steps are truncated before they are multiplied: 2000 / 24 gives 83 and 24 x 83 = 1992, not
  // 2000; 180 / 24 gives 7 and 24 x 7 = 168 degrees, not 180.
  ASSERT_EQ(moves.size(), 24u);
  const SwfMatrix& last = *moves.back()->matrix();
  EXPECT_EQ(last.translateX, 1992);
  EXPECT_EQ(last.translateY, 1992);
  const double scale = 0.4;
  const double r = 168 * kRadiansPerDegree;
  // In 16.16 fixed point the sine term is about 5450 and the cosine term about -25642; the
  // tolerance of 2 absorbs rounding. A plain rotation with one scale for both axes has opposite
  // skews and equal scales, which the next checks rely on.
  EXPECT_NEAR(last.rotateSkew0, std::sin(r) * scale * 65536, 2);
  EXPECT_NEAR(last.rotateSkew1, -last.rotateSkew0, 1);
  EXPECT_NEAR(last.scaleX, std::cos(r) * scale * 65536, 2);
  EXPECT_EQ(last.scaleY, last.scaleX);
  EXPECT_EQ(moves.back()->colorTransform()->alphaMultiplier, 0);
  EXPECT_EQ(moves[0]->matrix()->translateX, 83);
  // The flight has no stop of its own; it ends because the item removes the clip, 23 frames after
  // the exit starts and so before the flight's 25 frames are over.
  EXPECT_TRUE(stopFrames(*flight).empty());

  // The burst: its script, then the flight as "ltr", in one frame.
  EXPECT_EQ(burst->frameCount(), 1);
  // Filled while walking the tags in order, so it is still null if the flight is placed before any
  // script has been seen.
  const DoActionTag* script = nullptr;
  for (const FrameTag& entry : framedTags(*burst)) {
    if (const auto* s = dynamic_cast<const DoActionTag*>(entry.tag)) script = s;
    if (const auto* place = dynamic_cast<const PlaceObject2Tag*>(entry.tag)) {
      EXPECT_NE(script, nullptr) << "the script comes first";
      EXPECT_EQ(place->characterId(), explode.tweenClipId);
      EXPECT_EQ(place->name, "ltr");
    }
  }
  ASSERT_NE(script, nullptr);
  int pools = 0;
  std::vector<int> branches;
  // One counter for each push type from 0 to 9; at() throws on a type beyond that instead of
  // writing past the end.
  std::vector<int> pushTypes(10, 0);
  for (const auto& action : script->actions()) {
    if (const auto* pool = dynamic_cast<const ActionConstantPool*>(action.get())) {
      ++pools;
      // The order of the strings counts as much as their content, because Constant8 pushes refer
      // to the pool by index.
      EXPECT_EQ(pool->constants, (std::vector<std::string>{"i", "ran", "ltr", "isk", "/ltr:dummyletter",
                                                           "ltr:dummyletter", "scalefactor"}));
    }
    if (const auto* branch = dynamic_cast<const ActionBranch*>(action.get()))
      branches.push_back(branch->branchOffset);
    if (const auto* push = dynamic_cast<const ActionPush*>(action.get()))
      for (const auto& entry : push->entries) ++pushTypes.at(entry.type);
  }
  EXPECT_EQ(pools, 1);
  // One conditional jump forward and one jump back form a loop. The offsets are in bytes, counted
  // from the end of the branch action, so any change to the encoded size of the actions they span
  // changes these numbers.
  EXPECT_EQ(branches, (std::vector<int>{153, -175}));
  // Only pooled strings, integers and floats are pushed.
  EXPECT_EQ(pushTypes[ActionPush::String], 0);
  EXPECT_GT(pushTypes[ActionPush::Constant8], 0);
  EXPECT_GT(pushTypes[ActionPush::Integer], 0);
  EXPECT_EQ(pushTypes[ActionPush::Float], 3);

  // The letter leaves 23 frames after its exit start, its flight told its character.
  const auto paths = scriptPaths(*exit.item);
  // Keeps paths.size() - 2 below from wrapping around when there are fewer than two scripts.
  ASSERT_GE(paths.size(), 2u);
  const std::string start = paths.back().substr(0, paths.back().find(':'));
  EXPECT_EQ(paths[paths.size() - 2], start + ":ltr_0/ltr:dummyletter");
  EXPECT_EQ(paths.back(), start + ":ltr_0/ltr/ltr:dummyletter");
  EXPECT_EQ(removals(*exit.item).back(), std::to_string(std::stoi(start) + 23) + ":1");
}

TEST(ExitClipEffects, ExplodeWithoutFramesStillFliesOneFrameAndNeverTurnsPastHalfATurn) {
  struct SpeedCase {
    int32_t speedMs;
    size_t moves;
    int32_t lastAngleSign;  // of rotate-skew 0: 0 when the flight does not turn
  };
  // 0 ms has no frames (flown in one), 20 s has 240 (180 / 240 = 0: no turn).
  const SpeedCase cases[] = {{0, 1, 0}, {20000, 240, 0}};
  for (const SpeedCase& c : cases) {
    SCOPED_TRACE(c.speedMs);
    auto explode = std::make_unique<ExplodeEffect>();
    explode->speedMs = c.speedMs;
    ClipExit exit(std::move(explode), "ExitClip_Explode" + std::to_string(c.speedMs));
    const auto& effect = dynamic_cast<ExplodeEffect&>(exit.exit());
    const DefineSpriteTag* flight = exit.clip(effect.tweenClipId);
    ASSERT_NE(flight, nullptr);
    const auto moves = movesOf(eventsAt(*flight, 1));
    ASSERT_EQ(moves.size(), c.moves);
    EXPECT_EQ(moves.back()->matrix()->rotateSkew0, 0);
    // The step is truncated here as well: 0 ms gives one step of 2000, while 240 moves give 2000 /
    // 240 = 8 and end at 1920.
    EXPECT_EQ(moves.back()->matrix()->translateX, static_cast<int32_t>(2000.0 / c.moves) * c.moves);
  }
}

TEST(ExitClipEffects, Explode2PicksOneOfFiveFlightsOfTheStageSize) {
  // The flights scale with the stage, so its size is fixed here: 320 x 240 pixels are 6400 x 4800
  // twips. The end points checked below are fractions of that, 3840 being 60% of the width and
  // 3600 being 75% of the height.
  ClipExit exit(std::make_unique<Explode2Effect>(), "ExitClip_Explode2", 320, 240);
  const DefineSpriteTag* clip = exit.clip(exit.exit().effectClipId);
  ASSERT_NE(clip, nullptr);
  EXPECT_EQ(clip->frameCount(), 150);  // 6 x 25
  EXPECT_EQ(stopFrames(*clip), (std::vector<int>{24, 49, 74, 99, 124, 149}));
  const auto moves = movesOf(eventsAt(*clip, 1));
  // Frame 0 holds the placement and the other 149 frames one move each. With flights counted from
  // 0, flight f has its last move at index f x 25 + 23 and the reset after it at f x 25 + 24.
  ASSERT_EQ(moves.size(), 6u * 24 + 5);  // each flight, and the five resets
  // Flight 4 ends at (3840, 3600), flight 5 at (2560, 2880).
  EXPECT_EQ(moves[4 * 25 + 23]->matrix()->translateX, 3840);
  EXPECT_EQ(moves[4 * 25 + 23]->matrix()->translateY, 3600);
  EXPECT_EQ(moves.back()->matrix()->translateX, 2560);
  EXPECT_EQ(moves.back()->matrix()->translateY, 2880);
  EXPECT_EQ(moves.back()->matrix()->scaleX, toFixed16(12 * std::cos(-50 * kRadiansPerDegree)));
  // The reset before flight 1 brings the letter back, opaque.
  const PlaceObject2Tag& reset = *moves[24];
  // The reset must undo whatever the previous flight left behind: position 0, scale 65536 (1.0 in
  // 16.16) and alpha 256 (fully opaque).
  EXPECT_EQ(reset.matrix()->translateX, 0);
  EXPECT_EQ(reset.matrix()->scaleX, 65536);
  EXPECT_EQ(reset.colorTransform()->alphaMultiplier, 256);

  // Frame 0: gotoAndPlay(random(5) x 25 + 1).
  const DoActionTag* choose = nullptr;
  for (const FrameTag& entry : framedTags(*clip)) {
    const auto* script = dynamic_cast<const DoActionTag*>(entry.tag);
    if (script != nullptr && entry.frame == 0) choose = script;
  }
  ASSERT_NE(choose, nullptr);
  // Flattens the script into one list, pushed integers and action codes as text, so that the stack
  // program can be compared in order. random(5) yields 0 to 4, so the targets are 1, 26, 51, 76
  // and 101; GotoFrame2 counts frames from 1, which makes 26 the frame numbered 25 here, the first
  // of flight 1.
  std::vector<std::string> ops;
  for (const auto& action : choose->actions()) {
    if (const auto* push = dynamic_cast<const ActionPush*>(action.get())) {
      ASSERT_EQ(push->entries.size(), 1u);
      EXPECT_EQ(push->entries[0].type, ActionPush::Integer);
      ops.push_back(std::to_string(push->entries[0].integer));
    } else {
      ops.push_back(std::to_string(action->actionCode()));
    }
  }
  EXPECT_EQ(
      ops, (std::vector<std::string>{
               "5", std::to_string(ActionCode::RandomNumber), "25", std::to_string(ActionCode::Multiply), "1",
               std::to_string(ActionCode::Add2), std::to_string(ActionCode::GotoFrame2)}));
}

TEST(ExitClipEffects, SpinOutTurnsInWholeDegreesEitherWayAndEndsInvisible) {
  for (const bool clockwise : {true, false}) {
    SCOPED_TRACE(clockwise);
    auto spin = std::make_unique<SpinOutEffect>();
    spin->clockwise = clockwise;
    ClipExit exit(std::move(spin), std::string("ExitClip_SpinOut") + (clockwise ? "" : "_ccw"));
    ASSERT_NE(exit.item, nullptr);
    const auto events = eventsAt(*exit.item, 1);
    const auto moves = movesOf(events);
    ASSERT_EQ(moves.size(), 24u);
    // No removal but the entrance's instance the exit replaces: the letter stays, invisible.
    EXPECT_EQ(removals(*exit.item), std::vector<std::string>{std::to_string(events[1].frame) + ":1"});
    for (size_t i = 0; i < moves.size(); ++i) {
      SCOPED_TRACE(i);
      // A full turn over 24 moves is 15 degrees a move. The modulo brings the last move back to
      // exactly 0, where the matrix must be the identity rather than the rounded sine and cosine
      // of 360 degrees.
      const int angle = (clockwise ? 15 : -15) * static_cast<int>((i + 1) % 24);
      const double r = angle * kRadiansPerDegree;
      const SwfMatrix& matrix = *moves[i]->matrix();
      EXPECT_EQ(matrix.rotateSkew0, angle == 0 ? 0 : toFixed16(std::sin(r)));
      // The cosine is taken in single precision, unlike the sine above; since the comparison is
      // exact, the narrowing to float has to stay.
      EXPECT_EQ(matrix.scaleX, angle == 0 ? 65536 : toFixed16(std::cos(static_cast<float>(r))));
      EXPECT_EQ(matrix.translateX, moves[0]->matrix()->translateX);
    }
    EXPECT_EQ(moves.back()->colorTransform()->alphaMultiplier, 0);
  }
}

TEST(ExitClipEffects, SpinAwayShrinksTowardsItsEndPoint) {
  ClipExit exit(std::make_unique<SpinAwayEffect>(), "ExitClip_SpinAway");
  ASSERT_NE(exit.item, nullptr);
  const auto events = eventsAt(*exit.item, 1);
  const auto moves = movesOf(events);
  ASSERT_EQ(moves.size(), 24u);
  // The letter stood where "[None]" put it; it travels to (2000, -2000) twips in steps
  // of the truncated 24th.
  const auto* placed = dynamic_cast<const PlaceObject2Tag*>(events.at(0).tag);
  ASSERT_NE(placed, nullptr);
  const int32_t x = placed->matrix()->translateX;
  const int32_t y = placed->matrix()->translateY;
  // Integer division drops the remainder, so the letter can stop up to 23 twips short. From x =
  // 100 the step is 1900 / 24 = 79, and 24 steps end at 1996.
  EXPECT_EQ(moves.back()->matrix()->translateX, x + 24 * ((2000 - x) / 24));
  EXPECT_EQ(moves.back()->matrix()->translateY, y + 24 * ((-2000 - y) / 24));
  EXPECT_NEAR(moves.back()->matrix()->scaleX, 0, 2);
  EXPECT_EQ(moves[11]->matrix()->scaleY, moves[11]->matrix()->scaleX);
  EXPECT_EQ(moves.back()->colorTransform()->alphaMultiplier, 0);
}

TEST(ExitClipEffects, SpinWithoutTurnsOnlyFadesAndWithoutFramesEndsInOne) {
  auto still = std::make_unique<SpinOutEffect>();
  // Zero turns must leave the rotation and scale untouched in each move, so that the fade alone
  // takes the letter away.
  still->rotateCount = 0;
  ClipExit exit(std::move(still), "ExitClip_SpinOut_still");
  for (const PlaceObject2Tag* move : movesOf(eventsAt(*exit.item, 1))) {
    EXPECT_EQ(move->matrix()->rotateSkew0, 0);
    EXPECT_EQ(move->matrix()->scaleX, 65536);
  }
  auto instant = std::make_unique<SpinAwayEffect>();
  instant->speedMs = 0;
  ClipExit none(std::move(instant), "ExitClip_SpinAway_instant");
  // A spin of no frames takes one: the letter, put back as a plain letter, is invisible at once.
  const auto events = eventsAt(*none.item, 1);
  const auto moves = movesOf(events);
  ASSERT_EQ(moves.size(), 1u);
  // events[1] is the first event after the entrance's placement; the last event sharing its frame
  // means that the whole exit happens in that one frame.
  EXPECT_EQ(events.back().frame, events[1].frame);
  EXPECT_EQ(moves[0]->colorTransform()->alphaMultiplier, 0);
  EXPECT_EQ(moves[0]->matrix()->scaleX, 0);
}

}  // namespace
