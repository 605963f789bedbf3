// The effects whose letters are driven by frame scripts ("Airport", "Equalizer",
// "Twitch", "Typewrite", "Letter Field", "Letter Field Spin", "Psychedelic 1" and
// "Psychedelic 2"): their clips and records, their FLA symbols, their XML, and what the
// player makes of them. The fixture is "Hi" in Arial 24 on a 320 x 240 stage at 12 fps.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "effects/ClipTestSupport.h"
#include "effects/EffectTestSupport.h"
#include "effects/ScriptTestSupport.h"
#include "effects/shape_script/AirportEffect.h"
#include "effects/shape_script/EqualizerEffect.h"
#include "effects/shape_script/LetterFieldEffect.h"
#include "effects/shape_script/LetterFieldSpinEffect.h"
#include "effects/shape_script/MatrixEffect.h"
#include "effects/shape_script/Psychedelic1Effect.h"
#include "effects/shape_script/Psychedelic2Effect.h"
#include "effects/shape_script/TwitchEffect.h"
#include "effects/shape_script/TypewriteEffect.h"
#include "engine/EffectXmlSupport.h"
#include "engine/ItemBuildFixture.h"
#include "fla/CPicFrame.h"
#include "fla/CPicLayer.h"
#include "fla/CPicSprite.h"
#include "fla/FlaDocument.h"
#include "fla/FlaScript.h"
#include "fla/FlaSymbol.h"
#include "fla/FlaTimeline.h"
#include "foundation/xml/XmlNode.h"
#include "foundation/xml/XmlReader.h"
#include "swf/FrameLabelTag.h"
#include "swf/SwfColorTransformWithAlpha.h"
#include "swf/SwfMatrix.h"

using namespace quillora;
using namespace quillora::test;
namespace fs = std::filesystem;

namespace {

// The lines come back by value, so a caller can index or compare the result directly in an
// expectation without holding the script itself.
std::vector<std::string> scriptLines(const CPicFrame& frame) {
  return frame.script().lines();
}

// Looks through each action of the sprite's own frame scripts, including those a branch would
// skip, so a stop that rarely runs still counts. Scripts of clips placed inside the sprite are not
// followed here.
bool hasStop(const DefineSpriteTag& sprite) {
  for (const auto& [frame, script] : spriteScripts(sprite))
    for (const auto& action : script->actions())
      if (action->actionCode() == ActionCode::Stop) return true;
  return false;
}

// ---------------------------------------------------------------------------------------
// Airport

TEST(ScriptLetterEffects, AirportClipChangesTwoCharactersThenShowsTheLetter) {
  // The clip loops between its first two frames: frame 0 picks two random characters and raises
  // the count, frame 1 steps back. When the count passes the limit, frame 0 jumps to frame 2,
  // which shows the real letter and stops.
  AirportEffect effect;
  EXPECT_EQ(effect.extraText().size(), 62u);
  // The movie is built before effectClipId is used, because the id is the key to a sprite the
  // build has put into the movie.
  ItemMovie built(effect, "airport");
  EXPECT_EQ(effect.durationFrames(), 14);
  const DefineSpriteTag* clip = built.sprite(effect.effectClipId);
  // A fatal assertion is needed wherever the pointer is dereferenced afterwards; a plain
  // expectation would report the null and then crash on the next line.
  ASSERT_NE(clip, nullptr);
  EXPECT_EQ(clip->frameCount(), 3);
  // Frames count from 0 and depths from 1. The faint copy has the lower depth, so it is drawn
  // behind the opaque one.
  const PlaceObject2Tag* faint = placementAt(*clip, 0, 1);
  const PlaceObject2Tag* opaque = placementAt(*clip, 0, 2);
  ASSERT_TRUE(faint && opaque);
  EXPECT_EQ(faint->name, "ltr2");
  ASSERT_NE(faint->colorTransform(), nullptr);
  // Colour multipliers are 8.8 fixed point with 256 as full strength, so 60 percent is 153.6,
  // stored as 154.
  EXPECT_EQ(faint->colorTransform()->alphaMultiplier, 154);
  EXPECT_EQ(opaque->name, "ltr");
  // A placement without a colour transform is drawn unchanged, which is how the front copy stays
  // opaque.
  EXPECT_EQ(opaque->colorTransform(), nullptr);
  const auto scripts = spriteScripts(*clip);
  ASSERT_EQ(scripts.size(), 3u);
  // rand(57) gives 0 to 56, so the character codes run from 65 to 121. The comparison is 12 <
  // ltrcnt: up to 12 the branch skips 6 bytes, the 5 of the goto record and the 1 of play, and at
  // 13 the jump to frame 2 is taken.
  EXPECT_EQ(scriptText(*scripts[0].second),
            "pool(ltr:dummyletter,ltr2:dummyletter,ltrcnt) "
            "push(c0,65,57) rand tonum add2 chr setvar push(c1,65,57) rand tonum add2 chr setvar "
            "push(c2,c2) getvar tonum push(1) add2 setvar "
            "push(12,c2) getvar tonum less2 not if(+6) goto(2) play");
  // Stepping to the previous frame leaves a clip halted, so play has to follow or the character
  // change would run once and freeze.
  EXPECT_EQ(scripts[1].first, 1);
  EXPECT_EQ(scriptText(*scripts[1].second), "prev play");
  EXPECT_EQ(scripts[2].first, 2);
  // The clip's own dummyletter holds the real letter; copying it into ltr replaces the last random
  // character before the clip stops.
  EXPECT_EQ(scriptText(*scripts[2].second), "push(\"ltr:dummyletter\",\"dummyletter\") getvar setvar stop");
  // Removals read as frame:depth. The faint copy at depth 1 goes when the final letter appears,
  // and the opaque one stays.
  EXPECT_EQ(removals(*clip), std::vector<std::string>{"2:1"});
  EXPECT_TRUE(AirportEffect::changeScript(12).branchMismatches().empty());
}

TEST(ScriptLetterEffects, AirportFlaSymbolLayersAndFinish) {
  AirportEffect effect;
  ItemFlaDocument built(effect);
  const FlaSymbol* symbol = built.symbol("Airport_FX0");
  ASSERT_NE(symbol, nullptr);
  EXPECT_EQ(layerNames(*symbol), (std::vector<std::string>{"Letter2", "Letter", "Actions"}));
  const auto& layers = symbol->timeline()->layers();
  ASSERT_EQ(layers[0]->frames().size(), 1u);
  // A span of 2 ends the faint copy before the last frame, the counterpart of the removal in the
  // movie clip; the letter's layer spans all 3.
  EXPECT_EQ(layers[0]->frames()[0]->frameSpan(), 2);
  const CPicSprite& faint = *layers[0]->frames()[0]->sprites().at(0);
  EXPECT_EQ(faint.name(), "ltr2");
  // The handler runs when the instance loads, not on each pass, so the count starts at 0 and
  // survives the loop between the first two frames. It writes to _parent because the counter
  // belongs to the clip around the faint copy.
  EXPECT_EQ(faint.script().lines(),
            (std::vector<std::string>{"onClipEvent(load) {", "_parent.ltrcnt = 0;", "}"}));
  EXPECT_EQ(layers[1]->frames()[0]->frameSpan(), 3);
  const auto& actions = layers[2]->frames();
  ASSERT_EQ(actions.size(), 3u);
  EXPECT_EQ(scriptLines(*actions[0]).at(3), "if (Number(ltrcnt)>12) {");
  EXPECT_EQ(scriptLines(*actions[0]).at(4), "\tgotoAndPlay (\"Finish\");");
  // The jump in the first keyframe goes by this name, while the movie clip goes by frame index 2;
  // label and jump text have to change together.
  EXPECT_EQ(actions[2]->label(), "Finish");
  EXPECT_EQ(scriptLines(*actions[2]),
            (std::vector<std::string>{"ltr.dummyletter = dummyletter;", "stop();"}));
}

TEST(ScriptLetterEffects, AirportFlipRoundTrips) {
  AirportEffect effect;
  readEffectAttributes(effect, "flip=\"-250\"");
  // A negative time is kept exactly as read; the reader does not limit it.
  EXPECT_EQ(effect.flipMs, -250);
  effect.flipMs = 1000;
  const std::string written = effectAttributes(effect, "airport.xml");
  // The searched text starts with the closing quote of the attribute before it, so it also shows
  // that flip is written after another attribute.
  EXPECT_NE(written.find("\" flip=\"1000"), std::string::npos) << written;
  AirportEffect back;
  // Starting from a value that differs from the expected one proves that the reader really
  // replaced it.
  back.flipMs = 5;
  readEffectAttributes(back, "flip=\"1000\"");
  EXPECT_EQ(back.flipMs, 1000);
}

// ---------------------------------------------------------------------------------------
// Equalizer

TEST(ScriptLetterEffects, EqualizerScriptAndColumnClips) {
  // Two clips work together: a two-frame script clip rolls a number on each round and moves its
  // parent one frame forward or back, and the column clip has one frame for each height.
  EqualizerEffect effect;
  ItemMovie built(effect, "equalizer");
  EXPECT_EQ(effect.durationFrames(), 0);
  EXPECT_EQ(effect.durationMs(), 1000);
  const DefineSpriteTag* script = built.sprite(effect.scriptClipId);
  ASSERT_NE(script, nullptr);
  EXPECT_EQ(script->frameCount(), 2);
  const auto scripts = spriteScripts(*script);
  ASSERT_EQ(scripts.size(), 2u);
  // rand(100) gives 0 to 99, so below 50 and from 50 up are equally likely. The branch of 17 bytes
  // passes the whole forward part: target 7, next 1, empty target 4 and jump 5. The jump of 12
  // passes the backward part, 7 + 1 + 4. The empty target returns control to the script clip
  // itself.
  EXPECT_EQ(scriptText(*scripts[0].second),
            "pool(nextstep) push(c0,100) rand setvar push(c0) getvar tonum push(50) less2 not if(+17) "
            "target(../) next target() jump(+12) target(../) prev target()");
  EXPECT_EQ(scriptText(*scripts[1].second), "goto(0) play");

  const DefineSpriteTag* column = built.sprite(effect.effectClipId);
  ASSERT_NE(column, nullptr);
  EXPECT_EQ(column->frameCount(), 5);
  EXPECT_FALSE(hasStop(*column));
  // Positions are in twips, 20 to the pixel: half of the 24 pixel font size is 12 pixels, or 240.
  // Each bar is 80 twips, 4 pixels, above the one before, so the five sit at 240, 160, 80, 0 and
  // -80.
  const int32_t y0 = 24 * 20 / 2;
  // Red is in the low byte and blue in the high one, so 0x00FFFF is yellow and 0x0000FF red. Bars
  // 0 and 1 take the lower colour, 2 and 3 the middle one, and bar 4 the top one.
  const uint32_t expectedColors[] = {0x00FF00, 0x00FF00, 0x00FFFF, 0x00FFFF, 0x0000FF};
  for (int j = 0; j < 5; ++j) {
    SCOPED_TRACE(j);
    // Bar j enters in frame j at its own depth j + 1, so it takes no earlier bar's place and the
    // column grows as the playhead advances. The letter has depth 6, above the five bars.
    const PlaceObject2Tag* bar = placementAt(*column, j, static_cast<uint16_t>(j + 1));
    ASSERT_NE(bar, nullptr);
    EXPECT_EQ(bar->characterId(), effect.barClipId);
    ASSERT_NE(bar->matrix(), nullptr);
    EXPECT_EQ(bar->matrix()->translateY, y0 - 80 * j);
    ASSERT_NE(bar->colorTransform(), nullptr);
    const SwfColorTransformWithAlpha& tint = *bar->colorTransform();
    // With the multiplier at 0 the shape's own red is dropped and the addition alone gives the
    // tint, so one bar clip serves every colour.
    EXPECT_EQ(tint.redMultiplier, 0);
    EXPECT_EQ(tint.redAddition > 0, (expectedColors[j] & 0xFF) != 0);
    EXPECT_EQ(tint.blueAddition > 0, (expectedColors[j] & 0xFF0000) != 0);
    const PlaceObject2Tag* letter = placementAt(*column, j, 6);
    ASSERT_NE(letter, nullptr);
    // Frame 0 places the letter; later frames move the instance already at that depth, which keeps
    // its name and its text while it rises with the bars.
    EXPECT_EQ(letter->move, j > 0);
    EXPECT_EQ(letter->matrix()->translateY, -80 * j);
  }
}

TEST(ScriptLetterEffects, EqualizerColoursWrittenInOrderAndReadBack) {
  EqualizerEffect effect;
  const std::string written = effectAttributes(effect, "equalizer.xml");
  // Colours are written as decimal numbers from bottom to top: 65280 is 0x00FF00, 65535 is
  // 0x00FFFF and 255 is 0x0000FF.
  EXPECT_NE(written.find("line1_color=\"65280\" line2_color=\"65535\" line3_color=\"255"), std::string::npos)
      << written;
  EqualizerEffect back;
  // The middle value is the largest unsigned 32-bit number, which a signed 32-bit read could not
  // hold.
  readEffectAttributes(back, "line1_color=\"1\" line2_color=\"4294967295\" line3_color=\"3\"");
  EXPECT_EQ(back.lowerColor, 1u);
  EXPECT_EQ(back.middleColor, 0xFFFFFFFFu);
  EXPECT_EQ(back.topColor, 3u);
}

TEST(ScriptLetterEffects, EqualizerFlaSymbols) {
  EqualizerEffect effect;
  ItemFlaDocument built(effect);
  const FlaSymbol* bar = built.symbol("Equalizer_Line0");
  const FlaSymbol* script = built.symbol("Equalizer_Actions0");
  const FlaSymbol* column = built.symbol("Equalizer_FX0");
  ASSERT_TRUE(bar && script && column);
  const auto& keys = script->timeline()->layers().at(0)->frames();
  ASSERT_EQ(keys.size(), 2u);
  EXPECT_EQ(scriptLines(*keys[0]).size(), 10u);
  EXPECT_EQ(scriptLines(*keys[0]).at(3), "\t\tnextFrame();");
  // Frame numbers in script text count from 1, so this is the same jump as goto(0) in the movie's
  // records.
  EXPECT_EQ(scriptLines(*keys[1]), std::vector<std::string>{"gotoAndPlay(1);"});
  const auto& layers = column->timeline()->layers();
  ASSERT_EQ(layers.size(), 3u);
  ASSERT_EQ(layers[0]->frames().size(), 5u);
  // Keyframe k shows bars 0 to k; the letter rides on the top one.
  for (size_t k = 0; k < 5; ++k) EXPECT_EQ(layers[0]->frames()[k]->sprites().size(), k + 1);
  // The top bar is at the same height as in the movie: the start of 240 twips less four steps of
  // 80 gives -80.
  EXPECT_EQ(layers[0]->frames()[4]->sprites()[4]->y(), 240 - 320);
  EXPECT_EQ(layers[1]->frames()[2]->sprites()[0]->y(), -160);
  // One keyframe covers the five frames, so the script clip's instance stays in place while the
  // column moves under it.
  EXPECT_EQ(layers[2]->frames().at(0)->frameSpan(), 5);
}

// ---------------------------------------------------------------------------------------
// Twitch

TEST(ScriptLetterEffects, TwitchClipJumpsAtRandomAndShowsGhosts) {
  // Frame 0 jumps to a random place in the first part of the table, and since nothing stops the
  // clip it runs on to its end, wraps round and draws again. Two of its frames show four ghost
  // copies around a faint letter.
  TwitchEffect effect;
  ItemMovie built(effect, "twitch");
  const DefineSpriteTag* clip = built.sprite(effect.effectClipId);
  ASSERT_NE(clip, nullptr);
  EXPECT_EQ(clip->frameCount(), 39);
  EXPECT_FALSE(hasStop(*clip));
  const auto scripts = spriteScripts(*clip);
  ASSERT_EQ(scripts.size(), 3u);
  EXPECT_EQ(scripts[0].first, 0);
  EXPECT_EQ(scriptText(*scripts[0].second), "push(30) rand goto2(play)");
  // In twips: 2 and 4 pixels to the right, then the same to the left, for depths 2 to 5.
  const int32_t ghostX[] = {40, 80, -40, -80};
  for (int frame : {6, 22}) {
    SCOPED_TRACE(frame);
    const PlaceObject2Tag* faint = placementAt(*clip, frame, 1);
    ASSERT_NE(faint, nullptr);
    ASSERT_NE(faint->colorTransform(), nullptr);
    // 20 percent of 256 is 51.2, stored as 51; the letter fades to the same strength as its
    // ghosts.
    EXPECT_EQ(faint->colorTransform()->alphaMultiplier, 51);
    for (uint16_t depth = 2; depth <= 5; ++depth) {
      const PlaceObject2Tag* ghost = placementAt(*clip, frame, depth);
      ASSERT_NE(ghost, nullptr);
      EXPECT_EQ(ghost->name, "ghost" + std::to_string(depth - 1));
      EXPECT_EQ(ghost->matrix()->translateX, ghostX[depth - 2]);
      EXPECT_EQ(ghost->colorTransform()->alphaMultiplier, 51);
    }
    // Scripts are listed in frame order with frames that have none left out, so the one wanted is
    // found by its frame number, not by its index.
    const DoActionTag* copies = nullptr;
    for (const auto& [at, script] : scripts)
      if (at == frame) copies = script;
    ASSERT_NE(copies, nullptr);
    // The first 55 characters end inside the word setvar, enough to prove the first ghost's copy
    // without tying the test to the other three.
    EXPECT_EQ(scriptText(*copies).substr(0, 55),
              "push(\"ghost1:dummyletter\",\"ltr:dummyletter\") getvar set");
    // A placed object keeps its colour transform until another is given, so the following frame
    // must set 256 itself or the letter would stay faint.
    const PlaceObject2Tag* back = placementAt(*clip, frame + 1, 1);
    ASSERT_NE(back, nullptr);
    EXPECT_EQ(back->colorTransform()->alphaMultiplier, 256);
  }
  // The ghosts last a single frame: those of frame 6 go in frame 7, those of frame 22 in frame 23.
  EXPECT_EQ(removals(*clip),
            (std::vector<std::string>{"7:2", "7:3", "7:4", "7:5", "23:2", "23:3", "23:4", "23:5"}));
  // The seventh row of the table is left out: frame 6 shows the ghosts.
  EXPECT_EQ(placementAt(*clip, 5, 1)->matrix()->translateX, -10);
  EXPECT_EQ(placementAt(*clip, 38, 1)->matrix()->translateX, 10);
}

TEST(ScriptLetterEffects, TwitchFlaFortyKeyframesAndGenericXml) {
  TwitchEffect effect;
  ItemFlaDocument built(effect);
  const FlaSymbol* symbol = built.symbol("Twitch_FX0");
  ASSERT_NE(symbol, nullptr);
  const auto& layers = symbol->timeline()->layers();
  ASSERT_EQ(layers.size(), 2u);
  // The document has one keyframe more than the 39 frames of the movie clip. Keyframe 6 keeps the
  // table row that the clip leaves out, so the first ghosts are at keyframe 7 here and at frame 6
  // there.
  ASSERT_EQ(layers[0]->frames().size(), 40u);
  for (const auto& frame : layers[0]->frames()) EXPECT_EQ(frame->frameSpan(), 1);
  const CPicFrame& ghosts = *layers[0]->frames()[7];
  ASSERT_EQ(ghosts.sprites().size(), 5u);
  EXPECT_EQ(ghosts.sprites()[0]->name(), "ltr");
  EXPECT_EQ(ghosts.sprites()[4]->name(), "ghost4");
  EXPECT_EQ(ghosts.sprites()[4]->x(), -80);
  EXPECT_EQ(scriptLines(ghosts).at(0), "ghost1.dummyletter = ltr.dummyletter;");
  EXPECT_EQ(layers[0]->frames()[6]->sprites()[0]->y(), -10);
  EXPECT_EQ(scriptLines(*layers[1]->frames().at(0)), std::vector<std::string>{"gotoAndPlay(random(30));"});

  const std::string written = effectAttributes(effect, "twitch.xml");
  EXPECT_EQ(written.find("speed"), std::string::npos) << written;
  EXPECT_NE(written.find("apply_delay"), std::string::npos) << written;
}

// ---------------------------------------------------------------------------------------
// Typewrite

TEST(ScriptLetterEffects, TypewriteShowsTheCursorForOneDelay) {
  // The cursor stands alone in frames 0 to 5, half a second at 12 frames a second. In frame 6 it
  // is removed as the letter arrives and the clip stops.
  TypewriteEffect effect;
  ItemMovie built(effect, "typewrite");
  const DefineSpriteTag* clip = built.sprite(effect.effectClipId);
  ASSERT_NE(clip, nullptr);
  EXPECT_EQ(clip->frameCount(), 7);
  const PlaceObject2Tag* cursor = placementAt(*clip, 0, 2);
  ASSERT_NE(cursor, nullptr);
  EXPECT_EQ(cursor->characterId(), effect.cursorClipId);
  const PlaceObject2Tag* letter = placementAt(*clip, 6, 1);
  ASSERT_NE(letter, nullptr);
  EXPECT_EQ(letter->name, "ltr");
  const auto scripts = spriteScripts(*clip);
  ASSERT_EQ(scripts.size(), 1u);
  EXPECT_EQ(scripts[0].first, 6);
  // The letter's instance does not exist before frame 6, so the text waits in the clip's own
  // dummyletter and is handed on in the frame that places the letter.
  EXPECT_EQ(scriptText(*scripts[0].second), "push(\"ltr:dummyletter\",\"dummyletter\") getvar setvar stop");
  EXPECT_EQ(removals(*clip), std::vector<std::string>{"6:2"});
  const DefineSpriteTag* steady = built.sprite(effect.cursorClipId);
  ASSERT_NE(steady, nullptr);
  EXPECT_EQ(steady->frameCount(), 1);

  // The letter goes to the clip itself.
  const DefineSpriteTag* item = built.sprite(built.spriteId);
  ASSERT_NE(item, nullptr);
  // The item may set the text in any of its frames, so one match is enough. The target is the
  // effect clip ltr_0, whose own last script passes the letter further in.
  bool toClip = false;
  for (const auto& [frame, script] : spriteScripts(*item))
    toClip = toClip || scriptText(*script).find("\"ltr_0:dummyletter\",\"H\"") != std::string::npos;
  EXPECT_TRUE(toClip);

  TypewriteEffect blinking;
  blinking.cursorType = TypewriteEffect::kBoxBlink;
  ItemMovie blinks(blinking, "typewrite_blink");
  const DefineSpriteTag* blinkClip = blinks.sprite(blinking.cursorClipId);
  ASSERT_NE(blinkClip, nullptr);
  // A blinking cursor is a two-frame loop: the shape is placed in the first frame and its depth
  // emptied in the second. The steady one needs a single frame.
  EXPECT_EQ(blinkClip->frameCount(), 2);
  EXPECT_EQ(removals(*blinkClip), std::vector<std::string>{"1:1"});
}

TEST(ScriptLetterEffects, TypewriteXmlWordsAndColour) {
  TypewriteEffect effect;
  const std::string written = effectAttributes(effect, "typewrite.xml");
  EXPECT_NE(written.find("cursor_color=\"4294967295\" cursor_type=\"line"), std::string::npos) << written;
  struct Case {
    const char* attributes;
    int32_t type;
    uint32_t color;
  };
  // The first case gives the attributes in the opposite order to the writer, so reading may not
  // depend on order. The word "Box" with a capital is not matched and the type ends as kLine.
  const Case cases[] = {
      {"cursor_type=\"box_blink\" cursor_color=\"255\"", TypewriteEffect::kBoxBlink, 255},
      {"cursor_type=\"Box\"", TypewriteEffect::kLine, 0xFFFFFFFF},
      {"cursor_type=\"line_blink\" cursor_color=\"4294967295\"", TypewriteEffect::kLineBlink, 0xFFFFFFFF},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.attributes);
    // A fresh effect for each case keeps a value read earlier from hiding one that was not read.
    TypewriteEffect read;
    readEffectAttributes(read, c.attributes);
    EXPECT_EQ(read.cursorType, c.type);
    EXPECT_EQ(read.cursorColor, c.color);
  }
}

TEST(ScriptLetterEffects, TypewriteFlaSymbols) {
  TypewriteEffect effect;
  effect.cursorType = TypewriteEffect::kLineBlink;
  ItemFlaDocument built(effect);
  const FlaSymbol* shape = built.symbol("Typewrite_CursorShape0");
  const FlaSymbol* cursor = built.symbol("Typewrite_CursorAnim0");
  const FlaSymbol* clip = built.symbol("Typewrite_FX0");
  ASSERT_TRUE(shape && cursor && clip);
  EXPECT_EQ(shape->kind(), 3);
  EXPECT_EQ(cursor->timeline()->layers().at(0)->frames().size(), 2u);
  EXPECT_EQ(layerNames(*clip), (std::vector<std::string>{"Letter", "Cursor"}));
  const auto& letter = clip->timeline()->layers()[0]->frames();
  ASSERT_EQ(letter.size(), 2u);
  // Six frames without the letter, then its keyframe at index 6, the same frame in which the movie
  // clip places it.
  EXPECT_EQ(letter[0]->frameSpan(), 6);
  EXPECT_EQ(scriptLines(*letter[1]), (std::vector<std::string>{"ltr.dummyletter = dummyletter;", "stop();"}));
}

// ---------------------------------------------------------------------------------------
// Letter Field

TEST(ScriptLetterEffects, LetterFieldProgramsKeepTheirOffsets) {
  // Holds the branch distances in bytes for each script, in the order in which the branches occur.
  // The effect is made by a function so that the plain and the spinning kind pass through the same
  // checks.
  struct Case {
    std::function<std::unique_ptr<LetterFieldEffect>()> make;
    std::vector<int> setup;
    std::vector<int> fall;
    std::vector<int> recycle;
  };
  // Distances count from the end of the branch record. In the setup loop 241 leads out past the
  // back jump, and 262 goes back over the same 241 bytes and the 21 of the loop test. The spinning
  // kind has 4 more bytes in the loop, giving 245 and 266, and 25 more in the fall script, giving
  // 111 and 132. Any added record shifts both numbers.
  const Case cases[] = {
      {[] { return std::make_unique<LetterFieldEffect>(); }, {241, -262}, {86, -107}, {225, 171, -246}},
      {[] { return std::make_unique<LetterFieldSpinEffect>(); }, {245, -266}, {111, -132}, {229, 175, -250}},
  };
  for (const Case& c : cases) {
    std::unique_ptr<LetterFieldEffect> effect = c.make();
    SCOPED_TRACE(effect->name);
    ItemMovie built(*effect, effect->name == "Letter Field" ? "letter_field" : "letter_field_spin");
    const DefineSpriteTag* clip = built.sprite(effect->effectClipId);
    ASSERT_NE(clip, nullptr);
    EXPECT_EQ(clip->frameCount(), 10);
    const auto scripts = spriteScripts(*clip);
    // The letter copy and the setup come first, then the fall script in frame 1 and the recycling
    // in frame 2.
    ASSERT_EQ(scripts.size(), 4u);
    EXPECT_EQ(scriptText(*scripts[0].second),
              "push(\"ltr/ltr:dummyletter\",\"ltr:dummyletter\") getvar setvar");
    EXPECT_EQ(branchOffsets(*scripts[1].second), c.setup);
    EXPECT_EQ(scripts[2].first, 1);
    EXPECT_EQ(branchOffsets(*scripts[2].second), c.fall);
    EXPECT_EQ(scripts[3].first, 2);
    EXPECT_EQ(branchOffsets(*scripts[3].second), c.recycle);
    // This finds a branch that lands inside a record. One that lands on a record, but the wrong
    // one, passes here and is left to the branchMismatches checks below.
    for (const auto& [frame, script] : scripts) EXPECT_EQ(branchesOffRecords(*script), "");
    // The Part's offsets reach the records they are meant for.
    EXPECT_TRUE(effect->setupScript(24, 240).branchMismatches().empty());
    EXPECT_TRUE(effect->fallScript().branchMismatches().empty());
    EXPECT_TRUE(effect->recycleScript(24, 240).branchMismatches().empty());
    const PlaceObject2Tag* field = placementAt(*clip, 0, 2);
    ASSERT_NE(field, nullptr);
    EXPECT_EQ(field->name, "ltr2");
    // The copy from which the falling letters are duplicated waits one stage height, 4800 twips,
    // above the letter's place.
    EXPECT_EQ(field->matrix()->translateY, -240 * 20);
  }
}

// Kept as read; the builds hold the count.
TEST(ScriptLetterEffects, LetterFieldCountKeptOnReadAndHeldInTheBuild) {
  struct Case {
    const char* value;
    int32_t read;
    int32_t built;
  };
  // The build holds the count to 0 through 100: the largest int becomes 100 and -5 becomes 0,
  // while 8 and the limit 100 pass unchanged.
  for (const Case& c :
       {Case{"2147483647", 2147483647, 100}, Case{"-5", -5, 0}, Case{"8", 8, 8}, Case{"100", 100, 100}}) {
    SCOPED_TRACE(c.value);
    LetterFieldEffect effect;
    readEffectAttributes(effect, std::string("max_field=\"") + c.value + "\"");
    EXPECT_EQ(effect.maxField, c.read);
    EXPECT_EQ(heldForBuild(effect, effect.maxField), c.built);
  }
  // The spinning kind writes the same attributes in the same order as the plain one.
  LetterFieldSpinEffect spin;
  const std::string written = effectAttributes(spin, "letter_field.xml");
  EXPECT_NE(written.find("fade_speed=\"800\" field_color=\"65280\" max_field=\"8"), std::string::npos)
      << written;
}

TEST(ScriptLetterEffects, LetterFieldFlaScripts) {
  LetterFieldSpinEffect effect;
  ItemFlaDocument built(effect);
  const FlaSymbol* symbol = built.symbol("LetterFieldSpin_FX0");
  ASSERT_NE(symbol, nullptr);
  ASSERT_NE(built.symbol("LetterFieldSpin_Fade0"), nullptr);
  EXPECT_EQ(layerNames(*symbol).at(2), "Actions");
  // The name check before this throws if there are fewer than three layers, so the unchecked index
  // is in range here.
  const auto& actions = symbol->timeline()->layers()[2]->frames();
  ASSERT_EQ(actions.size(), 3u);
  EXPECT_EQ(scriptLines(*actions[0]).at(1), "maxltr = 8;");
  // The loop number serves as both name suffix and depth, so each duplicate has a depth of its
  // own; two at one depth would replace each other.
  EXPECT_EQ(scriptLines(*actions[0]).at(4), "\tduplicateMovieClip(\"ltr2\", \"dupltr\" add tmp, tmp);");
  // random(48) gives 0 to 47, so a copy lands between 24 pixels right and 23 pixels left of the
  // letter, about one font size to either side.
  EXPECT_EQ(scriptLines(*actions[0]).at(6),
            "setProperty(\"dupltr\" add tmp, _x, (Number((getProperty(\"ltr\", _x)))+24)-(random(48)));");
  EXPECT_EQ(actions[1]->label(), "doLoop");
  EXPECT_EQ(scriptLines(*actions[1]).at(3),
            "setProperty(\"dupltr\" add tmp, _rotation, (Number(random(360))));");
  // The limit is the stage height in pixels: a copy whose _y has passed 240 is recycled.
  EXPECT_EQ(scriptLines(*actions[2]).at(2), "if (getProperty(\"dupltr\" add tmp , _y) > 240) {");
  EXPECT_EQ(scriptLines(*actions[2]).back(), "gotoAndPlay(\"doLoop\");");
}

// ---------------------------------------------------------------------------------------
// Psychedelic

TEST(ScriptLetterEffects, Psychedelic1SwapClip) {
  // The swap clip holds six copies of the letter, invisible at first, and its script makes
  // randomly chosen ones visible. The effect clip shows that swap clip and passes the letter on to
  // it.
  Psychedelic1Effect effect;
  ItemMovie built(effect, "psychedelic1");
  const DefineSpriteTag* swap = built.sprite(effect.swapClipId);
  ASSERT_NE(swap, nullptr);
  EXPECT_EQ(swap->frameCount(), 7);
  const auto scripts = spriteScripts(*swap);
  ASSERT_EQ(scripts.size(), 1u);
  // The first branch leaves the loop, 42 bytes ahead; the second returns 61, which is those 42 and
  // the 19 bytes of the loop test.
  EXPECT_EQ(branchOffsets(*scripts[0].second), (std::vector<int>{42, -61}));
  EXPECT_EQ(branchesOffRecords(*scripts[0].second), "");
  EXPECT_TRUE(Psychedelic1Effect::swapScript().branchMismatches().empty());
  for (uint16_t depth = 1; depth <= 6; ++depth) {
    const PlaceObject2Tag* copy = placementAt(*swap, 0, depth);
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->name, "ltr" + std::to_string(depth));
    // Each copy starts fully transparent; without this the six would be seen together before the
    // script has chosen.
    EXPECT_EQ(copy->colorTransform()->alphaMultiplier, 0);
  }
  const DefineSpriteTag* clip = built.sprite(effect.effectClipId);
  ASSERT_NE(clip, nullptr);
  EXPECT_EQ(clip->frameCount(), 7);
  EXPECT_FALSE(hasStop(*clip));
}

TEST(ScriptLetterEffects, Psychedelic1FlaSwapAndLetterSymbols) {
  Psychedelic1Effect effect;
  ItemFlaDocument built(effect);
  const FlaSymbol* swap = built.symbol("Psychedelic1Swap_FX0");
  const FlaSymbol* clip = built.symbol("Psychedelic1_FX0");
  ASSERT_TRUE(swap && clip);
  const auto& layers = swap->timeline()->layers();
  ASSERT_EQ(layers.size(), 6u);
  EXPECT_EQ(layers[5]->frames().at(0)->frameSpan(), 7);
  EXPECT_EQ(layers[5]->frames()[0]->sprites().at(0)->name(), "ltr6");
  // random(30) gives 0 to 29, so the chosen copy gets an alpha of 70 to 99.
  EXPECT_EQ(scriptLines(*layers[5]->frames()[0]).at(4),
            "setProperty(\"ltr\" add rltr, _alpha, Number(random(30))+70);");
  const CPicFrame& letter = *clip->timeline()->layers().at(0)->frames().at(0);
  EXPECT_EQ(letter.sprites().at(0)->symbolId(), effect.swapClipId);
  // Each copy needs its own assignment, since the six are separate instances; line index 5 is the
  // one for ltr6.
  EXPECT_EQ(scriptLines(letter).at(5), "ltr.ltr6.dummyletter = ltr.dummyletter;");
}

TEST(ScriptLetterEffects, Psychedelic2FadesInQuarters) {
  Psychedelic2Effect effect;
  // At 12 frames a second 333 ms is 3.996 frames, which becomes a fade of 4 frames.
  effect.speedMs = 333;
  // Step k of n is 100 * k / n in whole numbers. Fading in ends at 100 and fading out at 0, and
  // thirds are cut off, so 200 / 3 gives 66.
  EXPECT_EQ(Psychedelic2Effect::fadeInAlphas(4), (std::vector<int32_t>{25, 50, 75, 100}));
  EXPECT_EQ(Psychedelic2Effect::fadeOutAlphas(4), (std::vector<int32_t>{75, 50, 25, 0}));
  EXPECT_EQ(Psychedelic2Effect::fadeOutAlphas(3), (std::vector<int32_t>{66, 33, 0}));
  ItemMovie built(effect, "psychedelic2");
  const DefineSpriteTag* clip = built.sprite(effect.effectClipId);
  ASSERT_NE(clip, nullptr);
  // Two fades of 4 frames and 3 further frames make 11.
  EXPECT_EQ(clip->frameCount(), 11);
  std::vector<std::string> alphas;
  for (const auto& [frame, script] : spriteScripts(*clip)) {
    EXPECT_EQ(branchesOffRecords(*script), "");
    const std::string text = scriptText(*script);
    // Property 6 is _alpha, and the text from that push to the end is the setting itself. Frames 2
    // and 3 hold the first two quarters; a script without it makes substr throw, which fails the
    // test.
    if (frame >= 2 && frame <= 3) alphas.push_back(text.substr(text.find("push(f6,")));
  }
  EXPECT_EQ(alphas, (std::vector<std::string>{"push(f6,25) setprop", "push(f6,50) setprop"}));
  bool labelled = false;
  // The label marks the frame where the first fade-in reaches 100: frames 2 to 5 hold 25, 50, 75
  // and 100. If there were several labels, the last one would decide the result.
  for (const FrameTag& entry : framedTags(*clip))
    if (dynamic_cast<const FrameLabelTag*>(entry.tag) != nullptr) labelled = entry.frame == 5;
  EXPECT_TRUE(labelled);
  const auto scripts = spriteScripts(*clip);
  const std::string last = scriptText(*scripts.back().second);
  // The last 12 characters are the final jump. It returns to the labelled frame, so the opening
  // fade-in plays once and the loop begins with a full copy.
  EXPECT_EQ(last.substr(last.size() - 12), "goto(5) play");

  ItemFlaDocument fla(effect);
  // The symbol of this effect also goes by the Psychedelic1 name, so it is looked up that way.
  const FlaSymbol* symbol = fla.symbol("Psychedelic1_FX0");
  ASSERT_NE(symbol, nullptr);
  const auto& layers = symbol->timeline()->layers();
  ASSERT_EQ(layers.size(), 8u);
  EXPECT_EQ(layers[0]->frames()[0]->frameSpan(), 11);
  const auto& keys = layers[7]->frames();
  ASSERT_EQ(keys.size(), 11u);
  EXPECT_EQ(keys[5]->label(), "loopback");
  EXPECT_EQ(scriptLines(*keys[5]).at(0), "setProperty(\"dupltr\" add tmp, _alpha, 100);");
  // While a new copy fades in, the one before it, tmp-1, fades out, and 75 is the first step of
  // fadeOutAlphas(4).
  EXPECT_EQ(scriptLines(*keys[6]).at(1), "setProperty(\"dupltr\" add (tmp-1), _alpha, 75);");
}

TEST(ScriptLetterEffects, PsychedelicSpeedZeroStillExports) {
  // A speed of 0 would give no fade frames and so no valid frame to loop to; the builds have to
  // come out with at least one frame.
  Psychedelic1Effect first;
  first.speedMs = 0;
  Psychedelic2Effect second;
  second.speedMs = 0;
  ItemMovie one(first, "psychedelic1_zero");
  ItemMovie two(second, "psychedelic2_zero");
  ASSERT_NE(one.sprite(first.swapClipId), nullptr);
  EXPECT_EQ(one.sprite(first.swapClipId)->frameCount(), 1);
  const DefineSpriteTag* clip = two.sprite(second.effectClipId);
  ASSERT_NE(clip, nullptr);
  // One fade frame at least: the label and the jump back agree.
  EXPECT_EQ(clip->frameCount(), 5);
  for (const auto& [frame, script] : spriteScripts(*clip)) EXPECT_EQ(branchesOffRecords(*script), "");
  ItemFlaDocument fla(second);
  EXPECT_NE(fla.symbol("Psychedelic1_FX0"), nullptr);
}

// ---------------------------------------------------------------------------------------
// Matrix

TEST(ScriptLetterEffects, MatrixSpritesAndTheirOffsets) {
  MatrixEffect effect;
  EXPECT_EQ(effect.durationFrames(), 45);
  EXPECT_EQ(effect.durationMs(), 45000);
  EXPECT_EQ(effect.extraText().size(), 63u);
  ItemMovie built(effect, "matrix");
  const DefineSpriteTag* code = built.sprite(effect.codeStringId);
  const DefineSpriteTag* column = built.sprite(effect.backgroundCodeStringId);
  const DefineSpriteTag* background = built.sprite(effect.backgroundId);
  const DefineSpriteTag* clip = built.sprite(effect.effectClipId);
  ASSERT_TRUE(code && column && background && clip);
  EXPECT_LT(effect.codeStringId, effect.backgroundCodeStringId);
  EXPECT_LT(effect.backgroundId, effect.effectClipId);
  EXPECT_EQ(code->frameCount(), 3);
  EXPECT_EQ(clip->frameCount(), 46);
  EXPECT_FALSE(hasStop(*clip));
  // Returns the branch distances of the first script in the given frame, checking the scripts
  // passed on the way. Without a script there it returns an empty list, so the comparison fails.
  // Fatal assertions cannot be used because the lambda returns a value.
  const auto offsetsOf = [](const DefineSpriteTag& sprite, int frame) {
    for (const auto& [at, script] : spriteScripts(sprite)) {
      EXPECT_EQ(branchesOffRecords(*script), "");
      if (at == frame) return branchOffsets(*script);
    }
    return std::vector<int>{};
  };
  // The distances depend on the byte length of each record between branch and target, so changing
  // a string or a number in these scripts can move several of them at once.
  EXPECT_EQ(offsetsOf(*code, 0), (std::vector<int>{42, -63, 25, 38, 20, 243, 41, 72, 28, 23, -262}));
  EXPECT_EQ(offsetsOf(*code, 1), (std::vector<int>{170, 20, -190, 75, 11, 6}));
  EXPECT_EQ(offsetsOf(*column, 0), (std::vector<int>{42, -63, 1, 431, 41, 232, 188, 23, -450}));
  EXPECT_EQ(offsetsOf(*column, 1), (std::vector<int>{170, 20, -190, 6}));
  EXPECT_EQ(offsetsOf(*background, 0), (std::vector<int>{182, -203}));

  // The stage size goes in as twips, 6400 by 4800, while the font size stays in pixels.
  const MatrixEffect::Measures m = MatrixEffect::measures(24, 320 * 20, 240 * 20);
  EXPECT_EQ(m.n, 40);
  EXPECT_TRUE(effect.codeStartScript(m).branchMismatches().empty());
  // The fall script has two forms, chosen by the flag, and the branches of each must reach their
  // own targets.
  EXPECT_TRUE(effect.codeFallScript(m, true).branchMismatches().empty());
  EXPECT_TRUE(effect.codeFallScript(m, false).branchMismatches().empty());
  EXPECT_TRUE(effect.backgroundStartScript(m).branchMismatches().empty());
  EXPECT_TRUE(effect.backgroundScript().branchMismatches().empty());
  // Without the stop the offsets stay: every branch lies after the left-out records.
  MatrixEffect running;
  running.stopCodeStrings = false;
  EXPECT_TRUE(running.backgroundStartScript(m).branchMismatches().empty());

  // The background runs behind the letters, a stage height up.
  const DefineSpriteTag* item = built.sprite(built.spriteId);
  ASSERT_NE(item, nullptr);
  const PlaceObject2Tag* behind = placementAt(*item, 0, 1);
  ASSERT_NE(behind, nullptr);
  EXPECT_EQ(behind->characterId(), effect.backgroundId);
  EXPECT_EQ(behind->matrix()->translateY, -4800);
}

TEST(ScriptLetterEffects, MatrixCountsKeptOnReadAndHeldInTheBuild) {
  MatrixEffect effect;
  readEffectAttributes(
      effect,
      "max_code_length=\"0\" max_code_columns=\"100000\" delay_passes=\"-3\" stop_code_strings=\"false\"");
  EXPECT_EQ(effect.maxCodeLength, 0);
  EXPECT_EQ(effect.maxCodeColumns, 100000);
  EXPECT_EQ(effect.delayPasses, -3);
  {
    // The guard changes the effect's own fields while it lives: 0 and -3 are raised to 1, and
    // 100000 is cut to 99. The block ends its life before the remaining checks.
    const HeldParameters held(&effect);
    EXPECT_EQ(effect.maxCodeLength, 1);
    EXPECT_EQ(effect.maxCodeColumns, 99);
    EXPECT_EQ(effect.delayPasses, 1);
  }
  EXPECT_FALSE(effect.stopCodeStrings);
  MatrixEffect defaults;
  const std::string written = effectAttributes(defaults, "matrix.xml");
  EXPECT_NE(written.find("code_color=\"65280\" max_code_length=\"15\" max_code_columns=\"10\" "
                         "delay_passes=\"3\" stop_code_strings=\"true"),
            std::string::npos)
      << written;
}

TEST(ScriptLetterEffects, MatrixFlaSymbols) {
  MatrixEffect effect;
  ItemFlaDocument built(effect);
  for (const char* name : {"Matrix_CodeString0", "Matrix_BgCodeString0", "Matrix_Bg0", "Matrix_FX0"})
    EXPECT_NE(built.symbol(name), nullptr) << name;
  const FlaSymbol* code = built.symbol("Matrix_CodeString0");
  ASSERT_NE(code, nullptr);
  const auto& scripts = code->timeline()->layers().at(2)->frames();
  ASSERT_EQ(scripts.size(), 3u);
  // Stage height less font size, written out as a sum in the script text rather than worked out
  // beforehand.
  EXPECT_EQ(scriptLines(*scripts[0]).at(10), "\tmaxdist = 240-24;");
  // The pass after the letter's puts it in its place, however short its column was.
  EXPECT_EQ(scriptLines(*scripts[0]).at(14), "\tsetProperty(\"ltr\", _y, 240);");
  // Each step up is one font size, with half a size more: fader 1 is at -36 and fader 2 at -60.
  EXPECT_EQ(scriptLines(*scripts[0]).at(20), "\tsetProperty( \"fader\"+i, _y, -(i*24)-12);");
  EXPECT_EQ(scriptLines(*scripts[1]).at(7), "\t\tdummyletter = _parent.tmp;");
  // Frame 2 in script text is the second keyframe, so the loop repeats the fall script and the
  // start script is not run again.
  EXPECT_EQ(scriptLines(*scripts[2]), std::vector<std::string>{"gotoAndPlay(2);"});
  const FlaSymbol* clip = built.symbol("Matrix_FX0");
  ASSERT_NE(clip, nullptr);
  const CPicFrame& keyframe = *clip->timeline()->layers().at(0)->frames().at(0);
  EXPECT_EQ(keyframe.frameSpan(), 46);
  // Minus 4800 twips is one stage height of 240 pixels above, as in the movie.
  EXPECT_EQ(keyframe.sprites().at(0)->y(), -4800);
}

}  // namespace
