// Effects that animate every letter through one effect clip ("Bounce" and its series):
// the clip's frames and first placement, the FLA keyframes that stand for its steps, the
// XML element, the panel, and what the player shows.
#include <gtest/gtest.h>

#include <array>
#include <clocale>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "effects/EffectTestSupport.h"
#include "effects/ItemClipTestSupport.h"
#include "effects/LetterTweenTestSupport.h"
#include "effects/bounce_motion_stretch/BounceEffect.h"
#include "effects/bounce_motion_stretch/BounceSplitEffect.h"
#include "effects/bounce_motion_stretch/BounceStretchEffect.h"
#include "effects/bounce_motion_stretch/BouncyEffect.h"
#include "effects/bounce_motion_stretch/DoubleBounceEffect.h"
#include "effects/bounce_motion_stretch/DropEffect.h"
#include "effects/bounce_motion_stretch/HardBounceEffect.h"
#include "effects/bounce_motion_stretch/JiggleEffect.h"
#include "effects/bounce_motion_stretch/PopOutEffect.h"
#include "effects/bounce_motion_stretch/SlideUpEffect.h"
#include "effects/bounce_motion_stretch/TriangleBounceEffect.h"
#include "effects/engine_own/NoneEffect.h"
#include "effects/exit_entrance/NoneOutEffect.h"
#include "engine/EffectCommon.h"
#include "engine/EffectRegistry.h"
#include "engine/ItemBuildFixture.h"
#include "fla/CPicFrame.h"
#include "fla/CPicLayer.h"
#include "fla/CPicSprite.h"
#include "fla/FlaArchive.h"
#include "fla/FlaCounters.h"
#include "fla/FlaDocument.h"
#include "fla/FlaDump.h"
#include "fla/FlaScript.h"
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

// One row per effect and speed: the effect clip's length and start, and the steps that
// its FLA keyframes span (before the one-frame stop keyframe).
struct ClipCase {
  const char* label;
  std::function<std::unique_ptr<TextEffect>()> make;
  int clipFrames;
  int32_t durationFrames;
  int32_t durationMs;
  std::vector<int32_t> flaSpans;
  LetterState start;
  // False where the FLA keyframes span the steps otherwise than the clip plays them.
  bool flaSpansFollowSwf = true;
};

std::unique_ptr<TextEffect> bounce(int32_t speedMs) {
  auto effect = std::make_unique<BounceEffect>();
  effect->speedMs = speedMs;
  return effect;
}

// One stage height up, 1.75 times as tall, invisible.
const LetterState kBounceStart{0, -kStageHeightPx * 20, 0x10000, 114688, 0};

const std::vector<ClipCase>& clipCases() {
  static const std::vector<ClipCase> cases = {
      {"Bounce default",
       [] { return bounce(1500); },
       51,
       50,
       4500,
       {12, 3, 3, 6, 6, 2, 2, 6, 6, 2, 2},
       kBounceStart},
      // n = 1: one frame of fall, every other step empty.
      {"Bounce n=1", [] { return bounce(100); }, 2, 1, 300, {1}, kBounceStart},
      // n = 2: the squashes have no frames; the rises and falls one each.
      {"Bounce n=2", [] { return bounce(200); }, 7, 6, 600, {2, 1, 1, 1, 1}, kBounceStart},
      // No frames at all: one frame with the stop, where the letter has landed (a clip
      // stopped in its start state would never show it).
      {"Bounce n=0", [] { return bounce(0); }, 1, 0, 0, {}, LetterState{}},
      {"Bouncy default",
       at<BouncyEffect>(800),
       43,
       42,
       2080,
       {10, 7, 7, 5, 5, 3, 3, 1, 1},
       {0, 0, 262144, 262144, 51}},
      {"Double Bounce default",
       at<DoubleBounceEffect>(500),
       13,
       12,
       1000,
       {3, 6, 3},
       {0, -2000, 163840, 163840, 256},
       false},
      {"Drop default", at<DropEffect>(1500), 19, 18, 1500, {12, 3, 3}, kBounceStart},
      {"Drop n=4", at<DropEffect>(333), 5, 4, 333, {4}, kBounceStart},
      {"Hard Bounce default",
       at<HardBounceEffect>(1500),
       107,
       106,
       8400,
       {18, 14, 14, 10, 10, 7, 7, 5, 5, 5, 5, 3, 3},
       {0, -kStageHeightPx * 20, 0x10000, 0x10000, 0}},
      {"Jiggle default", at<JiggleEffect>(400), 31, 30, 1800, {10, 5, 5, 5, 5}, {-400, 200, 13421, 13421, 0}},
      {"Pop Out default", at<PopOutEffect>(1500), 19, 18, 1500, {6, 12}, {0, 0, 3277, 3277, 0}},
      // n = 1: the grow takes the one frame and the shrink none; the clip still ends at
      // the letter's own size, as the FLA symbol does.
      {"Pop Out n=1", at<PopOutEffect>(100), 2, 1, 100, {1}, {0, 0, 3277, 3277, 0}},
      // n = 0: nothing moves; the one frame shows the letter at rest, not invisible.
      {"Jiggle n=0", at<JiggleEffect>(40), 1, 0, 180, {}, LetterState{}},
      {"Triangle Bounce default",
       at<TriangleBounceEffect>(500),
       55,
       54,
       4500,
       {6, 6, 6, 6, 6, 6, 6, 6, 6},
       {-1200, 0, 32768, 32768, 128}},
      // Up from 50 px below, half size and invisible.
      {"Bounce Stretch default",
       at<BounceStretchEffect>(1000),
       49,
       48,
       4000,
       {6, 6, 6, 6, 12, 12},
       {0, 1000, 32768, 32768, 0}},
      // n = 3: h = 1; durationFrames 4n - 2.
      {"Bounce Stretch n=3",
       at<BounceStretchEffect>(250),
       11,
       10,
       1000,
       {1, 1, 1, 1, 3, 3},
       {0, 1000, 32768, 32768, 0}},
  };
  return cases;
}

TEST(LetterTweenEffects, EffectClipHasItsFramesStartAndStop) {
  const fs::path folder = scratchFolder();
  int index = 0;
  for (const ClipCase& c : clipCases()) {
    SCOPED_TRACE(c.label);
    SmallItem item;
    auto effect = c.make();
    const fs::path path = folder / ("LetterTween_Clip" + std::to_string(index++) + ".swf");
    ASSERT_NE(writeStageMovie(item, *effect, path), 0);
    ASSERT_NE(effect->effectClipId, 0);
    // The movie is gone; lengths in frames at its frame rate.
    FlaDocument rate(FlaFormat::V7);
    rate.setFrameRate(kFps);
    effect->swfTarget = nullptr;
    effect->flaTarget = &rate;
    EXPECT_EQ(effect->durationFrames(), c.durationFrames);
    effect->flaTarget = nullptr;
    ReadMovie movie(path);
    const DefineSpriteTag* clip = movie.sprite(effect->effectClipId);
    ASSERT_NE(clip, nullptr);
    EXPECT_EQ(clip->frameCount(), c.clipFrames);
    EXPECT_EQ(stopFrames(*clip), std::vector<int>{c.clipFrames - 1});
    EXPECT_EQ(effect->itemFrames, c.durationFrames);
    EXPECT_EQ(effect->durationMs(), c.durationMs);

    // Frame 0 places the letter clip as "ltr" at depth 1 in the start state.
    const std::vector<FrameTag> tags = framedTags(*clip);
    ASSERT_FALSE(tags.empty());
    const auto* first = dynamic_cast<const PlaceObject2Tag*>(tags.front().tag);
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(tags.front().frame, 0);
    EXPECT_EQ(first->depth, 1);
    EXPECT_EQ(first->characterId(), effect->letterClipId);
    EXPECT_TRUE(first->hasName);
    EXPECT_EQ(first->name, "ltr");
    ASSERT_NE(first->matrix(), nullptr);
    EXPECT_TRUE(first->matrix()->hasScale);
    EXPECT_EQ(first->colorTransform() != nullptr, c.start.alpha != 256);
    EXPECT_EQ(clipStates(*clip).front(), c.start);
  }
}

// The FLA keyframes span the SWF steps, and each shows the state the SWF clip reaches in
// the frame where the keyframe starts.
TEST(LetterTweenEffects, FlaKeyframesStandForTheSwfSteps) {
  const fs::path folder = scratchFolder();
  int index = 0;
  for (const ClipCase& c : clipCases()) {
    SCOPED_TRACE(c.label);
    SmallItem swfItem;
    auto swfEffect = c.make();
    const fs::path path = folder / ("LetterTween_Steps" + std::to_string(index++) + ".swf");
    ASSERT_NE(writeStageMovie(swfItem, *swfEffect, path), 0);
    ReadMovie movie(path);
    const DefineSpriteTag* clip = movie.sprite(swfEffect->effectClipId);
    ASSERT_NE(clip, nullptr);
    const std::vector<LetterState> states = clipStates(*clip);

    SmallItem flaItem;
    FlaDocument document(FlaFormat::V7);
    document.setFrameRate(kFps);
    document.setSize(kStageWidthPx, kStageHeightPx, FlaDocument::kPixels);
    flaItem.fonts.addFlaLetterSymbols(document);
    auto flaEffect = c.make();
    ASSERT_NE(flaEffect->buildFlaItem(flaItem.item, flaItem.source, document), 0);
    const FlaSymbol* symbol = document.findSymbol(flaEffect->effectClipId);
    ASSERT_NE(symbol, nullptr);
    ASSERT_EQ(symbol->timeline()->layers().size(), 1u);
    const CPicLayer& layer = *symbol->timeline()->layers()[0];
    EXPECT_EQ(layer.name(), "Letter");
    EXPECT_EQ(layer.countFrames(), c.clipFrames);

    std::vector<int32_t> spans;
    int frame = 0;
    const auto& keyframes = layer.frames();
    ASSERT_EQ(keyframes.size(), c.flaSpans.size() + 1);
    for (size_t k = 0; k < keyframes.size(); ++k) {
      SCOPED_TRACE(k);
      const CPicFrame& keyframe = *keyframes[k];
      const bool last = k + 1 == keyframes.size();
      if (!last) spans.push_back(keyframe.frameSpan());
      EXPECT_EQ(keyframe.motionTween(), last ? 0 : 1);
      ASSERT_EQ(keyframe.sprites().size(), 1u);
      const CPicSprite& instance = *keyframe.sprites()[0];
      EXPECT_EQ(instance.symbolId(), flaEffect->letterClipId);
      // The first keyframe made carries the name, whatever steps had no frames.
      EXPECT_EQ(instance.name(), k == 0 ? "ltr" : "");
      EXPECT_EQ(keyframe.script().lines(),
                last ? std::vector<std::string>{"stop();"} : std::vector<std::string>{});
      ASSERT_LT(frame, static_cast<int>(states.size()));
      // Keyframes of a step show its start; the stop keyframe where the clip ends.
      if (c.flaSpansFollowSwf || k == 0 || last) {
        EXPECT_EQ(flaState(instance), states[static_cast<size_t>(frame)]);
      }
      frame += keyframe.frameSpan();
    }
    EXPECT_EQ(spans, c.flaSpans);
  }
}

TEST(LetterTweenEffects, BounceSymbolsOfTwoItemsHaveTheirTwelveKeyframes) {
  FlaDocument document(FlaFormat::V7);
  document.setFrameRate(kFps);
  document.setSize(kStageWidthPx, kStageHeightPx, FlaDocument::kPixels);
  SmallItem first("A", 0);
  SmallItem second("A", 1);
  first.fonts.addFlaLetterSymbols(document);
  BounceEffect effect;
  ASSERT_NE(effect.buildFlaItem(first.item, first.source, document), 0);
  const uint16_t firstClip = effect.effectClipId;
  const FlaSymbol* letter = document.findSymbol(effect.letterClipId);
  ASSERT_NE(letter, nullptr);
  // The second build names its clip after the second item.
  second.source.fonts = &first.fonts;
  ASSERT_NE(effect.buildFlaItem(second.item, second.source, document), 0);
  const uint16_t secondClip = effect.effectClipId;
  ASSERT_NE(firstClip, secondClip);

  const std::string l = "\"" + letter->name() + "\"";
  const std::string expected =
      "layer \"Letter\"\n"
      "  keyframe at frame 0 (12 frames), motion tween (options 2, ease -80)\n"
      "    instance of " +
      l +
      " named \"ltr\" at 0,-240\n"
      "      matrix scale 1 x 1.75, skew 0 / 0\n"
      "      colour mode 3: alpha x0/256\n"
      "  keyframe at frame 12 (3 frames), motion tween (options 2, ease 40)\n"
      "    instance of " +
      l +
      " at 0,0\n"
      "  keyframe at frame 15 (3 frames), motion tween (options 2)\n"
      "    instance of " +
      l +
      " at 0,10\n"
      "      matrix scale 3.25 x 0.05, skew 0 / 0\n"
      "  keyframe at frame 18 (6 frames), motion tween (options 2, ease 80)\n"
      "    instance of " +
      l +
      " at 0,0\n"
      "  keyframe at frame 24 (6 frames), motion tween (options 2, ease -80)\n"
      "    instance of " +
      l +
      " at 0,-40\n"
      "      matrix scale 1 x 1.2, skew 0 / 0\n"
      "  keyframe at frame 30 (2 frames), motion tween (options 2, ease 40)\n"
      "    instance of " +
      l +
      " at 0,0\n"
      "  keyframe at frame 32 (2 frames), motion tween (options 2)\n"
      "    instance of " +
      l +
      " at 0,10\n"
      "      matrix scale 2 x 0.1, skew 0 / 0\n"
      "  keyframe at frame 34 (6 frames), motion tween (options 2, ease 80)\n"
      "    instance of " +
      l +
      " at 0,0\n"
      "  keyframe at frame 40 (6 frames), motion tween (options 2, ease -80)\n"
      "    instance of " +
      l +
      " at 0,-20\n"
      "      matrix scale 1 x 1.1, skew 0 / 0\n"
      "  keyframe at frame 46 (2 frames), motion tween (options 2, ease 40)\n"
      "    instance of " +
      l +
      " at 0,0\n"
      "  keyframe at frame 48 (2 frames), motion tween (options 2)\n"
      "    instance of " +
      l +
      " at 0,10\n"
      "      matrix scale 2 x 0.2, skew 0 / 0\n"
      "  keyframe at frame 50 (1 frame)\n"
      "    instance of " +
      l +
      " at 0,0\n"
      "    script:\n"
      "      stop();\n";
  for (const uint16_t id : {firstClip, secondClip}) {
    const FlaSymbol* clip = document.findSymbol(id);
    ASSERT_NE(clip, nullptr);
    EXPECT_EQ(dumpFlaTimeline(*clip->timeline(), &document), expected) << clip->name();
  }
  EXPECT_EQ(document.findSymbol(firstClip)->name(), "Bounce_FX0");
  EXPECT_EQ(document.findSymbol(secondClip)->name(), "Bounce_FX1");
}

// A step without frames gets no keyframe; what was given to it goes on to the next one.
TEST(LetterTweenEffects, FlaStepsWithoutFramesPassTheirNameAndScriptOn) {
  SmallItem item;
  FlaDocument document(FlaFormat::V7);
  item.fonts.addFlaLetterSymbols(document);
  TextEffect effect;
  effect.itemSource = &item.source;
  EffectCommon::FlaEffectClip clip;
  ASSERT_TRUE(clip.begin(effect, document, "Test"));
  clip.tweenKeyframe(0, -80).setName("ltr");
  clip.current().appendScriptLine("first();");
  clip.tweenKeyframe(-3, 40);
  clip.current().appendScriptLine("second();");
  clip.tweenKeyframe(4, 80);
  clip.current().appendScriptLine("own();");
  clip.plainKeyframe(0).setName("lost");
  clip.stopKeyframe();

  const FlaSymbol* symbol = document.findSymbol(effect.effectClipId);
  ASSERT_NE(symbol, nullptr);
  EXPECT_EQ(symbol->name(), "Test_FX0");
  const auto& keyframes = symbol->timeline()->layers().at(0)->frames();
  ASSERT_EQ(keyframes.size(), 2u);
  EXPECT_EQ(keyframes[0]->extraFrames(), 3);
  EXPECT_EQ(keyframes[0]->sprites().at(0)->name(), "ltr");
  EXPECT_EQ(-keyframes[0]->storedEase(), 80);
  EXPECT_EQ(keyframes[0]->script().lines(), (std::vector<std::string>{"first();", "second();", "own();"}));
  EXPECT_EQ(keyframes[1]->extraFrames(), 0);
  EXPECT_EQ(keyframes[1]->sprites().at(0)->name(), "lost");
  EXPECT_EQ(keyframes[1]->script().lines(), std::vector<std::string>{"stop();"});
}

TEST(LetterTweenEffects, BounceElementWritesItsAttributesInOrderAndReadsBack) {
  const fs::path folder = scratchFolder();
  BounceEffect effect;
  const fs::path written = folder / "bounce.fx";
  EXPECT_EQ(writeElement(effect, written),
            "<text_fx name=\"Bounce\" version_major=\"1\" version_minor=\"0\" apply=\"letter\" "
            "apply_delay=\"200\" display=\"left_to_right\" speed=\"1500\" >\n"
            "<text_fx name=\"[None]\" version_major=\"1\" version_minor=\"0\" >\n</text_fx>\n</text_fx>\n");

  struct Case {
    const char* attributes;
    int32_t speedMs;
    int32_t applyUnit;
    int32_t applyDelayMs;
  };
  const Case cases[] = {
      {"apply=\"word\" apply_delay=\"350\" display=\"random\" speed=\"2250\"", 2250, TextEffect::kWord, 350},
      // Older files without the speed keep the default.
      {"apply=\"line\"", BounceEffect::kDefaultSpeedMs, TextEffect::kLine, 200},
      // Kept although the panel takes no sign: a build takes it as no time.
      {"speed=\"-40\"", -40, TextEffect::kLetter, 200},
      {"speed=\"fast\"", 0, TextEffect::kLetter, 200},
  };
  int index = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.attributes);
    // An effect file is read into the registry's prototype of its name: a fresh one each.
    BuiltRegistry registry;
    const fs::path file = folder / ("case" + std::to_string(index++) + ".fx");
    std::ofstream(file, std::ios::binary)
        << "<xml version=\"1.0\">\n<text_fx name=\"Bounce\" version_major=\"1\" "
           "version_minor=\"0\" "
        << c.attributes << " >\n</text_fx>\n</xml>\n";
    auto* loaded =
        dynamic_cast<BounceEffect*>(EffectRegistry::instance().loadEffectFile(PathString(file.string())));
    ASSERT_NE(loaded, nullptr);
    EXPECT_EQ(loaded->speedMs, c.speedMs);
    EXPECT_EQ(loaded->applyUnit, c.applyUnit);
    EXPECT_EQ(loaded->applyDelayMs, c.applyDelayMs);
    // What was read is written again, and reads back the same.
    const fs::path again = folder / ("again" + std::to_string(index) + ".fx");
    const std::string text = writeElement(*loaded, again);
    auto* reread =
        dynamic_cast<BounceEffect*>(EffectRegistry::instance().loadEffectFile(PathString(again.string())));
    ASSERT_NE(reread, nullptr);
    EXPECT_EQ(reread->speedMs, c.speedMs);
    EXPECT_EQ(writeElement(*reread, folder / "third.fx"), text);
  }

  // A clone keeps the speed and has its own exit effect.
  effect.speedMs = 777;
  const auto copy = effect.clone();
  const auto* copied = dynamic_cast<const BounceEffect*>(copy.get());
  ASSERT_NE(copied, nullptr);
  EXPECT_EQ(copied->speedMs, 777);
  EXPECT_NE(dynamic_cast<const NoneOutEffect*>(copied->outEffect.get()), nullptr);
  EXPECT_NE(copied->outEffect.get(), effect.outEffect.get());
  EXPECT_EQ(copied->name, "Bounce");
  EXPECT_EQ(copied->alias, "Bounce");
  EXPECT_TRUE(copied->usesLetterClip);
}

// Numbers with a decimal comma, for the panel test; generated into the scratch folder
// when the machine has no German locale.
bool useGermanNumbers(const fs::path& folder) {
  if (std::setlocale(LC_NUMERIC, "de_DE.UTF-8") != nullptr) return true;
  const fs::path locales = folder / "locales";
  fs::create_directories(locales);
  const std::string command =
      "localedef -i de_DE -f UTF-8 '" + (locales / "de_DE.UTF-8").string() + "' >/dev/null 2>&1";
  // localedef warns (and says so in its exit code) about details it still builds.
  [[maybe_unused]] const int status = std::system(command.c_str());
  if (!fs::exists(locales / "de_DE.UTF-8")) return false;
  setenv("LOCPATH", locales.c_str(), 1);
  return std::setlocale(LC_NUMERIC, "de_DE.UTF-8") != nullptr;
}

TEST(LetterTweenEffects, BouncePanelReadsSecondsToWholeMillisecondsInAnyLocale) {
  QUILLORA_NEEDS_UI();
  BuiltRegistry registry;
  const fs::path folder = scratchFolder();
  const bool german = useGermanNumbers(folder);
  std::setlocale(LC_NUMERIC, "C");
  if (!german) std::printf("no German locale to be had: the panel is tried with the C locale only\n");

  const struct {
    const char* typed;
    int32_t ms;
    const char* shown;
  } cases[] = {
      // 2.01 x 1000 lies just below 2010: truncated, not rounded.
      {"2.01", 2009, "2.01"},
      {"1.234", 1234, "1.23"},
      {"1.5", 1500, "1.50"},
      {"", 0, "0.00"},
  };
  for (const bool comma : {false, true}) {
    if (comma && !german) continue;
    SCOPED_TRACE(comma ? "de_DE" : "C");
    if (comma) {
      ASSERT_NE(std::setlocale(LC_NUMERIC, "de_DE.UTF-8"), nullptr);
      ASSERT_STREQ(std::localeconv()->decimal_point, ",");
    }
    test::PageHost host;
    auto effect = EffectRegistry::instance().findEntrance("Bounce")->clone();
    auto* bounce = dynamic_cast<BounceEffect*>(effect.get());
    ASSERT_NE(bounce, nullptr);
    bounce->showPanel(&host.page, 0, Rect{10, 10, 100, 100});
    ASSERT_TRUE(bounce->ownControlOf<StaticText>(6000) && bounce->ownControlOf<EditField>(6001) &&
                bounce->ownControlOf<StaticText>(6002));
    EXPECT_EQ(textOf(*bounce->ownControlOf<StaticText>(6000)), "Speed:");
    EXPECT_EQ(textOf(*bounce->ownControlOf<StaticText>(6002)), "sec");
    EXPECT_EQ(bounce->ownControlOf<EditField>(6001)->id(), EffectCommon::kSpeedEditId);
    EXPECT_EQ(textOf(*bounce->ownControlOf<EditField>(6001)), "1.50");
    EXPECT_TRUE(bounce->applyList && bounce->displayList && bounce->outList);
    for (const auto& c : cases) {
      SCOPED_TRACE(c.typed);
      bounce->ownControlOf<EditField>(6001)->setText(c.typed, true);
      EXPECT_TRUE(bounce->readPanel());
      EXPECT_EQ(bounce->speedMs, c.ms);
      bounce->updatePanel();
      EXPECT_EQ(textOf(*bounce->ownControlOf<EditField>(6001)), c.shown);
    }
    bounce->hidePanel();
    EXPECT_FALSE(bounce->ownControlOf<StaticText>(6000) || bounce->ownControlOf<EditField>(6001) ||
                 bounce->ownControlOf<StaticText>(6002));
    std::setlocale(LC_NUMERIC, "C");
  }
  unsetenv("LOCPATH");
}

// "Bounce Stretch" tweens its stretch and spring back as spinning tweens toward a matrix
// that leans 60 degrees; at n = 1 its bounces get no frames, the letter stays invisible
// through the stretch and still ends at rest.
TEST(LetterTweenEffects, BounceStretchLeansAndEndsAtRestAtOneFrame) {
  SmallItem flaItem;
  FlaDocument document(FlaFormat::V7);
  document.setFrameRate(kFps);
  document.setSize(kStageWidthPx, kStageHeightPx, FlaDocument::kPixels);
  flaItem.fonts.addFlaLetterSymbols(document);
  BounceStretchEffect effect;
  ASSERT_NE(effect.buildFlaItem(flaItem.item, flaItem.source, document), 0);
  const FlaSymbol* symbol = document.findSymbol(effect.effectClipId);
  ASSERT_NE(symbol, nullptr);
  EXPECT_EQ(symbol->name(), "BounceStretch_FX0");
  const auto& keyframes = symbol->timeline()->layers().at(0)->frames();
  ASSERT_EQ(keyframes.size(), 7u);
  std::vector<int> options;
  std::vector<int> eases;
  for (size_t k = 0; k + 1 < keyframes.size(); ++k) {
    options.push_back(keyframes[k]->tweenOptions());
    eases.push_back(-keyframes[k]->storedEase());
  }
  EXPECT_EQ(options, (std::vector<int>{2, 2, 2, 2, 6, 6}));
  EXPECT_EQ(eases, (std::vector<int>{100, -100, 100, -100, 100, -100}));
  const CPicSprite& stretched = *keyframes[5]->sprites().at(0);
  EXPECT_EQ(stretched.matrix(), *TextEffect::makeFlaMatrix(400, 0, 5.0, 2.0, 0, 60));
  EXPECT_EQ(stretched.x(), 400);

  SmallItem swfItem;
  BounceStretchEffect shortest;
  shortest.speedMs = 100;
  const fs::path path = scratchFolder() / "LetterTween_BounceStretchN1.swf";
  ASSERT_NE(writeStageMovie(swfItem, shortest, path), 0);
  ReadMovie movie(path);
  const DefineSpriteTag* clip = movie.sprite(shortest.effectClipId);
  ASSERT_NE(clip, nullptr);
  EXPECT_EQ(clip->frameCount(), 3);
  const std::vector<LetterState> states = clipStates(*clip);
  EXPECT_EQ(states[1].alpha, 0);
  EXPECT_EQ(states[2], LetterState{});
}

// The panels of the three newest effects of the series: their own controls, ids, filters
// and rows, and the distances kept as typed.
TEST(LetterTweenEffects, DistanceAndSpeedPanelsOfTheNewestEffects) {
  QUILLORA_NEEDS_UI();
  BuiltRegistry registry;
  {
    SCOPED_TRACE("Bounce Stretch");
    test::PageHost host;
    auto effect = EffectRegistry::instance().findEntrance("Bounce Stretch")->clone();
    auto* stretch = dynamic_cast<BounceStretchEffect*>(effect.get());
    ASSERT_NE(stretch, nullptr);
    stretch->showPanel(&host.page, 0, Rect{10, 10, 100, 100});
    ASSERT_TRUE(stretch->ownControlOf<EditField>(6001) && stretch->ownControlOf<StaticText>(6003) &&
                stretch->ownControlOf<EditField>(6004));
    EXPECT_EQ(stretch->ownControlOf<EditField>(6001)->id(), 6001);
    EXPECT_EQ(stretch->ownControlOf<EditField>(6001)->inputFilter(), EditField::kSignedDecimal);
    EXPECT_EQ(textOf(*stretch->ownControlOf<EditField>(6001)), "1.00");
    EXPECT_EQ(textOf(*stretch->ownControlOf<StaticText>(6003)), "Drop Distance:");
    EXPECT_EQ(stretch->ownControlOf<StaticText>(6003)->id(), 6003);
    EXPECT_EQ(stretch->ownControlOf<StaticText>(6003)->getWidth(), 80);
    EXPECT_EQ(stretch->ownControlOf<EditField>(6004)->id(), 6004);
    EXPECT_EQ(stretch->ownControlOf<EditField>(6004)->inputFilter(), EditField::kDigits);
    EXPECT_EQ(textOf(*stretch->ownControlOf<EditField>(6004)), "50");
    stretch->ownControlOf<EditField>(6001)->setText("0.75", true);
    stretch->ownControlOf<EditField>(6004)->setText("123456", true);
    EXPECT_TRUE(stretch->readPanel());
    EXPECT_EQ(stretch->speedMs, 750);
    EXPECT_EQ(stretch->distance, 123456);
    stretch->hidePanel();
    EXPECT_FALSE(stretch->ownControlOf<EditField>(6004) || stretch->ownControlOf<EditField>(6001));
  }
  {
    SCOPED_TRACE("Bounce Split");
    test::PageHost host;
    auto effect = EffectRegistry::instance().findEntrance("Bounce Split")->clone();
    auto* split = dynamic_cast<BounceSplitEffect*>(effect.get());
    ASSERT_NE(split, nullptr);
    split->showPanel(&host.page, 0, Rect{10, 10, 100, 100});
    auto* speedLabel = split->ownControlOf<StaticText>(6100);
    auto* speedEdit = split->ownControlOf<EditField>(6101);
    auto* distanceLabel = split->ownControlOf<StaticText>(6103);
    auto* distanceEdit = split->ownControlOf<EditField>(6104);
    ASSERT_TRUE(speedLabel && speedEdit && split->ownControlOf<StaticText>(6102) && distanceLabel &&
                distanceEdit);
    EXPECT_EQ(textOf(*distanceLabel), "Distance:");
    EXPECT_EQ(speedEdit->inputFilter(), EditField::kSignedDecimal);
    EXPECT_EQ(distanceEdit->inputFilter(), EditField::kDigits);
    EXPECT_EQ(textOf(*speedEdit), "2.00");
    EXPECT_EQ(textOf(*distanceEdit), "100");
    // One row: the distance, then the speed to its right.
    Rect distanceRect;
    Rect speedRect;
    distanceEdit->getWindowRect(distanceRect);
    speedLabel->getWindowRect(speedRect);
    EXPECT_EQ(distanceRect.top, speedRect.top);
    EXPECT_GT(speedRect.left, distanceRect.left);
    distanceEdit->setText("40", true);
    speedEdit->setText("1.5", true);
    EXPECT_TRUE(split->readPanel());
    EXPECT_EQ(split->dropDistance, 40);
    EXPECT_EQ(split->speedMs, 1500);
    split->hidePanel();
    EXPECT_TRUE(split->ownControls.empty());
  }
  {
    SCOPED_TRACE("Slide Up");
    test::PageHost host;
    auto effect = EffectRegistry::instance().findEntrance("Slide Up")->clone();
    auto* slide = dynamic_cast<SlideUpEffect*>(effect.get());
    ASSERT_NE(slide, nullptr);
    slide->showPanel(&host.page, 0, Rect{10, 10, 100, 100});
    auto* slideSpeed = slide->ownControlOf<EditField>(6001);
    ASSERT_TRUE(slideSpeed);
    EXPECT_EQ(slideSpeed->inputFilter(), EditField::kNoFilter);
    EXPECT_EQ(textOf(*slideSpeed), "0.50");
    slide->hidePanel();
    EXPECT_TRUE(slide->ownControls.empty());
  }
}

TEST(LetterTweenEffects, BounceDropsTheLetterInSquashesItAndLeavesItAsNoneShowsIt) {
  const auto tools = swfCheckTools();
  if (!tools) GTEST_SKIP() << "the SWF checking tools are not installed";
  const fs::path folder = scratchFolder();
  SmallItem bounceItem;
  BounceEffect bounce;
  const fs::path bouncePath = folder / "LetterTween_Bounce.swf";
  ASSERT_NE(writeStageMovie(bounceItem, bounce, bouncePath), 0);
  SmallItem noneItem;
  NoneEffect none;
  const fs::path nonePath = folder / "LetterTween_None.swf";
  ASSERT_NE(writeStageMovie(noneItem, none, nonePath), 0);

  // Player frame f shows clip frame f - 1: the start, late in the fall (frame 9 of 12),
  // the end of the first squash, the top of the first rise, and long after the end.
  const std::vector<int> frames = {1, 10, 16, 25, 60};
  const std::vector<BatchResult> played = renderBatch({{bouncePath, frames}, {nonePath, {60}}});
  ASSERT_EQ(played.size(), 2u);
  for (const BatchResult& result : played) ASSERT_TRUE(result.ok) << result.failure;
  const std::vector<RenderedFrame>& shown = played[0].frames;
  const std::vector<RenderedFrame>& rest = played[1].frames;
  ASSERT_EQ(shown.size(), frames.size());
  for (const RenderedFrame& frame : shown) ASSERT_GT(frame.width, 0u);
  ASSERT_GT(rest.at(0).width, 0u);

  const auto restBox = inkBox(rest[0]);
  ASSERT_TRUE(restBox);
  const int restWidth = (*restBox)[2] - (*restBox)[0];
  const int restHeight = (*restBox)[3] - (*restBox)[1];
  // Invisible and one stage height up: nothing on the stage.
  EXPECT_FALSE(inkBox(shown[0])) << "start";
  // Falling: above its place, taller than at rest.
  const auto falling = inkBox(shown[1]);
  ASSERT_TRUE(falling);
  EXPECT_LT((*falling)[1], (*restBox)[1] - 5);
  EXPECT_GT((*falling)[3] - (*falling)[1], restHeight);
  // Squashed: three times as wide and a sliver, sunk half a font size.
  const auto squashed = inkBox(shown[2]);
  ASSERT_TRUE(squashed);
  EXPECT_GT((*squashed)[2] - (*squashed)[0], 2 * restWidth);
  EXPECT_LT((*squashed)[3] - (*squashed)[1], restHeight / 3 + 2);
  EXPECT_GT((*squashed)[3], (*restBox)[3]);
  // Up two font sizes (40 px) and stretched.
  const auto risen = inkBox(shown[3]);
  ASSERT_TRUE(risen);
  EXPECT_LT((*risen)[3], (*restBox)[3] - 30);
  // At the end the letter stands exactly where "[None]" shows it.
  EXPECT_EQ(shown[4].rgb, rest[0].rgb);
}

}  // namespace

namespace {

uint64_t fnv1a(const std::vector<uint8_t>& bytes) {
  uint64_t hash = 1469598103934665603ull;
  for (uint8_t b : bytes) hash = (hash ^ b) * 1099511628211ull;
  return hash;
}

// The SWF movie file and the FLA effect symbol's stored timeline of one effect.
std::pair<uint64_t, uint64_t> outputFingerprint(const std::function<std::unique_ptr<TextEffect>()>& make,
                                                const std::string& name) {
  SmallItem swfItem;
  auto swfEffect = make();
  const fs::path path = scratchFolder() / (name + ".swf");
  EXPECT_NE(writeStageMovie(swfItem, *swfEffect, path), 0);
  const uint64_t swf = fnv1a(readFileBytes(path));

  // Symbol and layer numbers count on through the program: start them afresh, as the
  // first document of a run would.
  resetFlaCounters();
  SmallItem flaItem;
  FlaDocument document(FlaFormat::V7);
  document.setFrameRate(kFps);
  document.setSize(kStageWidthPx, kStageHeightPx, FlaDocument::kPixels);
  flaItem.fonts.addFlaLetterSymbols(document);
  auto flaEffect = make();
  EXPECT_NE(flaEffect->buildFlaItem(flaItem.item, flaItem.source, document), 0);
  const FlaSymbol* symbol = document.findSymbol(flaEffect->effectClipId);
  if (symbol == nullptr) return {swf, 0};
  FlaArchive archive;
  archive.setSaveTime(0);
  symbol->timeline()->write(archive);
  return {swf, fnv1a(archive.bytes())};
}

}  // namespace

// "Bounce" written from its step table gives the very bytes it gave when it wrote its
// steps by hand, at the default speed, at the short speeds that drop steps and at none.
TEST(LetterTweenEffects, BounceOutputKeepsItsBytes) {
  struct Golden {
    int32_t speedMs;
    uint64_t swf;
    uint64_t fla;
  };
  const Golden golden[] = {
      {1500, 0x584df3612815bc47ull, 0xf020ddcee7062d23ull},
      {100, 0x4868db7bf076cd9eull, 0xd974c04ddd4058bdull},
      {200, 0xeb411624ad255ce9ull, 0xbcc6c00b88722f3full},
      {0, 0x248a0bbc49d4b07dull, 0xd96b9363ecccd824ull},
      {700, 0xaa955576ffd52861ull, 0x2a29ed3d5632dca4ull},
  };
  for (const Golden& g : golden) {
    SCOPED_TRACE(g.speedMs);
    const auto [swf, fla] = outputFingerprint([&] { return bounce(g.speedMs); },
                                              "LetterTween_Golden" + std::to_string(g.speedMs));
    EXPECT_EQ(swf, g.swf);
    EXPECT_EQ(fla, g.fla);
  }
}

// The longest speed a project can hold ends where a sprite's frames end, and no FLA span
// goes past what a keyframe can store.
TEST(LetterTweenEffects, LongestSpeedStopsAtTheFrameLimits) {
  SmallItem item;
  TriangleBounceEffect effect;
  effect.speedMs = 2147483647;
  const fs::path path = scratchFolder() / "LetterTween_Longest.swf";
  ASSERT_NE(writeStageMovie(item, effect, path), 0);
  ReadMovie movie(path);
  const DefineSpriteTag* clip = movie.sprite(effect.effectClipId);
  ASSERT_NE(clip, nullptr);
  EXPECT_EQ(clip->frameCount(), 65535);
  EXPECT_EQ(stopFrames(*clip), std::vector<int>{65534});

  SmallItem flaItem;
  FlaDocument document(FlaFormat::V7);
  document.setFrameRate(kFps);
  document.setSize(kStageWidthPx, kStageHeightPx, FlaDocument::kPixels);
  flaItem.fonts.addFlaLetterSymbols(document);
  TriangleBounceEffect flaEffect;
  flaEffect.speedMs = 2147483647;
  ASSERT_NE(flaEffect.buildFlaItem(flaItem.item, flaItem.source, document), 0);
  const FlaSymbol* symbol = document.findSymbol(flaEffect.effectClipId);
  ASSERT_NE(symbol, nullptr);
  const auto& keyframes = symbol->timeline()->layers()[0]->frames();
  ASSERT_EQ(keyframes.size(), 10u);
  // The speed gives no more frames than a sprite holds, so the spans stop there too.
  for (size_t k = 0; k + 1 < keyframes.size(); ++k) EXPECT_EQ(keyframes[k]->frameSpan(), 65535);
}

namespace {

// The player shows each effect moving the letter at its start and half way, and after the
// effect the letter stands exactly where "[None]" shows it: one batch for all ten.
TEST(LetterTweenEffects, EveryBounceSeriesEffectComesToRestWhereNoneShowsTheLetter) {
  const auto tools = swfCheckTools();
  if (!tools) GTEST_SKIP() << "the SWF checking tools are not installed";
  const fs::path folder = scratchFolder();
  NoneEffect none;
  const BatchJob restJob = stageMovieJob(none, folder / "LetterTween_RestNone.swf", {30});

  const struct {
    const char* name;
    std::function<std::unique_ptr<TextEffect>()> make;
    // Frames of the letter's animation (the clip's, or the item's for the letters placed
    // as glyphs).
    int frames;
    // A frame in the middle where the letter is away from its place.
    int middle;
    // The letter stands as its own glyph text, which the player draws with edges a little
    // apart from those of the letter clip "[None]" places.
    bool glyph = false;
  } cases[] = {
      {"Bounce", at<BounceEffect>(1500), 51, 16},
      {"Bouncy", at<BouncyEffect>(800), 43, 21},
      // Landed at frame 6; rising after it.
      {"DoubleBounce", at<DoubleBounceEffect>(500), 13, 8},
      {"Drop", at<DropEffect>(1500), 19, 9},
      {"HardBounce", at<HardBounceEffect>(1500), 107, 53},
      {"Jiggle", at<JiggleEffect>(400), 31, 15},
      {"PopOut", at<PopOutEffect>(1500), 19, 9},
      {"TriangleBounce", at<TriangleBounceEffect>(500), 55, 27},
      // Stretched sideways and leaning.
      {"BounceStretch", at<BounceStretchEffect>(1000), 49, 32},
      // The copy half way up, widened.
      {"BounceSplit", at<BounceSplitEffect>(2000), 49, 30, true},
      {"SlideUp", at<SlideUpEffect>(500), 7, 3, true},
  };
  std::vector<BatchJob> jobs;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    auto effect = c.make();
    // Player frame f shows frame f - 1.
    jobs.push_back(stageMovieJob(*effect, folder / (std::string("LetterTween_Rest") + c.name + ".swf"),
                                 {1, 1 + c.middle, c.frames + 5}));
  }
  jobs.push_back(restJob);
  const std::vector<BatchResult> played = renderBatch(jobs);
  ASSERT_EQ(played.size(), jobs.size());
  const BatchResult& rest = played.back();
  ASSERT_TRUE(rest.ok) << rest.failure;
  ASSERT_GT(rest.frames.at(0).width, 0u);
  for (size_t i = 0; i < std::size(cases); ++i) {
    SCOPED_TRACE(cases[i].name);
    ASSERT_TRUE(played[i].ok) << played[i].failure;
    const std::vector<RenderedFrame>& shown = played[i].frames;
    ASSERT_EQ(shown.size(), 3u);
    EXPECT_NE(shown[0].rgb, rest.frames[0].rgb) << "start";
    EXPECT_NE(shown[1].rgb, rest.frames[0].rgb) << "middle";
    EXPECT_NE(shown[0].rgb, shown[1].rgb) << "start and middle";
    if (!cases[i].glyph) {
      EXPECT_EQ(shown[2].rgb, rest.frames[0].rgb) << "after";
      continue;
    }
    // The same place and size, only the antialiasing of some edge pixels apart.
    const auto box = inkBox(shown[2]);
    const auto restBox = inkBox(rest.frames[0]);
    ASSERT_TRUE(box && restBox) << "after";
    for (size_t side = 0; side < 4; ++side) EXPECT_NEAR((*box)[side], (*restBox)[side], 1) << "after";
    int apart = 0;
    ASSERT_EQ(shown[2].rgb.size(), rest.frames[0].rgb.size());
    for (size_t p = 0; p + 2 < shown[2].rgb.size(); p += 3) {
      int difference = 0;
      for (size_t c = 0; c < 3; ++c) difference += std::abs(shown[2].rgb[p + c] - rest.frames[0].rgb[p + c]);
      if (difference >= 48) ++apart;
    }
    EXPECT_LE(apart, 60) << "after";
  }
}

}  // namespace
