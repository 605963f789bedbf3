// The scale and stretch entrances from "Big Hop In" to "Low Scale": their effect clips
// frame by frame, the FLA symbols that stand for them, their XML forms with the decimal
// scales, and what the player shows.
#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <functional>
#include <limits>
#include <string>
#include <vector>

#include "effects/EffectTestSupport.h"
#include "effects/LetterTweenTestSupport.h"
#include "effects/bounce_motion_stretch/BigHopInEffect.h"
#include "effects/bounce_motion_stretch/BlowInBounceEffect.h"
#include "effects/bounce_motion_stretch/BlowInEffect.h"
#include "effects/bounce_motion_stretch/DiagonalStretchEffect.h"
#include "effects/bounce_motion_stretch/ElasticEffect.h"
#include "effects/bounce_motion_stretch/FrequencyEffect.h"
#include "effects/bounce_motion_stretch/FunnelDownEffect.h"
#include "effects/bounce_motion_stretch/FunnelLeftEffect.h"
#include "effects/bounce_motion_stretch/FunnelRightEffect.h"
#include "effects/bounce_motion_stretch/FunnelUpEffect.h"
#include "effects/bounce_motion_stretch/HyperStretchEffect.h"
#include "effects/bounce_motion_stretch/LowScaleEffect.h"
#include "effects/engine_own/NoneEffect.h"
#include "engine/DocumentExportFixture.h"
#include "engine/EffectRegistry.h"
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

// One row per effect and speed: the clip's length, its lengths in frames and ms, the FLA
// symbol's name and the spans of its keyframes before the one-frame stop keyframe, the
// start state and whether frame 0 writes the scales.
struct ClipCase {
  const char* label;
  std::function<std::unique_ptr<TextEffect>()> make;
  int clipFrames;
  int32_t durationFrames;
  int32_t durationMs;
  const char* flaName;
  std::vector<int32_t> flaSpans;
  LetterState start;
  bool startScaled = true;
  // False where steps get no frames: the FLA side has no keyframe for them, and the next
  // keyframe shows where they end rather than the frame the clip shows there.
  bool flaFollows = true;
};

template <class Effect>
std::function<std::unique_ptr<TextEffect>()> made() {
  return [] { return std::unique_ptr<TextEffect>(std::make_unique<Effect>()); };
}

// Invisible, half size, five font sizes (400 twips each) left and two below.
const LetterState kHopStart{-2000, 800, 32768, 32768, 0};
const LetterState kBlowStart{0, 0, 1310720, 1310720, 0};
const LetterState kElasticStart{0, 0, 983040, 49152, 0};
const LetterState kHyperStart{0, 0, 1310720, 16384, 0};

const std::vector<ClipCase>& clipCases() {
  static const std::vector<ClipCase> cases = {
      {"Big Hop In", made<BigHopInEffect>(), 25, 24, 2000, "BigHopIn_FX0", {12, 6, 6}, kHopStart},
      // F = 1: the hop and the drop get no frames; frame 1 is the rest.
      {"Big Hop In F=1", at<BigHopInEffect>(83), 2, 1, 83, "BigHopIn_FX0", {1}, kHopStart, true, false},
      // F = 2: one frame of hop, none of drop, one of growing back.
      {"Big Hop In F=2", at<BigHopInEffect>(167), 3, 2, 167, "BigHopIn_FX0", {1, 1}, kHopStart, true, false},
      {"Blow In", made<BlowInEffect>(), 13, 12, 1000, "BlowIn_FX0", {12}, kBlowStart},
      {"Blow In Bounce", made<BlowInBounceEffect>(), 13, 12, 1000, "BlowIn_FX0", {9, 3}, kBlowStart},
      {"Blow In Bounce F=1",
       at<BlowInBounceEffect>(83),
       2,
       1,
       83,
       "BlowIn_FX0",
       {1},
       kBlowStart,
       true,
       false},
      // Up and left by 1000 twips at its own size and opaque.
      {"Diagonal Stretch",
       made<DiagonalStretchEffect>(),
       13,
       12,
       1000,
       "DiagStretch_FX0",
       {6, 6},
       {-1000, -1000, 0x10000, 0x10000, 256},
       false},
      {"Elastic",
       made<ElasticEffect>(),
       49,
       48,
       3998,
       "Elastic_FX0",
       {4, 4, 4, 12, 12, 4, 4, 4},
       kElasticStart},
      // F = 2: only the two swings have frames.
      {"Elastic F=2", at<ElasticEffect>(167), 5, 4, 664, "Elastic_FX0", {2, 2}, kElasticStart, true, false},
      {"Frequency", made<FrequencyEffect>(), 69, 68, 6800, "Frequency_FX0", std::vector<int32_t>(34, 2),
       LetterState{}, false},
      {"Funnel Down",
       made<FunnelDownEffect>(),
       13,
       12,
       1000,
       "FunnelDown_FX0",
       {12},
       {0, -2000, 655360, 65536, 0}},
      {"Funnel Left",
       made<FunnelLeftEffect>(),
       13,
       12,
       1000,
       "FunnelLeft_FX0",
       {12},
       {2000, 0, 65536, 655360, 0}},
      {"Funnel Right",
       made<FunnelRightEffect>(),
       13,
       12,
       1000,
       "FunnelRight_FX0",
       {12},
       {-2000, 0, 65536, 655360, 0}},
      {"Funnel Up", made<FunnelUpEffect>(), 13, 12, 1000, "FunnelUp_FX0", {12}, {0, 2000, 655360, 65536, 0}},
      {"Hyper Stretch", made<HyperStretchEffect>(), 7, 6, 500, "HyperStretch_FX0", {4, 2}, kHyperStart},
      // F = 1: the fade-in step gets no frame, and the letter still ends visible.
      {"Hyper Stretch F=1",
       at<HyperStretchEffect>(83),
       2,
       1,
       83,
       "HyperStretch_FX0",
       {1},
       kHyperStart,
       true,
       false},
      // Laid flat: the vertical axis turned by 90 degrees leaves no height.
      {"Low Scale",
       made<LowScaleEffect>(),
       13,
       12,
       1000,
       "LowScale_FX0",
       {12},
       {0, 0, TextEffect::makeSwfMatrix(0, 0, 10.2, 1.0, 5, 90)->scaleX, 0, 0}},
  };
  return cases;
}

// The clip of the effect in a movie of the small item, read back.
struct BuiltClip {
  explicit BuiltClip(const fs::path& path) : movie(path) {}
  ReadMovie movie;
  const DefineSpriteTag* clip = nullptr;
};

std::unique_ptr<BuiltClip> buildClip(TextEffect& effect, const std::string& name) {
  SmallItem item;
  const fs::path path = scratchFolder() / ("Stretch_" + name + ".swf");
  EXPECT_NE(writeStageMovie(item, effect, path), 0);
  auto built = std::make_unique<BuiltClip>(path);
  built->clip = built->movie.sprite(effect.effectClipId);
  return built;
}

// The effect's FLA symbol in a document of the stage at 12 fps.
struct BuiltSymbol {
  FlaDocument document{FlaFormat::V7};
  const FlaSymbol* symbol = nullptr;
  const std::vector<std::unique_ptr<CPicFrame>>* keyframes = nullptr;
};

std::unique_ptr<BuiltSymbol> buildSymbol(TextEffect& effect) {
  auto built = std::make_unique<BuiltSymbol>();
  built->document.setFrameRate(kFps);
  built->document.setSize(kStageWidthPx, kStageHeightPx, FlaDocument::kPixels);
  SmallItem item;
  item.fonts.addFlaLetterSymbols(built->document);
  EXPECT_NE(effect.buildFlaItem(item.item, item.source, built->document), 0);
  built->symbol = built->document.findSymbol(effect.effectClipId);
  if (built->symbol != nullptr && !built->symbol->timeline()->layers().empty())
    built->keyframes = &built->symbol->timeline()->layers()[0]->frames();
  return built;
}

std::string safeName(const char* label) {
  std::string name;
  for (const char* c = label; *c != 0; ++c) name += std::isalnum(static_cast<unsigned char>(*c)) ? *c : '_';
  return name;
}

TEST(StretchEffects, EffectClipsStartWhereTheyShouldAndEndAtRest) {
  for (const ClipCase& c : clipCases()) {
    SCOPED_TRACE(c.label);
    auto effect = c.make();
    const auto built = buildClip(*effect, safeName(c.label));
    ASSERT_NE(built->clip, nullptr);
    const DefineSpriteTag& clip = *built->clip;
    EXPECT_EQ(clip.frameCount(), c.clipFrames);
    EXPECT_EQ(stopFrames(clip), std::vector<int>{c.clipFrames - 1});
    EXPECT_EQ(effect->itemFrames, c.durationFrames);
    EXPECT_EQ(effect->durationMs(), c.durationMs);

    const std::vector<FrameTag> tags = framedTags(clip);
    ASSERT_FALSE(tags.empty());
    const auto* first = dynamic_cast<const PlaceObject2Tag*>(tags.front().tag);
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->name, "ltr");
    EXPECT_EQ(first->characterId(), effect->letterClipId);
    ASSERT_NE(first->matrix(), nullptr);
    EXPECT_EQ(first->matrix()->hasScale, c.startScaled);
    EXPECT_EQ(first->colorTransform() != nullptr, c.start.alpha != 256);
    const std::vector<LetterState> states = clipStates(clip);
    EXPECT_EQ(states.front(), c.start);
    // Every entrance ends with the letter at rest and whole, short speeds included.
    EXPECT_EQ(states.back(), LetterState{});
  }
}

// The FLA symbol spans the clip's frames on one layer "Letter", and each keyframe shows
// the state the clip shows in the frame where the keyframe starts.
TEST(StretchEffects, FlaKeyframesShowTheClipsStates) {
  for (const ClipCase& c : clipCases()) {
    SCOPED_TRACE(c.label);
    auto swfEffect = c.make();
    const auto built = buildClip(*swfEffect, safeName(c.label) + "_fla");
    ASSERT_NE(built->clip, nullptr);
    const std::vector<LetterState> states = clipStates(*built->clip);

    auto flaEffect = c.make();
    const auto fla = buildSymbol(*flaEffect);
    ASSERT_NE(fla->symbol, nullptr);
    EXPECT_EQ(fla->symbol->name(), c.flaName);
    ASSERT_EQ(fla->symbol->timeline()->layers().size(), 1u);
    const CPicLayer& layer = *fla->symbol->timeline()->layers()[0];
    EXPECT_EQ(layer.name(), "Letter");
    EXPECT_EQ(layer.countFrames(), c.clipFrames);
    const auto& keyframes = *fla->keyframes;
    ASSERT_EQ(keyframes.size(), c.flaSpans.size() + 1);
    std::vector<int32_t> spans;
    int frame = 0;
    for (size_t k = 0; k < keyframes.size(); ++k) {
      SCOPED_TRACE(k);
      const CPicFrame& keyframe = *keyframes[k];
      const bool last = k + 1 == keyframes.size();
      if (!last) spans.push_back(keyframe.frameSpan());
      EXPECT_EQ(keyframe.motionTween(), last ? 0 : 1);
      ASSERT_EQ(keyframe.sprites().size(), 1u);
      const CPicSprite& instance = *keyframe.sprites()[0];
      EXPECT_EQ(instance.symbolId(), flaEffect->letterClipId);
      EXPECT_EQ(instance.name(), k == 0 ? "ltr" : "");
      EXPECT_EQ(keyframe.script().lines(),
                last ? std::vector<std::string>{"stop();"} : std::vector<std::string>{});
      ASSERT_LT(frame, static_cast<int>(states.size()));
      if (last || c.flaFollows) EXPECT_EQ(flaState(instance), states[static_cast<size_t>(frame)]);
      frame += keyframe.frameSpan();
    }
    EXPECT_EQ(spans, c.flaSpans);
  }
}

// Frames in the middle of the clips: where the hop tops out, the Elastic flicker that the
// clip shows whole while the FLA keyframe fades it in, and a scaled Frequency peak and
// return.
TEST(StretchEffects, MiddleFramesOfTheClips) {
  {
    SCOPED_TRACE("Big Hop In");
    BigHopInEffect effect;
    const auto built = buildClip(effect, "HopTop");
    ASSERT_NE(built->clip, nullptr);
    // Two font sizes right and up, twenty times as wide, one and a half as tall.
    EXPECT_EQ(clipStates(*built->clip).at(12), (LetterState{800, -800, 1310720, 98304, 256}));
  }
  {
    SCOPED_TRACE("Elastic");
    ElasticEffect effect;
    const auto built = buildClip(effect, "ElasticFlicker");
    ASSERT_NE(built->clip, nullptr);
    const std::vector<LetterState> states = clipStates(*built->clip);
    // Steps of 4, 4, 4, 12, 12 frames, then half the swing (50 px) right, fading out by
    // frame 40; from frame 41 the letter comes back whole.
    EXPECT_EQ(states.at(8), (LetterState{1000, 0, 65536, 65536, 0}));
    EXPECT_EQ(states.at(24), (LetterState{2000, 0, 196608, 196608, 256}));
    EXPECT_EQ(states.at(40), (LetterState{1000, 0, 98304, 98304, 0}));
    for (int f = 41; f <= 44; ++f) EXPECT_EQ(states.at(f).alpha, 256) << f;
    ElasticEffect flaEffect;
    const auto fla = buildSymbol(flaEffect);
    ASSERT_NE(fla->keyframes, nullptr);
    ASSERT_EQ(fla->keyframes->size(), 9u);
    EXPECT_EQ(flaState(*(*fla->keyframes)[6]->sprites().at(0)).alpha, 0);
    EXPECT_EQ(-(*fla->keyframes)[4]->storedEase(), -80);
  }
  {
    SCOPED_TRACE("Frequency at scale 2");
    FrequencyEffect effect;
    effect.frequencyScale = 2.0;
    const auto built = buildClip(effect, "FrequencyScaled");
    ASSERT_NE(built->clip, nullptr);
    const std::vector<LetterState> states = clipStates(*built->clip);
    ASSERT_EQ(states.size(), 69u);
    // Step 29 peaks at 4.0 x 2 at frame 58; the last step leaves it at twice its height
    // in frame 66, frame 67 sets it back at once, frame 68 stops.
    EXPECT_EQ(states[58], (LetterState{0, 0, 65536, 524288, 256}));
    EXPECT_EQ(states[66].scaleY, 131072);
    EXPECT_EQ(states[67], LetterState{});
    bool placedBack = false;
    for (const FrameTag& entry : framedTags(*built->clip)) {
      const auto* place = dynamic_cast<const PlaceObject2Tag*>(entry.tag);
      if (place != nullptr && entry.frame == 67) placedBack = place->move && place->depth == 1;
    }
    EXPECT_TRUE(placedBack);
    EXPECT_EQ(stopFrames(*built->clip), std::vector<int>{68});

    // The FLA symbol tweens back from twice the height over the last two frames instead.
    FrequencyEffect flaEffect;
    flaEffect.frequencyScale = 2.0;
    const auto fla = buildSymbol(flaEffect);
    ASSERT_NE(fla->keyframes, nullptr);
    ASSERT_EQ(fla->keyframes->size(), 35u);
    const CPicFrame& back = *(*fla->keyframes)[33];
    EXPECT_EQ(back.motionTween(), 1);
    EXPECT_EQ(back.frameSpan(), 2);
    EXPECT_EQ(flaState(*back.sprites().at(0)).scaleY, 131072);
  }
}

// The FLA records that the clip states do not show: tween options, rotate directions,
// matrices with their turns and the 16.16 values of the stretched keyframes.
TEST(StretchEffects, FlaTweensTurnAndScaleAsTheirSymbolsSay) {
  struct Expected {
    const char* label;
    std::function<std::unique_ptr<TextEffect>()> make;
    std::vector<int> tweenOptions;
    std::vector<int> rotateDirections;
    // The matrix of each tweened keyframe.
    std::vector<FlaMatrix> matrices;
  };
  const auto fixed = [](int32_t scaleX, int32_t scaleY) {
    FlaMatrix m;
    m.scaleX = scaleX;
    m.scaleY = scaleY;
    return m;
  };
  const Expected cases[] = {
      {"Diagonal Stretch",
       made<DiagonalStretchEffect>(),
       {6, 6},
       {2, 1},
       {*TextEffect::makeFlaMatrix(-1000, -1000, 1.0, 1.0, 0, 0),
        *TextEffect::makeFlaMatrix(0, 0, 10.0, 0.5, -15, -15)}},
      {"Low Scale", made<LowScaleEffect>(), {6}, {0}, {*TextEffect::makeFlaMatrix(0, 0, 10.2, 1.0, 5, 90)}},
      {"Hyper Stretch",
       made<HyperStretchEffect>(),
       {2, 2},
       {0, 0},
       {fixed(1310720, 16384), fixed(19661, 65536)}},
      {"Blow In Bounce",
       made<BlowInBounceEffect>(),
       {2, 2},
       {0, 0},
       {fixed(1310720, 1310720), fixed(655, 655)}},
  };
  for (const Expected& c : cases) {
    SCOPED_TRACE(c.label);
    auto effect = c.make();
    const auto fla = buildSymbol(*effect);
    ASSERT_NE(fla->keyframes, nullptr);
    const auto& keyframes = *fla->keyframes;
    ASSERT_EQ(keyframes.size(), c.matrices.size() + 1);
    std::vector<int> options;
    std::vector<int> directions;
    for (size_t k = 0; k < c.matrices.size(); ++k) {
      options.push_back(keyframes[k]->tweenOptions());
      directions.push_back(keyframes[k]->rotateDirection());
      EXPECT_EQ(keyframes[k]->sprites().at(0)->matrix(), c.matrices[k]) << k;
    }
    EXPECT_EQ(options, c.tweenOptions);
    EXPECT_EQ(directions, c.rotateDirections);
  }
}

// The funnel's distance and start offset: the start moves across by the offset, and a
// negative distance (which only a file gives) brings the letter from the other side.
TEST(StretchEffects, FunnelStartsFollowDistanceAndOffset) {
  const struct {
    const char* label;
    std::function<std::unique_ptr<FunnelSetEffect>()> make;
    int32_t distance;
    int32_t startAt;
    int32_t x;
    int32_t y;
  } cases[] = {
      {"Down, start -5", [] { return std::make_unique<FunnelDownEffect>(); }, 100, -5, -100, -2000},
      {"Up, start 7", [] { return std::make_unique<FunnelUpEffect>(); }, 100, 7, 140, 2000},
      {"Left, start -5", [] { return std::make_unique<FunnelLeftEffect>(); }, 100, -5, 2000, -100},
      {"Right, distance -30", [] { return std::make_unique<FunnelRightEffect>(); }, -30, 0, 600, 0},
      {"Down, distance -30", [] { return std::make_unique<FunnelDownEffect>(); }, -30, 0, 0, 600},
      {"Up, distance 0", [] { return std::make_unique<FunnelUpEffect>(); }, 0, 3, 60, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.label);
    auto effect = c.make();
    effect->distance = c.distance;
    effect->startAt = c.startAt;
    const auto built = buildClip(*effect, std::string("Funnel_") + safeName(c.label));
    ASSERT_NE(built->clip, nullptr);
    const LetterState start = clipStates(*built->clip).front();
    EXPECT_EQ(start.x, c.x);
    EXPECT_EQ(start.y, c.y);
  }
}

fs::path writeFx(const std::string& name, const std::string& attributes, const std::string& file) {
  const fs::path path = scratchFolder() / file;
  std::ofstream(path, std::ios::binary)
      << "<xml version=\"1.0\">\n<text_fx name=\"" << name << "\" version_major=\"1\" version_minor=\"0\" "
      << attributes << " >\n</text_fx>\n</xml>\n";
  return path;
}

TEST(StretchEffects, BlowInKeepsItsScalesUnderTheirStoredNames) {
  BuiltRegistry registry;
  BlowInEffect effect;
  effect.startScaleX = 3.0;
  effect.startScaleY = 7.0;
  const fs::path written = scratchFolder() / "blowin.fx";
  EXPECT_EQ(writeElement(effect, written),
            "<text_fx name=\"Blow In\" version_major=\"1\" version_minor=\"0\" apply=\"letter\" "
            "apply_delay=\"200\" display=\"left_to_right\" speed=\"1000\" start_scaley=\"3\" "
            "start_scalex=\"7\" >\n"
            "<text_fx name=\"[None]\" version_major=\"1\" version_minor=\"0\" >\n</text_fx>\n</text_fx>\n");
  auto* loaded =
      dynamic_cast<BlowInEffect*>(EffectRegistry::instance().loadEffectFile(PathString(written.string())));
  ASSERT_NE(loaded, nullptr);
  EXPECT_EQ(loaded->startScaleX, 3.0);
  EXPECT_EQ(loaded->startScaleY, 7.0);
  // The builders take the horizontal scale across.
  const auto built = buildClip(*loaded, "BlowIn37");
  ASSERT_NE(built->clip, nullptr);
  const LetterState start = clipStates(*built->clip).front();
  EXPECT_EQ(start.scaleX, 196608);
  EXPECT_EQ(start.scaleY, 458752);

  // Scales with more digits than two decimals survive a save and a load.
  for (const double scale : {2.345678901, 0.1 + 0.2, 1e-7}) {
    SCOPED_TRACE(scale);
    BlowInBounceEffect bounce;
    bounce.startScaleX = scale;
    bounce.startScaleY = -scale;
    const fs::path path = scratchFolder() / "blowinbounce.fx";
    writeElement(bounce, path);
    auto* reread = dynamic_cast<BlowInBounceEffect*>(
        EffectRegistry::instance().loadEffectFile(PathString(path.string())));
    ASSERT_NE(reread, nullptr);
    EXPECT_EQ(reread->startScaleX, scale);
    EXPECT_EQ(reread->startScaleY, -scale);
  }
}

// Every attribute of the new effects, huge, negative or no number, reads into its range;
// the two scales and the Frequency scale through the same rule.
TEST(StretchEffects, AttributesReadIntoTheirRanges) {
  constexpr double kMax = StepTableEffect::kMaxScale;
  const struct {
    const char* attributes;
    int32_t speedMs;
    double scale;
    int32_t distance;
    int32_t startAt;
  } cases[] = {
      {"speed=\"99999999999\" start_scaley=\"1e300\" start_scalex=\"1e300\" frequency_scale=\"1e300\" "
       "distance=\"99999999\" start_at=\"99999999\"",
       std::numeric_limits<int32_t>::max(), kMax, 65535, 65535},
      {"speed=\"-5\" start_scaley=\"-1e300\" start_scalex=\"-1e300\" frequency_scale=\"-1e300\" "
       "distance=\"-99999999\" start_at=\"-99999999\"",
       0, -kMax, -65535, -65535},
      {"speed=\"750\" start_scaley=\"-2.5\" start_scalex=\"-2.5\" frequency_scale=\"-2.5\" distance=\"-40\" "
       "start_at=\"-5\"",
       750, -2.5, -40, -5},
      // No number, not a number, no end: the values held stay.
      {"start_scaley=\"nan\" start_scalex=\"inf\" frequency_scale=\"-inf\"", -1, 0, 100, 0},
      {"start_scaley=\"1e999\" start_scalex=\"NAN\" frequency_scale=\"nan(1)\"", -1, 0, 100, 0},
  };
  int index = 0;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.attributes);
    BuiltRegistry registry;
    const std::string stem = "ranges" + std::to_string(index++);
    auto* blow = dynamic_cast<BlowInEffect*>(EffectRegistry::instance().loadEffectFile(
        PathString(writeFx("Blow In", c.attributes, stem + "b.fx").string())));
    auto* frequency = dynamic_cast<FrequencyEffect*>(EffectRegistry::instance().loadEffectFile(
        PathString(writeFx("Frequency", c.attributes, stem + "f.fx").string())));
    auto* funnel = dynamic_cast<FunnelLeftEffect*>(EffectRegistry::instance().loadEffectFile(
        PathString(writeFx("Funnel Left", c.attributes, stem + "l.fx").string())));
    ASSERT_TRUE(blow && frequency && funnel);
    const bool held = c.speedMs < 0;
    EXPECT_EQ(blow->speedMs, held ? 1000 : c.speedMs);
    EXPECT_EQ(frequency->speedMs, held ? 200 : c.speedMs);
    EXPECT_EQ(blow->startScaleX, held ? 20.0 : c.scale);
    EXPECT_EQ(blow->startScaleY, held ? 20.0 : c.scale);
    EXPECT_EQ(frequency->frequencyScale, held ? 1.0 : c.scale);
    EXPECT_EQ(funnel->distance, c.distance);
    EXPECT_EQ(funnel->startAt, c.startAt);
  }
}

// The extremes every attribute can hold, in one document of all twelve effects: the SWF
// movie parses strictly and the FLA document exports whole.
TEST(StretchEffects, ExtremeValuesExportMoviesThatParse) {
  fs::path movie;
  {
    // The export's private temporary folder goes with the document, before the parser runs.
    DocumentExport fixture;
    ASSERT_TRUE(fixture.document.setFps(12));
    const char* names[] = {"Big Hop In",   "Blow In",   "Blow In Bounce", "Diagonal Stretch",
                           "Elastic",      "Frequency", "Funnel Down",    "Funnel Left",
                           "Funnel Right", "Funnel Up", "Hyper Stretch",  "Low Scale"};
    const std::string extremes[] = {
        "speed=\"99999999999\" start_scaley=\"-1e300\" start_scalex=\"1e300\" frequency_scale=\"1e300\" "
        "distance=\"-99999999\" start_at=\"99999999\"",
        "speed=\"-1\" start_scaley=\"1e300\" start_scalex=\"-1e300\" frequency_scale=\"-1e300\" "
        "distance=\"99999999\" start_at=\"-99999999\"",
    };
    int y = 0;
    for (const std::string& attributes : extremes) {
      for (const char* name : names) {
        SCOPED_TRACE(std::string(name) + " " + attributes);
        TextEffect* read = EffectRegistry::instance().loadEffectFile(
            PathString(writeFx(name, attributes, "extreme_" + safeName(name) + ".fx").string()));
        ASSERT_NE(read, nullptr);
        TextItem& item = fixture.addItem("A", 20, 10 + (y++ % 6) * 25, 20);
        item.setEffect(read->clone());
      }
    }
    movie = fixture.exportMovie("Stretch_Extremes");
    ASSERT_TRUE(fs::exists(movie));
    const std::unique_ptr<FlaDocument> model = fixture.document.buildFlaDocument(7);
    ASSERT_TRUE(model);
    EXPECT_FALSE(dumpFlaDocument(*model).empty());
    // Beside the movie: a new scratch folder would take the movie away.
    const fs::path fla = movie.parent_path() / "Stretch_Extremes.fla";
    ASSERT_TRUE(fixture.document.exportFla(PathString(fla.string()), 7));
    if (const auto streams = gsfStreams(fla)) EXPECT_FALSE(streams->empty());
  }
  if (!swfCheckTools()) GTEST_SKIP() << "the SWF checking tools are not installed";
  EXPECT_EQ(strictParseFailures({movie}), "");
}

// Clones and copies carry every parameter, the hidden swing distance included, and
// nothing passes between the classes of one set.
TEST(StretchEffects, ClonesKeepTheirParameters) {
  BlowInEffect blow;
  blow.speedMs = 1234;
  blow.startScaleX = 0.25;
  blow.startScaleY = 4.5;
  const auto blowCopy = blow.clone();
  const auto* blown = dynamic_cast<const BlowInEffect*>(blowCopy.get());
  ASSERT_NE(blown, nullptr);
  EXPECT_EQ(blown->speedMs, 1234);
  EXPECT_EQ(blown->startScaleX, 0.25);
  EXPECT_EQ(blown->startScaleY, 4.5);
  BlowInBounceEffect other;
  other.copyParameters(blow);
  EXPECT_EQ(other.startScaleX, 20.0);

  FunnelRightEffect funnel;
  funnel.distance = -7;
  funnel.startAt = 9;
  const auto funnelCopy = funnel.clone();
  const auto* copied = dynamic_cast<const FunnelRightEffect*>(funnelCopy.get());
  ASSERT_NE(copied, nullptr);
  EXPECT_EQ(copied->distance, -7);
  EXPECT_EQ(copied->startAt, 9);
  EXPECT_EQ(copied->name, "Funnel Right");

  ElasticEffect elastic;
  elastic.swingDistance = 40;
  const auto elasticCopy = elastic.clone();
  EXPECT_EQ(dynamic_cast<const ElasticEffect*>(elasticCopy.get())->swingDistance, 40);
  FrequencyEffect frequency;
  frequency.frequencyScale = 0.5;
  EXPECT_EQ(dynamic_cast<const FrequencyEffect*>(frequency.clone().get())->frequencyScale, 0.5);
}

// The player shows each effect away from rest in its first frame (Frequency only pulses
// from its rest) and half way (Frequency at two heights in a row), and after the effect the letter stands
// exactly where "[None]" shows it: one batch for all twelve.
TEST(StretchEffects, EveryStretchEffectComesToRestWhereNoneShowsTheLetter) {
  const auto tools = swfCheckTools();
  if (!tools) GTEST_SKIP() << "the SWF checking tools are not installed";
  const fs::path folder = scratchFolder();
  SmallItem noneItem;
  NoneEffect none;
  const fs::path nonePath = folder / "Stretch_RestNone.swf";
  ASSERT_NE(writeStageMovie(noneItem, none, nonePath), 0);

  const struct {
    const char* name;
    std::function<std::unique_ptr<TextEffect>()> make;
    int frames;
    int middle;
    // Frequency starts with the letter whole and at rest, and pulses from there.
    bool startsAtRest = false;
  } cases[] = {
      {"BigHopIn", made<BigHopInEffect>(), 25, 12},
      {"BlowIn", made<BlowInEffect>(), 13, 6},
      // Growing back from a hundredth of its size.
      {"BlowInBounce", made<BlowInBounceEffect>(), 13, 11},
      {"DiagonalStretch", made<DiagonalStretchEffect>(), 13, 6},
      {"Elastic", made<ElasticEffect>(), 49, 24},
      // The peak of four times the height.
      {"Frequency", made<FrequencyEffect>(), 69, 58, true},
      {"FunnelDown", made<FunnelDownEffect>(), 13, 6},
      {"FunnelLeft", made<FunnelLeftEffect>(), 13, 6},
      {"FunnelRight", made<FunnelRightEffect>(), 13, 6},
      {"FunnelUp", made<FunnelUpEffect>(), 13, 6},
      {"HyperStretch", made<HyperStretchEffect>(), 7, 4},
      {"LowScale", made<LowScaleEffect>(), 13, 6},
  };
  std::vector<BatchJob> jobs;
  for (const auto& c : cases) {
    SmallItem item;
    auto effect = c.make();
    const fs::path path = folder / (std::string("Stretch_Rest") + c.name + ".swf");
    ASSERT_NE(writeStageMovie(item, *effect, path), 0);
    // Player frame f shows clip frame f - 1; the frame after the middle one shows the
    // next step of Frequency.
    jobs.push_back({path, {1, 1 + c.middle, 2 + c.middle, c.frames + 5}});
  }
  jobs.push_back({nonePath, {30}});
  const std::vector<BatchResult> played = renderBatch(jobs);
  ASSERT_EQ(played.size(), jobs.size());
  const BatchResult& rest = played.back();
  ASSERT_TRUE(rest.ok) << rest.failure;
  ASSERT_GT(rest.frames.at(0).width, 0u);
  for (size_t i = 0; i < std::size(cases); ++i) {
    SCOPED_TRACE(cases[i].name);
    ASSERT_TRUE(played[i].ok) << played[i].failure;
    const std::vector<RenderedFrame>& shown = played[i].frames;
    ASSERT_EQ(shown.size(), 4u);
    if (!cases[i].startsAtRest) EXPECT_NE(shown[0].rgb, rest.frames[0].rgb) << "start";
    EXPECT_NE(shown[1].rgb, rest.frames[0].rgb) << "middle";
    EXPECT_NE(shown[0].rgb, shown[1].rgb) << "start and middle";
    if (std::string(cases[i].name) == "Frequency") {
      EXPECT_NE(shown[1].rgb, shown[2].rgb) << "next step";
      // Four times as tall as at rest.
      const auto peak = inkBox(shown[1]);
      const auto restBox = inkBox(rest.frames[0]);
      ASSERT_TRUE(peak && restBox);
      EXPECT_GT((*peak)[3] - (*peak)[1], 3 * ((*restBox)[3] - (*restBox)[1]));
    }
    EXPECT_EQ(shown[3].rgb, rest.frames[0].rgb) << "after";
  }
}

}  // namespace
