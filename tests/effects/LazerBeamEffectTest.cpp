// The entrance "Lazer Beam": the laser clip whose four lines sweep across the stage while
// the glow pulses and the star flares, the letter clip that zooms the letter in during the
// third sweep, the FLA symbols, short speeds, a missing star, the XML and what the player
// shows. The fixture is a letter in Arial 24 on a 320 x 240 stage at 12 fps.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <filesystem>
#include <set>
#include <string>
#include <vector>

#include "effects/EffectTestSupport.h"
#include "effects/LetterTweenTestSupport.h"
#include "effects/turn_glow/LazerBeamEffect.h"
#include "engine/DocumentExportFixture.h"
#include "engine/EffectRegistry.h"
#include "engine/EffectXmlSupport.h"
#include "engine/ItemBuildFixture.h"
#include "engine/TextDocument.h"
#include "engine/TextItem.h"
#include "fla/CPicFrame.h"
#include "fla/CPicLayer.h"
#include "fla/CPicSprite.h"
#include "fla/FlaColorRef.h"
#include "fla/FlaDocument.h"
#include "fla/FlaFillStyle.h"
#include "fla/FlaMatrix.h"
#include "fla/FlaScript.h"
#include "fla/FlaShape.h"
#include "fla/FlaShapeEdge.h"
#include "fla/FlaSymbol.h"
#include "fla/FlaTimeline.h"
#include "foundation/util/ResourceModule.h"
#include "swf/DefineShape3Tag.h"
#include "swf/FillStyle.h"
#include "swf/FillStyleArray.h"
#include "swf/Gradient.h"
#include "swf/GradientRecord.h"
#include "swf/ShapeWithStyle.h"
#include "swf/SwfMatrix.h"
#include "swf/SwfRect.h"
#include "swf/XdasModule.h"

using namespace quillora;
using namespace quillora::test;
namespace fs = std::filesystem;

namespace {

// One letter in a 24-point font: E = 240, G = 480, the star's base scale 0.375.
struct LazerItem : SmallItem {
  explicit LazerItem(const std::string& text = "H") : SmallItem(text) {
    source.layout.fontSize = 24;
    EXPECT_TRUE(source.font.font.setSize(24));
  }
};

struct LazerMovie {
  LazerItem item;
  fs::path path;
  std::unique_ptr<ReadMovie> movie;
  LazerMovie(LazerBeamEffect& effect, const std::string& name) : path(scratchFolder() / (name + ".swf")) {
    EXPECT_NE(writeStageMovie(item, effect, path), 0);
    movie = std::make_unique<ReadMovie>(path);
  }
  const DefineShape3Tag* shape(uint16_t id) const {
    for (const auto& tag : movie->tags) {
      const auto* shape = dynamic_cast<const DefineShape3Tag*>(tag.get());
      if (shape != nullptr && shape->getId() == id) return shape;
    }
    return nullptr;
  }
  std::set<uint16_t> defined() const {
    std::set<uint16_t> ids;
    for (const auto& tag : movie->tags)
      if (const auto* character = dynamic_cast<const SwfCharacterTag*>(tag.get()))
        ids.insert(character->getId());
    return ids;
  }
};

struct LazerFla {
  LazerItem item;
  FlaDocument document{FlaFormat::V7};
  explicit LazerFla(LazerBeamEffect& effect) {
    document.setFrameRate(kFps);
    document.setSize(kStageWidthPx, kStageHeightPx, FlaDocument::kPixels);
    item.fonts.addFlaLetterSymbols(document);
    EXPECT_NE(effect.buildFlaItem(item.item, item.source, document), 0);
  }
};

const FillStyle& firstFill(const DefineShape3Tag& shape) {
  return *shape.shape()->fillStyles()->styles.at(0);
}

// The placement's y, scales (16.16) and alpha (256 without a transform).
struct Shown {
  int32_t y;
  int32_t scaleX;
  int32_t scaleY;
  int32_t alpha;
  bool operator==(const Shown&) const = default;
};

std::ostream& operator<<(std::ostream& out, const Shown& s) {
  return out << "(y " << s.y << " scale " << s.scaleX << "x" << s.scaleY << " alpha " << s.alpha << ")";
}

Shown shownBy(const PlaceObject2Tag* place) {
  if (place == nullptr) return {-1, -1, -1, -1};
  Shown shown{0, 0x10000, 0x10000, 256};
  if (const SwfMatrix* m = place->matrix()) {
    shown.y = m->translateY;
    if (m->hasScale) {
      shown.scaleX = m->scaleX;
      shown.scaleY = m->scaleY;
    }
  }
  if (place->colorTransform() != nullptr) shown.alpha = place->colorTransform()->alphaMultiplier;
  return shown;
}

int32_t fixed(double value) {
  return static_cast<int32_t>(value * 65536.0 + 0.5);
}

// The x range the FLA shape's edges cover, shape units.
std::array<int32_t, 2> xRangeOf(const FlaShape& shape) {
  int32_t x = 0;
  std::array<int32_t, 2> range{0, 0};
  for (const auto& edge : shape.edges()) {
    if ((edge->flags() & FlaShapeEdge::kMoveX) != 0) x = edge->moveX();
    x += edge->anchorDx();
    range = {std::min(range[0], x), std::max(range[1], x)};
  }
  return range;
}

// Defaults: speed 300 ms, so d = 4; the laser clip has 16 frames, the letter clip 17.
TEST(LazerBeamEffect, LinesSweepTheStageWhileTheLetterZoomsInDuringTheThirdSweep) {
  LazerBeamEffect effect;
  LazerMovie built(effect, "lazerbeam");
  EXPECT_EQ(effect.durationFrames(), 16);
  EXPECT_EQ(effect.durationMs(), 1200);
  EXPECT_EQ(effect.applyDelayMs, 1200);
  EXPECT_EQ(effect.unitDelayFrames(), 14);

  // The shapes: the beam as wide as the stage, the glow of radius 20 x 24 fading from the
  // colour, the star picture centred with a clipped bitmap fill at 20 twips a pixel.
  const DefineShape3Tag* beam = built.shape(effect.beamId);
  ASSERT_NE(beam, nullptr);
  EXPECT_EQ(beam->bounds()->xmin, 0);
  EXPECT_EQ(beam->bounds()->xmax, kStageWidthPx * 20);
  EXPECT_EQ(beam->bounds()->ymin, -10);
  EXPECT_EQ(beam->bounds()->ymax, 10);
  EXPECT_EQ(firstFill(*beam).color->green, 255);
  EXPECT_EQ(firstFill(*beam).color->red, 0);
  const DefineShape3Tag* glow = built.shape(effect.glowId);
  ASSERT_NE(glow, nullptr);
  EXPECT_EQ(glow->bounds()->xmax, 480);
  EXPECT_EQ(firstFill(*glow).type, FillStyle::radialGradientFill);
  EXPECT_EQ(firstFill(*glow).matrix->scaleX, 1920);
  EXPECT_EQ(firstFill(*glow).gradient->records.at(0)->color->green, 255);
  EXPECT_EQ(firstFill(*glow).gradient->records.at(1)->color->alpha, 0);
  const DefineShape3Tag* star = built.shape(effect.starId);
  ASSERT_NE(star, nullptr);
  EXPECT_EQ(star->bounds()->xmin, -1500);
  EXPECT_EQ(star->bounds()->ymin, -1620);
  EXPECT_EQ(star->bounds()->xmax, 1500);
  EXPECT_EQ(star->bounds()->ymax, 1620);
  EXPECT_EQ(firstFill(*star).type, 0x41);
  EXPECT_EQ(firstFill(*star).bitmapId, effect.starBitmapId);
  EXPECT_EQ(firstFill(*star).matrix->scaleX, 0x140000);
  EXPECT_EQ(firstFill(*star).matrix->translateX, -1500);

  // Each track where it starts and where each sweep ends (frames 4, 8, 12 and 15): the
  // lines swing between -A and A at their own thickness and strength; lines 2 and 4 start
  // below the origin line.
  const DefineSpriteTag* laser = built.movie->sprite(effect.laserClipId);
  ASSERT_NE(laser, nullptr);
  EXPECT_EQ(laser->frameCount(), 16);
  EXPECT_EQ(stopFrames(*laser), std::vector<int>{15});
  const double t = 0.375;
  struct Track {
    uint16_t depth;
    std::vector<Shown> shown;  // frames 0, 4, 8, 12, 15
  };
  const auto line = [](int32_t a, double scaleY, int32_t alpha) {
    std::vector<Shown> shown;
    for (int32_t y : {-a, a, -a, a, -a}) shown.push_back({y, 0x10000, fixed(scaleY), alpha});
    return shown;
  };
  const Track tracks[] = {
      {1, line(120, 7.0, 77)},
      {2, line(-96, 4.0, 77)},
      {3, line(48, 0.5, 205)},
      {4, line(-24, 0.4, 256)},
      {5,
       {{0, fixed(0.5), fixed(0.5), 256},
        {0, fixed(0.75), fixed(0.75), 256},
        {0, 0x10000, 0x10000, 256},
        {0, fixed(2.0), fixed(1.1), 256},
        {0, 0x10000, 0x10000, 256}}},
      {6,
       {{0, fixed(0.5 * t), fixed(0.5 * t), 256},
        {0, fixed(0.75 * t), fixed(0.75 * t), 256},
        {0, fixed(t), fixed(t), 256},
        {0, fixed(1.1 * t), fixed(1.1 * t), 256},
        {0, fixed(0.2 * t), fixed(0.2 * t), 256}}},
  };
  const int frames[] = {0, 4, 8, 12, 15};
  for (const Track& track : tracks) {
    SCOPED_TRACE(track.depth);
    for (size_t i = 0; i < std::size(frames); ++i) {
      SCOPED_TRACE(frames[i]);
      const PlaceObject2Tag* place = placementAt(*laser, frames[i], track.depth);
      Shown shown = shownBy(place);
      // Moves keep the transparency of the placement.
      if (i > 0 && place != nullptr && place->colorTransform() == nullptr) shown.alpha = track.shown[i].alpha;
      EXPECT_EQ(shown, track.shown[i]);
    }
  }
  EXPECT_EQ(placementAt(*laser, 0, 6)->characterId(), effect.starId);

  // The letter waits at a quarter size, invisible, through two sweeps, grows and fades in
  // over frames 8 to 11, and the laser goes in frame 16, where the clip stops.
  const DefineSpriteTag* clip = built.movie->sprite(effect.effectClipId);
  ASSERT_NE(clip, nullptr);
  EXPECT_EQ(clip->frameCount(), 17);
  const std::vector<LetterState> states = clipStates(*clip);
  EXPECT_EQ(states[7], (LetterState{0, 0, 0x4000, 0x4000, 0}));
  EXPECT_EQ(states[8].alpha, 64);
  EXPECT_EQ(states[11], (LetterState{0, 0, 0x10000, 0x10000, 256}));
  EXPECT_EQ(states[16], states[11]);
  EXPECT_EQ(placementAt(*clip, 0, 1)->name, "ltr");
  EXPECT_EQ(placementAt(*clip, 0, 2)->characterId(), effect.laserClipId);
  EXPECT_EQ(placementAt(*clip, 0, 2)->matrix(), nullptr);
  EXPECT_EQ(removals(*clip), std::vector<std::string>{"16:2"});
  EXPECT_EQ(stopFrames(*clip), std::vector<int>{16});
  if (!swfCheckTools()) GTEST_SKIP() << "the SWF checking tools are not installed";
  EXPECT_EQ(strictParseFailures({built.path}), "");
}

TEST(LazerBeamEffect, FlaSymbolsDrawTheSameAnimation) {
  LazerBeamEffect effect;
  LazerFla fla(effect);
  const FlaDocument& document = fla.document;

  const FlaSymbol* star = document.findSymbol(effect.starId);
  ASSERT_NE(star, nullptr);
  EXPECT_EQ(star->name(), "LazerBeam_Star0");
  EXPECT_NE(effect.starBitmapId, 0);
  const FlaSymbol* beam = document.findSymbol(effect.beamId);
  ASSERT_NE(beam, nullptr);
  EXPECT_EQ(beam->name(), "LazerBeam_Beam0");
  EXPECT_EQ(beam->kind(), FlaSymbol::kGraphic);
  // Half-twips: twice the stage width in twips reaches across the stage as the SWF beam.
  const FlaShape& drawn = beam->timeline()->layers().at(0)->frames().at(0)->shape();
  EXPECT_EQ(xRangeOf(drawn), (std::array<int32_t, 2>{0, 2 * kStageWidthPx * 20}));
  EXPECT_EQ(drawn.fillStyles().at(0)->color(), packRgba(0, 255, 0, 255));
  const FlaSymbol* glow = document.findSymbol(effect.glowId);
  ASSERT_NE(glow, nullptr);
  EXPECT_EQ(glow->name(), "LazerBeam_Glow0");
  EXPECT_EQ(glow->kind(), FlaSymbol::kGraphic);
  EXPECT_EQ(glow->timeline()->layers().at(0)->frames().at(0)->shape().fillStyles().at(0)->matrix()->scaleX,
            1920);

  // Six layers of five keyframes: four sweeps tweened, the end state for a frame.
  const FlaSymbol* anim = document.findSymbol(effect.laserClipId);
  ASSERT_NE(anim, nullptr);
  EXPECT_EQ(anim->name(), "LazerBeam_Anim0");
  const auto& tracks = anim->timeline()->layers();
  ASSERT_EQ(tracks.size(), 6u);
  for (const auto& track : tracks) {
    EXPECT_EQ(frameSpans(*track), (std::vector<int32_t>{4, 4, 4, 3, 1}));
    EXPECT_EQ(track->frames().at(3)->motionTween(), 1);
    EXPECT_EQ(track->frames().at(3)->tweenOptions(), 2);
    EXPECT_EQ(track->frames().at(4)->motionTween(), 0);
  }
  const auto& secondLine = tracks[1]->frames();
  EXPECT_EQ(secondLine[0]->sprites().at(0)->matrix(), *TextEffect::makeFlaMatrix(0, 96, 1.0, 4.0, 0, 0));
  EXPECT_EQ(secondLine[1]->sprites().at(0)->y(), -96);
  EXPECT_EQ(flaState(*secondLine[0]->sprites().at(0)).alpha, 77);
  EXPECT_EQ(tracks[4]->frames().at(3)->sprites().at(0)->matrix(),
            *TextEffect::makeFlaMatrix(0, 0, 2.0, 1.1, 0, 0));
  EXPECT_EQ(tracks[5]->frames().at(4)->sprites().at(0)->matrix(),
            *TextEffect::makeFlaMatrix(0, 0, 0.2 * 0.375, 0.2 * 0.375, 0, 0));
  EXPECT_EQ(tracks[5]->frames().at(4)->script().lines(), std::vector<std::string>{"stop();"});

  const FlaSymbol* clip = document.findSymbol(effect.effectClipId);
  ASSERT_NE(clip, nullptr);
  EXPECT_EQ(clip->name(), "LazerBeam_FX0");
  EXPECT_EQ(layerNames(*clip), (std::vector<std::string>{"Letter", "Lazer", "Actions"}));
  const auto& layers = clip->timeline()->layers();
  EXPECT_EQ(frameSpans(*layers[0]), (std::vector<int32_t>{8, 4, 5}));
  EXPECT_EQ(frameSpans(*layers[1]), std::vector<int32_t>{16});
  EXPECT_EQ(frameSpans(*layers[2]), (std::vector<int32_t>{16, 1}));
  const auto& letter = layers[0]->frames();
  EXPECT_EQ(letter[0]->sprites().at(0)->name(), "ltr");
  EXPECT_EQ(flaState(*letter[0]->sprites().at(0)), (LetterState{0, 0, 0x10000, 0x10000, 0}));
  EXPECT_EQ(flaState(*letter[1]->sprites().at(0)), (LetterState{0, 0, 0x4000, 0x4000, 0}));
  EXPECT_EQ(letter[1]->motionTween(), 1);
  EXPECT_EQ(flaState(*letter[2]->sprites().at(0)), (LetterState{}));
  EXPECT_EQ(layers[1]->frames().at(0)->sprites().at(0)->symbolId(), effect.laserClipId);
  EXPECT_EQ(layers[2]->frames().at(1)->script().lines(), std::vector<std::string>{"stop();"});
}

// Speeds of no frame or one frame a sweep: the letter still ends at rest and opaque, and no
// FLA keyframe is asked to span no frames.
TEST(LazerBeamEffect, ShortSpeedsEndAtRestWithoutEmptyKeyframes) {
  const struct {
    int32_t speedMs;
    int clipFrames;
    std::vector<int32_t> letterSpans;
    std::vector<int32_t> actionSpans;
    std::vector<int32_t> trackSpans;
  } cases[] = {
      {0, 1, {1}, {1}, {1}},
      {100, 5, {2, 1, 2}, {4, 1}, {1, 1, 1, 1}},
      {170, 9, {4, 2, 3}, {8, 1}, {2, 2, 2, 1, 1}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.speedMs);
    LazerBeamEffect effect;
    effect.speedMs = c.speedMs;
    LazerMovie built(effect, "lazerbeam_" + std::to_string(c.speedMs));
    const DefineSpriteTag* clip = built.movie->sprite(effect.effectClipId);
    ASSERT_NE(clip, nullptr);
    EXPECT_EQ(clip->frameCount(), c.clipFrames);
    EXPECT_EQ(clipStates(*clip).back(), (LetterState{}));
    EXPECT_EQ(stopFrames(*clip), std::vector<int>{c.clipFrames - 1});
    // Every placement names a character the movie defines.
    const std::set<uint16_t> defined = built.defined();
    for (const DefineSpriteTag* sprite : {clip, built.movie->sprite(effect.laserClipId)}) {
      ASSERT_NE(sprite, nullptr);
      for (const FrameTag& entry : framedTags(*sprite)) {
        if (const auto* place = dynamic_cast<const PlaceObject2Tag*>(entry.tag); place && !place->move) {
          EXPECT_EQ(defined.count(place->characterId()), 1u);
        }
      }
    }

    LazerFla fla(effect);
    const FlaSymbol* symbol = fla.document.findSymbol(effect.effectClipId);
    ASSERT_NE(symbol, nullptr);
    const auto& layers = symbol->timeline()->layers();
    EXPECT_EQ(frameSpans(*layers[0]), c.letterSpans);
    EXPECT_EQ(frameSpans(*layers[2]), c.actionSpans);
    const CPicSprite& first = *layers[0]->frames().front()->sprites().at(0);
    EXPECT_EQ(first.name(), "ltr");
    EXPECT_EQ(flaState(*layers[0]->frames().back()->sprites().at(0)), (LetterState{}));
    const FlaSymbol* anim = fla.document.findSymbol(effect.laserClipId);
    ASSERT_NE(anim, nullptr);
    for (const auto& track : anim->timeline()->layers()) EXPECT_EQ(frameSpans(*track), c.trackSpans);
  }
}

// A module without the stored movies: the star takes no id and nothing places it; the rest
// of the laser and the letters stay.
TEST(LazerBeamEffect, MissingStarTakesNoIdAndIsNotPlaced) {
  const PathString module("/nonexistent/quillora-without-lazer-star.so");
  registerResourceModule(module, {});
  setXdasModuleName(module.str());
  LazerBeamEffect effect;
  LazerMovie built(effect, "lazerbeam_nostar");
  setXdasModuleName({});
  unregisterResourceModule(module);

  EXPECT_EQ(effect.starId, 0);
  EXPECT_EQ(effect.starBitmapId, 0);
  // The beam takes the id after the letter clip's.
  EXPECT_EQ(effect.beamId, effect.letterClipId + 1);
  const DefineSpriteTag* laser = built.movie->sprite(effect.laserClipId);
  ASSERT_NE(laser, nullptr);
  EXPECT_EQ(placementAt(*laser, 0, 6), nullptr);
  EXPECT_NE(placementAt(*laser, 0, 5), nullptr);
  const std::set<uint16_t> defined = built.defined();
  for (const FrameTag& entry : framedTags(*laser)) {
    if (const auto* place = dynamic_cast<const PlaceObject2Tag*>(entry.tag); place && !place->move) {
      EXPECT_EQ(defined.count(place->characterId()), 1u);
    }
  }
  if (!swfCheckTools()) GTEST_SKIP() << "the SWF checking tools are not installed";
  EXPECT_EQ(strictParseFailures({built.path}), "");
}

// Written and loaded through an effect file: speed and colour, a white written unsigned,
// and the delay the file holds, which stays until the panel is read.
TEST(LazerBeamEffect, EffectFileKeepsSpeedColourAndDelay) {
  BuiltRegistry registry;
  const struct {
    int32_t speedMs;
    uint32_t color;
    const char* attributes;
  } cases[] = {
      {300, 0x00FF00, "apply_delay=\"1200\" display=\"left_to_right\" speed=\"300\" lazer_color=\"65280\""},
      {450, 0xFFFFFFFF,
       "apply_delay=\"700\" display=\"left_to_right\" speed=\"450\" lazer_color=\"4294967295\""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.speedMs);
    LazerBeamEffect effect;
    effect.speedMs = c.speedMs;
    effect.lazerColor = c.color;
    if (c.speedMs != 300) effect.applyDelayMs = 700;
    const fs::path path = scratchFolder() / ("lazerbeam_" + std::to_string(c.speedMs) + ".fx");
    const std::string written = writeElement(effect, path);
    EXPECT_NE(written.find(c.attributes), std::string::npos) << written;
    auto* loaded =
        dynamic_cast<LazerBeamEffect*>(EffectRegistry::instance().loadEffectFile(PathString(path.string())));
    ASSERT_NE(loaded, nullptr);
    EXPECT_EQ(loaded->speedMs, c.speedMs);
    EXPECT_EQ(loaded->lazerColor, c.color);
    EXPECT_EQ(loaded->applyDelayMs, effect.applyDelayMs);
    const auto copy = loaded->clone();
    EXPECT_EQ(static_cast<LazerBeamEffect&>(*copy).lazerColor, c.color);
    EXPECT_EQ(static_cast<LazerBeamEffect&>(*copy).speedMs, c.speedMs);
  }
}

// In the player, next to "[None]": green lines reach the right edge of the stage in frame
// 2, and in frame 17 they are gone and the letter stands as "[None]" shows it.
TEST(LazerBeamPlayer, LinesReachTheRightEdgeAndGoWhenTheLetterStands) {
  const fs::path folder = scratchFolder();
  std::vector<BatchJob> jobs;
  for (const char* name : {"[None]", "Lazer Beam"}) {
    DocumentExport fixture;
    ASSERT_TRUE(fixture.document.setMovieSize(320, 240));
    ASSERT_TRUE(fixture.document.setFps(12));
    TextItem& item = fixture.addItem("H", 60, 120, 24, 0xFFFFFF);
    const TextEffect* prototype = EffectRegistry::instance().findEntrance(name);
    ASSERT_NE(prototype, nullptr) << name;
    item.setEffect(prototype->clone());
    const std::string stem = name[0] == '[' ? "lazer_none" : "lazer_beam";
    const fs::path path = folder / (stem + ".swf");
    ASSERT_TRUE(fixture.document.exportSwf(PathString(path.string()), -1, 0));
    keepArtifact(path, stem);
    jobs.push_back({path, {2, 17}});
  }
  if (!swfCheckTools()) GTEST_SKIP() << "the SWF checking tools are not installed";
  EXPECT_EQ(strictParseFailures({jobs[0].movie, jobs[1].movie}), "");
  const std::vector<BatchResult> shown = renderBatch(jobs);
  ASSERT_EQ(shown.size(), 2u);
  ASSERT_TRUE(shown[0].ok) << shown[0].failure;
  ASSERT_TRUE(shown[1].ok) << shown[1].failure;
  const auto greenFrom = [](const RenderedFrame& frame) {
    int rightmost = -1;
    forEachInkPixel(frame, [&](int x, int, const std::array<int, 3>& rgb) {
      if (rgb[1] - std::max(rgb[0], rgb[2]) >= 40) rightmost = std::max(rightmost, x);
    });
    return rightmost;
  };
  const RenderedFrame& sweeping = shown[1].frames.at(0);
  EXPECT_GE(greenFrom(sweeping), static_cast<int>(sweeping.width) - 3);
  EXPECT_EQ(greenFrom(shown[1].frames.at(1)), -1);
  EXPECT_LE(pixelsApart(shown[1].frames.at(1), shown[0].frames.at(1)), 20);
}

}  // namespace
