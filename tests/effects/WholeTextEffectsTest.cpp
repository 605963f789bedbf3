// The entrances that move each text line as one piece ("Elevator", "Silent", the two
// "Ticker" effects, "Splash In" and "Triple Zoom"): their line sprites and symbols, the lines' motion in
// the item's sprite and symbol, what they hand to the exit effect, and their XML.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <memory>
#include <string>
#include <typeinfo>
#include <vector>

#include "effects/EffectTestSupport.h"
#include "effects/LetterTweenTestSupport.h"
#include "effects/bounce_motion_stretch/ElevatorEffect.h"
#include "effects/bounce_motion_stretch/SilentEffect.h"
#include "effects/bounce_motion_stretch/SplashInEffect.h"
#include "effects/bounce_motion_stretch/TickerFromLeftEffect.h"
#include "effects/bounce_motion_stretch/TickerFromRightEffect.h"
#include "effects/exit_entrance/NoneOutEffect.h"
#include "effects/shape_script/TripleZoomEffect.h"
#include "effects/turn_glow/SpinnerEffect.h"
#include "engine/EffectRegistry.h"
#include "engine/ItemBuildFixture.h"
#include "fla/CPicFrame.h"
#include "fla/CPicLayer.h"
#include "fla/CPicSprite.h"
#include "fla/FlaDocument.h"
#include "fla/FlaMatrix.h"
#include "fla/FlaSymbol.h"
#include "fla/FlaTimeline.h"
#include "swf/SwfColorTransformWithAlpha.h"
#include "swf/SwfMatrix.h"

using namespace quillora;
using namespace quillora::test;
namespace fs = std::filesystem;

namespace {

// Letters 50 pixels wide (1000 twips), so that a line's width is 1000 twips a letter.
struct LineItem : SmallItem {
  explicit LineItem(const std::string& text, int32_t alignment = 0) : SmallItem(text) {
    source.layout.advance = [](uint8_t) { return 50; };
    source.layout.horizontalAlignment = alignment;
  }
};

// The item built into a movie of its own and read back.
struct LineMovie {
  LineMovie(TextEffect& effect, const std::string& stem, const std::string& text, int32_t alignment = 0)
      : path(scratchFolder() / (stem + ".swf")) {
    LineItem item(text, alignment);
    id = writeStageMovie(item, effect, path);
    movie.emplace(path);
    sprite = movie->sprite(id);
    EXPECT_NE(sprite, nullptr);
  }
  // Where the tag of the id stands in the movie's tag list.
  size_t position(uint16_t character) const {
    for (size_t i = 0; i < movie->tags.size(); ++i) {
      const auto* defined = dynamic_cast<const DefineSpriteTag*>(movie->tags[i].get());
      if (defined != nullptr && defined->getId() == character) return i;
    }
    return movie->tags.size();
  }
  fs::path path;
  uint16_t id = 0;
  std::optional<ReadMovie> movie;
  const DefineSpriteTag* sprite = nullptr;
};

// The placements at a depth, with their frames.
std::vector<std::pair<int, const PlaceObject2Tag*>> placed(const DefineSpriteTag& sprite, uint16_t depth) {
  std::vector<std::pair<int, const PlaceObject2Tag*>> result;
  for (const FrameTag& entry : framedTags(sprite))
    if (const auto* place = dynamic_cast<const PlaceObject2Tag*>(entry.tag); place && place->depth == depth)
      result.emplace_back(entry.frame, place);
  return result;
}

// The x the object at the depth stands at in the frame (the last matrix up to it).
int32_t xAt(const DefineSpriteTag& sprite, uint16_t depth, int frame) {
  int32_t x = 0;
  for (const auto& [f, place] : placed(sprite, depth))
    if (f <= frame && place->matrix() != nullptr) x = place->matrix()->translateX;
  return x;
}

// The matrix the object at the depth has in the frame (the last one up to it), or null.
const SwfMatrix* matrixAt(const DefineSpriteTag& sprite, uint16_t depth, int frame) {
  const SwfMatrix* matrix = nullptr;
  for (const auto& [f, place] : placed(sprite, depth))
    if (f <= frame && place->matrix() != nullptr) matrix = place->matrix();
  return matrix;
}

// The translations of the glyphs in a line sprite.
std::vector<int32_t> glyphXs(const DefineSpriteTag& line) {
  std::vector<int32_t> xs;
  for (const FrameTag& entry : framedTags(line))
    if (const auto* place = dynamic_cast<const PlaceObject2Tag*>(entry.tag))
      xs.push_back(place->matrix() != nullptr ? place->matrix()->translateX : 0);
  return xs;
}

// The item symbol built into an FLA document at 12 fps on the 320 x 240 stage.
struct LineSymbol {
  LineSymbol(TextEffect& effect, const std::string& text, int32_t alignment = 0, int32_t extraMs = 0)
      : document(FlaFormat::V7) {
    LineItem item(text, alignment);
    item.source.extraDurationMs = extraMs;
    document.setFrameRate(kFps);
    document.setSize(kStageWidthPx, kStageHeightPx, FlaDocument::kPixels);
    item.fonts.addFlaLetterSymbols(document);
    id = effect.buildFlaItem(item.item, item.source, document);
    symbol = document.findSymbol(id);
    EXPECT_NE(symbol, nullptr);
  }
  // The item symbol's layers other than "Actions".
  std::vector<const CPicLayer*> lineLayers() const {
    std::vector<const CPicLayer*> result;
    if (symbol == nullptr) return result;
    for (const auto& layer : symbol->timeline()->layers())
      if (layer->name() != "Actions") result.push_back(layer.get());
    return result;
  }
  FlaDocument document;
  uint16_t id = 0;
  const FlaSymbol* symbol = nullptr;
};

std::vector<int32_t> spansOf(const CPicLayer& layer) {
  std::vector<int32_t> result;
  for (const auto& frame : layer.frames()) result.push_back(frame->frameSpan());
  return result;
}

TEST(WholeTextEffects, ElevatorSlidesTwoCopiesOfEveryLineAndRemovesThem) {
  ElevatorEffect elevator;
  EXPECT_EQ(elevator.outEffect, nullptr);
  LineMovie movie(elevator, "WholeText_Elevator", "ab\ncd\nef");
  ASSERT_NE(movie.sprite, nullptr);
  // Three line sprites, each written before the item sprite that places them.
  std::vector<uint16_t> lines;
  for (uint16_t depth = 1; depth <= 6; ++depth) {
    SCOPED_TRACE(depth);
    const auto at = placed(*movie.sprite, depth);
    ASSERT_FALSE(at.empty());
    EXPECT_EQ(at.front().first, 0);
    ASSERT_NE(at.front().second->colorTransform(), nullptr);
    EXPECT_EQ(at.front().second->colorTransform()->alphaMultiplier, 128);
    // Odd depths from one stage width to the right, even ones from the left; both meet at
    // the origin in frame 12.
    EXPECT_EQ(xAt(*movie.sprite, depth, 0), depth % 2 == 1 ? 6400 : -6400);
    EXPECT_EQ(xAt(*movie.sprite, depth, 12), 0);
    if (depth % 2 == 1) lines.push_back(at.front().second->characterId());
  }
  for (const uint16_t line : lines) EXPECT_LT(movie.position(line), movie.position(movie.id));
  EXPECT_EQ(removals(*movie.sprite),
            (std::vector<std::string>{"24:1", "24:2", "24:3", "24:4", "24:5", "24:6"}));
  // Shrunk to a fifth and faded out in the last frame before the removal.
  const auto last = placed(*movie.sprite, 1).back();
  EXPECT_EQ(last.first, 23);
  ASSERT_NE(last.second->matrix(), nullptr);
  EXPECT_EQ(last.second->matrix()->scaleX, 0x3333);
  EXPECT_EQ(last.second->colorTransform()->alphaMultiplier, 0);

  // FLA: two layers a line, the copy from the left first.
  LineSymbol fla(elevator, "ab\ncd\nef");
  const auto layers = fla.lineLayers();
  ASSERT_EQ(layers.size(), 6u);
  EXPECT_EQ(spansOf(*layers[0]), (std::vector<int32_t>{12, 11, 1, 1}));
  EXPECT_EQ(layers[0]->frames()[0]->sprites().at(0)->x(), -6400);
  EXPECT_EQ(layers[1]->frames()[0]->sprites().at(0)->x(), 6400);
  EXPECT_TRUE(layers[0]->frames()[3]->sprites().empty());
  EXPECT_TRUE(elevator.flaPlacements.empty());
}

TEST(WholeTextEffects, SilentGrowsEveryLineAtItsOwnPlace) {
  SilentEffect silent;
  LineMovie movie(silent, "WholeText_Silent", "ab\ncd\nef");
  ASSERT_NE(movie.sprite, nullptr);
  for (const uint16_t depth : {1, 3, 5}) {
    SCOPED_TRACE(depth);
    const auto at = placed(*movie.sprite, depth);
    ASSERT_FALSE(at.empty());
    EXPECT_EQ(at.front().first, 0);
    const SwfMatrix* start = at.front().second->matrix();
    ASSERT_NE(start, nullptr);
    // Left-aligned lines of 2000 twips go back half their width to the right.
    EXPECT_EQ(start->translateX, 1000);
    EXPECT_EQ(start->scaleX, 0x3333);
    EXPECT_EQ(at.front().second->colorTransform()->alphaMultiplier, 26);
    // Full size in frame 12.
    EXPECT_EQ(at.at(12).first, 12);
    EXPECT_EQ(at.at(12).second->matrix()->scaleX, 0x10000);
  }
  EXPECT_EQ(removals(*movie.sprite), (std::vector<std::string>{"24:1", "24:3", "24:5"}));
  EXPECT_TRUE(silent.swfPlacements.empty());
}

// A line after an empty one takes the width of its own text line: its glyphs stand about
// its middle and the line goes back half its own width.
TEST(WholeTextEffects, LinesAfterAnEmptyLineKeepTheirOwnWidth) {
  SilentEffect silent;
  LineMovie movie(silent, "WholeText_SilentGap", "abc\n\nd");
  ASSERT_NE(movie.sprite, nullptr);
  const auto first = placed(*movie.sprite, 1);
  const auto last = placed(*movie.sprite, 3);
  ASSERT_FALSE(first.empty());
  ASSERT_FALSE(last.empty());
  EXPECT_EQ(first.front().second->matrix()->translateX, 1500);
  EXPECT_EQ(last.front().second->matrix()->translateX, 500);
  const DefineSpriteTag* lastLine = movie.movie->sprite(last.front().second->characterId());
  ASSERT_NE(lastLine, nullptr);
  EXPECT_EQ(glyphXs(*lastLine), std::vector<int32_t>{0});
  const DefineSpriteTag* firstLine = movie.movie->sprite(first.front().second->characterId());
  ASSERT_NE(firstLine, nullptr);
  EXPECT_EQ(glyphXs(*firstLine), (std::vector<int32_t>{-1000, 0, 1000}));

  // "Spinner" turns its lines about their own middles alike.
  SpinnerEffect spinner;
  LineMovie turned(spinner, "WholeText_SpinnerGap", "abc\n\nd");
  ASSERT_NE(turned.sprite, nullptr);
  ASSERT_FALSE(placed(*turned.sprite, 3).empty());
  EXPECT_EQ(placed(*turned.sprite, 3).front().second->matrix()->translateX, 500);

  // FLA: one layer and one exit placement a line, at the line's place.
  LineSymbol fla(silent, "abc\n\nd");
  const auto layers = fla.lineLayers();
  ASSERT_EQ(layers.size(), 2u);
  EXPECT_EQ(spansOf(*layers[1]), (std::vector<int32_t>{12, 11, 1, 1}));
  EXPECT_EQ(layers[1]->frames()[0]->sprites().at(0)->x(), 500);
  EXPECT_EQ(layers[1]->frames()[0]->sprites().at(0)->y(), 200);
  EXPECT_EQ(silent.flaPlacements.size(), 2u);
  ASSERT_EQ(silent.flaPlacements.count(const_cast<CPicLayer*>(layers[1])), 1u);
  EXPECT_EQ(silent.flaPlacements.at(const_cast<CPicLayer*>(layers[1]))->x, 500);
  // The line symbol shows the glyph half a font size higher than the letter's y.
  const FlaSymbol* line = fla.document.findSymbol(layers[1]->frames()[0]->sprites().at(0)->symbolId());
  ASSERT_NE(line, nullptr);
  EXPECT_EQ(line->timeline()->layers().at(0)->frames().at(0)->sprites().at(0)->x(), 0);
}

TEST(WholeTextEffects, TickersRunEveryLineAcrossTheStage) {
  const struct {
    const char* name;
    std::function<std::unique_ptr<TextEffect>()> make;
    int32_t alignment;
    int32_t line1[2];
    int32_t line2[2];
  } cases[] = {
      {"left, from the left",
       [] { return std::make_unique<TickerFromLeftEffect>(); },
       0,
       {-1000, 7400},
       {-500, 6900}},
      {"left, from the right",
       [] { return std::make_unique<TickerFromRightEffect>(); },
       0,
       {7400, -1000},
       {6900, -500}},
      {"centre", [] { return std::make_unique<TickerFromLeftEffect>(); }, 1, {-4200, 4200}, {-3700, 3700}},
      {"right", [] { return std::make_unique<TickerFromRightEffect>(); }, 2, {1000, -7400}, {500, -6900}},
  };
  int index = 0;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    auto ticker = c.make();
    LineMovie movie(*ticker, "WholeText_Ticker" + std::to_string(index++), "ab\nc", c.alignment);
    ASSERT_NE(movie.sprite, nullptr);
    for (const auto& [depth, path] : {std::pair{uint16_t{1}, c.line1}, std::pair{uint16_t{2}, c.line2}}) {
      const auto at = placed(*movie.sprite, depth);
      ASSERT_EQ(at.size(), 61u);
      EXPECT_EQ(at.front().first, 0);
      EXPECT_EQ(xAt(*movie.sprite, depth, 0), path[0]);
      EXPECT_EQ(at.back().first, 60);
      EXPECT_EQ(xAt(*movie.sprite, depth, 60), path[1]);
    }
    EXPECT_TRUE(removals(*movie.sprite).empty());
    // The same path in FLA, half a font size lower.
    LineSymbol fla(*ticker, "ab\nc", c.alignment);
    const auto layers = fla.lineLayers();
    ASSERT_EQ(layers.size(), 2u);
    EXPECT_EQ(spansOf(*layers[0]), (std::vector<int32_t>{60, 1}));
    EXPECT_EQ(layers[0]->frames()[0]->sprites().at(0)->x(), c.line1[0]);
    EXPECT_EQ(layers[0]->frames()[1]->sprites().at(0)->x(), c.line1[1]);
    EXPECT_EQ(layers[1]->frames()[0]->sprites().at(0)->y(), 200);
  }
  // Its length is the crossing, whatever the text and the exit.
  TickerFromLeftEffect ticker;
  LineMovie timing(ticker, "WholeText_TickerTiming", "a");
  EXPECT_EQ(ticker.totalFrames("a b c d e f g", true), 60);
  EXPECT_EQ(ticker.totalMs("a b c\nd", true), 5000);
}

TEST(WholeTextEffects, SplashInHandsItsLinesToTheExit) {
  SplashInEffect splash;
  LineMovie movie(splash, "WholeText_SplashIn", "ab\nc");
  ASSERT_NE(movie.sprite, nullptr);
  EXPECT_EQ(splash.durationFrames(), 26);
  for (const uint16_t depth : {1, 2}) {
    SCOPED_TRACE(depth);
    const auto at = placed(*movie.sprite, depth);
    // Frame 0, twelve fade steps, the splash and twelve shrink steps.
    ASSERT_EQ(at.size(), 26u);
    EXPECT_EQ(at.front().second->colorTransform()->alphaMultiplier, 0);
    EXPECT_EQ(at.at(12).second->colorTransform()->alphaMultiplier, 256);
    EXPECT_EQ(at.at(13).first, 13);
    EXPECT_EQ(at.at(13).second->matrix()->translateY, 800);
    EXPECT_EQ(at.at(13).second->matrix()->scaleY, 0x40000);
    EXPECT_EQ(at.back().first, 25);
    EXPECT_EQ(at.back().second->matrix()->translateY, 200);
    EXPECT_NEAR(at.back().second->matrix()->scaleX, 0x10000, 2);
    ASSERT_EQ(splash.swfPlacements.count(depth), 1u);
    EXPECT_EQ(splash.swfPlacements.at(depth)->id, at.front().second->characterId());
  }
  EXPECT_EQ(splash.swfPlacements.at(1)->x, 1000);
  EXPECT_EQ(splash.swfPlacements.at(2)->x, 500);
  // The glyphs stand half a font size higher in the line, which is placed that much lower.
  EXPECT_EQ(placed(*movie.sprite, 1).front().second->matrix()->translateY, 200);

  // An odd width halves toward minus infinity.
  SplashInEffect odd;
  LineItem wide("a");
  wide.source.layout.advance = [](uint8_t) { return 151; };
  const fs::path path = scratchFolder() / "WholeText_SplashInOdd.swf";
  const uint16_t id = writeStageMovie(wide, odd, path);
  ReadMovie read(path);
  ASSERT_NE(read.sprite(id), nullptr);
  EXPECT_EQ(xAt(*read.sprite(id), 1, 0), 1510);

  LineSymbol fla(splash, "ab\nc");
  const auto layers = fla.lineLayers();
  ASSERT_EQ(layers.size(), 2u);
  EXPECT_EQ(spansOf(*layers[0]), (std::vector<int32_t>{12, 1, 1, 12, 1}));
  EXPECT_EQ(layers[0]->frames()[2]->sprites().at(0)->y(), 800);
  EXPECT_EQ(splash.flaPlacements.size(), 2u);
}

// Where one copy of a line stands at the end of each phase: frames of the SWF sprite and
// keyframes of the FLA layer alike.
struct ZoomStop {
  int frame;
  int32_t x;
  int32_t y;
};

TEST(WholeTextEffects, TripleZoomZoomsEveryLineThreeTimesAtOnce) {
  TripleZoomEffect zoom;
  LineMovie movie(zoom, "WholeText_TripleZoom", "ab\ncd\nef");
  ASSERT_NE(movie.sprite, nullptr);
  // F = 12, D = 6 at 12 fps: the faint copies zoom for D frames, drift for 4D - 1 and go.
  EXPECT_EQ(zoom.durationFrames(), 36);
  EXPECT_EQ(zoom.durationMs(), 3000);
  // Left-aligned lines 2000 twips wide go back h = 1000; the font is 400 twips.
  const struct {
    const char* name;
    uint16_t copy;
    int startAlpha;
    double angle;
    std::vector<ZoomStop> path;
  } copies[] = {
      {"faint, turned -15",
       1,
       26,
       -15.0,
       {{0, 1000, 240}, {6, 1000, 240}, {12, 1080, 160}, {18, 1000, 208}, {24, 1008, 248}, {29, 1016, 288}}},
      {"faint, turned -10",
       2,
       26,
       -10.0,
       {{0, 960, 200}, {6, 960, 200}, {12, 1000, 200}, {18, 920, 240}, {24, 904, 200}, {29, 912, 160}}},
      {"kept, turned -5", 3, 51, -5.0, {{0, 1000, 200}, {6, 1000, 200}, {35, 1000, 200}}},
  };
  std::vector<uint16_t> lines;
  for (uint16_t k = 0; k < 3; ++k) {
    for (const auto& c : copies) {
      const auto depth = static_cast<uint16_t>(3 * k + c.copy);
      SCOPED_TRACE(std::string(c.name) + ", depth " + std::to_string(depth));
      const auto at = placed(*movie.sprite, depth);
      ASSERT_FALSE(at.empty());
      EXPECT_EQ(at.front().first, 0);
      ASSERT_NE(at.front().second->colorTransform(), nullptr);
      EXPECT_EQ(at.front().second->colorTransform()->alphaMultiplier, c.startAlpha);
      EXPECT_EQ(at.front().second->matrix()->scaleX, 0x199A);
      if (c.copy == 1) lines.push_back(at.front().second->characterId());
      EXPECT_EQ(at.front().second->characterId(), lines.back());
      for (const ZoomStop& stop : c.path) {
        SCOPED_TRACE(stop.frame);
        const SwfMatrix* matrix = matrixAt(*movie.sprite, depth, stop.frame);
        ASSERT_NE(matrix, nullptr);
        EXPECT_EQ(matrix->translateX, stop.x);
        EXPECT_EQ(matrix->translateY, stop.y);
      }
      // Full size, turned, by the end of the zoom.
      const SwfMatrix* zoomed = matrixAt(*movie.sprite, depth, 6);
      EXPECT_NEAR(zoomed->rotateSkew0, std::sin(c.angle * M_PI / 180.0) * 0x10000, 2.0);
      EXPECT_NEAR(zoomed->scaleX, std::cos(c.angle * M_PI / 180.0) * 0x10000, 2.0);
      EXPECT_EQ(placed(*movie.sprite, depth).at(6).second->colorTransform()->alphaMultiplier,
                c.copy == 3 ? 256 : 77);
    }
    // The faint copies fade out in their last frame.
    EXPECT_EQ(placed(*movie.sprite, static_cast<uint16_t>(3 * k + 1))
                  .back()
                  .second->colorTransform()
                  ->alphaMultiplier,
              0);
  }
  EXPECT_NE(lines[0], lines[1]);
  for (const uint16_t line : lines) EXPECT_LT(movie.position(line), movie.position(movie.id));
  EXPECT_EQ(removals(*movie.sprite),
            (std::vector<std::string>{"30:1", "30:2", "30:4", "30:5", "30:7", "30:8"}));
  // The exit takes each line's kept copy over, turned as it stands.
  for (uint16_t k = 0; k < 3; ++k) {
    const auto depth = static_cast<uint16_t>(3 * k + 3);
    ASSERT_EQ(zoom.swfPlacements.count(depth), 1u);
    const LetterPlacement& kept = *zoom.swfPlacements.at(depth);
    EXPECT_EQ(kept.id, lines[k]);
    EXPECT_EQ(kept.x, 1000);
    EXPECT_EQ(kept.y, 200);
    EXPECT_EQ(kept.angle0, -5);
    EXPECT_EQ(kept.angle1, -5);
  }

  // FLA: the zoom takes F frames, the drift 4D; three layers a line.
  LineSymbol fla(zoom, "ab\ncd\nef");
  const auto layers = fla.lineLayers();
  ASSERT_EQ(layers.size(), 9u);
  const std::vector<std::vector<ZoomStop>> keyframes = {
      {{12, 1000, 240}, {6, 1000, 240}, {6, 1080, 160}, {6, 1000, 208}, {5, 1008, 248}, {1, 1016, 288}},
      {{12, 960, 200}, {6, 960, 200}, {6, 1000, 200}, {6, 920, 240}, {5, 904, 200}, {1, 912, 160}},
      {{12, 1000, 200}, {25, 1000, 200}},
  };
  for (size_t i = 0; i < layers.size(); ++i) {
    SCOPED_TRACE("layer " + std::to_string(i));
    const auto& expected = keyframes[i % 3];
    const auto& frames = layers[i]->frames();
    ASSERT_EQ(frames.size(), expected.size());
    for (size_t j = 0; j < frames.size(); ++j) {
      SCOPED_TRACE("keyframe " + std::to_string(j));
      EXPECT_EQ(frames[j]->frameSpan(), expected[j].frame);
      const CPicSprite& instance = *frames[j]->sprites().at(0);
      EXPECT_EQ(instance.symbolId(), layers[i - i % 3]->frames()[0]->sprites().at(0)->symbolId());
      EXPECT_EQ(instance.x(), expected[j].x);
      EXPECT_EQ(instance.y(), expected[j].y);
      EXPECT_EQ(instance.matrix().translateX, expected[j].x);
      // Every keyframe but the last tweens; the first from a tenth of the size with the
      // spin options, the second copy keeps them, the first drifts with the default ones.
      const bool last = j + 1 == frames.size();
      EXPECT_EQ(frames[j]->motionTween(), last ? 0 : 1);
      if (!last) {
        EXPECT_EQ(frames[j]->tweenOptions(),
                  j == 0 || i % 3 == 1 ? CPicFrame::kSpinTweenOptions : CPicFrame::kDefaultTweenOptions);
      }
    }
    EXPECT_EQ(frames[0]->sprites().at(0)->matrix().scaleX, 0x199A);
    // The kept copy ends opaque, the faint ones transparent.
    EXPECT_EQ(frames.back()->sprites().at(0)->colorMode(),
              i % 3 == 2 ? CPicSprite::kNoColorEffect : CPicSprite::kAlphaColorMode);
    if (i % 3 != 2) {
      EXPECT_EQ(frames.back()->sprites().at(0)->colorTransform().alphaMultiplier, 0);
    }
  }
  EXPECT_EQ(zoom.flaPlacements.size(), 3u);
  ASSERT_EQ(zoom.flaPlacements.count(const_cast<CPicLayer*>(layers[5])), 1u);
  EXPECT_EQ(zoom.flaPlacements.at(const_cast<CPicLayer*>(layers[5]))->angle0, -5);

  // The item's extra time holds the kept copy after its own frames.
  LineSymbol longer(zoom, "ab", 0, 1000);
  ASSERT_EQ(longer.lineLayers().size(), 3u);
  EXPECT_EQ(longer.lineLayers()[2]->frames().back()->frameSpan(), 37);
}

// The zoom's centre follows the alignment and each line's own width, on both sides.
TEST(WholeTextEffects, TripleZoomCentresEachLineOnItsOwnWidth) {
  const struct {
    const char* name;
    const char* text;
    int32_t alignment;
    std::vector<int32_t> keptX;
  } cases[] = {
      {"centred", "ab\nc", 1, {0, 0}},
      {"right", "ab\nc", 2, {-1000, -500}},
      {"after a blank line", "abc\n\nd", 0, {1500, 500}},
  };
  int index = 0;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    TripleZoomEffect zoom;
    LineMovie movie(zoom, "WholeText_TripleZoomAlign" + std::to_string(index++), c.text, c.alignment);
    ASSERT_NE(movie.sprite, nullptr);
    LineSymbol fla(zoom, c.text, c.alignment);
    const auto layers = fla.lineLayers();
    ASSERT_EQ(layers.size(), 3 * c.keptX.size());
    for (size_t k = 0; k < c.keptX.size(); ++k) {
      const auto depth = static_cast<uint16_t>(3 * k + 3);
      EXPECT_EQ(xAt(*movie.sprite, depth, 0), c.keptX[k]);
      // The second copy starts a tenth of the font size to the left.
      EXPECT_EQ(xAt(*movie.sprite, static_cast<uint16_t>(depth - 1), 0), c.keptX[k] - 40);
      EXPECT_EQ(layers[3 * k + 2]->frames()[0]->sprites().at(0)->x(), c.keptX[k]);
    }
  }
}

TEST(WholeTextEffects, AnEmptyTextMakesNoLine) {
  const std::function<std::unique_ptr<TextEffect>()> makers[] = {
      [] { return std::make_unique<ElevatorEffect>(); }, [] { return std::make_unique<SilentEffect>(); },
      [] { return std::make_unique<TickerFromLeftEffect>(); },
      [] { return std::make_unique<SplashInEffect>(); }, [] { return std::make_unique<TripleZoomEffect>(); }};
  int index = 0;
  for (const auto& make : makers) {
    auto effect = make();
    SCOPED_TRACE(effect->name);
    LineMovie movie(*effect, "WholeText_Empty" + std::to_string(index++), "");
    ASSERT_NE(movie.sprite, nullptr);
    for (const FrameTag& entry : framedTags(*movie.sprite))
      EXPECT_EQ(dynamic_cast<const PlaceObject2Tag*>(entry.tag), nullptr);
  }
}

// The speed alone is written and read (Splash In also writes the generic attributes);
// apply unit and delay stay those of the whole text.
TEST(WholeTextEffects, ElementsRoundTripTheirSpeed) {
  const struct {
    const char* name;
    int32_t speed;
    const char* attributes;
  } cases[] = {
      {"Elevator", 2000, "\" speed=\"1234"},
      {"Silent", 2000, "\" speed=\"1234"},
      {"Ticker From Left", 5000, "\" speed=\"1234"},
      {"Ticker From Right", 5000, "\" speed=\"1234"},
      {"Splash In", 1000, "\" apply=\"all\" apply_delay=\"0\" display=\"left_to_right\" speed=\"1234"},
      {"Triple Zoom", 1000, "\" speed=\"1234"},
  };
  const fs::path folder = scratchFolder();
  int index = 0;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    BuiltRegistry registry;
    const TextEffect* prototype = EffectRegistry::instance().findEntrance(c.name);
    ASSERT_NE(prototype, nullptr);
    auto effect = prototype->clone();
    auto* whole = dynamic_cast<WholeTextEffect*>(effect.get());
    ASSERT_NE(whole, nullptr);
    EXPECT_EQ(whole->speedMs, c.speed);
    EXPECT_EQ(whole->applyUnit, TextEffect::kAll);
    EXPECT_NE(whole->flags & TextEffect::kWholeText, 0);
    whole->speedMs = 1234;
    EXPECT_EQ(writtenAttributes([&](XmlWriter& out) { whole->writeXml(out); },
                                "whole" + std::to_string(index) + ".txt"),
              c.attributes);
    const fs::path file = folder / ("whole" + std::to_string(index++) + ".fx");
    writeElement(*whole, file);
    TextEffect* read = EffectRegistry::instance().loadEffectFile(PathString(file.string()));
    ASSERT_NE(read, nullptr);
    EXPECT_EQ(typeid(*read), typeid(*whole));
    EXPECT_EQ(dynamic_cast<WholeTextEffect&>(*read).speedMs, 1234);
    EXPECT_EQ(read->applyUnit, TextEffect::kAll);
    // A clone keeps the speed.
    EXPECT_EQ(dynamic_cast<WholeTextEffect&>(*read->clone()).speedMs, 1234);
  }
}

}  // namespace
