// "Spooky": the square swarm and the growing letters of its FLA document, the plain glyphs
// of its SWF movie, the line delays, and its XML. The fixture is "Hi" in Arial 24 with
// letters 50 pixels wide at 12 fps.
#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <string>
#include <typeinfo>
#include <vector>

#include "effects/ClipTestSupport.h"
#include "effects/EffectTestSupport.h"
#include "effects/shape_script/SpookyEffect.h"
#include "engine/EffectRegistry.h"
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
#include "fla/FlaSymbol.h"
#include "fla/FlaTimeline.h"
#include "swf/PlaceObject2Tag.h"

using namespace quillora;
using namespace quillora::test;
namespace fs = std::filesystem;

namespace {

struct SpookyItem : ItemFixture {
  explicit SpookyItem(const std::string& text = "Hi") : ItemFixture(text) {
    source.layout.fontSize = 24;
    EXPECT_TRUE(source.font.font.setSize(24));
    source.layout.advance = [](uint8_t) { return 50; };
    stageWidthPx = 320;
    stageHeightPx = 240;
  }
};

// The item built into an FLA document at 12 fps with a stage the given pixels wide.
struct SpookyFla {
  SpookyItem item;
  FlaDocument document{FlaFormat::V7};
  const FlaSymbol* itemSymbol = nullptr;
  SpookyFla(SpookyEffect& effect, int stageWidthPx, const std::string& text = "Hi") : item(text) {
    document.setFrameRate(12);
    document.setSize(stageWidthPx, 240, FlaDocument::kPixels);
    item.fonts.addFlaLetterSymbols(document);
    itemSymbol = document.findSymbol(effect.buildFlaItem(item.item, item.source, document));
    EXPECT_NE(itemSymbol, nullptr);
  }
  const FlaSymbol* symbol(const std::string& name) const {
    for (const auto& s : document.symbols())
      if (s->name() == name) return s.get();
    return nullptr;
  }
  // The item symbol's layers showing the symbol (the swarm), or with none, those showing
  // anything else (the letters), in order.
  std::vector<const CPicLayer*> layers(uint16_t swarm, bool showingSwarm) const {
    std::vector<const CPicLayer*> result;
    for (const auto& layer : itemSymbol->timeline()->layers()) {
      for (const auto& frame : layer->frames()) {
        if (frame->sprites().empty()) continue;
        if ((frame->sprites()[0]->symbolId() == swarm) == showingSwarm) result.push_back(layer.get());
        break;
      }
    }
    return result;
  }
  std::vector<const CPicLayer*> letterLayers() const {
    const FlaSymbol* swarm = symbol("Spooky_SquareAnim0");
    return layers(swarm != nullptr ? swarm->getId() : 0, false);
  }
  std::vector<const CPicLayer*> swarmLayers() const {
    const FlaSymbol* swarm = symbol("Spooky_SquareAnim0");
    return swarm != nullptr ? layers(swarm->getId(), true) : std::vector<const CPicLayer*>{};
  }
};

std::vector<int> spookySpansOf(const CPicLayer& layer) {
  std::vector<int> result;
  for (const auto& frame : layer.frames()) result.push_back(frame->frameSpan());
  return result;
}

TEST(SpookyEffect, TheSwarmSweepsTheStageAndTheLettersWaitForIt) {
  SpookyEffect effect;
  EXPECT_EQ(effect.outEffect, nullptr);
  // A 2000-twip line on a 6000-twip stage: the first square needs a second to reach it.
  SpookyFla fla(effect, 300);
  const FlaSymbol* square = fla.symbol("Spooky_Square0");
  ASSERT_NE(square, nullptr);
  EXPECT_EQ(square->kind(), FlaSymbol::kGraphic);
  EXPECT_TRUE(square->timeline()->layers().at(0)->frames().at(0)->shape().hasRawBytes());
  const FlaSymbol* scaled = fla.symbol("Spooky_SquareScaled0");
  ASSERT_NE(scaled, nullptr);
  const CPicSprite& scaledSquare = *scaled->timeline()->layers().at(0)->frames().at(0)->sprites().at(0);
  EXPECT_EQ(scaledSquare.symbolId(), square->getId());
  EXPECT_EQ(scaledSquare.matrix().scaleX, static_cast<int32_t>(24.0 / 57.5 * 65536 + 0.5));

  const FlaSymbol* swarm = fla.symbol("Spooky_SquareAnim0");
  ASSERT_NE(swarm, nullptr);
  EXPECT_EQ(layerNames(*swarm).size(), 18u);
  // s = 480 twips, W = 6000: (a + c) div 4000 whole seconds of travel, then one second of
  // run-out. The longest run is square 13's: 2 x 12 + 12 + 3 frames.
  const struct {
    size_t layer;
    std::vector<int> spans;
    int32_t fromX;
    int32_t toX;
    int32_t endX;
    int32_t y;
    int alpha;
    int ease;
  } squares[] = {
      {0, {13, 13, 1}, 0, 6000, 8000, 0, 179, -80},  // W x 1.15 truncates to 6899.
      {3, {13, 13, 1}, -432, 6899, 8899, 0, 128, -80},   {7, {13, 13, 1}, -1920, 6000, 8000, 48, 128, -80},
      {9, {13, 13, 1}, -1200, 6000, 8400, -48, 51, -80}, {12, {25, 13, 1}, -2400, 6000, 8000, 0, 179, 80},
      {16, {25, 13, 1}, -2400, 6000, 9600, 0, 26, 80},
  };
  for (const auto& c : squares) {
    SCOPED_TRACE(c.layer);
    const CPicLayer& layer = *swarm->timeline()->layers().at(c.layer);
    EXPECT_EQ(spookySpansOf(layer), c.spans);
    const auto& frames = layer.frames();
    const int32_t xs[] = {c.fromX, c.toX, c.endX};
    for (size_t k = 0; k < 3; ++k) {
      const CPicSprite& instance = *frames.at(k)->sprites().at(0);
      EXPECT_EQ(instance.symbolId(), scaled->getId());
      EXPECT_EQ(instance.x(), xs[k]);
      EXPECT_EQ(instance.y(), c.y);
      EXPECT_EQ(instance.colorTransform().alphaMultiplier, k == 2 ? 0 : c.alpha);
    }
    EXPECT_EQ(frames[0]->motionTween(), 1);
    EXPECT_EQ(frames[1]->motionTween(), 1);
    EXPECT_EQ(frames[1]->storedEase(), -c.ease);
  }
  const CPicLayer& stopLayer = *swarm->timeline()->layers().back();
  EXPECT_EQ(spookySpansOf(stopLayer), (std::vector<int>{39, 1}));
  EXPECT_EQ(stopLayer.frames()[1]->script().lines(), std::vector<std::string>{"stop();"});

  // The item: "H" and "i" start 12 frames late, each growing for half its 10 frames, then
  // held to the item's end (its 12 frames and the line's 12); one swarm on the line.
  const auto letters = fla.letterLayers();
  ASSERT_EQ(letters.size(), 2u);
  EXPECT_EQ(spookySpansOf(*letters[0]), (std::vector<int>{12, 5, 3}));
  EXPECT_EQ(spookySpansOf(*letters[1]), (std::vector<int>{14, 5, 1}));
  const CPicFrame& growing = *letters[0]->frames()[1];
  EXPECT_EQ(growing.motionTween(), 1);
  EXPECT_EQ(growing.tweenOptions(), CPicFrame::kMotionTweenOptions);
  EXPECT_EQ(growing.sprites().at(0)->matrix().scaleX, 0x199A);
  EXPECT_EQ(growing.sprites().at(0)->colorTransform().alphaMultiplier, 0);
  EXPECT_EQ(letters[0]->frames()[2]->sprites().at(0)->matrix().scaleX, 0x10000);
  EXPECT_EQ(effect.flaPlacements.size(), 2u);
  const auto swarms = fla.swarmLayers();
  ASSERT_EQ(swarms.size(), 1u);
  EXPECT_EQ(spookySpansOf(*swarms[0]), std::vector<int>{40});
  const CPicSprite& placedSwarm = *swarms[0]->frames()[0]->sprites().at(0);
  EXPECT_EQ(placedSwarm.x(), 2000 + letters[0]->frames()[1]->sprites().at(0)->x() - 6000);
  EXPECT_EQ(placedSwarm.y(), 240);

  // The SWF movie shows the glyphs at their own start frames, nothing else.
  SpookyItem item;
  const fs::path path = scratchFolder() / "spooky.swf";
  const uint16_t id = item.writeMovie(effect, path);
  ReadMovie movie(path);
  ASSERT_NE(movie.sprite(id), nullptr);
  std::vector<int> frames;
  for (const FrameTag& entry : framedTags(*movie.sprite(id))) {
    const auto* place = dynamic_cast<const PlaceObject2Tag*>(entry.tag);
    if (place == nullptr) continue;
    frames.push_back(entry.frame);
    EXPECT_FALSE(place->move);
    EXPECT_EQ(place->colorTransform(), nullptr);
  }
  EXPECT_EQ(frames, (std::vector<int>{0, 2}));
}

// The wait is ((W - w) div 4000) seconds, never less than none; each line gets a swarm of
// its own, at its own height.
TEST(SpookyEffect, EachLineWaitsForItsOwnSwarm) {
  const struct {
    const char* name;
    int stageWidthPx;
    const char* text;
    // The first letter's empty wait (when it waits) and its growth.
    std::vector<int> firstSpans;
  } cases[] = {
      {"less than 4000 twips narrower", 200, "Hi", {5}},
      {"wider than the stage by 4000 twips", 300, "HiHiHiHiHiH", {5}},
      {"two lines", 300, "Hi\nHiHiH", {12, 5}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    SpookyEffect effect;
    SpookyFla fla(effect, c.stageWidthPx, c.text);
    const auto letters = fla.letterLayers();
    ASSERT_FALSE(letters.empty());
    const auto spans = spookySpansOf(*letters[0]);
    ASSERT_GE(spans.size(), c.firstSpans.size());
    EXPECT_EQ(std::vector<int>(spans.begin(), spans.begin() + c.firstSpans.size()), c.firstSpans);
  }
  SpookyEffect effect;
  SpookyFla fla(effect, 300, "Hi\nHiHiH");
  const FlaSymbol* swarm = fla.symbol("Spooky_SquareAnim0");
  ASSERT_NE(swarm, nullptr);
  const auto swarms = fla.swarmLayers();
  ASSERT_EQ(swarms.size(), 2u);
  const auto letters = fla.letterLayers();
  ASSERT_EQ(letters.size(), 7u);
  const int32_t firstY = letters[0]->frames().back()->sprites().at(0)->y();
  const int32_t secondY = letters[2]->frames().back()->sprites().at(0)->y();
  EXPECT_GT(secondY, firstY);
  EXPECT_EQ(swarms[0]->frames()[0]->sprites().at(0)->y(), 240);
  EXPECT_EQ(swarms[1]->frames()[0]->sprites().at(0)->y(), 240 + secondY - firstY);
  // The second line (5000 twips) starts no later than its own frames.
  EXPECT_EQ(letters[2]->frames()[0]->sprites().size(), 0u);
}

// A speed of no frames still grows each letter over one frame, not over the 16-bit field.
TEST(SpookyEffect, ASpeedOfNoFramesGrowsInOneFrame) {
  SpookyEffect effect;
  effect.speedMs = 0;
  SpookyFla fla(effect, 300);
  const auto letters = fla.letterLayers();
  ASSERT_EQ(letters.size(), 2u);
  ASSERT_GE(letters[0]->frames().size(), 2u);
  EXPECT_EQ(letters[0]->frames()[1]->frameSpan(), 1);
}

// Speed, apply unit, delay and display are saved and read back; an element without them
// keeps the defaults.
TEST(SpookyEffect, SettingsRoundTrip) {
  SpookyEffect effect;
  EXPECT_EQ(writtenAttributes([&](XmlWriter& out) { effect.writeXml(out); }, "spooky-defaults.txt"),
            "\" apply=\"letter\" apply_delay=\"200\" display=\"left_to_right\" speed=\"800");
  effect.speedMs = 1500;
  effect.applyUnit = TextEffect::kWord;
  effect.applyDelayMs = 300;
  effect.displayOrder = TextEffect::kRightToLeft;
  {
    BuiltRegistry registry;
    const fs::path file = scratchFolder() / "spooky.fx";
    writeElement(effect, file);
    TextEffect* read = EffectRegistry::instance().loadEffectFile(PathString(file.string()));
    ASSERT_NE(read, nullptr);
    ASSERT_EQ(typeid(*read), typeid(SpookyEffect));
    const auto& spooky = static_cast<const SpookyEffect&>(*read);
    EXPECT_EQ(spooky.speedMs, 1500);
    EXPECT_EQ(spooky.applyUnit, TextEffect::kWord);
    EXPECT_EQ(spooky.applyDelayMs, 300);
    EXPECT_EQ(spooky.displayOrder, TextEffect::kRightToLeft);
    EXPECT_EQ(static_cast<const SpookyEffect&>(*read->clone()).speedMs, 1500);
  }
  // A fresh registry: the one above keeps the loaded variant.
  BuiltRegistry registry;
  const fs::path oldFile = scratchFolder() / "spooky-old.fx";
  writeFile(oldFile,
            "<xml version=\"1.0\">\n<text_fx name=\"Spooky\" alias=\"Spooky\" version_major=\"1\" "
            "version_minor=\"0\" >\n</text_fx>\n</xml>\n");
  TextEffect* old = EffectRegistry::instance().loadEffectFile(PathString(oldFile.string()));
  ASSERT_NE(old, nullptr);
  EXPECT_EQ(static_cast<const SpookyEffect&>(*old).speedMs, 800);
  EXPECT_EQ(old->applyDelayMs, 200);
}

}  // namespace
