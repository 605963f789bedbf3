// The glow effects that burst, flash or sweep a drawn light over each letter ("Blaster",
// "Blaster 2", "Cyber Type", "Scan", "Scan 2"): their light shapes, letter clips, FLA
// symbols and XML. The fixture is "Hi" in Arial 24 on a 320 x 240 stage at 12 fps.
#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <functional>
#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "effects/ClipTestSupport.h"
#include "effects/EffectTestSupport.h"
#include "effects/LetterTweenTestSupport.h"
#include "effects/turn_glow/Blaster2Effect.h"
#include "effects/turn_glow/BlasterEffect.h"
#include "effects/turn_glow/CyberTypeEffect.h"
#include "effects/turn_glow/Scan2Effect.h"
#include "effects/turn_glow/ScanEffect.h"
#include "engine/EffectXmlSupport.h"
#include "engine/ItemBuildFixture.h"
#include "fla/CPicFrame.h"
#include "fla/CPicLayer.h"
#include "fla/CPicSprite.h"
#include "fla/FlaColorRef.h"
#include "fla/FlaColorTransform.h"
#include "fla/FlaDocument.h"
#include "fla/FlaFillStyle.h"
#include "fla/FlaGradient.h"
#include "fla/FlaGradientEntry.h"
#include "fla/FlaMatrix.h"
#include "fla/FlaScript.h"
#include "fla/FlaShape.h"
#include "fla/FlaSymbol.h"
#include "fla/FlaTimeline.h"
#include "foundation/xml/XmlNode.h"
#include "foundation/xml/XmlReader.h"
#include "swf/DefineShape3Tag.h"
#include "swf/FillStyle.h"
#include "swf/FillStyleArray.h"
#include "swf/Gradient.h"
#include "swf/GradientRecord.h"
#include "swf/RemoveObject2Tag.h"
#include "swf/ShapeWithStyle.h"
#include "swf/SwfColorTransformWithAlpha.h"
#include "swf/SwfMatrix.h"
#include "swf/SwfRect.h"

using namespace quillora;
using namespace quillora::test;
namespace fs = std::filesystem;

namespace {

// Adds the look-up of the effect's letter clip to the built movie. The base constructor comes
// first, so by the time clip() is called with the same effect its effectClipId is the one the
// build gave it.
struct SweepMovie : ItemMovie {
  SweepMovie(TextEffect& effect, const std::string& name, int size = 24)
      : ItemMovie(effect, name, {}, size) {}
  const DefineSpriteTag& clip(const TextEffect& effect) const {
    const DefineSpriteTag* sprite = movie->sprite(effect.effectClipId);
    EXPECT_NE(sprite, nullptr);
    // A missing clip is reported by the EXPECT and replaced by an empty sprite, so callers can
    // always hold a reference. It is static because the reference outlives the call.
    static const DefineSpriteTag empty(0, 0);
    return sprite != nullptr ? *sprite : empty;
  }
};

using SweepFla = ItemFlaDocument;

// Gives the first fill style of the shape, the one that carries the light's gradient; at() throws
// when the shape has none.
const FillStyle& fillOf(const DefineShape3Tag& shape) {
  return *shape.shape()->fillStyles()->styles.at(0);
}

// The FLA counterpart reads the drawing from the first frame of the symbol's first layer, so it
// suits symbols that are one drawn shape and not the animated clips.
const FlaFillStyle& flaFillOf(const FlaSymbol& symbol) {
  return *symbol.timeline()->layers().at(0)->frames().at(0)->shape().fillStyles().at(0);
}

// The stops of a gradient as "ratio:red,green,blue,alpha".
std::vector<std::string> stopsOf(const FillStyle& fill) {
  std::vector<std::string> stops;
  for (const auto& record : fill.gradient->records)
    stops.push_back(std::to_string(record->ratio) + ":" + std::to_string(record->color->red) + "," +
                    std::to_string(record->color->green) + "," + std::to_string(record->color->blue) + "," +
                    std::to_string(record->color->alpha));
  return stops;
}

// An FLA colour is one packed number with red in the lowest byte and alpha in the highest:
// 0xC8FFFFFF at ratio 100 gives "100:255,255,255,200". The text has the same form as that of the
// SWF overload, so expectations for both read alike.
std::vector<std::string> stopsOf(const FlaFillStyle& fill) {
  std::vector<std::string> stops;
  for (const auto& entry : fill.gradient()->entries()) {
    const uint32_t c = entry->color();
    stops.push_back(std::to_string(entry->ratio()) + ":" + std::to_string(c & 0xFF) + "," +
                    std::to_string((c >> 8) & 0xFF) + "," + std::to_string((c >> 16) & 0xFF) + "," +
                    std::to_string(c >> 24));
  }
  return stops;
}

// What stands at the depth in each frame of the clip, as a light is seen: whether it is
// there at all, its 16.16 scales and its alpha (256 opaque).
struct LightState {
  // The start values are those of an instance placed without a matrix or colour transform: 0x10000
  // is a scale of 1.0 and 256 full alpha. A light that is still placed counts as invisible once
  // its alpha or either of its scales is 0.
  bool there = false;
  int32_t x = 0;
  int32_t y = 0;
  int32_t scaleX = 0x10000;
  int32_t scaleY = 0x10000;
  int32_t alpha = 256;
  bool visible() const { return there && alpha > 0 && scaleX != 0 && scaleY != 0; }
};

// Replays the display list for one depth. What is placed stays until it is changed or removed, so
// the running state is copied into the list at each ShowFrame, and a frame without tags for this
// depth repeats the one before it.
std::vector<LightState> depthStates(const DefineSpriteTag& clip, uint16_t depth) {
  std::vector<LightState> states(static_cast<size_t>(clip.frameCount()));
  LightState state;
  int frame = 0;
  for (const auto& tag : clip.controlTags()) {
    if (tag->tagCode() == TagCode::ShowFrame) {
      // The list is as long as the frame count the sprite declares. Surplus ShowFrames are passed
      // over, and declared frames that are never shown keep the "not there" state.
      if (frame < static_cast<int>(states.size())) states[static_cast<size_t>(frame)] = state;
      ++frame;
      continue;
    }
    if (const auto* remove = dynamic_cast<const RemoveObject2Tag*>(tag.get())) {
      if (remove->depth == depth) state = LightState{};
      continue;
    }
    const auto* place = dynamic_cast<const PlaceObject2Tag*>(tag.get());
    if (place == nullptr || place->depth != depth) continue;
    // A placement without the move flag puts a new instance there, so nothing of the old one may
    // carry over. A move changes just what it states: one with a colour transform alone leaves
    // position and scales as they were.
    if (!place->move) state = LightState{};
    state.there = true;
    // A matrix replaces the former one as a whole, so one without scale fields means 1.0 and not
    // the scale of the frame before.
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

// The index counts keyframes, not frames: with spans of 6, 4 and 1, index 2 is the keyframe that
// starts in frame 10. An empty keyframe makes at() throw.
const CPicSprite& instanceOf(const CPicLayer& layer, size_t keyframe) {
  return *layer.frames().at(keyframe)->sprites().at(0);
}

// An instance without a colour effect is opaque whatever its transform holds. Otherwise the
// multiplier is taken as a part of 256, so 128 gives 0.5.
double flaAlpha(const CPicSprite& instance) {
  return instance.colorMode() == CPicSprite::kNoColorEffect
             ? 1.0
             : instance.colorTransform().alphaMultiplier / 256.0;
}

// How the attributes read in come out again: each writer opens with the closing quote of
// the value before it and leaves its own open.
std::string asWritten(const std::string& attributes) {
  // The last character is dropped as the closing quote, so the text handed in must end with one:
  // a="1" becomes a quote, a space and a="1 with its value left open.
  return "\" " + attributes.substr(0, attributes.size() - 1);
}

// ---------------------------------------------------------------------------------------
// Blaster, Blaster 2

TEST(GlowSweepEffects, BlastersShrinkTheLetterUnderABurstThatFades) {
  // Each case makes its own effect, so ids and settings from one build do not reach the next.
  struct Case {
    std::function<std::unique_ptr<BlasterEffect>()> make;
    const char* stem;
    // In twips: size 24 is 24 x 20 = 480, times the default factor 3 gives 1440, and times 3 + 2
    // gives 2400.
    int32_t radius;
    // The blast's scale after its burst, and on the FLA side's last keyframe.
    int32_t burstScale;
    // In 16.16, where 0x10000 is 1.0: 0x20000 is 2.0, 0x8000 is 0.5 and 0x18000 is 1.5, the 3 x
    // 0.5 of Blaster 2. For that effect the SWF and FLA scales differ, which is why they are two
    // fields.
    int32_t flaFadedScale;
  };
  const std::vector<Case> cases = {
      {[] { return std::make_unique<BlasterEffect>(); }, "Blaster", 1440, 0x20000, 0x20000},
      // Drawn with the factor S + 2; the FLA glow grows to S x 0.5 while it fades.
      {[] { return std::make_unique<Blaster2Effect>(); }, "Blaster2", 2400, 0x8000, 0x18000},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.stem);
    auto effect = c.make();
    EXPECT_EQ(effect->applyDelayMs, 1000);
    SweepMovie built(*effect, std::string("blaster_") + c.stem);
    EXPECT_EQ(effect->durationFrames(), 12);
    const DefineShape3Tag* blast = built.shape(effect->blastShapeId);
    ASSERT_NE(blast, nullptr);
    EXPECT_EQ(blast->bounds()->xmax, c.radius);
    // A gradient is defined on a square reaching 16384 units from its centre, so a 16.16 scale of
    // four times the radius ends it right at the circle's edge: 5760 / 65536 x 16384 = 1440.
    EXPECT_EQ(fillOf(*blast).matrix->scaleX, c.radius * 4);
    EXPECT_EQ(stopsOf(fillOf(*blast)),
              (std::vector<std::string>{"100:255,255,255,190", "130:140,140,255,190", "160:112,112,204,100",
                                        "190:255,255,255,0"}));

    const DefineSpriteTag& clip = built.clip(*effect);
    // One frame more than the duration: the letter moves through frames 0 to 11 and the clip stops
    // in frame 12 with the letter at rest.
    EXPECT_EQ(clip.frameCount(), 13);
    EXPECT_EQ(stopFrames(clip), std::vector<int>{12});
    const std::vector<LetterState> letter = clipStates(clip);
    // The letter starts at three times its size (0x30000, the default factor) and half opaque (128
    // of 256).
    EXPECT_EQ(letter.at(0), (LetterState{0, 0, 0x30000, 0x30000, 128}));
    EXPECT_EQ(letter.at(12), (LetterState{0, 0, 0x10000, 0x10000, 256}));
    EXPECT_EQ(placementAt(clip, 0, 1)->name, "ltr");
    // Scaled over frames 1-6, faded over 7-10, taken off in 11.
    EXPECT_EQ(placementAt(clip, 0, 2)->characterId(), effect->blastShapeId);
    const std::vector<LightState> light = depthStates(clip, 2);
    EXPECT_EQ(light.at(0).scaleX, 0x10000);
    EXPECT_EQ(light.at(6).scaleX, c.burstScale);
    EXPECT_EQ(light.at(6).alpha, 256);
    EXPECT_EQ(light.at(10).scaleX, c.burstScale);
    EXPECT_EQ(light.at(10).alpha, 0);
    // Frame 6 is still opaque and frame 10 fully clear, so this pins the fade to begin in frame 7,
    // straight after the burst has reached its full scale.
    EXPECT_LT(light.at(7).alpha, 256);
    EXPECT_EQ(removals(clip), std::vector<std::string>{"11:2"});

    SweepFla fla(*effect);
    const FlaSymbol* blastSymbol = fla.symbol(std::string(c.stem) + "_Blast0");
    const FlaSymbol* symbol = fla.symbol(std::string(c.stem) + "_FX0");
    ASSERT_TRUE(blastSymbol && symbol);
    EXPECT_EQ(blastSymbol->kind(), FlaSymbol::kGraphic);
    EXPECT_EQ(symbol->kind(), FlaSymbol::kMovieClip);
    EXPECT_EQ(flaFillOf(*blastSymbol).matrix()->scaleX, c.radius * 4);
    // The first stop has alpha 200 here and 190 in the SWF shape, so the SWF list cannot simply be
    // reused for the FLA side.
    EXPECT_EQ(stopsOf(flaFillOf(*blastSymbol)).at(0), "100:255,255,255,200");
    EXPECT_EQ(layerNames(*symbol), (std::vector<std::string>{"Letter", "Blaster"}));
    const CPicLayer& letterLayer = *symbol->timeline()->layers()[0];
    const CPicLayer& blastLayer = *symbol->timeline()->layers()[1];
    EXPECT_EQ(frameSpans(letterLayer), (std::vector<int>{12, 1}));
    // The spans add up to 11, so the blast layer ends with frame 10 and nothing stands over the
    // letter in frame 11, where the SWF clip removes the blast. The letter layer's 12 + 1 match
    // the 13 frames of the SWF clip.
    EXPECT_EQ(frameSpans(blastLayer), (std::vector<int>{6, 4, 1}));
    EXPECT_EQ(instanceOf(letterLayer, 0).name(), "ltr");
    EXPECT_EQ(instanceOf(letterLayer, 0).matrix().scaleX, 0x30000);
    EXPECT_DOUBLE_EQ(flaAlpha(instanceOf(letterLayer, 0)), 0.5);
    EXPECT_EQ(letterLayer.frames()[0]->storedEase(), 80);
    EXPECT_EQ(letterLayer.frames()[1]->script().lines(), std::vector<std::string>{"stop();"});
    EXPECT_EQ(instanceOf(blastLayer, 0).symbolId(), effect->blastShapeId);
    // The third keyframe starts in frame 6 + 4 = 10, the frame in which the SWF blast has faded
    // out too.
    EXPECT_EQ(instanceOf(blastLayer, 2).matrix().scaleX, c.flaFadedScale);
    EXPECT_DOUBLE_EQ(flaAlpha(instanceOf(blastLayer, 2)), 0.0);
  }
}

TEST(GlowSweepEffects, BlastColourGivesTheRingAndItsDimmerEdge) {
  BlasterEffect effect;
  effect.blast_color = 0x0040C8;  // red 200, green 64, blue 0
  // A factor of 1 leaves the radius at 24 x 20 = 480 twips and takes the shrinking out of the
  // letter's entrance.
  effect.scale_factor = 1.0;
  SweepMovie built(effect, "blaster_colour");
  const DefineShape3Tag* blast = built.shape(effect.blastShapeId);
  ASSERT_NE(blast, nullptr);
  // trunc(0.8 x 200) = 160, trunc(0.8 x 64) = 51; the radius follows S.
  EXPECT_EQ(stopsOf(fillOf(*blast)).at(1), "130:200,64,0,190");
  // The edge is the ring colour at 0.8 with a lower alpha. The default colour follows the same
  // rule: 140, 140, 255 gives 112, 112, 204.
  EXPECT_EQ(stopsOf(fillOf(*blast)).at(2), "160:160,51,0,100");
  EXPECT_EQ(blast->bounds()->xmax, 480);
  // At natural size the letter only fades in.
  EXPECT_EQ(clipStates(built.clip(effect)).at(0), (LetterState{0, 0, 0x10000, 0x10000, 128}));
}

TEST(GlowSweepEffects, HugeBlastsStayWithinWhatACircleCanDraw) {
  Blaster2Effect effect;
  // The largest factor at size 72 asks for 72 x 20 x (kMaxScale + 2) twips, as this effect adds 2
  // to the factor, so the radius has to be cut to the limit.
  effect.scale_factor = BlasterEffect::kMaxScale;
  SweepMovie built(effect, "blaster_huge", 72);
  const DefineShape3Tag* blast = built.shape(effect.blastShapeId);
  ASSERT_NE(blast, nullptr);
  EXPECT_EQ(blast->bounds()->xmax, BlasterEffect::kMaxBlastRadius);
  // The gradient must follow the radius after it has been cut; one scaled for the uncut radius
  // would run on past the edge of the circle.
  EXPECT_EQ(fillOf(*blast).matrix->scaleX, BlasterEffect::kMaxBlastRadius * 4);
  // The FLA side has to be built at size 72 as well, or the limit would be tried against a smaller
  // radius than in the movie.
  SweepFla fla(effect, 72);
  const FlaSymbol* symbol = fla.symbol("Blaster2_Blast0");
  ASSERT_NE(symbol, nullptr);
  EXPECT_EQ(flaFillOf(*symbol).matrix()->scaleX, BlasterEffect::kMaxBlastRadius * 4);
}

// ---------------------------------------------------------------------------------------
// Cyber Type

TEST(GlowSweepEffects, CyberTypeGlowShrinksAwayWhileTheLetterFadesIn) {
  CyberTypeEffect effect;
  EXPECT_EQ(effect.applyDelayMs, 500);
  effect.color = 0x00FF8000;  // red 0, green 128, blue 255
  SweepMovie built(effect, "cyber_type");
  EXPECT_EQ(effect.durationFrames(), 12);
  const DefineShape3Tag* glow = built.shape(effect.glowId);
  ASSERT_NE(glow, nullptr);
  EXPECT_EQ(glow->bounds()->xmax, 1920);
  // This is twice the radius and not four times, so the gradient ends half way out: 3840 / 65536 x
  // 16384 = 960 of 1920 twips. Its last stop is fully clear, so the outer half of the circle shows
  // nothing.
  EXPECT_EQ(fillOf(*glow).matrix->scaleX, 3840);
  EXPECT_EQ(stopsOf(fillOf(*glow)),
            (std::vector<std::string>{"0:255,255,255,255", "50:0,128,255,255", "255:0,0,0,0"}));

  const DefineSpriteTag& clip = built.clip(effect);
  EXPECT_EQ(stopFrames(clip), std::vector<int>{12});
  const std::vector<LetterState> letter = clipStates(clip);
  EXPECT_EQ(letter.at(0).alpha, 0);
  EXPECT_EQ(letter.at(12).alpha, 256);
  const std::vector<LightState> light = depthStates(clip, 2);
  // Three times as tall as wide, drawn over the letter, gone from frame 9 (index 8).
  EXPECT_EQ(light.at(0).scaleX, 0x10000);
  EXPECT_EQ(light.at(0).scaleY, 0x30000);
  EXPECT_EQ(light.at(0).alpha, 256);
  // visible() is used because the light may go dark through its alpha or its scale. In frame 7 it
  // can still be placed but must not be seen, and in frame 8 it has to be off the display list.
  EXPECT_TRUE(light.at(6).visible());
  EXPECT_FALSE(light.at(7).visible());
  EXPECT_FALSE(light.at(8).there);
  EXPECT_EQ(removals(clip), std::vector<std::string>{"8:2"});

  SweepFla fla(effect);
  const FlaSymbol* glowSymbol = fla.symbol("CyberType_Glow0");
  const FlaSymbol* symbol = fla.symbol("CyberType_FX0");
  ASSERT_TRUE(glowSymbol && symbol);
  EXPECT_EQ(glowSymbol->kind(), FlaSymbol::kGraphic);
  EXPECT_EQ(flaFillOf(*glowSymbol).matrix()->scaleX, 3840);
  const auto& layers = symbol->timeline()->layers();
  ASSERT_EQ(layers.size(), 3u);
  // The first layer holds no frames, so the letter and the glow sit one index higher here than in
  // the other effects' symbols.
  EXPECT_TRUE(layers[0]->frames().empty());
  EXPECT_EQ(layers[1]->name(), "Letter");
  EXPECT_EQ(layers[2]->name(), "Cyber Glow");
  EXPECT_EQ(frameSpans(*layers[1]), (std::vector<int>{12, 1}));
  // The second keyframe starts in frame 6, already at scale 0 and alpha 0, while the SWF light is
  // still seen in frame 6 and goes dark in frame 7. The two sides are therefore checked against
  // different frames.
  EXPECT_EQ(frameSpans(*layers[2]), (std::vector<int>{6, 1}));
  EXPECT_EQ(instanceOf(*layers[1], 0).name(), "ltr");
  EXPECT_DOUBLE_EQ(flaAlpha(instanceOf(*layers[1], 0)), 0.0);
  EXPECT_EQ(instanceOf(*layers[2], 0).matrix().scaleY, 0x30000);
  EXPECT_EQ(layers[2]->frames()[0]->tweenOptions(), CPicFrame::kMotionTweenOptions);
  EXPECT_EQ(instanceOf(*layers[2], 1).matrix().scaleX, 0);
  EXPECT_DOUBLE_EQ(flaAlpha(instanceOf(*layers[2], 1)), 0.0);
}

// ---------------------------------------------------------------------------------------
// Scan, Scan 2

TEST(GlowSweepEffects, ScanBarsSweepOverTheLetterWhileItFadesIn) {
  // Scan passes over the letter once: from above it in frame 0, over the origin line in 6, lowest
  // in 11. Scan 2 is lowest in 12 and back on the line in 18, so its bar also travels upwards and
  // the two frame numbers stand in the opposite order.
  struct Case {
    std::function<std::unique_ptr<ScanEffect>()> make;
    const char* stem;
    // The same 1000 ms makes 12 frames for Scan and 24 for Scan 2, which takes the time for the
    // way down and again for the way back. The stop comes one frame after that count.
    int32_t frames;
    int stop;
    std::string removal;
    // Frames (from 0) where the bar crosses the letter's origin line and where it is
    // lowest, and the letter's alpha half way.
    int onLine;
    int lowest;
    std::vector<int> letterSpans;
    // The starts of the keyframes follow from the spans: 6 and 6 + 5 = 11 for Scan, then 12, 12 +
    // 6 = 18 and 18 + 5 = 23 for Scan 2. They fall on the frames named by onLine and lowest.
    std::vector<int> barSpans;
  };
  const std::vector<Case> cases = {
      {[] { return std::make_unique<ScanEffect>(); }, "Scan", 12, 13, "12:2", 6, 11, {6, 6, 1}, {6, 5, 1}},
      {[] { return std::make_unique<Scan2Effect>(); },
       "Scan2",
       24,
       25,
       "23:2",
       18,
       12,
       {12, 12, 1},
       {12, 6, 5, 1}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.stem);
    auto effect = c.make();
    EXPECT_EQ(effect->applyDelayMs, 200);
    SweepMovie built(*effect, std::string("scan_") + c.stem);
    EXPECT_EQ(effect->durationFrames(), c.frames);
    const DefineShape3Tag* bar = built.shape(effect->barId);
    ASSERT_NE(bar, nullptr);
    EXPECT_EQ(bar->bounds()->xmax, 720);
    // Four times the radius, 720 x 4, so the light fades out exactly at the edge of the shape. The
    // flat bar comes from the instance's scale and not from the drawing.
    EXPECT_EQ(fillOf(*bar).matrix->scaleX, 2880);
    EXPECT_EQ(stopsOf(fillOf(*bar)), (std::vector<std::string>{"0:255,255,255,255", "255:0,0,0,0"}));

    const DefineSpriteTag& clip = built.clip(*effect);
    EXPECT_EQ(stopFrames(clip), std::vector<int>{c.stop});
    EXPECT_EQ(removals(clip), std::vector<std::string>{c.removal});
    const std::vector<LetterState> letter = clipStates(clip);
    EXPECT_EQ(letter.at(0).alpha, 0);
    // The letter is opaque one frame before the stop, in the frame numbered like the duration: 12
    // for Scan and 24 for Scan 2.
    EXPECT_EQ(letter.at(static_cast<size_t>(c.stop - 1)).alpha, 256);
    const std::vector<LightState> light = depthStates(clip, 2);
    // A tenth as high as wide, above the letter, faint.
    EXPECT_EQ(light.at(0).y, -288);
    EXPECT_EQ(light.at(0).scaleX, 0x10000);
    // A tenth in 16.16 is 6553.6, rounded up to 6554.
    EXPECT_EQ(light.at(0).scaleY, 6554);
    // An alpha of 0.2 x 256 is 51.2 and is held as 51.
    EXPECT_EQ(light.at(0).alpha, 51);
    EXPECT_EQ(light.at(static_cast<size_t>(c.onLine)).y, 0);
    EXPECT_EQ(light.at(static_cast<size_t>(c.onLine)).alpha, 256);
    EXPECT_GT(light.at(static_cast<size_t>(c.lowest)).y, 0);

    SweepFla fla(*effect);
    const FlaSymbol* barSymbol = fla.symbol(std::string(c.stem) + "_Beam0");
    const FlaSymbol* symbol = fla.symbol(std::string(c.stem) + "_FX0");
    ASSERT_TRUE(barSymbol && symbol);
    EXPECT_EQ(barSymbol->kind(), FlaSymbol::kGraphic);
    EXPECT_EQ(flaFillOf(*barSymbol).matrix()->scaleX, 2880);
    const auto& layers = symbol->timeline()->layers();
    ASSERT_EQ(layers.size(), 2u);
    EXPECT_EQ(layers[0]->name(), "Letter");
    EXPECT_EQ(frameSpans(*layers[0]), c.letterSpans);
    EXPECT_EQ(frameSpans(*layers[1]), c.barSpans);
    EXPECT_EQ(instanceOf(*layers[0], 0).name(), "ltr");
    EXPECT_DOUBLE_EQ(flaAlpha(instanceOf(*layers[0], 0)), 0.0);
    const CPicSprite& first = instanceOf(*layers[1], 0);
    EXPECT_EQ(first.symbolId(), effect->barId);
    EXPECT_EQ(first.y(), -288);
    EXPECT_EQ(first.matrix().scaleY, 6554);
    // The stored 51 reads back as 51 / 256 = 0.199, so an exact comparison with 0.2 would fail.
    EXPECT_NEAR(flaAlpha(first), 0.2, 0.005);
    // The last keyframe is counted from the end because the two bars have different numbers of
    // keyframes.
    const CPicSprite& last = instanceOf(*layers[1], layers[1]->frames().size() - 1);
    EXPECT_DOUBLE_EQ(flaAlpha(last), 0.0);
  }
}

// ---------------------------------------------------------------------------------------
// What they share

// Speeds so short that steps get no frames: the letter still ends at rest and opaque, no
// light stays on in the frame the clip stops in, and no FLA keyframe spans no frames.
TEST(GlowSweepEffects, ShortSpeedsEndWithTheLetterAtRest) {
  struct Case {
    const char* label;
    std::function<std::unique_ptr<TextEffect>()> make;
  };
  // Returns a maker with the speed captured by value, since the maker is called long after this
  // lambda has returned. The blasters need makers of their own because their speed is the member
  // "speed", while the other effects use fadeSpeedMs.
  const auto blaster = [](int32_t ms) {
    return [ms] {
      auto e = std::make_unique<BlasterEffect>();
      e->speed = ms;
      return std::unique_ptr<TextEffect>(std::move(e));
    };
  };
  const auto blaster2 = [](int32_t ms) {
    return [ms] {
      auto e = std::make_unique<Blaster2Effect>();
      e->speed = ms;
      return std::unique_ptr<TextEffect>(std::move(e));
    };
  };
  // The pointer argument is there for its type alone: the call passes a null pointer so that
  // Effect can be deduced, and it is not read.
  const auto speedColor = []<class Effect>(Effect*, int32_t ms) {
    return [ms] {
      auto e = std::make_unique<Effect>();
      e->fadeSpeedMs = ms;
      return std::unique_ptr<TextEffect>(std::move(e));
    };
  };
  // At 12 fps: 0 and 40 ms give no frame, 100 ms one, 150 ms two, 450 ms five.
  const std::vector<Case> cases = {
      {"Blaster 0", blaster(0)},
      {"Blaster 100", blaster(100)},
      {"Blaster 150", blaster(150)},
      {"Blaster 450", blaster(450)},
      {"Blaster 2 40", blaster2(40)},
      {"Cyber Type 0", speedColor(static_cast<CyberTypeEffect*>(nullptr), 0)},
      {"Cyber Type 100", speedColor(static_cast<CyberTypeEffect*>(nullptr), 100)},
      {"Scan 0", speedColor(static_cast<ScanEffect*>(nullptr), 0)},
      {"Scan 100", speedColor(static_cast<ScanEffect*>(nullptr), 100)},
      {"Scan 150", speedColor(static_cast<ScanEffect*>(nullptr), 150)},
      {"Scan 2 0", speedColor(static_cast<Scan2Effect*>(nullptr), 0)},
      {"Scan 2 100", speedColor(static_cast<Scan2Effect*>(nullptr), 100)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    auto effect = c.make();
    std::string name = c.label;
    // The label becomes part of the movie's name, so its spaces turn into underscores: "Blaster 2
    // 40" gives "short_Blaster_2_40".
    for (char& ch : name)
      if (ch == ' ') ch = '_';
    SweepMovie built(*effect, "short_" + name);
    const DefineSpriteTag& clip = built.clip(*effect);
    const std::vector<int> stops = stopFrames(clip);
    // With exactly one stop its frame is where the clip comes to rest, and the checks below index
    // by it. A missing stop or one past the last frame has to end the test here, before the
    // look-ups.
    ASSERT_EQ(stops.size(), 1u);
    const size_t stop = static_cast<size_t>(stops[0]);
    ASSERT_LT(stop, static_cast<size_t>(clip.frameCount()));
    EXPECT_EQ(clipStates(clip).at(stop), (LetterState{0, 0, 0x10000, 0x10000, 256}));
    // A light may still be placed in the stop frame as long as it cannot be seen, so this asks for
    // visible() and not for there.
    EXPECT_FALSE(depthStates(clip, 2).at(stop).visible());

    SweepFla fla(*effect);
    const FlaSymbol* symbol = nullptr;
    // The symbol names differ from effect to effect, so the clip is found by the id that the build
    // left in the effect.
    for (const auto& s : fla.document.symbols())
      if (s->getId() == effect->effectClipId) symbol = s.get();
    ASSERT_NE(symbol, nullptr);
    for (const auto& layer : symbol->timeline()->layers()) {
      for (const auto& keyframe : layer->frames()) {
        EXPECT_GE(keyframe->frameSpan(), 1) << layer->name();
        // The longest case here gives five frames, so 24 leaves ample room and is passed only by a
        // span that has run away, such as a negative count taken as a large one.
        EXPECT_LE(keyframe->frameSpan(), 24) << layer->name();
      }
      // The remaining checks are for the letter; a light layer may end transparent or scaled to
      // nothing.
      if (layer->name() != "Letter") continue;
      ASSERT_FALSE(layer->frames().empty());
      const CPicSprite& rest = instanceOf(*layer, layer->frames().size() - 1);
      EXPECT_EQ(rest.matrix().scaleX, 0x10000);
      EXPECT_DOUBLE_EQ(flaAlpha(rest), 1.0);
      EXPECT_EQ(layer->frames().back()->script().lines(), std::vector<std::string>{"stop();"});
      // The name is checked on the first keyframe and the rest state on the last. At the shortest
      // speeds these may be one and the same keyframe, which then has to meet both.
      EXPECT_EQ(instanceOf(*layer, 0).name(), "ltr");
    }
  }
}

TEST(GlowSweepEffects, AttributesRoundTripAndBuildWithinWhatThePanelsTake) {
  struct Case {
    const char* label;
    std::function<std::unique_ptr<TextEffect>()> make;
    // Both texts are compared as a whole, so the order of the attributes and the spaces between
    // them count, as do the names: Cyber Type writes fade_speed and cyber_color where the others
    // write speed and a colour of their own.
    std::string defaults;
    std::string changed;
  };
  const std::vector<Case> cases = {
      {"Blaster", [] { return std::make_unique<BlasterEffect>(); },
       "apply=\"letter\" apply_delay=\"1000\" display=\"left_to_right\" speed=\"1000\" "
       "blast_color=\"16747660\" "
       "scale_factor=\"3\"",
       "apply=\"word\" apply_delay=\"300\" display=\"right_to_left\" speed=\"750\" "
       "blast_color=\"4294967295\" "
       "scale_factor=\"2.5\""},
      {"Blaster 2", [] { return std::make_unique<Blaster2Effect>(); },
       "apply=\"letter\" apply_delay=\"1000\" display=\"left_to_right\" speed=\"1000\" "
       "blast_color=\"16747660\" "
       "scale_factor=\"3\"",
       "apply=\"letter\" apply_delay=\"1000\" display=\"left_to_right\" speed=\"2000\" blast_color=\"255\" "
       "scale_factor=\"0.25\""},
      {"Cyber Type", [] { return std::make_unique<CyberTypeEffect>(); },
       "apply=\"letter\" apply_delay=\"500\" display=\"left_to_right\" fade_speed=\"1000\" "
       "cyber_color=\"4294967295\"",
       "apply=\"letter\" apply_delay=\"500\" display=\"left_to_right\" fade_speed=\"700\" "
       "cyber_color=\"65280\""},
      {"Scan", [] { return std::make_unique<ScanEffect>(); },
       "apply=\"letter\" apply_delay=\"200\" display=\"left_to_right\" speed=\"1000\" "
       "scan_color=\"4294967295\"",
       "apply=\"letter\" apply_delay=\"200\" display=\"left_to_right\" speed=\"1300\" "
       "scan_color=\"16711680\""},
      {"Scan 2", [] { return std::make_unique<Scan2Effect>(); },
       "apply=\"letter\" apply_delay=\"200\" display=\"left_to_right\" speed=\"1000\" "
       "scan_color=\"4294967295\"",
       "apply=\"letter\" apply_delay=\"200\" display=\"middle_out\" speed=\"40\" scan_color=\"0\""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    auto effect = c.make();
    // A new effect that has read nothing must write these defaults. The colour 16747660 is
    // 0xFF8C8C with red in the lowest byte: red 140, green 140, blue 255, the ring colour of the
    // gradient checks.
    EXPECT_EQ(effectAttributes(*effect, "defaults.xml"), asWritten(c.defaults));
    // The changed values are read into a second new effect, so what it writes cannot come from the
    // one used for the defaults.
    auto loaded = c.make();
    readEffectAttributes(*loaded, c.changed);
    EXPECT_EQ(effectAttributes(*loaded, "changed.xml"), asWritten(c.changed));
    // A clone carries every parameter; an older file without them keeps what it had.
    auto copy = loaded->clone();
    EXPECT_EQ(effectAttributes(*copy, "copy.xml"), asWritten(c.changed));
    // The text names none of the parameters, so reading it must leave the changed values alone and
    // not put the defaults back.
    readEffectAttributes(*copy, "version_major=\"1\"");
    EXPECT_EQ(effectAttributes(*copy, "kept.xml"), asWritten(c.changed));
  }

  // A colour written signed reads back through the same bits.
  ScanEffect scan;
  // -1 has the same 32 bits as 4294967295, the form in which the colour is written. A negative
  // speed is also kept as it was read and not raised to 0.
  readEffectAttributes(scan, "scan_color=\"-1\" speed=\"-5\"");
  EXPECT_EQ(scan.color, 0xFFFFFFFFu);
  EXPECT_EQ(scan.fadeSpeedMs, -5);

  // Scale factors are kept when they are numbers; a build takes them not negative and
  // within what a matrix holds.
  const struct {
    // The value as read and the value taken for a build are held apart: -3 stays -3 in the effect
    // but builds as 0, and 1e300 is a finite number that stays as it is but builds as kMaxScale.
    const char* text;
    double read;
    double built;
  } scales[] = {{"-3", -3.0, 0.0},
                {"nan", 1.5, 1.5},
                {"inf", 1.5, 1.5},
                {"1e300", 1e300, BlasterEffect::kMaxScale},
                {"0.75", 0.75, 0.75}};
  for (const auto& s : scales) {
    BlasterEffect blaster;
    // 1.5 is not the default of 3, so for "nan" and "inf" the check can tell a value that was left
    // alone from one that was set back to the default.
    blaster.scale_factor = 1.5;
    readEffectAttributes(blaster, std::string("scale_factor=\"") + s.text + "\"");
    EXPECT_DOUBLE_EQ(blaster.scale_factor, s.read) << s.text;
    EXPECT_DOUBLE_EQ(heldForBuild(blaster, blaster.scale_factor), s.built) << s.text;
  }

  // Parameters come only from an effect of the same class.
  BlasterEffect blaster;
  // Blaster2Effect can stand wherever a BlasterEffect is expected, so a plain cast to the base
  // would accept it. The speed must still stay at 1000 and not become 5000, which calls for a
  // match on the exact class.
  Blaster2Effect other;
  other.speed = 5000;
  blaster.copyParameters(other);
  EXPECT_EQ(blaster.speed, 1000);
}

}  // namespace
