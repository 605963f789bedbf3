// Effects read back where their motion once went astray: the copies of "Pulse Out" each
// taking the letter over, the bar of "Scan" and "Scan 2" sweeping from where it stands,
// "Blow In Out" flying in from the far side of the text's centre, "Side Split" keeping a
// negative distance, turned letters keeping their size, and effects at speeds of one frame
// or none ending with the letter at rest and every copy and shape gone.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "effects/ClipTestSupport.h"
#include "effects/EffectTestSupport.h"
#include "effects/bounce_motion_stretch/JumpFallInEffect.h"
#include "effects/bounce_motion_stretch/MiniDropEffect.h"
#include "effects/bounce_motion_stretch/SideSplitLeftEffect.h"
#include "effects/bounce_motion_stretch/SprintFromLeftEffect.h"
#include "effects/exit_entrance/BlowInOutEffect.h"
#include "effects/exit_entrance/PulseOutEffect.h"
#include "effects/shape_script/BallEffect.h"
#include "effects/shape_script/LineGroupEffect.h"
#include "effects/shape_script/RainbowRandomEffect.h"
#include "effects/shape_script/TripleZoomEffect.h"
#include "effects/turn_glow/Scan2Effect.h"
#include "effects/turn_glow/ScanEffect.h"
#include "fla/CPicSprite.h"
#include "fla/FlaScript.h"
#include "swf/RemoveObject2Tag.h"
#include "swf/actions/ActionPush.h"

using namespace quillora;
using namespace quillora::test;

namespace {

// What a depth of a sprite shows after a frame: its character, whole matrix and colour
// transform (none: the character's own colours, opaque).
struct Shown {
  uint16_t character = 0;
  SwfMatrix matrix;
  std::optional<SwfColorTransformWithAlpha> transform;
};

std::map<uint16_t, Shown> shownAfter(const DefineSpriteTag& sprite, int frame) {
  std::map<uint16_t, Shown> shown;
  for (const FrameTag& entry : framedTags(sprite)) {
    if (entry.frame > frame) break;
    if (const auto* remove = dynamic_cast<const RemoveObject2Tag*>(entry.tag)) shown.erase(remove->depth);
    const auto* place = dynamic_cast<const PlaceObject2Tag*>(entry.tag);
    if (place == nullptr) continue;
    Shown& at = shown[place->depth];
    if (place->characterSet()) at = Shown{place->characterId(), SwfMatrix{}, std::nullopt};
    if (place->matrix() != nullptr) at.matrix = *place->matrix();
    if (place->colorTransform() != nullptr) at.transform = *place->colorTransform();
  }
  return shown;
}

// The channels a white letter shows through the transform, and its alpha (256 = opaque).
std::vector<int> whiteThrough(const std::optional<SwfColorTransformWithAlpha>& transform) {
  if (!transform) return {255, 255, 255, 256};
  const auto channel = [&](int multiplier, int addition) {
    return std::clamp(
        (transform->hasMultiply ? 255 * multiplier / 256 : 255) + (transform->hasAdd ? addition : 0), 0, 255);
  };
  return {channel(transform->redMultiplier, transform->redAddition),
          channel(transform->greenMultiplier, transform->greenAddition),
          channel(transform->blueMultiplier, transform->blueAddition),
          transform->hasMultiply ? transform->alphaMultiplier : 256};
}

// The last frame that stops the clip; -1 without a stop.
int lastStop(const DefineSpriteTag& clip) {
  const std::vector<int> stops = stopFrames(clip);
  return stops.empty() ? -1 : stops.back();
}

// Strings the frame's scripts push.
std::vector<std::string> pushedIn(const DefineSpriteTag& sprite, int frame) {
  std::vector<std::string> pushed;
  for (const FrameTag& entry : framedTags(sprite)) {
    const auto* script = dynamic_cast<const DoActionTag*>(entry.tag);
    if (entry.frame != frame || script == nullptr) continue;
    for (const auto& action : script->actions())
      if (const auto* push = dynamic_cast<const ActionPush*>(action.get()))
        for (const ActionPush::Entry& value : push->entries) pushed.push_back(value.text);
  }
  return pushed;
}

const FlaSymbol* symbolStartingWith(const FlaDocument& document, const std::string& stem) {
  for (const auto& symbol : document.symbols())
    if (symbol->name().rfind(stem, 0) == 0) return symbol.get();
  return nullptr;
}

bool contains(const std::vector<std::string>& list, const std::string& value) {
  return std::find(list.begin(), list.end(), value) != list.end();
}

// The length of an axis of the matrix, 16.16: the letter's size along it.
double axisLength(int32_t scale, int32_t skew) {
  return std::hypot(static_cast<double>(scale), static_cast<double>(skew));
}

TEST(DescribedMotion, PulseOutCopiesEachTakeTheLetterOver) {
  PulseOutEffect effect;
  ItemMovie built(effect, "pulse_out");
  const DefineSpriteTag* clip = built.sprite(effect.effectClipId);
  ASSERT_NE(clip, nullptr);
  std::vector<std::string> names;
  for (uint16_t depth = 1; depth <= 3; ++depth) {
    const PlaceObject2Tag* place = placementAt(*clip, 0, depth);
    ASSERT_NE(place, nullptr) << depth;
    names.push_back(place->name);
  }
  EXPECT_EQ(names[0], "ltr");
  EXPECT_NE(names[1], names[0]);
  EXPECT_NE(names[2], names[0]);
  EXPECT_NE(names[1], names[2]);
  const std::vector<std::string> pushed = pushedIn(*clip, 0);
  for (size_t copy = 1; copy < names.size(); ++copy) {
    SCOPED_TRACE(names[copy]);
    EXPECT_TRUE(contains(pushed, names[copy] + ":dummyletter"));
  }
  EXPECT_TRUE(contains(pushed, "ltr:dummyletter"));

  ItemFlaDocument fla(effect);
  const FlaSymbol* symbol = symbolStartingWith(fla.document, "PulseOut_FX");
  ASSERT_NE(symbol, nullptr);
  const auto& layers = symbol->timeline()->layers();
  ASSERT_EQ(layers.size(), 3u);
  for (size_t copy = 1; copy < layers.size(); ++copy) {
    const CPicFrame& first = *layers[copy]->frames().front();
    ASSERT_FALSE(first.sprites().empty());
    const std::string& name = first.sprites().front()->name();
    EXPECT_EQ(name, names[copy]);
    EXPECT_TRUE(contains(first.script().lines(), name + ".dummyletter = ltr.dummyletter;"));
  }
}

// The bar's height and alpha in each frame from the first to the last, of one step.
void expectSweep(const DefineSpriteTag& clip, int from, int to, int32_t fromY, int32_t toY) {
  for (int frame = from; frame < to; ++frame) {
    SCOPED_TRACE("frame " + std::to_string(frame));
    const int32_t y = depthPoseAt(clip, frame, 2).matrix.translateY;
    const int32_t next = depthPoseAt(clip, frame + 1, 2).matrix.translateY;
    // Every frame moves on toward the step's end, none stands still.
    EXPECT_EQ(next - y > 0, toY > fromY);
    EXPECT_NE(next, y);
  }
  EXPECT_EQ(depthPoseAt(clip, from, 2).matrix.translateY, fromY);
  EXPECT_EQ(depthPoseAt(clip, to, 2).matrix.translateY, toY);
}

TEST(DescribedMotion, ScanBarSweepsFromWhereItStands) {
  // 24 points: the bar travels g = 288 twips; 1000 ms at 12 fps: 12 frames, halves of 6.
  constexpr int32_t g = 288;
  ScanEffect scan;
  ItemMovie once(scan, "scan");
  const DefineSpriteTag* clip = once.sprite(scan.effectClipId);
  ASSERT_NE(clip, nullptr);
  {
    SCOPED_TRACE("Scan");
    expectSweep(*clip, 0, 6, -g, 0);
    expectSweep(*clip, 6, 11, 0, g);
    EXPECT_EQ(depthPoseAt(*clip, 0, 2).alpha, 51);
    EXPECT_GT(depthPoseAt(*clip, 3, 2).alpha, 51);
    EXPECT_LT(depthPoseAt(*clip, 3, 2).alpha, 256);
    EXPECT_EQ(depthPoseAt(*clip, 6, 2).alpha, 256);
    EXPECT_EQ(depthPoseAt(*clip, 11, 2).alpha, 0);
  }
  Scan2Effect twice;
  ItemMovie again(twice, "scan2");
  clip = again.sprite(twice.effectClipId);
  ASSERT_NE(clip, nullptr);
  {
    SCOPED_TRACE("Scan 2");
    expectSweep(*clip, 0, 12, -g, g);
    expectSweep(*clip, 12, 18, g, 0);
    expectSweep(*clip, 18, 23, 0, -g);
    EXPECT_GT(depthPoseAt(*clip, 6, 2).alpha, 51);
    EXPECT_LT(depthPoseAt(*clip, 6, 2).alpha, 256);
  }
}

TEST(DescribedMotion, BlowInOutFliesInFromTheFarSideOfTheCentre) {
  BlowInOutEffect effect;
  ItemMovie built(effect, "blow_in_out");
  const DefineSpriteTag* item = built.sprite(built.spriteId);
  ASSERT_NE(item, nullptr);
  // Each letter's glyph: where it flies in from (placed transparent) and where it stays.
  std::map<uint16_t, int32_t> from;
  std::map<uint16_t, int32_t> rest;
  for (const FrameTag& entry : framedTags(*item)) {
    const auto* place = dynamic_cast<const PlaceObject2Tag*>(entry.tag);
    if (place == nullptr || !place->characterSet() || place->matrix() == nullptr) continue;
    const bool hidden = place->colorTransform() != nullptr && place->colorTransform()->alphaMultiplier == 0;
    (hidden ? from : rest)[place->characterId()] = place->matrix()->translateX;
  }
  ASSERT_EQ(from.size(), 2u);
  ASSERT_EQ(rest.size(), 2u);
  // "H" and "i": the left letter starts right of the centre and the right one left of it,
  // each as far from the centre as its place, on the other side.
  const auto [left, right] = rest.begin()->second < rest.rbegin()->second
                                 ? std::pair{rest.begin()->first, rest.rbegin()->first}
                                 : std::pair{rest.rbegin()->first, rest.begin()->first};
  EXPECT_GT(from[left], from[right]);
  EXPECT_GT(from[left], rest[left]);
  EXPECT_LT(from[right], rest[right]);
  EXPECT_EQ(from[left] + rest[left], from[right] + rest[right]);
}

TEST(DescribedMotion, SideSplitKeepsANegativeDistanceAndGoesTheOtherWay) {
  SideSplitLeftEffect effect;
  expectAttributesReadBack(effect, "distance=\"-50\"", "distance=\"-50");
  EXPECT_EQ(effect.distance, -50);
  ItemMovie built(effect, "side_split_negative");
  const DefineSpriteTag* clip = built.sprite(effect.effectClipId);
  ASSERT_NE(clip, nullptr);
  // The letter (depth 3) starts 50 px to its left; the copies leave 50 px to the right.
  const PlaceObject2Tag* letter = placementAt(*clip, 0, 3);
  ASSERT_NE(letter, nullptr);
  ASSERT_NE(letter->matrix(), nullptr);
  EXPECT_EQ(letter->matrix()->translateX, -1000);
  const int last = lastStop(*clip);
  ASSERT_GT(last, 1);
  for (uint16_t copy = 1; copy <= 2; ++copy)
    EXPECT_EQ(depthPoseAt(*clip, last - 1, copy).matrix.translateX, 1000) << copy;

  ItemFlaDocument fla(effect);
  const FlaSymbol* symbol = symbolStartingWith(fla.document, "SideSplit_FX");
  ASSERT_NE(symbol, nullptr);
  const CPicLayer* layer = layerNamed(*symbol, "Letter");
  ASSERT_NE(layer, nullptr);
  ASSERT_FALSE(layer->frames().empty());
  ASSERT_FALSE(layer->frames().front()->sprites().empty());
  EXPECT_EQ(layer->frames().front()->sprites().front()->matrix().translateX, -1000);
}

// An effect at a speed of one frame or none, the attributes it reads.
struct ShortCase {
  const char* label;
  std::function<std::unique_ptr<TextEffect>()> make;
  const char* attributes;
  // The depth of the letter (or of the kept line) in the clip.
  uint16_t letterDepth = 1;
};

template <class Effect>
std::function<std::unique_ptr<TextEffect>()> describedMaker() {
  return [] { return std::make_unique<Effect>(); };
}

std::vector<ShortCase> shortCases() {
  return {
      {"Ball at 100 ms", describedMaker<BallEffect>(), "speed=\"100\""},
      {"Line Group at 100 ms", describedMaker<LineGroupEffect>(), "speed=\"100\""},
      {"Rainbow Random at 100 ms", describedMaker<RainbowRandomEffect>(), "speed=\"100\""},
      {"Sprint From Left, bends of 41 ms", describedMaker<SprintFromLeftEffect>(), "bend_speed=\"41\"", 2},
      {"Sprint From Left, 0 ms and bends of 0 ms", describedMaker<SprintFromLeftEffect>(),
       "speed=\"0\" bend_speed=\"0\"", 2},
  };
}

TEST(DescribedMotion, ShortSpeedsEndWithTheLetterAtRestAndNothingElse) {
  for (const ShortCase& c : shortCases()) {
    SCOPED_TRACE(c.label);
    std::unique_ptr<TextEffect> effect = c.make();
    readEffectAttributes(*effect, c.attributes);
    ItemMovie built(*effect, safeName(c.label));
    const DefineSpriteTag* clip = built.sprite(effect->effectClipId);
    ASSERT_NE(clip, nullptr);
    const std::vector<int> stops = stopFrames(*clip);
    ASSERT_FALSE(stops.empty());
    // A clip that jumps among its pulses stops after each one: every stop shows the rest.
    for (const int stop : stops) {
      SCOPED_TRACE("stop in frame " + std::to_string(stop));
      const std::map<uint16_t, Shown> shown = shownAfter(*clip, stop);
      ASSERT_EQ(shown.size(), 1u) << "only the letter is left";
      ASSERT_EQ(shown.begin()->first, c.letterDepth);
      const Shown& letter = shown.begin()->second;
      EXPECT_EQ(letter.character, effect->letterClipId);
      EXPECT_EQ(matrixFields(letter.matrix), (std::vector<int32_t>{0, 0, 0x10000, 0x10000, 0, 0}));
      EXPECT_EQ(whiteThrough(letter.transform), (std::vector<int>{255, 255, 255, 256}));
    }
  }
}

TEST(DescribedMotion, SprintCopyRunsToTheEndOfItsSteps) {
  // 1000 ms: a run of f + 1 = 13 frames (1 to 13). Bends of 41 ms get no frames, so the
  // copy goes in frame 14, not two frames before its run ends.
  SprintFromLeftEffect effect;
  readEffectAttributes(effect, "speed=\"1000\" bend_speed=\"41\"");
  ItemMovie built(effect, "sprint_short_bends");
  const DefineSpriteTag* clip = built.sprite(effect.effectClipId);
  ASSERT_NE(clip, nullptr);
  EXPECT_EQ(shownAfter(*clip, 13).count(1), 1u) << "the copy is still there in its last step";
  EXPECT_EQ(shownAfter(*clip, 14).count(1), 0u) << "and gone after it";
}

TEST(DescribedMotion, TripleZoomOfOneFrameShowsTheKeptLineZoomed) {
  TripleZoomEffect effect;
  readEffectAttributes(effect, "speed=\"100\"");
  ItemMovie built(effect, "triple_zoom_one_frame");
  const DefineSpriteTag* item = built.sprite(built.spriteId);
  ASSERT_NE(item, nullptr);
  const int last = static_cast<int>(item->frameCount()) - 1;
  // The kept copy of the one line (depth 3): full size, turned -5 degrees, opaque.
  const DepthPose kept = depthPoseAt(*item, last, 3);
  EXPECT_EQ(kept.alpha, 256);
  EXPECT_NEAR(axisLength(kept.matrix.scaleX, kept.matrix.rotateSkew0), 0x10000, 2);
  EXPECT_LT(kept.matrix.rotateSkew0, 0);
}

TEST(DescribedMotion, TurnedLettersKeepTheirSize) {
  // Steps that turn without scaling: every turned frame is a pure rotation of the letter
  // at its own size, as the FLA keyframe of the same turn shows it.
  const struct {
    const char* label;
    std::function<std::unique_ptr<TextEffect>()> make;
  } cases[] = {{"Mini Drop", describedMaker<MiniDropEffect>()}, {"Jump Fall In", describedMaker<JumpFallInEffect>()}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.label);
    std::unique_ptr<TextEffect> effect = c.make();
    ItemMovie built(*effect, safeName(c.label));
    const DefineSpriteTag* clip = built.sprite(effect->effectClipId);
    ASSERT_NE(clip, nullptr);
    int turned = 0;
    for (const SwfMatrix& m : letterMatrices(*clip)) {
      // Translation, scales and skews.
      const std::vector<int32_t> f = matrixFields(m);
      if (f[4] == 0 && f[5] == 0) continue;
      // Only the steps that turn at natural size: those that scale change the size anyway.
      if (m.hasScale && std::abs(axisLength(f[2], f[4]) - 0x10000) > 0x1000) continue;
      ++turned;
      EXPECT_NEAR(axisLength(f[2], f[4]), 0x10000, 2);
      EXPECT_NEAR(axisLength(f[3], f[5]), 0x10000, 2);
    }
    EXPECT_GT(turned, 0);
  }
  // Mini Drop ends its step at 15 degrees: the SWF frame shows the FLA keyframe's matrix.
  MiniDropEffect drop;
  ItemMovie built(drop, "mini_drop_turn");
  const DefineSpriteTag* clip = built.sprite(drop.effectClipId);
  ASSERT_NE(clip, nullptr);
  const std::vector<SwfMatrix> matrices = letterMatrices(*clip);
  ItemFlaDocument fla(drop);
  const FlaSymbol* symbol = symbolStartingWith(fla.document, "MiniDrop_FX");
  ASSERT_NE(symbol, nullptr);
  const CPicLayer* layer = layerNamed(*symbol, "Letter");
  ASSERT_NE(layer, nullptr);
  ASSERT_GE(layer->frames().size(), 2u);
  const CPicFrame& turnedKey = *layer->frames()[1];
  ASSERT_FALSE(turnedKey.sprites().empty());
  const FlaMatrix& key = turnedKey.sprites().front()->matrix();
  // The last turned frame: the end of the turn.
  std::vector<int32_t> turnEnd;
  for (const SwfMatrix& m : matrices)
    if (matrixFields(m)[4] != 0) turnEnd = matrixFields(m);
  ASSERT_FALSE(turnEnd.empty());
  EXPECT_NEAR(turnEnd[2], key.scaleX, 2);
  EXPECT_NEAR(turnEnd[3], key.scaleY, 2);
  EXPECT_NEAR(turnEnd[4], key.rotateSkew0, 2);
  EXPECT_NEAR(turnEnd[5], key.rotateSkew1, 2);
}

TEST(DescribedMotion, TripleZoomCopiesDriftTurnedAtTheirOwnSize) {
  // The faint copies drift off turned by 15 and 10 degrees in moves without the scale flag:
  // no placement may show a line larger than it is, and the drifts show it at its size.
  TripleZoomEffect effect;
  ItemMovie built(effect, "triple_zoom_drift");
  const DefineSpriteTag* item = built.sprite(built.spriteId);
  ASSERT_NE(item, nullptr);
  int atOwnSize = 0;
  for (const FrameTag& entry : framedTags(*item)) {
    const auto* place = dynamic_cast<const PlaceObject2Tag*>(entry.tag);
    if (place == nullptr || place->matrix() == nullptr) continue;
    const std::vector<int32_t> f = matrixFields(*place->matrix());
    if (f[4] == 0 && f[5] == 0) continue;
    SCOPED_TRACE("depth " + std::to_string(place->depth) + ", frame " + std::to_string(entry.frame));
    EXPECT_LE(axisLength(f[2], f[4]), 0x10000 + 2);
    EXPECT_LE(axisLength(f[3], f[5]), 0x10000 + 2);
    if (std::abs(axisLength(f[2], f[4]) - 0x10000) <= 2) ++atOwnSize;
  }
  EXPECT_GT(atOwnSize, 8) << "the drifting frames keep the line's size";
}

}  // namespace
