// The stretch entrances from "Squeeze" to "Zoom Flash": their effect clips frame by frame,
// the FLA symbols that stand for them, the hidden base scale of "Triple Char", their XML
// forms and what the player shows.
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <fstream>
#include <functional>
#include <limits>
#include <string>
#include <vector>

#include "effects/EffectTestSupport.h"
#include "effects/ItemClipTestSupport.h"
#include "effects/LetterTweenTestSupport.h"
#include "effects/StretchClipTestSupport.h"
#include "effects/bounce_motion_stretch/SqueezeEffect.h"
#include "effects/bounce_motion_stretch/StretchStep2Effect.h"
#include "effects/bounce_motion_stretch/StretchStepEffect.h"
#include "effects/bounce_motion_stretch/TiltedStretchEffect.h"
#include "effects/bounce_motion_stretch/TripleCharEffect.h"
#include "effects/bounce_motion_stretch/UncompressEffect.h"
#include "effects/bounce_motion_stretch/ZoomFlashEffect.h"
#include "effects/engine_own/NoneEffect.h"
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
#include "fla/FlaDump.h"
#include "fla/FlaMatrix.h"
#include "fla/FlaScript.h"
#include "fla/FlaSymbol.h"
#include "fla/FlaTimeline.h"
#include "swf/PlayerHarness.h"
#include "swf/SwfMatrix.h"

using namespace quillora;
using namespace quillora::test;
namespace fs = std::filesystem;

namespace {

// Scales in 16.16 and alphas in 1/256 as the clips hold them.
constexpr int32_t fixed(double scale) {
  return static_cast<int32_t>(scale * 65536);
}

const std::vector<ClipCase>& clipCases() {
  static const std::vector<ClipCase> cases = {
      {"Squeeze",
       made<SqueezeEffect>(),
       19,
       18,
       1600,
       "Squeeze_FX0",
       {2, 2, 2, 12},
       {0, 0, fixed(1.5), fixed(1.5), 0}},
      // f = 4 makes the squeezes empty: straight from the start to rest.
      {"Squeeze f=4",
       at<SqueezeEffect>(333),
       5,
       4,
       531,
       "Squeeze_FX0",
       {4},
       {0, 0, fixed(1.5), fixed(1.5), 0},
       true,
       false},
      // Opaque at its own size, two font sizes right and up.
      {"Stretch Step",
       made<StretchStepEffect>(),
       25,
       24,
       2000,
       "StretchStep_FX0",
       {6, 6, 6, 6},
       {800, -800, fixed(1.0), fixed(1.0), 256},
       false},
      {"Stretch Step 2",
       made<StretchStep2Effect>(),
       49,
       48,
       4000,
       "StretchStep2_FX0",
       {12, 12, 12, 12},
       {800, -800, fixed(1.0), fixed(1.0), 256},
       false},
      {"Tilted Stretch",
       made<TiltedStretchEffect>(),
       33,
       32,
       2666,
       "TiltedStretch_FX0",
       {12, 4, 12, 4},
       LetterState{},
       false},
      // f = 2 leaves the snaps back without frames; the letter still ends at rest.
      {"Tilted Stretch f=2",
       at<TiltedStretchEffect>(167),
       5,
       4,
       444,
       "TiltedStretch_FX0",
       {2, 2},
       LetterState{},
       false,
       false},
      {"Uncompress",
       made<UncompressEffect>(),
       13,
       12,
       1000,
       "Uncompress_FX0",
       {12},
       {0, 0, fixed(8.0), fixed(1.0), 0}},
      {"Zoom Flash",
       made<ZoomFlashEffect>(),
       14,
       13,
       1300,
       "ZoomFlash_FX0",
       std::vector<int32_t>(13, 1),
       {0, 0, fixed(10.0), fixed(10.0), 0}},
  };
  return cases;
}

TEST(SqueezeToZoomFlash, EffectClipsStartWhereTheyShouldAndEndAtRest) {
  for (const ClipCase& c : clipCases()) expectClipStartsAndEndsAtRest(c);
}

TEST(SqueezeToZoomFlash, FlaKeyframesShowTheClipsStates) {
  for (const ClipCase& c : clipCases()) expectFlaKeyframesShowTheClipsStates(c);
}

// Frames inside the clips where the steps meet.
TEST(SqueezeToZoomFlash, MiddleFramesOfTheClips) {
  const struct {
    const char* label;
    std::function<std::unique_ptr<TextEffect>()> make;
    std::vector<std::pair<int, LetterState>> frames;
  } cases[] = {
      {"Squeeze",
       made<SqueezeEffect>(),
       {{2, {0, 0, fixed(1.5), fixed(0.5), 77}},
        {4, {0, 0, fixed(0.5), fixed(1.5), 102}},
        {6, {0, 0, fixed(2.5), fixed(1.5), 128}}}},
      // A fifth as wide, four and a half times as tall, half transparent, one font size in.
      {"Stretch Step",
       made<StretchStepEffect>(),
       {{6, {400, -800, 13107, fixed(4.5), 128}},
        {12, {0, -800, fixed(1.0), fixed(1.0), 256}},
        {18, {0, -400, fixed(4.5), 13107, 128}}}},
      {"Stretch Step 2",
       made<StretchStep2Effect>(),
       {{12, {400, -800, 13107, fixed(4.5), 128}},
        {24, LetterState{}},
        {36, {0, -400, fixed(4.5), 13107, 128}}}},
      {"Uncompress", made<UncompressEffect>(), {{6, {0, 0, fixed(4.5), fixed(1.0), 128}}}},
      {"Zoom Flash",
       made<ZoomFlashEffect>(),
       {{1, {0, 0, fixed(7.0), fixed(7.0), 256}},
        {2, {0, 0, fixed(6.5), fixed(6.5), 128}},
        {3, {0, 0, fixed(6.0), fixed(6.0), 256}},
        {12, {0, 0, fixed(1.5), fixed(1.5), 128}}}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.label);
    auto effect = c.make();
    const auto built = buildClip(*effect, std::string("Middle_") + safeName(c.label));
    ASSERT_NE(built->clip, nullptr);
    const std::vector<LetterState> states = clipStates(*built->clip);
    for (const auto& [frame, state] : c.frames)
      EXPECT_EQ(states.at(static_cast<size_t>(frame)), state) << frame;
  }

  // Tilted Stretch turns as well: its matrix at the far ends of the flings.
  TiltedStretchEffect tilted;
  const auto built = buildClip(tilted, "TiltedEnds");
  ASSERT_NE(built->clip, nullptr);
  std::vector<const SwfMatrix*> matrices(33, nullptr);
  std::vector<int> alphas(33, 256);
  for (const FrameTag& entry : framedTags(*built->clip)) {
    const auto* place = dynamic_cast<const PlaceObject2Tag*>(entry.tag);
    if (place == nullptr || place->depth != 1 || entry.frame >= 33) continue;
    if (place->matrix()) matrices[static_cast<size_t>(entry.frame)] = place->matrix();
    if (place->colorTransform())
      alphas[static_cast<size_t>(entry.frame)] = place->colorTransform()->alphaMultiplier;
  }
  const struct {
    int frame;
    double angle;
    int32_t x;
    int32_t y;
  } ends[] = {{12, -15, 2000, -400}, {28, 15, -2000, 400}};
  for (const auto& end : ends) {
    SCOPED_TRACE(end.frame);
    const SwfMatrix* m = matrices.at(static_cast<size_t>(end.frame));
    ASSERT_NE(m, nullptr);
    const auto expected = TextEffect::makeSwfMatrix(end.x, end.y, 10.0, 7.0, end.angle, end.angle);
    const auto fields = [](const SwfMatrix& k) {
      return std::array<int32_t, 6>{k.scaleX,      k.scaleY,     k.rotateSkew0,
                                    k.rotateSkew1, k.translateX, k.translateY};
    };
    EXPECT_EQ(fields(*m), fields(*expected));
    EXPECT_EQ(alphas.at(static_cast<size_t>(end.frame)), 102);
  }
}

// What the clip states do not show: tween options, eases, rotate directions, alpha
// effects and the 16.16 values of the FLA matrices.
TEST(SqueezeToZoomFlash, FlaKeyframesCarryTheirTweensAndMatrices) {
  {
    SCOPED_TRACE("Tilted Stretch");
    TiltedStretchEffect effect;
    const auto fla = buildSymbol(effect);
    ASSERT_NE(fla->layer(0), nullptr);
    const auto& keyframes = fla->layer(0)->frames();
    ASSERT_EQ(keyframes.size(), 5u);
    std::vector<int> options;
    std::vector<int> directions;
    std::vector<int> eases;
    for (size_t k = 0; k < 4; ++k) {
      options.push_back(keyframes[k]->tweenOptions());
      directions.push_back(keyframes[k]->rotateDirection());
      // Stored with the sign turned round.
      eases.push_back(-keyframes[k]->storedEase());
    }
    EXPECT_EQ(options, (std::vector<int>{6, 6, 6, 6}));
    EXPECT_EQ(directions, (std::vector<int>{2, 1, 1, 2}));
    EXPECT_EQ(eases, (std::vector<int>{100, -100, 100, -100}));
    EXPECT_EQ(keyframes[1]->sprites().at(0)->matrix(),
              *TextEffect::makeFlaMatrix(2000, -400, 10.0, 7.0, -15, -15));
    EXPECT_EQ(keyframes[3]->sprites().at(0)->matrix(),
              *TextEffect::makeFlaMatrix(-2000, 400, 10.0, 7.0, 15, 15));
    EXPECT_EQ(flaState(*keyframes[1]->sprites().at(0)).alpha, 102);
  }
  {
    SCOPED_TRACE("Stretch Step");
    StretchStepEffect effect;
    const auto fla = buildSymbol(effect);
    ASSERT_NE(fla->layer(0), nullptr);
    const CPicSprite& sliver = *fla->layer(0)->frames().at(1)->sprites().at(0);
    EXPECT_EQ(sliver.matrix().scaleX, 13107);
    EXPECT_EQ(sliver.matrix().scaleY, 294912);
    EXPECT_EQ(sliver.x(), 400);
    EXPECT_EQ(sliver.y(), -800);
    // Half transparent as an alpha colour effect.
    EXPECT_EQ(sliver.colorMode(), CPicSprite::kAlphaColorMode);
    EXPECT_EQ(sliver.colorTransform().alphaMultiplier, 128);
  }
  {
    SCOPED_TRACE("Stretch Step 2");
    StretchStep2Effect effect;
    const auto fla = buildSymbol(effect);
    ASSERT_NE(fla->layer(0), nullptr);
    const CPicSprite& placed = *fla->layer(0)->frames().at(2)->sprites().at(0);
    EXPECT_EQ(placed.x(), 0);
    EXPECT_EQ(placed.y(), 0);
  }
  {
    SCOPED_TRACE("Zoom Flash");
    ZoomFlashEffect effect;
    const auto fla = buildSymbol(effect);
    ASSERT_NE(fla->layer(0), nullptr);
    const auto& keyframes = fla->layer(0)->frames();
    ASSERT_EQ(keyframes.size(), 14u);
    std::vector<int32_t> scales;
    std::vector<int32_t> alphas;
    for (const auto& keyframe : keyframes) {
      const LetterState state = flaState(*keyframe->sprites().at(0));
      scales.push_back(state.scaleX);
      alphas.push_back(state.alpha);
    }
    EXPECT_EQ(scales, (std::vector<int32_t>{655360, 458752, 425984, 393216, 360448, 327680, 294912, 262144,
                                            229376, 196608, 163840, 131072, 98304, 65536}));
    EXPECT_EQ(alphas,
              (std::vector<int32_t>{0, 256, 128, 256, 128, 256, 128, 256, 128, 256, 128, 256, 128, 256}));
  }
}

// Placements of one depth of a clip, frame by frame.
std::vector<LetterState> depthStates(const DefineSpriteTag& clip, uint16_t depth) {
  std::vector<LetterState> states(static_cast<size_t>(clip.frameCount()));
  LetterState state;
  bool shown = false;
  int frame = 0;
  for (const auto& tag : clip.controlTags()) {
    if (tag->tagCode() == TagCode::ShowFrame) {
      if (frame < static_cast<int>(states.size()))
        states[static_cast<size_t>(frame)] = shown ? state : LetterState{0, 0, 0, 0, 0};
      ++frame;
      continue;
    }
    if (const auto* removed = dynamic_cast<const RemoveObject2Tag*>(tag.get())) {
      if (removed->depth == depth) shown = false;
      continue;
    }
    const auto* place = dynamic_cast<const PlaceObject2Tag*>(tag.get());
    if (place == nullptr || place->depth != depth) continue;
    shown = true;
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

// The three copies: the letter and two fainter ghosts shrink together, the ghosts get
// their own names and the letter's text, and they go where the clip stops.
TEST(SqueezeToZoomFlash, TripleCharShrinksThreeCopiesAndRemovesTheGhosts) {
  const struct {
    const char* label;
    double baseScale;
    int32_t speedMs;
    int frames;
    std::array<int32_t, 3> startScales;
  } cases[] = {
      {"default", 5.0, 1000, 15, {fixed(5.0), fixed(5.5), fixed(6.0)}},
      {"base 2.5", 2.5, 1000, 15, {fixed(2.5), fixed(2.75), fixed(3.0)}},
      // A speed of 0 still shrinks in one frame.
      {"speed 0", 5.0, 0, 3, {fixed(5.0), fixed(5.5), fixed(6.0)}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.label);
    TripleCharEffect effect;
    effect.baseScale = c.baseScale;
    effect.speedMs = c.speedMs;
    const auto built = buildClip(effect, std::string("Triple_") + safeName(c.label));
    ASSERT_NE(built->clip, nullptr);
    const DefineSpriteTag& clip = *built->clip;
    const int n = c.frames - 2;
    EXPECT_EQ(effect.itemFrames, n);
    EXPECT_EQ(clip.frameCount(), c.frames);
    EXPECT_EQ(stopFrames(clip), std::vector<int>{c.frames - 1});
    const int32_t alphas[] = {128, 102, 77};
    for (uint16_t depth = 1; depth <= 3; ++depth) {
      SCOPED_TRACE(depth);
      const std::vector<LetterState> states = depthStates(clip, depth);
      const size_t i = depth - 1u;
      EXPECT_EQ(states.front(), (LetterState{0, 0, c.startScales[i], c.startScales[i], alphas[i]}));
      // At rest in the last frame of the shrink; the ghosts keep their alpha.
      EXPECT_EQ(states.at(static_cast<size_t>(n)),
                (LetterState{0, 0, 65536, 65536, depth == 1 ? 256 : alphas[i]}));
      EXPECT_EQ(states.back(), depth == 1 ? LetterState{} : (LetterState{0, 0, 0, 0, 0}));
    }
  }

  // The ghosts are named apart from the letter, and each is told the letter's text.
  TripleCharEffect effect;
  const auto built = buildClip(effect, "TripleNames");
  ASSERT_NE(built->clip, nullptr);
  std::vector<std::string> names;
  int copies = 0;
  for (const FrameTag& entry : framedTags(*built->clip)) {
    if (const auto* place = dynamic_cast<const PlaceObject2Tag*>(entry.tag); place && entry.frame == 0)
      names.push_back(place->name);
    if (dynamic_cast<const DoActionTag*>(entry.tag) && entry.frame == 0) {
      ++copies;
    }
  }
  EXPECT_EQ(names, (std::vector<std::string>{"ltr", "ghost1", "ghost2"}));
  EXPECT_EQ(copies, 2);

  // FLA: the letter's layer and two ghost layers, the ghosts fainter.
  TripleCharEffect flaEffect;
  const auto fla = buildSymbol(flaEffect);
  ASSERT_NE(fla->symbol, nullptr);
  EXPECT_EQ(fla->symbol->name(), "TripleChar_FX0");
  ASSERT_EQ(fla->symbol->timeline()->layers().size(), 3u);
  EXPECT_EQ(fla->layer(0)->name(), "Letter");
  const struct {
    size_t layer;
    std::vector<int32_t> spans;
    const char* name;
    int32_t startScale;
    int32_t alpha;
  } layers[] = {{0, {13, 1, 1}, "ltr", fixed(5.0), 128},
                {1, {13, 1}, "ghost1", fixed(5.5), 77},
                {2, {13, 1}, "ghost2", fixed(6.0), 51}};
  for (const auto& l : layers) {
    SCOPED_TRACE(l.name);
    const auto& keyframes = fla->layer(l.layer)->frames();
    std::vector<int32_t> spans;
    for (const auto& keyframe : keyframes) spans.push_back(keyframe->frameSpan());
    EXPECT_EQ(spans, l.spans);
    ASSERT_GE(keyframes.size(), 2u);
    const LetterState first = flaState(*keyframes[0]->sprites().at(0));
    EXPECT_EQ(keyframes[0]->sprites().at(0)->name(), l.name);
    EXPECT_EQ(first, (LetterState{0, 0, l.startScale, l.startScale, l.alpha}));
    const LetterState rest = flaState(*keyframes[1]->sprites().at(0));
    EXPECT_EQ(rest, (LetterState{0, 0, 65536, 65536, l.layer == 0 ? 256 : l.alpha}));
  }
  EXPECT_EQ(fla->layer(0)->frames().back()->script().lines(), std::vector<std::string>{"stop();"});
}

// Each effect writes its attributes in order and reads them back.
TEST(SqueezeToZoomFlash, AttributesRoundTrip) {
  const struct {
    const char* name;
    int32_t delay;
    int32_t speed;
  } cases[] = {{"Squeeze", 200, 1000},        {"Stretch Step", 200, 500}, {"Stretch Step 2", 500, 1000},
               {"Tilted Stretch", 200, 1000}, {"Uncompress", 200, 1000},  {"Zoom Flash", 500, 100}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    BuiltRegistry registry;
    auto effect = EffectRegistry::instance().findEntrance(c.name)->clone();
    auto* stepped = dynamic_cast<StepTableEffect*>(effect.get());
    ASSERT_NE(stepped, nullptr);
    EXPECT_EQ(stepped->speedMs, c.speed);
    EXPECT_EQ(stepped->applyDelayMs, c.delay);
    stepped->speedMs = 1234;
    const fs::path path = scratchFolder() / (safeName(c.name) + ".fx");
    EXPECT_EQ(
        writeElement(*stepped, path),
        "<text_fx name=\"" + std::string(c.name) +
            "\" version_major=\"1\" version_minor=\"0\" apply=\"letter\" apply_delay=\"" +
            std::to_string(c.delay) +
            "\" display=\"left_to_right\" speed=\"1234\" >\n"
            "<text_fx name=\"[None]\" version_major=\"1\" version_minor=\"0\" >\n</text_fx>\n</text_fx>\n");
    auto* loaded =
        dynamic_cast<StepTableEffect*>(EffectRegistry::instance().loadEffectFile(PathString(path.string())));
    ASSERT_NE(loaded, nullptr);
    EXPECT_EQ(loaded->name, c.name);
    EXPECT_EQ(loaded->speedMs, 1234);
  }

  TripleCharEffect triple;
  const fs::path written = scratchFolder() / "triplechar.fx";
  EXPECT_EQ(writeElement(triple, written),
            "<text_fx name=\"Triple Char\" version_major=\"1\" version_minor=\"0\" apply=\"letter\" "
            "apply_delay=\"200\" display=\"left_to_right\" speed=\"1000\" base_scale=\"5\" >\n"
            "<text_fx name=\"[None]\" version_major=\"1\" version_minor=\"0\" >\n</text_fx>\n</text_fx>\n");
  const struct {
    const char* attributes;
    double baseScale;
    double built;
  } scales[] = {
      {"base_scale=\"2.5\"", 2.5, 2.5},
      {"base_scale=\"0.1\"", 0.1, 0.1},
      // Kept; built so that 1.2 times it still fits a matrix.
      {"base_scale=\"1e300\"", 1e300, StepTableEffect::kMaxScale},
      {"base_scale=\"-1e300\"", -1e300, -StepTableEffect::kMaxScale},
      // No number: the value held stays.
      {"base_scale=\"nan\"", 5.0, 5.0},
      {"speed=\"300\"", 5.0, 5.0},
  };
  int index = 0;
  for (const auto& s : scales) {
    SCOPED_TRACE(s.attributes);
    BuiltRegistry fresh;
    auto* loaded = dynamic_cast<TripleCharEffect*>(EffectRegistry::instance().loadEffectFile(PathString(
        writeFx("Triple Char", s.attributes, "triple" + std::to_string(index++) + ".fx").string())));
    ASSERT_NE(loaded, nullptr);
    EXPECT_EQ(loaded->baseScale, s.baseScale);
    EXPECT_EQ(heldForBuild(*loaded, loaded->baseScale), s.built);
    // A save and a load keep it to the last bit.
    const fs::path again = scratchFolder() / ("tripleagain" + std::to_string(index) + ".fx");
    writeElement(*loaded, again);
    auto* reread = dynamic_cast<TripleCharEffect*>(
        EffectRegistry::instance().loadEffectFile(PathString(again.string())));
    ASSERT_NE(reread, nullptr);
    EXPECT_EQ(reread->baseScale, s.baseScale);
  }

  // Clones and copies carry the base scale; a panel read without edits leaves it.
  triple.baseScale = 0.75;
  triple.speedMs = 640;
  const auto cloned = triple.clone();
  const auto* copy = dynamic_cast<const TripleCharEffect*>(cloned.get());
  ASSERT_NE(copy, nullptr);
  EXPECT_EQ(copy->baseScale, 0.75);
  EXPECT_EQ(copy->speedMs, 640);
  TripleCharEffect other;
  other.copyParameters(triple);
  EXPECT_EQ(other.baseScale, 0.75);
  // Nothing passes between Stretch Step and Stretch Step 2.
  StretchStepEffect step;
  step.speedMs = 77;
  StretchStep2Effect step2;
  step2.copyParameters(step);
  EXPECT_EQ(step2.speedMs, 1000);
}

// A speed of 0 and the largest ones, in one document of all seven: the movie parses
// strictly and the FLA document exports whole.
TEST(SqueezeToZoomFlash, ExtremeSpeedsExportMoviesThatParse) {
  expectExtremesExport("SqueezeZoom_Extremes",
                       {"Squeeze", "Stretch Step", "Stretch Step 2", "Tilted Stretch", "Triple Char",
                        "Uncompress", "Zoom Flash"},
                       {"speed=\"0\" base_scale=\"-1e300\"", "speed=\"-1\" base_scale=\"0\"",
                        "speed=\"40\" base_scale=\"1e300\""});
}

// The player shows each effect away from rest in its first and middle frames, Triple
// Char's ghosts spread ink beyond the letter's, and after the effect the letter stands
// exactly where "[None]" shows it: one batch for all seven.
TEST(SqueezeToZoomFlash, EveryEffectComesToRestWhereNoneShowsTheLetter) {
  const auto tools = swfCheckTools();
  if (!tools) GTEST_SKIP() << "the SWF checking tools are not installed";
  const fs::path folder = scratchFolder();
  NoneEffect none;
  const BatchJob restJob = stageMovieJob(none, folder / "SqueezeZoom_RestNone.swf", {30});

  const struct {
    const char* name;
    std::function<std::unique_ptr<TextEffect>()> make;
    int frames;
    int middle;
  } cases[] = {
      {"Squeeze", made<SqueezeEffect>(), 19, 9},
      {"StretchStep", made<StretchStepEffect>(), 25, 6},
      {"StretchStep2", made<StretchStep2Effect>(), 49, 36},
      {"TiltedStretch", made<TiltedStretchEffect>(), 33, 12},
      {"TripleChar", made<TripleCharEffect>(), 15, 3},
      {"Uncompress", made<UncompressEffect>(), 13, 6},
      {"ZoomFlash", made<ZoomFlashEffect>(), 14, 6},
  };
  std::vector<BatchJob> jobs;
  for (const auto& c : cases) {
    auto effect = c.make();
    // Player frame f shows clip frame f - 1.
    jobs.push_back(stageMovieJob(*effect, folder / (std::string("SqueezeZoom_Rest") + c.name + ".swf"),
                                 {1, 1 + c.middle, c.frames + 5}));
  }
  jobs.push_back(restJob);
  const std::vector<BatchResult> played = renderBatch(jobs);
  ASSERT_EQ(played.size(), jobs.size());
  const BatchResult& rest = played.back();
  ASSERT_TRUE(rest.ok) << rest.failure;
  const auto restBox = inkBox(rest.frames.at(0));
  ASSERT_TRUE(restBox);
  for (size_t i = 0; i < std::size(cases); ++i) {
    SCOPED_TRACE(cases[i].name);
    ASSERT_TRUE(played[i].ok) << played[i].failure;
    const std::vector<RenderedFrame>& shown = played[i].frames;
    ASSERT_EQ(shown.size(), 3u);
    EXPECT_NE(shown[1].rgb, rest.frames[0].rgb) << "middle";
    EXPECT_NE(shown[0].rgb, shown[1].rgb) << "start and middle";
    EXPECT_EQ(shown[2].rgb, rest.frames[0].rgb) << "after";
    if (std::string(cases[i].name) == "TripleChar") {
      // In clip frame 3 the letter is about 4.1 times its width and the far ghost 4.85
      // times: ink past 4.5 times is the ghost's, shown with the letter's text.
      const auto box = inkBox(shown[1]);
      ASSERT_TRUE(box);
      EXPECT_GT(2 * ((*box)[2] - (*box)[0]), 9 * ((*restBox)[2] - (*restBox)[0]));
    }
  }
}

}  // namespace
