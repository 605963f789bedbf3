/*
 * Builds a cursor and a letter clip that shows this cursor for the length of the apply delay, then
 * puts the letter in its place and stops. The cursor is a filled rectangle inside a clip of its
 * own, which has one frame when steady and two when blinking. Both builds make the shape first,
 * then the cursor clip that places it, and then lay out the letter's timeline. They share the type
 * tests and the cursor's offset, but the SWF shape is measured in twips and the FLA shape in
 * half-twips.
 */
#include "effects/shape_script/TypewriteEffect.h"

#include <string>

#include "effects/exit_entrance/NoneOutEffect.h"
#include "engine/ItemBuildSource.h"
#include "engine/ScriptClipParts.h"
#include "fla/CPicFrame.h"
#include "fla/CPicLayer.h"
#include "fla/CPicSprite.h"
#include "fla/FlaColorRef.h"
#include "fla/FlaDocument.h"
#include "fla/FlaFillStyle.h"
#include "fla/FlaShape.h"
#include "fla/FlaSymbol.h"
#include "swf/DefineShape3Tag.h"
#include "swf/DefineSpriteTag.h"
#include "swf/DoActionTag.h"
#include "swf/FillStyle.h"
#include "swf/PlaceObject2Tag.h"
#include "swf/RemoveObject2Tag.h"
#include "swf/SwfFileWriter.h"
#include "swf/SwfRgba.h"
#include "swf/actions/ActionScriptBuilder.h"
#include "swf/actions/SimpleActions.h"

namespace quillora {

namespace {

using B = ActionScriptBuilder;
using P = ScriptClipParts;

// The index is the CursorType value, here and in the captions below, so both lists must keep the
// order of the enum.
constexpr const char* kTypeWords[] = {"line", "line_blink", "box", "box_blink"};
constexpr const char* kTypeCaptions[] = {"Line", "Line Blink", "Box", "Box Blink"};
constexpr uint8_t kGraphicKind = 3;

}  // namespace

TypewriteEffect::TypewriteEffect() {
  setName("Typewrite", true);
  usesLetterClip = true;
  resetToDefaults();
}

TypewriteEffect::~TypewriteEffect() = default;

std::unique_ptr<TextEffect> TypewriteEffect::clone() const {
  auto copy = std::make_unique<TypewriteEffect>();
  copy->copySettings(this);
  return copy;
}

// There is no speed setting: a letter lasts as long as the delay between two units.
int32_t TypewriteEffect::durationFrames() const {
  return unitDelayFrames();
}

int32_t TypewriteEffect::durationMs() const {
  return unitDelayMs();
}

const EffectParameters* TypewriteEffect::parameters() const {
  static constexpr EffectParameters kTypewriteParameters{
      .list = {{.xml = "cursor_color",
                .field = ownField(&TypewriteEffect::cursorColor),
                .defaultValue = 0xFFFFFFFF},
               {.xml = "cursor_type",
                .field = ownField(&TypewriteEffect::cursorType),
                .defaultValue = kLine,
                .words = kTypeWords}},
      .panel = {.outGap = 8,
                .rows = {{.cells = {cells::label(kCursorTypeLabelId, 70, "Cursor Type:"),
                                    cells::dropDown(kCursorTypeListId, 80, 1, kTypeCaptions, 200),
                                    cells::label(kColorLabelId, 35, "Color:"),
                                    cells::colorButton(kColorButtonId, 0)}}}},
      .defaults = {.applyUnit = kLetter, .applyDelayMs = 500, .exitEffect = NoneOutEffect::make},
  };
  return &kTypewriteParameters;
}

// The glyph id is left unnamed because it is not used; the letter index is passed on instead.
uint16_t TypewriteEffect::placeSwfLetter(TextItem& item, int letterIndex, uint16_t, int32_t frame, int32_t x,
                                         int32_t y, SwfFileWriter& movie) {
  return EffectCommon::placeSwfLetterDirect(*this, item, letterIndex, frame, x, y, movie);
}

CPicLayer* TypewriteEffect::placeFlaLetter(TextItem&, int letterIndex, uint16_t, int32_t frame, int32_t x,
                                           int32_t y, FlaTimeline& timeline) {
  return EffectCommon::placeFlaLetterDirect(*this, letterIndex, frame, x, y, timeline);
}

int32_t TypewriteEffect::cursorOffset(int32_t fontTwips) const {
  // Goes together with the heights in the build methods. At 40 points, 800 twips, the line is 80
  // high around 320 and covers 280 to 360; the box is 560 high around 40 and covers -240 to 320.
  return static_cast<int32_t>(fontTwips * (isBox() ? 0.05 : 0.4));
}

int32_t TypewriteEffect::cursorWidthPixels() const {
  // The W is measured whatever letter is typed, so the cursor has one width for the whole item.
  // Without an item source the width is 0.
  return itemSource != nullptr ? itemSource->font.font.getCharBlackWidth('W') : 0;
}

bool TypewriteEffect::prepareSwf(TextItem&, SwfFileWriter& movie, uint16_t& idCounter) {
  cursorShapeId = 0;
  cursorClipId = 0;
  EffectCommon::SwfEffectClip clip;
  if (!clip.begin(*this, movie, idCounter)) return true;
  // The letter clip and the effect clip took their ids; the cursor's two follow.
  if (idCounter > 0xFFFD) return true;
  const int32_t a = EffectCommon::fontSizePoints(*this) * 20;
  const int32_t d = static_cast<int32_t>(a * (isBox() ? 0.7 : 0.1));
  // Half the width of the W, as a pixel has twenty twips and only ten are taken: 30 pixels give
  // 300 twips, or 15 pixels.
  const int32_t width = cursorWidthPixels() * 10;
  const uint32_t color = cursorColor;
  auto shape = std::make_unique<DefineShape3Tag>();
  cursorShapeId = ++idCounter;
  shape->setId(cursorShapeId);
  auto fill = std::make_unique<FillStyle>(true);
  fill->setSolidFill(SwfRgba(colorRefRed(color), colorRefGreen(color), colorRefBlue(color), 255));
  shape->makeRectangle((-width) >> 1, (-d) >> 1, width, d, std::move(fill), nullptr);
  movie.addTag(std::move(shape));

  cursorClipId = ++idCounter;
  auto cursor = std::make_unique<DefineSpriteTag>(cursorClipId, 0);
  auto placeCursor = P::place(1, cursorShapeId);
  P::at(*placeCursor, 0, cursorOffset(a));
  cursor->addTagToFrame(std::move(placeCursor), 0);
  // The cursor clip has no stop, so an empty second frame makes it alternate between shown and
  // hidden. The steady cursor has just the one frame.
  if (blinks()) P::remove(*cursor, 1, 1);
  movie.addTag(std::move(cursor));

  // If the delay makes 6 frames, the cursor stands on frames 0 to 5 and the letter comes on frame
  // 6. With no delay the cursor is placed and removed in the same frame, so its place tag has to
  // be added before the remove tag.
  const int32_t n = msToFrames(applyDelayMs);
  clip.addTag(P::place(1, clip.letterClip(), "ltr"), n);
  // The stop holds the clip on the letter; without it the clip would loop back to the cursor.
  clip.addTag(B().textCopy("ltr", "").add<ActionStop>().take(), n);
  clip.addTag(P::place(2, cursorClipId), 0);
  clip.addTag(std::make_unique<RemoveObject2Tag>(2), n);
  clip.release(movie);
  return true;
}

bool TypewriteEffect::prepareFla(TextItem&, FlaDocument& document) {
  cursorShapeId = 0;
  cursorClipId = 0;
  const int32_t index = itemSource != nullptr ? itemSource->index : 0;
  const std::string number = std::to_string(index);
  const int32_t size = EffectCommon::fontSizePoints(*this);
  // Forty half-twips to a point: the line cursor of a 40-point font is 160 high, twice the SWF
  // value of 80. The width below is doubled in the same way.
  const int32_t c = static_cast<int32_t>(size * 40 * (isBox() ? 0.7 : 0.1));
  const int32_t width = cursorWidthPixels() * 20;
  const uint32_t color = cursorColor;
  // The letter symbol first: without it the letters are left out, cursor and all.
  EffectCommon::FlaEffectClip clip;
  FlaSymbol* shapeSymbol = P::symbol(document, "Typewrite_CursorShape" + number);
  if (shapeSymbol == nullptr) return true;
  shapeSymbol->setSymbolKind(kGraphicKind);
  cursorShapeId = shapeSymbol->getId();
  if (CPicLayer* layer = P::layer(*shapeSymbol, nullptr)) {
    if (CPicFrame* keyframe = P::keyframe(*layer, 1)) {
      auto fill = std::make_unique<FlaFillStyle>(FlaFillStyle::kSolid);
      fill->setColor(packOpaque(color));
      auto shape = std::make_unique<FlaShape>();
      shape->addStyledRectangle((-width) >> 1, (-c) >> 1, width, c, std::move(fill));
      keyframe->setShape(std::move(shape));
    }
  }
  FlaSymbol* cursorSymbol = P::symbol(document, "Typewrite_CursorAnim" + number);
  if (cursorSymbol == nullptr) return true;
  cursorClipId = cursorSymbol->getId();
  if (CPicLayer* layer = P::layer(*cursorSymbol, nullptr)) {
    // The instance is positioned in twips, hence size * 20, although the shape inside it is drawn
    // in half-twips.
    if (CPicFrame* keyframe = P::keyframe(*layer, 1))
      P::instance(*keyframe, cursorShapeId).setY(cursorOffset(size * 20));
    // The blank second keyframe is the hidden half of the blink.
    if (blinks()) P::keyframe(*layer, 1);
  }

  const int32_t n = msToFrames(applyDelayMs);
  if (!clip.beginNamed(*this, document, "Typewrite_FX" + number, "Letter")) return true;
  // A keyframe of no frames cannot be stored: with no delay the letter comes at once.
  if (n > 0) clip.emptyKeyframe(n);
  clip.plainKeyframe(1).setName("ltr");
  P::script(clip.current(), {B::textCopyLine("ltr", ""), "stop();"});
  clip.addLayer("Cursor");
  // Lasts the same n frames as the empty keyframe on the letter's layer, so the cursor goes just
  // as the letter appears.
  if (n > 0) clip.plainKeyframe(n).setSymbolId(cursorClipId);
  return true;
}

}  // namespace quillora
