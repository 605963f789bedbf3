// The effects that show a stored graphic with each letter ("Ball", "Blast", "Fence",
// "Fire", "Ping"): their clips and records, their FLA symbols, their XML, and what they
// write when the stored movies are missing. The fixture is "Hi" in Arial 24 on a 320 x 240
// stage at 12 fps.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "effects/ClipTestSupport.h"
#include "effects/EffectTestSupport.h"
#include "effects/ScriptTestSupport.h"
#include "effects/shape_script/BallEffect.h"
#include "effects/shape_script/BlastEffect.h"
#include "effects/shape_script/FenceEffect.h"
#include "effects/shape_script/FireEffect.h"
#include "effects/shape_script/PingEffect.h"
#include "engine/EffectXmlSupport.h"
#include "engine/ItemBuildFixture.h"
#include "engine/StoredGraphic.h"
#include "fla/CPicFrame.h"
#include "fla/CPicLayer.h"
#include "fla/CPicSprite.h"
#include "fla/FlaDocument.h"
#include "fla/FlaDump.h"
#include "fla/FlaImageReader.h"
#include "fla/FlaMatrix.h"
#include "fla/FlaScript.h"
#include "fla/FlaSymbol.h"
#include "fla/FlaTimeline.h"
#include "foundation/util/ResourceModule.h"
#include "foundation/xml/XmlNode.h"
#include "foundation/xml/XmlReader.h"
#include "resources/StoredMovies.h"
#include "swf/DefineBitsLosslessTag.h"
#include "swf/DefineShape3Tag.h"
#include "swf/DefineShapeTag.h"
#include "swf/FillStyle.h"
#include "swf/FillStyleArray.h"
#include "swf/ShapeWithStyle.h"
#include "swf/SwfMatrix.h"
#include "swf/SwfRect.h"
#include "swf/XdasModule.h"

using namespace quillora;
using namespace quillora::test;
namespace fs = std::filesystem;

namespace {

// Finds the tag that puts a new object at a depth in exactly the given frame, counted from 0.
// Placements with the move flag are skipped, because a tween's later steps only change what
// already stands there. The result is null when nothing new is placed in that frame, even if an
// object from an earlier frame is still showing, so a test must ask for the frame of the first
// placement.
const PlaceObject2Tag* placed(const DefineSpriteTag& sprite, int frame, uint16_t depth) {
  for (const FrameTag& entry : framedTags(sprite)) {
    const auto* place = dynamic_cast<const PlaceObject2Tag*>(entry.tag);
    if (entry.frame == frame && place != nullptr && place->depth == depth && !place->move) return place;
  }
  return nullptr;
}

// Gives one entry per stop action, not per script, so a frame that stopped twice would be listed
// twice. Comparing the result with a single frame therefore also proves that the clip stops
// nowhere else on its own timeline.
std::vector<int> stopsOf(const DefineSpriteTag& sprite) {
  std::vector<int> frames;
  for (const auto& [frame, script] : spriteScripts(sprite))
    for (const auto& action : script->actions())
      if (action->actionCode() == ActionCode::Stop) frames.push_back(frame);
  return frames;
}

// The texts of the scripts other than a lone stop, with their frames.
std::vector<std::pair<int, std::string>> ownScripts(const DefineSpriteTag& sprite) {
  std::vector<std::pair<int, std::string>> result;
  for (const auto& [frame, script] : spriteScripts(sprite)) {
    const std::string text = scriptText(*script);
    // The whole text must be "stop" for a script to be dropped. One that stops and does something
    // else as well is kept, with its stop in the text.
    if (text != "stop") result.emplace_back(frame, text);
  }
  return result;
}

// "cN,P" of the three SetMember pushes of a tint script: the member's constant and its
// percentage.
std::vector<std::string> tintMembers(const std::string& script) {
  std::vector<std::string> members;
  // These constants are the pool places of ra, ga and ba, the red, green and blue percentages. The
  // script's long push that sets up the object begins with c3, so none of these patterns can match
  // inside it. If the order of the pool changes, these numbers have to change with it.
  for (const char* member : {"push(c5,", "push(c8,", "push(c10,"}) {
    const size_t at = script.find(member);
    // A push that is not found is left out rather than reported here. The list then comes out
    // shorter than three and the caller's comparison fails.
    if (at == std::string::npos) continue;
    const size_t end = script.find(')', at);
    // Five characters are the length of "push(", so "push(c10,50)" gives "c10,50" without the
    // closing bracket.
    members.push_back(script.substr(at + 5, end - at - 5));
  }
  return members;
}

// A module with no stored movies; while it is the effects' module, every stored movie is
// missing.
class MissingStoredMovies {
 public:
  // Registers a module under a made-up path with an empty list of rows, then makes it the module
  // the effects load from. The path is a member because the destructor has to unregister under the
  // same one.
  MissingStoredMovies() : path_("/nonexistent/quillora-without-movies.so") {
    registerResourceModule(path_, {});
    setXdasModuleName(path_.str());
  }
  // Undoes the constructor in reverse order: the module's name is given up first, so it never
  // names a module that is no longer registered.
  ~MissingStoredMovies() {
    setXdasModuleName({});
    unregisterResourceModule(path_);
  }

 private:
  PathString path_;
};

}  // namespace

// Checks the tint in both its forms, the SWF action script and the lines of FLA script, from the
// same colour. The percentages are compared for several colours, then the full shape of the script
// once.
TEST(StoredGraphicEffects, TintPercentagesAndScripts) {
  struct Case {
    uint32_t color;
    std::vector<std::string> members;
    const char* redLine;
  };
  // Red is the lowest byte, then green, then blue, and the top byte does not count. In 0x00807F00
  // green is 0x7F: 127 * 100 / 255 is 49.8 and becomes 49, so the percentage is cut off, not
  // rounded. Blue is 0x80: 128 * 100 / 255 is 50.2 and becomes 50.
  const Case cases[] = {
      {0xFFFFFFFF, {"c5,100", "c8,100", "c10,100"}, "cx.ra = 100;"},
      {0x000000FF, {"c5,100", "c8,0", "c10,0"}, "cx.ra = 100;"},
      {0x00807F00, {"c5,0", "c8,49", "c10,50"}, "cx.ra = 0;"},
      {0x00000000, {"c5,0", "c8,0", "c10,0"}, "cx.ra = 0;"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.color);
    const std::string script = scriptText(*StoredGraphic::swfTint("blast", c.color));
    EXPECT_EQ(tintMembers(script), c.members);
    const std::vector<std::string> lines = StoredGraphic::flaTintLines("blast", c.color);
    ASSERT_EQ(lines.size(), 7u);
    EXPECT_EQ(lines[3], c.redLine);
  }
  const std::string script = scriptText(*StoredGraphic::swfTint("fence", 0xFFFFFF));
  // The text up to the first bracket is the constant pool. Its entries count from c0, which makes
  // ra c5, ga c8 and ba c10, the places tintMembers looks for. The entry "0" is c6 and is shared
  // by all the members that start at zero, and "100" is c13, the starting value of aa.
  EXPECT_EQ(script.substr(0, script.find(')') + 1),
            "pool(bclr,fence,color,cx,object,ra,0,rb,ga,gb,ba,bb,aa,100,ab,setTransform)");
  // The object starts with no offsets and alpha kept, then the percentages, then the call.
  EXPECT_NE(script.find("push(c3,c5,c6,c7,c6,c8,c6,c9,c6,c10,c6,c11,c6,c12,c13,c14,c6,8)"),
            std::string::npos);
  // The arguments of the method call in stack order: the value of cx, the argument count 1, the
  // value of bclr as the object, and c15, the name setTransform.
  EXPECT_NE(script.find("push(c3) getvar push(1,c0) getvar push(c15)"), std::string::npos);
  EXPECT_EQ(StoredGraphic::flaTintLines("fence", 0xFFFFFF).front(), "bclr = new Color( fence);");
  EXPECT_EQ(StoredGraphic::flaTintLines("fence", 0xFFFFFF).back(), "bclr.setTransform( cx);");
}

// The default speed of 800 ms is 9.6 frames at 12 fps, which becomes f = 10. The numbers below
// follow from it: 2 * f = 20 frames for the clip, f + 1 = 11 for the ball's own clip, and 2 * 800
// = 1600 ms for the whole effect.
TEST(StoredGraphicEffects, BallPopsTheTintedBallThenTheLetter) {
  BallEffect effect;
  ItemMovie built(effect, "ball");
  EXPECT_EQ(effect.durationFrames(), 20);
  EXPECT_EQ(effect.durationMs(), 1600);
  const auto* shape = built.character<DefineShapeTag>(effect.ballShapeId);
  ASSERT_NE(shape, nullptr);
  EXPECT_GT(effect.ballShapeId, effect.letterClipId);

  const DefineSpriteTag* scaled = built.sprite(effect.scaledBallId);
  ASSERT_NE(scaled, nullptr);
  EXPECT_EQ(scaled->frameCount(), 1);
  const PlaceObject2Tag* ball = placed(*scaled, 0, 1);
  ASSERT_NE(ball, nullptr);
  EXPECT_EQ(ball->characterId(), effect.ballShapeId);
  // The ball is scaled by the font size over 25. For the fixture's 24 that is 62914.56 in 16.16,
  // rounded to 62915.
  EXPECT_EQ(ball->matrix()->scaleX, static_cast<int32_t>(24.0 / 25.0 * 65536 + 0.5));

  const DefineSpriteTag* anim = built.sprite(effect.ballClipId);
  ASSERT_NE(anim, nullptr);
  EXPECT_EQ(anim->frameCount(), 11);
  EXPECT_EQ(stopsOf(*anim), std::vector<int>{10});
  EXPECT_EQ(placed(*anim, 0, 1)->name, "ball");
  // 0x4000 is 0.25 in 16.16, so the ball starts at a quarter of its size.
  EXPECT_EQ(placed(*anim, 0, 1)->matrix()->scaleX, 0x4000);

  const DefineSpriteTag* clip = built.sprite(effect.effectClipId);
  ASSERT_NE(clip, nullptr);
  EXPECT_EQ(clip->frameCount(), 20);
  // Removals read as frame, then depth. The ball's clip plays frames 0 to 10, so frame 11 is the
  // first one after its stop, and there it leaves depth 2.
  EXPECT_EQ(removals(*clip), std::vector<std::string>{"11:2"});
  EXPECT_EQ(stopsOf(*clip), std::vector<int>{19});
  const PlaceObject2Tag* letter = placed(*clip, 0, 1);
  ASSERT_NE(letter, nullptr);
  EXPECT_EQ(letter->name, "ltr");
  EXPECT_EQ(letter->colorTransform()->alphaMultiplier, 0);
  EXPECT_EQ(placed(*clip, 0, 2)->characterId(), effect.ballClipId);
  const auto scripts = ownScripts(*clip);
  ASSERT_EQ(scripts.size(), 1u);
  EXPECT_EQ(scripts[0].first, 0);
  EXPECT_EQ(tintMembers(scripts[0].second), (std::vector<std::string>{"c5,100", "c8,100", "c10,100"}));
  // The letter waits for the ball, then starts at half alpha in frame 10.
  int firstMove = -1;
  for (const FrameTag& entry : framedTags(*clip)) {
    const auto* move = dynamic_cast<const PlaceObject2Tag*>(entry.tag);
    if (move != nullptr && move->move && move->depth == 1 && firstMove < 0) firstMove = entry.frame;
  }
  EXPECT_EQ(firstMove, 10);

  // The expected text is cut out of the element: it starts with the quote that closes the
  // attribute before it and ends without the quote of the last value. The colour is written as an
  // unsigned number, so 0xFFFFFFFF appears as 4294967295.
  EXPECT_EQ(effectAttributes(effect, "ball.xml"),
            "\" apply=\"letter\" apply_delay=\"200\" display=\"left_to_right\" speed=\"800\" "
            "ball_color=\"4294967295");
}

// The same effect as an FLA document. The 0 at the end of the symbol names is the index of the
// item, which keeps the symbols of several items in one document apart.
TEST(StoredGraphicEffects, BallFlaSymbols) {
  BallEffect effect;
  ItemFlaDocument fla(effect);
  const FlaSymbol* shape = fla.symbol("BallShape0");
  ASSERT_NE(shape, nullptr);
  EXPECT_EQ(shape->kind(), FlaSymbol::kGraphic);
  EXPECT_TRUE(shape->timeline()->layers().at(0)->frames().at(0)->shape().hasRawBytes());
  const FlaSymbol* scaled = fla.symbol("BallShapeScaled0");
  ASSERT_NE(scaled, nullptr);
  const CPicSprite& instance = *scaled->timeline()->layers().at(0)->frames().at(0)->sprites().at(0);
  EXPECT_EQ(instance.symbolId(), shape->getId());
  EXPECT_EQ(instance.matrix().scaleX, static_cast<int32_t>(24.0 / 25.0 * 65536 + 0.5));
  const FlaSymbol* anim = fla.symbol("BallAnim0");
  ASSERT_NE(anim, nullptr);
  EXPECT_EQ(frameSpans(*anim->timeline()->layers().at(0)), (std::vector<int>{5, 5, 1}));

  const FlaSymbol* clip = fla.symbol("Ball_FX0");
  ASSERT_NE(clip, nullptr);
  // The FLA build stores the symbol's id in the same field that the SWF build uses for the clip's
  // character id. A test that builds both from one effect must finish its lookups by effectClipId
  // in the movie before it makes the ItemFlaDocument.
  EXPECT_EQ(effect.effectClipId, clip->getId());
  EXPECT_EQ(layerNames(*clip), (std::vector<std::string>{"Letter", "Ball"}));
  const CPicLayer& letter = *clip->timeline()->layers().at(0);
  // Ten frames of waiting for the ball, two steps of five and a last keyframe of one frame that
  // holds the stop, 21 frames in all.
  EXPECT_EQ(frameSpans(letter), (std::vector<int>{10, 5, 5, 1}));
  EXPECT_EQ(letter.frames().at(0)->sprites().at(0)->name(), "ltr");
  EXPECT_EQ(letter.frames().at(3)->script().lines(), std::vector<std::string>{"stop();"});
  const CPicLayer& ball = *clip->timeline()->layers().at(1);
  EXPECT_EQ(frameSpans(ball), std::vector<int>{11});
  EXPECT_EQ(ball.frames().at(0)->sprites().at(0)->name(), "ball");
  EXPECT_EQ(ball.frames().at(0)->script().lines().size(), 7u);
}

TEST(StoredGraphicEffects, ShortSpeedsStillEndAtRestWithoutTheBall) {
  // Below two frames the keyframes of no frames go, their names carried on; the SWF clip
  // stops only once the ball is off.
  for (int32_t speed : {0, 80, 125}) {
    SCOPED_TRACE(speed);
    BallEffect effect;
    effect.fadeSpeedMs = speed;
    ItemMovie built(effect, "ball-short-" + std::to_string(speed));
    const DefineSpriteTag* clip = built.sprite(effect.effectClipId);
    ASSERT_NE(clip, nullptr);
    const int f = effect.durationFrames() / 2;
    // The normal last frame is 2 * f - 1, but the ball only goes in frame f + 1. For f = 1 these
    // are 1 and 2, so the stop has to move to 2, or the clip would halt with the ball still on it.
    // From f = 2 on, where both are 3, the first value is large enough.
    EXPECT_EQ(stopsOf(*clip), std::vector<int>{std::max(2 * f - 1, f + 1)});
    EXPECT_EQ(removals(*clip), std::vector<std::string>{std::to_string(f + 1) + ":2"});
    // The letter's last placement shows it opaque at its size.
    const PlaceObject2Tag* last = nullptr;
    // Keeps overwriting the pointer, so what remains is the letter's final placement, whether it
    // is a new one or a move.
    for (const FrameTag& entry : framedTags(*clip)) {
      const auto* place = dynamic_cast<const PlaceObject2Tag*>(entry.tag);
      if (place != nullptr && place->depth == 1) last = place;
    }
    ASSERT_NE(last, nullptr);
    EXPECT_TRUE(last->colorTransform() == nullptr || last->colorTransform()->alphaMultiplier == 256);
    EXPECT_TRUE(last->matrix() == nullptr || !last->matrix()->hasScale || last->matrix()->scaleX == 0x10000);

    ItemFlaDocument fla(effect);
    const FlaSymbol* fx = fla.symbol("Ball_FX0");
    ASSERT_NE(fx, nullptr);
    const CPicLayer& letter = *fx->timeline()->layers().at(0);
    EXPECT_EQ(letter.frames().at(0)->sprites().at(0)->name(), "ltr");
    EXPECT_EQ(letter.frames().back()->script().lines(), std::vector<std::string>{"stop();"});
  }
}

// A pure red tint is used so that the three percentages differ and a mix-up of the channels would
// show: red gives 100, green and blue give 0.
TEST(StoredGraphicEffects, BlastBurstsTheTintedExplosion) {
  BlastEffect effect;
  effect.color = 0x000000FF;
  ItemMovie built(effect, "blast");
  const auto* bitmap = built.character<DefineBitsLosslessTag>(effect.explosionBitmapId);
  ASSERT_NE(bitmap, nullptr);
  // One class stands for both lossless bitmap tags, so the tag code has to be checked as well. The
  // second kind is the one that carries alpha.
  EXPECT_EQ(bitmap->tagCode(), TagCode::DefineBitsLossless2);
  EXPECT_EQ(bitmap->getWidth(), 150);
  EXPECT_EQ(bitmap->getHeight(), 150);
  const auto* shape = built.character<DefineShape3Tag>(effect.explosionId);
  ASSERT_NE(shape, nullptr);
  // The shape is centred on its origin. 150 pixels are 3000 twips, which gives -1500 to 1500.
  EXPECT_EQ(shape->bounds()->xmin, -1500);
  EXPECT_EQ(shape->bounds()->ymax, 1500);
  const FillStyle& fill = *shape->shape()->fillStyles()->styles.at(0);
  // 0x41 is a clipped bitmap fill. Such a fill takes one bitmap pixel as one twip, so its matrix
  // has to scale by 20 to show the picture at its pixel size.
  EXPECT_EQ(fill.type, 0x41);
  EXPECT_EQ(fill.bitmapId, effect.explosionBitmapId);
  EXPECT_EQ(fill.matrix->scaleX, 20 << 16);

  const DefineSpriteTag* anim = built.sprite(effect.explosionAnimId);
  ASSERT_NE(anim, nullptr);
  EXPECT_EQ(stopsOf(*anim), std::vector<int>{9});
  EXPECT_NE(placed(*anim, 0, 1), nullptr);
  EXPECT_NE(placed(*anim, 0, 2), nullptr);

  const DefineSpriteTag* clip = built.sprite(effect.effectClipId);
  ASSERT_NE(clip, nullptr);
  EXPECT_EQ(clip->frameCount(), 11);
  EXPECT_EQ(removals(*clip), std::vector<std::string>{"10:2"});
  EXPECT_EQ(stopsOf(*clip), std::vector<int>{10});
  EXPECT_EQ(placed(*clip, 0, 2)->name, "blast");
  const auto scripts = ownScripts(*clip);
  ASSERT_EQ(scripts.size(), 1u);
  EXPECT_EQ(tintMembers(scripts[0].second), (std::vector<std::string>{"c5,100", "c8,0", "c10,0"}));

  // Built only after the movie has been checked, because this build writes new ids into the
  // effect.
  ItemFlaDocument fla(effect);
  ASSERT_NE(fla.symbol("Blast_Explosion0"), nullptr);
  const FlaSymbol* blastAnim = fla.symbol("BlastAnim0");
  ASSERT_NE(blastAnim, nullptr);
  ASSERT_EQ(blastAnim->timeline()->layers().size(), 2u);
  for (const auto& layer : blastAnim->timeline()->layers())
    EXPECT_EQ(frameSpans(*layer), (std::vector<int>{4, 5, 1}));
  EXPECT_EQ(blastAnim->timeline()->layers().at(1)->frames().back()->script().lines(),
            std::vector<std::string>{"stop();"});
  const FlaSymbol* fx = fla.symbol("Blast_FX0");
  ASSERT_NE(fx, nullptr);
  EXPECT_EQ(layerNames(*fx), (std::vector<std::string>{"Letter", "Blast"}));
  // Both layers add up to the 11 frames of the SWF clip. The second keyframe of the blast layer
  // starts at frame 10, the frame in which the movie takes the blast off depth 2.
  EXPECT_EQ(frameSpans(*fx->timeline()->layers().at(0)), (std::vector<int>{6, 5}));
  EXPECT_EQ(frameSpans(*fx->timeline()->layers().at(1)), (std::vector<int>{10, 1}));
  EXPECT_EQ(fx->timeline()->layers().at(1)->frames().at(0)->script().lines().at(3), "cx.ra = 100;");
}

// Here the depths are the other way round from the ball and the blast: the fence is at depth 1 and
// the letter at depth 2, so the letter is drawn in front. The FLA layers keep the same order, with
// "Fence" ahead of "Letter".
TEST(StoredGraphicEffects, FenceRisesBehindTheLetter) {
  FenceEffect effect;
  ItemMovie built(effect, "fence");
  EXPECT_EQ(effect.durationFrames(), 48);
  ASSERT_NE(built.character<DefineShape3Tag>(effect.fenceShapeId), nullptr);
  const DefineSpriteTag* anim = built.sprite(effect.fenceAnimId);
  ASSERT_NE(anim, nullptr);
  EXPECT_EQ(anim->frameCount(), 24);
  EXPECT_EQ(stopsOf(*anim), std::vector<int>{23});
  const DefineSpriteTag* clip = built.sprite(effect.effectClipId);
  ASSERT_NE(clip, nullptr);
  // 2000 ms at 12 fps are 24 frames, and the clip is that long, while durationFrames gives twice
  // as many. The stop and the removal of the fence share the last frame, 23.
  EXPECT_EQ(clip->frameCount(), 24);
  EXPECT_EQ(stopsOf(*clip), std::vector<int>{23});
  EXPECT_EQ(removals(*clip), std::vector<std::string>{"23:1"});
  ASSERT_NE(placed(*clip, 0, 2), nullptr);
  EXPECT_EQ(placed(*clip, 0, 2)->name, "ltr");
  EXPECT_EQ(placed(*clip, 0, 1)->characterId(), effect.fenceAnimId);
  EXPECT_EQ(effectAttributes(effect, "fence.xml"),
            "\" apply=\"letter\" apply_delay=\"200\" display=\"left_to_right\" speed=\"2000\" "
            "fence_color=\"4294967295");

  ItemFlaDocument fla(effect);
  EXPECT_EQ(fla.symbol("FenceShape0")->kind(), FlaSymbol::kGraphic);
  ASSERT_NE(fla.symbol("FenceShapeScaled0"), nullptr);
  const FlaSymbol* fenceAnim = fla.symbol("FenceAnim0");
  ASSERT_NE(fenceAnim, nullptr);
  EXPECT_EQ(frameSpans(*fenceAnim->timeline()->layers().at(0)), (std::vector<int>{12, 11, 1}));
  const FlaSymbol* fx = fla.symbol("Fence_FX0");
  ASSERT_NE(fx, nullptr);
  EXPECT_EQ(layerNames(*fx).at(0), "Fence");
  EXPECT_EQ(layerNames(*fx).at(1), "Letter");
  ASSERT_EQ(fx->timeline()->layers().size(), 3u);
  EXPECT_EQ(frameSpans(*fx->timeline()->layers().at(2)), (std::vector<int>{23, 1}));
}

TEST(StoredGraphicEffects, FireBurnsUnderTheLetter) {
  FireEffect effect;
  EXPECT_EQ(effect.applyDelayMs, 600);
  ItemMovie built(effect, "fire");
  EXPECT_EQ(effect.durationFrames(), 24);
  EXPECT_EQ(effect.durationMs(), 1800);
  const auto* flame = built.character<DefineShape3Tag>(effect.flameShapeId);
  const auto* smoke = built.character<DefineShape3Tag>(effect.smokeShapeId);
  ASSERT_NE(flame, nullptr);
  ASSERT_NE(smoke, nullptr);
  const auto boundsOf = [](const DefineShape3Tag& shape) {
    const SwfRect& b = *shape.bounds();
    return std::vector<int32_t>{b.xmin, b.ymin, b.xmax, b.ymax};
  };
  // The flame stands on its origin: y runs from -1000 to 0, and negative is up. The smoke is
  // centred on its origin. At 20 twips a pixel the sizes are 43 x 50 and 48 x 53, those of the
  // stored pictures.
  EXPECT_EQ(boundsOf(*flame), (std::vector<int32_t>{-430, -1000, 430, 0}));
  EXPECT_EQ(boundsOf(*smoke), (std::vector<int32_t>{-480, -530, 480, 530}));

  const DefineSpriteTag* anim = built.sprite(effect.fireAnimId);
  ASSERT_NE(anim, nullptr);
  EXPECT_EQ(anim->frameCount(), 24);
  EXPECT_EQ(stopsOf(*anim), std::vector<int>{23});
  // Three copies of one smoke shape are newly placed in frame 4, after the flame has been there
  // since frame 0. The flame's depth of 6 draws it over all three.
  for (uint16_t depth : {2, 3, 4}) {
    ASSERT_NE(placed(*anim, 4, depth), nullptr) << depth;
    EXPECT_EQ(placed(*anim, 4, depth)->characterId(), effect.smokeShapeId);
  }
  ASSERT_NE(placed(*anim, 0, 6), nullptr);
  EXPECT_EQ(placed(*anim, 0, 6)->characterId(), effect.flameShapeId);

  const DefineSpriteTag* clip = built.sprite(effect.effectClipId);
  ASSERT_NE(clip, nullptr);
  EXPECT_EQ(clip->frameCount(), 25);
  EXPECT_EQ(removals(*clip), std::vector<std::string>{"24:2"});
  EXPECT_EQ(stopsOf(*clip), std::vector<int>{24});
  // The fire stands half a font size below the letter's origin, at 24 / 32 of its size.
  const PlaceObject2Tag* fire = placed(*clip, 0, 2);
  ASSERT_NE(fire, nullptr);
  // Half of 24 pixels is 12, or 240 twips, and positive y is down. 0xC000 is 0.75 in 16.16.
  EXPECT_EQ(fire->matrix()->translateY, 240);
  EXPECT_EQ(fire->matrix()->scaleX, 0xC000);

  ItemFlaDocument fla(effect);
  const FlaSymbol* fx = fla.symbol("Fire_FX0");
  ASSERT_NE(fx, nullptr);
  EXPECT_EQ(layerNames(*fx), (std::vector<std::string>{"Letter", "Fire", "Actions"}));
  EXPECT_EQ(frameSpans(*fx->timeline()->layers().at(0)), (std::vector<int>{4, 4, 17}));
  const FlaSymbol* fireAnim = fla.symbol("FireFlame_Anim0");
  ASSERT_NE(fireAnim, nullptr);
  ASSERT_EQ(fireAnim->timeline()->layers().size(), 4u);
  EXPECT_EQ(frameSpans(*fireAnim->timeline()->layers().at(0)), (std::vector<int>{4, 6, 1}));
  EXPECT_EQ(frameSpans(*fireAnim->timeline()->layers().at(3)), (std::vector<int>{4, 4, 4, 4, 4, 3, 1}));
}

TEST(StoredGraphicEffects, PingFlashesTheStarOnceTheLetterArrived) {
  PingEffect effect;
  EXPECT_EQ(effect.durationMs(), 1702);
  struct Case {
    bool random;
    const char* start;
  };
  // The random number is 0, 1 or 2, and the branch is taken when 0 is not less than it, that is
  // for 0. The star so flashes two times in three. The jump of 13 bytes passes over the rest: 8
  // for the target with its name, 1 for play and 4 for the target that ends it.
  const Case cases[] = {
      {true, "push(d0,3) rand less2 not if(+13) target(ping) play target()"},
      {false, "target(ping) play target()"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.random);
    // One effect is built twice, and the order of the cases matters: the last one leaves
    // randomPing false, which the attributes and the FLA script after the loop rely on.
    effect.randomPing = c.random;
    ItemMovie built(effect, c.random ? "ping-random" : "ping");
    EXPECT_EQ(effect.durationFrames(), 20);
    const DefineSpriteTag* star = built.sprite(effect.starAnimId);
    ASSERT_NE(star, nullptr);
    // The star's clip halts in its first frame and waits there until the effect clip tells it to
    // play. It then runs to frame 14, where the star is removed and the clip stops again.
    EXPECT_EQ(stopsOf(*star), (std::vector<int>{0, 14}));
    EXPECT_EQ(removals(*star), std::vector<std::string>{"14:1"});
    const DefineSpriteTag* clip = built.sprite(effect.effectClipId);
    ASSERT_NE(clip, nullptr);
    const PlaceObject2Tag* ping = placed(*clip, 6, 2);
    ASSERT_NE(ping, nullptr);
    EXPECT_EQ(ping->name, "ping");
    // A quarter of the font size above the letter's origin: 6 pixels, or 120 twips.
    EXPECT_EQ(ping->matrix()->translateY, -120);
    const auto scripts = ownScripts(*clip);
    ASSERT_EQ(scripts.size(), 1u);
    // One frame after the ping is placed in frame 6, so the named clip is already there when the
    // script targets it.
    EXPECT_EQ(scripts[0].first, 7);
    EXPECT_EQ(scripts[0].second, c.start);
    // An empty text means that the jump lands on the start of an action and not inside one. The
    // first script is the ping's, since the stop comes later, in frame 21.
    EXPECT_EQ(branchesOffRecords(*spriteScripts(*clip).front().second), "");
    EXPECT_EQ(removals(*clip), std::vector<std::string>{"20:2"});
    EXPECT_EQ(stopsOf(*clip), std::vector<int>{21});
  }
  EXPECT_EQ(effectAttributes(effect, "ping.xml"),
            "\" apply=\"letter\" apply_delay=\"500\" display=\"left_to_right\" speed=\"500\" "
            "ping_color=\"16777215\" random_ping=\"false");

  ItemFlaDocument fla(effect);
  const FlaSymbol* fx = fla.symbol("Ping_FX0");
  ASSERT_NE(fx, nullptr);
  EXPECT_EQ(layerNames(*fx), (std::vector<std::string>{"Letter", "Ping", "Actions"}));
  EXPECT_EQ(frameSpans(*fx->timeline()->layers().at(1)), (std::vector<int>{5, 14}));
  EXPECT_EQ(fx->timeline()->layers().at(2)->frames().at(1)->script().lines(),
            (std::vector<std::string>{"tellTarget(\"ping\") {", "\tplay();", "}"}));
  const FlaSymbol* anim = fla.symbol("Ping_Anim0");
  ASSERT_NE(anim, nullptr);
  EXPECT_EQ(frameSpans(*anim->timeline()->layers().at(0)), (std::vector<int>{1, 2, 2, 2, 2, 2, 2, 1, 1}));
}

TEST(StoredGraphicEffects, MissingStoredMoviesLeaveTheGraphicsOutAndTheLettersIn) {
  // Declared before anything is built and alive to the end of the test, so all five effects build
  // without their movies and the module is given back on an early return too.
  const MissingStoredMovies missing;
  BallEffect ball;
  BlastEffect blast;
  FenceEffect fence;
  FireEffect fire;
  PingEffect ping;
  TextEffect* effects[] = {&ball, &blast, &fence, &fire, &ping};
  const fs::path folder = scratchFolder();
  std::vector<fs::path> movies;
  for (TextEffect* effect : effects) {
    SCOPED_TRACE(effect->name);
    ItemMovie built(*effect, "missing-" + effect->name, folder);
    movies.push_back(built.path);
    const std::set<uint16_t> defined = built.defined();
    int letters = 0;
    for (const auto& tag : built.movie->tags) {
      const auto* sprite = dynamic_cast<const DefineSpriteTag*>(tag.get());
      if (sprite == nullptr) continue;
      for (const FrameTag& entry : framedTags(*sprite)) {
        const auto* place = dynamic_cast<const PlaceObject2Tag*>(entry.tag);
        // A move changes the object already at its depth and brings no character of its own, so
        // only new placements are checked against the defined ids.
        if (place == nullptr || place->move) continue;
        EXPECT_TRUE(defined.count(place->characterId()) == 1)
            << "sprite " << sprite->getId() << " places " << place->characterId();
        if (place->name == "ltr") ++letters;
      }
    }
    EXPECT_EQ(letters, 1);
  }
  // The ids the graphics would have taken are spent all the same where the pictures take
  // theirs before loading.
  EXPECT_EQ(fire.flameShapeId, 0);
  EXPECT_NE(fire.flameBitmapId, 0);
  EXPECT_EQ(ball.ballShapeId, 0);
  // Placed after the checks on the records, so without the tools only the strict parse of the
  // written files is left out.
  if (!swfCheckTools()) GTEST_SKIP() << "the SWF checking tools are not installed";
  EXPECT_EQ(strictParseFailures(movies), "");
}

TEST(StoredGraphicEffects, ThePlugInLibraryTakesItsOwnMovies) {
  // Only the library's ball: the program's id 245 is not among them.
  const PathString path("/nonexistent/quillora-plugin.so");
  std::vector<ResourceEntry> rows;
  for (const ResourceEntry& row : pluginStoredMovieRows())
    if (row.id == 115 && std::string(row.typeName) == "XDAS") rows.push_back(row);
  // Comes before the module is registered: if it ends the test here, no registration is left
  // behind for the tests that follow.
  ASSERT_EQ(rows.size(), 1u);
  registerResourceModule(path, rows);
  setXdasModuleName(path.str());
  BallEffect effect;
  ItemMovie built(effect, "ball-plugin");
  // The movie is complete by now, so the module can go before the check, which reads only what was
  // built.
  setXdasModuleName({});
  unregisterResourceModule(path);
  EXPECT_NE(built.character<DefineShapeTag>(effect.ballShapeId), nullptr);
}

TEST(StoredGraphicEffects, OneFlaDocumentWithEveryEffectListsThePictures) {
  FlaDocument document(FlaFormat::V7);
  document.setFrameRate(12);
  document.setSize(320, 240, FlaDocument::kPixels);
  BallEffect ball;
  BlastEffect blast;
  FenceEffect fence;
  FireEffect fire;
  PingEffect ping;
  TextEffect* effects[] = {&ball, &blast, &fence, &fire, &ping};
  std::vector<std::unique_ptr<HiStageItem>> items;
  for (size_t i = 0; i < std::size(effects); ++i) {
    items.push_back(std::make_unique<HiStageItem>());
    // The index becomes the number at the end of the symbol names, from "Ball_FX0" to "Ping_FX4".
    // With equal indices the names of the items would not differ in it.
    items.back()->source.index = static_cast<int>(i);
    // The letter symbols go into the document before the item is built, so they are there when the
    // effect's clip places them.
    items.back()->fonts.addFlaLetterSymbols(document);
    effects[i]->buildFlaItem(items.back()->item, items.back()->source, document);
  }
  const std::string dump = dumpFlaDocument(document);
  for (const char* size : {"150 x 150 px", "43 x 50 px", "48 x 53 px", "150 x 162 px"})
    EXPECT_NE(dump.find(size), std::string::npos) << size << "\n" << dump;
  for (const char* name : {"\"Ball_FX0\"", "\"Blast_FX1\"", "\"Fence_FX2\"", "\"Fire_FX3\"", "\"Ping_FX4\""})
    EXPECT_NE(dump.find(name), std::string::npos) << name;
  // Every shape piece the document names is there.
  EXPECT_EQ(dump.find("shape: 0 prepared"), std::string::npos);
}

TEST(StoredGraphicEffects, FlaPiecesUnderTheProgramsAndTheLibrarysIds) {
  struct Piece {
    int program;
    int plugin;
    int width;  // pixels, for pictures; 0 for shape records
    int height;
  };
  const Piece pieces[] = {{244, 114, 0, 0},   {246, 108, 0, 0},   {225, 101, 0, 0},    {248, 103, 150, 162},
                          {250, 110, 43, 50}, {251, 112, 48, 53}, {254, 105, 150, 150}};
  for (const Piece& piece : pieces) {
    SCOPED_TRACE(piece.program);
    std::span<const uint8_t> bytes;
    ASSERT_TRUE(findResourceData("XDAF", piece.program, bytes));
    std::span<const uint8_t> plugin;
    ASSERT_TRUE(findResourceIn(pluginStoredMovieRows(), "XDAF", piece.plugin, plugin));
    // Compares the addresses, not the contents: the program's and the library's tables must point
    // to the same stored bytes under their two ids.
    EXPECT_EQ(plugin.data(), bytes.data());
    int width = 0;
    int height = 0;
    // Shape records are not a JPEG, so the call must fail for them and leave width and height at
    // the 0 set above.
    EXPECT_EQ(readJpegSize(bytes, width, height), piece.width != 0);
    EXPECT_EQ(width, piece.width);
    EXPECT_EQ(height, piece.height);
    if (piece.width == 0) {
      // Shape records start with the edge count and hold at least one fill style.
      ASSERT_GE(bytes.size(), 6u);
      // Both counts are 16-bit numbers with the low byte first, at offsets 0 and 4. The shift
      // binds tighter than the bar, so the bytes 2 and 1 would give 258.
      EXPECT_GT(bytes[0] | bytes[1] << 8, 0);
      EXPECT_GT(bytes[4] | bytes[5] << 8, 0);
    }
  }
}

TEST(StoredGraphicEffects, AttributesReadBackAndMissingOnesKeepTheDefaults) {
  struct Case {
    std::function<std::unique_ptr<TextEffect>()> make;
    const char* attributes;
    const char* written;
  };
  // Attributes that are left out show up with their defaults, such as the speed of 800 for the
  // blast and 500 for the ping. A colour of -1 is read as 0xFFFFFFFF and written back unsigned,
  // and a colour of 0 is kept as a value like any other.
  const Case cases[] = {
      {[] { return std::make_unique<BallEffect>(); }, "speed=\"1200\" ball_color=\"-1\"",
       "speed=\"1200\" ball_color=\"4294967295"},
      {[] { return std::make_unique<BlastEffect>(); }, "blast_color=\"255\"",
       "speed=\"800\" blast_color=\"255"},
      {[] { return std::make_unique<FenceEffect>(); }, "speed=\"500\" fence_color=\"0\"",
       "speed=\"500\" fence_color=\"0"},
      {[] { return std::make_unique<FireEffect>(); }, "speed=\"450\"", "speed=\"450"},
      {[] { return std::make_unique<PingEffect>(); }, "ping_color=\"65280\" random_ping=\"false\"",
       "speed=\"500\" ping_color=\"65280\" random_ping=\"false"},
  };
  for (const Case& c : cases) {
    auto effect = c.make();
    SCOPED_TRACE(effect->name);
    // A clone copies every parameter, the hidden star step included.
    expectAttributesReadBack(*effect, c.attributes, c.written);
  }
  PingEffect ping;
  // The ping's attributes hold no star step, so reading the XML back could not show whether a
  // clone copies it. It is set and compared directly.
  ping.starStepMs = 100;
  auto copy = ping.clone();
  EXPECT_EQ(static_cast<PingEffect&>(*copy).starStepMs, 100);
}
