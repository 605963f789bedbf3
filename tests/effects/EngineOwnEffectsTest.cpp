// The engine's own entrance effects: "[None]" shows the letters one unit delay apart and
// keeps them; "Drop Shadow" puts a tinted, offset copy under every letter.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <typeinfo>
#include <vector>

#include "effects/EffectTestSupport.h"
#include "effects/engine_own/DropShadowEffect.h"
#include "effects/engine_own/NoneEffect.h"
#include "effects/exit_entrance/NoneOutEffect.h"
#include "effects/exit_entrance/RemoveEffect.h"
#include "engine/EffectRegistry.h"
#include "engine/ItemBuildFixture.h"
#include "fla/CPicFrame.h"
#include "fla/CPicLayer.h"
#include "fla/CPicSprite.h"
#include "fla/FlaDocument.h"
#include "fla/FlaScript.h"
#include "fla/FlaSymbol.h"
#include "fla/FlaTimeline.h"
#include "swf/PlayerHarness.h"
#include "swf/SwfColorTransformWithAlpha.h"
#include "swf/SwfMatrix.h"

using namespace quillora;
using namespace quillora::test;
namespace fs = std::filesystem;

namespace {

// Builds small texts with one effect at a time and checks the result at two levels. The SWF tests
// write a movie to the scratch folder, read its tags back, and then render frames and probe them
// for white or red ink. The tag checks come first because rendering ends in a skip where the tools
// are absent. The FLA test inspects the document model in memory, and the XML tests send effects
// through files and the shared registry. Ids and placement maps on an effect are read only after
// the movie or FLA item has been built.
fs::path moviePath(const std::string& name) {
  return scratchFolder() / (name + ".swf");
}

// Some pixel of the box matches.
template <class Match>
bool anyPixel(const RenderedFrame& frame, int x0, int y0, int x1, int y1, Match match) {
  // The box is half open: column x1 and row y1 are left out, so x0 == x1 matches nothing. Nothing
  // is clipped to the picture here, and a negative coordinate would become a huge uint32_t, so
  // callers must pass boxes that lie inside the frame.
  for (int y = y0; y < y1; ++y) {
    for (int x = x0; x < x1; ++x) {
      if (match(frame.at(static_cast<uint32_t>(x), static_cast<uint32_t>(y)))) return true;
    }
  }
  return false;
}

// The two colour tests exclude each other, since white needs green above 160 and red needs it
// below 60. A half-blended edge pixel such as 255, 128, 128 counts as neither.
template <class Rgb>
bool white(const Rgb& rgb) {
  return rgb[0] > 160 && rgb[1] > 160 && rgb[2] > 160;
}
template <class Rgb>
bool pureRed(const Rgb& rgb) {
  return rgb[0] > 200 && rgb[1] < 60 && rgb[2] < 60;
}

TEST(EngineOwnEffects, DefaultsNamesAndCatalogue) {
  NoneEffect none;
  EXPECT_EQ(none.name, "[None]");
  EXPECT_EQ(none.alias, "[None]");
  EXPECT_EQ(none.applyDelayMs, 200);
  EXPECT_EQ(none.applyUnit, TextEffect::kLetter);
  EXPECT_TRUE(none.usesLetterClip);
  EXPECT_NE(dynamic_cast<NoneOutEffect*>(none.outEffect.get()), nullptr);
  EXPECT_EQ(none.durationFrames(), 0);
  // The length in milliseconds is not derived from the frame count: it is 1000 with 0 frames here
  // and also with 1 frame for the shadow below.
  EXPECT_EQ(none.durationMs(), 1000);

  DropShadowEffect shadow;
  EXPECT_EQ(shadow.name, "Drop Shadow");
  EXPECT_EQ(shadow.applyDelayMs, 0);
  EXPECT_EQ(shadow.applyUnit, TextEffect::kAll);
  EXPECT_EQ(shadow.shadowX, 5);
  EXPECT_EQ(shadow.shadowY, 5);
  EXPECT_EQ(shadow.shadowColor, 0x808080u);
  EXPECT_EQ(shadow.durationFrames(), 1);
  EXPECT_EQ(shadow.durationMs(), 1000);
  EXPECT_NE(dynamic_cast<NoneOutEffect*>(shadow.outEffect.get()), nullptr);

  // A clone carries the parameters and a fresh copy of the exit effect.
  shadow.shadowX = -4;
  // Each value differs from its default (5, 5, 0x808080, exit "[None]"), so a clone that merely
  // constructed a new effect would fail below.
  shadow.shadowY = 9;
  shadow.shadowColor = 0x123456;
  shadow.outEffect = std::make_unique<RemoveEffect>();
  const auto copy = shadow.clone();
  const auto* copied = dynamic_cast<DropShadowEffect*>(copy.get());
  ASSERT_NE(copied, nullptr);
  EXPECT_EQ(copied->shadowX, -4);
  EXPECT_EQ(copied->shadowY, 9);
  EXPECT_EQ(copied->shadowColor, 0x123456u);
  EXPECT_NE(dynamic_cast<RemoveEffect*>(copied->outEffect.get()), nullptr);
  // Each effect owns its exit through a unique_ptr, so the copy needs an object of its own. Equal
  // pointers would mean two owners for one exit.
  EXPECT_NE(copied->outEffect.get(), shadow.outEffect.get());

  EffectRegistry registry;
  ASSERT_TRUE(registry.build());
  ASSERT_FALSE(registry.entranceEffects().empty());
  // "[None]" sorts after every capital; both are found by their names.
  EXPECT_EQ(registry.entranceEffects().back()->name, "[None]");
  ASSERT_NE(registry.findEntrance("Drop Shadow"), nullptr);
  // Comparing typeid demands exactly this class, where a dynamic_cast would also accept a class
  // derived from it.
  EXPECT_EQ(typeid(*registry.findEntrance("Drop Shadow")->clone()), typeid(DropShadowEffect));
  EXPECT_EQ(typeid(*registry.findEntrance("[None]")->clone()), typeid(NoneEffect));

  // A new item starts with "[None]", 200 ms apart, leaving through the exit "[None]".
  TextItem item;
  ASSERT_NE(dynamic_cast<const NoneEffect*>(item.effect()), nullptr);
  EXPECT_EQ(item.effect()->applyDelayMs, 200);
  EXPECT_NE(dynamic_cast<const NoneOutEffect*>(item.effect()->outEffect.get()), nullptr);
  // The default maker is a static setting that outlasts this test. It is cleared last because the
  // item above has to be made before that.
  TextItem::setDefaultEffectMaker(nullptr);
}

TEST(EngineOwnEffects, NoneShowsTheLettersOneApplyDelayApartAndKeepsThem) {
  ItemFixture fixture("WMWMW");
  NoneEffect effect;
  const fs::path path = moviePath("EngineOwn_None");
  // A result of 0 means that no sprite was written. The same call fills in effectClipId and
  // letterClipId, so they mean nothing before it.
  const uint16_t id = fixture.writeMovie(effect, path);
  ASSERT_NE(id, 0);
  ASSERT_NE(effect.effectClipId, 0);
  ASSERT_NE(effect.letterClipId, 0);
  ReadMovie movie(path);

  // The effect's clip: the font's letter clip as "ltr", stopped.
  const DefineSpriteTag* clip = movie.sprite(effect.effectClipId);
  ASSERT_NE(clip, nullptr);
  EXPECT_EQ(clip->frameCount(), 1);
  std::vector<uint16_t> clipCodes;
  for (const FrameTag& entry : framedTags(*clip)) {
    // Every tag code is collected, so the comparison after the loop also proves that exactly one
    // placement was seen and its checks really ran.
    clipCodes.push_back(entry.tag->tagCode());
    if (const auto* place = dynamic_cast<const PlaceObject2Tag*>(entry.tag)) {
      EXPECT_EQ(place->characterId(), effect.letterClipId);
      EXPECT_EQ(place->depth, 1);
      EXPECT_EQ(place->name, "ltr");
    }
  }
  // No ShowFrame is expected although the clip has one frame, because framedTags reports the frame
  // as a number on each entry instead.
  EXPECT_EQ(clipCodes, (std::vector<uint16_t>{TagCode::PlaceObject2, TagCode::DoAction, TagCode::End}));

  // 200 ms at 12 fps: a letter every 2 frames, each an instance of the clip, none removed.
  const DefineSpriteTag* sprite = movie.sprite(id);
  ASSERT_NE(sprite, nullptr);
  std::vector<std::string> placed;
  for (const FrameTag& entry : framedTags(*sprite)) {
    if (const auto* place = dynamic_cast<const PlaceObject2Tag*>(entry.tag)) {
      EXPECT_EQ(place->characterId(), effect.effectClipId);
      // Each entry reads "frame:depth". The delay is 200 * 12 / 1000 = 2.4 frames and becomes 2
      // whole frames before it is multiplied, so the fifth letter enters in frame 4 * 2 = 8 and
      // not in 9.
      placed.push_back(std::to_string(entry.frame) + ":" + std::to_string(place->depth));
    }
  }
  EXPECT_EQ(placed, (std::vector<std::string>{"0:1", "2:2", "4:3", "6:4", "8:5"}));
  EXPECT_TRUE(removals(*sprite).empty());

  // The letters enter in sprite frames 0, 2, 4, 6 and 8. Pictures two frames apart therefore gain
  // one letter each, and picture f must show letters 0 to f.
  const std::vector<int> frames = {1, 3, 5, 7, 9};
  const std::vector<RenderedFrame> shown = render(path, frames);
  if (shown.empty()) GTEST_SKIP() << "the SWF checking tools are not installed";
  for (size_t f = 0; f < shown.size(); ++f) {
    SCOPED_TRACE(frames[f]);
    ASSERT_GT(shown[f].width, 0u);
    for (size_t i = 0; i < 5; ++i) {
      const int centre = 40 + ItemFixture::kAdvancePx * static_cast<int>(i) + ItemFixture::kAdvancePx / 2;
      // The comparison works both ways: in picture 1, letters 0 and 1 must be there, and letters 2
      // to 4 must still be absent. A letter that comes too early fails just like one that is
      // missing or was taken away again.
      EXPECT_EQ(anyPixel(shown[f], centre - 20, 20, centre + 20, 100, white<std::array<int, 3>>), i <= f)
          << "letter " << i;
    }
  }
}

TEST(EngineOwnEffects, DropShadowPlacesATintedOffsetCopyUnderEveryLetter) {
  ItemFixture fixture("WM");
  DropShadowEffect effect;
  // The colour keeps red in its low byte, so this is pure red and not blue. The tint and the
  // pixels checked below depend on that order.
  effect.shadowColor = 0x0000FF;
  const fs::path path = moviePath("EngineOwn_DropShadow");
  const uint16_t id = fixture.writeMovie(effect, path);
  ASSERT_NE(id, 0);
  EXPECT_EQ(effect.itemFrames, 1);
  ReadMovie movie(path);
  const DefineSpriteTag* sprite = movie.sprite(id);
  ASSERT_NE(sprite, nullptr);

  std::vector<const PlaceObject2Tag*> places;
  for (const FrameTag& entry : framedTags(*sprite)) {
    if (const auto* place = dynamic_cast<const PlaceObject2Tag*>(entry.tag)) {
      EXPECT_EQ(entry.frame, 0);
      places.push_back(place);
    }
  }
  // The indexes below reach places[3], so a wrong count has to end the test here.
  ASSERT_EQ(places.size(), 4u);
  for (size_t letter = 0; letter < 2; ++letter) {
    SCOPED_TRACE(letter);
    // Letter n takes the places 2n and 2n + 1 at depths 2n + 1 and 2n + 2, so the second letter
    // has its shadow at 3 and itself at 4. The player draws higher depths on top, which puts each
    // letter over its own shadow.
    const PlaceObject2Tag& shadow = *places[2 * letter];
    const PlaceObject2Tag& glyph = *places[2 * letter + 1];
    EXPECT_EQ(shadow.depth, 2 * letter + 1);
    EXPECT_EQ(glyph.depth, 2 * letter + 2);
    EXPECT_EQ(shadow.characterId(), glyph.characterId());
    ASSERT_NE(shadow.matrix(), nullptr);
    ASSERT_NE(glyph.matrix(), nullptr);
    // The offset is in pixels and the matrix in twips, 20 to the pixel: 5 * 20 = 100.
    EXPECT_EQ(shadow.matrix()->translateX, glyph.matrix()->translateX + 100);
    EXPECT_EQ(shadow.matrix()->translateY, glyph.matrix()->translateY + 100);
    const SwfColorTransformWithAlpha* tint = shadow.colorTransform();
    ASSERT_NE(tint, nullptr);
    // Multipliers of 0 remove the letter's own colour, so the additions alone decide the shadow's:
    // white red ink gives 255 * 0 + 256, held to 255.
    EXPECT_EQ(tint->redMultiplier, 0);
    EXPECT_EQ(tint->greenMultiplier, 0);
    EXPECT_EQ(tint->blueMultiplier, 0);
    EXPECT_EQ(tint->redAddition, 256);
    EXPECT_EQ(tint->greenAddition, 0);
    EXPECT_EQ(tint->blueAddition, 0);
    // 256 stands for 1.0 in the 8.8 fixed-point multiplier, so the shadow keeps the letter's
    // opacity.
    EXPECT_EQ(tint->alphaMultiplier, 256);
    EXPECT_EQ(glyph.colorTransform(), nullptr);
    // The exit effect starts from the letter, not from its shadow.
    ASSERT_EQ(effect.swfPlacements.count(glyph.depth), 1u);
    // The map is keyed by depth: 2 and 4 must be in it, 1 and 3 must not.
    EXPECT_EQ(effect.swfPlacements.count(shadow.depth), 0u);
  }

  const std::vector<RenderedFrame> shown = render(path, {1});
  if (shown.empty()) GTEST_SKIP() << "the SWF checking tools are not installed";
  ASSERT_GT(shown[0].width, 0u);
  // The red copy shows 5 pixels right of and below the white letter, which covers it
  // elsewhere: red ink in the strip past each letter's right edge.
  for (int i = 0; i < 2; ++i) {
    SCOPED_TRACE(i);
    const int left = 40 + ItemFixture::kAdvancePx * i;
    EXPECT_TRUE(anyPixel(shown[0], left, 20, left + ItemFixture::kAdvancePx, 110, white<std::array<int, 3>>));
    // The box is 5 pixels wider than the letter's cell because the shadow is shifted by that much
    // and its visible strip may lie past the cell's edge.
    EXPECT_TRUE(
        anyPixel(shown[0], left, 20, left + ItemFixture::kAdvancePx + 5, 110, pureRed<std::array<int, 3>>));
  }
}

TEST(EngineOwnEffects, FlaNoneWrapsTheLetterSymbolAndDropShadowTintsACopy) {
  {
    ItemFixture fixture("AB");
    fixture.source.index = 4;
    FlaDocument document(FlaFormat::V7);
    document.setFrameRate(12);
    // The clip built below places the font's letter symbol, so those symbols are added to the
    // document before the item is built.
    fixture.fonts.addFlaLetterSymbols(document);
    NoneEffect effect;
    const uint16_t id = effect.buildFlaItem(fixture.item, fixture.source, document);
    ASSERT_NE(id, 0);
    const FlaSymbol* clip = document.findSymbol(effect.effectClipId);
    ASSERT_NE(clip, nullptr);
    EXPECT_EQ(clip->name(), "None_FX4");
    const auto& clipLayers = clip->timeline()->layers();
    ASSERT_EQ(clipLayers.size(), 1u);
    EXPECT_EQ(clipLayers[0]->name(), "Letter");
    ASSERT_EQ(clipLayers[0]->frames().size(), 1u);
    const CPicFrame& keyframe = *clipLayers[0]->frames()[0];
    ASSERT_EQ(keyframe.sprites().size(), 1u);
    EXPECT_EQ(keyframe.sprites()[0]->name(), "ltr");
    EXPECT_EQ(keyframe.sprites()[0]->symbolId(), fixture.fonts.letterSymbolId(fixture.source.font));
    EXPECT_EQ(keyframe.script().lines(), std::vector<std::string>{"stop();"});
    // Letters are instances of the clip, the second one 200 ms (2 frames) later.
    const auto& layers = document.findSymbol(id)->timeline()->layers();
    ASSERT_GE(layers.size(), 2u);
    EXPECT_EQ(layers[0]->frames()[0]->sprites()[0]->symbolId(), effect.effectClipId);
    ASSERT_EQ(layers[1]->frames().size(), 2u);
    // A keyframe lasts one frame more than its extra frames: 1 + 1 = 2 frames, numbers 0 and 1.
    // The letter's keyframe therefore starts in frame 2.
    EXPECT_EQ(layers[1]->frames()[0]->extraFrames(), 1);
    EXPECT_EQ(layers[1]->frames()[1]->sprites()[0]->name(), "ltr_1");
  }
  {
    ItemFixture fixture("AB");
    FlaDocument document(FlaFormat::V7);
    document.setFrameRate(12);
    DropShadowEffect effect;
    effect.shadowColor = 0x0000FF;
    // A negative offset moves the shadow up: -2 * 20 = -40 twips, the difference checked below.
    effect.shadowY = -2;
    const uint16_t id = effect.buildFlaItem(fixture.item, fixture.source, document);
    ASSERT_NE(id, 0);
    const auto& layers = document.findSymbol(id)->timeline()->layers();
    ASSERT_EQ(layers.size(), 5u);  // shadow and letter per letter, "Actions"
    for (size_t letter = 0; letter < 2; ++letter) {
      SCOPED_TRACE(letter);
      const CPicLayer& shadowLayer = *layers[2 * letter];
      const CPicLayer& letterLayer = *layers[2 * letter + 1];
      ASSERT_EQ(shadowLayer.frames().size(), 1u);
      ASSERT_EQ(letterLayer.frames().size(), 1u);
      const CPicSprite& shadow = *shadowLayer.frames()[0]->sprites()[0];
      const CPicSprite& glyph = *letterLayer.frames()[0]->sprites()[0];
      EXPECT_EQ(shadow.x(), glyph.x() + 100);
      EXPECT_EQ(shadow.y(), glyph.y() - 40);
      EXPECT_EQ(shadow.colorMode(), CPicSprite::kTransformColorMode);
      EXPECT_EQ(shadow.colorTransform().redMultiplier, 0);
      EXPECT_EQ(shadow.colorTransform().redOffset, 256);
      EXPECT_EQ(shadow.colorTransform().greenOffset, 0);
      EXPECT_EQ(shadow.colorTransform().blueOffset, 0);
      EXPECT_EQ(glyph.colorMode(), CPicSprite::kNoColorEffect);
      // The exit effect takes over the letter's layer.
      EXPECT_EQ(effect.flaPlacements.count(const_cast<CPicLayer*>(&letterLayer)), 1u);
      // The map's keys are non-const pointers, so the cast serves the lookup only and the layer is
      // not changed.
      EXPECT_EQ(effect.flaPlacements.count(const_cast<CPicLayer*>(&shadowLayer)), 0u);
    }
  }
}

TEST(EngineOwnEffects, XmlComesOutExactAndReadsBack) {
  BuiltRegistry registry;
  const fs::path folder = scratchFolder();
  struct Case {
    const char* label;
    // A function rather than a finished effect, so that each effect is created inside the loop,
    // when its case runs.
    std::function<std::unique_ptr<TextEffect>()> make;
    std::string expected;
  };
  // The expected text is exact down to spaces and line breaks, with the exit nested inside the
  // entrance. Colours are written in decimal: 0xFF00FF is 255 * 65536 + 255 = 16711935. An
  // untouched value is written too, as shadow_y="5" shows.
  const std::vector<Case> cases = {
      {"[None] writes its apply delay",
       [] {
         auto effect = std::make_unique<NoneEffect>();
         effect->applyDelayMs = 350;
         effect->displayOrder = TextEffect::kRandom;
         return std::unique_ptr<TextEffect>(std::move(effect));
       },
       "<text_fx name=\"[None]\" version_major=\"1\" version_minor=\"0\" apply=\"letter\" "
       "apply_delay=\"350\" "
       "display=\"random\" >\n"
       "<text_fx name=\"[None]\" version_major=\"1\" version_minor=\"0\" >\n</text_fx>\n</text_fx>\n"},
      {"Drop Shadow with a negative offset and the Remove exit",
       [] {
         auto effect = std::make_unique<DropShadowEffect>();
         effect->shadowX = -3;
         effect->shadowColor = 0xFF00FF;
         auto exit = std::make_unique<RemoveEffect>();
         exit->applyUnit = TextEffect::kWord;
         exit->applyDelayMs = 125;
         effect->outEffect = std::move(exit);
         return std::unique_ptr<TextEffect>(std::move(effect));
       },
       "<text_fx name=\"Drop Shadow\" version_major=\"1\" version_minor=\"0\" shadow_x=\"-3\" shadow_y=\"5\" "
       "shadow_color=\"16711935\" >\n"
       "<text_fx name=\"Remove\" version_major=\"1\" version_minor=\"0\" apply=\"word\" apply_delay=\"125\" "
       "display=\"left_to_right\" >\n</text_fx>\n</text_fx>\n"},
  };
  int index = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    const fs::path first = folder / ("own" + std::to_string(index) + ".fx");
    const fs::path second = folder / ("own-again" + std::to_string(index) + ".fx");
    ++index;
    auto effect = c.make();
    // This call both returns the element's text and leaves the file that is loaded next, so it has
    // to come before the load.
    EXPECT_EQ(writeElement(*effect, first), c.expected);
    TextEffect* loaded = EffectRegistry::instance().loadEffectFile(PathString(first.string()));
    ASSERT_NE(loaded, nullptr);
    writeElement(*loaded, second);
    // An attribute lost in reading would fall back to its default and show up here: a dropped
    // apply_delay would come out as 200 instead of 350.
    EXPECT_EQ(readFileBytes(second), readFileBytes(first));
  }
}

TEST(EngineOwnEffects, MissingShadowAttributesKeepTheirValues) {
  BuiltRegistry registry;
  const fs::path file = scratchFolder() / "shadow-partial.fx";
  // The file is written by hand because the effect's own writer puts out all three shadow
  // attributes, and this case needs two of them left out.
  writeFile(file,
            "<xml version=\"1.0\">\n<text_fx name=\"Drop Shadow\" version_major=\"1\" version_minor=\"0\" "
            "shadow_y=\"-7\" >\n</text_fx>\n</xml>\n");
  auto* loaded =
      dynamic_cast<DropShadowEffect*>(EffectRegistry::instance().loadEffectFile(PathString(file.string())));
  ASSERT_NE(loaded, nullptr);
  // The absent attributes leave the constructor's 5 and 0x808080 in place and do not turn into
  // zero.
  EXPECT_EQ(loaded->shadowX, 5);
  EXPECT_EQ(loaded->shadowY, -7);
  EXPECT_EQ(loaded->shadowColor, 0x808080u);
}

}  // namespace
