// The effects that draw their own lights, boxes, dots, bursts and streaks ("Bitmap",
// "Diffuse Light", "Diffuse Light 2", "Dot Poof", "Dot Trail", "Dots", "Explode In",
// "Line Group", "Nova", "White Streak"): their clips and records, their FLA symbols and
// their XML. The fixture is "Hi" in Arial 24 on a 320 x 240 stage at 12 fps.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "effects/ClipTestSupport.h"
#include "effects/EffectTestSupport.h"
#include "effects/ScriptTestSupport.h"
#include "effects/shape_script/BitmapEffect.h"
#include "effects/shape_script/DiffuseLight2Effect.h"
#include "effects/shape_script/DiffuseLightEffect.h"
#include "effects/shape_script/DotPoofEffect.h"
#include "effects/shape_script/DotTrailEffect.h"
#include "effects/shape_script/DotsEffect.h"
#include "effects/shape_script/ExplodeInEffect.h"
#include "effects/shape_script/LineGroupEffect.h"
#include "effects/shape_script/NovaEffect.h"
#include "effects/shape_script/WhiteStreakEffect.h"
#include "engine/EffectXmlSupport.h"
#include "engine/GlowDisc.h"
#include "engine/ItemBuildFixture.h"
#include "fla/CPicFrame.h"
#include "fla/CPicLayer.h"
#include "fla/CPicSprite.h"
#include "fla/FlaColorRef.h"
#include "fla/FlaDocument.h"
#include "fla/FlaDump.h"
#include "fla/FlaFillStyle.h"
#include "fla/FlaMatrix.h"
#include "fla/FlaScript.h"
#include "fla/FlaShape.h"
#include "fla/FlaSymbol.h"
#include "fla/FlaTimeline.h"
#include "foundation/xml/XmlNode.h"
#include "foundation/xml/XmlReader.h"
#include "swf/DefineShape3Tag.h"
#include "swf/FillStyle.h"
#include "swf/FillStyleArray.h"
#include "swf/Gradient.h"
#include "swf/GradientRecord.h"
#include "swf/ShapeWithStyle.h"
#include "swf/SwfColorTransformWithAlpha.h"
#include "swf/SwfMatrix.h"
#include "swf/SwfRect.h"

using namespace quillora;
using namespace quillora::test;
namespace fs = std::filesystem;

namespace {

// "frame:depth" of every removal at the depths from..to.
std::vector<std::string> removalsAt(int frame, int from, int to) {
  // Both ends are inclusive and depths run upwards, because the tests compare whole lists in
  // order. For example (24, 2, 2) gives just "24:2", and from greater than to gives an empty list.
  std::vector<std::string> result;
  for (int depth = from; depth <= to; ++depth)
    result.push_back(std::to_string(frame) + ":" + std::to_string(depth));
  return result;
}

// The result refers into the shape's own fill list, so the shape must outlive it. at(0) throws on
// an empty list, which makes a shape without fills fail the test instead of reading past the end.
const FillStyle& firstFill(const DefineShape3Tag& shape) {
  return *shape.shape()->fillStyles()->styles.at(0);
}

// A missing placement gives -1.0, a value no real alpha has, so a comparison with 1.0 fails with a
// message instead of crashing on a null pointer.
double alphaOf(const PlaceObject2Tag* place) {
  if (place == nullptr) return -1.0;
  // The multiplier is 8.8 fixed point, so 256 is fully opaque and 128 gives 0.5. A placement
  // without a colour transform leaves its character unchanged and counts as 1.0.
  return place->colorTransform() != nullptr ? place->colorTransform()->alphaMultiplier / 256.0 : 1.0;
}

// ---------------------------------------------------------------------------------------
// The glow disc

TEST(DrawnGlowEffects, GlowDiscScalesItsGradientToTheRimOrHalfWay) {
  // An SWF gradient square reaches 16384 units from its centre, and matrix scales are 16.16 fixed
  // point. To the rim, 720 / 16384 x 65536 = 2880. To half way the factor is 2 instead of 4, so
  // 1920 gives 3840 and the gradient ends at 960 twips.
  EXPECT_EQ(GlowDisc::gradientScale(720, GlowDisc::kToRim), 2880);
  EXPECT_EQ(GlowDisc::gradientScale(1920, GlowDisc::kToHalf), 3840);
  // Rounded, not truncated: 3 / 32768 x 65536 = 6, 1 / 16384 x 65536 = 4.
  EXPECT_EQ(GlowDisc::gradientScale(3, GlowDisc::kToHalf), 6);
  EXPECT_EQ(GlowDisc::gradientScale(0, GlowDisc::kToRim), 0);

  // The three stops are given as ratio, colour and alpha. Colours hold red in the low byte, so
  // 0x0080FF must come out as red 255, green 128, blue 0. The middle stop is the one checked
  // because its three channels all differ, which would expose a swapped byte order.
  const auto shape = GlowDisc::swfShape(7, 500, GlowDisc::kToRim,
                                        {{0, 0x0080FF, 255}, {65, 0x0080FF, 191}, {255, 0xFFFFFF, 0}});
  const FillStyle& fill = firstFill(*shape);
  EXPECT_EQ(fill.type, FillStyle::radialGradientFill);
  ASSERT_EQ(fill.gradient->records.size(), 3u);
  const GradientRecord& middle = *fill.gradient->records[1];
  EXPECT_EQ(middle.ratio, 65);
  EXPECT_EQ(middle.color->red, 255);
  EXPECT_EQ(middle.color->green, 128);
  EXPECT_EQ(middle.color->blue, 0);
  EXPECT_EQ(middle.color->alpha, 191);
  // 500 x 4 = 2000, the rim factor. The bounds below show that the second argument of swfShape is
  // a radius in twips around the origin.
  EXPECT_EQ(fill.matrix->scaleX, 2000);
  EXPECT_EQ(shape->bounds()->xmin, -500);
  EXPECT_EQ(shape->bounds()->xmax, 500);

  FlaDocument document(FlaFormat::V7);
  FlaSymbol* symbol = GlowDisc::flaSymbol(document, "Glow9", 1000, GlowDisc::fadeOut(0xFFFFFFFF));
  ASSERT_NE(symbol, nullptr);
  EXPECT_EQ(symbol->kind(), FlaSymbol::kGraphic);
  const FlaShape* disc = &symbol->timeline()->layers().at(0)->frames().at(0)->shape();
  ASSERT_NE(disc, nullptr);
  const FlaFillStyle& flaFill = *disc->fillStyles().at(0);
  EXPECT_EQ(flaFill.type(), FlaFillStyle::kRadialGradient);
  // The size 1000 gives a scale of 2000 here, a factor of 2, while swfShape with kToRim used a
  // factor of 4. The two calls can't swap their size arguments unchanged.
  EXPECT_EQ(flaFill.matrix()->scaleX, 2000);
  ASSERT_EQ(flaFill.gradient()->entries().size(), 2u);
  // The white centre keeps its colour bytes and is opaque; the rim is transparent black.
  EXPECT_EQ(flaFill.gradient()->entries()[0]->color(), packRgba(255, 255, 255, 255));
  EXPECT_EQ(flaFill.gradient()->entries()[1]->color(), packRgba(0, 0, 0, 0));
}

// ---------------------------------------------------------------------------------------
// Bitmap

TEST(DrawnGlowEffects, BitmapGridFlickersAndDissolves) {
  BitmapEffect effect;
  EXPECT_EQ(effect.applyDelayMs, 100);
  ItemMovie built(effect, "bitmap");
  // The default fade speed of 800 ms is 9.6 frames at 12 fps, which becomes 10.
  EXPECT_EQ(effect.durationFrames(), 10);
  // The ids are read from the effect after ItemMovie has been constructed. The tags found through
  // them belong to that ItemMovie, so it has to stay in scope while they are used.
  const DefineSpriteTag* clip = built.sprite(effect.effectClipId);
  ASSERT_NE(clip, nullptr);
  // The letter has depth 1, so box k sits at depth k + 1 and the 36 boxes fill depths 2 to 37. The
  // names matter as well as the depths, because the flicker script finds the boxes by "box" plus
  // k.
  for (int k = 1; k <= 36; ++k) {
    const PlaceObject2Tag* box = placementAt(*clip, 0, static_cast<uint16_t>(k + 1));
    ASSERT_NE(box, nullptr) << k;
    EXPECT_EQ(box->name, "box" + std::to_string(k));
    EXPECT_EQ(box->characterId(), effect.boxSymbolId);
  }
  // Grid step 4 x 24 = 96 twips from -240: box 8 is column 1, row 1.
  EXPECT_EQ(placementAt(*clip, 0, 9)->matrix()->translateX, -144);
  EXPECT_EQ(placementAt(*clip, 0, 9)->matrix()->translateY, -144);
  // The boxes live for frames 0 to 6 and go in frame 7, three frames before the clip stops, so the
  // letter stands alone at the end.
  EXPECT_EQ(removals(*clip), removalsAt(7, 2, 37));

  std::vector<int> scriptFrames;
  std::vector<std::string> levels;
  for (const auto& [frame, script] : spriteScripts(*clip)) {
    const std::string text = scriptText(*script);
    if (text == "stop") continue;
    scriptFrames.push_back(frame);
    // The first branch leaves the loop and the second goes back to its condition. Both are byte
    // distances, so a change to the emitted actions moves them. They are equal in all the flicker
    // frames because a level of 8 takes as many bytes as one of 50.
    EXPECT_EQ(branchOffsets(*script), (std::vector<int>{58, -78}));
    EXPECT_EQ(branchesOffRecords(*script), "");
    // The 8 skips the search text "push(f6,", and two characters are then taken. The last level
    // has one digit, so its entry also catches the closing bracket and reads "8)".
    levels.push_back(text.substr(text.find("push(f6,") + 8, 2));
  }
  EXPECT_EQ(scriptFrames, (std::vector<int>{0, 1, 2, 3, 4, 5, 6}));
  EXPECT_EQ(levels, (std::vector<std::string>{"50", "43", "36", "29", "22", "15", "8)"}));
  // Here c0, c1 and c2 index the pool, so k starts as "1". The test computes 36 < k, the first not
  // turns it into k <= 36, and the second makes the branch leave the loop once k is 37. Property 6
  // is _alpha, set to random(50) + 50 for "box" plus k.
  EXPECT_EQ(scriptText(*spriteScripts(*clip).front().second),
            "pool(k,1,box) push(c0,c1) setvar push(36,c0) getvar tonum less2 not not if(+58) "
            "push(c2,c0) getvar stradd push(f6,50) rand tonum push(50) add2 setprop "
            "push(c0,c0) getvar tonum push(1) add2 setvar jump(-78)");
  // Frames count from 0, so a stop at 10 after a duration of 10 frames means the clip has one
  // extra frame in which it rests.
  EXPECT_EQ(stopFrames(*clip), std::vector<int>{10});
  // The box clip holds the white square of 96 twips.
  const DefineSpriteTag* box = built.sprite(effect.boxSymbolId);
  ASSERT_NE(box, nullptr);
  EXPECT_EQ(box->frameCount(), 1);
}

TEST(DrawnGlowEffects, BitmapFlickerLevels) {
  // Past 50 grid frames the step is 0: every frame draws from 50 to 99 percent.
  EXPECT_EQ(BitmapEffect::flickerLevel(0, 7), 50);
  // The step is the integer quotient 50 / 7 = 7, so the last of seven grid frames gets 50 - 6 x 7
  // = 8. With 60 grid frames, 50 / 60 is 0 and the level stays at 50.
  EXPECT_EQ(BitmapEffect::flickerLevel(6, 7), 8);
  EXPECT_EQ(BitmapEffect::flickerLevel(40, 60), 50);
  // A grid of no frames must also give the full level, so the count can't be used as a divisor
  // unchecked.
  EXPECT_EQ(BitmapEffect::flickerLevel(0, 0), 50);
}

TEST(DrawnGlowEffects, BitmapFlaSymbols) {
  BitmapEffect effect;
  ItemFlaDocument built(effect);
  const FlaSymbol* box = built.symbol("Bitmap_Box0");
  const FlaSymbol* clip = built.symbol("Bitmap_FX0");
  ASSERT_TRUE(box && clip);
  EXPECT_EQ(box->kind(), FlaSymbol::kGraphic);
  const auto names = layerNames(*clip);
  ASSERT_EQ(names.size(), 4u);
  EXPECT_EQ(names[1], "Letter");
  EXPECT_EQ(names[2], "Boxes");
  const auto& layers = clip->timeline()->layers();
  // The first layer has no keyframes, which puts the letter at index 1, the boxes at 2 and the
  // scripts at 3.
  EXPECT_TRUE(layers[0]->frames().empty());
  // The spans add up to 11 frames, and the second keyframe starts at index 10, the same frame in
  // which the movie clip stops.
  EXPECT_EQ(frameSpans(*layers[1]), (std::vector<int>{10, 1}));
  EXPECT_EQ(layers[1]->frames()[0]->sprites().at(0)->name(), "ltr");
  EXPECT_EQ(layers[1]->frames()[1]->script().lines(), std::vector<std::string>{"stop();"});
  // One keyframe of 7 frames ends the boxes where the movie removes them. The flicker needs no
  // keyframes in this layer because it comes from the scripts in the next one, which has a
  // keyframe for each of the 7 frames.
  ASSERT_EQ(frameSpans(*layers[2]), std::vector<int>{7});
  EXPECT_EQ(layers[2]->frames()[0]->sprites().size(), 36u);
  EXPECT_EQ(layers[2]->frames()[0]->sprites().back()->name(), "box36");
  // The grid is six boxes wide: box 36 is in column 5, at -240 + 5 x 96 = 240.
  EXPECT_EQ(layers[2]->frames()[0]->sprites().back()->x(), 240);
  ASSERT_EQ(layers[3]->frames().size(), 7u);
  // This is the source form of the loop in the movie's last flicker frame. random(8) + 8 gives 8
  // to 15 percent, matching the level "8)" expected there.
  EXPECT_EQ(layers[3]->frames()[6]->script().lines(),
            (std::vector<std::string>{"k = \"1\";", "while (Number(k)<=36) {",
                                      "\tsetProperty(\"box\" add k, _alpha, Number(random(8))+8);",
                                      "\tk = Number(k)+1;", "}"}));
}

// ---------------------------------------------------------------------------------------
// Diffuse Light

TEST(DrawnGlowEffects, DiffuseLightShrinksAndLeavesWithTheStop) {
  DiffuseLightEffect plain;
  DiffuseLight2Effect skewed;
  // The cast gives both list entries the same pointer type, which the braced list needs for its
  // element type to be deduced. It also lets one body check both effects through their shared base
  // class.
  for (DiffuseLightEffect* effect : {&plain, static_cast<DiffuseLightEffect*>(&skewed)}) {
    SCOPED_TRACE(effect->name);
    ItemMovie built(*effect, effect == &plain ? "diffuse_light" : "diffuse_light2");
    EXPECT_EQ(effect->durationFrames(), 24);
    const DefineShape3Tag* light = built.shape(effect->lightId);
    ASSERT_NE(light, nullptr);
    EXPECT_EQ(light->bounds()->xmax, 720);
    // 720 x 4 = 2880, so the light's gradient fades out exactly at its rim.
    EXPECT_EQ(firstFill(*light).matrix->scaleX, 2880);
    const DefineSpriteTag* clip = built.sprite(effect->effectClipId);
    ASSERT_NE(clip, nullptr);
    ASSERT_NE(placementAt(*clip, 0, 2), nullptr);
    EXPECT_EQ(placementAt(*clip, 0, 2)->characterId(), effect->lightId);
    // The light goes in the same frame as the stop, so the resting frame shows the letter without
    // it.
    EXPECT_EQ(removals(*clip), removalsAt(24, 2, 2));
    EXPECT_EQ(stopFrames(*clip), std::vector<int>{24});
    // The letter is opaque from frame 18; the light is half size there and fades after.
    EXPECT_NEAR(alphaOf(placementAt(*clip, 18, 1)), 1.0, 0.01);
    // Matrix scales are 16.16 fixed point, so 0x8000 is 0.5.
    EXPECT_EQ(placementAt(*clip, 18, 2)->matrix()->scaleX, 0x8000);
    EXPECT_LT(alphaOf(placementAt(*clip, 23, 2)), 0.2);
  }
  // The skewed effect is built a second time, because the movie from the loop is gone along with
  // its tags. The clip is therefore looked up again in the new one.
  ItemMovie built(skewed, "diffuse_light2_start");
  const DefineSpriteTag* clip = built.sprite(skewed.effectClipId);
  ASSERT_NE(clip, nullptr);
  // Letter and light must start with the same matrix, or the light would not lie along the skewed
  // letter.
  for (uint16_t depth : {1, 2}) {
    const SwfMatrix* start = placementAt(*clip, 0, depth)->matrix();
    ASSERT_NE(start, nullptr);
    // Scale 2.0 with the x axis turned by 45 degrees.
    EXPECT_NEAR(start->scaleX / 65536.0, 2.0 * std::cos(M_PI / 4), 0.001);
    // Turning just the x axis gives it the components 2 cos 45 and 2 sin 45, both about 1.414. The
    // y scale stays at 2.0, which makes this a skew and not a rotation.
    EXPECT_NEAR(start->rotateSkew0 / 65536.0, 2.0 * std::sin(M_PI / 4), 0.001);
    EXPECT_EQ(start->scaleY, 2 * 65536);
  }
}

TEST(DrawnGlowEffects, DiffuseLightFlaSymbols) {
  DiffuseLightEffect plain;
  DiffuseLight2Effect skewed;
  for (auto [effect, stem] : {std::pair<TextEffect*, std::string>{&plain, "DiffuseLight"},
                              std::pair<TextEffect*, std::string>{&skewed, "DiffuseLight2"}}) {
    SCOPED_TRACE(stem);
    ItemFlaDocument built(*effect);
    const FlaSymbol* light = built.symbol(stem + "_Light0");
    const FlaSymbol* clip = built.symbol(stem + "_FX0");
    ASSERT_TRUE(light && clip);
    EXPECT_EQ(light->kind(), FlaSymbol::kGraphic);
    EXPECT_EQ(layerNames(*clip), (std::vector<std::string>{"Letter", "Light"}));
    const auto& layers = clip->timeline()->layers();
    // Both layers add up to 25 frames, 24 of movement and one at rest. In the light's layer the
    // fourth keyframe starts at 18 + 5 + 1 = 24 and carries the stop.
    EXPECT_EQ(frameSpans(*layers[0]), (std::vector<int>{18, 7}));
    EXPECT_EQ(frameSpans(*layers[1]), (std::vector<int>{18, 5, 1, 1}));
    EXPECT_EQ(layers[1]->frames()[3]->script().lines(), std::vector<std::string>{"stop();"});
    EXPECT_EQ(layers[0]->frames()[0]->tweenOptions(), effect == &plain ? CPicFrame::kDefaultTweenOptions : 6);
  }
}

// ---------------------------------------------------------------------------------------
// Dot Poof, Dot Trail

TEST(DrawnGlowEffects, DotsOfPoofAndTrailLeaveWithTheStop) {
  DotPoofEffect poof;
  DotTrailEffect trail;
  EXPECT_EQ(poof.durationMs(), 4000);
  EXPECT_EQ(trail.durationMs(), 2400);
  struct Case {
    SpeedColorEffect* effect;
    // A pointer is kept instead of the id itself, because the table is filled before the movie is
    // built and the id is read afterwards.
    uint16_t* dot;
    int end;
    // The frame by which the letter is opaque: the stop itself for Dot Poof, but ten frames before
    // the stop for Dot Trail.
    int letterDone;
  };
  for (const Case& c : {Case{&poof, &poof.dotId, 50, 50}, Case{&trail, &trail.dotId, 30, 20}}) {
    SCOPED_TRACE(c.effect->name);
    ItemMovie built(*c.effect, c.end == 50 ? "dot_poof" : "dot_trail");
    // Phases are rounded to frames before they are added up. 800 ms is 9.6 frames, taken as 10, so
    // five phases make 50 and three make 30. Converting the totals of 4000 and 2400 ms directly
    // would give 48 and 28.8.
    EXPECT_EQ(c.effect->durationFrames(), c.end);
    const DefineSpriteTag* clip = built.sprite(c.effect->effectClipId);
    ASSERT_NE(clip, nullptr);
    // 480 twips is 24 points at 20 twips each, so the dot's radius equals the font size.
    EXPECT_EQ(built.shape(*c.dot)->bounds()->xmax, 480);
    EXPECT_EQ(removals(*clip), removalsAt(c.end, 2, 5));
    EXPECT_EQ(stopFrames(*clip), std::vector<int>{c.end});
    EXPECT_NEAR(alphaOf(placementAt(*clip, c.letterDone, 1)), 1.0, 0.01);
  }
  // Dot Poof: dot 1 starts above the letter at a quarter size and is at the right after
  // the first phase.
  ItemMovie built(poof, "dot_poof_path");
  const DefineSpriteTag* clip = built.sprite(poof.effectClipId);
  EXPECT_EQ(placementAt(*clip, 0, 2)->matrix()->translateY, -480);
  // Frame 10 ends the first phase of ten frames. The distance of 480 twips is again one font size.
  EXPECT_EQ(placementAt(*clip, 10, 2)->matrix()->translateX, 480);
  EXPECT_EQ(placementAt(*clip, 10, 2)->matrix()->scaleX, 0x4000);
}

TEST(DrawnGlowEffects, DotLayersInTheFla) {
  DotPoofEffect poof;
  ItemFlaDocument built(poof);
  const FlaSymbol* clip = built.symbol("DotPoof_FX0");
  ASSERT_NE(clip, nullptr);
  ASSERT_NE(built.symbol("DotPoof_Dot0"), nullptr);
  EXPECT_EQ(layerNames(*clip), (std::vector<std::string>{"Letter", "Dot1", "Dot2", "Dot3", "Dot4"}));
  const auto& layers = clip->timeline()->layers();
  EXPECT_EQ(frameSpans(*layers[0]), (std::vector<int>{40, 10, 1}));
  // These spans add up to 50, so the dot is gone in frame 50, where the letter's layer has its
  // last keyframe. The fourth dot's layer has one more keyframe at that index, and it holds the
  // stop.
  EXPECT_EQ(frameSpans(*layers[1]), (std::vector<int>{10, 10, 10, 10, 9, 1}));
  EXPECT_EQ(frameSpans(*layers[4]), (std::vector<int>{10, 10, 10, 10, 9, 1, 1}));
  EXPECT_EQ(layers[4]->frames()[6]->script().lines(), std::vector<std::string>{"stop();"});

  DotTrailEffect trail;
  ItemFlaDocument trailBuilt(trail);
  const FlaSymbol* trailClip = trailBuilt.symbol("DotTrail_FX0");
  ASSERT_NE(trailClip, nullptr);
  EXPECT_EQ(layerNames(*trailClip), (std::vector<std::string>{"Letter", "Dot1", "Dot2", "Dot3", "Dot4"}));
  const auto& trailLayers = trailClip->timeline()->layers();
  // The first dot's layer is the one with the extra keyframe here: 31 frames against 30 for the
  // second. In Dot Poof it was the fourth dot's layer.
  EXPECT_EQ(frameSpans(*trailLayers[1]), (std::vector<int>{10, 10, 9, 1, 1}));
  EXPECT_EQ(frameSpans(*trailLayers[2]), (std::vector<int>{10, 10, 9, 1}));
  // The second dot's layer opens with an empty keyframe of ten frames, so that dot appears one
  // phase later.
  EXPECT_TRUE(trailLayers[2]->frames()[0]->sprites().empty());
}

// ---------------------------------------------------------------------------------------
// Dots

TEST(DrawnGlowEffects, DotsHopsWhileThePulseRepeats) {
  DotsEffect effect;
  // The last argument sets the font size to 12 points, or 240 twips, and the distances below
  // follow from it: hops of 80 are a third of it and the dot's radius of 120 is half.
  ItemMovie built(effect, "dots", {}, 12);
  EXPECT_EQ(effect.durationFrames(), 12);
  const DefineSpriteTag* pulse = built.sprite(effect.dotClipId);
  const DefineSpriteTag* clip = built.sprite(effect.effectClipId);
  ASSERT_TRUE(pulse && clip);
  EXPECT_EQ(pulse->frameCount(), 10);
  // The pulse has no stop, so its ten frames loop for as long as the clip shows it. The clip ends
  // the pulse by removing it in frame 7.
  EXPECT_TRUE(stopFrames(*pulse).empty());
  EXPECT_EQ(removals(*clip), removalsAt(7, 2, 2));
  EXPECT_EQ(stopFrames(*clip), std::vector<int>{12});
  // Hops of two frames: the turning points at 12 points.
  EXPECT_EQ(placementAt(*clip, 2, 2)->matrix()->translateX, -80);
  EXPECT_EQ(placementAt(*clip, 2, 2)->matrix()->translateY, -80);
  EXPECT_EQ(placementAt(*clip, 4, 2)->matrix()->translateX, 80);
  EXPECT_EQ(placementAt(*clip, 4, 2)->matrix()->translateY, 0);
  EXPECT_EQ(built.shape(effect.dotId)->bounds()->xmax, 120);

  // The font size must be given again, or the positions in the document would not match those of
  // the movie.
  ItemFlaDocument fla(effect, 12);
  const FlaSymbol* anim = fla.symbol("Dots_DotAnim0");
  const FlaSymbol* symbol = fla.symbol("Dots_FX0");
  ASSERT_TRUE(anim && symbol && fla.symbol("Dots_Dot0"));
  EXPECT_EQ(frameSpans(*anim->timeline()->layers().at(0)), (std::vector<int>{4, 5, 1}));
  EXPECT_EQ(layerNames(*symbol), (std::vector<std::string>{"Letter", "Dot"}));
  EXPECT_EQ(frameSpans(*symbol->timeline()->layers()[0]), (std::vector<int>{6, 6, 1}));
  EXPECT_EQ(frameSpans(*symbol->timeline()->layers()[1]), (std::vector<int>{2, 2, 2, 1}));
  // The second keyframe starts at index 2, after a first span of 2, and has the same x as the
  // movie's placement in frame 2.
  EXPECT_EQ(symbol->timeline()->layers()[1]->frames()[1]->sprites().at(0)->x(), -80);
}

// ---------------------------------------------------------------------------------------
// Explode In

TEST(DrawnGlowEffects, ExplodeInChoosesOneOfFourVariants) {
  ExplodeInEffect effect;
  ItemMovie built(effect, "explode_in");
  // Two phases of 800 ms, 10 frames each after rounding, make 20. With its resting frame a variant
  // takes 21 frames, so four of them need the 84 frames checked below and stop at 20, 41, 62 and
  // 83.
  EXPECT_EQ(effect.durationFrames(), 20);
  const DefineSpriteTag* burst = built.sprite(effect.burstId);
  const DefineSpriteTag* clip = built.sprite(effect.effectClipId);
  ASSERT_TRUE(burst && clip);
  EXPECT_EQ(burst->frameCount(), 11);
  for (uint16_t depth = 1; depth <= 7; ++depth) EXPECT_NE(placementAt(*burst, 0, depth), nullptr) << depth;
  EXPECT_EQ(removals(*burst), removalsAt(10, 1, 7));
  EXPECT_EQ(stopFrames(*burst), std::vector<int>{10});
  EXPECT_EQ(clip->frameCount(), 84);
  EXPECT_EQ(stopFrames(*clip), (std::vector<int>{20, 41, 62, 83}));
  const auto scripts = spriteScripts(*clip);
  // Frame 0 holds both the jump and the rotation script of variant 0, so the jump is picked out by
  // its goto2 action and not by its frame alone.
  std::string jump;
  for (const auto& [frame, script] : scripts)
    if (frame == 0 && scriptText(*script).find("goto2") != std::string::npos) jump = scriptText(*script);
  // The target is random(4) x 21 + 1, counted from 1. A draw of 2 gives 43, which is index 42, and
  // the clip then plays to its stop at 62. The factor 21 must stay equal to the length of a
  // variant.
  EXPECT_EQ(jump, "push(4) rand push(21) mul push(1) add2 goto2(play)");
  int turns = 0;
  for (const auto& [frame, script] : scripts)
    if (scriptText(*script) == "push(\"blast\",f10,360) rand tonum setprop") {
      // Property 10 is _rotation. The script must stand in the first frame of a variant, because a
      // clip that jumps to that variant skips the frames before it.
      EXPECT_EQ(frame % 21, 0);
      ++turns;
    }
  EXPECT_EQ(turns, 4);
  // Variant 1 starts at (-1.8 F, 2 F) with F = 480, a tenth of the size.
  const PlaceObject2Tag* second = placementAt(*clip, 21, 1);
  ASSERT_NE(second, nullptr);
  EXPECT_EQ(second->matrix()->translateX, -864);
  EXPECT_EQ(second->matrix()->translateY, 960);
  // The rotation script addresses the burst by this name, so renaming the placement would leave
  // the script without a target.
  EXPECT_EQ(placementAt(*clip, 21, 3)->name, "blast");
  EXPECT_EQ(firstFill(*built.shape(effect.blastId)).gradient->records.size(), 3u);

  ItemFlaDocument fla(effect);
  const FlaSymbol* letter = fla.symbol("ExplodeIn_FX0");
  const FlaSymbol* anim = fla.symbol("ExplodeIn_Anim0");
  // The names end in the same "0" as the other symbols, so "Blast20" is "Blast2" with that ending,
  // not a twentieth blast.
  ASSERT_TRUE(letter && anim && fla.symbol("ExplodeIn_Blast0") && fla.symbol("ExplodeIn_Blast20"));
  EXPECT_EQ(anim->timeline()->layers().size(), 7u);
  EXPECT_EQ(frameSpans(*anim->timeline()->layers()[6]), (std::vector<int>{9, 1, 1}));
  const auto& layers = letter->timeline()->layers();
  ASSERT_EQ(layers.size(), 3u);
  EXPECT_EQ(layers[0]->name(), "Letter");
  // One variant is 7 + 3 + 10 + 1 = 21 frames, repeated four times. The burst's layer splits the
  // same 21 into 11 + 10, where 11 is the full length of the burst clip.
  EXPECT_EQ(frameSpans(*layers[0]), (std::vector<int>{7, 3, 10, 1, 7, 3, 10, 1, 7, 3, 10, 1, 7, 3, 10, 1}));
  EXPECT_EQ(frameSpans(*layers[1]), (std::vector<int>{11, 10, 11, 10, 11, 10, 11, 10}));
  EXPECT_EQ(layers[2]->frames().at(0)->script().lines(),
            std::vector<std::string>{"gotoAndPlay((random(4)*21)+1);"});
  EXPECT_EQ(layers[1]->frames()[0]->script().lines(),
            std::vector<std::string>{"setProperty(\"blast\", _rotation, Number(random(360)));"});
}

// ---------------------------------------------------------------------------------------
// Line Group

TEST(DrawnGlowEffects, LineGroupPulsesWhileStreaksSweep) {
  LineGroupEffect effect;
  EXPECT_EQ(effect.applyDelayMs, 250);
  // An unusual speed shows that the duration is three times the fade speed. The default of 500 has
  // to be restored before building, since the 18 frames below are 1500 ms at 12 fps.
  effect.fadeSpeedMs = 700;
  EXPECT_EQ(effect.durationMs(), 2100);
  effect.fadeSpeedMs = 500;
  ItemMovie built(effect, "line_group");
  EXPECT_EQ(effect.durationFrames(), 18);
  const DefineSpriteTag* clip = built.sprite(effect.effectClipId);
  ASSERT_NE(clip, nullptr);
  EXPECT_EQ(clip->frameCount(), 19);
  EXPECT_EQ(stopFrames(*clip), std::vector<int>{18});
  // The four streaks at depths 2 to 5 leave together in frame 10, while the letter goes on pulsing
  // until the stop at 18.
  EXPECT_EQ(removals(*clip), removalsAt(10, 2, 5));
  // Depth 2 sweeps from -360 to 360 twips at scale 0.1 x 4.0.
  EXPECT_EQ(placementAt(*clip, 0, 2)->matrix()->translateX, -360);
  EXPECT_EQ(placementAt(*clip, 9, 2)->matrix()->translateX, 360);
  EXPECT_EQ(placementAt(*clip, 9, 2)->matrix()->scaleY, 4 * 65536);
  EXPECT_EQ(built.shape(effect.lineSymbolId)->bounds()->xmax, 720);

  ItemFlaDocument fla(effect);
  const FlaSymbol* symbol = fla.symbol("LineGroup_FX0");
  ASSERT_TRUE(symbol && fla.symbol("LineGroup_Line0"));
  const auto& layers = symbol->timeline()->layers();
  ASSERT_EQ(layers.size(), 5u);
  // 6 + 4 x 3 + 1 = 19 frames, the same length as the movie clip.
  EXPECT_EQ(frameSpans(*layers[0]), (std::vector<int>{6, 3, 3, 3, 3, 1}));
  EXPECT_EQ(layers[0]->frames()[2]->storedEase(), -100);
  EXPECT_EQ(frameSpans(*layers[1]), (std::vector<int>{3, 9, 1}));
  EXPECT_EQ(layers[1]->frames()[2]->sprites().at(0)->x(), 360);
}

// ---------------------------------------------------------------------------------------
// Nova, White Streak

TEST(DrawnGlowEffects, NovaGlowFadesAtHalfItsRadius) {
  NovaEffect effect;
  EXPECT_EQ(effect.applyDelayMs, 200);
  ItemMovie built(effect, "nova");
  const DefineShape3Tag* glow = built.shape(effect.glowSymbolId);
  ASSERT_NE(glow, nullptr);
  // 80 twips per point at 24 points is a radius of 1920. The gradient scale is just twice that, so
  // the glow has faded out 960 twips from the centre, and the outer half of the disc is clear.
  EXPECT_EQ(glow->bounds()->xmax, 80 * 24);
  EXPECT_EQ(firstFill(*glow).matrix->scaleX, 3840);
  const DefineSpriteTag* clip = built.sprite(effect.effectClipId);
  ASSERT_NE(clip, nullptr);
  EXPECT_EQ(removals(*clip), removalsAt(12, 2, 2));
  EXPECT_EQ(stopFrames(*clip), std::vector<int>{12});
  // Hidden for six frames, then growing from a quarter.
  EXPECT_EQ(placementAt(*clip, 0, 1)->matrix()->scaleX, 0x4000);
  // A null here means that the frame has no placement tag at this depth. The letter placed in
  // frame 0 is still on the display list, unchanged, until frame 7 updates it.
  EXPECT_EQ(placementAt(*clip, 6, 1), nullptr);
  EXPECT_NE(placementAt(*clip, 7, 1), nullptr);

  ItemFlaDocument fla(effect);
  // Nova's glow symbol carries the White Streak name, the same one the White Streak test looks up,
  // so a change to that name affects both effects.
  const FlaSymbol* glowSymbol = fla.symbol("WhiteStreak_Glow0");
  const FlaSymbol* symbol = fla.symbol("Nova_FX0");
  ASSERT_TRUE(glowSymbol && symbol);
  EXPECT_EQ(layerNames(*symbol), (std::vector<std::string>{"Letter", "Nova"}));
  EXPECT_EQ(frameSpans(*symbol->timeline()->layers()[0]), (std::vector<int>{6, 6, 1}));
  // The glow's layer covers indexes 0 to 11 and ends one frame before the letter's, which agrees
  // with the removal in frame 12.
  EXPECT_EQ(frameSpans(*symbol->timeline()->layers()[1]), (std::vector<int>{11, 1}));
}

TEST(DrawnGlowEffects, WhiteStreakSettlesWhileItsGlowFlares) {
  WhiteStreakEffect effect;
  ItemMovie built(effect, "white_streak");
  EXPECT_EQ(effect.durationFrames(), 10);
  const DefineSpriteTag* clip = built.sprite(effect.effectClipId);
  ASSERT_NE(clip, nullptr);
  EXPECT_EQ(built.shape(effect.glowSymbolId)->bounds()->xmax, 720);
  for (int frame = 1; frame <= 9; ++frame) EXPECT_NE(placementAt(*clip, frame, 1), nullptr) << frame;
  const PlaceObject2Tag* rest = placementAt(*clip, 10, 1);
  ASSERT_NE(rest, nullptr);
  ASSERT_NE(rest->matrix(), nullptr);
  // A zero scale with hasScale clear means that the matrix stores no scale at all, which SWF reads
  // as 1.0. The letter is at its natural size here, not shrunk to nothing.
  EXPECT_EQ(rest->matrix()->scaleX, 0);
  EXPECT_FALSE(rest->matrix()->hasScale);
  EXPECT_FALSE(rest->matrix()->hasRotate);
  EXPECT_EQ(stopFrames(*clip), std::vector<int>{10});
  // The flare peaks in frame 3 alone: the frames on either side must be clearly dimmer, which also
  // catches a peak that is shifted by one frame.
  EXPECT_NEAR(alphaOf(placementAt(*clip, 3, 2)), 1.0, 0.01);
  EXPECT_LT(alphaOf(placementAt(*clip, 2, 2)), 0.9);
  EXPECT_LT(alphaOf(placementAt(*clip, 4, 2)), 0.9);
  EXPECT_EQ(removals(*clip), removalsAt(7, 2, 2));

  ItemFlaDocument fla(effect);
  const FlaSymbol* symbol = fla.symbol("WhiteStreak_FX0");
  ASSERT_TRUE(symbol && fla.symbol("WhiteStreak_Glow0"));
  EXPECT_EQ(layerNames(*symbol), (std::vector<std::string>{"Letter", "Glow"}));
  EXPECT_EQ(frameSpans(*symbol->timeline()->layers()[0]), (std::vector<int>{10, 1}));
  EXPECT_EQ(frameSpans(*symbol->timeline()->layers()[1]), (std::vector<int>{5, 4, 1}));
}

// ---------------------------------------------------------------------------------------
// Every effect: attributes, speed 0

struct Maker {
  const char* name;
  // A factory is stored instead of an object, because the tests need several fresh effects of one
  // class, each with its default values.
  std::function<std::unique_ptr<SpeedColorEffect>()> make;
  // The text has no closing quote after the last value, because the attributes as written stop
  // there too.
  std::string attributes;
};

// Colours are decimal with red in the low byte: 33023 is 0x0080FF, red 255 and green 128, and
// 4294967295 is 0xFFFFFFFF. Dots and Line Group write their speed as "speed" and the others as
// "fade_speed", though all of them keep it in fadeSpeedMs.
std::vector<Maker> everyGlowEffect() {
  return {
      {"Bitmap", [] { return std::make_unique<BitmapEffect>(); },
       "fade_speed=\"800\" box_color=\"4294967295"},
      {"Diffuse Light", [] { return std::make_unique<DiffuseLightEffect>(); },
       "fade_speed=\"2000\" light_color=\"4294967295"},
      {"Diffuse Light 2", [] { return std::make_unique<DiffuseLight2Effect>(); },
       "fade_speed=\"2000\" light_color=\"4294967295"},
      {"Dot Poof", [] { return std::make_unique<DotPoofEffect>(); },
       "fade_speed=\"800\" dot_color=\"4294967295"},
      {"Dot Trail", [] { return std::make_unique<DotTrailEffect>(); },
       "fade_speed=\"800\" dot_color=\"4294967295"},
      {"Dots", [] { return std::make_unique<DotsEffect>(); }, "speed=\"1000\" dot_color=\"4294967295"},
      {"Explode In", [] { return std::make_unique<ExplodeInEffect>(); },
       "fade_speed=\"800\" blast1_color=\"33023\" blast2_color=\"6619135"},
      {"Line Group", [] { return std::make_unique<LineGroupEffect>(); },
       "speed=\"500\" line_color=\"4294967295"},
      {"Nova", [] { return std::make_unique<NovaEffect>(); }, "fade_speed=\"1000\" nova_color=\"4294967295"},
      {"White Streak", [] { return std::make_unique<WhiteStreakEffect>(); },
       "fade_speed=\"800\" glow_color=\"4294967295"},
  };
}

TEST(DrawnGlowEffects, AttributesWriteInOrderAndReadBack) {
  for (const Maker& maker : everyGlowEffect()) {
    SCOPED_TRACE(maker.name);
    auto effect = maker.make();
    const std::string written = effectAttributes(*effect, "glow_defaults.xml");
    EXPECT_NE(written.find(maker.attributes), std::string::npos) << written;
    // Other values read back and written again as they were.
    effect->fadeSpeedMs = 1234;
    effect->color = 0x123456;
    // Explode In has a second colour outside the shared base, so it is set separately. The
    // comparisons of the whole text below then cover it.
    if (auto* explode = dynamic_cast<ExplodeInEffect*>(effect.get())) explode->blast2Color = 0xABCDEF;
    const std::string changed = effectAttributes(*effect, "glow_changed.xml");
    auto back = maker.make();
    // What the writer gives runs from the quote closing the tag's name to the last value.
    readEffectAttributes(*back, changed.substr(changed.find(' ') + 1) + "\"");
    EXPECT_EQ(back->fadeSpeedMs, 1234);
    EXPECT_EQ(back->color, 0x123456u);
    EXPECT_EQ(effectAttributes(*back, "glow_back.xml"), changed);
    // A clone copies them; an effect of another class copies nothing.
    auto clone = back->clone();
    EXPECT_EQ(effectAttributes(*clone, "glow_clone.xml"), changed);
    // Nova's default of 1000 differs from the 1234 in the source, so a wrongly copied speed would
    // show. Nova itself is left out of the check because there the classes match and the values
    // are copied.
    NovaEffect other;
    other.copyParameters(*back);
    if (std::string(maker.name) != "Nova") {
      EXPECT_EQ(other.fadeSpeedMs, 1000);
    }
  }
}

TEST(DrawnGlowEffects, SpeedZeroStillExportsAndEndsAtRest) {
  // One folder serves all the effects, so their movies are still there for the joint check after
  // the loop.
  const fs::path folder = scratchFolder();
  std::vector<fs::path> movies;
  for (const Maker& maker : everyGlowEffect()) {
    SCOPED_TRACE(maker.name);
    auto effect = maker.make();
    // A speed of 0 gives phases without length, so each effect has to produce valid frames and a
    // resting letter even though it has no time to animate.
    effect->fadeSpeedMs = 0;
    std::string stem = std::string("glow_zero_") + maker.name;
    // The stem becomes part of a file name, so "Dot Poof" turns into "Dot_Poof".
    std::replace(stem.begin(), stem.end(), ' ', '_');
    ItemMovie built(*effect, stem, folder);
    movies.push_back(built.path);
    const DefineSpriteTag* clip = built.sprite(effect->effectClipId);
    ASSERT_NE(clip, nullptr);
    // The letter shows at rest in the stopped frame.
    const auto stops = stopFrames(*clip);
    ASSERT_FALSE(stops.empty());
    const PlaceObject2Tag* shown = nullptr;
    // The last placement at depth 1 up to the first stop wins, since later tags replace earlier
    // ones. For an effect with several stops, such as Explode In, this looks at the first variant.
    for (const FrameTag& entry : framedTags(*clip)) {
      const auto* place = dynamic_cast<const PlaceObject2Tag*>(entry.tag);
      if (place != nullptr && place->depth == 1 && entry.frame <= stops.front()) shown = place;
    }
    ASSERT_NE(shown, nullptr);
    EXPECT_NEAR(alphaOf(shown), 1.0, 0.01);
    // A placement without a matrix, or with one that stores no scale, is already at natural size,
    // so the values are compared just when a scale is present.
    if (shown->matrix() != nullptr && shown->matrix()->hasScale) {
      EXPECT_EQ(shown->matrix()->scaleX, 65536);
      EXPECT_EQ(shown->matrix()->scaleY, 65536);
    }

    auto flaEffect = maker.make();
    flaEffect->fadeSpeedMs = 0;
    ItemFlaDocument fla(*flaEffect);
    EXPECT_NE(fla.document.findSymbol(flaEffect->effectClipId), nullptr);
    EXPECT_FALSE(dumpFlaDocument(fla.document).empty());
    // A phase rounded down to nothing must not leave a keyframe of zero frames, so the spans are
    // checked in every symbol, the nested ones included.
    for (const auto& symbol : fla.document.symbols())
      for (const auto& layer : symbol->timeline()->layers())
        for (const auto& keyframe : layer->frames()) EXPECT_GE(keyframe->frameSpan(), 1) << symbol->name();
  }
  // Without the external tools the test ends here and still passes on the checks above. With them,
  // the movies collected in the loop are parsed strictly in one go.
  if (!swfCheckTools()) return;
  EXPECT_EQ(strictParseFailures(movies), "");
}

}  // namespace
