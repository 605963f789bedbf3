// The turn, flip and spin effects ("Kick In" to "Stair Flip", and the whole-text "Spinner"):
// their effect clips in SWF and FLA, their letter placements, their XML and panels, and
// what the player shows of them.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <limits>
#include <optional>
#include <string>
#include <vector>

#include "effects/ClipTestSupport.h"
#include "effects/EffectTestSupport.h"
#include "effects/engine_own/NoneEffect.h"
#include "effects/turn_glow/DoubleQuarterTurnEffect.h"
#include "effects/turn_glow/DropFlipEffect.h"
#include "effects/turn_glow/FlipInSplitEffect.h"
#include "effects/turn_glow/FlyingRollEffect.h"
#include "effects/turn_glow/KickInEffect.h"
#include "effects/turn_glow/MultiSkewEffect.h"
#include "effects/turn_glow/QuarterTurnEffect.h"
#include "effects/turn_glow/Revert2Effect.h"
#include "effects/turn_glow/RevertEffect.h"
#include "effects/turn_glow/SkewEffect.h"
#include "effects/turn_glow/SmallRollEffect.h"
#include "effects/turn_glow/SpinThruEffect.h"
#include "effects/turn_glow/SpinnerEffect.h"
#include "effects/turn_glow/SpinnerHorizontalEffect.h"
#include "effects/turn_glow/SpiralEffect.h"
#include "effects/turn_glow/StairFlipEffect.h"
#include "engine/EffectCommon.h"
#include "engine/EffectRegistry.h"
#include "engine/ItemBuildFixture.h"
#include "engine/LetterPlacement.h"
#include "fla/CPicFrame.h"
#include "fla/CPicLayer.h"
#include "fla/CPicSprite.h"
#include "fla/FlaColorTransform.h"
#include "fla/FlaDocument.h"
#include "fla/FlaMatrix.h"
#include "fla/FlaScript.h"
#include "fla/FlaSymbol.h"
#include "fla/FlaTimeline.h"
#include "foundation/UiTestSupport.h"
#include "foundation/ui/CheckBox.h"
#include "foundation/ui/EditField.h"
#include "foundation/ui/StaticText.h"
#include "foundation/xml/XmlNode.h"
#include "foundation/xml/XmlReader.h"
#include "swf/SwfColorTransformWithAlpha.h"
#include "swf/SwfMatrix.h"
#include "swf/actions/ActionCode.h"

using namespace quillora;
using namespace quillora::test;
namespace fs = std::filesystem;

namespace {

// Expected positions that depend on the font size assume this value: at 20 twips to the pixel,
// Flip In Split's 1.5 font sizes are 1.5 x 20 x 20 = 600 twips. The player test at the end builds
// plain ItemFixture items and does not use it.
constexpr int kFontSize = 20;

// The item "A" (or another text) in a 20-point font.
struct TurnItem : ItemFixture {
  // The size is set twice, in the layout and in the font itself, and the two have to agree. The
  // stage has the same 320 x 240 pixels that FlaClip gives its document, so both outputs are built
  // for one stage.
  explicit TurnItem(const std::string& text = "A") : ItemFixture(text) {
    source.layout.fontSize = kFontSize;
    EXPECT_TRUE(source.font.font.setSize(kFontSize));
    stageWidthPx = 320;
    stageHeightPx = 240;
  }
};

// Returns the concrete type, so a test can still reach the effect's own fields. At 12 fps, 100 ms
// is 1.2 frames and leaves one whole frame, while 0 ms leaves none; the tests use these two speeds
// for the shortest clips.
template <class Effect>
std::unique_ptr<Effect> atSpeed(int32_t speedMs) {
  auto effect = std::make_unique<Effect>();
  effect->speedMs = speedMs;
  return effect;
}

// The effect's SWF clip, built for the item into a movie of its own and read back.
struct SwfClip {
  // Building and reading happen in the constructor, where gtest's ASSERT macros cannot be used
  // because they return from the function. A missing clip is therefore only recorded here, and a
  // test must assert that clip is not null before it follows the pointer. The stem names the file,
  // so builds that should stay apart need different stems.
  SwfClip(TextEffect& effect, const std::string& stem, const std::string& text = "A")
      : path(scratchFolder() / (stem + ".swf")) {
    TurnItem item(text);
    id = item.writeMovie(effect, path, 6, 140, 150);
    // The order matters: the movie can be read only once writeMovie has written it, which is why
    // it is an optional filled here. The effect's effectClipId is likewise read after the build.
    // The movie stays a member because clip was looked up in it.
    movie.emplace(path);
    clip = movie->sprite(effect.effectClipId);
    EXPECT_NE(clip, nullptr);
  }
  fs::path path;
  uint16_t id = 0;
  std::optional<ReadMovie> movie;
  const DefineSpriteTag* clip = nullptr;
};

// The effect's FLA symbol, built at the frame rate.
struct FlaClip {
  // Builds the same effect object that a test has often just built as SWF, so values the build
  // leaves in the effect, such as its clip id, should be compared with the SWF before this runs.
  explicit FlaClip(TextEffect& effect, double fps = 12, const std::string& text = "A")
      : document(FlaFormat::V7) {
    TurnItem item(text);
    // The frame rate has to be in place before buildFlaItem, since the spans are counted in
    // frames: Kick In's 2000 ms become 24 frames at 12 fps and 60 at 30 fps.
    document.setFrameRate(fps);
    document.setSize(320, 240, FlaDocument::kPixels);
    item.fonts.addFlaLetterSymbols(document);
    itemSymbol = effect.buildFlaItem(item.item, item.source, document);
    symbol = document.findSymbol(effect.effectClipId);
  }
  // Gives the first layer of that name, or null if there is none or the symbol was not found. Some
  // effects name their layer differently, as Skew does, and their layers are reached by index
  // instead.
  const CPicLayer* layer(const std::string& name) const {
    if (symbol == nullptr) return nullptr;
    for (const auto& layer : symbol->timeline()->layers())
      if (layer->name() == name) return layer.get();
    return nullptr;
  }
  FlaDocument document;
  uint16_t itemSymbol = 0;
  const FlaSymbol* symbol = nullptr;
};

// Lists the frame of each Stop action, counted from 0, with one entry per action. Comparing the
// result with a list of one frame therefore also shows that the clip has no second stop: a clip of
// 25 frames must give exactly {24}.
std::vector<int> stopFramesOf(const DefineSpriteTag& clip) {
  std::vector<int> frames;
  for (const FrameTag& entry : framedTags(clip)) {
    if (const auto* script = dynamic_cast<const DoActionTag*>(entry.tag))
      for (const auto& action : script->actions())
        if (action->actionCode() == ActionCode::Stop) frames.push_back(entry.frame);
  }
  return frames;
}

// The placements of one depth, with their frames.
std::vector<std::pair<int, const PlaceObject2Tag*>> placementsAt(const DefineSpriteTag& clip,
                                                                 uint16_t depth) {
  // Includes the tags that only move or fade what is already at the depth, not just the one that
  // first puts it there. The order is that of the tags. The pointers lead to the clip's own tags,
  // so the movie must outlive the result.
  std::vector<std::pair<int, const PlaceObject2Tag*>> result;
  for (const FrameTag& entry : framedTags(clip))
    if (const auto* place = dynamic_cast<const PlaceObject2Tag*>(entry.tag); place && place->depth == depth)
      result.emplace_back(entry.frame, place);
  return result;
}

// The pose a letter shows at a depth in a frame: the last matrix and alpha given to it.
struct Shown {
  SwfMatrix matrix;
  // Alpha multipliers in SWF are fixed point with 256 as 1.0, so a letter without a colour
  // transform is fully opaque.
  int alpha = 256;
};

// Replays the placements up to and including the frame. A placement without a matrix or a colour
// transform leaves the earlier one standing, as in the player, so the two are tracked separately.
// A depth with no placement by then gives the rest pose at full alpha, and removals are not
// considered.
Shown shownAt(const DefineSpriteTag& clip, uint16_t depth, int frame) {
  Shown shown;
  shown.matrix.scaleX = shown.matrix.scaleY = 0x10000;
  for (const auto& [at, place] : placementsAt(clip, depth)) {
    // Relies on the placements coming in frame order; the first one past the wanted frame ends the
    // search.
    if (at > frame) break;
    if (const SwfMatrix* m = place->matrix()) {
      shown.matrix = *m;
      // A matrix without the scale flag means a scale of 1. Writing 0x10000, which is 1.0 in 16.16
      // fixed point, lets the tests read scaleX and scaleY directly without looking at the flag.
      if (!m->hasScale) shown.matrix.scaleX = shown.matrix.scaleY = 0x10000;
    }
    if (const SwfColorTransformWithAlpha* t = place->colorTransform()) shown.alpha = t->alphaMultiplier;
  }
  return shown;
}

// Compares what the matrices do rather than how they are stored: one that leaves its scale out
// equals one that states 1.0. Everything else must match to the unit, with no tolerance.
void expectMatrix(const SwfMatrix& actual, const SwfMatrix& expected) {
  EXPECT_EQ(actual.translateX, expected.translateX);
  EXPECT_EQ(actual.translateY, expected.translateY);
  EXPECT_EQ(actual.hasScale ? actual.scaleX : 0x10000, expected.hasScale ? expected.scaleX : 0x10000);
  EXPECT_EQ(actual.hasScale ? actual.scaleY : 0x10000, expected.hasScale ? expected.scaleY : 0x10000);
  EXPECT_EQ(actual.rotateSkew0, expected.rotateSkew0);
  EXPECT_EQ(actual.rotateSkew1, expected.rotateSkew1);
}

// States a pose as position in twips, two scale factors and two angles in degrees. The first angle
// turns the letter's x axis and the second its y axis: 180, 0 mirrors it left to right, 0, 180
// puts it upside down, equal angles rotate it, and 45, 0 slants it with its right side lower.
SwfMatrix swfPose(int32_t x, int32_t y, double sx, double sy, double a0, double a1) {
  return *TextEffect::makeSwfMatrix(x, y, sx, sy, a0, a1);
}

// One row per effect at its defaults (12 fps): the clip's frames and stop, the lengths,
// the symbol's name and the spans of its layer "Letter" (or its only layer).
struct ClipCase {
  const char* name;
  // One more than durationFrames in each row but Spinner Horizontal's, because the frame with the
  // stop follows the counted ones: Kick In's 2000 ms make 24 frames, and its clip has 25.
  int clipFrames;
  int32_t durationFrames;
  // Need not be durationFrames turned into time. Multi Skew's 3000 ms are 36 frames at 12 fps, six
  // segments of 6, and the five leaps between segments add a frame each, which makes 41.
  int32_t durationMs;
  const char* symbol;
  // The frames each keyframe lasts, in order. They add up to clipFrames, as 8 + 16 + 1 = 25 does
  // for Kick In, so a changed length has to be changed in both places.
  std::vector<int32_t> letterSpans;
};

const ClipCase kClipCases[] = {
    {"Kick In", 25, 24, 2000, "KickIn_FX0", {8, 16, 1}},
    {"Multi Skew", 42, 41, 3000, "MultiSkew_FX0", {6, 1, 6, 1, 6, 1, 6, 1, 6, 1, 6, 1}},
    {"Skew", 25, 24, 2000, "Skew_FX0", {24, 1}},
    {"Quarter Turn", 13, 12, 1000, "QuarterTurn_FX0", {12, 1}},
    {"Double Quarter Turn", 25, 24, 2000, "QuarterTurn_FX0", {12, 12, 1}},
    {"Drop Flip", 25, 24, 2000, "DropFlip_FX0", {16, 8, 1}},
    {"Flip In Split", 25, 24, 2000, "FlipInSplit_FX0", {12, 13}},
    {"Flying Roll", 61, 60, 5000, "FlyingRoll_FX0", {6, 24, 12, 6, 12, 1}},
    {"Small Roll", 13, 12, 1000, "SmallRoll_FX0", {12, 1}},
    {"Spinner Horizontal", 34, 34, 3000, "HSpinner_FX0", {3, 4, 5, 6, 7, 8, 1}},
    {"Revert", 32, 31, 2500, "Revert_FX0", {6, 12, 1, 12, 1}},
    {"Revert 2", 32, 31, 2500, "Revert2_FX0", {6, 12, 1, 12, 1}},
    {"Spin Thru", 25, 24, 2000, "SpinThru_FX0", {12, 13}},
    {"Spiral", 43, 42, 3200, "Spiral_FX0", {5, 5, 1, 5, 5, 5, 5, 1, 5, 5, 1}},
    {"Stair Flip", 37, 36, 3000, "StairFlip_FX0", {12, 6, 1, 5, 6, 1, 5, 1}},
};

TEST(TurnEffects, EffectClipsHaveTheirFramesStopAndKeyframes) {
  // The effects are looked up by name below, so the registry has to be built before the loop
  // starts.
  BuiltRegistry registry;
  for (const ClipCase& c : kClipCases) {
    SCOPED_TRACE(c.name);
    const TextEffect* prototype = EffectRegistry::instance().findEntrance(c.name);
    ASSERT_NE(prototype, nullptr);
    // Building writes ids and lengths into the effect. Working on a clone keeps them out of the
    // registry's prototype.
    auto effect = prototype->clone();
    // The row's index goes into the file name because the symbol's name is not unique: Quarter
    // Turn and Double Quarter Turn are both "QuarterTurn_FX0".
    SwfClip swf(*effect, std::string("Turn_") + c.symbol + "_" + std::to_string(&c - kClipCases));
    ASSERT_NE(swf.clip, nullptr);
    EXPECT_EQ(swf.clip->frameCount(), c.clipFrames);
    EXPECT_EQ(stopFramesOf(*swf.clip), std::vector<int>{c.clipFrames - 1});
    EXPECT_EQ(effect->itemFrames, c.durationFrames);
    EXPECT_EQ(effect->durationMs(), c.durationMs);
    // Frame 0 places the letter clip as "ltr".
    bool named = false;
    // Looks through the placements for one named "ltr" that is both in frame 0 and of the letter's
    // own clip. The name matters beyond this test, since the scripts of the splitting effects read
    // the character from "ltr".
    for (const FrameTag& entry : framedTags(*swf.clip))
      if (const auto* place = dynamic_cast<const PlaceObject2Tag*>(entry.tag); place && place->name == "ltr")
        named = named || (entry.frame == 0 && place->characterId() == effect->letterClipId);
    EXPECT_TRUE(named);

    FlaClip fla(*effect);
    ASSERT_NE(fla.symbol, nullptr);
    EXPECT_EQ(fla.symbol->name(), c.symbol);
    const CPicLayer* letter = fla.layer("Letter");
    // Falls back to the first layer for effects whose layer has another name. The at(0) throws,
    // rather than reading past the end, if the symbol has no layer.
    if (letter == nullptr) letter = fla.symbol->timeline()->layers().at(0).get();
    EXPECT_EQ(frameSpans(*letter), c.letterSpans);
    EXPECT_EQ(letter->frames().front()->sprites().at(0)->name(), "ltr");
    // Every layer is as long as the SWF clip at most, and the letter's is exactly that.
    int32_t total = 0;
    // Adds up the table's own spans. As the layer was found equal to them above, a sum of
    // clipFrames means that the FLA layer and the SWF clip are equally long.
    for (int32_t span : c.letterSpans) total += span;
    EXPECT_EQ(total, c.clipFrames);
    // The last frame stops, on one of the layers.
    bool stops = false;
    // The stop may sit on a layer other than the letter's, as in Flip In Split, where the third
    // layer has it. Empty layers are passed over before back() is called; Spinner Horizontal's
    // first layer has no frames.
    for (const auto& layer : fla.symbol->timeline()->layers())
      stops = stops || (!layer->frames().empty() &&
                        layer->frames().back()->script().lines() == std::vector<std::string>{"stop();"});
    EXPECT_TRUE(stops);
  }
}

TEST(TurnEffects, KickInBlowsUpAndAtOneFrameStillEndsAtRest) {
  KickInEffect kick;
  SwfClip swf(kick, "Turn_KickIn");
  ASSERT_NE(swf.clip, nullptr);
  // Blown up at the end of the first step (f - c = 8).
  const Shown peak = shownAt(*swf.clip, 1, 8);
  expectMatrix(peak.matrix, swfPose(0, 0, 6.0, 4.0, -60, -55));
  // The alpha is cut, not rounded: 0.2 x 256 = 51.2 gives 51.
  EXPECT_EQ(peak.alpha, static_cast<int>(0.2 * 256));
  FlaClip fla(kick);
  const auto& keys = fla.layer("Letter")->frames();
  EXPECT_EQ(keys[0]->tweenOptions(), 6);
  EXPECT_EQ(keys[1]->tweenOptions(), 6);
  EXPECT_EQ(keys[1]->sprites().at(0)->matrix(), *TextEffect::makeFlaMatrix(0, 0, 6.0, 4.0, -60, -55));
  // 61 frames at 30 fps.
  FlaClip thirty(kick, 30);
  // Both splits fit a way back of seven tenths of the frames, cut to a whole number: 24 frames
  // give 16 back and 8 out, 60 give 42 back and 18 out. A single frame gives 0 back, the case
  // tested next.
  EXPECT_EQ(frameSpans(*thirty.layer("Letter")), (std::vector<int32_t>{18, 42, 1}));

  // f = 1: the one frame blows it up, the way back has none; its frame still ends at rest.
  auto shortest = atSpeed<KickInEffect>(100);
  SwfClip one(*shortest, "Turn_KickInOne");
  ASSERT_NE(one.clip, nullptr);
  EXPECT_EQ(one.clip->frameCount(), 2);
  const Shown end = shownAt(*one.clip, 1, 1);
  expectMatrix(end.matrix, swfPose(0, 0, 1.0, 1.0, 0, 0));
  // The blow-up leaves the letter at a fifth of its alpha, and the player keeps that until another
  // colour transform comes. Full alpha here shows that the last frame restores it along with the
  // matrix.
  EXPECT_EQ(end.alpha, 256);
  // No frames at all: the one frame shows the letter at rest.
  auto none = atSpeed<KickInEffect>(0);
  SwfClip zero(*none, "Turn_KickInZero");
  ASSERT_NE(zero.clip, nullptr);
  EXPECT_EQ(zero.clip->frameCount(), 1);
  expectMatrix(shownAt(*zero.clip, 1, 0).matrix, swfPose(0, 0, 1.0, 1.0, 0, 0));
}

TEST(TurnEffects, MultiSkewLeapsIntoEachSegmentInAFrameOfItsOwn) {
  MultiSkewEffect skew;
  SwfClip swf(skew, "Turn_MultiSkew");
  ASSERT_NE(swf.clip, nullptr);
  // The poses come in mirrored pairs, one per segment. A segment takes 7 frames: its leap in frame
  // 7k, then 6 frames that relax the letter to 0.75 by frame 7k + 6. The third leap, for example,
  // is in frame 14 and has relaxed by frame 20.
  const SwfMatrix poses[] = {swfPose(0, 0, 3.0, 2.0, 45, 0),    swfPose(0, 0, 3.0, 2.0, -45, 0),
                             swfPose(0, 0, 2.0, 3.0, 0, -45),   swfPose(0, 0, 2.0, 3.0, 0, 45),
                             swfPose(0, 0, 2.5, 2.5, -30, -60), swfPose(0, 0, 2.5, 2.5, 30, 60)};
  for (int k = 0; k < 6; ++k) {
    SCOPED_TRACE(k + 1);
    expectMatrix(shownAt(*swf.clip, 1, 7 * k).matrix, poses[k]);
    // Relaxed to three quarters just before the next leap.
    if (k < 5) expectMatrix(shownAt(*swf.clip, 1, 7 * k + 6).matrix, swfPose(0, 0, 0.75, 0.75, 0, 0));
  }
  // The sixth segment leaps in frame 35 and, unlike the others, relaxes to full size, which it
  // reaches in frame 41, the clip's last. That is why the check for 0.75 leaves it out.
  expectMatrix(shownAt(*swf.clip, 1, 41).matrix, swfPose(0, 0, 1.0, 1.0, 0, 0));
}

TEST(TurnEffects, SkewTurnsTheWayItsFlagSays) {
  for (const bool cw : {true, false}) {
    SCOPED_TRACE(cw ? "clockwise" : "anticlockwise");
    SkewEffect skew;
    skew.clockwise = cw;
    SwfClip swf(skew, cw ? "Turn_SkewCw" : "Turn_SkewCcw");
    ASSERT_NE(swf.clip, nullptr);
    const Shown start = shownAt(*swf.clip, 1, 0);
    expectMatrix(start.matrix, swfPose(0, 0, 0.8, 80.0, 0, cw ? -180 : 180));
    // The letter starts invisible, so its stretch to 80 times its height is not seen in the first
    // frame.
    EXPECT_EQ(start.alpha, 0);
    // Frame f sets the letter straight, with the stop.
    const auto placements = placementsAt(*swf.clip, 1);
    // back() needs at least one placement, and the last one must carry a matrix of its own: a tag
    // that only changed the alpha would have none to compare.
    ASSERT_FALSE(placements.empty());
    EXPECT_EQ(placements.back().first, 24);
    ASSERT_NE(placements.back().second->matrix(), nullptr);
    expectMatrix(*placements.back().second->matrix(), swfPose(0, 0, 1.0, 1.0, 0, 0));

    FlaClip fla(skew);
    ASSERT_NE(fla.symbol, nullptr);
    const CPicLayer& layer = *fla.symbol->timeline()->layers().at(0);
    EXPECT_NE(layer.name(), "Letter");
    const CPicFrame& in = *layer.frames().at(0);
    // Half a turn either way is the same pose, so the FLA keyframe holds -180 for both directions
    // and leaves the way round to the tween's rotateDirection: 1 for clockwise, 2 for the other.
    EXPECT_EQ(in.rotateDirection(), cw ? 1 : 2);
    EXPECT_EQ(in.tweenOptions(), 6);
    EXPECT_EQ(in.sprites().at(0)->matrix(), *TextEffect::makeFlaMatrix(0, 0, 0.8, 80.0, 0, -180));
    EXPECT_EQ(in.sprites().at(0)->colorTransform().alphaMultiplier, 0);
  }
}

TEST(TurnEffects, QuarterTurnsStartShearedAndRecordTheirEndPose) {
  // Both effects start in the same pose and differ in where they stop. One swing of 12 frames ends
  // at -45 degrees; the double one swings back and ends at 45 in frame 24.
  struct Case {
    std::function<std::unique_ptr<TextEffect>()> make;
    int endFrame;
    double endAngle;
  };
  const Case cases[] = {{[] { return std::make_unique<QuarterTurnEffect>(); }, 12, -45},
                        {[] { return std::make_unique<DoubleQuarterTurnEffect>(); }, 24, 45}};
  for (const Case& c : cases) {
    auto effect = c.make();
    SCOPED_TRACE(effect->name);
    SwfClip swf(*effect, "Turn_" + std::to_string(c.endFrame) + "Quarter");
    ASSERT_NE(swf.clip, nullptr);
    expectMatrix(shownAt(*swf.clip, 1, 0).matrix, swfPose(0, 0, 1.25, 1.0, 45, 0));
    expectMatrix(shownAt(*swf.clip, 1, c.endFrame).matrix, swfPose(0, 0, 1.25, 1.0, c.endAngle, 0));
    // These letters do not end upright and at their own size, so the end pose has to be recorded
    // for each letter. The text "A" has one letter, hence one entry; the size is asserted before
    // begin() is followed. The FLA build fills a map of its own, checked further down.
    ASSERT_EQ(effect->swfPlacements.size(), 1u);
    const LetterPlacement& placed = *effect->swfPlacements.begin()->second;
    EXPECT_EQ(placed.scaleX, 1.25);
    EXPECT_EQ(placed.scaleY, 1.0);
    EXPECT_EQ(placed.angle0, c.endAngle);
    EXPECT_EQ(placed.id, effect->letterClipId);
    FlaClip fla(*effect);
    ASSERT_EQ(effect->flaPlacements.size(), 1u);
    EXPECT_EQ(effect->flaPlacements.begin()->second->angle0, c.endAngle);
    EXPECT_EQ(fla.layer("Letter")->frames().front()->sprites().at(0)->matrix(),
              *TextEffect::makeFlaMatrix(0, 0, 1.25, 1.0, 45, 0));
  }
}

TEST(TurnEffects, DropFlipFallsUpsideDownFromItsDistance) {
  DropFlipEffect drop;
  SwfClip swf(drop, "Turn_DropFlip");
  ASSERT_NE(swf.clip, nullptr);
  const Shown start = shownAt(*swf.clip, 1, 0);
  // The drop starts 2000 twips above the letter's place, which is 100 pixels, as y grows downwards
  // in SWF.
  expectMatrix(start.matrix, swfPose(0, -2000, 4.0, 1.0, 0, 180));
  EXPECT_EQ(start.alpha, 0);
  FlaClip fla(drop);
  const auto& keys = fla.layer("Letter")->frames();
  EXPECT_EQ(keys[0]->sprites().at(0)->matrix(), *TextEffect::makeFlaMatrix(0, -2000, 1.5, 4.0, 0, 180));
  EXPECT_EQ(keys[0]->tweenOptions(), 6);
  EXPECT_EQ(keys[1]->tweenOptions(), 2);
  // A negative distance rises from below.
  drop.distance = -10;
  SwfClip below(drop, "Turn_DropFlipBelow");
  ASSERT_NE(below.clip, nullptr);
  // The distance is in pixels and its sign is turned for y: -10 becomes 10 x 20 = 200 twips below
  // the letter's place.
  EXPECT_EQ(shownAt(*below.clip, 1, 0).matrix.translateY, 200);
}

TEST(TurnEffects, FlipInSplitThrowsOffTwoCopiesThatShowTheLetter) {
  FlipInSplitEffect split;
  SwfClip swf(split, "Turn_FlipInSplit");
  ASSERT_NE(swf.clip, nullptr);
  // The turn takes the first 12 of 24 frames, so the copies must first appear in frame 12. They
  // are further instances of the letter's clip under names of their own, which lets the script
  // address them apart from "ltr".
  for (const uint16_t depth : {2, 3}) {
    SCOPED_TRACE(depth);
    const auto placements = placementsAt(*swf.clip, depth);
    ASSERT_FALSE(placements.empty());
    EXPECT_EQ(placements.front().first, 12);
    EXPECT_EQ(placements.front().second->characterId(), split.letterClipId);
    EXPECT_EQ(placements.front().second->name, depth == 2 ? "ltr2" : "ltr3");
  }
  // The copies learn the character from "ltr" where they appear; both go with the stop.
  std::vector<std::string> told;
  std::vector<std::pair<int, int>> removed;
  for (const FrameTag& entry : framedTags(*swf.clip)) {
    if (const auto* remove = dynamic_cast<const RemoveObject2Tag*>(entry.tag))
      removed.emplace_back(entry.frame, remove->depth);
    // The first value pushed by each script is the variable to be set, written as clip path, colon
    // and variable name. Only frame 12 is searched, where the copies arrive; the order of the
    // texts shows that depth 2 is filled before depth 3.
    if (const auto* script = dynamic_cast<const DoActionTag*>(entry.tag); script && entry.frame == 12)
      if (const auto* push = dynamic_cast<const ActionPush*>(script->actions().front().get()))
        told.push_back(push->entries.front().text);
  }
  EXPECT_EQ(told, (std::vector<std::string>{"ltr2:dummyletter", "ltr3:dummyletter"}));
  EXPECT_EQ(removed, (std::vector<std::pair<int, int>>{{24, 2}, {24, 3}}));
  EXPECT_EQ(stopFramesOf(*swf.clip), std::vector<int>{24});
  // The grown copy is four times the letter's size up and right, 1.5 font sizes away.
  const Shown grown = shownAt(*swf.clip, 2, 23);
  expectMatrix(grown.matrix, swfPose(600, -600, 4.0, 4.0, 0, 0));

  FlaClip fla(split);
  const auto& layers = fla.symbol->timeline()->layers();
  ASSERT_EQ(layers.size(), 3u);
  EXPECT_EQ(layers[0]->frames().at(0)->rotateDirection(), 1);
  EXPECT_EQ(layers[0]->frames().at(0)->rotateCount(), 1);
  // The first span of 12 frames passes before the copy appears, so its script sits on the keyframe
  // at index 1. The third layer has one frame more than the second, and that extra frame holds the
  // stop.
  EXPECT_EQ(frameSpans(*layers[1]), (std::vector<int32_t>{12, 11, 1}));
  EXPECT_EQ(frameSpans(*layers[2]), (std::vector<int32_t>{12, 11, 1, 1}));
  EXPECT_EQ(layers[1]->frames().at(1)->script().lines(),
            std::vector<std::string>{"ltr2.dummyletter = ltr.dummyletter;"});
  EXPECT_EQ(layers[2]->frames().back()->script().lines(), std::vector<std::string>{"stop();"});

  // f = 1: no flight; the copies come in frame 0 and go in frame 1, the letter rests.
  auto shortest = atSpeed<FlipInSplitEffect>(100);
  SwfClip one(*shortest, "Turn_FlipInSplitOne");
  ASSERT_NE(one.clip, nullptr);
  EXPECT_EQ(one.clip->frameCount(), 2);
  // With a single frame there is no flight to fade the letter back in, so the last frame has to
  // give it full alpha by itself.
  EXPECT_EQ(shownAt(*one.clip, 1, 1).alpha, 256);
}

TEST(TurnEffects, FlyingRollHoldsAndSmallRollStartsOffItsPlace) {
  FlyingRollEffect flying;
  SwfClip roll(flying, "Turn_FlyingRoll");
  ASSERT_NE(roll.clip, nullptr);
  // Nothing is placed in the 24 frames of the hold after the swell (frames 7 to 30).
  for (const auto& [frame, place] : placementsAt(*roll.clip, 1))
    EXPECT_FALSE(frame > 6 && frame <= 30) << frame;
  // Frame 20 lies in the hold, so this is the pose last set by frame 6 and kept since. It is 400
  // twips, or 20 pixels, left of and below the letter's place, at 0.4 x 256 = 102.4, cut to 102.
  const Shown held = shownAt(*roll.clip, 1, 20);
  expectMatrix(held.matrix, swfPose(-400, 400, 1.0, 1.0, 0, 0));
  EXPECT_EQ(held.alpha, static_cast<int>(0.4 * 256));
  FlaClip flyingFla(flying);
  // The swell starts at the same offset at which it is held, so only the size and the alpha change
  // during the first 6 frames. The second keyframe, which is the hold, has no motion tween.
  EXPECT_EQ(flyingFla.layer("Letter")->frames().at(0)->sprites().at(0)->matrix(),
            *TextEffect::makeFlaMatrix(-400, 400, 10.0, 4.0, 0, 0));
  EXPECT_EQ(flyingFla.layer("Letter")->frames().at(1)->motionTween(), 0);

  SmallRollEffect small;
  SwfClip smallRoll(small, "Turn_SmallRoll");
  ASSERT_NE(smallRoll.clip, nullptr);
  expectMatrix(shownAt(*smallRoll.clip, 1, 0).matrix, swfPose(-400, 100, 4.0, 1.0, -120, -120));
}

TEST(TurnEffects, SpinnerHorizontalPlaysItsThirtyFourFramesAtAnySpeed) {
  // The frame count comes from fixed spans of 3, 4, 5, 6, 7 and 8 frames plus the final one, 34 in
  // all, and not from the speed. Each span is a frame longer than the one before, so the spin
  // slows down. The keyframes fall on frames 0, 3, 7, 12, 18, 25 and 33.
  for (const int32_t speed : {0, 100, 5000}) {
    SCOPED_TRACE(speed);
    auto spinner = atSpeed<SpinnerHorizontalEffect>(speed);
    SwfClip swf(*spinner, "Turn_HSpinner" + std::to_string(speed));
    ASSERT_NE(swf.clip, nullptr);
    EXPECT_EQ(swf.clip->frameCount(), 34);
    EXPECT_EQ(stopFramesOf(*swf.clip), std::vector<int>{33});
    // Flat after its first three frames, upright and open after the second half turn.
    EXPECT_LE(std::abs(shownAt(*swf.clip, 1, 3).matrix.scaleY), 0x10000 / 50);
    expectMatrix(shownAt(*swf.clip, 1, 7).matrix, swfPose(0, 0, 1.0, 1.0, 0, 0));
    expectMatrix(shownAt(*swf.clip, 1, 33).matrix, swfPose(0, 0, 1.0, 1.0, 0, 0));
  }
  SpinnerHorizontalEffect spinner;
  FlaClip fla(spinner);
  const auto& layers = fla.symbol->timeline()->layers();
  ASSERT_EQ(layers.size(), 2u);
  // The first layer is there without frames, so the letter's layer is the one at index 1.
  EXPECT_TRUE(layers[0]->frames().empty());
  EXPECT_EQ(layers[1]->name(), "Letter");
  // The keyframe at index 3 is frame 12, after 3 + 4 + 5 frames. The letter is upside down there
  // and flat at a hundredth of its height rather than at zero.
  EXPECT_EQ(layers[1]->frames().at(3)->sprites().at(0)->matrix(),
            *TextEffect::makeFlaMatrix(0, 0, 1.0, 0.01, 0, 180));
}

TEST(TurnEffects, SpinnerTurnsEveryLineAtOnce) {
  SpinnerEffect spinner;
  const fs::path path = scratchFolder() / "Turn_Spinner.swf";
  // Spinner works on whole lines, so there is no clip per letter to read. The test follows the
  // item's own sprite, where line n, counted from 0, sits at depth 2n + 1.
  TurnItem lines("AB\nC\nDE");
  const uint16_t id = lines.writeMovie(spinner, path, 6, 140, 150);
  ReadMovie movie(path);
  const DefineSpriteTag* item = movie.sprite(id);
  ASSERT_NE(item, nullptr);
  // f = 24, h = 12: lines at depths 1, 3 and 5 from frame 0, faint; the sliver in frame 13.
  for (const uint16_t depth : {1, 3, 5}) {
    SCOPED_TRACE(depth);
    const auto placements = placementsAt(*item, depth);
    ASSERT_FALSE(placements.empty());
    EXPECT_EQ(placements.front().first, 0);
    EXPECT_NE(movie.sprite(placements.front().second->characterId()), nullptr);
    ASSERT_NE(placements.front().second->colorTransform(), nullptr);
    EXPECT_EQ(placements.front().second->colorTransform()->alphaMultiplier, 26);
    // The width is checked as a range because the sliver only has to be thin: at most a fiftieth
    // of the line and not mirrored. Frame 25, the end of the clip, has to show the full width
    // exactly.
    EXPECT_GE(shownAt(*item, depth, 13).matrix.scaleX, 0);
    EXPECT_LE(shownAt(*item, depth, 13).matrix.scaleX, 0x10000 / 50);
    EXPECT_EQ(shownAt(*item, depth, 25).matrix.scaleX, 0x10000);
  }
  EXPECT_EQ(spinner.swfPlacements.size(), 3u);
  // Left-aligned lines turn about their own middles; centred ones about the item's.
  EXPECT_GT(placementsAt(*item, 1).front().second->matrix()->translateX, 0);
  {
    SpinnerEffect centred;
    const fs::path centredPath = scratchFolder() / "Turn_SpinnerCentred.swf";
    TurnItem middle("AB\nC");
    // With this alignment the middle of each line lies at the item's x = 0, so no line needs a
    // shift. A left-aligned line starts at the left and has its middle to the right of it, hence
    // the positive shift checked above.
    middle.source.layout.horizontalAlignment = 1;
    const uint16_t centredId = middle.writeMovie(centred, centredPath, 6, 140, 150);
    ReadMovie centredMovie(centredPath);
    const DefineSpriteTag* centredItem = centredMovie.sprite(centredId);
    ASSERT_NE(centredItem, nullptr);
    for (const uint16_t depth : {1, 3})
      EXPECT_EQ(placementsAt(*centredItem, depth).front().second->matrix()->translateX, 0);
  }

  // An empty text has no line.
  SpinnerEffect empty;
  const fs::path emptyPath = scratchFolder() / "Turn_SpinnerEmpty.swf";
  TurnItem nothing("");
  // The item is still written as a sprite when the text is empty; it just places nothing.
  const uint16_t emptyId = nothing.writeMovie(empty, emptyPath, 6, 140, 150);
  ReadMovie emptyMovie(emptyPath);
  const DefineSpriteTag* emptyItem = emptyMovie.sprite(emptyId);
  ASSERT_NE(emptyItem, nullptr);
  for (const FrameTag& entry : framedTags(*emptyItem))
    EXPECT_EQ(dynamic_cast<const PlaceObject2Tag*>(entry.tag), nullptr);

  // Its XML holds the speed alone, and reading apply attributes leaves it on the whole text.
  EXPECT_EQ(writtenAttributes([&spinner](XmlWriter& out) { spinner.writeXml(out); }, "spinner.txt"),
            "\" speed=\"2000");
  EXPECT_EQ(spinner.applyUnit, TextEffect::kAll);
  EXPECT_EQ(spinner.applyDelayMs, 0);

  FlaClip fla(spinner, 12, "AB\nC");
  ASSERT_NE(fla.itemSymbol, 0);
  const FlaSymbol* symbol = fla.document.findSymbol(fla.itemSymbol);
  ASSERT_NE(symbol, nullptr);
  EXPECT_EQ(symbol->name(), "FX_0");
  // The FLA keeps one placement per line too, so the text "AB\nC" gives two entries for its three
  // letters.
  EXPECT_EQ(spinner.flaPlacements.size(), 2u);
}

TEST(TurnEffects, RevertClosesToASliverAfterItsDelay) {
  RevertEffect revert;
  SwfClip swf(revert, "Turn_Revert");
  ASSERT_NE(swf.clip, nullptr);
  // The first angle of 180 shows the letter mirrored left to right; the effect's work is to turn
  // it the right way round.
  expectMatrix(shownAt(*swf.clip, 1, 0).matrix, swfPose(0, 0, 1.0, 1.0, 180, 0));
  // Held mirrored for the 6 frames of the delay, closed to 1/24 after 12 more.
  EXPECT_EQ(placementsAt(*swf.clip, 1).at(1).first, 7);
  // Frames 7 to 18 close the letter to a sliver. Frame 19 then changes the mirrored pose for the
  // normal one at the same width, where the jump is hard to see, and frames 20 to 31 open it
  // again.
  expectMatrix(shownAt(*swf.clip, 1, 18).matrix, swfPose(0, 0, 1.0 / 24, 1.0, 180, 0));
  expectMatrix(shownAt(*swf.clip, 1, 19).matrix, swfPose(0, 0, 1.0 / 24, 1.0, 0, 0));
  expectMatrix(shownAt(*swf.clip, 1, 31).matrix, swfPose(0, 0, 1.0, 1.0, 0, 0));

  Revert2Effect upside;
  SwfClip swf2(upside, "Turn_Revert2");
  ASSERT_NE(swf2.clip, nullptr);
  // Revert 2 takes the same steps on the other axis: the letter is upside down and closes in
  // height.
  expectMatrix(shownAt(*swf2.clip, 1, 18).matrix, swfPose(0, 0, 1.0, 1.0 / 24, 0, 180));

  // No delay: no hold keyframe, and the first step starts in frame 1.
  revert.revertDelayMs = 0;
  FlaClip fla(revert);
  // The clip has the delay's frames, the turn's frames and two more for the change of side and the
  // rest: 6 + 24 + 2 = 32 by default, and 0 + 24 + 2 = 26 here.
  EXPECT_EQ(frameSpans(*fla.layer("Letter")), (std::vector<int32_t>{12, 1, 12, 1}));
  EXPECT_EQ(fla.layer("Letter")->frames().front()->sprites().at(0)->name(), "ltr");
  // No frames to turn in: the letter rests after the hold.
  revert.revertDelayMs = 500;
  revert.speedMs = 0;
  SwfClip still(revert, "Turn_RevertStill");
  ASSERT_NE(still.clip, nullptr);
  // With no turn, the same sum gives 6 + 0 + 2 = 8 frames, so the letter rests from frame 7, right
  // after the hold.
  EXPECT_EQ(still.clip->frameCount(), 8);
  expectMatrix(shownAt(*still.clip, 1, 7).matrix, swfPose(0, 0, 1.0, 1.0, 0, 0));
}

TEST(TurnEffects, SpinThruSplitsACopyOffBehindTheLetter) {
  SpinThruEffect spin;
  SwfClip swf(spin, "Turn_SpinThru");
  ASSERT_NE(swf.clip, nullptr);
  // The letter is at depth 2 and the copy at depth 1, and SWF draws lower depths first, so the
  // copy passes behind the letter.
  const auto letter = placementsAt(*swf.clip, 2);
  ASSERT_FALSE(letter.empty());
  EXPECT_EQ(letter.front().second->name, "ltr");
  const auto copy = placementsAt(*swf.clip, 1);
  ASSERT_FALSE(copy.empty());
  EXPECT_EQ(copy.front().first, 12);
  EXPECT_EQ(copy.front().second->name, "splitltr");
  bool told = false;
  int removedAt = -1;
  for (const FrameTag& entry : framedTags(*swf.clip)) {
    if (const auto* script = dynamic_cast<const DoActionTag*>(entry.tag); script && entry.frame == 12)
      if (const auto* push = dynamic_cast<const ActionPush*>(script->actions().front().get()))
        told = push->entries.size() == 2 && push->entries[0].text == "splitltr:dummyletter" &&
               push->entries[1].text == "ltr:dummyletter";
    if (const auto* remove = dynamic_cast<const RemoveObject2Tag*>(entry.tag); remove && remove->depth == 1)
      removedAt = entry.frame;
  }
  EXPECT_TRUE(told);
  EXPECT_EQ(removedAt, 24);

  FlaClip fla(spin);
  const auto& layers = fla.symbol->timeline()->layers();
  ASSERT_EQ(layers.size(), 2u);
  EXPECT_EQ(layers[0]->name(), "Split");
  EXPECT_EQ(layers[1]->name(), "Letter");
  // The letter starts at a tenth of its size: 0.1 x 65536 = 6553.6, rounded to 6554.
  EXPECT_EQ(layers[1]->frames().front()->sprites().at(0)->matrix().scaleX, 6554);
  EXPECT_EQ(layers[0]->frames().at(1)->sprites().at(0)->name(), "splitltr");
  EXPECT_EQ(layers[0]->frames().at(1)->script().lines(),
            std::vector<std::string>{"splitltr.dummyletter = ltr.dummyletter;"});
}

TEST(TurnEffects, SpiralLoopsAndStairFlipTakesItsSteps) {
  SpiralEffect spiral;
  SwfClip swf(spiral, "Turn_Spiral");
  ASSERT_NE(swf.clip, nullptr);
  // f = 5, H = 1000, b = 600: up and flat at the top in frame 10, turned over in 11.
  expectMatrix(shownAt(*swf.clip, 1, 5).matrix, swfPose(0, -600, 0.75, 0.5, 0, 0));
  expectMatrix(shownAt(*swf.clip, 1, 11).matrix, swfPose(0, -1000, 0.75, 0.06, 180, 180));
  expectMatrix(shownAt(*swf.clip, 1, 42).matrix, swfPose(0, 0, 1.0, 1.0, 0, 0));
  // The loop height is copied, not saved.
  spiral.distance = 80;
  // clone() has to carry this field even though writeXml leaves it out, since a copy made for a
  // build would otherwise lose the height that was set.
  EXPECT_EQ(dynamic_cast<const SpiralEffect&>(*spiral.clone()).distance, 80);
  EXPECT_EQ(writtenAttributes([&spiral](XmlWriter& out) { spiral.writeXml(out); }, "spiral.txt").find("80"),
            std::string::npos);

  StairFlipEffect stairs;
  SwfClip stairSwf(stairs, "Turn_StairFlip");
  ASSERT_NE(stairSwf.clip, nullptr);
  // The stairs have two steps of 1000 twips, or 50 pixels. The letter starts one step to the right
  // and two up, has come down one step by frame 12, and reaches its own place in frame 36.
  expectMatrix(shownAt(*stairSwf.clip, 1, 0).matrix, swfPose(1000, -2000, 0.25, 1.0, 180, 0));
  expectMatrix(shownAt(*stairSwf.clip, 1, 12).matrix, swfPose(1000, -1000, 1.0, 1.0, 0, 0));
  expectMatrix(shownAt(*stairSwf.clip, 1, 36).matrix, swfPose(0, 0, 1.0, 1.0, 0, 0));
  FlaClip fla(stairs);
  const auto& keys = fla.layer("Letter")->frames();
  ASSERT_EQ(keys.size(), 8u);
  // Keyframes 4 to 7 are a frame's share of a step (Z / f = 83) off the SWF path.
  EXPECT_EQ(keys[3]->sprites().at(0)->matrix().translateX, 1000 - 500 - 83);
  EXPECT_EQ(keys[6]->sprites().at(0)->matrix().translateY, -1000 + 500 + 83);
  // No frames: the letter rests at once.
  stairs.speedMs = 0;
  SwfClip still(stairs, "Turn_StairFlipStill");
  ASSERT_NE(still.clip, nullptr);
  EXPECT_EQ(still.clip->frameCount(), 1);
  expectMatrix(shownAt(*still.clip, 1, 0).matrix, swfPose(0, 0, 1.0, 1.0, 0, 0));
}

TEST(TurnEffects, KickInWritesItsAttributesInOrderAndEmptyTextHasOnlyItsClip) {
  KickInEffect kick;
  // The attributes are compared as one raw text, so their names, order and spacing all count. A
  // change in writeXml that still reads back would fail here.
  EXPECT_EQ(writtenAttributes([&kick](XmlWriter& out) { kick.writeXml(out); }, "kickin.txt"),
            "\" apply=\"letter\" apply_delay=\"200\" display=\"left_to_right\" speed=\"2000");
  // For an empty text the effect still builds its clip, so the clip is expected, but the item must
  // not place it.
  SwfClip swf(kick, "Turn_KickInEmpty", "");
  ASSERT_NE(swf.clip, nullptr);
  const DefineSpriteTag* item = swf.movie->sprite(swf.id);
  ASSERT_NE(item, nullptr);
  for (const FrameTag& entry : framedTags(*item))
    EXPECT_EQ(dynamic_cast<const PlaceObject2Tag*>(entry.tag), nullptr);
}

// Each effect with a parameter away from its default writes it, and reads it back.
TEST(TurnEffects, ParametersAwayFromTheirDefaultsReadBack) {
  BuiltRegistry registry;
  struct Case {
    const char* name;
    // The casts are to references, which throw if the name in the row leads to an effect of
    // another type. A wrong row thus shows up as a failure and is not passed over.
    std::function<void(TextEffect&)> change;
    const char* written;
  };
  const Case cases[] = {
      {"Kick In", [](TextEffect& e) { dynamic_cast<KickInEffect&>(e).speedMs = 1234; }, "speed=\"1234\""},
      {"Skew", [](TextEffect& e) { dynamic_cast<SkewEffect&>(e).speedMs = 750; },
       "fade_speed=\"750\" cw=\"false\""},
      {"Skew", [](TextEffect& e) { dynamic_cast<SkewEffect&>(e).clockwise = true; }, "cw=\"true\""},
      {"Drop Flip", [](TextEffect& e) { dynamic_cast<DropFlipEffect&>(e).distance = -35; },
       "distance=\"-35\""},
      {"Revert", [](TextEffect& e) { dynamic_cast<RevertEffect&>(e).revertDelayMs = 0; },
       "revert_delay=\"0\""},
      {"Spin Thru", [](TextEffect& e) { dynamic_cast<SpinThruEffect&>(e).endScale = 2.5f; },
       "end_scale=\"2.5\""},
      {"Stair Flip", [](TextEffect& e) { dynamic_cast<StairFlipEffect&>(e).distance = 12; },
       "stair_size=\"12\""},
  };
  int index = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.written);
    auto effect = EffectRegistry::instance().findEntrance(c.name)->clone();
    c.change(*effect);
    const fs::path file = scratchFolder() / ("turn_changed" + std::to_string(index++) + ".fx");
    // The first check finds the changed attribute in the text. Loading that file and writing the
    // result must then give the whole text again, which covers the attributes that were left alone
    // as well.
    const std::string text = writeElement(*effect, file);
    EXPECT_NE(text.find(c.written), std::string::npos) << text;
    TextEffect* loaded = EffectRegistry::instance().loadEffectFile(PathString(file.string()));
    ASSERT_NE(loaded, nullptr);
    EXPECT_EQ(writeElement(*loaded, scratchFolder() / "turn_again.fx"), text);
  }
  // Spin Thru at its default writes "5"; a file's distance is kept, and a build takes it in
  // twips within 32 bits.
  SpinThruEffect spin;
  EXPECT_NE(writeElement(spin, scratchFolder() / "spin.fx").find("end_scale=\"5\""), std::string::npos);
  const fs::path huge = scratchFolder() / "huge.fx";
  // The stream is a temporary and is closed at the end of this statement, so the file is complete
  // before it is loaded.
  std::ofstream(huge, std::ios::binary)
      << "<xml version=\"1.0\">\n<text_fx name=\"Drop Flip\" distance=\"2000000000\" >\n</text_fx>\n</xml>\n";
  auto* drop =
      dynamic_cast<DropFlipEffect*>(EffectRegistry::instance().loadEffectFile(PathString(huge.string())));
  ASSERT_NE(drop, nullptr);
  EXPECT_EQ(drop->distance, 2000000000);
  // A twip is a twentieth of a pixel, so the largest distance that still fits is 2147483647 / 20 =
  // 107374182. The effect keeps the value from the file, and only the build works with the held
  // one.
  EXPECT_EQ(heldForBuild(*drop, drop->distance), std::numeric_limits<int32_t>::max() / 20);
}

// The first text_fx element of a file.
struct FirstTextFx {
  explicit FirstTextFx(const fs::path& file) {
    // If a step fails the constructor returns early and found stays false, so callers must check
    // it before they use element. The reader is a member so that it lives as long as the element
    // taken from it.
    XmlNode root;
    XmlNode children;
    if (!reader.open(PathString(file.string())) || !reader.getRootNode(root) || !root.getChildNodes(children))
      return;
    // The loop has to stop at the first match, because getItem writes into element each time and a
    // further step would replace the one that was found.
    for (int i = 0; i < children.getLength() && !found; ++i)
      found = children.getItem(i, element) && element.name() == "text_fx";
  }
  XmlReader reader;
  XmlNode element;
  bool found = false;
};

// Every effect of the registry: its element at the defaults, loaded into a clone and
// written again, is the same text; an element without the effect's own attributes keeps
// what the clone had.
TEST(TurnEffects, EveryEffectElementReadsBackByteForByte) {
  BuiltRegistry registry;
  int index = 0;
  for (const auto& prototype : EffectRegistry::instance().entranceEffects()) {
    SCOPED_TRACE(prototype->name);
    auto effect = prototype->clone();
    const fs::path file = scratchFolder() / ("every" + std::to_string(index++) + ".fx");
    const std::string text = writeElement(*effect, file);
    // A second, untouched clone does the reading, so nothing left over from the writing can make
    // the texts agree.
    auto clone = prototype->clone();
    {
      FirstTextFx element(file);
      ASSERT_TRUE(element.found);
      ASSERT_TRUE(clone->readTextFxXml(element.element));
    }
    EXPECT_EQ(writeElement(*clone, scratchFolder() / "every_again.fx"), text);

    // Nothing but the name: every value stays.
    const fs::path bare = scratchFolder() / "bare.fx";
    std::ofstream(bare, std::ios::binary)
        << "<xml version=\"1.0\">\n<text_fx name=\"x\" >\n</text_fx>\n</xml>\n";
    // This reader lives to the end of the loop's pass and is gone before the next pass writes
    // bare.fx again.
    FirstTextFx bareElement(bare);
    ASSERT_TRUE(bareElement.found);
    XmlNode attributes;
    ASSERT_TRUE(bareElement.element.getAttributes(attributes));
    // The element has neither the effect's attributes nor its name, so readXml must succeed with
    // nothing to read and leave the values as they were instead of resetting them.
    ASSERT_TRUE(clone->readXml(bareElement.element, attributes));
    EXPECT_EQ(writeElement(*clone, scratchFolder() / "every_bare.fx"), text);
  }
}

TEST(TurnEffects, PanelsShowTheirOwnRows) {
  QUILLORA_NEEDS_UI();
  BuiltRegistry registry;
  {
    // The page is declared before the effect in each block, so the effect is destroyed first and
    // its controls never outlive their page.
    PageHost host;
    DropFlipEffect drop;
    drop.showPanel(&host.page, 0, Rect{10, 10, 100, 100});
    ASSERT_TRUE(drop.ownControlOf<StaticText>(6003) && drop.ownControlOf<EditField>(6004));
    EXPECT_EQ(textOf(*drop.ownControlOf<StaticText>(6003)), "Distance:");
    EXPECT_EQ(drop.ownControlOf<StaticText>(6003)->id(), 6003);
    EXPECT_EQ(drop.ownControlOf<EditField>(6004)->id(), 6004);
    EXPECT_EQ(drop.ownControlOf<EditField>(6004)->getWidth(), 50);
    // The distance may be negative, so its field must not filter out the minus sign; the -20 typed
    // below depends on this.
    EXPECT_EQ(drop.ownControlOf<EditField>(6004)->inputFilter(), EditField::kNoFilter);
    EXPECT_EQ(drop.ownControlOf<EditField>(6001)->inputFilter(), EditField::kNoFilter);
    drop.ownControlOf<EditField>(6004)->setText("-20", true);
    EXPECT_TRUE(drop.readPanel());
    EXPECT_EQ(drop.distance, -20);
    drop.hidePanel();
  }
  {
    PageHost host;
    SkewEffect skew;
    skew.showPanel(&host.page, 0, Rect{10, 10, 100, 100});
    // The effects' own rows start at id 6003. Here that is a check box, while for the other
    // effects it is a label with its field at 6004.
    auto* clockwiseCheck = skew.ownControlOf<CheckBox>(6003);
    ASSERT_TRUE(clockwiseCheck);
    EXPECT_EQ(textOf(*clockwiseCheck), "Clockwise");
    clockwiseCheck->setChecked(true, true);
    EXPECT_TRUE(skew.readPanel());
    EXPECT_TRUE(skew.clockwise);
    skew.hidePanel();
    EXPECT_TRUE(skew.ownControls.empty());
  }
  {
    PageHost host;
    RevertEffect revert;
    revert.showPanel(&host.page, 0, Rect{10, 10, 100, 100});
    auto* delayLabel = revert.ownControlOf<StaticText>(6003);
    auto* delayEdit = revert.ownControlOf<EditField>(6004);
    auto* delaySeconds = revert.ownControlOf<StaticText>(6005);
    ASSERT_TRUE(delayLabel && delayEdit && delaySeconds);
    EXPECT_EQ(textOf(*delayLabel), "Turn Delay:");
    EXPECT_EQ(textOf(*delaySeconds), "sec");
    // The panel shows times in seconds with two decimals while the effect keeps milliseconds: 500
    // is shown as 0.50, and a typed 1.25 is read back as 1250.
    EXPECT_EQ(textOf(*delayEdit), "0.50");
    delayEdit->setText("1.25", true);
    revert.ownControlOf<EditField>(6001)->setText("0.5", true);
    EXPECT_TRUE(revert.readPanel());
    EXPECT_EQ(revert.revertDelayMs, 1250);
    EXPECT_EQ(revert.speedMs, 500);
    revert.hidePanel();
    EXPECT_TRUE(revert.ownControls.empty());
  }
  {
    PageHost host;
    SpinThruEffect spin;
    spin.showPanel(&host.page, 0, Rect{10, 10, 100, 100});
    auto* endScaleLabel = spin.ownControlOf<StaticText>(6003);
    auto* endScale = spin.ownControlOf<EditField>(6004);
    ASSERT_TRUE(endScaleLabel && endScale);
    EXPECT_EQ(textOf(*endScaleLabel), "End Scale:");
    EXPECT_EQ(textOf(*endScale), "5.00");
    EXPECT_EQ(endScale->inputFilter(), EditField::kUnsignedDecimal);
    spin.hidePanel();
    EXPECT_TRUE(spin.ownControls.empty());
  }
  {
    PageHost host;
    StairFlipEffect stairs;
    stairs.showPanel(&host.page, 0, Rect{10, 10, 100, 100});
    ASSERT_TRUE(stairs.ownControlOf<StaticText>(6003));
    EXPECT_EQ(textOf(*stairs.ownControlOf<StaticText>(6003)), "Stair SIze:");
    EXPECT_EQ(stairs.ownControlOf<StaticText>(6003)->getWidth(), 60);
    EXPECT_EQ(stairs.ownControlOf<EditField>(6004)->getWidth(), 40);
    stairs.hidePanel();
  }
  {
    PageHost host;
    SpinnerEffect spinner;
    spinner.showPanel(&host.page, 0, Rect{10, 10, 100, 100});
    ASSERT_TRUE(spinner.ownControlOf<StaticText>(6000) && spinner.ownControlOf<EditField>(6001));
    // No "sec" after the speed.
    EXPECT_EQ(spinner.ownControls.size(), 2u);
    // The effect always works on the whole text, so the lists for the unit and the order of the
    // letters are not offered.
    EXPECT_FALSE(spinner.applyList || spinner.displayList);
    spinner.hidePanel();
    EXPECT_TRUE(spinner.ownControls.empty());
  }
}

// What the player shows of a letter "F" in 48-point white: its ink box (left, top,
// right, bottom), its centre, the brightest channel of its ink and where most ink lies.
struct Ink {
  // The right edge is treated as lying just outside the ink, so width() and height() are plain
  // differences. cx and cy are means over the ink pixels, not the middle of the box, and so show
  // where the shape is heavier.
  std::array<int, 4> box{};
  bool any = false;
  double cx = 0;
  double cy = 0;
  int brightest = 0;
  // Ink pixels left and right of the box's middle, and above and below it on each side.
  int left = 0;
  int right = 0;
  int count = 0;
  // The mean rows of the ink in the left and right halves. Their difference tells a slant: a
  // larger rightY means that the right half is lower, as y grows downwards.
  double leftY = 0;
  double rightY = 0;
  int width() const { return box[2] - box[0]; }
  int height() const { return box[3] - box[1]; }
};

Ink inkOf(const RenderedFrame& frame) {
  Ink ink;
  const auto box = inkBox(frame);
  // A frame without ink returns here with any false and zeros elsewhere. This also keeps the
  // divisions below from having a count of zero.
  if (!box) return ink;
  ink.any = true;
  ink.box = *box;
  const double middle = (ink.box[0] + ink.box[2]) / 2.0;
  int count = 0;
  forEachInkPixel(frame, [&](int x, int y, const std::array<int, 3>& rgb) {
    ++count;
    ink.cx += x;
    ink.cy += y;
    ink.brightest = std::max({ink.brightest, rgb[0], rgb[1], rgb[2]});
    if (x < middle) {
      ++ink.left;
      ink.leftY += y;
    } else {
      ++ink.right;
      ink.rightY += y;
    }
  });
  ink.count = count;
  ink.cx /= count;
  ink.cy /= count;
  // A shape can have all its ink in one half, so each side's mean is taken only if that side has
  // pixels; otherwise it stays 0.
  if (ink.left > 0) ink.leftY /= ink.left;
  if (ink.right > 0) ink.rightY /= ink.right;
  return ink;
}

// Ink in the frame left or right of the box and above its top.
bool inkUpBeside(const RenderedFrame& frame, const std::array<int, 4>& rest, bool leftSide) {
  bool found = false;
  forEachInkPixel(frame, [&](int x, int y, const std::array<int, 3>&) {
    // Both conditions must hold for the same pixel, so ink that is only higher or only to the side
    // does not count. This is how the two copies of Flip In Split are told from the letter between
    // them.
    if (y < rest[1] && (leftSide ? x < rest[0] : x >= rest[2])) found = true;
  });
  return found;
}

TEST(TurnEffects, ThePlayerShowsEachTurnOnItsWay) {
  const auto tools = swfCheckTools();
  if (!tools) GTEST_SKIP() << "the SWF checking tools are not installed";
  BuiltRegistry registry;
  struct Play {
    const char* effect;
    const char* text;
    // Frames of the movie are counted from 1 here, while the clip tests count from 0: Kick In's
    // peak in frame 8 is asked for as 9, and Spinner's sliver in frame 13 as 14.
    std::vector<int> frames;
    std::function<void(const std::vector<RenderedFrame>&, const Ink& rest)> check;
  };
  const std::vector<Play> plays = {
      {"Kick In",
       "F",
       {9},
       [](const auto& f, const Ink& rest) {
         const Ink ink = inkOf(f[0]);
         // The letter is scaled by 6 and 4 at its peak, about 24 times the area, so the factor 4
         // leaves ample room for ink cut off or too faint to count. The drop in brightness comes
         // from the alpha of 0.2.
         EXPECT_GT(ink.width() * ink.height(), 4 * rest.width() * rest.height());
         EXPECT_LT(ink.brightest, rest.brightest - 80);
       }},
      {"Multi Skew",
       "F",
       {1},
       [](const auto& f, const Ink& rest) { EXPECT_GT(inkOf(f[0]).width(), 2 * rest.width()); }},
      {"Skew",
       "F",
       {1, 7},
       [](const auto& f, const Ink& rest) {
         EXPECT_FALSE(inkOf(f[0]).any);
         EXPECT_GT(inkOf(f[1]).height(), 2 * rest.height());
       }},
      {"Quarter Turn",
       "F",
       {1, 13},
       [](const auto& f, const Ink&) {
         // Slanted one way, then the other: the right half lower, then higher.
         const Ink first = inkOf(f[0]);
         const Ink last = inkOf(f[1]);
         EXPECT_GT(first.rightY - first.leftY, 5);
         EXPECT_LT(last.rightY - last.leftY, -5);
       }},
      {"Drop Flip",
       "F",
       {5},
       [](const auto& f, const Ink& rest) {
         const Ink ink = inkOf(f[0]);
         ASSERT_TRUE(ink.any);
         EXPECT_LT(ink.box[3], rest.box[1]);
       }},
      {"Flip In Split",
       "F",
       {16},
       [](const auto& f, const Ink& rest) {
         EXPECT_TRUE(inkUpBeside(f[0], rest.box, true));
         EXPECT_TRUE(inkUpBeside(f[0], rest.box, false));
       }},
      {"Flying Roll",
       "F",
       {20},
       [](const auto& f, const Ink& rest) {
         const Ink ink = inkOf(f[0]);
         ASSERT_TRUE(ink.any);
         // The offset of 400 twips is 20 pixels at this font size as well. The tolerance allows
         // for the shape's edges being drawn differently when it is faint.
         EXPECT_NEAR(ink.cx - rest.cx, -20, 6);
         EXPECT_NEAR(ink.cy - rest.cy, 20, 6);
         EXPECT_LT(ink.brightest, rest.brightest - 60);
       }},
      {"Spinner Horizontal",
       "F",
       {4},
       [](const auto& f, const Ink& rest) { EXPECT_LT(inkOf(f[0]).height(), rest.height() / 4); }},
      {"Spinner",
       "FFF\nF\nFF",
       {14},
       [](const auto& f, const Ink& rest) {
         // Every line a sliver at its own centre at the same time.
         const Ink ink = inkOf(f[0]);
         ASSERT_TRUE(ink.any);
         // Together these tell slivers from missing lines: the ink shrinks to less than a fifth,
         // yet it still spans most of the text's height, so the upper and lower lines are both
         // there.
         EXPECT_LT(ink.count, rest.count / 5);
         EXPECT_GT(ink.height(), rest.height() * 3 / 4);
       }},
      {"Revert",
       "F",
       {1},
       [](const auto& f, const Ink& rest) {
         // The F's stem stands left; mirrored, its ink leans right.
         const Ink ink = inkOf(f[0]);
         // Checks the letter at rest first, because the mirrored comparison means something only
         // if the F is heavier on its left.
         EXPECT_GT(rest.left, rest.right);
         EXPECT_GT(ink.right, ink.left);
       }},
      {"Spin Thru",
       "F",
       {16},
       [](const auto& f, const Ink& rest) {
         const Ink ink = inkOf(f[0]);
         EXPECT_GT(ink.width(), rest.width() + 10);
         EXPECT_GT(ink.height(), rest.height() + 10);
       }},
      {"Spiral", "F", {6}, [](const auto& f, const Ink& rest) { EXPECT_LT(inkOf(f[0]).cy, rest.cy - 15); }},
      {"Stair Flip",
       "F",
       {13},
       [](const auto& f, const Ink& rest) {
         const Ink ink = inkOf(f[0]);
         // Frame 13 of the movie is the clip's frame 12, where the letter stands one step away:
         // 1000 twips, or 50 pixels, to the right and up.
         EXPECT_NEAR(ink.cx - rest.cx, 50, 8);
         EXPECT_NEAR(ink.cy - rest.cy, -50, 8);
       }},
  };
  const auto write = [](TextEffect& effect, const std::string& text, const fs::path& path) {
    ItemFixture item(text);
    item.stageWidthPx = 400;
    item.stageHeightPx = 300;
    return item.writeMovie(effect, path, 6, 200, 150);
  };
  std::vector<BatchJob> jobs;
  const fs::path folder = scratchFolder();
  NoneEffect none;
  const fs::path reference = folder / "TurnPlay_None.swf";
  ASSERT_NE(write(none, "F", reference), 0);
  // The two references go in first and the plays after them in table order. The results are read
  // by these positions, so play i is found at 2 + i, and a further reference would shift that
  // number.
  jobs.push_back({reference, {1}});
  NoneEffect noneLines;
  const fs::path referenceLines = folder / "TurnPlay_NoneLines.swf";
  ASSERT_NE(write(noneLines, "FFF\nF\nFF", referenceLines), 0);
  // Every line's letters are in by then.
  jobs.push_back({referenceLines, {30}});
  for (const Play& play : plays) {
    auto effect = EffectRegistry::instance().findEntrance(play.effect)->clone();
    std::string stem = "TurnPlay_";
    // Spaces in the effect's name become underscores in the file name.
    for (const char* c = play.effect; *c != '\0'; ++c) stem += *c == ' ' ? '_' : *c;
    const fs::path movie = folder / (stem + ".swf");
    ASSERT_NE(write(*effect, play.text, movie), 0);
    jobs.push_back({movie, play.frames});
  }
  // All movies are rendered in a single batch, so every file has to be written before this call
  // and the checks wait until after it.
  const std::vector<BatchResult> shown = renderBatch(jobs);
  ASSERT_TRUE(shown[0].ok) << shown[0].failure;
  ASSERT_TRUE(shown[1].ok) << shown[1].failure;
  const Ink rest = inkOf(shown[0].frames.at(0));
  const Ink restLines = inkOf(shown[1].frames.at(0));
  ASSERT_TRUE(rest.any && restLines.any);
  for (size_t i = 0; i < plays.size(); ++i) {
    SCOPED_TRACE(plays[i].effect);
    const BatchResult& result = shown[2 + i];
    ASSERT_TRUE(result.ok) << result.failure;
    // A play is compared with the reference of the same text; a line break in its text picks the
    // one with three lines.
    const bool lines = std::string(plays[i].text).find('\n') != std::string::npos;
    // An ASSERT inside a check returns from that check only, so the remaining plays are still
    // looked at.
    plays[i].check(result.frames, lines ? restLines : rest);
  }
}

}  // namespace
