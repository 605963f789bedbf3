// The exits whose letters leave by their own moves: the scale and fade exits ("Blow Out"
// to "Slide Away"), "Fall Away", "Helicopter" and "Jump Off". One table of departures
// drives the SWF and FLA checks.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <memory>
#include <string>
#include <typeinfo>
#include <vector>

#include "effects/EffectTestSupport.h"
#include "effects/ExitTestSupport.h"
#include "effects/engine_own/NoneEffect.h"
#include "effects/exit_entrance/BlowOutEffect.h"
#include "effects/exit_entrance/BlurOutEffect.h"
#include "effects/exit_entrance/Explode2Effect.h"
#include "effects/exit_entrance/ExplodeEffect.h"
#include "effects/exit_entrance/FadeOutEffect.h"
#include "effects/exit_entrance/FadeOutTallEffect.h"
#include "effects/exit_entrance/FadeOutWideEffect.h"
#include "effects/exit_entrance/FallAwayEffect.h"
#include "effects/exit_entrance/HelicopterEffect.h"
#include "effects/exit_entrance/JumpOffEffect.h"
#include "effects/exit_entrance/ScaleAwayEffect.h"
#include "effects/exit_entrance/SkewOffEffect.h"
#include "effects/exit_entrance/SlideAwayEffect.h"
#include "effects/exit_entrance/SlideDownEffect.h"
#include "effects/exit_entrance/SpinAwayEffect.h"
#include "effects/exit_entrance/SpinOutEffect.h"
#include "swf/FixedPoint.h"
#include "swf/SwfColorTransformWithAlpha.h"
#include "swf/SwfMatrix.h"

using namespace quillora;
using namespace quillora::test;
namespace fs = std::filesystem;

namespace {

using Maker = std::function<std::unique_ptr<TextEffect>()>;

// Gives a factory rather than an effect, so a const table row can be built afresh for every use; a
// finished effect could not be shared, since the tests change it or move it into an entrance.
template <class Effect>
Maker maker() {
  return [] { return std::make_unique<Effect>(); };
}

// The name alone decides the file, so two movies of the same name would land on the same path. The
// tests give theirs distinct prefixes and add the effect name or the speed.
fs::path departureMoviePath(const std::string& name) {
  return scratchFolder() / (name + ".swf");
}

// Turns an effect name into a file name part by replacing spaces: "Fade Out Tall" becomes
// "Fade_Out_Tall".
std::string fileName(const std::string& effectName) {
  std::string name = effectName;
  for (char& c : name)
    if (c == ' ') c = '_';
  return name;
}

// Each row goes through three steps: the defaults as constructed, a clone taken after the
// parameters were changed, and an attempt to copy those parameters into an exit of another type.
// The changed values differ from the defaults, so a clone that merely constructed a new effect
// would fail.
TEST(ExitDepartures, NamesFamiliesDefaultsAndClones) {
  struct DefaultsCase {
    const char* name;
    Maker make;
    int32_t controlIdBase;
    int32_t applyDelayMs;
    // The speed parameter itself, not the running time: Jump Off has 1000 here and lasts 2000 ms.
    int32_t speedMs;
    bool endsHidden;
  };
  const DefaultsCase cases[] = {
      {"Blow Out", maker<BlowOutEffect>(), 100, 200, 1000, false},
      {"Scale Away", maker<ScaleAwayEffect>(), 100, 200, 1000, false},
      {"Slide Down", maker<SlideDownEffect>(), 100, 200, 1000, false},
      {"Fade Out", maker<FadeOutEffect>(), 100, 1000, 1000, true},
      {"Fade Out Tall", maker<FadeOutTallEffect>(), 100, 200, 1000, false},
      {"Fade Out Wide", maker<FadeOutWideEffect>(), 100, 200, 1000, false},
      {"Slide Away", maker<SlideAwayEffect>(), 100, 200, 1000, false},
      {"Fall Away", maker<FallAwayEffect>(), 100, 200, 1000, false},
      {"Helicopter", maker<HelicopterEffect>(), 100, 200, 1000, false},
      {"Jump Off", maker<JumpOffEffect>(), 100, 200, 1000, false},
      {"Blur Out", maker<BlurOutEffect>(), 100, 200, 1000, false},
      {"Skew Off", maker<SkewOffEffect>(), 100, 200, 2000, false},
      {"Explode", maker<ExplodeEffect>(), 0, 500, 2000, false},
      {"Explode 2", maker<Explode2Effect>(), 0, 500, 2000, false},
      {"Spin Away", maker<SpinAwayEffect>(), 0, 500, 2000, false},
      {"Spin Out", maker<SpinOutEffect>(), 0, 500, 2000, false},
  };
  for (const DefaultsCase& c : cases) {
    // Adds the row's name to a failure inside the loop, which would otherwise show the same source
    // line for every row.
    SCOPED_TRACE(c.name);
    auto effect = c.make();
    EXPECT_EQ(effect->name, c.name);
    EXPECT_EQ(effect->alias, c.name);
    EXPECT_EQ(effect->controlIdBase, c.controlIdBase);
    EXPECT_EQ(effect->applyUnit, TextEffect::kLetter);
    EXPECT_EQ(effect->applyDelayMs, c.applyDelayMs);
    EXPECT_EQ(effect->endsHidden(), c.endsHidden);
    // Jump Off takes twice its speed.
    EXPECT_EQ(effect->durationMs(), c.speedMs * (std::string(c.name) == "Jump Off" ? 2 : 1));

    effect->applyUnit = TextEffect::kWord;
    // The speed lives in two separate base classes, so each is tried in turn. The default is
    // compared before it is overwritten; 1500 occurs nowhere in the table, which lets the later
    // duration check tell a copied speed from a default one.
    if (auto* speed = dynamic_cast<ExitSpeedEffect*>(effect.get())) {
      EXPECT_EQ(speed->speedMs, c.speedMs);
      speed->speedMs = 1500;
      speed->outStretch = 2.5;
    } else if (auto* spin = dynamic_cast<SpinExitEffect*>(effect.get())) {
      EXPECT_EQ(spin->speedMs, c.speedMs);
      spin->speedMs = 1500;
      spin->endX = 7;
    }
    const auto copy = effect->clone();
    // Compares the dynamic types, so an exit that inherited its parent's clone() and came back as
    // the parent would be caught. Being an ASSERT, it ends the whole test, and the rows after it
    // do not run.
    ASSERT_EQ(typeid(*copy), typeid(*effect));
    EXPECT_EQ(copy->applyUnit, TextEffect::kWord);
    EXPECT_EQ(copy->durationMs(), effect->durationMs());
    // The stretch is compared for the kSpeedStretch family alone. Exits of other families had 2.5
    // written to them above as well, but their clones are not held to it.
    if (const auto* speed = dynamic_cast<const ExitSpeedEffect*>(copy.get());
        speed && speed->family() == ExitSpeedEffect::Family::kSpeedStretch) {
      EXPECT_EQ(speed->outStretch, 2.5);
    }
    if (const auto* spin = dynamic_cast<const SpinExitEffect*>(copy.get())) {
      EXPECT_EQ(spin->endX, 7);
    }
    // Another exit is another effect: its parameters stay its own.
    std::unique_ptr<ExitSpeedEffect> other = std::make_unique<BlowOutEffect>();
    // For the Blow Out row the target would have the same type as the source, and copying would
    // then be legitimate. Scale Away steps in, so the copy crosses types in every row. Both
    // targets start at 1000, so finding 1000 afterwards means the source's speed did not come
    // over.
    if (typeid(*effect) == typeid(*other)) other = std::make_unique<ScaleAwayEffect>();
    other->copyParameters(*effect);
    EXPECT_EQ(other->speedMs, 1000);
  }
  // These defaults show up again in the expected results further down: the 3.0 of Fade Out Tall is
  // the 196608 (3 * 65536) in the SWF table, the 80 of Skew Off is the vertical scale of -80 in
  // its FLA dump, and Spin Away's end point is the 100,-100 of its last keyframe.
  SkewOffEffect skew;
  EXPECT_EQ(skew.outStretch, 80.0);
  EXPECT_FALSE(skew.clockwise);
  EXPECT_EQ(FadeOutTallEffect().outStretch, 3.0);
  SpinAwayEffect away;
  EXPECT_EQ(away.rotateCount, 1);
  EXPECT_TRUE(away.clockwise);
  EXPECT_EQ(away.endX, 100);
  EXPECT_EQ(away.endY, -100);
}

// A glyph letter "A" in a sprite whose entrance leaves it standing; the exit from the
// table takes it. Player-independent: the tags as our reader reads them back.
struct GlyphExit {
  ItemFixture fixture{"A"};
  TextEffect entrance;
  // Kept as a member because sprite and the tags in events are plain pointers obtained through it;
  // they are to be read only while this object lives.
  std::unique_ptr<ReadMovie> movie;
  const DefineSpriteTag* sprite = nullptr;
  std::vector<DepthEvent> events;

  // Writes the movie and reads it back straight away. The exit is moved into the entrance, so a
  // test that needs it afterwards goes through entrance.outEffect. A constructor cannot use
  // ASSERT, so a missing sprite just leaves sprite null and events empty, and each test has to
  // check sprite before it touches the rest.
  GlyphExit(std::unique_ptr<TextEffect> exit, const std::string& name) {
    entrance.outEffect = std::move(exit);
    const fs::path path = departureMoviePath(name);
    const uint16_t id = fixture.writeMovie(entrance, path);
    movie = std::make_unique<ReadMovie>(path);
    sprite = movie->sprite(id);
    // Depth 1 holds the single letter, so its events are the whole life of the glyph: placed
    // first, then moved, then removed.
    if (sprite != nullptr) events = eventsAt(*sprite, 1);
  }
  // Where the glyph stood.
  int32_t x() const { return placed()->matrix()->translateX; }
  int32_t y() const { return placed()->matrix()->translateY; }
  // The first event at the letter's depth is its placing by the entrance, before the exit changes
  // anything. With no events at(0) throws, hence the check of sprite that comes first in the
  // tests.
  const PlaceObject2Tag* placed() const { return dynamic_cast<const PlaceObject2Tag*>(events.at(0).tag); }
};

struct TweenCase {
  const char* name;
  Maker make;
  // The last move's scales and rotate-skews (16.16) and alpha multiplier (-1: no colour
  // transform).
  int32_t scaleX;
  // In 16.16 a scale of 65536 is the natural size, 196608 is three times that, and 655 is one
  // hundredth (655.36 with the fraction dropped).
  int32_t scaleY;
  int32_t skew0;
  int32_t skew1;
  // 256 leaves the letter as it is and 0 makes it fully transparent.
  int32_t alpha;
  // The letter ends at the text's centre.
  bool toCentre;
};

TEST(ExitDepartures, SwfTweensEndAsTheirRowSaysAndRemoveTheLetterAfterEleventhMove) {
  // 359 degrees in radians. A full 360 would give the same matrix as no turn at all. With the
  // scale of 10 the Helicopter row expects about 9.9985 for both scales and about -0.1745 and
  // 0.1745 for the two skews.
  const double r = 359 * 0.017453292519943295;
  // Rows whose last field is false must end exactly where the letter stood. Slide Down is the one
  // row without a fade: it ends flattened to a hundredth of its height and is then removed.
  const TweenCase cases[] = {
      {"Blow Out", maker<BlowOutEffect>(), 196608, 196608, 0, 0, 0, false},
      {"Scale Away", maker<ScaleAwayEffect>(), 655, 655, 0, 0, 0, false},
      {"Slide Down", maker<SlideDownEffect>(), 65536, 655, 0, 0, -1, false},
      {"Fade Out Tall", maker<FadeOutTallEffect>(), 65536, 196608, 0, 0, 0, false},
      {"Fade Out Wide", maker<FadeOutWideEffect>(), 196608, 65536, 0, 0, 0, false},
      {"Slide Away", maker<SlideAwayEffect>(), 196608, 0, 0, 0, 0, false},
      {"Fall Away", maker<FallAwayEffect>(), 655, 655, 0, 0, 0, true},
      {"Helicopter", maker<HelicopterEffect>(), toFixed16(10 * std::cos(r)), toFixed16(std::cos(r) * 10),
       toFixed16(10 * std::sin(r)), toFixed16(-std::sin(r) * 10), 0, true},
  };
  for (const TweenCase& c : cases) {
    SCOPED_TRACE(c.name);
    GlyphExit exit(c.make(), "Departure_" + fileName(c.name));
    ASSERT_NE(exit.sprite, nullptr);
    // These exits run 1000 ms, which is 12 frames at 12 fps: a move in each of the first 11 and
    // the removal in the twelfth. The checks below index events directly, so the exact count has
    // to hold first.
    ASSERT_EQ(exit.events.size(), 13u);  // placed, 11 moves, removed
    // Event 0 is the placing, so event 1 is the first move and move i is event i + 1. The moves
    // must fall in consecutive frames, without a gap or two in one frame.
    const int start = exit.events[1].frame;
    const auto moves = movesOf(exit.events);
    ASSERT_EQ(moves.size(), 11u);
    for (size_t i = 0; i < moves.size(); ++i)
      EXPECT_EQ(exit.events[i + 1].frame, start + static_cast<int>(i));
    // The removal comes one frame after the last move, so the end position is still shown for a
    // frame.
    EXPECT_EQ(exit.events[12].frame, start + 11);
    EXPECT_NE(dynamic_cast<const RemoveObject2Tag*>(exit.events[12].tag), nullptr);

    const PlaceObject2Tag& last = *moves.back();
    ASSERT_NE(last.matrix(), nullptr);
    EXPECT_EQ(last.matrix()->scaleX, c.scaleX);
    EXPECT_EQ(last.matrix()->scaleY, c.scaleY);
    EXPECT_EQ(last.matrix()->rotateSkew0, c.skew0);
    EXPECT_EQ(last.matrix()->rotateSkew1, c.skew1);
    int32_t endX = exit.x();
    int32_t endY = exit.y();
    if (c.toCentre) {
      // Read from the exit inside the entrance after the movie was written. Half the width is
      // added to the left edge in whole twips, so an odd width rounds down.
      const Rect& text = exit.entrance.outEffect->textRect;
      endX = text.left + (text.right - text.left) / 2;
      endY = text.top + (text.bottom - text.top) / 2;
      // Guards the test itself: if the letter already stood at the centre, an exit that did not
      // move it at all would pass the two checks below.
      EXPECT_TRUE(endX != exit.x() || endY != exit.y()) << "a letter away from the centre";
    }
    EXPECT_EQ(last.matrix()->translateX, endX);
    EXPECT_EQ(last.matrix()->translateY, endY);
    if (c.alpha < 0) {
      // Every move is looked at, not just the last, so a fade that came and went on the way would
      // be noticed too.
      for (const PlaceObject2Tag* move : moves) EXPECT_EQ(move->colorTransform(), nullptr);
    } else {
      ASSERT_NE(last.colorTransform(), nullptr);
      EXPECT_EQ(last.colorTransform()->alphaMultiplier, c.alpha);
      // Half way it is half gone.
      ASSERT_NE(moves[5]->colorTransform(), nullptr);
      // Index 5 is the sixth of eleven moves, so 6/11 of the fade is done and 5/11 is left: 256 *
      // 5 / 11 is about 116.4. The tolerance leaves room for rounding to a whole multiplier.
      EXPECT_NEAR(moves[5]->colorTransform()->alphaMultiplier, 256 * 5.0 / 11, 1.5);
    }
  }
}

TEST(ExitDepartures, SwfFadeOutStepsItsAlphaDownAndRemovesAfterwards) {
  struct FadeCase {
    int32_t speedMs;  // at 12 fps: 5, 4 and 1 frames
    std::vector<int32_t> multipliers;
  };
  // A fade of n frames has n - 1 moves, the last of them at 0. Five frames give four equal steps
  // of 64: 192, 128, 64, 0. Four frames give thirds of 256, rounded: 170.7 to 171 and 85.3 to 85.
  // A single frame leaves no room for a step, so the letter is just removed.
  const FadeCase cases[] = {{417, {192, 128, 64, 0}}, {333, {171, 85, 0}}, {83, {}}};
  for (const FadeCase& c : cases) {
    SCOPED_TRACE(c.speedMs);
    // Built here rather than through maker() because the speed has to be set before GlyphExit
    // writes the movie in its constructor.
    auto fade = std::make_unique<FadeOutEffect>();
    fade->speedMs = c.speedMs;
    GlyphExit exit(std::move(fade), "Departure_FadeOut" + std::to_string(c.speedMs));
    ASSERT_NE(exit.sprite, nullptr);
    const auto moves = movesOf(exit.events);
    std::vector<int32_t> multipliers;
    for (const PlaceObject2Tag* move : moves) {
      // A PlaceObject2 move without a matrix keeps the one already in force, so the letter stays
      // in place and only its colour changes. Red at 256 shows that the fade leaves the colour
      // itself alone.
      EXPECT_EQ(move->matrix(), nullptr);
      ASSERT_NE(move->colorTransform(), nullptr);
      EXPECT_EQ(move->colorTransform()->redMultiplier, 256);
      multipliers.push_back(move->colorTransform()->alphaMultiplier);
    }
    EXPECT_EQ(multipliers, c.multipliers);
    // Removed right after the last step; without steps at the exit start, which the
    // entrance's end (frame 1 of this one-letter sprite) decides.
    const int start = moves.empty() ? 1 : exit.events[1].frame;
    // With four moves in frames start to start + 3 the removal is due in start + 4. Comparing the
    // whole list also rules out a second removal.
    EXPECT_EQ(removals(*exit.sprite), std::vector<std::string>{std::to_string(start + moves.size()) + ":1"});
  }
}

// The moves are checked at the end of each of the three phases: index 4 ends the crouch, 9 the
// spring back and 20 the jump.
TEST(ExitDepartures, SwfJumpOffCrouchesSpringsAndJumpsOffTheStage) {
  GlyphExit exit(std::make_unique<JumpOffEffect>(), "Departure_JumpOff");
  // ItemFixture's letters are 48 points: the crouch sinks to 480 twips.
  ASSERT_NE(exit.sprite, nullptr);
  // Twice the default speed of 1000 ms, at 12 fps. The letter is gone sooner than that: 21 moves
  // and the removal take up 22 frames.
  EXPECT_EQ(exit.entrance.outEffect->durationFrames(), 24);
  const auto moves = movesOf(exit.events);
  ASSERT_EQ(moves.size(), 21u);  // 5 + 5 + 11
  const int start = exit.events[1].frame;
  EXPECT_EQ(removals(*exit.sprite), std::vector<std::string>{std::to_string(start + 21) + ":1"});
  const SwfMatrix& crouched = *moves[4]->matrix();
  EXPECT_EQ(crouched.translateX, exit.x());
  // 480 twips are 24 pixels, half of the letter's 48. The crouch ends four times as wide and a
  // hundredth as high; the FLA dump of this exit has 0.1 for the same height, so the two outputs
  // are held to separate values.
  EXPECT_EQ(crouched.translateY, 480);
  EXPECT_EQ(crouched.scaleX, 4 * 65536);
  EXPECT_EQ(crouched.scaleY, 655);
  // The crouch carries no colour transform; the fade belongs to the jump, whose last move is
  // checked below.
  EXPECT_EQ(moves[4]->colorTransform(), nullptr);
  const SwfMatrix& sprung = *moves[9]->matrix();
  // The spring brings the letter back to its natural size while lifting it from 480 to 0, the
  // point from which the jump starts.
  EXPECT_EQ(sprung.translateY, 0);
  EXPECT_EQ(sprung.scaleX, 65536);
  EXPECT_EQ(sprung.scaleY, 65536);
  const PlaceObject2Tag& gone = *moves[20];
  // 120 pixels above the origin, in twips; the same end as the 30,-120 in the FLA dump.
  EXPECT_EQ(gone.matrix()->translateY, -120 * 20);
  ASSERT_NE(gone.colorTransform(), nullptr);
  EXPECT_EQ(gone.colorTransform()->alphaMultiplier, 0);
  // The crouch (in place on the first line, whose centre is half the font size down)
  // eases out: its first of five moves widens the letter by more than a fifth of the way.
  EXPECT_EQ(exit.y(), 480);
  // An even crouch from 1 to 4 would stand at 1 + 3 / 5 = 1.6 after one of five moves, so the
  // strict comparison fails if the easing is lost.
  EXPECT_GT(moves[0]->matrix()->scaleX, toFixed16(1 + 3 * 0.2));
}

TEST(ExitDepartures, SwfLetterClipsArePutBackWithTheMatrixTheirRowSays) {
  // "[None]" places its letters as instances of its clip: the exit puts each back as the
  // plain letter clip, told its character, before the first move.
  struct ReplaceCase {
    const char* name;
    Maker make;
  };
  const ReplaceCase cases[] = {
      {"Blow Out", maker<BlowOutEffect>()},     {"Scale Away", maker<ScaleAwayEffect>()},
      {"Fade Out", maker<FadeOutEffect>()},     {"Fall Away", maker<FallAwayEffect>()},
      {"Jump Off", maker<JumpOffEffect>()},     {"Spin Out", maker<SpinOutEffect>()},
      {"Helicopter", maker<HelicopterEffect>()}};
  for (const ReplaceCase& c : cases) {
    SCOPED_TRACE(c.name);
    // Two letters, so that the check runs on the second one: "B", at depth 2, with the instance
    // name "ltr_1". A mix-up of index and depth, or a script telling every clip the first
    // character, would show.
    ItemFixture fixture("AB");
    NoneEffect entrance;
    entrance.outEffect = c.make();
    const fs::path path = departureMoviePath("Departure_clips_" + fileName(c.name));
    const uint16_t id = fixture.writeMovie(entrance, path);
    ReadMovie movie(path);
    const DefineSpriteTag* sprite = movie.sprite(id);
    ASSERT_NE(sprite, nullptr);
    const auto events = eventsAt(*sprite, 2);
    // The placing, its removal and the new placing are needed here; how many moves follow depends
    // on the exit, so the count is only a lower bound.
    ASSERT_GE(events.size(), 3u);
    EXPECT_NE(dynamic_cast<const RemoveObject2Tag*>(events[1].tag), nullptr);
    const auto* again = dynamic_cast<const PlaceObject2Tag*>(events[2].tag);
    ASSERT_NE(again, nullptr);
    // Both happen in the same frame, so the letter does not vanish for a frame while its clip is
    // exchanged.
    EXPECT_EQ(events[2].frame, events[1].frame);
    // With the move flag set the tag would alter whatever stands at the depth; after the removal
    // it has to place a new instance.
    EXPECT_FALSE(again->move);
    EXPECT_EQ(again->characterId(), entrance.letterClipId);
    // The instance name is taken over, so the script path "ltr_1/" still reaches the letter.
    EXPECT_EQ(again->name, "ltr_1");
    bool told = false;
    // The new instance does not know its character, so a script in the frame of the exchange must
    // set it. Other scripts may run in that frame as well, so all of them are searched for one
    // that starts by pushing the variable's path and its value. The test for an empty action list
    // has to come before the first action is taken.
    for (const FrameTag& entry : framedTags(*sprite)) {
      const auto* script = dynamic_cast<const DoActionTag*>(entry.tag);
      if (script == nullptr || entry.frame != events[1].frame || script->actions().empty()) continue;
      const auto* push = dynamic_cast<const ActionPush*>(script->actions()[0].get());
      // Slash syntax: the variable dummyletter inside the clip ltr_1.
      if (push != nullptr && push->entries.size() == 2 && push->entries[0].text == "ltr_1/:dummyletter") {
        EXPECT_EQ(push->entries[1].text, "B");
        told = true;
      }
    }
    EXPECT_TRUE(told);
  }
}

}  // namespace

namespace {

struct FlaCase {
  // Serves only to name the row when its dump differs.
  const char* name;
  Maker make;
  // The item symbol (and the exit's library symbols) of "A" after "[None]", as text.
  const char* dump;
};

// clang-format off
TEST(ExitDepartures, FlaKeyframesOfEachExit) {
  // The dumps are compared character for character, line ends and indents included. Frames count
  // from 0: Blow Out's 12 frames are an 11 frame tween, its end keyframe at 11 and an empty one at
  // 12. Blur Out, Skew Off and the Explode exits do not tween on the item's layer but swap in a
  // symbol of their own at frame 1, again named "ltr_0". In Explode 2 gotoAndPlay counts from 1,
  // so random(5) = 1 leads to 26, the keyframe shown at 25; a stop() ends each branch before the
  // next begins.
  const FlaCase cases[] = {
      {"Blow Out", maker<BlowOutEffect>(), R"(layer "Layer 1"
  keyframe at frame 0 (11 frames), motion tween (options 2)
    instance of "DmLtr_48Arial_16777215" named "ltr_0" at 30,24
    script:
      ltr_0.ltr.dummyletter = "A";
      ltr_0.dummyletter = "A";
  keyframe at frame 11 (1 frame)
    instance of "DmLtr_48Arial_16777215" at 30,24
      matrix scale 3 x 3, skew 0 / 0
      colour mode 3: alpha x0/256
  keyframe at frame 12 (1 frame)
layer "Actions"
  keyframe at frame 0 (12 frames)
  keyframe at frame 12 (1 frame)
    script:
      stop();
)"},
      {"Fade Out", maker<FadeOutEffect>(), R"(layer "Layer 1"
  keyframe at frame 0 (11 frames), motion tween (options 4)
    instance of "DmLtr_48Arial_16777215" named "ltr_0" at 30,24
    script:
      ltr_0.ltr.dummyletter = "A";
      ltr_0.dummyletter = "A";
  keyframe at frame 11 (1 frame)
    instance of "DmLtr_48Arial_16777215" at 30,24
      colour mode 3: alpha x0/256
layer "Actions"
  keyframe at frame 0 (12 frames)
  keyframe at frame 12 (1 frame)
    script:
      stop();
)"},
      {"Helicopter", maker<HelicopterEffect>(), R"(layer "Layer 1"
  keyframe at frame 0 (11 frames), motion tween (options 6, rotate 1 x1)
    instance of "DmLtr_48Arial_16777215" named "ltr_0" at 30,24
    script:
      ltr_0.ltr.dummyletter = "A";
      ltr_0.dummyletter = "A";
  keyframe at frame 11 (1 frame)
    instance of "DmLtr_48Arial_16777215" at 15,12
      matrix scale 10 x 10, skew 0 / 0
      colour mode 3: alpha x0/256
  keyframe at frame 12 (1 frame)
layer "Actions"
  keyframe at frame 0 (12 frames)
  keyframe at frame 12 (1 frame)
    script:
      stop();
)"},
      {"Jump Off", maker<JumpOffEffect>(), R"(layer "Layer 1"
  keyframe at frame 0 (5 frames), motion tween (options 2, ease 40)
    instance of "DmLtr_48Arial_16777215" named "ltr_0" at 30,24
    script:
      ltr_0.ltr.dummyletter = "A";
      ltr_0.dummyletter = "A";
  keyframe at frame 5 (6 frames), motion tween (options 2)
    instance of "DmLtr_48Arial_16777215" at 30,24
      matrix scale 4 x 0.1, skew 0 / 0
  keyframe at frame 11 (6 frames), motion tween (options 2, ease 80)
    instance of "DmLtr_48Arial_16777215" at 30,0
  keyframe at frame 17 (1 frame)
    instance of "DmLtr_48Arial_16777215" at 30,-120
      colour mode 4: alpha x0/256
  keyframe at frame 18 (1 frame)
layer "Actions"
  keyframe at frame 0 (24 frames)
  keyframe at frame 24 (1 frame)
    script:
      stop();
)"},
      {"Spin Away", maker<SpinAwayEffect>(), R"(layer "Layer 1"
  keyframe at frame 0 (24 frames), motion tween (options 6, rotate 1 x1)
    instance of "DmLtr_48Arial_16777215" named "ltr_0" at 30,24
    script:
      ltr_0.ltr.dummyletter = "A";
      ltr_0.dummyletter = "A";
  keyframe at frame 24 (1 frame)
    instance of "DmLtr_48Arial_16777215" at 100,-100
      matrix scale 0.1 x 0.1, skew 0 / 0
      colour mode 4: alpha x0/256
layer "Actions"
  keyframe at frame 0 (24 frames)
  keyframe at frame 24 (1 frame)
    script:
      stop();
)"},
      {"Blur Out", maker<BlurOutEffect>(), R"(layer "Layer 1"
  keyframe at frame 0 (1 frame)
    instance of "None_FX0" named "ltr_0" at 30,24
    script:
      ltr_0.ltr.dummyletter = "A";
  keyframe at frame 1 (12 frames)
    instance of "BlurOut_0" named "ltr_0" at 30,24
    script:
      ltr_0.ltr.dummyletter = "A";
layer "Actions"
  keyframe at frame 0 (12 frames)
  keyframe at frame 12 (1 frame)
    script:
      stop();
symbol "BlurOut_0"
layer "Layer 1"
  keyframe at frame 0 (4 frames), motion tween (options 4)
    instance of "DmLtr_48Arial_16777215" named "blr1" at 0,0
    script:
      blr1.dummyletter = ltr.dummyletter;
  keyframe at frame 4 (7 frames), motion tween (options 4)
    instance of "DmLtr_48Arial_16777215" at 2,0
      colour mode 4: alpha x128/256
  keyframe at frame 11 (1 frame)
    instance of "DmLtr_48Arial_16777215" at 2,0
      colour mode 4: alpha x0/256
  keyframe at frame 12 (1 frame)
layer "Layer 2"
  keyframe at frame 0 (4 frames), motion tween (options 4)
    instance of "DmLtr_48Arial_16777215" named "blr2" at 0,0
    script:
      blr2.dummyletter = ltr.dummyletter;
  keyframe at frame 4 (7 frames), motion tween (options 4)
    instance of "DmLtr_48Arial_16777215" at -2,0
      colour mode 4: alpha x128/256
  keyframe at frame 11 (1 frame)
    instance of "DmLtr_48Arial_16777215" at -2,0
      colour mode 4: alpha x0/256
  keyframe at frame 12 (1 frame)
layer "Layer 3"
  keyframe at frame 0 (11 frames), motion tween (options 4)
    instance of "DmLtr_48Arial_16777215" named "ltr" at 0,0
  keyframe at frame 11 (1 frame)
    instance of "DmLtr_48Arial_16777215" at 0,0
      colour mode 4: alpha x0/256
  keyframe at frame 12 (1 frame)
)"},
      {"Skew Off", maker<SkewOffEffect>(), R"(layer "Layer 1"
  keyframe at frame 0 (1 frame)
    instance of "None_FX0" named "ltr_0" at 30,24
    script:
      ltr_0.ltr.dummyletter = "A";
  keyframe at frame 1 (24 frames)
    instance of "SkewOff_0" named "ltr_0" at 30,24
    script:
      ltr_0.ltr.dummyletter = "A";
layer "Actions"
  keyframe at frame 0 (24 frames)
  keyframe at frame 24 (1 frame)
    script:
      stop();
symbol "SkewOff_0"
layer "Layer 1"
  keyframe at frame 0 (23 frames), motion tween (options 6, rotate 2 x0)
    instance of "DmLtr_48Arial_16777215" named "ltr" at 0,0
  keyframe at frame 23 (1 frame)
    instance of "DmLtr_48Arial_16777215" at 0,0
      matrix scale 0.8 x -80, skew 0 / 0
      colour mode 4: alpha x0/256
  keyframe at frame 24 (1 frame)
)"},
      {"Explode", maker<ExplodeEffect>(), R"(layer "Layer 1"
  keyframe at frame 0 (1 frame)
    instance of "None_FX0" named "ltr_0" at 30,24
    script:
      ltr_0.ltr.dummyletter = "A";
  keyframe at frame 1 (24 frames)
    instance of "Explode_Anim0" named "ltr_0" at 30,24
    script:
      ltr_0.ltr.dummyletter = "A";
      ltr_0.ltr.ltr.dummyletter = "A";
layer "Actions"
  keyframe at frame 0 (24 frames)
  keyframe at frame 24 (1 frame)
    script:
      stop();
symbol "Explode_Tween0"
layer "Layer 1"
  keyframe at frame 0 (24 frames), motion tween (options 6)
    instance of "DmLtr_48Arial_16777215" named "ltr" at 0,0
  keyframe at frame 24 (1 frame)
    instance of "DmLtr_48Arial_16777215" at 100,100
      matrix scale -0.4 x -0.4, skew 0 / 0
      colour mode 3: alpha x0/256
symbol "Explode_Anim0"
layer "Layer 1"
  keyframe at frame 0 (1 frame)
    instance of "Explode_Tween0" named "ltr" at 0,0
    script:
      i = 2;
      ran = random(360);
      while(Number(i)<10) {
      duplicateMovieClip("ltr", "isk" add i, i);
      set("isk" add i add ".ltr.dummyletter", ltr.dummyletter);
      setProperty("isk" add i, _rotation, random(ran));
      scalefactor = 40+Number(random(60));
      setProperty("isk" add i, _xscale, scalefactor);
      setProperty("isk" add i, _yscale, scalefactor);
      i = Number(i)+1;
      }
)"},
      {"Explode 2", maker<Explode2Effect>(), R"(layer "Layer 1"
  keyframe at frame 0 (1 frame)
    instance of "None_FX0" named "ltr_0" at 30,24
    script:
      ltr_0.ltr.dummyletter = "A";
  keyframe at frame 1 (24 frames)
    instance of "Explode2_Tween0" named "ltr_0" at 30,24
    script:
      ltr_0.ltr.dummyletter = "A";
layer "Actions"
  keyframe at frame 0 (24 frames)
  keyframe at frame 24 (1 frame)
    script:
      stop();
symbol "Explode2_Tween0"
layer "Layer 1"
  keyframe at frame 0 (24 frames), motion tween (options 6)
    instance of "DmLtr_48Arial_16777215" named "ltr" at 0,0
  keyframe at frame 24 (1 frame)
    instance of "DmLtr_48Arial_16777215" at 200,-60
      matrix scale 1.9319 x -1.5321, skew 0.5176 / -1.2856
      colour mode 4: alpha x0/256
    script:
      stop();
  keyframe at frame 25 (24 frames), motion tween (options 6)
    instance of "DmLtr_48Arial_16777215" named "ltr" at 0,0
  keyframe at frame 49 (1 frame)
    instance of "DmLtr_48Arial_16777215" at 200,60
      matrix scale 2.8284 x -3.7588, skew 2.8284 / -1.3681
      colour mode 4: alpha x0/256
    script:
      stop();
  keyframe at frame 50 (24 frames), motion tween (options 6)
    instance of "DmLtr_48Arial_16777215" named "ltr" at 0,0
  keyframe at frame 74 (1 frame)
    instance of "DmLtr_48Arial_16777215" at -200,-60
      matrix scale 1.0419 x 4.2426, skew 5.9088 / -4.2426
      colour mode 4: alpha x0/256
    script:
      stop();
  keyframe at frame 75 (24 frames), motion tween (options 6)
    instance of "DmLtr_48Arial_16777215" named "ltr" at 0,0
  keyframe at frame 99 (1 frame)
    instance of "DmLtr_48Arial_16777215" at -200,60
      matrix scale -6.1283 x 7.7274, skew 5.1423 / -2.0705
      colour mode 4: alpha x0/256
    script:
      stop();
  keyframe at frame 100 (24 frames), motion tween (options 6)
    instance of "DmLtr_48Arial_16777215" named "ltr" at 0,0
  keyframe at frame 124 (1 frame)
    instance of "DmLtr_48Arial_16777215" at 240,90
      matrix scale 9.3969 x -5, skew -3.4202 / 8.6602
      colour mode 4: alpha x0/256
    script:
      stop();
  keyframe at frame 125 (24 frames), motion tween (options 6)
    instance of "DmLtr_48Arial_16777215" named "ltr" at 0,0
  keyframe at frame 149 (1 frame)
    instance of "DmLtr_48Arial_16777215" at 160,72
      matrix scale 7.7135 x 11.5911, skew -9.1925 / 3.1058
      colour mode 4: alpha x0/256
    script:
      stop();
layer "Layer 2"
  keyframe at frame 0 (1 frame)
    script:
      gotoAndPlay((random(5)*25)+1);
)"},
  };
  for (const FlaCase& c : cases) {
    SCOPED_TRACE(c.name);
    // A new entrance for each row, so that no exit or letter data carries over from the row
    // before.
    NoneEffect entrance;
    entrance.outEffect = c.make();
    const std::string dump = flaItem(entrance, "A", 400, 120, true);
    // An EXPECT, so one differing dump does not keep the remaining exits from being compared.
    EXPECT_EQ(dump, c.dump);
  }
}

// clang-format on

}  // namespace
