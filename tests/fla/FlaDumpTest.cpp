/*
 * Builds documents and a lone timeline, dumps them as text and compares the whole result with a
 * literal. The text follows the tree, from page or symbol down to layer, keyframe and contents,
 * indenting two spaces per level, and lists symbols and bitmaps after the pages. Stage sizes and
 * positions are printed in pixels while shape edges stay in twips, so the literals mix both units.
 * A change in wording, order or number format breaks these tests.
 */
#include <gtest/gtest.h>

#include <memory>

#include "fla/FlaCounters.h"
#include "fla/FlaDocument.h"
#include "fla/FlaDump.h"
#include "foundation/util/Conversions.h"

using namespace quillora;

// The default 6000 by 4000 twips appear as 300 by 200 pixels. A page without layers prints its
// heading alone, and empty lists of symbols and bitmaps print nothing.
TEST(FlaDump, NewDocumentShowsItsStageAndEmptyPage) {
  FlaDocumentV5 document;
  EXPECT_EQ(dumpFlaDocument(document),
            "document format 5, stage 300 x 200 px, 12 fps, background #ffffffff\n"
            "page 1 \"Scene 1\"\n");
}

// Built the way the exporter and an effect build an item: a letter symbol with a dynamic
// field, an effect clip that tweens it, and the page layer placing the clip per letter.
TEST(FlaDump, ReadsLikeTheDocumentInTheAuthoringTool) {
  // The dump contains symbol and bitmap numbers, so the shared counters have to start again before
  // the document is filled.
  resetFlaCounters();
  FlaDocumentV7 document;
  document.setSize(550, 400, FlaDocument::kPixels);
  document.setFrameRate(24);
  document.setBackgroundColor(packRgba(0x33, 0x66, 0x99, 0xFF));

  FlaSymbol* letter = document.addSymbol();
  letter->setName("Letter Arial");
  CPicLayer* letterLayer = letter->timeline()->addLayer();
  letterLayer->setName("Letter");
  CPicText* field = letterLayer->addFrame()->addText();
  field->setVariableName("dummyletter");
  field->setFieldKind(1);
  // The field keeps its default font, Arial at 12 pixels, and its height follows from that: with a
  // width of 400 twips the dump shows 20 x 12. The position of -100, -120 twips becomes -5,-6.
  field->fitHeightToFont();
  field->setWidth(400);
  field->setPosition(-100, -120);

  FlaSymbol* clip = document.addSymbol();
  clip->setName("Blur_FX0");
  CPicLayer* clipLayer = clip->timeline()->addLayer();
  CPicFrame* tweenStart = clipLayer->addFrame();
  // Nine extra frames and the keyframe's own make 10, so the next keyframe starts at frame 10,
  // counted from 0.
  tweenStart->setDuration(9);
  tweenStart->setMotionTween(1);
  tweenStart->setTweenOptions(CPicFrame::kMotionTweenOptions);
  // The dump prints the ease as given, -100, and not the negated value that the keyframe stores.
  tweenStart->setEase(-100);
  CPicSprite* ltr = tweenStart->addSprite();
  ltr->setSymbolId(letter->getId());
  ltr->setName("ltr");
  CPicFrame* tweenEnd = clipLayer->addFrame();
  CPicSprite* faded = tweenEnd->addSprite();
  faded->setSymbolId(letter->getId());
  faded->setName("ltr");
  // Fully transparent gives a multiplier of 0 out of 256. The sprite on the first keyframe has no
  // colour change, so no colour line is printed for it.
  faded->setAlpha(0.0);
  tweenEnd->appendScriptLine("stop();");

  FlaSymbol* onClick = document.addSymbol();
  onClick->setName("Button");
  onClick->setSymbolKind(FlaSymbol::kButton);

  FlaTimeline* main = document.getPage(0)->timeline();
  CPicLayer* item = main->addLayer();
  item->setName("FX_0");
  item->addFrame()->setDuration(4);
  CPicFrame* show = item->addFrame();
  show->setDuration(1 - 4);  // a span computed as negative lasts one frame
  show->setLabel("in");
  CPicSprite* instance = show->addSprite();
  instance->setSymbolId(clip->getId());
  instance->setName("ltr_1");
  auto matrix = std::make_unique<FlaMatrix>();
  // Scales are 16.16 fixed point: 0x18000 is 98304, and divided by 65536 that is 1.5. The moves
  // are twips, so 100 and 200 print as 5 and 10.
  matrix->scaleX = 0x18000;
  matrix->translateX = 100;
  matrix->translateY = 200;
  // Neither setX nor setY is called on this sprite, yet the dump places it at 5,10: with this call
  // the position comes from the matrix.
  instance->setMatrix(std::move(matrix), true);
  // 0.3 times 256 is 76.8, which is rounded to the 77 in the dump.
  instance->setAlpha(0.3);
  show->appendScriptLine("ltr_1.ltr.dummyletter = \"A\";");

  CPicLayer* background = main->addLayer();
  background->setName("Background");
  background->setLocked(1);
  auto rectangle = std::make_unique<FlaShape>();
  // The colour has red in its low byte and no alpha, and is printed as opaque red, #ff0000ff. The
  // four edges are steps from the previous point and add up to zero, so the outline closes where
  // it began.
  rectangle->addColorRectangle(0, 0, 22000, 16000, 0x0000FF);
  background->addFrame()->setShape(std::move(rectangle));

  CPicLayer* buttons = main->addLayer();
  buttons->setName("OnClick");
  CPicButton* button = buttons->addFrame()->addButton();
  button->setSymbolId(onClick->getId());
  button->appendScriptLine("on (release) {");
  button->appendScriptLine("}");

  // A new path leaves the item's name alone, so the dump shows "1.bmp" beside the path of a
  // different file.
  document.addBitmap()->setFilePath("/tmp/back.jpg");

  EXPECT_EQ(dumpFlaDocument(document),
            "document format 7, stage 550 x 400 px, 24 fps, background #336699ff\n"
            "page 1 \"Scene 1\"\n"
            "  layer \"FX_0\"\n"
            "    keyframe at frame 0 (5 frames)\n"
            "    keyframe at frame 5 (1 frame), label \"in\"\n"
            "      instance of \"Blur_FX0\" named \"ltr_1\" at 5,10\n"
            "        matrix scale 1.5 x 1, skew 0 / 0\n"
            "        colour mode 4: alpha x77/256\n"
            "      script:\n"
            "        ltr_1.ltr.dummyletter = \"A\";\n"
            "  layer \"Background\", locked\n"
            "    keyframe at frame 0 (1 frame)\n"
            "      shape: 1 fill, 1 line, 4 edges\n"
            "        fill 1: solid #ff0000ff\n"
            "        line 1: width 20 #000000ff\n"
            "        edge: move 0,0, fills 0/1, line style 1, line to +22000,+0\n"
            "        edge: line to +0,+16000\n"
            "        edge: line to -22000,+0\n"
            "        edge: line to +0,-16000\n"
            "  layer \"OnClick\"\n"
            "    keyframe at frame 0 (1 frame)\n"
            "      button of \"Button\" at 0,0\n"
            "        script:\n"
            "          on (release) {\n"
            "          }\n"
            "symbol 1 \"Letter Arial\" (movie clip)\n"
            "  layer \"Letter\"\n"
            "    keyframe at frame 0 (1 frame)\n"
            "      text \"\" at -5,-6 size 20 x 12 px\n"
            "        font \"Arial\" 12 px, colour #0000ffff\n"
            "        variable \"dummyletter\", kind 1 options 0x0000\n"
            "symbol 2 \"Blur_FX0\" (movie clip)\n"
            "  layer \"Layer 1\"\n"
            "    keyframe at frame 0 (10 frames), motion tween (options 2, ease -100)\n"
            "      instance of \"Letter Arial\" named \"ltr\" at 0,0\n"
            "    keyframe at frame 10 (1 frame)\n"
            "      instance of \"Letter Arial\" named \"ltr\" at 0,0\n"
            "        colour mode 4: alpha x0/256\n"
            "      script:\n"
            "        stop();\n"
            "symbol 3 \"Button\" (button)\n"
            "bitmap 1 \"1.bmp\", path \"/tmp/back.jpg\", quality 50\n");
}

// Without a document there is nothing to look symbol ids up in, so the sprite is printed as
// "symbol 7". The last argument is the starting indent, here one level.
TEST(FlaDump, TimelineShowsCurvesGradientsTintsAndUnknownSymbols) {
  FlaTimeline timeline(FlaFormat::V5);
  CPicLayer* layer = timeline.addLayer();
  // The tab in the name is printed as a backslash and a t, which keeps a name on one line of the
  // dump.
  layer->setName("Spin\tLayer");
  layer->setVisible(0);
  CPicFrame* frame = layer->addFrame();
  // The options differ from the default, so they are printed although no motion tween is set; that
  // is why the line says "no tween" and still lists the rotation.
  frame->setTweenOptions(CPicFrame::kSpinTweenOptions);
  frame->setRotateDirection(1);
  frame->setRotateCount(2);
  frame->setTweenKind(2);
  CPicSprite* sprite = frame->addSprite();
  sprite->setSymbolId(7);
  sprite->setX(-10);
  sprite->setY(1);
  // Changed directly after setX, so matrix and position now differ: the sprite stays at -0.5 while
  // the matrix moves to 40 / 20 = 2. The vertical move is still the 0.05 that setY put into both.
  sprite->matrix().translateX = 40;
  auto tint = std::make_unique<FlaColorTransform>();
  // Read with red in the low byte, this is red 0, green 128 and blue 255. The original colours are
  // multiplied by 0 and the tint is added on a scale to 256: 255 becomes 256, 128 becomes 129, and
  // 0 prints no addition.
  tint->setTint(0x00FF8000);
  sprite->setColorTransform(std::move(tint));
  auto fill = std::make_unique<FlaFillStyle>(FlaFillStyle::kRadialGradient);
  auto gradient = std::make_unique<FlaGradient>();
  gradient->addEntry(std::make_unique<FlaGradientEntry>(0xFFFFFF, 0));
  gradient->addEntry(std::make_unique<FlaGradientEntry>(0x000000, 255));
  fill->setGradient(std::move(gradient));
  // Four curves, each ending 20 twips away in both directions, add up to zero and close the circle
  // at its starting point.
  frame->shape().addCircle(0, 0, 20, std::move(fill));

  EXPECT_EQ(dumpFlaTimeline(timeline, nullptr, 1),
            "  layer \"Spin\\tLayer\", hidden\n"
            "    keyframe at frame 0 (1 frame), no tween (options 6, rotate 1 x2), tween kind 2\n"
            "      instance of symbol 7 at -0.5,0.05\n"
            "        matrix moves to 2,0.05\n"
            "        colour mode 3: red x0/256, green x0/256 +129, blue x0/256 +256\n"
            "      shape: 1 fill, 1 line, 4 edges\n"
            "        fill 1: radial gradient #ffffffff@0 #000000ff@255\n"
            "        line 1: width 20 #00000000\n"
            "        edge: move 0,0, fills 0/1, line style 1, curve via +20,+0 to +20,+20\n"
            "        edge: curve via +0,+20 to -20,+20\n"
            "        edge: curve via -20,+0 to -20,-20\n"
            "        edge: curve via +0,-20 to +20,-20\n");
}
