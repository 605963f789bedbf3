// "Fade In", "Blur", "Pulse" and "Pulse Out": the effect clip each builds per item (SWF
// sprite and FLA symbol), their settings, panel and XML, and what the player shows.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdio>
#include <fstream>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <typeinfo>
#include <vector>

#include "effects/EffectTestSupport.h"
#include "effects/engine_own/NoneEffect.h"
#include "effects/exit_entrance/BlurEffect.h"
#include "effects/exit_entrance/FadeInEffect.h"
#include "effects/exit_entrance/NoneOutEffect.h"
#include "effects/exit_entrance/PulseEffect.h"
#include "effects/exit_entrance/PulseOutEffect.h"
#include "engine/EffectRegistry.h"
#include "engine/ItemBuildFixture.h"
#include "fla/CPicFrame.h"
#include "fla/CPicLayer.h"
#include "fla/FlaDocument.h"
#include "fla/FlaDump.h"
#include "fla/FlaSymbol.h"
#include "fla/FlaTimeline.h"
#include "foundation/UiTestSupport.h"
#include "foundation/ui/EditField.h"
#include "foundation/ui/StaticText.h"
#include "swf/PlayerHarness.h"
#include "swf/SwfColorTransformWithAlpha.h"
#include "swf/SwfMatrix.h"

using namespace quillora;
using namespace quillora::test;
namespace fs = std::filesystem;

namespace {

using Make = std::function<std::unique_ptr<SpeedClipEffect>()>;

// Returns a factory instead of an effect, so each case in the tables below builds its own fresh
// effect. A case that sets a speed or collects clip ids while building can't affect another.
template <class Effect>
Make maker() {
  return [] { return std::make_unique<Effect>(); };
}

// An item of the text in a font of the size (points), built at 12 frames per second.
struct Item : ItemFixture {
  // The defaults, one wide letter at 48 points, serve the tests that don't depend on text or size.
  // The size goes both into the layout and into the font itself. A font that refuses the size is
  // reported, but construction goes on.
  explicit Item(const std::string& text = "W", int points = 48) : ItemFixture(text) {
    source.layout.fontSize = points;
    EXPECT_TRUE(source.font.font.setSize(points));
  }
};

// What one depth of a clip shows in one frame: "gone", or position (twips), x scale
// (16.16) and alpha multiplier, as "x,y s65536 a256".
using ClipFrames = std::map<uint16_t, std::vector<std::string>>;

// Replays the clip's control tags like a display list: placements and removals change the current
// state per depth, and each ShowFrame writes that state into the depth's column. Index f of a
// column is therefore frame f, counted from 0. A depth that is never touched gets no column, so
// callers check for the depth before they read it.
ClipFrames depthStates(const DefineSpriteTag& clip) {
  struct State {
    bool shown = false;
    // These are the identity values: no offset, scale 1.0 in 16.16 fixed point (65536) and alpha
    // 1.0 as 256. They hold for a placement that carries neither a matrix nor a colour transform.
    int32_t x = 0, y = 0, scale = 0x10000, alpha = 256;
  };
  std::map<uint16_t, State> now;
  ClipFrames frames;
  size_t frame = 0;
  for (const auto& tag : clip.controlTags()) {
    if (tag->tagCode() == TagCode::ShowFrame) {
      // Entries are never erased from the map, so once a depth has appeared it adds one string per
      // ShowFrame, even after its removal.
      for (const auto& [depth, state] : now) {
        std::vector<std::string>& column = frames[depth];
        // Fills in the frames before the depth first appeared. A depth first placed in frame 3
        // gets three "gone" entries here and its first real state at index 3. For a depth already
        // recorded the column is exactly this long and nothing changes.
        column.resize(frame, "gone");
        column.push_back(state.shown ? std::to_string(state.x) + "," + std::to_string(state.y) + " s" +
                                           std::to_string(state.scale) + " a" + std::to_string(state.alpha)
                                     : "gone");
      }
      ++frame;
    } else if (const auto* place = dynamic_cast<const PlaceObject2Tag*>(tag.get())) {
      State& state = now[place->depth];
      // A new placement starts from the identity values again. A move keeps what its tag leaves
      // out, so a tween step that carries only alpha must not reset the position.
      if (!place->move) state = State{true};
      if (const SwfMatrix* matrix = place->matrix()) {
        state.x = matrix->translateX;
        state.y = matrix->translateY;
        // A matrix replaces the former one as a whole, so one without a scale means 1.0 and not
        // the scale of the frame before.
        state.scale = matrix->hasScale ? matrix->scaleX : 0x10000;
      }
      if (const SwfColorTransformWithAlpha* transform = place->colorTransform())
        state.alpha = transform->alphaMultiplier;
    } else if (const auto* remove = dynamic_cast<const RemoveObject2Tag*>(tag.get())) {
      // The entry stays with its last values and is only hidden, so the following frames read
      // "gone" instead of the column ending early.
      now[remove->depth].shown = false;
    }
  }
  return frames;
}

// Gives one entry per DoAction and not per frame, so two scripts in the same frame list it twice.
// "Pulse Out" relies on this with 0, 0, 12.
std::vector<int> scriptFrames(const DefineSpriteTag& sprite) {
  std::vector<int> frames;
  for (const FrameTag& entry : framedTags(sprite)) {
    if (entry.tag->tagCode() == TagCode::DoAction) frames.push_back(entry.frame);
  }
  return frames;
}

// The item built into a movie at 12 fps; the effect clip read back.
struct BuiltClip {
  // Kept along with the movie because building fills in the effect's clip ids and placements,
  // which the tests compare with the tags read back.
  std::unique_ptr<SpeedClipEffect> effect;
  std::unique_ptr<ReadMovie> movie;
  // Both sprites are looked up in the movie above and are used only while it is held. They are
  // null when the id isn't found, so the tests assert on them first.
  const DefineSpriteTag* clip = nullptr;
  const DefineSpriteTag* item = nullptr;
};

// Writes the item to a file and reads that file back, so the tests see the stored tags and not the
// builder's own objects. The name must differ between the cases of a test, or they would write
// over each other's file.
BuiltClip buildClip(const Make& make, int32_t speedMs, const std::string& name, int points = 48,
                    const std::string& text = "W") {
  BuiltClip built;
  built.effect = make();
  // Set before the movie is written, because the number of frames in the clip follows from the
  // speed.
  built.effect->speedMs = speedMs;
  Item item(text, points);
  const fs::path path = scratchFolder() / (name + ".swf");
  const uint16_t id = item.writeMovie(*built.effect, path);
  // A non-fatal check, because googletest's fatal assertions can't be used in a function that
  // returns a value. The null sprites then stop the caller.
  EXPECT_NE(id, 0);
  built.movie = std::make_unique<ReadMovie>(path);
  // The effect learns its clip id while the movie is written, so this lookup can't come any
  // earlier.
  built.clip = built.movie->sprite(built.effect->effectClipId);
  built.item = built.movie->sprite(id);
  return built;
}

TEST(FadeBlurPulseEffects, NamesDefaultsAndClones) {
  BuiltRegistry registry;
  const struct {
    Make make;
    const char* name;
    // The only default that differs between the four effects: "Fade In" starts its letters 200 ms
    // apart, the others 500 ms.
    int32_t applyDelayMs;
  } cases[] = {
      {maker<FadeInEffect>(), "Fade In", 200},
      {maker<BlurEffect>(), "Blur", 500},
      {maker<PulseEffect>(), "Pulse", 500},
      {maker<PulseOutEffect>(), "Pulse Out", 500},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    auto effect = c.make();
    EXPECT_EQ(effect->name, c.name);
    EXPECT_EQ(effect->alias, c.name);
    EXPECT_EQ(effect->applyUnit, TextEffect::kLetter);
    EXPECT_EQ(effect->applyDelayMs, c.applyDelayMs);
    EXPECT_EQ(effect->speedMs, 1000);
    EXPECT_EQ(effect->durationMs(), 1000);
    EXPECT_TRUE(effect->usesLetterClip);
    EXPECT_NE(dynamic_cast<NoneOutEffect*>(effect->outEffect.get()), nullptr);
    const TextEffect* prototype = EffectRegistry::instance().findEntrance(c.name);
    ASSERT_NE(prototype, nullptr);
    // Comparing the dynamic types shows that the name leads to this very class and not merely to
    // some effect registered under it.
    EXPECT_EQ(typeid(*prototype), typeid(*effect));

    // Both values differ from every default in the table (1000, 200 and 500), so a clone that was
    // only freshly constructed would fail.
    effect->speedMs = 1234;
    effect->applyDelayMs = 300;
    const auto copy = effect->clone();
    // Fatal, because the static_cast below is valid only if the copy really has the same class.
    ASSERT_EQ(typeid(*copy), typeid(*effect));
    EXPECT_EQ(static_cast<const SpeedClipEffect&>(*copy).speedMs, 1234);
    EXPECT_EQ(copy->applyDelayMs, 300);
    // The clone must own an exit effect of its own. If both pointed at the same one, settings made
    // on one effect would show up in the other.
    EXPECT_NE(copy->outEffect.get(), effect->outEffect.get());
  }
  // Only an effect of the same class hands its speed on.
  PulseEffect pulse;
  PulseOutEffect pulseOut;
  pulseOut.speedMs = 4000;
  pulse.copyParameters(pulseOut);
  EXPECT_EQ(pulse.speedMs, 1000);
}

// One row for the SWF clip. Frames count from 0, and the expected states are samples at the
// turning points of the animation, not the full timeline.
struct ClipCase {
  const char* label;
  Make make;
  int32_t speedMs;
  int points;
  int clipFrames;
  // The frames that hold a script, in tag order. They include scripts that copy the letter, not
  // only the final stop.
  std::vector<int> stops;
  // Written as "frame:depth": "12:1" means that depth 1 is taken away in frame 12.
  std::vector<std::string> removals;
  // Depth, frame, state.
  std::vector<std::tuple<uint16_t, int, std::string>> states;
};

// A speed becomes N frames at 12 per second, rounded to the nearest: 1000 ms gives 12, 417 ms
// gives 5.004 and so 5, 1083 ms gives 12.996 and so 13. "Fade In" and "Blur" have N + 1 frames,
// with the stop in the last, but keep two frames when N is 0. "Pulse" has two equal halves, so N =
// 12 and N = 13 both give 13 frames.
std::vector<ClipCase> clipCases() {
  // Values between keyframes are linear. "Blur" at 1 s fades over d = 7 frames (12 x 0.6 = 7.2,
  // cut to 7) and slides from frame 7 to 11, so frame 9 is halfway: x = 20 and alpha 128 + 128 x 2
  // / 4 = 192. Scale 98304 is 1.5, 78643 is 1.2 and 85197 is 1.3 in 16.16. Alpha 205 is 0.8 x 256,
  // rounded. Positions are in twips, 20 to a pixel.
  return {
      {"Fade In, 1 s",
       maker<FadeInEffect>(),
       1000,
       48,
       13,
       {12},
       {},
       {{1, 0, "0,0 s65536 a0"}, {1, 6, "0,0 s65536 a128"}, {1, 12, "0,0 s65536 a256"}}},
      // Below half a frame the letter still ends opaque, one frame on.
      {"Fade In, no frames",
       maker<FadeInEffect>(),
       0,
       48,
       2,
       {1},
       {},
       {{1, 0, "0,0 s65536 a0"}, {1, 1, "0,0 s65536 a256"}}},
      // d = 7, r = 5: half alpha in frame 7, on the letter in frame 11, gone in frame 12.
      {"Blur, 1 s",
       maker<BlurEffect>(),
       1000,
       48,
       13,
       {12},
       {"12:1", "12:2"},
       {{1, 0, "40,0 s65536 a0"},
        {1, 7, "40,0 s65536 a128"},
        {1, 9, "20,0 s65536 a192"},
        {1, 11, "0,0 s65536 a256"},
        {1, 12, "gone"},
        {2, 0, "-40,0 s65536 a0"},
        {2, 7, "-40,0 s65536 a128"},
        {2, 11, "0,0 s65536 a256"},
        {2, 12, "gone"},
        {3, 0, "0,0 s65536 a0"},
        {3, 12, "0,0 s65536 a256"}}},
      // N = 5: d = 3 (5 x 0.6 is 3.0 exactly), r = 2: the slide has one frame. A 9-point
      // font brings the copies in from 20 twips.
      {"Blur, 5 frames, 9 points",
       maker<BlurEffect>(),
       417,
       9,
       6,
       {5},
       {"5:1", "5:2"},
       {{1, 0, "20,0 s65536 a0"},
        {1, 3, "20,0 s65536 a128"},
        {1, 4, "0,0 s65536 a256"},
        {2, 4, "0,0 s65536 a256"},
        {3, 5, "0,0 s65536 a256"}}},
      {"Blur, no frames", maker<BlurEffect>(), 0, 48, 2, {1}, {"1:1", "1:2"}, {{3, 1, "0,0 s65536 a256"}}},
      // h = 6: largest and faintest in frame 6.
      {"Pulse, 1 s",
       maker<PulseEffect>(),
       1000,
       48,
       13,
       {12},
       {},
       {{1, 0, "0,0 s65536 a256"}, {1, 6, "0,0 s98304 a128"}, {1, 12, "0,0 s65536 a256"}}},
      // N = 13: two halves of 6, the stop in frame 12.
      {"Pulse, 13 frames",
       maker<PulseEffect>(),
       1083,
       48,
       13,
       {12},
       {},
       {{1, 6, "0,0 s98304 a128"}, {1, 12, "0,0 s65536 a256"}}},
      // 36 points: s = 720, the copies drift to -108 and -144 twips. Each copy is told
      // the letter in frame 0.
      {"Pulse Out, 1 s, 36 points",
       maker<PulseOutEffect>(),
       1000,
       36,
       13,
       {0, 0, 12},
       {"12:2", "12:3"},
       {{1, 0, "0,0 s65536 a256"},
        {1, 12, "0,0 s65536 a256"},
        {2, 0, "0,0 s65536 a205"},
        {2, 6, "-108,-108 s78643 a205"},
        {2, 11, "0,0 s65536 a205"},
        {2, 12, "gone"},
        {3, 6, "-144,-144 s85197 a205"},
        {3, 12, "gone"}}},
  };
}

TEST(FadeBlurPulseEffects, SwfClipsAnimateTheirCopiesAndStop) {
  int index = 0;
  for (const ClipCase& c : clipCases()) {
    SCOPED_TRACE(c.label);
    const BuiltClip built =
        buildClip(c.make, c.speedMs, "FadeBlurPulse_Clip" + std::to_string(index++), c.points);
    ASSERT_NE(built.clip, nullptr);
    EXPECT_EQ(built.clip->frameCount(), c.clipFrames);
    EXPECT_EQ(scriptFrames(*built.clip), c.stops);
    EXPECT_EQ(removals(*built.clip), c.removals);
    const ClipFrames states = depthStates(*built.clip);
    for (const auto& [depth, frame, expected] : c.states) {
      SCOPED_TRACE("depth " + std::to_string(depth) + " frame " + std::to_string(frame));
      // Checks that the depth and the frame exist before the lookup, which would otherwise throw
      // or read past the column. A failure here ends the whole test and not just this case.
      ASSERT_EQ(states.count(depth), 1u);
      ASSERT_LT(static_cast<size_t>(frame), states.at(depth).size());
      EXPECT_EQ(states.at(depth)[static_cast<size_t>(frame)], expected);
    }
    // Every copy is the font's letter clip, placed by name in frame 0.
    for (const FrameTag& entry : framedTags(*built.clip)) {
      const auto* place = dynamic_cast<const PlaceObject2Tag*>(entry.tag);
      // Moves only animate a copy that is already there. Looking at new placements alone also
      // shows that no copy is placed a second time later on, since that would fail the frame check
      // below.
      if (place == nullptr || place->move) continue;
      EXPECT_EQ(entry.frame, 0);
      EXPECT_EQ(place->characterId(), built.effect->letterClipId);
      EXPECT_TRUE(place->hasName);
    }
  }
}

// Names of the copies placed in frame 0 of the clip, by depth.
std::vector<std::string> copyNames(const DefineSpriteTag& clip) {
  std::vector<std::string> names;
  for (const FrameTag& entry : framedTags(clip)) {
    const auto* place = dynamic_cast<const PlaceObject2Tag*>(entry.tag);
    // The names come in tag order, not sorted by depth, so the expected lists also fix the order
    // in which the copies are placed.
    if (place != nullptr && !place->move) names.push_back(std::to_string(place->depth) + ":" + place->name);
  }
  return names;
}

// The strings each DoAction of the sprite pushes, joined.
std::vector<std::string> pushedStrings(const DefineSpriteTag& sprite) {
  std::vector<std::string> scripts;
  for (const FrameTag& entry : framedTags(sprite)) {
    const auto* script = dynamic_cast<const DoActionTag*>(entry.tag);
    if (script == nullptr) continue;
    std::string text = std::to_string(entry.frame) + ":";
    for (const auto& action : script->actions()) {
      if (const auto* push = dynamic_cast<const ActionPush*>(action.get())) {
        for (const auto& value : push->entries) text += " " + value.text;
      } else if (action->actionCode() == ActionCode::SetVariable) {
        text += " =";
      } else {
        // Any other action appears by its code, so an unexpected one changes the line and fails
        // the comparison instead of being passed over.
        text += " #" + std::to_string(action->actionCode());
      }
    }
    scripts.push_back(text);
  }
  return scripts;
}

// The second letter starts after the effect's default delay: 200 ms at 12 frames per second is
// 2.4, so frame 2, and 500 ms is frame 6. Its character is a quotation mark, which must arrive
// unchanged. For "Pulse Out" the item tells only "ltr"; the two copies take the character from it
// through the frame 0 scripts inside their own clip.
TEST(FadeBlurPulseEffects, EveryCopyOfTheLetterIsToldItsCharacter) {
  const struct {
    Make make;
    std::vector<std::string> copies;
    // The item's scripts without its last one, in the form that pushedStrings gives.
    std::vector<std::string> itemScripts;
  } cases[] = {
      {maker<FadeInEffect>(), {"1:ltr"}, {"0: ltr_0/ltr:dummyletter A =", "2: ltr_1/ltr:dummyletter \" ="}},
      {maker<BlurEffect>(),
       {"1:blr1", "2:blr2", "3:ltr"},
       {"0: ltr_0/blr2:dummyletter A = ltr_0/blr1:dummyletter A = ltr_0/ltr:dummyletter A =",
        "6: ltr_1/blr2:dummyletter \" = ltr_1/blr1:dummyletter \" = ltr_1/ltr:dummyletter \" ="}},
      {maker<PulseEffect>(), {"1:ltr"}, {"0: ltr_0/ltr:dummyletter A =", "6: ltr_1/ltr:dummyletter \" ="}},
      {maker<PulseOutEffect>(),
       {"1:ltr", "2:pulseltr", "3:pulseltr2"},
       {"0: ltr_0/ltr:dummyletter A =", "6: ltr_1/ltr:dummyletter \" ="}},
  };
  int index = 0;
  for (const auto& c : cases) {
    const BuiltClip built =
        buildClip(c.make, 1000, "FadeBlurPulse_Letters" + std::to_string(index++), 48, "A\"");
    SCOPED_TRACE(built.effect->name);
    ASSERT_NE(built.clip, nullptr);
    ASSERT_NE(built.item, nullptr);
    EXPECT_EQ(copyNames(*built.clip), c.copies);
    std::vector<std::string> scripts = pushedStrings(*built.item);
    // The item's own stop after the last letter's clip.
    ASSERT_FALSE(scripts.empty());
    // Drops the item's own stop, which isn't part of what the letters are told. The check before
    // it matters, since pop_back on an empty vector is undefined.
    scripts.pop_back();
    EXPECT_EQ(scripts, c.itemScripts);
    // The exit effect starts each letter from the font's letter clip where it stands.
    ASSERT_EQ(built.effect->swfPlacements.size(), 2u);
    for (const auto& [depth, placement] : built.effect->swfPlacements) {
      EXPECT_EQ(placement->id, built.effect->letterClipId);
    }
  }
}

// One row for the FLA symbol. The whole timeline is compared as text, so an additional keyframe,
// name or script fails as surely as a wrong value.
struct FlaCase {
  const char* label;
  Make make;
  int32_t speedMs;
  int points;
  // The number at its end matches the item index that the test sets, 3.
  std::string symbolName;
  // The symbol's timeline; "L" stands for the letter symbol's quoted name.
  std::string timeline;
};

// Puts the letter symbol's quoted name in place of each "L", quotes included, which is why three
// characters are replaced. The search goes on behind the inserted text. Otherwise a symbol that is
// itself named L would be found again without end.
std::string withLetter(std::string text, const std::string& letter) {
  for (size_t at = text.find("\"L\""); at != std::string::npos; at = text.find("\"L\"", at + letter.size())) {
    text.replace(at, 3, letter);
  }
  return text;
}

// Positions here are in pixels, so they are the SWF twips divided by 20: 40 is 2, -108 is -5.4 and
// -144 is -7.2. An instance name stands only on the first keyframe of its layer. A "Blur" copy
// whose last keyframe is frame 11 for one frame is gone in frame 12, as in the SWF.
std::vector<FlaCase> flaCases() {
  // "Pulse" with N = 13 differs from its SWF clip: the halves here are 6 and 7 frames long and the
  // stop is in frame 13, while the SWF clip has two halves of 6 and stops in frame 12. With N = 1,
  // "Blur" has no fade frames because 1 x 0.6 is cut to 0, so its copies start directly on the
  // letter.
  return {
      {"Fade In, 1 s", maker<FadeInEffect>(), 1000, 48, "FadeIn_FX3",
       "layer \"Letter\"\n"
       "  keyframe at frame 0 (12 frames), motion tween (options 2)\n"
       "    instance of \"L\" named \"ltr\" at 0,0\n"
       "      colour mode 4: alpha x0/256\n"
       "  keyframe at frame 12 (1 frame)\n"
       "    instance of \"L\" at 0,0\n"
       "    script:\n"
       "      stop();\n"},
      // No frames to fade: the stop keyframe shows the letter, named.
      {"Fade In, no frames", maker<FadeInEffect>(), 0, 48, "FadeIn_FX3",
       "layer \"Letter\"\n"
       "  keyframe at frame 0 (1 frame)\n"
       "    instance of \"L\" named \"ltr\" at 0,0\n"
       "    script:\n"
       "      stop();\n"},
      {"Blur, 1 s", maker<BlurEffect>(), 1000, 48, "Blur_FX3",
       "layer \"Layer 1\"\n"
       "  keyframe at frame 0 (7 frames), motion tween (options 2)\n"
       "    instance of \"L\" named \"blr1\" at 2,0\n"
       "      colour mode 3: alpha x0/256\n"
       "  keyframe at frame 7 (4 frames), motion tween (options 2)\n"
       "    instance of \"L\" at 2,0\n"
       "      colour mode 3: alpha x128/256\n"
       "  keyframe at frame 11 (1 frame)\n"
       "    instance of \"L\" at 0,0\n"
       "layer \"Layer 2\"\n"
       "  keyframe at frame 0 (7 frames), motion tween (options 2)\n"
       "    instance of \"L\" named \"blr2\" at -2,0\n"
       "      colour mode 3: alpha x0/256\n"
       "  keyframe at frame 7 (4 frames), motion tween (options 2)\n"
       "    instance of \"L\" at -2,0\n"
       "      colour mode 3: alpha x128/256\n"
       "  keyframe at frame 11 (1 frame)\n"
       "    instance of \"L\" at 0,0\n"
       "layer \"Letter\"\n"
       "  keyframe at frame 0 (12 frames), motion tween (options 2)\n"
       "    instance of \"L\" named \"ltr\" at 0,0\n"
       "      colour mode 3: alpha x0/256\n"
       "  keyframe at frame 12 (1 frame)\n"
       "    instance of \"L\" at 0,0\n"
       "    script:\n"
       "      stop();\n"},
      // N = 1: the copies' fade and slide have no frames; their names reach the keyframe
      // on the letter.
      {"Blur, 1 frame, 9 points", maker<BlurEffect>(), 83, 9, "Blur_FX3",
       "layer \"Layer 1\"\n"
       "  keyframe at frame 0 (1 frame)\n"
       "    instance of \"L\" named \"blr1\" at 0,0\n"
       "layer \"Layer 2\"\n"
       "  keyframe at frame 0 (1 frame)\n"
       "    instance of \"L\" named \"blr2\" at 0,0\n"
       "layer \"Letter\"\n"
       "  keyframe at frame 0 (1 frame), motion tween (options 2)\n"
       "    instance of \"L\" named \"ltr\" at 0,0\n"
       "      colour mode 3: alpha x0/256\n"
       "  keyframe at frame 1 (1 frame)\n"
       "    instance of \"L\" at 0,0\n"
       "    script:\n"
       "      stop();\n"},
      {"Pulse, 13 frames", maker<PulseEffect>(), 1083, 48, "Pulse_FX3",
       "layer \"Letter\"\n"
       "  keyframe at frame 0 (6 frames), motion tween (options 2)\n"
       "    instance of \"L\" named \"ltr\" at 0,0\n"
       "  keyframe at frame 6 (7 frames), motion tween (options 2)\n"
       "    instance of \"L\" at 0,0\n"
       "      matrix scale 1.5 x 1.5, skew 0 / 0\n"
       "      colour mode 3: alpha x128/256\n"
       "  keyframe at frame 13 (1 frame)\n"
       "    instance of \"L\" at 0,0\n"
       "    script:\n"
       "      stop();\n"},
      {"Pulse Out, 1 s, 36 points", maker<PulseOutEffect>(), 1000, 36, "PulseOut_FX3",
       "layer \"Letter\"\n"
       "  keyframe at frame 0 (13 frames)\n"
       "    instance of \"L\" named \"ltr\" at 0,0\n"
       "layer \"Layer 2\"\n"
       "  keyframe at frame 0 (6 frames), motion tween (options 2)\n"
       "    instance of \"L\" named \"pulseltr\" at 0,0\n"
       "      colour mode 4: alpha x205/256\n"
       "    script:\n"
       "      pulseltr.dummyletter = ltr.dummyletter;\n"
       "  keyframe at frame 6 (5 frames), motion tween (options 2)\n"
       "    instance of \"L\" at -5.4,-5.4\n"
       "      matrix scale 1.2 x 1.2, skew 0 / 0\n"
       "      colour mode 4: alpha x205/256\n"
       "  keyframe at frame 11 (1 frame)\n"
       "    instance of \"L\" at 0,0\n"
       "      colour mode 4: alpha x205/256\n"
       "layer \"Layer 3\"\n"
       "  keyframe at frame 0 (6 frames), motion tween (options 2)\n"
       "    instance of \"L\" named \"pulseltr2\" at 0,0\n"
       "      colour mode 4: alpha x205/256\n"
       "    script:\n"
       "      pulseltr2.dummyletter = ltr.dummyletter;\n"
       "  keyframe at frame 6 (5 frames), motion tween (options 2)\n"
       "    instance of \"L\" at -7.2,-7.2\n"
       "      matrix scale 1.3 x 1.3, skew 0 / 0\n"
       "      colour mode 4: alpha x205/256\n"
       "  keyframe at frame 11 (1 frame)\n"
       "    instance of \"L\" at 0,0\n"
       "      colour mode 4: alpha x205/256\n"
       "  keyframe at frame 12 (1 frame)\n"
       "    script:\n"
       "      stop();\n"},
      // N = 1: no frames to swell or return; the copies keep their name and alpha for
      // their one frame, and the stop follows them.
      {"Pulse Out, 1 frame", maker<PulseOutEffect>(), 83, 48, "PulseOut_FX3",
       "layer \"Letter\"\n"
       "  keyframe at frame 0 (2 frames)\n"
       "    instance of \"L\" named \"ltr\" at 0,0\n"
       "layer \"Layer 2\"\n"
       "  keyframe at frame 0 (1 frame)\n"
       "    instance of \"L\" named \"pulseltr\" at 0,0\n"
       "      colour mode 4: alpha x205/256\n"
       "    script:\n"
       "      pulseltr.dummyletter = ltr.dummyletter;\n"
       "layer \"Layer 3\"\n"
       "  keyframe at frame 0 (1 frame)\n"
       "    instance of \"L\" named \"pulseltr2\" at 0,0\n"
       "      colour mode 4: alpha x205/256\n"
       "    script:\n"
       "      pulseltr2.dummyletter = ltr.dummyletter;\n"
       "  keyframe at frame 1 (1 frame)\n"
       "    script:\n"
       "      stop();\n"},
  };
}

TEST(FadeBlurPulseEffects, FlaSymbolsHoldTheKeyframesOfTheClip) {
  for (const FlaCase& c : flaCases()) {
    SCOPED_TRACE(c.label);
    Item item("W", c.points);
    // Must be set before building, as the expected symbol names end in this number.
    item.source.index = 3;
    FlaDocument document(FlaFormat::V7);
    // Also needed before building: the keyframe lengths in the table hold for 12 frames per
    // second.
    document.setFrameRate(12);
    // The letter symbols go into the document first, because the effect's symbol consists of
    // instances of them.
    item.fonts.addFlaLetterSymbols(document);
    auto effect = c.make();
    effect->speedMs = c.speedMs;
    ASSERT_NE(effect->buildFlaItem(item.item, item.source, document), 0);
    const FlaSymbol* symbol = document.findSymbol(effect->effectClipId);
    ASSERT_NE(symbol, nullptr);
    EXPECT_EQ(symbol->name(), c.symbolName);
    // The letter's name is read from the document instead of being written into the table, where
    // only "L" stands for it.
    const FlaSymbol* letter = document.findSymbol(effect->letterClipId);
    ASSERT_NE(letter, nullptr);
    EXPECT_EQ(dumpFlaTimeline(*symbol->timeline(), &document),
              withLetter(c.timeline, "\"" + letter->name() + "\""));
  }
}

// Several copies in one symbol: each layer starts afresh, and a keyframe without an
// instance takes the script of a step without frames but no name.
TEST(FadeBlurPulseEffects, FlaClipLayersStartAfresh) {
  // Drives the clip builder directly. A step without frames makes no keyframe, and its name and
  // script wait for the next keyframe of the same layer. The checks below show where that waiting
  // ends: at a new layer for both, and at a keyframe without an instance for the name.
  Item item;
  FlaDocument document(FlaFormat::V7);
  item.fonts.addFlaLetterSymbols(document);
  TextEffect effect;
  // Set by hand, since this test never goes through buildFlaItem.
  effect.itemSource = &item.source;
  EffectCommon::FlaEffectClip clip;
  // Without a layer name the first layer gets a default one, which is checked below only by its
  // beginning.
  ASSERT_TRUE(clip.begin(effect, document, "Copies", nullptr));
  clip.plainKeyframe(2).setName("blr1");
  // Zero frames, so no keyframe appears. The name and the script line are left waiting when the
  // next layer begins, and must not turn up there.
  clip.tweenKeyframe(0, 0).setName("lost");
  clip.current().appendScriptLine("lost();");
  ASSERT_TRUE(clip.addLayer("Letter"));
  clip.plainKeyframe(1);
  // A negative length counts as no frames too. Coming after the layer's first keyframe, the name
  // and the stop wait for the empty keyframe that follows.
  clip.tweenKeyframe(-1, 0).setName("ltr");
  clip.current().appendScriptLine("stop();");
  clip.emptyKeyframe(3);

  const FlaSymbol* symbol = document.findSymbol(effect.effectClipId);
  ASSERT_NE(symbol, nullptr);
  const auto& layers = symbol->timeline()->layers();
  ASSERT_EQ(layers.size(), 2u);
  // rfind with position 0 tests only the start of the string, so the number after "Layer " is left
  // open.
  EXPECT_EQ(layers[0]->name().rfind("Layer ", 0), 0u);
  // Only the two-frame keyframe is there; the step without frames added nothing.
  ASSERT_EQ(layers[0]->frames().size(), 1u);
  EXPECT_EQ(layers[0]->frames()[0]->sprites().at(0)->name(), "blr1");
  EXPECT_EQ(layers[1]->name(), "Letter");
  const auto& letter = layers[1]->frames();
  ASSERT_EQ(letter.size(), 2u);
  // An empty name and no script lines show that "lost" did not cross over from the first layer.
  EXPECT_EQ(letter[0]->sprites().at(0)->name(), "");
  EXPECT_TRUE(letter[0]->script().lines().empty());
  EXPECT_FALSE(letter[1]->hasChildren());
  // A keyframe stores the frames beyond its first, so a length of 3 reads as 2.
  EXPECT_EQ(letter[1]->extraFrames(), 2);
  EXPECT_EQ(letter[1]->script().lines(), std::vector<std::string>{"stop();"});
}

// The FLA counterpart of the SWF scripts: dot paths and quoted characters, one line per copy,
// attached to the keyframe that places the letter's clip. "Blur" names blr1 before blr2 here,
// while its SWF script does it the other way round.
TEST(FadeBlurPulseEffects, FlaLettersTellEveryCopyTheirCharacter) {
  const struct {
    Make make;
    std::vector<std::string> lines;
  } cases[] = {
      {maker<PulseEffect>(), {"ltr_0.ltr.dummyletter = \"A\";"}},
      {maker<BlurEffect>(),
       {"ltr_0.blr1.dummyletter = \"A\";", "ltr_0.blr2.dummyletter = \"A\";",
        "ltr_0.ltr.dummyletter = \"A\";"}},
  };
  for (const auto& c : cases) {
    Item item("A");
    FlaDocument document(FlaFormat::V7);
    document.setFrameRate(12);
    item.fonts.addFlaLetterSymbols(document);
    auto effect = c.make();
    SCOPED_TRACE(effect->name);
    const uint16_t id = effect->buildFlaItem(item.item, item.source, document);
    ASSERT_NE(id, 0);
    const auto& layers = document.findSymbol(id)->timeline()->layers();
    ASSERT_GE(layers.size(), 1u);
    const CPicFrame& keyframe = *layers[0]->frames().at(0);
    ASSERT_EQ(keyframe.sprites().size(), 1u);
    EXPECT_EQ(keyframe.sprites()[0]->symbolId(), effect->effectClipId);
    // The script lines begin with this instance name, so the paths resolve only if the two agree.
    EXPECT_EQ(keyframe.sprites()[0]->name(), "ltr_0");
    EXPECT_EQ(keyframe.script().lines(), c.lines);
    EXPECT_EQ(effect->flaPlacements.size(), 1u);
  }
}

// Wraps the element in the root that an effect file needs and loads it. The temporary stream is
// closed at the end of its statement, so the file is complete before it is read. The result is
// null if nothing was loaded or the effect has no speed of this kind. The caller doesn't own the
// pointer.
SpeedClipEffect* loadElement(const fs::path& file, const std::string& element) {
  std::ofstream(file, std::ios::binary) << "<xml version=\"1.0\">\n" << element << "\n</xml>\n";
  return dynamic_cast<SpeedClipEffect*>(EffectRegistry::instance().loadEffectFile(PathString(file.string())));
}

TEST(FadeBlurPulseEffects, XmlKeepsTheSpeedUnderItsOwnNameAndReadsBack) {
  BuiltRegistry registry;
  const fs::path folder = scratchFolder();
  // The default exit effect, nested inside each entrance effect before its closing tag.
  const char* none = "<text_fx name=\"[None]\" version_major=\"1\" version_minor=\"0\" >\n</text_fx>\n";
  const struct {
    Make make;
    std::string element;
  } written[] = {
      {maker<FadeInEffect>(),
       "<text_fx name=\"Fade In\" version_major=\"1\" version_minor=\"0\" apply=\"letter\" "
       "apply_delay=\"200\" "
       "display=\"left_to_right\" fade_speed=\"1000\" >\n"},
      {maker<BlurEffect>(),
       "<text_fx name=\"Blur\" version_major=\"1\" version_minor=\"0\" apply=\"letter\" apply_delay=\"500\" "
       "display=\"left_to_right\" speed=\"1000\" >\n"},
      {maker<PulseEffect>(),
       "<text_fx name=\"Pulse\" version_major=\"1\" version_minor=\"0\" apply=\"letter\" apply_delay=\"500\" "
       "display=\"left_to_right\" speed=\"1000\" >\n"},
      {maker<PulseOutEffect>(),
       "<text_fx name=\"Pulse Out\" version_major=\"1\" version_minor=\"0\" apply=\"letter\" "
       "apply_delay=\"500\" display=\"left_to_right\" speed=\"1000\" >\n"},
  };
  int index = 0;
  for (const auto& c : written) {
    auto effect = c.make();
    SCOPED_TRACE(effect->name);
    const fs::path first = folder / ("fbp" + std::to_string(index) + ".fx");
    // The index moves on only here, so both files of a case carry the same number.
    const fs::path second = folder / ("fbp-again" + std::to_string(index++) + ".fx");
    EXPECT_EQ(writeElement(*effect, first), c.element + none + "</text_fx>\n");
    // Neither the speed nor the unit is a default, so a reader that skipped an attribute would be
    // noticed below.
    effect->speedMs = 2345;
    effect->applyUnit = TextEffect::kWord;
    writeElement(*effect, second);
    auto* loaded = dynamic_cast<SpeedClipEffect*>(
        EffectRegistry::instance().loadEffectFile(PathString(second.string())));
    ASSERT_NE(loaded, nullptr);
    EXPECT_EQ(typeid(*loaded), typeid(*effect));
    EXPECT_EQ(loaded->speedMs, 2345);
    EXPECT_EQ(loaded->applyUnit, TextEffect::kWord);
  }

  // Each reads its own key only, any integer as it is; a missing or foreign key keeps the
  // default. Loading reads into the prototype: a fresh registry each.
  const struct {
    const char* name;
    const char* attributes;
    // The expected speed after loading. A number too large for 32 bits ends at the largest value,
    // 2147483647, instead of wrapping round, and a negative one is kept.
    int32_t speedMs;
  } read[] = {
      {"Fade In", "speed=\"2500\"", 1000},
      {"Fade In", "fade_speed=\"2500\"", 2500},
      {"Fade In", "fade_speed=\"-40\"", -40},
      {"Blur", "fade_speed=\"2500\"", 1000},
      {"Pulse", "speed=\"99999999999\"", 2147483647},
      {"Pulse Out", "speed=\"750\"", 750},
  };
  for (const auto& c : read) {
    SCOPED_TRACE(std::string(c.name) + " " + c.attributes);
    // Without a fresh registry the first row would find 2345, left in the "Fade In" prototype by
    // the loop above, instead of the default 1000. It must also live until the checks are done,
    // since the loaded effect belongs to it.
    BuiltRegistry fresh;
    const SpeedClipEffect* loaded =
        loadElement(folder / "fbp-read.fx", std::string("<text_fx name=\"") + c.name +
                                                "\" version_major=\"1\" version_minor=\"0\" " + c.attributes +
                                                " >\n</text_fx>");
    ASSERT_NE(loaded, nullptr);
    EXPECT_EQ(loaded->name, c.name);
    EXPECT_EQ(loaded->speedMs, c.speedMs);
  }
}

TEST(FadeBlurPulseEffects, PanelShowsAndReadsTheSpeedInSeconds) {
  QUILLORA_NEEDS_UI();
  BuiltRegistry registry;
  const struct {
    Make make;
    // The input filter expected on the edit field, where 0 means none.
    int filter;
  } cases[] = {
      // Fade In's seconds edit takes any text; the others decimals only (with the minus
      // that the properties window refuses).
      {maker<FadeInEffect>(), 0},
      {maker<BlurEffect>(), EditField::kSignedDecimal},
      {maker<PulseEffect>(), EditField::kSignedDecimal},
      {maker<PulseOutEffect>(), EditField::kSignedDecimal},
  };
  for (const auto& c : cases) {
    test::PageHost host;
    auto effect = c.make();
    SCOPED_TRACE(effect->name);
    // The panel must show this speed, in seconds with two decimals: 1500 ms as "1.50".
    effect->speedMs = 1500;
    effect->showPanel(&host.page, 0, Rect{10, 10, 100, 100});
    auto* label = effect->ownControlOf<StaticText>(6000);
    auto* edit = effect->ownControlOf<EditField>(6001);
    auto* seconds = effect->ownControlOf<StaticText>(6002);
    // Fatal, because the checks that follow use all three controls.
    ASSERT_TRUE(label && edit && seconds);
    EXPECT_EQ(textOf(*label), "Speed:");
    EXPECT_EQ(textOf(*seconds), "sec");
    EXPECT_EQ(edit->inputFilter(), c.filter);
    EXPECT_EQ(textOf(*edit), "1.50");
    // The settings common to text effects must appear beside the speed controls and not be
    // replaced by them.
    EXPECT_TRUE(effect->applyList && effect->delayEdit && effect->displayList && effect->outList);

    edit->setText("2.5", true);
    EXPECT_TRUE(effect->readPanel());
    EXPECT_EQ(effect->speedMs, 2500);
    // Half a millisecond is cut to 0 and not rounded up to 1. The speed was 2500 just before, so
    // the 0 can only come from this reading.
    edit->setText("0.0005", true);
    effect->readPanel();
    EXPECT_EQ(effect->speedMs, 0);
    // Hiding clears the effect's pointers to its controls, so label, edit and seconds aren't used
    // beyond this point.
    effect->hidePanel();
    EXPECT_TRUE(effect->ownControls.empty());
    EXPECT_FALSE(effect->applyList || effect->outList);
  }
}

// Bounding box of what differs from the background (left, top, right, bottom, exclusive)
// and the brightest red in it; nothing when the frame shows only background.
struct Ink {
  std::array<int, 4> box;
  // Serves as a measure of opacity: the checks below expect more than 240 for an opaque letter and
  // less than 200 for one at half alpha.
  int peakRed;
};

std::optional<Ink> inkOf(const RenderedFrame& frame) {
  std::optional<Ink> ink;
  forEachInkPixel(frame, [&ink](int px, int py, const std::array<int, 3>& rgb) {
    // The first differing pixel opens a box of one pixel, which the later ones only widen. If
    // there is none, the result stays empty, and that is how an invisible letter is recognised.
    if (!ink) ink = Ink{{px, py, px + 1, py + 1}, rgb[0]};
    ink->box = {std::min(ink->box[0], px), std::min(ink->box[1], py), std::max(ink->box[2], px + 1),
                std::max(ink->box[3], py + 1)};
    ink->peakRed = std::max(ink->peakRed, rgb[0]);
  });
  return ink;
}

int width(const Ink& ink) {
  // The right edge is exclusive, so no 1 is added: a box from 10 to 15 is 5 pixels wide.
  return ink.box[2] - ink.box[0];
}

TEST(FadeBlurPulseEffects, PlayerShowsEachEffectAndEndsAsNoneShowsTheLetter) {
  const auto tools = swfCheckTools();
  if (!tools) GTEST_SKIP() << "the SWF checking tools are not installed";
  const fs::path folder = scratchFolder();
  Item noneItem;
  NoneEffect none;
  const fs::path nonePath = folder / "FadeBlurPulse_None.swf";
  ASSERT_NE(noneItem.writeMovie(none, nonePath), 0);
  // The letter at rest, as "[None]" shows it; known once the batch below has played.
  std::optional<Ink> rest;

  // Player frame f shows clip frame f - 1; the clips last 12 frames.
  using Check = std::function<void(const std::optional<Ink>& start, const std::optional<Ink>& middle)>;
  // Player frame 7 is clip frame 6, halfway through. In "Blur" the copies then have alpha 128 x 6
  // / 7, about 110, and the letter 128. Where all three overlap they cover about 84 percent, hence
  // the limit of 240 and not 200. The copies stand 2 pixels to each side, which adds up to 4
  // pixels; asking for 3 leaves room for edge pixels. "Pulse" is 1.5 times as large there and has
  // to exceed 1.3.
  const struct {
    Make make;
    int middleFrame;
    Check check;
  } cases[] = {
      // Invisible, then half transparent where the letter stands.
      {maker<FadeInEffect>(), 7,
       [&](const std::optional<Ink>& start, const std::optional<Ink>& middle) {
         EXPECT_FALSE(start);
         ASSERT_TRUE(middle);
         EXPECT_EQ(middle->box, rest->box);
         EXPECT_LT(middle->peakRed, 200);
       }},
      // Invisible, then the copies 2 pixels either side make the letter wider.
      {maker<BlurEffect>(), 7,
       [&](const std::optional<Ink>& start, const std::optional<Ink>& middle) {
         EXPECT_FALSE(start);
         ASSERT_TRUE(middle);
         EXPECT_GE(width(*middle), width(*rest) + 3);
         EXPECT_LT(middle->peakRed, 240);
       }},
      // The letter as at rest, then half again as large and half transparent.
      {maker<PulseEffect>(), 7,
       [&](const std::optional<Ink>& start, const std::optional<Ink>& middle) {
         ASSERT_TRUE(start);
         EXPECT_EQ(start->box, rest->box);
         ASSERT_TRUE(middle);
         EXPECT_GT(width(*middle), width(*rest) * 13 / 10);
         EXPECT_LT(middle->peakRed, 200);
       }},
      // The letter as at rest (the copies cover it), then the swollen copies reach up and
      // left of it, the letter still opaque under them.
      {maker<PulseOutEffect>(), 7,
       [&](const std::optional<Ink>& start, const std::optional<Ink>& middle) {
         ASSERT_TRUE(start);
         EXPECT_EQ(start->box, rest->box);
         ASSERT_TRUE(middle);
         EXPECT_LT(middle->box[0], rest->box[0] - 5);
         EXPECT_LT(middle->box[1], rest->box[1] - 5);
         EXPECT_GT(middle->peakRed, 240);
       }},
  };
  // Every movie plays in one batch.
  std::vector<BatchJob> jobs = {{nonePath, {40}}};
  std::vector<std::string> names;
  for (const auto& c : cases) {
    Item item;
    auto effect = c.make();
    std::string label = effect->name;
    // Removes the space from names such as "Pulse Out", for use in the file name.
    label.erase(std::remove(label.begin(), label.end(), ' '), label.end());
    const fs::path path = folder / ("FadeBlurPulse_" + label + ".swf");
    ASSERT_NE(item.writeMovie(*effect, path), 0) << effect->name;
    // The order matters: the results are read by position as start, middle and end.
    jobs.push_back({path, {1, c.middleFrame, 40}});
    names.push_back(effect->name);
  }
  const std::vector<BatchResult> shown = renderBatch(jobs);
  ASSERT_TRUE(shown[0].ok) << shown[0].failure;
  const RenderedFrame& noneShown = shown[0].frames.at(0);
  ASSERT_GT(noneShown.width, 0u);
  // From here on the checks can run. The assertions that follow make sure that the reference
  // letter is visible and opaque, without which the comparisons of box and brightness would mean
  // nothing.
  rest = inkOf(noneShown);
  ASSERT_TRUE(rest);
  ASSERT_GT(rest->peakRed, 240);
  for (size_t i = 0; i < std::size(cases); ++i) {
    SCOPED_TRACE(names[i]);
    const BatchResult& result = shown[i + 1];
    ASSERT_TRUE(result.ok) << result.failure;
    ASSERT_EQ(result.frames.size(), 3u);
    for (const RenderedFrame& frame : result.frames) ASSERT_GT(frame.width, 0u);
    // A fatal assertion inside a check leaves only that check. The comparison of the end frame and
    // the remaining cases still run.
    cases[i].check(inkOf(result.frames[0]), inkOf(result.frames[1]));
    // The whole picture must match pixel for pixel: at its end each effect has to show the letter
    // just as "[None]" does, with no trace of its copies.
    EXPECT_EQ(result.frames[2].rgb, noneShown.rgb);
  }
}

}  // namespace
