// The entrance "Line Drop": the line shape and its clip, the effect clip that sweeps the
// line over the letter's drop height while the letter unfolds out of it and drops, the FLA
// symbol with its line layer, and the XML keys.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "effects/EffectTestSupport.h"
#include "effects/LetterTweenTestSupport.h"
#include "effects/bounce_motion_stretch/LineDropEffect.h"
#include "engine/EffectRegistry.h"
#include "engine/EffectXmlSupport.h"
#include "engine/ItemBuildFixture.h"
#include "fla/CPicFrame.h"
#include "fla/CPicLayer.h"
#include "fla/CPicSprite.h"
#include "fla/FlaDocument.h"
#include "fla/FlaLineStyle.h"
#include "fla/FlaScript.h"
#include "fla/FlaShape.h"
#include "fla/FlaShapeEdge.h"
#include "fla/FlaSymbol.h"
#include "fla/FlaTimeline.h"
#include "swf/DefineShapeTag.h"
#include "swf/ShapeWithStyle.h"
#include "swf/StraightEdgeRecord.h"
#include "swf/StyleChangeRecord.h"
#include "swf/SwfRect.h"

using namespace quillora;
using namespace quillora::test;
namespace fs = std::filesystem;

namespace {

// The line's state in each frame of the clip (depth 2): position and alpha, or nothing
// shown.
struct LineState {
  bool shown = false;
  int32_t x = 0;
  int32_t y = 0;
  // 256 is the full multiplier of the 8.8 fixed-point colour transform, so a placement that
  // carries no transform reads as opaque.
  int32_t alpha = 256;
  bool operator==(const LineState&) const = default;
};

// Replays the clip's tags in order and takes a snapshot at each ShowFrame, so the index into the
// result is the zero-based frame number. State carries over from frame to frame, as it does on a
// player's display list.
std::vector<LineState> lineStates(const DefineSpriteTag& clip) {
  std::vector<LineState> states;
  LineState state;
  for (const auto& tag : clip.controlTags()) {
    if (tag->tagCode() == TagCode::ShowFrame) {
      states.push_back(state);
      continue;
    }
    // Resetting on removal is what lets a test tell "gone" from "still there but transparent":
    // after it, frames read shown = false until depth 2 is placed again.
    if (const auto* gone = dynamic_cast<const RemoveObject2Tag*>(tag.get());
        gone != nullptr && gone->depth == 2)
      state = LineState{};
    const auto* place = dynamic_cast<const PlaceObject2Tag*>(tag.get());
    if (place == nullptr || place->depth != 2) continue;
    state.shown = true;
    // A placement without a matrix leaves the last position standing, and one without a colour
    // transform leaves the last alpha, so both are copied only when present.
    if (const SwfMatrix* m = place->matrix()) {
      state.x = m->translateX;
      state.y = m->translateY;
    }
    if (const SwfColorTransformWithAlpha* t = place->colorTransform()) state.alpha = t->alphaMultiplier;
  }
  return states;
}

// Defaults, 20-point font at 12 fps: F = 12, H = G = 6, w = 400, c = 600, D = 2000.
TEST(LineDropEffect, LineSweepsOverTheDropWhileTheLetterUnfoldsAndDrops) {
  LineDropEffect effect;
  // At 12 fps the 2000 ms are 24 frames, the itemFrames value checked once the movie is written.
  EXPECT_EQ(effect.durationMs(), 2000);
  SmallItem item;
  const fs::path path = scratchFolder() / "linedrop.swf";
  ASSERT_NE(writeStageMovie(item, effect, path), 0);
  EXPECT_EQ(effect.itemFrames, 24);
  ReadMovie movie(path);

  // The line: one horizontal edge of c centred on the origin, 40 twips wide, in white.
  const DefineShapeTag* shape = nullptr;
  // The loop keeps the last DefineShapeTag it meets, so this relies on the line's shape being the
  // last shape written to the movie.
  for (const auto& tag : movie.tags)
    if (const auto* s = dynamic_cast<const DefineShapeTag*>(tag.get())) shape = s;
  ASSERT_NE(shape, nullptr);
  // Tag code 2 is the plain DefineShape, whose colours have no alpha channel. The line's fade
  // therefore has to come from the colour transform of its placement, which lineStates reads.
  EXPECT_EQ(shape->tagCode(), 2);
  ASSERT_NE(shape->bounds(), nullptr);
  const SwfRect& bounds = *shape->bounds();
  EXPECT_EQ((std::vector<int32_t>{bounds.xmin, bounds.ymin, bounds.xmax, bounds.ymax}),
            (std::vector<int32_t>{-600, -40, 600, 40}));
  const auto& records = shape->shape()->records();
  ASSERT_EQ(records.size(), 3u);
  const auto* start = dynamic_cast<const StyleChangeRecord*>(records[0].get());
  ASSERT_NE(start, nullptr);
  // The style change moves the pen to -300 and the edge then runs 600 to the right, ending at 300.
  // That keeps the origin in the middle of the line, so a placement's x is the line's centre.
  EXPECT_EQ(start->moveDx, -300);
  EXPECT_EQ(start->moveDy, 0);
  const auto* edge = dynamic_cast<const StraightEdgeRecord*>(records[1].get());
  ASSERT_NE(edge, nullptr);
  EXPECT_EQ(edge->dx, 600);
  EXPECT_EQ(edge->lineType, StraightEdgeRecord::horizontalLine);
  const DefineSpriteTag* lineClip = movie.sprite(effect.lineClipId);
  ASSERT_NE(lineClip, nullptr);
  // The line's own clip is a single frame. Its movement and fade are written as placements in the
  // effect clip.
  EXPECT_EQ(lineClip->frameCount(), 1);

  const DefineSpriteTag* clip = movie.sprite(effect.effectClipId);
  ASSERT_NE(clip, nullptr);
  // 24 frames of effect and one more in which the letter rests. The stop belongs in that last
  // frame, index 24.
  EXPECT_EQ(clip->frameCount(), 25);
  EXPECT_EQ(stopFrames(*clip), std::vector<int>{24});
  const std::vector<LineState> line = lineStates(*clip);
  // The sweep runs from c to -c at the drop height D = 2000 above the letter's place: transparent
  // at 600, opaque over the letter at 0 in frame 6, transparent again at -600 in frame 12.
  EXPECT_EQ(line[0], (LineState{true, 600, -2000, 0}));
  EXPECT_EQ(line[6], (LineState{true, 0, -2000, 256}));
  EXPECT_EQ(line[12], (LineState{true, -600, -2000, 0}));
  EXPECT_FALSE(line[13].shown);
  // The entry reads as frame, then depth: the line leaves depth 2 in frame 13, right after the
  // last frame of its sweep, and nothing else is removed.
  EXPECT_EQ(removals(*clip), std::vector<std::string>{"13:2"});

  const std::vector<LetterState> letter = clipStates(*clip);
  // The letter is in the clip from the start but stays transparent while the line fades in. It
  // first shows in frame 7, once the line has passed the middle.
  for (int frame = 0; frame <= 6; ++frame) EXPECT_EQ(letter[frame].alpha, 0) << frame;
  // Out of the line, a tenth of its height and growing, sinking by a font size.
  EXPECT_EQ(letter[7].alpha, 256);
  // Scales are 16.16 fixed point, 0x10000 being 1.0. One frame into the unfolding the height must
  // be past the tenth it starts from and still short of half.
  EXPECT_GT(letter[7].scaleY, 0x10000 / 10);
  EXPECT_LT(letter[7].scaleY, 0x10000 / 2);
  EXPECT_GT(letter[7].y, -2000);
  // The unfolding ends a font size lower than it began: 20 points are 400 twips, and -2000 + 400 =
  // -1600. The letter has its full size from here on.
  EXPECT_EQ(letter[12], (LetterState{0, -1600, 0x10000, 0x10000, 256}));
  // The drop is even.
  EXPECT_EQ(letter[18].y, -800);
  EXPECT_EQ(letter[24].y, 0);
}

TEST(LineDropEffect, FlaSymbolHasTheLetterAndTheLineLayers) {
  LineDropEffect effect;
  FlaDocument document{FlaFormat::V7};
  document.setFrameRate(kFps);
  document.setSize(kStageWidthPx, kStageHeightPx, FlaDocument::kPixels);
  SmallItem item;
  item.fonts.addFlaLetterSymbols(document);
  ASSERT_NE(effect.buildFlaItem(item.item, item.source, document), 0);

  const FlaSymbol* lineSymbol = document.findSymbol(effect.lineClipId);
  ASSERT_NE(lineSymbol, nullptr);
  const CPicFrame& drawn = *lineSymbol->timeline()->layers().at(0)->frames().at(0);
  ASSERT_EQ(drawn.shape().edges().size(), 1u);
  // Half twips: from -c by 2c is the SWF line from -300 by 600 twips.
  const FlaShapeEdge& edge = *drawn.shape().edges()[0];
  EXPECT_EQ(edge.moveX(), -600);
  EXPECT_EQ(edge.anchorDx(), 1200);
  // An edge counts line styles from 1, so style 1 is lineStyles().at(0). Unlike the edge's
  // coordinates, the width is the same 40 as in the SWF shape.
  EXPECT_EQ(edge.lineStyle(), 1);
  EXPECT_EQ(drawn.shape().lineStyles().at(0)->width(), 40);

  const FlaSymbol* symbol = document.findSymbol(effect.effectClipId);
  ASSERT_NE(symbol, nullptr);
  EXPECT_EQ(symbol->name(), "LineDrop_FX0");
  const auto& layers = symbol->timeline()->layers();
  ASSERT_EQ(layers.size(), 2u);
  EXPECT_EQ(layers[0]->name(), "Letter");
  const auto& letter = layers[0]->frames();
  ASSERT_EQ(letter.size(), 4u);
  // Hidden, unfolding, dropping, at rest: 6 + 6 + 12 + 1 = 25 frames, the length of the SWF clip.
  // The two middle spans are tweened.
  const std::vector<int> letterSpans = {6, 6, 12, 1};
  const std::vector<int> letterTweens = {0, 1, 1, 0};
  for (size_t k = 0; k < letter.size(); ++k) {
    SCOPED_TRACE(k);
    EXPECT_EQ(letter[k]->frameSpan(), letterSpans[k]);
    EXPECT_EQ(letter[k]->motionTween(), letterTweens[k]);
  }
  EXPECT_EQ(letter[1]->tweenOptions(), 2);
  EXPECT_EQ(letter[0]->sprites().at(0)->name(), "ltr");
  EXPECT_EQ(flaState(*letter[0]->sprites().at(0)).alpha, 0);
  const CPicSprite& unfolding = *letter[1]->sprites().at(0);
  EXPECT_EQ(unfolding.name(), "ltr");
  // The expected height is taken from makeFlaMatrix because 0.1 in 16.16 is 6553.6, not a whole
  // number. Both sides then round in the same way.
  EXPECT_EQ(
      flaState(unfolding),
      (LetterState{0, -2000, 0x10000, TextEffect::makeFlaMatrix(0, -2000, 1.0, 0.1, 0, 0)->scaleY, 256}));
  EXPECT_EQ(letter[2]->sprites().at(0)->y(), -1600);
  EXPECT_EQ(letter[3]->script().lines(), std::vector<std::string>{"stop();"});

  const auto& line = layers[1]->frames();
  ASSERT_EQ(line.size(), 3u);
  // The line's layer is shorter than the letter's: 6 + 6 + 1 = 13 frames, 0 to 12. The layer
  // simply ends where the SWF clip removes the line.
  const std::vector<int> lineSpans = {6, 6, 1};
  const std::vector<int32_t> lineX = {600, 0, -600};
  const std::vector<int32_t> lineAlpha = {0, 256, 0};
  for (size_t k = 0; k < line.size(); ++k) {
    SCOPED_TRACE(k);
    EXPECT_EQ(line[k]->frameSpan(), lineSpans[k]);
    const CPicSprite& instance = *line[k]->sprites().at(0);
    EXPECT_EQ(instance.symbolId(), effect.lineClipId);
    EXPECT_EQ(instance.x(), lineX[k]);
    EXPECT_EQ(instance.y(), -2000);
    EXPECT_EQ(flaState(instance).alpha, lineAlpha[k]);
  }
  EXPECT_EQ(layers[1]->countFrames(), 13);
}

TEST(LineDropEffect, XmlWritesSpeedDropAndColourAndReadsThemBack) {
  BuiltRegistry registry;
  LineDropEffect effect;
  const fs::path path = scratchFolder() / "linedrop.fx";
  // The colour is written in decimal: 16777215 is 0xFFFFFF, white. The drop distance is in pixels,
  // 100 of them being the 2000 twips of the clip.
  EXPECT_EQ(writeElement(effect, path),
            "<text_fx name=\"Line Drop\" version_major=\"1\" version_minor=\"0\" apply=\"letter\" "
            "apply_delay=\"200\" display=\"left_to_right\" speed=\"1000\" drop_distance=\"100\" "
            "line_color=\"16777215\" >\n"
            "<text_fx name=\"[None]\" version_major=\"1\" version_minor=\"0\" >\n</text_fx>\n</text_fx>\n");
  // None of the three values is a default, so an attribute that was not read back would show up as
  // 1000, 100 or white. The negative distance also checks that the sign survives.
  effect.speedMs = 800;
  effect.distance = -30;
  effect.lineColor = 0x0000FF;
  writeElement(effect, path);
  auto* loaded =
      dynamic_cast<LineDropEffect*>(EffectRegistry::instance().loadEffectFile(PathString(path.string())));
  ASSERT_NE(loaded, nullptr);
  EXPECT_EQ(loaded->speedMs, 800);
  EXPECT_EQ(loaded->distance, -30);
  EXPECT_EQ(loaded->lineColor, 0x0000FFu);
  auto copy = loaded->clone();
  EXPECT_EQ(static_cast<LineDropEffect&>(*copy).lineColor, 0x0000FFu);
}

}  // namespace

namespace {

// The longest speed: the line's sweep stops at the frames a sprite holds, and the line
// still goes.
TEST(LineDropEffect, LongestSpeedStaysWithinTheSprite) {
  LineDropEffect effect;
  // The largest 32-bit value, far more milliseconds than a sprite has frames for at this rate.
  effect.speedMs = 2147483647;
  SmallItem item;
  const fs::path path = scratchFolder() / "linedrop_longest.swf";
  ASSERT_NE(writeStageMovie(item, effect, path), 0);
  ReadMovie movie(path);
  const DefineSpriteTag* clip = movie.sprite(effect.effectClipId);
  ASSERT_NE(clip, nullptr);
  // A sprite's frame count is a 16-bit field, at most 65535, which makes 65534 the last index. The
  // removal must still fall on a frame that exists, or the line would stay on the stage.
  EXPECT_EQ(removals(*clip), std::vector<std::string>{"65534:2"});
}

}  // namespace
