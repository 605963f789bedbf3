// The effects that tint their letters or draw their own shapes and copies ("Rainbow",
// "Rainbow Random", "Turning Squares", "Heart Beat", "Mirror", "X Line"): their clips and records, their FLA
// symbols and their XML. The fixture is "Hi" in Arial 24 on a 320 x 240 stage at 12 fps, white text.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "effects/ClipTestSupport.h"
#include "effects/EffectTestSupport.h"
#include "effects/ScriptTestSupport.h"
#include "effects/shape_script/HeartBeatEffect.h"
#include "effects/shape_script/MirrorEffect.h"
#include "effects/shape_script/RainbowEffect.h"
#include "effects/shape_script/RainbowRandomEffect.h"
#include "effects/shape_script/TurningSquaresEffect.h"
#include "effects/shape_script/XLineEffect.h"
#include "engine/EffectXmlSupport.h"
#include "engine/ItemBuildFixture.h"
#include "fla/CPicFrame.h"
#include "fla/CPicLayer.h"
#include "fla/CPicSprite.h"
#include "fla/FlaColorTransform.h"
#include "fla/FlaDocument.h"
#include "fla/FlaMatrix.h"
#include "fla/FlaScript.h"
#include "fla/FlaShape.h"
#include "fla/FlaShapeEdge.h"
#include "fla/FlaSymbol.h"
#include "fla/FlaTimeline.h"
#include "foundation/xml/XmlNode.h"
#include "foundation/xml/XmlReader.h"
#include "swf/DefineShape3Tag.h"
#include "swf/DefineShapeTag.h"
#include "swf/PlaceObject2Tag.h"
#include "swf/SwfColorTransform.h"
#include "swf/SwfColorTransformWithAlpha.h"
#include "swf/SwfMatrix.h"
#include "swf/SwfRect.h"
#include "swf/TagCode.h"

using namespace quillora;
using namespace quillora::test;
namespace fs = std::filesystem;

namespace {

// Packs the three additions into one number so that a tint can be compared in a single check: red
// in the low 16 bits, green from bit 16, blue from bit 32. Red 127, green 255 and blue 0 give 127
// + 255 * 65536 = 16711807. Channels from 0 to 255 never overlap, so different tints give
// different numbers.
int64_t additions(const SwfColorTransform& c) {
  return int64_t{c.redAddition} | (int64_t{c.greenAddition} << 16) | (int64_t{c.blueAddition} << 32);
}

// The colour transform's additions where a placement tints its object, -1 without a tint.
int64_t tintOf(const PlaceObject2Tag* place) {
  // A missing placement gives -1 too, so a comparison with a real tint fails in the test's output
  // instead of crashing. A full tint has all three multipliers at zero, with the colour coming
  // from the additions alone; a partial one counts as no tint here.
  if (place == nullptr || place->colorTransform() == nullptr) return -1;
  const auto& c = *place->colorTransform();
  if (c.redMultiplier != 0 || c.greenMultiplier != 0 || c.blueMultiplier != 0 || !c.hasAdd) return -1;
  return additions(c);
}

// The same for a tint of the colour (0xBBGGRR).
int64_t tinted(uint32_t color) {
  // The expected value goes through setTint and the same packing as tintOf, so both sides of a
  // comparison have one layout.
  SwfColorTransform c;
  c.setTint(color);
  return additions(c);
}

// The FLA instance's tint offsets as a colour of the channels' offsets (-1 untinted).
int64_t flaTintOf(const CPicSprite& instance) {
  // Unlike additions(), this packs eight bits a channel, so its result is compared with a plain
  // 0xBBGGRR number and not with tinted(). The offsets are scaled down from 256 to 255: an offset
  // of 256 gives (65280 + 128) / 256 = 255, and 0 stays 0.
  const FlaColorTransform& c = instance.colorTransform();
  if (c.redMultiplier != 0 || c.greenMultiplier != 0 || c.blueMultiplier != 0) return -1;
  const auto channel = [](int16_t offset) { return (offset * 255 + 128) / 256; };
  return channel(c.redOffset) | (channel(c.greenOffset) << 8) | (channel(c.blueOffset) << 16);
}

constexpr uint32_t kWhite = 0xFFFFFF;
// Red is the lowest byte in these colours, so 0x00FFFF is yellow, 0xFF0000 blue and 0xFFFF00 cyan
// throughout the tests.
constexpr uint32_t kRed = 0x0000FF;

// ---------------------------------------------------------------------------------------
// Rainbow, Rainbow Random

TEST(TintAndShapeEffects, RainbowRampsFromTheTextColourThroughFourColoursAndBack) {
  // Five ramps of 1000 ms make 5000 ms, which is 60 frames at 12 fps. The clip has one frame more,
  // since frame 0 shows the untouched letter and the steps fill frames 1 to 60; the stop is on the
  // last one, counted from zero.
  RainbowEffect effect;
  EXPECT_EQ(effect.applyDelayMs, 500);
  EXPECT_EQ(effect.durationMs(), 5000);
  ItemMovie built(effect, "rainbow");
  EXPECT_EQ(effect.durationFrames(), 60);
  const DefineSpriteTag* clip = built.sprite(effect.effectClipId);
  ASSERT_NE(clip, nullptr);
  EXPECT_EQ(clip->frameCount(), 61);
  EXPECT_EQ(stopFrames(*clip), std::vector<int>{60});
  const PlaceObject2Tag* start = placementAt(*clip, 0, 1);
  ASSERT_NE(start, nullptr);
  EXPECT_EQ(start->name, "ltr");
  EXPECT_EQ(start->colorTransform(), nullptr);
  // White to red in 12 steps of 21.25 per channel, truncated: 233 after the first.
  EXPECT_EQ(tintOf(placementAt(*clip, 1, 1)), tinted(0xE9E9FF));
  // Each ramp has to land exactly on its colour in its twelfth step, so the truncation of single
  // steps must not add up. Frame 30 is step 6 of the third ramp: red is 255 - 6 * 21.25 = 127.5,
  // cut to 127 or 0x7F.
  EXPECT_EQ(tintOf(placementAt(*clip, 12, 1)), tinted(kRed));
  // Halfway from yellow to green.
  EXPECT_EQ(tintOf(placementAt(*clip, 30, 1)), tinted(0x00FF7F));
  EXPECT_EQ(tintOf(placementAt(*clip, 48, 1)), tinted(0xFF0000));
  EXPECT_EQ(tintOf(placementAt(*clip, 60, 1)), tinted(kWhite));
  // Every later frame changes the object already at depth 1 and leaves the matrix out, so the
  // letter keeps its place while only its colour changes. A frame without a step would show up
  // here as a null placement.
  for (int frame = 1; frame <= 60; ++frame) {
    const PlaceObject2Tag* step = placementAt(*clip, frame, 1);
    ASSERT_NE(step, nullptr) << frame;
    EXPECT_TRUE(step->move) << frame;
    EXPECT_EQ(step->matrix(), nullptr) << frame;
  }

  ItemFlaDocument fla(effect);
  const FlaSymbol* symbol = fla.symbol("Rainbow_FX0");
  ASSERT_NE(symbol, nullptr);
  EXPECT_EQ(layerNames(*symbol), std::vector<std::string>{"Letter"});
  const CPicLayer& layer = *symbol->timeline()->layers()[0];
  // Five tweened spans of 12 frames and a closing keyframe of one frame make 61, the frame count
  // of the SWF clip.
  EXPECT_EQ(frameSpans(layer), (std::vector<int>{12, 12, 12, 12, 12, 1}));
  // The first and last keyframes are left untinted, where the SWF clip ends on an explicit tint in
  // the text's white.
  const std::vector<int64_t> tints = {-1, kRed, 0x00FFFF, 0x00FF00, 0xFF0000, -1};
  for (size_t i = 0; i < tints.size(); ++i) {
    SCOPED_TRACE(i);
    const CPicFrame& keyframe = *layer.frames()[i];
    const CPicSprite& instance = *keyframe.sprites().at(0);
    EXPECT_EQ(flaTintOf(instance), tints[i]);
    // A result of -1 only says that some multiplier is not zero. Checking for kOne makes sure the
    // red channel is really left at full strength.
    if (tints[i] == -1) {
      EXPECT_EQ(instance.colorTransform().redMultiplier, FlaColorTransform::kOne);
    }
    // The first five keyframes tween towards the next one; the sixth has nothing after it to move
    // to, so it must carry no tween.
    EXPECT_EQ(keyframe.motionTween() != 0, i < 5);
    if (i < 5) {
      EXPECT_EQ(keyframe.tweenOptions(), CPicFrame::kDefaultTweenOptions);
    }
  }
  EXPECT_EQ(layer.frames()[0]->sprites().at(0)->name(), "ltr");
  EXPECT_EQ(layer.frames()[5]->script().lines(), std::vector<std::string>{"stop();"});
}

TEST(TintAndShapeEffects, RainbowRandomJumpsToOneOfFivePulsesThatEachStop) {
  RainbowRandomEffect effect;
  EXPECT_EQ(effect.durationMs(), 1000);
  ItemMovie built(effect, "rainbow_random");
  EXPECT_EQ(effect.durationFrames(), 12);
  const DefineSpriteTag* clip = built.sprite(effect.effectClipId);
  ASSERT_NE(clip, nullptr);
  // Six pulses of 13 frames make 78: one frame to jump to, six steps out and six back. Pulse d,
  // counted from zero, therefore stops at frame 13 * d + 12, which gives 12, 25 and so on up to
  // 77.
  EXPECT_EQ(clip->frameCount(), 78);
  EXPECT_EQ(stopFrames(*clip), (std::vector<int>{12, 25, 38, 51, 64, 77}));
  const auto scripts = spriteScripts(*clip);
  ASSERT_FALSE(scripts.empty());
  EXPECT_EQ(scripts.front().first, 0);
  // The opcodes pin down the shape of the calculation, a random number times a stride plus an
  // offset, and the jump that uses the result. The operands do not show in the codes, so the
  // stride of 13 is looked for in the script's text afterwards.
  std::vector<uint8_t> codes;
  for (const auto& action : scripts.front().second->actions()) codes.push_back(action->actionCode());
  EXPECT_EQ(codes, (std::vector<uint8_t>{ActionCode::Push, ActionCode::RandomNumber, ActionCode::Push,
                                         ActionCode::Multiply, ActionCode::Push, ActionCode::Add2,
                                         ActionCode::GotoFrame2}));
  EXPECT_NE(scriptText(*scripts.front().second).find("push(13)"), std::string::npos)
      << scriptText(*scripts.front().second);
  // Each pulse: to its colour in 6 steps, back in 6; the frame jumped to moves nothing.
  EXPECT_EQ(tintOf(placementAt(*clip, 6, 1)), tinted(kRed));
  EXPECT_EQ(tintOf(placementAt(*clip, 12, 1)), tinted(kWhite));
  // Frame 13 opens the second pulse. Its placement must exist, yet carry neither matrix nor
  // colour.
  const PlaceObject2Tag* jumpedTo = placementAt(*clip, 13, 1);
  ASSERT_NE(jumpedTo, nullptr);
  EXPECT_TRUE(jumpedTo->move);
  EXPECT_EQ(jumpedTo->matrix(), nullptr);
  EXPECT_EQ(jumpedTo->colorTransform(), nullptr);
  // A pulse peaks six frames after its first: 13 + 6 = 19 for the second and 5 * 13 + 6 = 71 for
  // the sixth.
  EXPECT_EQ(tintOf(placementAt(*clip, 19, 1)), tinted(0x00FF00));
  EXPECT_EQ(tintOf(placementAt(*clip, 71, 1)), tinted(0xFFFF00));

  ItemFlaDocument fla(effect);
  const FlaSymbol* symbol = fla.symbol("RainbowRandom_FX0");
  ASSERT_NE(symbol, nullptr);
  const auto& layers = symbol->timeline()->layers();
  ASSERT_EQ(layers.size(), 2u);
  EXPECT_EQ(layers[0]->name(), "Letter");
  EXPECT_NE(layers[1]->name(), "Letter");
  std::vector<int> pulses;
  // Each pulse takes three keyframes: 6 frames out, 6 back and 1 at rest, together the 13 frames
  // by which the script multiplies.
  for (int d = 0; d < 6; ++d) pulses.insert(pulses.end(), {6, 6, 1});
  EXPECT_EQ(frameSpans(*layers[0]), pulses);
  // With three keyframes a pulse, 3 * d is its start, 3 * d + 1 its peak and 3 * d + 2 its resting
  // frame with the stop. The index 16 used below is 3 * 5 + 1, the peak of the sixth pulse.
  for (size_t d = 0; d < 6; ++d) {
    SCOPED_TRACE(d);
    EXPECT_EQ(layers[0]->frames()[3 * d]->sprites().at(0)->name(), "ltr");
    EXPECT_EQ(layers[0]->frames()[3 * d + 2]->script().lines(), std::vector<std::string>{"stop();"});
  }
  EXPECT_EQ(flaTintOf(*layers[0]->frames()[1]->sprites().at(0)), kRed);
  EXPECT_EQ(flaTintOf(*layers[0]->frames()[16]->sprites().at(0)), 0xFFFF00);
  ASSERT_EQ(layers[1]->frames().size(), 1u);
  // The random number runs from 0 to 4, so the targets are frames 1, 14, 27, 40 and 53. FLA
  // scripts count frames from one, which makes each of them the first frame of a pulse.
  EXPECT_EQ(layers[1]->frames()[0]->script().lines(),
            std::vector<std::string>{"gotoAndPlay((random(5)*13)+1);"});
}

TEST(TintAndShapeEffects, RainbowRandomWayBackGoesOnFromWhereTheWayOutLeftTheColour) {
  // One frame: a way out of no frames is over at once, and the way back goes on from
  // the red it reached to the text colour.
  RainbowRandomEffect effect;
  // 83 ms at 12 fps is 0.996 of a frame, which has to count as one whole frame. Half of one frame
  // is none in whole numbers, so the way out gets no step and the way back gets the only one.
  effect.speedMs = 83;
  ItemMovie built(effect, "rainbow_random_short");
  ASSERT_EQ(effect.durationFrames(), 1);
  const DefineSpriteTag* clip = built.sprite(effect.effectClipId);
  ASSERT_NE(clip, nullptr);
  // Each pulse shrinks to two frames, the one jumped to and one step back. Six of them make 12,
  // with the stops on the odd frames.
  EXPECT_EQ(clip->frameCount(), 12);
  EXPECT_EQ(tintOf(placementAt(*clip, 1, 1)), tinted(0xFFFFFF));
  EXPECT_EQ(stopFrames(*clip), (std::vector<int>{1, 3, 5, 7, 9, 11}));
}

// ---------------------------------------------------------------------------------------
// Turning Squares

TEST(TintAndShapeEffects, TurningSquaresSquareTurnsAwayWhileTheLetterFadesIn) {
  // The letter sits at depth 1 and the square above it at depth 2. The 13 frames are 12 of
  // movement and one at rest, and the removal listed as "12:2" takes the square away in the same
  // frame in which the clip stops.
  TurningSquaresEffect effect;
  effect.color = 0x80FF4020;
  ItemMovie built(effect, "turning_squares");
  const DefineSpriteTag* clip = built.sprite(effect.effectClipId);
  ASSERT_NE(clip, nullptr);
  EXPECT_EQ(clip->frameCount(), 13);
  EXPECT_EQ(stopFrames(*clip), std::vector<int>{12});
  EXPECT_EQ(removals(*clip), std::vector<std::string>{"12:2"});
  // The letter stays hidden to frame 6, then fades in to frame 12.
  const PlaceObject2Tag* letter = placementAt(*clip, 0, 1);
  ASSERT_NE(letter, nullptr);
  ASSERT_NE(letter->colorTransform(), nullptr);
  EXPECT_EQ(letter->colorTransform()->alphaMultiplier, 0);
  // A placed object stays as it is until something changes it, so the invisible letter from frame
  // 0 needs no further placement while it waits. A tag in these frames would be needless or would
  // start the fade too early.
  for (int frame = 1; frame <= 6; ++frame) EXPECT_EQ(placementAt(*clip, frame, 1), nullptr) << frame;
  ASSERT_NE(placementAt(*clip, 12, 1), nullptr);
  EXPECT_EQ(placementAt(*clip, 12, 1)->colorTransform()->alphaMultiplier, 256);
  // The square starts five times the size, turned by -45 degrees, at 0.75.
  const PlaceObject2Tag* square = placementAt(*clip, 0, 2);
  ASSERT_NE(square, nullptr);
  EXPECT_EQ(square->characterId(), effect.squareClipId);
  ASSERT_NE(square->matrix(), nullptr);
  // The matrix keeps scale and turn in one value, so scaleX is the size times the cosine of the
  // angle: 5 * 0.7071 = 3.54, in 16.16 fixed point. An alpha of 0.75 is 0.75 * 256 = 192.
  EXPECT_NEAR(square->matrix()->scaleX / 65536.0, 5.0 * 0.7071, 0.001);
  EXPECT_EQ(square->colorTransform()->alphaMultiplier, 192);
  // Middle state at frame 6 (scale 2, unturned), end state at frame 11.
  const PlaceObject2Tag* middle = placementAt(*clip, 6, 2);
  ASSERT_NE(middle, nullptr);
  // Without a turn the cosine is 1, so here scaleX is the plain size of 2. The alpha of 128 is one
  // half.
  EXPECT_NEAR(middle->matrix()->scaleX / 65536.0, 2.0, 0.001);
  EXPECT_EQ(middle->colorTransform()->alphaMultiplier, 128);
  const PlaceObject2Tag* end = placementAt(*clip, 11, 2);
  ASSERT_NE(end, nullptr);
  EXPECT_NEAR(end->matrix()->scaleX / 65536.0, -0.1, 0.001);
  EXPECT_EQ(end->colorTransform()->alphaMultiplier, 0);
  // The square has already reached its end state in frame 11, so frame 12 only removes it and must
  // not place it again.
  EXPECT_EQ(placementAt(*clip, 12, 2), nullptr);
  // The square is the font size, opaque in the colour's red, green and blue.
  const DefineSpriteTag* squareClip = built.sprite(effect.squareClipId);
  ASSERT_NE(squareClip, nullptr);
  const PlaceObject2Tag* shapePlace = placementAt(*squareClip, 0, 1);
  ASSERT_NE(shapePlace, nullptr);
  const DefineShape3Tag* shape = built.shape(shapePlace->characterId());
  ASSERT_NE(shape, nullptr);
  // Arial 24 makes the square 24 * 20 = 480 twips wide. It is drawn around the origin, from -240
  // to 240, so that it turns and shrinks about its own centre.
  EXPECT_EQ(shape->bounds()->xmin, -240);
  EXPECT_EQ(shape->bounds()->xmax, 240);

  ItemFlaDocument fla(effect);
  const FlaSymbol* squareSymbol = fla.symbol("TurningSquares_Square0");
  const FlaSymbol* symbol = fla.symbol("TurningSquares_FX0");
  ASSERT_TRUE(squareSymbol && symbol);
  EXPECT_EQ(squareSymbol->kind(), 3);
  // Half-twips: the FLA square spans twice the SWF square's 480.
  const FlaShape& drawn = squareSymbol->timeline()->layers().at(0)->frames().at(0)->shape();
  // The outline's reach is found by walking the edges: an edge with kMoveX puts the pen at an
  // absolute x, and every edge then moves it on by its own dx. Both limits start at zero, which
  // suits a square that lies on both sides of the origin.
  int32_t x = 0;
  int32_t left = 0;
  int32_t right = 0;
  for (const auto& edge : drawn.edges()) {
    if ((edge->flags() & FlaShapeEdge::kMoveX) != 0) x = edge->moveX();
    x += edge->anchorDx();
    left = std::min(left, x);
    right = std::max(right, x);
  }
  EXPECT_EQ(left, -480);
  EXPECT_EQ(right, 480);
  EXPECT_EQ(layerNames(*symbol), (std::vector<std::string>{"Letter", "Square"}));
  const auto& layers = symbol->timeline()->layers();
  // The letter's spans add up to 13 frames, the square's only to 12. The square's keyframes thus
  // fall on frames 0, 6 and 11, and its layer is over in frame 12, just as the SWF clip removes it
  // there.
  EXPECT_EQ(frameSpans(*layers[0]), (std::vector<int>{6, 6, 1}));
  EXPECT_EQ(frameSpans(*layers[1]), (std::vector<int>{6, 5, 1}));
  EXPECT_EQ(layers[1]->frames()[0]->tweenOptions(), CPicFrame::kSpinTweenOptions);
  EXPECT_EQ(layers[1]->frames()[0]->sprites().at(0)->symbolId(), squareSymbol->getId());
  // The middle keyframe is where the fade starts, so the letter is still fully transparent in it;
  // the last keyframe holds the stop.
  EXPECT_EQ(layers[0]->frames()[1]->sprites().at(0)->colorTransform().alphaMultiplier, 0);
  EXPECT_EQ(layers[0]->frames()[2]->script().lines(), std::vector<std::string>{"stop();"});
}

// ---------------------------------------------------------------------------------------
// Heart Beat, Mirror

TEST(TintAndShapeEffects, HeartBeatCopyPulsesOverTheLetterWithoutEnd) {
  // Two clips work together: the beat clip holds a copy of the letter that loops, and the effect
  // clip holds the letter with the beat clip above it. The copy learns its character from a
  // script, which reaches it by instance names, so the names checked here are part of how it
  // works.
  HeartBeatEffect effect;
  ItemMovie built(effect, "heart_beat");
  EXPECT_EQ(effect.durationFrames(), 12);
  const DefineSpriteTag* beat = built.sprite(effect.beatClipId);
  const DefineSpriteTag* clip = built.sprite(effect.effectClipId);
  ASSERT_TRUE(beat && clip);
  // A loop of 12 frames: from one and a half times the size in frame 0 to rest, faded.
  EXPECT_EQ(beat->frameCount(), 12);
  EXPECT_TRUE(stopFrames(*beat).empty());
  std::vector<const PlaceObject2Tag*> first;
  // A tag of another type is pushed as null, so the size asserted below counts all tags of frame
  // 0, not just the placements.
  for (const FrameTag& entry : framedTags(*beat))
    if (entry.frame == 0) first.push_back(dynamic_cast<const PlaceObject2Tag*>(entry.tag));
  ASSERT_EQ(first.size(), 2u);
  EXPECT_EQ(first[0]->name, "ltr");
  EXPECT_EQ(first[0]->matrix(), nullptr);
  EXPECT_TRUE(first[1]->move);
  // The clip's first frame already shows step 1 of 12: 1.5 - 0.5 / 12 = 1.458. That is why step
  // 12, fully faded, falls on frame 11, the last of the loop.
  EXPECT_NEAR(first[1]->matrix()->scaleX / 65536.0, 1.5 - 0.5 / 12, 0.001);
  const PlaceObject2Tag* last = placementAt(*beat, 11, 1);
  ASSERT_NE(last, nullptr);
  EXPECT_EQ(last->colorTransform()->alphaMultiplier, 0);
  // The letter's clip: one frame, no stop, the copy above the letter told its text.
  EXPECT_EQ(clip->frameCount(), 1);
  EXPECT_TRUE(stopFrames(*clip).empty());
  const PlaceObject2Tag* copy = placementAt(*clip, 0, 2);
  ASSERT_NE(copy, nullptr);
  EXPECT_EQ(copy->name, "beatltr");
  EXPECT_EQ(copy->characterId(), effect.beatClipId);
  const auto scripts = spriteScripts(*clip);
  ASSERT_EQ(scripts.size(), 1u);
  // The path is made of the two instance names checked above, "beatltr" in this clip and "ltr"
  // inside the beat clip. Renaming either one would leave the copy without the letter's text.
  EXPECT_NE(scriptText(*scripts[0].second).find("\"beatltr/ltr:dummyletter\",\"ltr:dummyletter\""),
            std::string::npos)
      << scriptText(*scripts[0].second);

  ItemFlaDocument fla(effect);
  const FlaSymbol* beatSymbol = fla.symbol("HeartBeatAnim_FX0");
  const FlaSymbol* symbol = fla.symbol("HeartBeat_FX0");
  ASSERT_TRUE(beatSymbol && symbol);
  const CPicLayer& pulse = *beatSymbol->timeline()->layers().at(0);
  // The FLA has a keyframe of one frame for the tween to run to, so its symbol is 13 frames long
  // where the SWF loop has 12. Its first keyframe holds the starting size itself, 0x18000 or 1.5,
  // while the SWF begins one step on.
  EXPECT_EQ(frameSpans(pulse), (std::vector<int>{12, 1}));
  EXPECT_EQ(pulse.frames()[0]->sprites().at(0)->matrix().scaleX, 0x18000);
  EXPECT_EQ(pulse.frames()[1]->sprites().at(0)->colorTransform().alphaMultiplier, 0);
  // A stop in the closing keyframe would end the beat after one pulse.
  EXPECT_TRUE(pulse.frames()[1]->script().lines().empty());
  const auto& layers = symbol->timeline()->layers();
  ASSERT_EQ(layers.size(), 2u);
  EXPECT_EQ(layers[0]->name(), "Letter");
  // The letter's layer is stretched over the 12 frames of the duration, though the SWF clip makes
  // do with a single frame.
  EXPECT_EQ(frameSpans(*layers[0]), std::vector<int>{12});
  EXPECT_EQ(layers[0]->frames()[0]->script().lines(),
            std::vector<std::string>{"beatltr.ltr.dummyletter = ltr.dummyletter;"});
  EXPECT_EQ(layers[1]->frames()[0]->sprites().at(0)->name(), "beatltr");
  EXPECT_EQ(layers[1]->frames()[0]->sprites().at(0)->symbolId(), beatSymbol->getId());
}

TEST(TintAndShapeEffects, MirrorReflectionIsANamedCopyOneFontSizeLower) {
  MirrorEffect effect;
  EXPECT_EQ(effect.durationMs(), 1000);
  ItemMovie built(effect, "mirror");
  // The 1000 ms do not turn into 12 frames: nothing moves, so the effect is one frame long and the
  // clip stops in frame 0.
  EXPECT_EQ(effect.durationFrames(), 1);
  const DefineSpriteTag* clip = built.sprite(effect.effectClipId);
  ASSERT_NE(clip, nullptr);
  EXPECT_EQ(clip->frameCount(), 1);
  EXPECT_EQ(stopFrames(*clip), std::vector<int>{0});
  const PlaceObject2Tag* reflection = placementAt(*clip, 0, 2);
  ASSERT_NE(reflection, nullptr);
  EXPECT_EQ(reflection->name, "mirror");
  ASSERT_NE(reflection->matrix(), nullptr);
  EXPECT_EQ(reflection->matrix()->translateX, 0);
  // One font size lower is 24 * 20 = 480 twips.
  EXPECT_EQ(reflection->matrix()->translateY, 480);
  // Upside down: the y scale turns negative, x stays.
  EXPECT_EQ(reflection->matrix()->scaleX, 0x10000);
  // The flipped scale may be off by one unit of the fixed-point value, which leaves room for
  // rounding; the x scale has to be exact.
  EXPECT_NEAR(reflection->matrix()->scaleY, -0x10000, 1);
  // An opacity of 0.4 gives 0.4 * 256 = 102.4, cut to 102.
  EXPECT_EQ(reflection->colorTransform()->alphaMultiplier, 102);
  const auto scripts = spriteScripts(*clip);
  ASSERT_EQ(scripts.size(), 1u);
  EXPECT_NE(scriptText(*scripts[0].second).find("\"mirror:dummyletter\",\"ltr:dummyletter\""),
            std::string::npos)
      << scriptText(*scripts[0].second);

  ItemFlaDocument fla(effect);
  const FlaSymbol* symbol = fla.symbol("Mirror_FX0");
  ASSERT_NE(symbol, nullptr);
  const auto& layers = symbol->timeline()->layers();
  ASSERT_EQ(layers.size(), 2u);
  EXPECT_EQ(layers[0]->name(), "Letter");
  EXPECT_EQ(layers[0]->frames().at(0)->sprites().at(0)->name(), "ltr");
  const CPicSprite& copy = *layers[1]->frames().at(0)->sprites().at(0);
  EXPECT_EQ(copy.name(), "mirror");
  // Instance positions are in twips like the SWF's, so 480 is not doubled here, unlike the edges
  // of shapes drawn in the FLA.
  EXPECT_EQ(copy.y(), 480);
  EXPECT_EQ(copy.colorTransform().alphaMultiplier, 102);
  // The reflection's layer carries the script: it first hands the letter's text to the copy and
  // then stops the clip.
  EXPECT_EQ(layers[1]->frames()[0]->script().lines(),
            (std::vector<std::string>{"mirror.dummyletter = ltr.dummyletter;", "stop();"}));
}

// ---------------------------------------------------------------------------------------
// X Line

// The item sprite's depths that hold letters, in the order placed.
std::vector<uint16_t> letterDepths(const TextEffect& effect) {
  // The tests call this once ItemMovie has built the effect, and expect one depth for each letter
  // of "Hi". A letter's lines are then found by adding 1 and 2 to its depth.
  std::vector<uint16_t> depths;
  for (const auto& [depth, placement] : effect.swfPlacements) depths.push_back(depth);
  return depths;
}

TEST(TintAndShapeEffects, XLineLinesCrossEachLetterThatUnfoldsInTheLastThird) {
  XLineEffect effect;
  // Without a letter clip the letters and lines are placed straight into the item's sprite, so the
  // test looks at built.spriteId and not at an effect clip.
  EXPECT_FALSE(effect.usesLetterClip);
  ItemMovie built(effect, "x_line");
  EXPECT_EQ(effect.durationFrames(), 24);
  const DefineSpriteTag* item = built.sprite(built.spriteId);
  ASSERT_NE(item, nullptr);
  const std::vector<uint16_t> depths = letterDepths(effect);
  ASSERT_EQ(depths.size(), 2u);
  // Three depths a letter; the second letter starts 200 ms (2 frames) later.
  EXPECT_EQ(depths[1], depths[0] + 3);
  const uint16_t d = depths[0];
  // Each entry is a frame and a depth. Both lines of the first letter go at frame 24 and those of
  // the second at 26, as 200 ms are 2.4 frames, cut to 2. The letters' own depths are missing from
  // the list because the letters stay.
  EXPECT_EQ(removals(*item),
            (std::vector<std::string>{"24:" + std::to_string(d + 1), "24:" + std::to_string(d + 2),
                                      "26:" + std::to_string(d + 4), "26:" + std::to_string(d + 5)}));
  // The letter must not exist at all during the first two thirds, 16 of 24 frames, while its lines
  // move in.
  for (int frame = 0; frame < 16; ++frame) EXPECT_EQ(placementAt(*item, frame, d), nullptr) << frame;
  const PlaceObject2Tag* letter = placementAt(*item, 16, d);
  ASSERT_NE(letter, nullptr);
  // It starts at a tenth of its height: 0.1 * 65536 = 6553.6, rounded to 6554, and grows from
  // there until frame 24.
  EXPECT_EQ(letter->matrix()->scaleY, 6554);
  EXPECT_EQ(letter->colorTransform()->alphaMultiplier, 0);
  const PlaceObject2Tag* whole = placementAt(*item, 24, d);
  ASSERT_NE(whole, nullptr);
  EXPECT_EQ(whole->colorTransform()->alphaMultiplier, 256);
  // The upper line comes in short and invisible from the upper left of the letter's place.
  const PlaceObject2Tag* upper = placementAt(*item, 0, d + 1);
  const PlaceObject2Tag* lower = placementAt(*item, 0, d + 2);
  ASSERT_TRUE(upper && lower);
  EXPECT_EQ(upper->characterId(), effect.lineClipId);
  // The line starts at 0.3 of its length, 0.3 * 65536 = 19660.8, rounded to 19661. The offsets
  // that follow are measured from the letter's own placement, so they hold wherever the text
  // stands: 500 twips are 25 pixels, and 240 are half the font size.
  EXPECT_EQ(upper->matrix()->scaleX, 19661);
  EXPECT_EQ(upper->matrix()->translateX - letter->matrix()->translateX, -500);
  EXPECT_EQ(upper->matrix()->translateY - letter->matrix()->translateY, -240);
  EXPECT_EQ(lower->matrix()->translateX - letter->matrix()->translateX, 500);
  EXPECT_EQ(lower->matrix()->translateY - letter->matrix()->translateY, 240);
  EXPECT_EQ(upper->colorTransform()->alphaMultiplier, 0);
  // At frame 16 the lines meet at the centre; at 23 they have crossed and faded.
  EXPECT_EQ(placementAt(*item, 16, d + 1)->matrix()->translateY, letter->matrix()->translateY);
  // The upper line began 240 twips above the letter and ends 240 below it. Its last placement is
  // in frame 23, one before its removal.
  EXPECT_EQ(placementAt(*item, 23, d + 1)->matrix()->translateY - letter->matrix()->translateY, 240);
  EXPECT_EQ(placementAt(*item, 23, d + 1)->colorTransform()->alphaMultiplier, 0);
  // The line: a white bar drawn as a DefineShape (code 2) 50 x 4 pixels.
  const DefineSpriteTag* lineClip = built.sprite(effect.lineClipId);
  ASSERT_NE(lineClip, nullptr);
  const PlaceObject2Tag* bar = placementAt(*lineClip, 0, 1);
  ASSERT_NE(bar, nullptr);
  const DefineShapeTag* shape = nullptr;
  // The line clip only names its drawing by character id, so the shape itself is searched for
  // among the movie's tags. A class derived from DefineShapeTag would pass the cast as well, so
  // the tag code is checked separately.
  for (const auto& tag : built.movie->tags)
    if (auto* s = dynamic_cast<const DefineShapeTag*>(tag.get());
        s != nullptr && s->getId() == bar->characterId())
      shape = s;
  ASSERT_NE(shape, nullptr);
  EXPECT_EQ(shape->tagCode(), TagCode::DefineShape);

  ItemFlaDocument fla(effect);
  // The symbol is looked up by id, not by name. The field that gave the SWF clip's id above gives
  // the FLA symbol's id once the FLA document is built, so the lookup has to come after that.
  const FlaSymbol* line = nullptr;
  for (const auto& symbol : fla.document.symbols())
    if (symbol->getId() == effect.lineClipId) line = symbol.get();
  ASSERT_NE(line, nullptr);
  // Half-twips: twice the SWF line's length, from (-1000, 0) by (2000, 0).
  const auto& edges = line->timeline()->layers().at(0)->frames().at(0)->shape().edges();
  // The FLA draws the line as a single stroked edge: 50 pixels are 1000 twips or 2000 half-twips,
  // laid evenly around the origin.
  ASSERT_EQ(edges.size(), 1u);
  EXPECT_EQ(edges[0]->moveX(), -1000);
  EXPECT_EQ(edges[0]->anchorDx(), 2000);
  EXPECT_EQ(edges[0]->lineStyle(), 1);
  ASSERT_EQ(effect.flaPlacements.size(), 2u);
  for (const auto& [layer, placement] : effect.flaPlacements) {
    // The spans are read from the end, because the second letter has an extra empty span in front
    // and the first has none. Counted that way, both letters have the waiting, unfolding and
    // resting spans in the same positions.
    std::vector<int> spanList = frameSpans(*layer);
    ASSERT_GE(spanList.size(), 3u);
    // (an empty lead for the second letter) 16 frames empty, 8 unfolding, then at rest.
    EXPECT_EQ(spanList[spanList.size() - 3], 16);
    EXPECT_EQ(spanList[spanList.size() - 2], 8);
    EXPECT_EQ(layer->frames()[spanList.size() - 2]->sprites().at(0)->matrix().scaleY, 6554);
  }
}

TEST(TintAndShapeEffects, XLineWithoutAThirdOfAFrameShowsTheLettersAtOnce) {
  XLineEffect effect;
  // 100 ms at 12 fps is 1.2 frames, too few to give a third of the time even one whole frame. The
  // crossing and unfolding are then left out, and the letter stands in frame 0.
  effect.speedMs = 100;
  ItemMovie built(effect, "x_line_short");
  const DefineSpriteTag* item = built.sprite(built.spriteId);
  ASSERT_NE(item, nullptr);
  const std::vector<uint16_t> depths = letterDepths(effect);
  ASSERT_EQ(depths.size(), 2u);
  const PlaceObject2Tag* letter = placementAt(*item, 0, depths[0]);
  ASSERT_NE(letter, nullptr);
  // Either form of an opaque letter will do: no colour transform at all, or one with the full
  // multiplier of 256.
  EXPECT_TRUE(letter->colorTransform() == nullptr || letter->colorTransform()->alphaMultiplier == 256);
  EXPECT_TRUE(letter->matrix()->scaleY == 0 || letter->matrix()->scaleY == 0x10000);
  // No line is drawn.
  for (int frame = 0; frame < item->frameCount(); ++frame) {
    // The depths next to the letter's are the ones its lines would take, so they must stay empty
    // in every frame.
    EXPECT_EQ(placementAt(*item, frame, depths[0] + 1), nullptr);
    EXPECT_EQ(placementAt(*item, frame, depths[0] + 2), nullptr);
  }
  EXPECT_TRUE(removals(*item).empty());
}

// ---------------------------------------------------------------------------------------
// Every effect: attributes, speed 0

struct Maker {
  const char* name;
  // A factory, since the tests need a second, untouched effect of the same type to read the
  // attributes into.
  std::function<std::unique_ptr<TextEffect>()> make;
  // The text expected from a fresh effect, in the order written. It stops before the last closing
  // quote, as the read-back test adds that quote itself.
  std::string attributes;
  // Sets other values of its own parameters.
  std::function<void(TextEffect&)> change;
};

// The two tests below cover an effect only if it has an entry here. In each entry make and change
// must name the same class, since change casts the base reference down without a check.
std::vector<Maker> everyEffect() {
  return {
      {"Rainbow", [] { return std::make_unique<RainbowEffect>(); },
       "apply_delay=\"500\" display=\"left_to_right\" speed=\"1000",
       [](TextEffect& e) { static_cast<RainbowEffect&>(e).speedMs = 1234; }},
      {"Rainbow Random", [] { return std::make_unique<RainbowRandomEffect>(); },
       "apply_delay=\"500\" display=\"left_to_right\" speed=\"1000",
       [](TextEffect& e) { static_cast<RainbowRandomEffect&>(e).speedMs = 1234; }},
      {"Turning Squares", [] { return std::make_unique<TurningSquaresEffect>(); },
       "apply_delay=\"500\" display=\"left_to_right\" fade_speed=\"1000\" square_color=\"4294967295",
       [](TextEffect& e) {
         // The new values have to differ from the defaults; otherwise an attribute that is written
         // but never read back would go unnoticed. The default colour, 4294967295, is 0xFFFFFFFF.
         auto& squares = static_cast<TurningSquaresEffect&>(e);
         squares.fadeSpeedMs = 1234;
         squares.color = 0x123456;
       }},
      {"Heart Beat", [] { return std::make_unique<HeartBeatEffect>(); },
       "apply_delay=\"500\" display=\"left_to_right\" speed=\"1000",
       [](TextEffect& e) { static_cast<HeartBeatEffect&>(e).speedMs = 1234; }},
      {"Mirror", [] { return std::make_unique<MirrorEffect>(); },
       "apply_delay=\"200\" display=\"left_to_right", [](TextEffect& e) { e.applyDelayMs = 300; }},
  };
}

TEST(TintAndShapeEffects, AttributesWriteInOrderAndReadBack) {
  for (const Maker& maker : everyEffect()) {
    SCOPED_TRACE(maker.name);
    auto effect = maker.make();
    EXPECT_EQ(effect->name, maker.name);
    const std::string written = effectAttributes(*effect, "defaults.xml");
    EXPECT_NE(written.find(maker.attributes), std::string::npos) << written;
    // The change comes after the check of the defaults, and what is written from here on is the
    // text the copies have to reproduce.
    maker.change(*effect);
    const std::string changed = effectAttributes(*effect, "changed.xml");
    auto back = maker.make();
    // Everything up to the first space is dropped, so that only attributes are left, and the
    // closing quote of the last one is put back. Reading them into a fresh effect and writing that
    // again must give the same text, which shows that no value was lost either way.
    readEffectAttributes(*back, changed.substr(changed.find(' ') + 1) + "\"");
    EXPECT_EQ(effectAttributes(*back, "back.xml"), changed);
    // The clone is taken from the effect that was read back, so it has to carry over the changed
    // values, not the defaults.
    EXPECT_EQ(effectAttributes(*back->clone(), "clone.xml"), changed);
  }
}

TEST(TintAndShapeEffects, SpeedZeroStillExportsAndEndsAtRest) {
  const fs::path folder = scratchFolder();
  std::vector<fs::path> movies;
  for (const Maker& maker : everyEffect()) {
    SCOPED_TRACE(maker.name);
    auto effect = maker.make();
    // Both names are given to every effect, whichever of them it uses for its time, so one line
    // covers the whole list.
    readEffectAttributes(*effect, "speed=\"0\" fade_speed=\"0\"");
    // The movies share one folder, so the number of those already built keeps the file names
    // apart: zero_0, zero_1 and so on.
    ItemMovie built(*effect, "zero_" + std::to_string(movies.size()), folder);
    // "Mirror" has no speed: it always takes one frame.
    EXPECT_EQ(effect->durationFrames(), std::string(maker.name) == "Mirror" ? 1 : 0);
    // Glyph letters stand in the item's sprite.
    const bool glyphs = !effect->usesLetterClip;
    const DefineSpriteTag* clip = built.sprite(glyphs ? built.spriteId : effect->effectClipId);
    ASSERT_NE(clip, nullptr);
    // The letter shows, opaque and untinted, where the clip stops.
    const PlaceObject2Tag* letter = placementAt(*clip, 0, glyphs ? letterDepths(*effect).at(0) : 1);
    ASSERT_NE(letter, nullptr);
    // Having no colour transform is also a letter at rest, so the alpha is checked only where
    // there is one.
    if (letter->colorTransform() != nullptr) {
      EXPECT_EQ(letter->colorTransform()->alphaMultiplier, 256);
    }
    movies.push_back(built.path);
    ItemFlaDocument fla(*effect);
    // With no frames to spread, a span could come out as zero. Each keyframe in the document, on
    // every layer, must still last at least one frame.
    for (const auto& symbol : fla.document.symbols())
      for (const auto& layer : symbol->timeline()->layers())
        for (const auto& keyframe : layer->frames()) EXPECT_GE(keyframe->frameSpan(), 1) << symbol->name();
  }
  // Without the checking tools the test ends here and passes on the checks above. With them, all
  // the movies are parsed together, and an empty text means that none failed.
  if (!swfCheckTools()) return;
  EXPECT_EQ(strictParseFailures(movies), "");
}

}  // namespace
