// Letter-tween effects with jitter, pulses, blinks and bursting copies ("Bang", "Boggle",
// "Creatures", "Dance Beat", "Hickup", "Hickup Rotate", "Strobe", "Strobe 2"): the effect
// clip's frames, placements, removals and stop, the states it passes, the FLA symbols
// that stand for it, the XML attributes, and what the player shows.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "effects/EffectTestSupport.h"
#include "effects/LetterTweenTestSupport.h"
#include "effects/engine_own/NoneEffect.h"
#include "effects/shape_script/BangEffect.h"
#include "effects/shape_script/BoggleEffect.h"
#include "effects/shape_script/CreaturesEffect.h"
#include "effects/shape_script/DanceBeatEffect.h"
#include "effects/shape_script/HickupEffect.h"
#include "effects/shape_script/HickupRotateEffect.h"
#include "effects/shape_script/Strobe2Effect.h"
#include "effects/shape_script/StrobeEffect.h"
#include "engine/EffectXmlSupport.h"
#include "engine/ItemBuildFixture.h"
#include "fla/CPicFrame.h"
#include "fla/CPicLayer.h"
#include "fla/CPicSprite.h"
#include "fla/FlaDocument.h"
#include "fla/FlaDump.h"
#include "fla/FlaScript.h"
#include "fla/FlaSymbol.h"
#include "fla/FlaTimeline.h"
#include "foundation/xml/XmlReader.h"
#include "swf/DoActionTag.h"
#include "swf/PlaceObject2Tag.h"
#include "swf/RemoveObject2Tag.h"
#include "swf/SwfMatrix.h"
#include "swf/actions/ActionCode.h"
#include "swf/actions/ActionConstantPool.h"
#include "swf/actions/ActionPush.h"

using namespace quillora;
using namespace quillora::test;
namespace fs = std::filesystem;

namespace {

constexpr int kHiFontSize = 24;

// "Hi" (or another text) in Arial 24 on a 320 x 240 stage at 12 fps.
struct HiItem : ItemFixture {
  explicit HiItem(const std::string& text = "Hi") : ItemFixture(text) {
    source.layout.fontSize = kHiFontSize;
    EXPECT_TRUE(source.font.font.setSize(kHiFontSize));
    stageWidthPx = kStageWidthPx;
    stageHeightPx = kStageHeightPx;
  }
};

using Maker = std::function<std::unique_ptr<TextEffect>()>;

template <class Effect>
Maker make() {
  return [] { return std::unique_ptr<TextEffect>(std::make_unique<Effect>()); };
}

// The effect's clip, built into a movie on the stage and read back.
struct BuiltClip {
  std::unique_ptr<TextEffect> effect;
  std::unique_ptr<ReadMovie> movie;
  const DefineSpriteTag* clip = nullptr;
  fs::path path;
  int32_t durationFrames = 0;
};

BuiltClip buildClip(const Maker& maker, const std::string& name) {
  BuiltClip built;
  HiItem item;
  // The lengths at the movie's frame rate.
  FlaDocument rate(FlaFormat::V7);
  rate.setFrameRate(kFps);
  built.effect = maker();
  built.path = scratchFolder() / (name + ".swf");
  EXPECT_NE(item.writeMovie(*built.effect, built.path, 6, kItemX, kItemY), 0);
  built.movie = std::make_unique<ReadMovie>(built.path);
  built.clip = built.movie->sprite(built.effect->effectClipId);
  built.effect->swfTarget = nullptr;
  built.effect->flaTarget = &rate;
  built.durationFrames = built.effect->durationFrames();
  built.effect->flaTarget = nullptr;
  return built;
}

// What the clip does besides moving its objects, in order: new placements (depth, name),
// scripts (a text copy as such, others by their record count), removals and stops.
std::vector<std::string> clipEvents(const DefineSpriteTag& clip) {
  std::vector<std::string> events;
  for (const FrameTag& entry : framedTags(clip)) {
    const std::string at = std::to_string(entry.frame) + ":";
    if (const auto* place = dynamic_cast<const PlaceObject2Tag*>(entry.tag)) {
      if (!place->move) events.push_back(at + "place " + std::to_string(place->depth) + " " + place->name);
    } else if (const auto* remove = dynamic_cast<const RemoveObject2Tag*>(entry.tag)) {
      events.push_back(at + "remove " + std::to_string(remove->depth));
    } else if (const auto* script = dynamic_cast<const DoActionTag*>(entry.tag)) {
      const auto& actions = script->actions();
      if (actions.size() == 1 && actions[0]->actionCode() == ActionCode::Stop) {
        events.push_back(at + "stop");
        continue;
      }
      const auto* push = actions.empty() ? nullptr : dynamic_cast<const ActionPush*>(actions[0].get());
      if (push != nullptr && actions.size() == 3 && push->entries.size() == 2) {
        events.push_back(at + "copy " + push->entries[0].text + " = " + push->entries[1].text);
        continue;
      }
      events.push_back(at + "script of " + std::to_string(actions.size()));
    }
  }
  return events;
}

std::vector<std::string> copyPlacement(int frame, int depth, const std::string& name) {
  const std::string at = std::to_string(frame) + ":";
  return {at + "place " + std::to_string(depth) + " " + name,
          at + "copy " + name + ":dummyletter = ltr:dummyletter"};
}

std::vector<std::string> joined(std::initializer_list<std::vector<std::string>> parts) {
  std::vector<std::string> all;
  for (const auto& part : parts) all.insert(all.end(), part.begin(), part.end());
  return all;
}

struct ClipCase {
  const char* label;
  Maker make;
  int clipFrames;
  int32_t durationFrames;
  int32_t durationMs;
  std::vector<std::string> events;
};

template <class Effect>
Maker atSpeed(int32_t speedMs) {
  return [speedMs] {
    auto effect = std::make_unique<Effect>();
    effect->speedMs = speedMs;
    return std::unique_ptr<TextEffect>(std::move(effect));
  };
}

const std::vector<ClipCase>& clipCases() {
  static const std::vector<ClipCase> cases = {
      // K = 12 jitter frames, Z = 4 frames each way.
      {"Boggle", make<BoggleEffect>(), 21, 20, 1600, {"0:place 1 ltr", "20:stop"}},
      // F = 6: waves placed in frames 0, 5 and 11, each copy gone when at rest.
      {"Creatures", make<CreaturesEffect>(), 19, 18, 1500,
       joined({{"0:place 1 ltr"},
               copyPlacement(0, 2, "copy1"),
               copyPlacement(5, 3, "copy2"),
               copyPlacement(5, 4, "copy3"),
               {"7:remove 2"},
               copyPlacement(11, 5, "copy4"),
               copyPlacement(11, 6, "copy5"),
               {"12:remove 3", "12:remove 4", "18:remove 5", "18:remove 6", "18:stop"}})},
      // F = 5, T = 1; it loops, so no stop.
      {"Dance Beat", make<DanceBeatEffect>(), 6, 5, 400, {"0:place 1 ltr"}},
      // F = 2: T = 0, the beat starts at 90 %.
      {"Dance Beat F=2", atSpeed<DanceBeatEffect>(200), 3, 2, 200, {"0:place 1 ltr"}},
      {"Hickup", make<HickupEffect>(), 16, 15, 1000, {"0:place 1 ltr", "15:stop"}},
      // D = 0: each pulse shows its start for a frame, then the letter's own size.
      {"Hickup D=0", atSpeed<HickupEffect>(0), 6, 5, 0, {"0:place 1 ltr", "5:stop"}},
      {"Hickup Rotate", make<HickupRotateEffect>(), 41, 40, 3000, {"0:place 1 ltr", "40:stop"}},
      {"Hickup Rotate D=0", atSpeed<HickupRotateEffect>(0), 5, 4, 0, {"0:place 1 ltr", "4:stop"}},
      // f = 1: eighteen steps of two frames.
      {"Strobe", make<StrobeEffect>(), 37, 36, 1800, {"0:place 1 ltr", "36:stop"}},
      // Speed 0 still gives every step a frame.
      {"Strobe speed 0", atSpeed<StrobeEffect>(0), 19, 18, 0, {"0:place 1 ltr", "18:stop"}},
      {"Strobe 2", make<Strobe2Effect>(), 5, 4, 200, {"0:place 1 ltr"}},
      // F = 12: the copies fly in frames 0 to 12 and go with the stop in frame 13.
      {"Bang",
       make<BangEffect>(),
       14,
       13,
       1000,
       {"0:place 1 ltr", "0:place 2 bltr1", "0:script of 15", "0:place 3 bltr2", "0:script of 15",
        "0:place 4 bltr3", "0:script of 15", "0:place 5 bltr4", "0:script of 15", "13:remove 2",
        "13:remove 3", "13:remove 4", "13:remove 5", "13:stop"}},
  };
  return cases;
}

TEST(BeatStrobeEffects, EffectClipHasItsFramesPlacementsAndStop) {
  for (const ClipCase& c : clipCases()) {
    SCOPED_TRACE(c.label);
    BuiltClip built = buildClip(c.make, std::string("BeatStrobe_Clip_") + c.label);
    ASSERT_NE(built.clip, nullptr);
    EXPECT_EQ(built.clip->frameCount(), c.clipFrames);
    EXPECT_EQ(clipEvents(*built.clip), c.events);
    EXPECT_EQ(built.durationFrames, c.durationFrames);
    EXPECT_EQ(built.effect->durationMs(), c.durationMs);
  }
}

struct Scale {
  int frame;
  int32_t scale;
};

// The letter's size (both axes) in the frames given.
void expectScales(const DefineSpriteTag& clip, const std::vector<Scale>& expected) {
  const std::vector<LetterState> states = clipStates(clip);
  for (const Scale& e : expected) {
    SCOPED_TRACE("frame " + std::to_string(e.frame));
    ASSERT_LT(e.frame, static_cast<int>(states.size()));
    EXPECT_EQ(states[static_cast<size_t>(e.frame)].scaleX, e.scale);
    EXPECT_EQ(states[static_cast<size_t>(e.frame)].scaleY, e.scale);
  }
}

TEST(BeatStrobeEffects, HickupPulsesStartAndEndAtTheirSizes) {
  // D = 2: pulse j starts in frame 3 (j - 1) at its start size and swells to twice it.
  BuiltClip hickup = buildClip(make<HickupEffect>(), "BeatStrobe_HickupPulses");
  ASSERT_NE(hickup.clip, nullptr);
  expectScales(*hickup.clip, {{0, 32768},
                              {2, 65536},
                              {3, 39322},
                              {5, 78643},
                              {6, 49152},
                              {8, 98304},
                              {9, 58982},
                              {11, 117965},
                              {12, 65536},
                              {14, 131072},
                              {15, 65536}});

  // D = 6: every swell turns half a turn from upright; the letter turns back in frames 35
  // to 40 while it shrinks from twice its size.
  BuiltClip rotate = buildClip(make<HickupRotateEffect>(), "BeatStrobe_HickupRotate");
  ASSERT_NE(rotate.clip, nullptr);
  std::vector<const SwfMatrix*> byFrame(static_cast<size_t>(rotate.clip->frameCount()), nullptr);
  for (const FrameTag& entry : framedTags(*rotate.clip))
    if (const auto* place = dynamic_cast<const PlaceObject2Tag*>(entry.tag))
      if (place->matrix() != nullptr) byFrame[static_cast<size_t>(entry.frame)] = place->matrix();
  for (const int upright : {0, 7, 14, 21, 28}) {
    ASSERT_NE(byFrame[static_cast<size_t>(upright)], nullptr) << upright;
    EXPECT_FALSE(byFrame[static_cast<size_t>(upright)]->hasRotate) << upright;
  }
  // Half way through a swell the letter stands on its side.
  ASSERT_NE(byFrame[3], nullptr);
  EXPECT_TRUE(byFrame[3]->hasRotate);
  ASSERT_NE(byFrame[37], nullptr);
  EXPECT_TRUE(byFrame[37]->hasRotate);
  // Twice its size, upside down (the cosine of 180 degrees rounds a unit short).
  EXPECT_EQ(clipStates(*rotate.clip)[34].scaleX, -131071);
  expectScales(*rotate.clip, {{40, 65536}});
}

TEST(BeatStrobeEffects, DanceBeatJumpsBetweenThreeSizesWithoutMoving) {
  BuiltClip beat = buildClip(make<DanceBeatEffect>(), "BeatStrobe_DanceBeat");
  ASSERT_NE(beat.clip, nullptr);
  expectScales(*beat.clip, {{0, 65536}, {1, 58982}, {4, 58982}, {5, 39322}});
  for (const FrameTag& entry : framedTags(*beat.clip)) {
    const auto* place = dynamic_cast<const PlaceObject2Tag*>(entry.tag);
    if (place == nullptr) continue;
    if (const SwfMatrix* m = place->matrix()) {
      EXPECT_EQ(m->translateX, 0);
      EXPECT_EQ(m->translateY, 0);
    }
  }
  EXPECT_EQ(beat.effect->applyUnit, TextEffect::kWord);
}

TEST(BeatStrobeEffects, StrobeBlinksThroughItsSizesAndEndsVisible) {
  BuiltClip strobe = buildClip(make<StrobeEffect>(), "BeatStrobe_Strobe");
  ASSERT_NE(strobe.clip, nullptr);
  const std::vector<LetterState> states = clipStates(*strobe.clip);
  // Step 3 ends 19.5 x 3.8 wide and invisible, step 6 at 25 x 25 and visible.
  EXPECT_EQ(states[6], (LetterState{0, 0, 1277952, 249037, 0}));
  EXPECT_EQ(states[12], (LetterState{0, 0, 1638400, 1638400, 256}));
  EXPECT_EQ(states[36], (LetterState{0, 0, 65536, 65536, 256}));

  BuiltClip fade = buildClip(make<Strobe2Effect>(), "BeatStrobe_Strobe2");
  ASSERT_NE(fade.clip, nullptr);
  const std::vector<LetterState> fades = clipStates(*fade.clip);
  std::vector<int32_t> alphas;
  for (const LetterState& s : fades) alphas.push_back(s.alpha);
  EXPECT_EQ(alphas, (std::vector<int32_t>{256, 128, 0, 128, 256}));
}

TEST(BeatStrobeEffects, BoggleJittersRightAndDownThenZoomsFromItsPlace) {
  BuiltClip boggle = buildClip(make<BoggleEffect>(), "BeatStrobe_Boggle");
  ASSERT_NE(boggle.clip, nullptr);
  const std::vector<LetterState> states = clipStates(*boggle.clip);
  ASSERT_EQ(states.size(), 21u);
  std::set<std::pair<int32_t, int32_t>> places;
  for (int frame = 1; frame <= 12; ++frame) {
    const LetterState& s = states[static_cast<size_t>(frame)];
    EXPECT_GE(s.x, 0);
    EXPECT_LE(s.x, 240);
    EXPECT_GE(s.y, 0);
    EXPECT_LE(s.y, 240);
    EXPECT_EQ(s.scaleX, 65536);
    places.insert({s.x, s.y});
  }
  EXPECT_GT(places.size(), 1u) << "the letter moves about";
  // The jitter moves only translate.
  for (const FrameTag& entry : framedTags(*boggle.clip)) {
    const auto* place = dynamic_cast<const PlaceObject2Tag*>(entry.tag);
    if (place != nullptr && entry.frame >= 1 && entry.frame <= 12) {
      ASSERT_NE(place->matrix(), nullptr);
      EXPECT_FALSE(place->matrix()->hasScale);
    }
  }
  EXPECT_EQ(states[16], (LetterState{0, 0, 20 * 65536, 20 * 65536, 51}));
  EXPECT_EQ(states[13].x, 0);
  EXPECT_EQ(states[13].y, 0);
  EXPECT_EQ(states[20], (LetterState{0, 0, 65536, 65536, 256}));
}

// The placement script of copy n: the copy is told the letter and given one random scale
// of 50 to 89 % in both axes.
TEST(BeatStrobeEffects, BangCopiesFlyOutAndGetTheirScaleScript) {
  BuiltClip bang = buildClip(make<BangEffect>(), "BeatStrobe_Bang");
  ASSERT_NE(bang.clip, nullptr);
  auto* effect = dynamic_cast<BangEffect*>(bang.effect.get());
  ASSERT_NE(effect, nullptr);
  // Copies fly (S = 24) to (-960, -720), (-960, 720), (480, -480) and (480, 480).
  const int32_t ends[][2] = {{-960, -720}, {-960, 720}, {480, -480}, {480, 480}};
  for (int n = 0; n < BangEffect::kCopies; ++n) {
    SCOPED_TRACE(n + 1);
    const DefineSpriteTag* copy = bang.movie->sprite(effect->copyAnimationIds[n]);
    ASSERT_NE(copy, nullptr);
    EXPECT_LT(copy->getId(), bang.clip->getId());
    EXPECT_EQ(copy->frameCount(), 13);
    EXPECT_EQ(stopFrames(*copy), std::vector<int>{12});
    const LetterState end = clipStates(*copy).back();
    EXPECT_EQ(end.x, ends[n][0]);
    EXPECT_EQ(end.y, ends[n][1]);
    EXPECT_EQ(end.alpha, 0);
  }
  const std::vector<LetterState> letter = clipStates(*bang.clip);
  EXPECT_EQ(letter.front(), (LetterState{0, 0, 655, 655, 77}));
  EXPECT_EQ(letter.back(), (LetterState{0, 0, 65536, 65536, 256}));

  int scripts = 0;
  for (const FrameTag& entry : framedTags(*bang.clip)) {
    const auto* script = dynamic_cast<const DoActionTag*>(entry.tag);
    if (script == nullptr || script->actions().size() != 15) continue;
    const std::string name = "bltr" + std::to_string(++scripts);
    SCOPED_TRACE(name);
    std::vector<uint8_t> codes;
    for (const auto& action : script->actions()) codes.push_back(action->actionCode());
    EXPECT_EQ(codes,
              (std::vector<uint8_t>{ActionCode::ConstantPool, ActionCode::Push, ActionCode::GetVariable,
                                    ActionCode::SetVariable, ActionCode::Push, ActionCode::RandomNumber,
                                    ActionCode::Push, ActionCode::Add2, ActionCode::SetVariable,
                                    ActionCode::Push, ActionCode::GetVariable, ActionCode::SetProperty,
                                    ActionCode::Push, ActionCode::GetVariable, ActionCode::SetProperty}));
    const auto* pool = dynamic_cast<const ActionConstantPool*>(script->actions()[0].get());
    ASSERT_NE(pool, nullptr);
    EXPECT_EQ(pool->constants,
              (std::vector<std::string>{name + "/ltr:dummyletter", "ltr:dummyletter", "bng", name}));
    const auto* spread = dynamic_cast<const ActionPush*>(script->actions()[4].get());
    ASSERT_NE(spread, nullptr);
    ASSERT_EQ(spread->entries.size(), 2u);
    EXPECT_EQ(spread->entries[1].integer, 40u);
    const auto* xscale = dynamic_cast<const ActionPush*>(script->actions()[9].get());
    ASSERT_NE(xscale, nullptr);
    ASSERT_EQ(xscale->entries.size(), 3u);
    EXPECT_EQ(xscale->entries[1].type, 1);
    EXPECT_EQ(xscale->entries[1].floatValue, 2.0f);
  }
  EXPECT_EQ(scripts, 4);
}

// The FLA symbol of an item, built on a document of the stage.
struct BuiltSymbols {
  std::unique_ptr<FlaDocument> document = std::make_unique<FlaDocument>(FlaFormat::V7);
  std::unique_ptr<TextEffect> effect;
  HiItem item;
  const FlaSymbol* clip = nullptr;

  explicit BuiltSymbols(const Maker& maker) {
    document->setFrameRate(kFps);
    document->setSize(kStageWidthPx, kStageHeightPx, FlaDocument::kPixels);
    item.fonts.addFlaLetterSymbols(*document);
    effect = maker();
    EXPECT_NE(effect->buildFlaItem(item.item, item.source, *document), 0);
    clip = document->findSymbol(effect->effectClipId);
  }
  const FlaSymbol* named(const std::string& name) const {
    for (const auto& symbol : document->symbols())
      if (symbol->name() == name) return symbol.get();
    return nullptr;
  }
};

// One line per keyframe of each layer: "layer name: span [tween] [name] [script...]".
std::vector<std::string> keyframeLines(const FlaSymbol& symbol) {
  std::vector<std::string> lines;
  for (const auto& layer : symbol.timeline()->layers()) {
    if (layer->frames().empty()) lines.push_back(layer->name() + ": empty");
    for (const auto& frame : layer->frames()) {
      std::ostringstream line;
      line << layer->name() << ": " << frame->frameSpan();
      if (frame->motionTween() != 0) line << " tween " << int{frame->tweenOptions()};
      for (const auto& instance : frame->sprites())
        if (!instance->name().empty()) line << " \"" << instance->name() << "\"";
      for (const std::string& script : frame->script().lines()) line << " | " << script;
      lines.push_back(line.str());
    }
  }
  return lines;
}

struct SymbolCase {
  const char* label;
  Maker make;
  std::string name;
  std::vector<std::string> keyframes;
};

std::vector<std::string> repeated(int count, const std::string& line) {
  return std::vector<std::string>(static_cast<size_t>(count), line);
}

TEST(BeatStrobeEffects, FlaSymbolsStandForTheClips) {
  const std::string hickupPulse = "Letter: 2 tween 2";
  const std::string rotatePulse = "Letter: 6 tween 6";
  const std::vector<SymbolCase> cases = {
      {"Boggle", make<BoggleEffect>(), "Boggle_FX0",
       joined({repeated(12, "Letter: 1 \"ltr\""),
               {"Letter: 4 tween 2 \"ltr\"", "Letter: 4 tween 2 \"ltr\"", "Letter: 1 | stop();"}})},
      {"Creatures",
       make<CreaturesEffect>(),
       "Creatures_FX0",
       {"Letter: 6 tween 6 \"ltr\"", "Letter: 12", "Letter: 1 | stop();",
        "Layer 2: 6 tween 6 \"copy1\" | copy1.dummyletter = ltr.dummyletter;", "Layer 2: 1", "Layer 3: 5",
        "Layer 3: 6 tween 6 \"copy2\" | copy2.dummyletter = ltr.dummyletter;", "Layer 3: 1", "Layer 4: 5",
        "Layer 4: 6 tween 6 \"copy3\" | copy3.dummyletter = ltr.dummyletter;", "Layer 4: 1", "Layer 5: 11",
        "Layer 5: 6 tween 6 \"copy4\" | copy4.dummyletter = ltr.dummyletter;", "Layer 5: 1", "Layer 6: 11",
        "Layer 6: 6 tween 6 \"copy5\" | copy5.dummyletter = ltr.dummyletter;", "Layer 6: 1"}},
      {"Dance Beat",
       make<DanceBeatEffect>(),
       "DanceBeat_FX0",
       {"Layer 1: empty", "Letter: 1 \"ltr\"", "Letter: 4 \"ltr\"", "Letter: 1"}},
      {"Hickup",
       make<HickupEffect>(),
       "Hickup_FX0",
       {"Letter: 2 tween 2 \"ltr\"", "Letter: 1", hickupPulse, "Letter: 1", hickupPulse, "Letter: 1",
        hickupPulse, "Letter: 1", hickupPulse, "Letter: 1", "Letter: 1 | stop();"}},
      {"Hickup Rotate",
       make<HickupRotateEffect>(),
       "HickupRotate_FX0",
       {"Letter: 6 tween 6 \"ltr\"", "Letter: 1", rotatePulse, "Letter: 1", rotatePulse, "Letter: 1",
        rotatePulse, "Letter: 1", rotatePulse, rotatePulse, "Letter: 1 | stop();"}},
      {"Strobe", make<StrobeEffect>(), "Strobe_FX0",
       joined({{"Letter: 2 tween 2 \"ltr\""}, repeated(17, "Letter: 2 tween 2"), {"Letter: 1 | stop();"}})},
      {"Strobe 2",
       make<Strobe2Effect>(),
       "Strobe2_FX0",
       {"Letter: 2 tween 4 \"ltr\"", "Letter: 2 tween 4", "Letter: 1"}},
      {"Bang",
       make<BangEffect>(),
       "Bang_FX0",
       {"Letter: 12 tween 2 \"ltr\"", "Letter: 1 | stop();",
        "Layer 2: 12 \"bltr1\" | bltr1.ltr.dummyletter = ltr.dummyletter; | bng = random(40) + 50; | "
        "setProperty(\"bltr1\", _xscale, bng); | setProperty(\"bltr1\", _yscale, bng);",
        "Layer 3: 12 \"bltr2\" | bltr2.ltr.dummyletter = ltr.dummyletter; | bng = random(40) + 50; | "
        "setProperty(\"bltr2\", _xscale, bng); | setProperty(\"bltr2\", _yscale, bng);",
        "Layer 4: 12 \"bltr3\" | bltr3.ltr.dummyletter = ltr.dummyletter; | bng = random(40) + 50; | "
        "setProperty(\"bltr3\", _xscale, bng); | setProperty(\"bltr3\", _yscale, bng);",
        "Layer 5: 12 \"bltr4\" | bltr4.ltr.dummyletter = ltr.dummyletter; | bng = random(40) + 50; | "
        "setProperty(\"bltr4\", _xscale, bng); | setProperty(\"bltr4\", _yscale, bng);"}},
  };
  for (const SymbolCase& c : cases) {
    SCOPED_TRACE(c.label);
    BuiltSymbols built(c.make);
    ASSERT_NE(built.clip, nullptr);
    EXPECT_EQ(built.clip->name(), c.name);
    EXPECT_EQ(keyframeLines(*built.clip), c.keyframes);
  }
}

TEST(BeatStrobeEffects, FlaKeyframesShowTheirStates) {
  // Hickup Rotate's tenth keyframe (the last swell) turns one way; the ninth does not say.
  BuiltSymbols rotate(make<HickupRotateEffect>());
  ASSERT_NE(rotate.clip, nullptr);
  const auto& frames = rotate.clip->timeline()->layers()[0]->frames();
  ASSERT_EQ(frames.size(), 11u);
  EXPECT_EQ(frames[9]->rotateDirection(), 2);
  EXPECT_EQ(frames[8]->rotateDirection(), 0);
  // Keyframe 2 shows the first swell's end: twice half size, half a turn.
  EXPECT_EQ(flaState(*frames[1]->sprites()[0]).scaleX, -65535);

  // Dance Beat's second and third keyframes: 90 % and 60 % without moving.
  BuiltSymbols beat(make<DanceBeatEffect>());
  ASSERT_NE(beat.clip, nullptr);
  const auto& letter = beat.clip->timeline()->layers()[1]->frames();
  ASSERT_EQ(letter.size(), 3u);
  EXPECT_EQ(flaState(*letter[1]->sprites()[0]), (LetterState{0, 0, 58982, 58982, 256}));
  EXPECT_EQ(flaState(*letter[2]->sprites()[0]), (LetterState{0, 0, 39322, 39322, 256}));

  // Bang's copy animations: one tween from the letter's place to the end, gone; the FLA
  // side shears the right-hand copies the other way.
  BuiltSymbols bang(make<BangEffect>());
  for (int n = 1; n <= 4; ++n) {
    SCOPED_TRACE(n);
    const FlaSymbol* copy = bang.named("Bang_Anim" + std::to_string(n) + "FX0");
    ASSERT_NE(copy, nullptr);
    ASSERT_EQ(copy->timeline()->layers().size(), 1u);
    const auto& keys = copy->timeline()->layers()[0]->frames();
    ASSERT_EQ(keys.size(), 2u);
    EXPECT_EQ(keys[0]->frameSpan(), 12);
    EXPECT_EQ(keys[0]->tweenOptions(), 6);
    EXPECT_EQ(keys[0]->sprites()[0]->name(), "ltr");
    EXPECT_EQ(keys[1]->script().lines(), std::vector<std::string>{"stop();"});
    const CPicSprite& end = *keys[1]->sprites()[0];
    EXPECT_EQ(flaState(end).alpha, 0);
    // Sheared by 80 degrees: the x axis turned, the y axis not.
    const int32_t skew = end.matrix().rotateSkew0;
    EXPECT_EQ(skew > 0, n <= 2) << skew;
  }
}

TEST(BeatStrobeEffects, AttributesRoundTripInTheirOrder) {
  const struct {
    const char* label;
    Maker make;
    std::string written;
  } cases[] = {
      {"Bang", make<BangEffect>(), "letter\" apply_delay=\"500\" display=\"left_to_right\" speed=\"1000"},
      {"Boggle", make<BoggleEffect>(), "letter\" apply_delay=\"200\" display=\"left_to_right\" shake=\"1000"},
      {"Creatures", make<CreaturesEffect>(),
       "letter\" apply_delay=\"500\" display=\"left_to_right\" speed=\"500"},
      {"Dance Beat", make<DanceBeatEffect>(),
       "word\" apply_delay=\"500\" display=\"left_to_right\" speed=\"400"},
      {"Hickup", make<HickupEffect>(), "letter\" apply_delay=\"500\" display=\"left_to_right\" speed=\"200"},
      {"Hickup Rotate", make<HickupRotateEffect>(),
       "letter\" apply_delay=\"500\" display=\"left_to_right\" speed=\"500"},
      {"Strobe", make<StrobeEffect>(), "letter\" apply_delay=\"500\" display=\"left_to_right\" speed=\"100"},
      {"Strobe 2", make<Strobe2Effect>(),
       "letter\" apply_delay=\"500\" display=\"left_to_right\" speed=\"100"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.label);
    auto effect = c.make();
    const std::string written = effectAttributes(*effect, "BeatStrobe_Attributes.xml");
    EXPECT_EQ(written, "\" apply=\"" + c.written);
    // Read back into an effect at other values, it takes every value again.
    auto other = c.make();
    auto* tween = dynamic_cast<StepTableEffect*>(other.get());
    ASSERT_NE(tween, nullptr);
    tween->speedMs = 7;
    other->applyDelayMs = 9;
    readEffectAttributes(*other, written.substr(2) + "\"");
    EXPECT_EQ(effectAttributes(*other, "BeatStrobe_Attributes.xml"), written);
  }
}

TEST(BeatStrobeEffects, BoggleZoomTimeIsNeitherSavedNorReadButCopied) {
  BoggleEffect boggle;
  boggle.zoomMs = 600;
  boggle.speedMs = 500;
  // Shake 6 frames and two zooms of 7 frames.
  FlaDocument rate(FlaFormat::V7);
  rate.setFrameRate(kFps);
  boggle.flaTarget = &rate;
  EXPECT_EQ(boggle.durationFrames(), 20);
  EXPECT_EQ(boggle.durationMs(), 1700);
  const auto copy = boggle.clone();
  EXPECT_EQ(dynamic_cast<const BoggleEffect&>(*copy).zoomMs, 600);
  readEffectAttributes(boggle, "speed=\"3000\" zoom=\"50\" shake=\"400\"");
  EXPECT_EQ(boggle.speedMs, 400);
  EXPECT_EQ(boggle.zoomMs, 600);
  boggle.setDefaults();
  EXPECT_EQ(boggle.zoomMs, BoggleEffect::kDefaultZoomMs);
  boggle.flaTarget = nullptr;
}

// Frames the player shows (its numbering): the item's sprite starts in frame 1.
TEST(BeatStrobeEffects, PlayerShowsCopiesAndKeepsTheLoopsGoing) {
  const auto tools = swfCheckTools();
  if (!tools) GTEST_SKIP() << "the SWF checking tools are not installed";
  const fs::path folder = scratchFolder();
  const std::vector<int> loopFrames = {30, 31, 32, 33, 34, 35, 36, 37, 38, 39, 40};
  const struct {
    const char* name;
    Maker make;
    std::vector<int> frames;
  } cases[] = {
      // Half way through the burst, and after the end.
      {"Bang", make<BangEffect>(), {7, 25}},
      // The letter at rest, the third wave sheared wide; and after the end.
      {"Creatures", make<CreaturesEffect>(), {13, 25}},
      {"DanceBeat", make<DanceBeatEffect>(), loopFrames},
      {"Strobe2", make<Strobe2Effect>(), loopFrames},
      // Step 8 ends visible at six times the size.
      {"Strobe", make<StrobeEffect>(), {17, 45}},
  };
  std::vector<BatchJob> jobs;
  // One letter, so that the letter's own state does not hide its copies'.
  for (const auto& c : cases) {
    HiItem item("H");
    auto effect = c.make();
    const fs::path path = folder / (std::string("BeatStrobe_Play") + c.name + ".swf");
    ASSERT_NE(item.writeMovie(*effect, path, 6, kItemX, kItemY), 0) << c.name;
    jobs.push_back({path, c.frames});
  }
  HiItem noneItem("H");
  NoneEffect none;
  const fs::path nonePath = folder / "BeatStrobe_PlayNone.swf";
  ASSERT_NE(noneItem.writeMovie(none, nonePath, 6, kItemX, kItemY), 0);
  jobs.push_back({nonePath, {20}});
  const std::vector<BatchResult> played = renderBatch(jobs);
  ASSERT_EQ(played.size(), jobs.size());
  ASSERT_TRUE(played.back().ok) << played.back().failure;
  const RenderedFrame& rest = played.back().frames.at(0);
  const auto restBox = inkBox(rest);
  ASSERT_TRUE(restBox);
  const int restWidth = (*restBox)[2] - (*restBox)[0];
  const int restHeight = (*restBox)[3] - (*restBox)[1];
  const auto result = [&](const char* name) -> const BatchResult& {
    for (size_t i = 0; i < std::size(cases); ++i)
      if (std::string(cases[i].name) == name) return played[i];
    return played.back();
  };

  // Bang: the four copies spread the ink well beyond the letters on both sides.
  const BatchResult& bang = result("Bang");
  ASSERT_TRUE(bang.ok) << bang.failure;
  const auto burst = inkBox(bang.frames.at(0));
  ASSERT_TRUE(burst);
  EXPECT_LT((*burst)[0], (*restBox)[0] - 8);
  EXPECT_GT((*burst)[3] - (*burst)[1], restHeight + 12);
  EXPECT_EQ(bang.frames.at(1).rgb, rest.rgb) << "ends as \"[None]\" leaves the text";

  // Creatures: the letter is at rest while copies 4 and 5 shear out to both sides; shown
  // blank, the ink would keep to the letter's box.
  const BatchResult& creatures = result("Creatures");
  ASSERT_TRUE(creatures.ok) << creatures.failure;
  const auto wave = inkBox(creatures.frames.at(0));
  ASSERT_TRUE(wave);
  EXPECT_GT((*wave)[2] - (*wave)[0], restWidth + restHeight / 2);
  EXPECT_EQ(creatures.frames.at(1).rgb, rest.rgb) << "ends as \"[None]\" leaves the text";

  // Strobe: blown up and visible in the middle, at rest at the end.
  const BatchResult& strobe = result("Strobe");
  ASSERT_TRUE(strobe.ok) << strobe.failure;
  const auto blown = inkBox(strobe.frames.at(0));
  ASSERT_TRUE(blown);
  EXPECT_GT((*blown)[2] - (*blown)[0], 4 * restWidth);
  EXPECT_EQ(strobe.frames.at(1).rgb, rest.rgb) << "ends as \"[None]\" leaves the text";

  // The loops go on long after their length: the picture changes and ink stays.
  for (const char* name : {"DanceBeat", "Strobe2"}) {
    SCOPED_TRACE(name);
    const BatchResult& loop = result(name);
    ASSERT_TRUE(loop.ok) << loop.failure;
    std::set<std::vector<uint8_t>> pictures;
    int inked = 0;
    for (const RenderedFrame& frame : loop.frames) {
      pictures.insert(frame.rgb);
      if (inkBox(frame)) ++inked;
    }
    EXPECT_GT(pictures.size(), 1u);
    EXPECT_GE(inked, static_cast<int>(loop.frames.size()) - 4);
  }
}

}  // namespace
