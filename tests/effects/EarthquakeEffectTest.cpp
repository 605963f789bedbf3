// The entrance "Earthquake": the looping shake clip under the one-frame effect clip, the
// FLA symbols of two items, and a speed that the panel neither shows nor changes.
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "effects/EffectTestSupport.h"
#include "effects/LetterTweenTestSupport.h"
#include "effects/bounce_motion_stretch/EarthquakeEffect.h"
#include "engine/DocumentExportFixture.h"
#include "engine/EffectRegistry.h"
#include "engine/EffectXmlSupport.h"
#include "engine/ItemBuildFixture.h"
#include "engine/TextDocument.h"
#include "engine/TextItem.h"
#include "fla/CPicFrame.h"
#include "fla/CPicLayer.h"
#include "fla/CPicSprite.h"
#include "fla/FlaDocument.h"
#include "fla/FlaScript.h"
#include "fla/FlaSymbol.h"
#include "fla/FlaTimeline.h"
#include "swf/actions/ActionPush.h"

using namespace quillora;
using namespace quillora::test;
namespace fs = std::filesystem;

namespace {

// The action codes of each DoAction of the sprite, by frame.
std::map<int, std::vector<uint8_t>> codesByFrame(const DefineSpriteTag& sprite) {
  std::map<int, std::vector<uint8_t>> scripts;
  for (const FrameTag& entry : framedTags(sprite)) {
    if (const auto* script = dynamic_cast<const DoActionTag*>(entry.tag)) {
      // Several DoAction tags in one frame run together into one list, and a frame without actions
      // gets no entry, so the map's size counts the scripted frames.
      for (const auto& action : script->actions()) scripts[entry.frame].push_back(action->actionCode());
    }
  }
  return scripts;
}

// Each speed is built into a movie file and read back, so the checks see the tags as written. The
// clip ids are read from the effect after writeStageMovie() has built the clips.
TEST(EarthquakeEffect, ShakeClipLoopsUnderAOneFrameEffectClip) {
  // The five codes that the first frame's script repeats three times after its leading 0x88, in
  // step with the three setProperty lines of the FLA symbol in the next test.
  const std::vector<uint8_t> shakeLine = {0x96, 0x30, 0x96, 0x0B, 0x23};
  const struct {
    int32_t speedMs;
    int cycle;
  } cases[] = {{100, 2}, {0, 2}, {500, 6}};
  // At 12 frames a second 500 ms last six frames. 100 ms would come to about one frame and 0 to
  // none, yet both expect two, which gives the shaking script and the jump back a frame each.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.speedMs);
    EarthquakeEffect effect;
    effect.speedMs = c.speedMs;
    SmallItem item;
    const fs::path path = scratchFolder() / ("earthquake_" + std::to_string(c.speedMs) + ".swf");
    ASSERT_NE(writeStageMovie(item, effect, path), 0);
    EXPECT_EQ(effect.durationFrames(), c.cycle);
    ReadMovie movie(path);
    const DefineSpriteTag* shake = movie.sprite(effect.shakeClipId);
    ASSERT_NE(shake, nullptr);
    EXPECT_EQ(shake->frameCount(), c.cycle);
    const auto shakeScripts = codesByFrame(*shake);
    ASSERT_EQ(shakeScripts.size(), 2u);
    std::vector<uint8_t> lines = {0x88};
    for (int i = 0; i < 3; ++i) lines.insert(lines.end(), shakeLine.begin(), shakeLine.end());
    EXPECT_EQ(shakeScripts.at(0), lines);
    // gotoAndPlay(1) in the cycle's last frame.
    EXPECT_EQ(shakeScripts.at(c.cycle - 1), (std::vector<uint8_t>{0x81, 0x06}));

    const DefineSpriteTag* clip = movie.sprite(effect.effectClipId);
    ASSERT_NE(clip, nullptr);
    // The effect clip places the shake clip, and a SWF character has to be defined before a tag
    // can place it; the ids follow that order.
    EXPECT_GT(effect.effectClipId, effect.shakeClipId);
    EXPECT_EQ(clip->frameCount(), 1);
    EXPECT_EQ(codesByFrame(*clip).at(0), (std::vector<uint8_t>{0x96, 0x1C, 0x1D, 0x07}));
    const DoActionTag* copy = nullptr;
    for (const FrameTag& entry : framedTags(*clip))
      if (const auto* script = dynamic_cast<const DoActionTag*>(entry.tag)) copy = script;
    ASSERT_NE(copy, nullptr);
    const auto* push = dynamic_cast<const ActionPush*>(copy->actions().front().get());
    ASSERT_NE(push, nullptr);
    ASSERT_EQ(push->entries.size(), 2u);
    // The first entry is the variable to set and the second the one to read: the letter held by
    // "ltr" is handed one level down, to the "ltr" inside the shake clip.
    EXPECT_EQ(push->entries[0].text, "ltr/ltr:dummyletter");
    EXPECT_EQ(push->entries[1].text, "ltr:dummyletter");
  }
}

// Both items go into one document, so their symbols must not share a name. The names are collected
// over the loop and compared at the end, where the item's index shows up as the suffix _FX0 or
// _FX1.
TEST(EarthquakeEffect, TwoItemsGiveFourFlaSymbols) {
  FlaDocument document{FlaFormat::V7};
  document.setFrameRate(kFps);
  document.setSize(kStageWidthPx, kStageHeightPx, FlaDocument::kPixels);
  std::vector<std::string> names;
  for (int32_t index : {0, 1}) {
    EarthquakeEffect effect;
    SmallItem item("A", index);
    item.fonts.addFlaLetterSymbols(document);
    ASSERT_NE(effect.buildFlaItem(item.item, item.source, document), 0);
    const FlaSymbol* shake = document.findSymbol(effect.shakeClipId);
    const FlaSymbol* clip = document.findSymbol(effect.effectClipId);
    ASSERT_TRUE(shake && clip);
    names.push_back(shake->name());
    names.push_back(clip->name());
    const auto& layers = shake->timeline()->layers();
    ASSERT_EQ(layers.size(), 2u);
    EXPECT_EQ(layers[0]->name(), "Letter");
    EXPECT_EQ(layers[0]->countFrames(), 2);
    const auto& script = layers[1]->frames();
    ASSERT_EQ(script.size(), 2u);
    // random(n) gives 0 to n - 1, so each pass moves the letter by -2 to 0 on both axes and turns
    // it by -3 to 3 degrees.
    EXPECT_EQ(script[0]->script().lines(),
              (std::vector<std::string>{"setProperty(\"ltr\", _x, random(3)-2);",
                                        "setProperty(\"ltr\", _y, random(3)-2);",
                                        "setProperty(\"ltr\", _rotation, random(7)-3);"}));
    EXPECT_EQ(script[1]->script().lines(), std::vector<std::string>{"gotoAndPlay(1);"});
    const CPicFrame& only = *clip->timeline()->layers().at(0)->frames().at(0);
    // The keyframe spans two frames although the SWF clip has one; its stop() runs on the first of
    // them and holds the clip there.
    EXPECT_EQ(only.frameSpan(), 2);
    EXPECT_EQ(only.sprites().at(0)->name(), "ltr");
    EXPECT_EQ(only.sprites().at(0)->symbolId(), effect.shakeClipId);
    EXPECT_EQ(only.script().lines(),
              (std::vector<std::string>{"ltr.ltr.dummyletter = ltr.dummyletter;", "stop();"}));
  }
  EXPECT_EQ(names, (std::vector<std::string>{"EarthquakeShake_FX0", "Earthquake_FX0", "EarthquakeShake_FX1",
                                             "Earthquake_FX1"}));
}

// The speed is saved and copied but has no control: reading the panel keeps a loaded one.
TEST(EarthquakeEffect, LoadedSpeedSurvivesThePanelAndTheCopy) {
  BuiltRegistry registry;
  EarthquakeEffect effect;
  effect.speedMs = 750;
  const fs::path path = scratchFolder() / "earthquake.fx";
  EXPECT_EQ(writeElement(effect, path),
            "<text_fx name=\"Earthquake\" version_major=\"1\" version_minor=\"0\" apply=\"letter\" "
            "apply_delay=\"200\" display=\"left_to_right\" speed=\"750\" >\n"
            "<text_fx name=\"[None]\" version_major=\"1\" version_minor=\"0\" >\n</text_fx>\n</text_fx>\n");
  // writeElement() has left the file at this path as well as returning its text. The cast gives
  // null if loading fails or yields another effect class.
  auto* loaded =
      dynamic_cast<EarthquakeEffect*>(EffectRegistry::instance().loadEffectFile(PathString(path.string())));
  ASSERT_NE(loaded, nullptr);
  EXPECT_EQ(loaded->speedMs, 750);
  // No panel has been shown here, and readPanel() must still succeed and leave the speed alone.
  EXPECT_TRUE(loaded->readPanel());
  EXPECT_EQ(loaded->speedMs, 750);
  EXPECT_EQ(static_cast<EarthquakeEffect&>(*loaded->clone()).speedMs, 750);
}

}  // namespace
