/*
 * Builds whole SWF movies in memory out of the tag classes and returns their bytes under a name.
 * Four builder functions each fill a list of tags in the order a player has to meet them, with
 * characters defined before they are used and an End tag last; movieBytes then consumes the list
 * and puts a header before it. Tags refer to each other by bare numbers: the id given to a
 * definition is repeated by placements, button records, sounds and exports, so changing one means
 * changing the others.
 */
#include "RepresentativeMovies.h"

#include <memory>

#include "swf/BodylessTags.h"
#include "swf/ButtonRecord.h"
#include "swf/ClipActionRecord.h"
#include "swf/CurvedEdgeRecord.h"
#include "swf/DefineButton2Tag.h"
#include "swf/DefineButtonCxformTag.h"
#include "swf/DefineButtonSoundTag.h"
#include "swf/DefineButtonTag.h"
#include "swf/DefineEditTextTag.h"
#include "swf/DefineFont2Tag.h"
#include "swf/DefineMorphShapeTag.h"
#include "swf/DefineShape2Tag.h"
#include "swf/DefineShape3Tag.h"
#include "swf/DefineShapeTag.h"
#include "swf/DefineSoundTag.h"
#include "swf/DefineSpriteTag.h"
#include "swf/DefineText2Tag.h"
#include "swf/DefineTextTag.h"
#include "swf/DoActionTag.h"
#include "swf/DoInitActionTag.h"
#include "swf/EndShapeRecord.h"
#include "swf/ExportAssetsTag.h"
#include "swf/FixedPoint.h"
#include "swf/FrameLabelTag.h"
#include "swf/GlyphRun.h"
#include "swf/PlaceObject2Tag.h"
#include "swf/RemoveObject2Tag.h"
#include "swf/SetBackgroundColorTag.h"
#include "swf/SoundStreamBlockTag.h"
#include "swf/SoundStreamHead2Tag.h"
#include "swf/SoundStreamHeadTag.h"
#include "swf/StartSoundTag.h"
#include "swf/StraightEdgeRecord.h"
#include "swf/StyleChangeRecord.h"
#include "swf/SwfHeader.h"
#include "swf/SwfOutputBuffer.h"
#include "swf/TextStyleRecord.h"
#include "swf/actions/ActionGotoFrame.h"
#include "swf/actions/ActionPush.h"
#include "swf/actions/SimpleActions.h"

namespace quillora::test {
namespace {

using Tags = std::vector<std::unique_ptr<SwfTag>>;

// SWF measures in twips, 20 to a pixel, so the stage is 400 by 300 pixels.
constexpr int32_t stageWidth = 400 * 20;
constexpr int32_t stageHeight = 300 * 20;

// Takes the list by value, so a movie in two versions needs its tags built twice. Only ShowFrame
// tags directly in the list are counted; the frames of a sprite belong to the sprite and do not
// add to the header's count.
std::vector<uint8_t> movieBytes(uint8_t version, Tags tags) {
  SwfOutputBuffer body(version);
  uint16_t frames = 0;
  for (const auto& tag : tags) {
    if (tag->tagCode() == TagCode::ShowFrame) ++frames;
    tag->write(body);
  }
  SwfHeader header;
  header.set(0, 0, stageWidth, stageHeight, 24.0f, version);
  header.frameCount = frames;
  // The file length in the header includes the header itself, whose size varies with the
  // bit-packed stage rectangle. A trial write measures it; the length field has a fixed width, so
  // filling it in afterwards does not change that size. The frame count has to be set before the
  // final write too.
  SwfOutputBuffer probe(version);
  header.write(probe);
  header.fileLength = probe.size() + body.size();
  SwfOutputBuffer movie(version);
  header.write(movie);
  movie.append(body);
  return movie.bytes();
}

// A closed box drawn clockwise with fill style 1 (and line style 1 when asked).
void addBox(SwfShape& shape, int32_t x0, int32_t y0, int32_t x1, int32_t y1, bool withLine) {
  auto start = std::make_unique<StyleChangeRecord>(0, &shape);
  start->initMoveTo(x0, y0, &shape);
  // The first argument is the style's index, counted from 1, and the second the side it fills;
  // morphEdges passes side 0 together with fillStyle0Flag.
  start->setFillStyle(1, 1);
  if (withLine) start->setLineStyle(1);
  // The flags tell a reader which fields follow, so they are worked out after the move and the
  // styles are set.
  start->updateFlags();
  shape.addRecord(std::move(start));
  shape.addRecord(std::make_unique<StraightEdgeRecord>(x1 - x0, 0, StraightEdgeRecord::horizontalLine));
  shape.addRecord(std::make_unique<StraightEdgeRecord>(0, y1 - y0, StraightEdgeRecord::verticalLine));
  // The bottom side is a curve back to the left. The x distance is covered in two halves, so the
  // width has to be even: 2000 gives -1000 twice, while 2001 would also give -1000 twice and leave
  // the outline open by one twip. The y steps of 200 and -200 cancel out. The end record is left
  // to the caller.
  shape.addRecord(std::make_unique<CurvedEdgeRecord>(-(x1 - x0) / 2, 200, -(x1 - x0) / 2, -200));
  shape.addRecord(std::make_unique<StraightEdgeRecord>(0, y0 - y1, StraightEdgeRecord::verticalLine));
}

std::unique_ptr<SwfMatrix> translation(int32_t x, int32_t y) {
  auto matrix = std::make_unique<SwfMatrix>();
  matrix->translateX = x;
  matrix->translateY = y;
  return matrix;
}

// Gives the tag exactly one fill and one line style, the two that addBox selects by index 1. The
// fill has to be built with the same alpha setting as the tag, since colours with alpha take four
// bytes and others three; the style arrays take it from the tag here.
std::unique_ptr<DefineShapeTag> box(std::unique_ptr<DefineShapeTag> tag, uint16_t id,
                                    std::unique_ptr<FillStyle> fill) {
  tag->setId(id);
  auto shape = std::make_unique<ShapeWithStyle>(tag->hasAlpha());
  auto fills = std::make_unique<FillStyleArray>(tag->hasAlpha());
  fills->addFillStyle(std::move(fill));
  shape->setFillStyles(std::move(fills));
  auto lines = std::make_unique<LineStyleArray>(tag->hasAlpha());
  lines->addLineStyle(std::make_unique<LineStyle>(40, SwfRgba{0, 0, 0, 0xFF}, tag->hasAlpha()));
  shape->setLineStyles(std::move(lines));
  addBox(*shape, 0, 0, 2000, 1600, true);
  // Ends the record list; it has to be added before the shape is moved into the tag.
  shape->addRecord(std::make_unique<EndShapeRecord>());
  tag->setShape(std::move(shape));
  tag->setBounds(std::make_unique<SwfRect>(-20, -220, 2020, 1620));
  return tag;
}

std::unique_ptr<FillStyle> solid(uint8_t r, uint8_t g, uint8_t b, uint8_t a, bool withAlpha) {
  auto fill = std::make_unique<FillStyle>(withAlpha);
  fill->setSolidFill({r, g, b, a});
  return fill;
}

// For the 2000 by 1600 box of a tag with alpha, as the second colour is half transparent.
std::unique_ptr<FillStyle> linearGradient() {
  auto fill = std::make_unique<FillStyle>(true);
  fill->type = FillStyle::linearGradientFill;
  fill->matrix = std::make_unique<SwfMatrix>();
  fill->matrix->hasScale = true;
  // SWF gradients are defined on a square 32768 units wide around the origin. This scale shrinks
  // it to 2000 twips, the width of the box, and the translation moves its middle to the middle of
  // the box: the left end is -16384 * 2000 / 32768 + 1000 = 0 and the right end 2000. Another box
  // size needs other numbers here.
  fill->matrix->scaleX = fill->matrix->scaleY = toFixed16(2000.0 / 32768.0);
  fill->matrix->translateX = 1000;
  fill->matrix->translateY = 800;
  fill->gradient = std::make_unique<Gradient>(true);
  fill->gradient->addRecord(std::make_unique<GradientRecord>(0, SwfRgba{0xFF, 0x80, 0, 0xFF}, true));
  fill->gradient->addRecord(std::make_unique<GradientRecord>(255, SwfRgba{0x20, 0, 0xC0, 0x80}, true));
  return fill;
}

// Callers that only change what already stands at a depth pass id 0 and set move on the result.
std::unique_ptr<PlaceObject2Tag> place(uint16_t id, uint16_t depth, int32_t x, int32_t y) {
  auto tag = std::make_unique<PlaceObject2Tag>();
  tag->setCharacter(id);
  tag->depth = depth;
  tag->setMatrix(translation(x, y));
  return tag;
}

// Each text becomes a variable set to "done", so {"over"} runs as over = "done". An empty list
// with stop gives a script that only stops.
std::unique_ptr<DoActionTag> actions(std::initializer_list<const char*> pushed, bool stop) {
  auto tag = std::make_unique<DoActionTag>();
  for (const char* text : pushed) {
    // The name is pushed before the value, because setting a variable pops the value first.
    tag->addAction(std::make_unique<ActionPush>(text));
    tag->addAction(std::make_unique<ActionPush>("done"));
    tag->addAction(std::make_unique<ActionSetVariable>());
  }
  if (stop) tag->addAction(std::make_unique<ActionStop>());
  return tag;
}

// Glyphs get their index from the order they are added: A is 0 and B is 1, which staticText relies
// on. The layout flag goes with the ascent, the descent and each glyph's advance and bounds.
std::unique_ptr<DefineFont2Tag> font(uint16_t id) {
  auto tag =
      std::make_unique<DefineFont2Tag>("Boxes", id, DefineFont2Tag::hasLayoutFlag | DefineFont2Tag::ansiFlag);
  tag->ascent = 800;
  tag->descent = 200;
  for (uint16_t code : {'A', 'B'}) {
    auto shape = std::make_unique<SwfShape>();
    // Glyph shapes have no style arrays from which the index widths could be derived, so they are
    // set by hand: one bit for fill index 1 and none for lines.
    shape->setBits(1, 0);
    auto start = std::make_unique<StyleChangeRecord>(0, shape.get());
    start->initMoveTo(100, -700, shape.get());
    start->setFillStyle(1, 1);
    start->updateFlags();
    shape->addRecord(std::move(start));
    // A right-angled triangle above the baseline, where y is negative. For A the pen goes from
    // (100, -700) to (600, -700), down to (600, 0) and straight back to the start. The last edge
    // has to undo both earlier ones, so the two widths must be changed together.
    shape->addRecord(
        std::make_unique<StraightEdgeRecord>(code == 'A' ? 500 : 400, 0, StraightEdgeRecord::horizontalLine));
    shape->addRecord(std::make_unique<StraightEdgeRecord>(0, 700, StraightEdgeRecord::verticalLine));
    shape->addRecord(std::make_unique<StraightEdgeRecord>(code == 'A' ? -500 : -400, -700,
                                                          StraightEdgeRecord::generalLine));
    shape->addRecord(std::make_unique<EndShapeRecord>());
    tag->addGlyph(code, std::move(shape), 700, std::make_unique<SwfRect>(0, -700, 700, 0));
  }
  return tag;
}

std::unique_ptr<DefineEditTextTag> field(uint16_t id, uint16_t fontId) {
  auto tag = std::make_unique<DefineEditTextTag>();
  tag->set(id, std::make_unique<SwfRgba>(0, 0, 0x80, 0xFF), "caption");
  tag->setBounds(std::make_unique<SwfRect>(0, 0, 4000, 1000));
  tag->fontId = fontId;
  tag->fontHeight = 600;
  // A field with a font always has a layout once read back, so the program writes one.
  tag->flags |= DefineEditTextTag::readOnlyFlag | DefineEditTextTag::hasFontFlag |
                DefineEditTextTag::hasLayoutFlag | DefineEditTextTag::useOutlinesFlag;
  tag->alignment = DefineEditTextTag::alignCenter;
  // The field draws with the embedded outlines, and the font has glyphs for A and B only, so the
  // text keeps to those letters.
  tag->setInitialText("ABBA");
  return tag;
}

std::unique_ptr<DefineTextTag> staticText(std::unique_ptr<DefineTextTag> tag, uint16_t id, uint16_t fontId) {
  auto identity = std::make_unique<SwfMatrix>();
  identity->setIdentity();
  tag->set(id, std::make_unique<SwfRect>(0, -700, 1400, 0), std::move(identity), 0, 0);
  auto style = std::make_unique<TextStyleRecord>();
  // The style record has to come before the glyph run, because the glyph indexes mean nothing
  // until a font is chosen.
  style->setFontId(fontId);
  // Glyphs are drawn on a square of 1024 units, so at this height one font unit is one twip. The
  // advances of 700 are therefore the font's own, and two of them make the width of 1400.
  style->setHeight(1024);
  style->setColor(std::make_unique<SwfRgba>(0, 0x90, 0, 0xFF));
  style->setOffsetX(0);
  style->setOffsetY(800);
  tag->addRecord(std::move(style));
  auto glyphs = std::make_unique<GlyphRun>();
  glyphs->addEntry(0, 700);
  glyphs->addEntry(1, 700);
  tag->addRecord(std::move(glyphs));
  return tag;
}

// Shapes of every kind, a font with a field and static text, labels and removals.
Tags shapesAndText() {
  Tags tags;
  tags.push_back(std::make_unique<SetBackgroundColorTag>(0xF0, 0xF0, 0xE0));
  tags.push_back(std::make_unique<ProtectTag>());
  tags.push_back(box(std::make_unique<DefineShapeTag>(), 1, solid(0xC0, 0x20, 0x20, 0xFF, false)));
  tags.push_back(box(std::make_unique<DefineShape2Tag>(), 2, solid(0x20, 0xC0, 0x20, 0xFF, false)));
  // The gradient needs a shape tag that stores alpha, so it goes to DefineShape3, while the two
  // older kinds get opaque colours.
  tags.push_back(box(std::make_unique<DefineShape3Tag>(), 3, linearGradient()));
  tags.push_back(font(4));
  tags.push_back(field(5, 4));
  tags.push_back(staticText(std::make_unique<DefineTextTag>(), 6, 4));
  tags.push_back(staticText(std::make_unique<DefineText2Tag>(), 7, 4));
  // Stands before the first ShowFrame and so names the first frame.
  tags.push_back(std::make_unique<FrameLabelTag>("start"));
  // The arguments are id, depth, x and y. Character 4 is the font, which is not placed, so from
  // the field on the depth is one less than the id.
  tags.push_back(place(1, 1, 400, 400));
  tags.push_back(place(2, 2, 2800, 400));
  tags.push_back(place(3, 3, 5200, 400));
  tags.push_back(place(5, 4, 400, 3000));
  tags.push_back(place(6, 5, 400, 4600));
  tags.push_back(place(7, 6, 2800, 4600));
  tags.push_back(std::make_unique<ShowFrameTag>());
  // Removal goes by depth, not id; depth 2 holds the second box, which is gone in the second
  // frame.
  tags.push_back(std::make_unique<RemoveObject2Tag>(2));
  tags.push_back(std::make_unique<ShowFrameTag>());
  tags.push_back(std::make_unique<EndTag>());
  return tags;
}

// A sprite with its own timeline, a named placement with clip actions, frame scripts,
// an init script and an export.
Tags spritesAndScripts(uint8_t version) {
  Tags tags;
  tags.push_back(std::make_unique<SetBackgroundColorTag>(0xFF, 0xFF, 0xFF));
  tags.push_back(box(std::make_unique<DefineShapeTag>(), 1, solid(0x20, 0x40, 0xC0, 0xFF, false)));
  auto sprite = std::make_unique<DefineSpriteTag>(2);
  // Frames of a sprite are numbered from 0 here.
  sprite->addTagToFrame(place(1, 1, 0, 0), 0);
  // Id 0 with move set shifts the box already at depth 1 by (400, 200) instead of placing another.
  auto moved = place(0, 1, 400, 200);
  moved->move = true;
  sprite->addTagToFrame(std::move(moved), 1);
  // Stops the sprite in its second frame; otherwise its timeline would loop.
  sprite->addTagToFrame(actions({}, true), 1);
  tags.push_back(std::move(sprite));
  auto init = std::make_unique<DoInitActionTag>();
  // Names the sprite defined just above, whose first appearance this script precedes.
  init->setSpriteId(2);
  init->addAction(std::make_unique<ActionPush>("ready"));
  init->addAction(std::make_unique<ActionPush>("yes"));
  init->addAction(std::make_unique<ActionSetVariable>());
  tags.push_back(std::move(init));
  auto exports = std::make_unique<ExportAssetsTag>();
  exports->addAsset(std::make_unique<AssetEntry>(2, "clip"), 0);
  tags.push_back(std::move(exports));
  auto named = place(2, 1, 1000, 1000);
  named->hasName = true;
  named->name = "spinner";
  auto handler = std::make_unique<ClipActionRecord>(1);  // load
  handler->setActions(actions({"loaded"}, false));
  named->addClipAction(std::move(handler));
  // Clip event flags take 16 bits up to SWF 5 and 32 bits from SWF 6, so the placement has to know
  // the version. It must be the version handed to movieBytes.
  named->version = version;
  tags.push_back(std::move(named));
  tags.push_back(actions({"frame1"}, false));
  tags.push_back(std::make_unique<ShowFrameTag>());
  // Going to a frame also halts playback, so the play action has to follow it. Together they send
  // the movie from its second frame back to its first, over and over.
  auto back = std::make_unique<DoActionTag>();
  auto gotoFirst = std::make_unique<ActionGotoFrame>();
  gotoFirst->frame = 0;
  back->addAction(std::move(gotoFirst));
  back->addAction(std::make_unique<ActionPlay>());
  tags.push_back(std::move(back));
  tags.push_back(std::make_unique<ShowFrameTag>());
  tags.push_back(std::make_unique<EndTag>());
  return tags;
}

std::unique_ptr<ButtonRecord> buttonRecord(uint8_t states, uint16_t character, uint16_t depth,
                                           bool withTransform) {
  auto record = std::make_unique<ButtonRecord>();
  record->states = states;
  record->characterId = character;
  record->depth = depth;
  record->matrix = std::make_unique<SwfMatrix>();
  record->matrix->setIdentity();
  // Only the records of the newer button tag hold a colour transform. The older kind gets its
  // colours from a separate DefineButtonCxform tag, so its records are made without one.
  if (withTransform) {
    record->colorTransform = std::make_unique<SwfColorTransformWithAlpha>();
    record->colorTransform->setAlpha(0.75);
  }
  return record;
}

SoundInfo fadingSound() {
  SoundInfo info;
  info.flags = SoundInfo::hasLoops | SoundInfo::hasEnvelope | SoundInfo::noMultiple;
  info.loopCount = 2;
  // Positions count samples at 44.1 kHz whatever the sound's own rate, and 0x8000 is full volume.
  // The sound rises for a quarter of a second (11025 samples) to full on one channel and half on
  // the other, and is silent again after one second. The points have to be in ascending order.
  info.envelope = {{0, 0, 0}, {11025, 0x8000, 0x4000}, {44100, 0, 0}};
  return info;
}

// Both button kinds with their transform and sounds, an event sound and a sound stream.
Tags buttonsAndSounds() {
  Tags tags;
  tags.push_back(std::make_unique<SetBackgroundColorTag>(0xFF, 0xFF, 0xFF));
  tags.push_back(box(std::make_unique<DefineShapeTag>(), 1, solid(0xE0, 0xA0, 0x20, 0xFF, false)));

  auto sound = std::make_unique<DefineSoundTag>();
  sound->setId(2);
  sound->format = 0x3E;  // uncompressed little-endian, 44 kHz, 16 bits, stereo
  sound->sampleCount = 64;
  // 64 samples of 2 channels with 2 bytes each make 256 bytes, all zero and thus silence. The data
  // has to agree with both the format and the sample count.
  sound->data.assign(64 * 4, 0);
  tags.push_back(std::move(sound));

  auto button = std::make_unique<DefineButton2Tag>();
  button->setId(3);
  button->addButtonRecord(buttonRecord(ButtonRecord::upState | ButtonRecord::overState, 1, 1, true));
  // The hit test state marks where the button reacts to the mouse, so one of the records has to
  // carry it.
  button->addButtonRecord(buttonRecord(ButtonRecord::downState | ButtonRecord::hitTestState, 1, 2, true));
  button->addCondAction(DefineButton2Tag::idleToOverUp, actions({"over"}, false));
  button->addCondAction(DefineButton2Tag::overUpToIdle, actions({"out"}, false));
  button->addCondAction(DefineButton2Tag::overDownToOverUp, actions({"release"}, true));
  tags.push_back(std::move(button));

  // Has the id of the button it belongs to, while the array entry names the sound, character 2.
  // Just one transition gets a sound and its settings.
  auto buttonSound = std::make_unique<DefineButtonSoundTag>();
  buttonSound->setId(3);
  buttonSound->soundIds[DefineButtonSoundTag::idleToOverUp] = 2;
  buttonSound->soundInfos[DefineButtonSoundTag::idleToOverUp] = fadingSound();
  tags.push_back(std::move(buttonSound));

  auto oldButton = std::make_unique<DefineButtonTag>();
  oldButton->setId(4);
  oldButton->addButtonRecord(buttonRecord(ButtonRecord::upState | ButtonRecord::hitTestState, 1, 1, false));
  oldButton->addActions(actions({"clicked"}, false));
  tags.push_back(std::move(oldButton));
  auto cxform = std::make_unique<DefineButtonCxformTag>();
  // Ties the transform to the older button by its id. A multiplier of 256 leaves a colour as it
  // is, so only red is halved.
  cxform->setId(4);
  cxform->colorTransform().setMultipliers(128, 256, 256);
  cxform->colorTransform().hasMultiply = true;
  tags.push_back(std::move(cxform));

  auto head = std::make_unique<SoundStreamHeadTag>();
  head->playback = 0x0A;  // 22 kHz, 16 bits, mono
  head->stream = 0x0A;
  // One frame of sound at the movie's rate: 22050 samples a second / 24 frames = 918.75, cut down
  // to 918. A change of the frame rate in movieBytes calls for a new value here and in the block
  // below.
  head->samplesPerFrame = 918;
  tags.push_back(std::move(head));
  tags.push_back(place(3, 1, 400, 400));
  tags.push_back(place(4, 2, 3000, 400));
  auto start = std::make_unique<StartSoundTag>();
  start->setId(2);
  // Plays samples 0 to 32 of a sound of 64, its first half. The flags have to be set for the two
  // points to count.
  start->info.flags = SoundInfo::hasInPoint | SoundInfo::hasOutPoint;
  start->info.inPoint = 0;
  start->info.outPoint = 32;
  tags.push_back(std::move(start));
  auto block = std::make_unique<SoundStreamBlockTag>();
  // One frame of 918 samples, mono with 2 bytes each, makes 1836 bytes of silence. The stream head
  // has to come before it, as it tells how to read the block.
  block->data.assign(918 * 2, 0);
  tags.push_back(std::move(block));
  tags.push_back(std::make_unique<ShowFrameTag>());
  auto head2 = std::make_unique<SoundStreamHead2Tag>();
  head2->playback = 0x0A;
  head2->stream = 0x0A;
  head2->samplesPerFrame = 918;
  tags.push_back(std::move(head2));
  tags.push_back(std::make_unique<ShowFrameTag>());
  tags.push_back(std::make_unique<EndTag>());
  return tags;
}

std::unique_ptr<SwfRgba> rgba(uint8_t r, uint8_t g, uint8_t b, uint8_t a) {
  return std::make_unique<SwfRgba>(r, g, b, a);
}

// Used for both ends of a morph, because the two outlines must have matching edges in the same
// order. Both start with a move to the origin; withMove decides whether the record also chooses
// styles, which only the start outline may do, and so whether the style indexes get one bit or
// none.
std::unique_ptr<SwfShape> morphEdges(int32_t size, bool withMove) {
  auto edges = std::make_unique<SwfShape>();
  edges->withAlpha = true;
  edges->setBits(withMove ? 1 : 0, withMove ? 1 : 0);
  auto start = std::make_unique<StyleChangeRecord>(0, edges.get());
  start->initMoveTo(0, 0, edges.get());
  if (withMove) {
    start->setFillStyle(1, 0);
    start->setLineStyle(1);
  }
  // Set by hand instead of through updateFlags, so that the move is marked although it goes to (0,
  // 0).
  start->setFlags(StyleChangeRecord::moveToFlag |
                  (withMove ? StyleChangeRecord::fillStyle0Flag | StyleChangeRecord::lineStyleFlag : 0));
  edges->addRecord(std::move(start));
  edges->addRecord(std::make_unique<StraightEdgeRecord>(size, 0, StraightEdgeRecord::horizontalLine));
  // The two halves have to add up to the size in y, so the size must be even; with 2000 the pen
  // goes down by 1000 twice, and the last edge takes it up by 2000.
  edges->addRecord(std::make_unique<CurvedEdgeRecord>(size / 2, size / 2, -size / 2, size / 2));
  edges->addRecord(std::make_unique<StraightEdgeRecord>(-size, 0, StraightEdgeRecord::horizontalLine));
  edges->addRecord(std::make_unique<StraightEdgeRecord>(0, -size, StraightEdgeRecord::verticalLine));
  edges->addRecord(std::make_unique<EndShapeRecord>());
  return edges;
}

// A morph shape with a solid and a gradient fill, shown at three blend ratios.
Tags morph() {
  Tags tags;
  tags.push_back(std::make_unique<SetBackgroundColorTag>(0xFF, 0xFF, 0xFF));
  auto shape = std::make_unique<DefineMorphShapeTag>();
  shape->setId(1);
  shape->startBounds = std::make_unique<SwfRect>(-20, -20, 2020, 2020);
  shape->endBounds = std::make_unique<SwfRect>(-20, -20, 4020, 4020);
  shape->fillStyles = std::make_unique<MorphFillStyleArray>();
  auto fill = std::make_unique<MorphFillStyle>();
  fill->type = FillStyle::solidFill;
  fill->startColor = rgba(0xFF, 0, 0, 0xFF);
  fill->endColor = rgba(0, 0, 0xFF, 0x80);
  shape->fillStyles->addFillStyle(std::move(fill));
  auto gradient = std::make_unique<MorphFillStyle>();
  gradient->type = FillStyle::radialGradientFill;
  gradient->startMatrix = std::make_unique<SwfMatrix>();
  gradient->startMatrix->setIdentity();
  gradient->endMatrix = std::make_unique<SwfMatrix>();
  gradient->endMatrix->setIdentity();
  gradient->endMatrix->translateX = 100;
  gradient->gradient = std::make_unique<MorphGradient>();
  auto stop = std::make_unique<MorphGradientRecord>();
  stop->startRatio = 0;
  stop->endRatio = 255;
  stop->startColor = rgba(0, 0xFF, 0, 0xFF);
  stop->endColor = rgba(0xFF, 0xFF, 0, 0xFF);
  gradient->gradient->records.push_back(std::move(stop));
  shape->fillStyles->addFillStyle(std::move(gradient));
  shape->lineStyles = std::make_unique<MorphLineStyleArray>();
  auto line = std::make_unique<MorphLineStyle>();
  line->startWidth = 20;
  line->endWidth = 100;
  line->startColor = rgba(0, 0, 0, 0xFF);
  line->endColor = rgba(0x40, 0x40, 0x40, 0xFF);
  shape->lineStyles->addLineStyle(std::move(line));
  // The end outline is the start at twice the size, and only the start chooses the styles.
  shape->startEdges = morphEdges(2000, true);
  shape->endEdges = morphEdges(4000, false);
  tags.push_back(std::move(shape));
  // The ratio runs from 0, the start shape, to 65535, the end shape, with 32768 about halfway. The
  // first round places the morph at depth 1; the later ones drop the character and set move, so
  // the same object is blended further in each frame.
  for (uint16_t ratio : {0, 32768, 65535}) {
    auto placement = place(1, 1, 1000, 1000);
    placement->hasRatio = true;
    placement->ratio = ratio;
    placement->move = ratio != 0;
    if (ratio != 0) placement->setCharacter(0);
    tags.push_back(std::move(placement));
    tags.push_back(std::make_unique<ShowFrameTag>());
  }
  tags.push_back(std::make_unique<EndTag>());
  return tags;
}

}  // namespace

std::vector<RepresentativeMovie> representativeMovies() {
  std::vector<RepresentativeMovie> movies;
  movies.push_back({"shapes_and_text_v6", movieBytes(6, shapesAndText())});
  movies.push_back({"shapes_and_text_v5", movieBytes(5, shapesAndText())});
  // The version is given twice, once for the clip actions and once for the file, and the two have
  // to agree.
  movies.push_back({"sprites_and_scripts_v6", movieBytes(6, spritesAndScripts(6))});
  movies.push_back({"sprites_and_scripts_v5", movieBytes(5, spritesAndScripts(5))});
  movies.push_back({"buttons_and_sounds_v6", movieBytes(6, buttonsAndSounds())});
  movies.push_back({"morph_v6", movieBytes(6, morph())});
  return movies;
}

}  // namespace quillora::test
