// The bounce-series effects whose letters stand as their own glyphs, animated in the item
// itself ("Bounce Split", "Slide Up"), and what the three newest of the series ("Bounce
// Stretch" with them) write as XML and do with the shortest and longest speeds.
#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <functional>
#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "effects/EffectTestSupport.h"
#include "effects/bounce_motion_stretch/BounceSplitEffect.h"
#include "effects/bounce_motion_stretch/BounceStretchEffect.h"
#include "effects/bounce_motion_stretch/SlideUpEffect.h"
#include "effects/exit_entrance/ExitDownEffect.h"
#include "engine/EffectRegistry.h"
#include "engine/EffectXmlSupport.h"
#include "engine/ItemBuildFixture.h"
#include "fla/CPicFrame.h"
#include "fla/CPicLayer.h"
#include "fla/CPicSprite.h"
#include "fla/FlaColorTransform.h"
#include "fla/FlaDocument.h"
#include "fla/FlaDump.h"
#include "fla/FlaMatrix.h"
#include "fla/FlaSymbol.h"
#include "fla/FlaTimeline.h"
#include "swf/SwfColorTransformWithAlpha.h"
#include "swf/SwfMatrix.h"

using namespace quillora;
using namespace quillora::test;
namespace fs = std::filesystem;

namespace {

constexpr int kFps = 12;

// "A" (or another text) in Arial 20 on a 320 x 240 stage.
struct GlyphItem : ItemFixture {
  explicit GlyphItem(const std::string& text = "A") : ItemFixture(text) {
    source.layout.fontSize = 20;
    EXPECT_TRUE(source.font.font.setSize(20));
    stageWidthPx = 320;
    stageHeightPx = 240;
  }
};

// What one depth of a sprite shows in a frame: the last placement at that depth up to it.
// Scales 16.16 (1.0 without a scale), alpha 256 without a transform; present is false
// before the first placement and after a removal.
struct DepthState {
  bool present = false;
  int32_t x = 0;
  int32_t y = 0;
  int32_t scaleX = 0x10000;
  int32_t scaleY = 0x10000;
  int32_t alpha = 256;
  bool operator==(const DepthState&) const = default;
};

std::ostream& operator<<(std::ostream& out, const DepthState& s) {
  if (!s.present) return out << "(none)";
  return out << "(" << s.x << "," << s.y << " scale " << s.scaleX << "x" << s.scaleY << " alpha " << s.alpha
             << ")";
}

std::vector<DepthState> depthStates(const DefineSpriteTag& sprite, uint16_t depth) {
  std::vector<DepthState> states;
  DepthState state;
  for (const auto& tag : sprite.controlTags()) {
    if (tag->tagCode() == TagCode::ShowFrame) {
      states.push_back(state);
      continue;
    }
    if (const auto* remove = dynamic_cast<const RemoveObject2Tag*>(tag.get())) {
      if (remove->depth == depth) state = DepthState{};
      continue;
    }
    const auto* place = dynamic_cast<const PlaceObject2Tag*>(tag.get());
    if (place == nullptr || place->depth != depth) continue;
    if (!place->move) state = DepthState{true};
    if (const SwfMatrix* m = place->matrix()) {
      state.x = m->translateX;
      state.y = m->translateY;
      state.scaleX = m->hasScale ? m->scaleX : 0x10000;
      state.scaleY = m->hasScale ? m->scaleY : 0x10000;
    }
    if (const SwfColorTransformWithAlpha* t = place->colorTransform()) state.alpha = t->alphaMultiplier;
  }
  return states;
}

// The placements (not moves) of the sprite at the depth.
std::vector<std::pair<int, const PlaceObject2Tag*>> newPlacements(const DefineSpriteTag& sprite,
                                                                  uint16_t depth) {
  std::vector<std::pair<int, const PlaceObject2Tag*>> result;
  for (const FrameTag& entry : framedTags(sprite)) {
    const auto* place = dynamic_cast<const PlaceObject2Tag*>(entry.tag);
    if (place != nullptr && place->depth == depth && !place->move) result.emplace_back(entry.frame, place);
  }
  return result;
}

// The item's sprite of a movie written with the effect into the folder.
struct BuiltItem {
  GlyphItem item;
  uint16_t spriteId = 0;
  fs::path path;
  std::unique_ptr<ReadMovie> movie;
  BuiltItem(TextEffect& effect, const std::string& text, const std::string& name,
            const fs::path& folder = scratchFolder())
      : item(text), path(folder / (name + ".swf")) {
    spriteId = item.writeMovie(effect, path, 6, 140, 150);
    movie = std::make_unique<ReadMovie>(path);
  }
  const DefineSpriteTag* sprite() const { return movie->sprite(spriteId); }
};

struct FlaBuild {
  GlyphItem item;
  FlaDocument document{FlaFormat::V7};
  const FlaSymbol* symbol = nullptr;
  FlaBuild(TextEffect& effect, const std::string& text) : item(text) {
    document.setFrameRate(kFps);
    document.setSize(320, 240, FlaDocument::kPixels);
    item.fonts.addFlaLetterSymbols(document);
    symbol = document.findSymbol(effect.buildFlaItem(item.item, item.source, document));
  }
};

// Defaults at 12 fps: n = 24, a = 4, k1 = 16, G = 11, m = 12. The letter falls from 100 px
// above at 1.75 times its height; the copy splits off at frame 24, half transparent, and is
// taken off at frame 48.
TEST(DirectLetterEffects, BounceSplitPlaysLetterAndCopyInTheItemSprite) {
  BounceSplitEffect effect;
  BuiltItem built(effect, "A", "BounceSplit_Default");
  const DefineSpriteTag* sprite = built.sprite();
  ASSERT_NE(sprite, nullptr);
  EXPECT_EQ(effect.itemFrames, 48);
  EXPECT_EQ(effect.durationMs(), 4000);
  EXPECT_EQ(effect.effectClipId, 0);
  ASSERT_EQ(effect.swfPlacements.size(), 1u);
  ASSERT_EQ(effect.swfPlacements.count(1), 1u);
  const LetterPlacement& placement = *effect.swfPlacements.at(1);
  const int32_t x = placement.x;
  const int32_t y = placement.y;
  ASSERT_NE(placement.id, 0);

  const auto letter = newPlacements(*sprite, 1);
  ASSERT_EQ(letter.size(), 1u);
  EXPECT_EQ(letter[0].first, 0);
  EXPECT_EQ(letter[0].second->characterId(), placement.id);
  EXPECT_FALSE(letter[0].second->hasName);
  EXPECT_EQ(letter[0].second->colorTransform(), nullptr);
  const auto copy = newPlacements(*sprite, 2);
  ASSERT_EQ(copy.size(), 1u);
  EXPECT_EQ(copy[0].first, 24);
  EXPECT_EQ(copy[0].second->characterId(), placement.id);
  ASSERT_NE(copy[0].second->matrix(), nullptr);
  EXPECT_FALSE(copy[0].second->matrix()->hasScale);
  EXPECT_EQ(removals(*sprite), std::vector<std::string>{"48:2"});

  const std::vector<DepthState> letterStates = depthStates(*sprite, 1);
  const std::vector<DepthState> copyStates = depthStates(*sprite, 2);
  ASSERT_GE(letterStates.size(), 49u);
  // Falling from the drop distance above, stretched; landed after k1; squashed half a
  // font size down after a more; at rest from frame 24 on.
  EXPECT_EQ(letterStates[0], (DepthState{true, x, y - 2000, 0x10000, 114688, 256}));
  EXPECT_EQ(letterStates[16], (DepthState{true, x, y, 0x10000, 0x10000, 256}));
  EXPECT_EQ(letterStates[20], (DepthState{true, x, y + 200, 212992, 3277, 256}));
  EXPECT_EQ(letterStates[24], (DepthState{true, x, y, 0x10000, 0x10000, 256}));
  EXPECT_EQ(letterStates[48], letterStates[24]);
  // The copy: placed where the letter rests, up by the drop distance after m frames and
  // widened, back down spread four times and faded after G more, then gone.
  EXPECT_FALSE(copyStates[23].present);
  EXPECT_EQ(copyStates[24], (DepthState{true, x, y, 0x10000, 0x10000, 128}));
  EXPECT_EQ(copyStates[36], (DepthState{true, x, y - 2000, 131072, 39322, 128}));
  EXPECT_EQ(copyStates[47], (DepthState{true, x, y, 262144, 26214, 0}));
  EXPECT_FALSE(copyStates[48].present);
}

// The letter's layer falls, squashes and rests to the item's end; the copy's layer waits
// for the landing, rises, spreads and fades, and ends one frame later.
TEST(DirectLetterEffects, BounceSplitFlaLayersOfLetterAndCopy) {
  BounceSplitEffect effect;
  FlaBuild build(effect, "A");
  ASSERT_NE(build.symbol, nullptr);
  ASSERT_EQ(effect.flaPlacements.size(), 1u);
  const LetterPlacement& placement = *effect.flaPlacements.begin()->second;
  const std::string glyph = "\"" + build.document.findSymbol(placement.id)->name() + "\"";
  const std::string at = std::to_string(placement.x / 20) + ",";
  const int y = placement.y / 20;
  const std::string expected =
      "layer \"Layer 1\"\n"
      "  keyframe at frame 0 (16 frames), motion tween (options 2, ease -80)\n"
      "    instance of " +
      glyph + " at " + at + std::to_string(y - 100) +
      "\n"
      "      matrix scale 1 x 1.75, skew 0 / 0\n"
      "  keyframe at frame 16 (4 frames), motion tween (options 2, ease 40)\n"
      "    instance of " +
      glyph + " at " + at + std::to_string(y) +
      "\n"
      "  keyframe at frame 20 (4 frames), motion tween (options 2)\n"
      "    instance of " +
      glyph + " at " + at + std::to_string(y + 10) +
      "\n"
      "      matrix scale 3.25 x 0.05, skew 0 / 0\n"
      "  keyframe at frame 24 (25 frames)\n"
      "    instance of " +
      glyph + " at " + at + std::to_string(y) +
      "\n"
      "layer \"Layer 2\"\n"
      "  keyframe at frame 0 (24 frames)\n"
      "  keyframe at frame 24 (12 frames), motion tween (options 2, ease 100)\n"
      "    instance of " +
      glyph + " at " + at + std::to_string(y) +
      "\n"
      "      colour mode 3: alpha x128/256\n"
      "  keyframe at frame 36 (11 frames), motion tween (options 2, ease -100)\n"
      "    instance of " +
      glyph + " at " + at + std::to_string(y - 100) +
      "\n"
      "      matrix scale 2 x 0.6, skew 0 / 0\n"
      "      colour mode 3: alpha x128/256\n"
      "  keyframe at frame 47 (1 frame)\n"
      "    instance of " +
      glyph + " at " + at + std::to_string(y) +
      "\n"
      "      matrix scale 4 x 0.4, skew 0 / 0\n"
      "      colour mode 3: alpha x0/256\n"
      "layer \"Actions\"\n"
      "  keyframe at frame 0 (48 frames)\n"
      "  keyframe at frame 48 (1 frame)\n"
      "    script:\n"
      "      stop();\n";
  EXPECT_EQ(dumpFlaTimeline(*build.symbol->timeline(), &build.document), expected);
}

// "Exit Down" after "Bounce Split" finds every letter in both outputs: each letter's
// depth moves down and is taken off after the item, each letter's layer goes on with the
// exit's keyframes; the copies are gone before.
TEST(DirectLetterEffects, BounceSplitLettersLeaveWithExitDown) {
  BounceSplitEffect effect;
  effect.outEffect = std::make_unique<ExitDownEffect>();
  BuiltItem built(effect, "AB", "BounceSplit_ExitDown");
  const DefineSpriteTag* sprite = built.sprite();
  ASSERT_NE(sprite, nullptr);
  // Letters at depths 1 and 3, copies at 2 and 4; B starts 100 ms (one frame) later.
  ASSERT_EQ(effect.swfPlacements.size(), 2u);
  EXPECT_EQ(effect.swfPlacements.count(1), 1u);
  EXPECT_EQ(effect.swfPlacements.count(3), 1u);
  const std::vector<std::string> removed = removals(*sprite);
  EXPECT_EQ(removed.front(), "48:2");
  EXPECT_EQ(removed.at(1), "49:4");
  for (const uint16_t depth : {1, 3}) {
    SCOPED_TRACE(depth);
    const std::vector<DepthState> states = depthStates(*sprite, depth);
    const DepthState rest = states.at(49);
    ASSERT_TRUE(rest.present);
    // Below its rest after the exit started, then gone.
    bool movedDown = false;
    for (size_t f = 50; f < states.size(); ++f)
      movedDown = movedDown || (states[f].present && states[f].y > rest.y);
    EXPECT_TRUE(movedDown);
    EXPECT_FALSE(states.back().present);
  }

  BounceSplitEffect flaEffect;
  flaEffect.outEffect = std::make_unique<ExitDownEffect>();
  FlaBuild build(flaEffect, "AB");
  ASSERT_NE(build.symbol, nullptr);
  ASSERT_EQ(flaEffect.flaPlacements.size(), 2u);
  for (const auto& [layer, placement] : flaEffect.flaPlacements) {
    // Fall, squash, recover, rest, then the exit's move, its end and the empty end.
    ASSERT_GT(layer->frames().size(), 4u);
    EXPECT_TRUE(layer->frames().back()->sprites().empty());
    const CPicFrame& move = *layer->frames()[4];
    ASSERT_EQ(move.sprites().size(), 1u);
    EXPECT_EQ(move.sprites()[0]->symbolId(), placement->id);
  }
}

// At 12 fps a letter starting at frame 10 stands at a tenth of its height there and at its
// whole height at frame 16; in FLA it fades in meanwhile, and the first letter's layer has
// no empty keyframe before it.
TEST(DirectLetterEffects, SlideUpGrowsEachLetterFromATenthOfItsHeight) {
  SlideUpEffect effect;
  // B starts 833 ms, ten frames, after A.
  effect.applyDelayMs = 833;
  BuiltItem built(effect, "AB", "SlideUp_Default");
  const DefineSpriteTag* sprite = built.sprite();
  ASSERT_NE(sprite, nullptr);
  EXPECT_EQ(effect.itemFrames, 16);
  ASSERT_EQ(effect.swfPlacements.count(2), 1u);
  const LetterPlacement& placement = *effect.swfPlacements.at(2);
  const auto placed = newPlacements(*sprite, 2);
  ASSERT_EQ(placed.size(), 1u);
  EXPECT_EQ(placed[0].first, 10);
  EXPECT_EQ(placed[0].second->characterId(), placement.id);
  EXPECT_EQ(placed[0].second->colorTransform(), nullptr);
  const std::vector<DepthState> states = depthStates(*sprite, 2);
  ASSERT_GE(states.size(), 17u);
  EXPECT_FALSE(states[9].present);
  EXPECT_EQ(states[10], (DepthState{true, placement.x, placement.y, 0x10000, 6554, 256}));
  EXPECT_LT(states[15].scaleY, 0x10000);
  EXPECT_EQ(states[16], (DepthState{true, placement.x, placement.y, 0x10000, 0x10000, 256}));

  SlideUpEffect flaEffect;
  flaEffect.applyDelayMs = 833;
  FlaBuild build(flaEffect, "AB");
  ASSERT_NE(build.symbol, nullptr);
  const auto& layers = build.symbol->timeline()->layers();
  // The letters' layers, then the item's actions.
  ASSERT_EQ(layers.size(), 3u);
  EXPECT_EQ(layers[2]->name(), "Actions");
  // A: the growth, then the rest to the item's end.
  const auto& first = layers[0]->frames();
  ASSERT_EQ(first.size(), 2u);
  EXPECT_EQ(first[0]->frameSpan(), 6);
  EXPECT_EQ(first[1]->frameSpan(), 11);
  // B: empty for ten frames, the growth, one frame at rest.
  const auto& second = layers[1]->frames();
  ASSERT_EQ(second.size(), 3u);
  EXPECT_TRUE(second[0]->sprites().empty());
  EXPECT_EQ(second[0]->frameSpan(), 10);
  EXPECT_EQ(second[1]->frameSpan(), 6);
  EXPECT_EQ(second[1]->motionTween(), 1);
  EXPECT_EQ(second[1]->tweenOptions(), 2);
  EXPECT_EQ(second[1]->storedEase(), 0);
  const CPicSprite& growing = *second[1]->sprites().at(0);
  EXPECT_EQ(growing.matrix().scaleX, 0x10000);
  EXPECT_EQ(growing.matrix().scaleY, 6554);
  EXPECT_EQ(growing.colorTransform().alphaMultiplier, 0);
  EXPECT_EQ(second[2]->frameSpan(), 1);
  EXPECT_EQ(second[2]->motionTween(), 0);
  const CPicSprite& grown = *second[2]->sprites().at(0);
  EXPECT_EQ(grown.matrix().scaleY, 0x10000);
  EXPECT_EQ(grown.colorMode(), CPicSprite::kNoColorEffect);
  EXPECT_EQ(grown.x(), growing.x());
  EXPECT_EQ(grown.y(), growing.y());
}

// With no frames to move in, the letters stand at rest from their first frame.
TEST(DirectLetterEffects, WithoutFramesTheLettersStandAtRest) {
  SlideUpEffect slide;
  slide.speedMs = 0;
  const fs::path folder = scratchFolder();
  BuiltItem slid(slide, "A", "SlideUp_Zero", folder);
  ASSERT_NE(slid.sprite(), nullptr);
  const LetterPlacement& slidAt = *slide.swfPlacements.at(1);
  EXPECT_EQ(depthStates(*slid.sprite(), 1).back(),
            (DepthState{true, slidAt.x, slidAt.y, 0x10000, 0x10000, 256}));

  BounceSplitEffect split;
  split.speedMs = 0;
  BuiltItem built(split, "A", "BounceSplit_Zero", folder);
  ASSERT_NE(built.sprite(), nullptr);
  const LetterPlacement& splitAt = *split.swfPlacements.at(1);
  EXPECT_EQ(depthStates(*built.sprite(), 1).front(),
            (DepthState{true, splitAt.x, splitAt.y, 0x10000, 0x10000, 256}));
  EXPECT_FALSE(depthStates(*built.sprite(), 2).back().present);
}

// Depths end at 65535: a letter that would need one beyond is left out, never wrapped onto
// the depths at the start. "Bounce Split" needs two per letter.
TEST(DirectLetterEffects, LettersBeyondTheLastDepthAreLeftOut) {
  GlyphItem item;
  SwfFileWriter movie;
  DefineSpriteTag sprite;
  BounceSplitEffect split;
  split.itemSprite = &sprite;
  split.depthCounter = 65533;
  EXPECT_EQ(split.placeSwfLetter(item.item, 0, 5, 0, 0, 0, movie), 65534);
  EXPECT_EQ(split.placeSwfLetter(item.item, 1, 5, 0, 0, 0, movie), 0);
  EXPECT_EQ(split.swfPlacements.size(), 1u);
  SlideUpEffect slide;
  slide.itemSprite = &sprite;
  slide.depthCounter = 65534;
  EXPECT_EQ(slide.placeSwfLetter(item.item, 0, 5, 0, 0, 0, movie), 65535);
  EXPECT_EQ(slide.placeSwfLetter(item.item, 1, 5, 0, 0, 0, movie), 0);
  EXPECT_EQ(slide.swfPlacements.size(), 1u);
  for (const FrameTag& entry : framedTags(sprite)) {
    if (const auto* place = dynamic_cast<const PlaceObject2Tag*>(entry.tag)) {
      EXPECT_GE(place->depth, 65534);
    }
  }
}

// The three newest effects of the series at speed 0 and at the longest speed a project can
// hold: movies that parse, sprites within their frame limit, no FLA keyframe of a wrapped
// span, and the FLA timelines that would need more frames than they hold noted as cut.
TEST(DirectLetterEffects, ShortestAndLongestSpeedsStayWithinTheLimits) {
  const struct {
    const char* name;
    std::function<std::unique_ptr<TextEffect>(int32_t)> make;
  } effects[] = {
      {"BounceStretch",
       [](int32_t speed) {
         auto e = std::make_unique<BounceStretchEffect>();
         e->speedMs = speed;
         return std::unique_ptr<TextEffect>(std::move(e));
       }},
      {"BounceSplit",
       [](int32_t speed) {
         auto e = std::make_unique<BounceSplitEffect>();
         e->speedMs = speed;
         return std::unique_ptr<TextEffect>(std::move(e));
       }},
      {"SlideUp",
       [](int32_t speed) {
         auto e = std::make_unique<SlideUpEffect>();
         e->speedMs = speed;
         return std::unique_ptr<TextEffect>(std::move(e));
       }},
  };
  const fs::path folder = scratchFolder();
  std::vector<fs::path> movies;
  for (const auto& e : effects) {
    for (const int32_t speed : {0, std::numeric_limits<int32_t>::max()}) {
      SCOPED_TRACE(std::string(e.name) + " " + std::to_string(speed));
      const bool longest = speed != 0;
      auto effect = e.make(speed);
      const std::string name = std::string("Limits_") + e.name + (longest ? "_Longest" : "_Zero");
      BuiltItem built(*effect, "AB", name, folder);
      ASSERT_NE(built.sprite(), nullptr);
      movies.push_back(built.path);
      EXPECT_LE(built.sprite()->frameCount(), 65535);
      if (effect->effectClipId != 0) {
        const DefineSpriteTag* clip = built.movie->sprite(effect->effectClipId);
        ASSERT_NE(clip, nullptr);
        EXPECT_EQ(clip->frameCount(), longest ? 65535 : 1);
      }

      auto flaEffect = e.make(speed);
      FlaBuild build(*flaEffect, "AB");
      ASSERT_NE(build.symbol, nullptr);
      EXPECT_FALSE(dumpFlaDocument(build.document).empty());
      for (const auto& symbol : build.document.symbols()) {
        for (const auto& layer : symbol->timeline()->layers()) {
          for (const auto& keyframe : layer->frames()) {
            if (!longest) {
              EXPECT_LT(keyframe->extraFrames(), 0xFFFF) << symbol->name();
            }
          }
        }
      }
      // The longest speed needs more frames than the letters' and the clip's timelines hold:
      // noted, so that the export refuses the item.
      if (longest) {
        for (const auto& [layer, placement] : flaEffect->flaPlacements) EXPECT_TRUE(layer->framesRanOut());
        if (const FlaSymbol* clip = build.document.findSymbol(flaEffect->effectClipId)) {
          EXPECT_TRUE(clip->timeline()->framesRanOut());
        }
      }
    }
  }
  if (!swfCheckTools()) return;
  EXPECT_EQ(strictParseFailures(movies), "");
}

// Attributes in their order; what is read is kept as given, negative and far; an element
// without the own keys keeps the defaults, and "Slide Up" reads its speed from
// "fade_speed" only.
TEST(DirectLetterEffects, ElementsWriteTheirKeysInOrderAndReadBack) {
  const fs::path folder = scratchFolder();
  const struct {
    const char* name;
    const char* written;
    const char* attributes;
    const char* rewritten;
  } cases[] = {
      {"Bounce Stretch",
       "apply=\"letter\" apply_delay=\"200\" display=\"left_to_right\" speed=\"1000\" distance=\"50\"",
       "speed=\"1500\" distance=\"-28\"",
       "apply=\"letter\" apply_delay=\"200\" display=\"left_to_right\" speed=\"1500\" distance=\"-28\""},
      {"Bounce Stretch", nullptr, "apply=\"word\"",
       "apply=\"word\" apply_delay=\"200\" display=\"left_to_right\" speed=\"1000\" distance=\"50\""},
      {"Bounce Split",
       "apply=\"letter\" apply_delay=\"100\" display=\"left_to_right\" drop_speed=\"2000\" "
       "drop_distance=\"100\"",
       "drop_speed=\"3000\" drop_distance=\"-7\" display=\"random\"",
       "apply=\"letter\" apply_delay=\"100\" display=\"random\" drop_speed=\"3000\" drop_distance=\"-7\""},
      {"Bounce Split", nullptr, "speed=\"100\" distance=\"5\" drop_distance=\"99999\"",
       "apply=\"letter\" apply_delay=\"100\" display=\"left_to_right\" drop_speed=\"2000\" "
       "drop_distance=\"99999\""},
      {"Slide Up", "apply=\"letter\" apply_delay=\"500\" display=\"left_to_right\" fade_speed=\"500\"",
       "fade_speed=\"750\"",
       "apply=\"letter\" apply_delay=\"500\" display=\"left_to_right\" fade_speed=\"750\""},
      // Only "speed": the default stays.
      {"Slide Up", nullptr, "speed=\"900\"",
       "apply=\"letter\" apply_delay=\"500\" display=\"left_to_right\" fade_speed=\"500\""},
  };
  const auto element = [](const std::string& name, const std::string& attributes) {
    return "<text_fx name=\"" + name + "\" version_major=\"1\" version_minor=\"0\" " + attributes +
           " >\n<text_fx name=\"[None]\" version_major=\"1\" version_minor=\"0\" >\n</text_fx>\n</text_fx>\n";
  };
  int index = 0;
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.name) + ": " + c.attributes);
    BuiltRegistry registry;
    const TextEffect* prototype = EffectRegistry::instance().findEntrance(c.name);
    ASSERT_NE(prototype, nullptr);
    if (c.written != nullptr) {
      auto fresh = prototype->clone();
      EXPECT_EQ(writeElement(*fresh, folder / ("fresh" + std::to_string(index) + ".fx")),
                element(c.name, c.written));
    }
    const fs::path file = folder / ("case" + std::to_string(index++) + ".fx");
    writeFile(file, "<xml version=\"1.0\">\n<text_fx name=\"" + std::string(c.name) +
                        "\" version_major=\"1\" version_minor=\"0\" " + c.attributes +
                        " >\n</text_fx>\n</xml>\n");
    TextEffect* loaded = EffectRegistry::instance().loadEffectFile(PathString(file.string()));
    ASSERT_NE(loaded, nullptr);
    const fs::path again = folder / ("again" + std::to_string(index) + ".fx");
    EXPECT_EQ(writeElement(*loaded, again), element(c.name, c.rewritten));
    // A clone carries the parameters.
    auto copy = loaded->clone();
    EXPECT_EQ(writeElement(*copy, folder / ("copy" + std::to_string(index) + ".fx")),
              element(c.name, c.rewritten));
  }
}

}  // namespace
