/*
 * Turns font characters into SWF shape records and gathers them into an embeddable font tag. Both
 * builders copy the caller's font, set the copy to the em size and have a GlyphOutline read the
 * character; recordsFromOutline then walks the contours and emits moves, edges and an end record.
 * Outlines have y upwards and SWF has y downwards, and the sign changes in two places: straight
 * edges are given coordinates already negated, while addCurvedEdge takes outline coordinates and
 * turns the deltas itself.
 */
#include "swf/GlyphShapes.h"

#include <algorithm>
#include <string>

#include "foundation/ui/Font.h"
#include "swf/CurvedEdgeRecord.h"
#include "swf/EndShapeRecord.h"
#include "swf/GlyphOutline.h"
#include "swf/StraightEdgeRecord.h"
#include "swf/StyleChangeRecord.h"
#include "swf/SwfShape.h"
#include "swf/TextFont.h"

namespace quillora {

namespace {

// The shape records of the character read by the outline (a font at the em size).
bool recordsFromOutline(std::vector<std::unique_ptr<ShapeRecord>>& records, const GlyphOutline& outline,
                        bool outlined, SwfRect& bounds) {
  records.clear();
  // The bounds stay as the caller set them on this path, so a caller that uses them regardless of
  // the result must initialise them, as buildDefineFont2 does.
  if (!outlined) return false;
  const auto& contours = outline.contours();
  if (!outline.isDrawn()) {
    bounds = SwfRect(0, 0, 0, 0);
    records.push_back(std::make_unique<EndShapeRecord>());
    return true;
  }

  // The extent of the points themselves (the reader's extremes start at 0 and 65535,
  // which would cut a glyph that lies wholly below the baseline), y downwards.
  int minX = contours.front().front().x, maxX = minX;
  int minY = contours.front().front().y, maxY = minY;
  for (const OutlineContour& contour : contours) {
    for (const OutlinePoint& p : contour) {
      minX = std::min(minX, p.x);
      maxX = std::max(maxX, p.x);
      minY = std::min(minY, p.y);
      maxY = std::max(maxY, p.y);
    }
  }
  // Negating y also swaps its extremes: a glyph reaching from -200 to 700 in the outline gets -700
  // as its top and 200 as its bottom.
  bounds = SwfRect(minX, -maxY, maxX, -minY);

  for (const OutlineContour& contour : contours) {
    if (contour.empty()) continue;
    const OutlinePoint& p0 = contour.front();
    auto start = std::make_unique<StyleChangeRecord>();
    start->moveDx = p0.x;
    start->moveDy = -p0.y;
    start->setFillStyle(1, 1);
    start->setLineStyle(1);
    start->fillBits = 1;
    start->lineBits = 0;
    start->updateFlags();
    // The move is absolute: a contour starting at the origin still needs it, or it would
    // begin where the previous one ended.
    start->flags |= StyleChangeRecord::moveToFlag;
    records.push_back(std::move(start));

    // The pen stays in outline orientation throughout; y is negated only where a value is handed
    // to a record or to addStraightEdge.
    OutlinePoint pen = p0;
    for (size_t i = 1; i < contour.size(); ++i) {
      const OutlinePoint& p = contour[i];
      if (p.onCurve) {
        addStraightEdge(records, pen.x, -pen.y, p.x, -p.y);
        pen = p;
      } else if (i + 1 < contour.size()) {
        // A control point uses up the following point as its anchor, without testing that point's
        // onCurve flag. The extra step of i keeps the anchor from being drawn again as a straight
        // edge: on, off, on gives one curve and no line.
        const OutlinePoint& anchor = contour[i + 1];
        addCurvedEdge(records, pen.x, pen.y, p.x, p.y, anchor.x, anchor.y);
        pen = anchor;
        ++i;
      }
    }
  }
  records.push_back(std::make_unique<EndShapeRecord>());
  return true;
}

}  // namespace

void addStraightEdge(std::vector<std::unique_ptr<ShapeRecord>>& records, int fromX, int fromY, int toX,
                     int toY) {
  // Equal x is tested first, so an edge of zero length becomes a vertical line with delta 0.
  if (fromX == toX) {
    records.push_back(std::make_unique<StraightEdgeRecord>(0, toY - fromY, StraightEdgeRecord::verticalLine));
  } else if (fromY == toY) {
    records.push_back(
        std::make_unique<StraightEdgeRecord>(toX - fromX, 0, StraightEdgeRecord::horizontalLine));
  } else {
    records.push_back(
        std::make_unique<StraightEdgeRecord>(toX - fromX, toY - fromY, StraightEdgeRecord::generalLine));
  }
}

void addCurvedEdge(std::vector<std::unique_ptr<ShapeRecord>>& records, int startX, int startY, int controlX,
                   int controlY, int anchorX, int anchorY) {
  // The anchor delta counts from the control, not from the start. Start (0, 0), control (50, 100),
  // anchor (100, 0) give 50, -100 and then 50, 100: up to the control, then down again.
  records.push_back(std::make_unique<CurvedEdgeRecord>(controlX - startX, startY - controlY,
                                                       anchorX - controlX, controlY - anchorY));
}

bool buildGlyphShapeRecords(std::vector<std::unique_ptr<ShapeRecord>>& records, const TextFont& font,
                            uint8_t character, SwfRect& bounds) {
  records.clear();
  // The size is set on a copy, so the caller's font keeps its own.
  Font em;
  em.copyFrom(font.font);
  em.setSize(kGlyphEmSize);
  GlyphOutline outline;
  outline.setFont(em);
  const bool outlined = outline.readGlyph(character);
  return recordsFromOutline(records, outline, outlined, bounds);
}

std::unique_ptr<DefineFont2Tag> buildDefineFont2(const TextFont& font, std::string_view text, uint16_t id,
                                                 bool appendId) {
  Font em;
  em.copyFrom(font.font);
  em.setSize(kGlyphEmSize);

  auto tag = std::make_unique<DefineFont2Tag>(em.getFaceName(), id,
                                              DefineFont2Tag::hasLayoutFlag | DefineFont2Tag::ansiFlag);
  tag->appendId = appendId;

  std::vector<std::unique_ptr<ShapeRecord>> records;
  // Repeated characters are not filtered here: each occurrence is read afresh and handed to
  // addGlyph.
  for (const char c : text) {
    // Where char is signed, codes above 127 are negative; the cast turns -23 back into 233.
    const auto character = static_cast<uint8_t>(c);
    // One reader gives the outline, the widths (T) and the character width (W): a second
    // reader of the same font and character would read the very same values.
    GlyphOutline outline;
    outline.setFont(em);
    const bool outlined = outline.readGlyph(character);
    auto bounds = std::make_unique<SwfRect>(0, 0, 0, 0);
    recordsFromOutline(records, outline, outlined, *bounds);

    auto shape = std::make_unique<SwfShape>();
    // The same 1 and 0 that recordsFromOutline puts in fillBits and lineBits of its style changes;
    // change them together.
    shape->setBits(1, 0);
    // Moving leaves null pointers behind in the vector, hence the clear that follows.
    for (auto& record : records) shape->addRecord(std::move(record));
    records.clear();

    // The advance is the mean of the two widths, with the fraction dropped: 600 and 581 sum to
    // 1181 and give 590.
    const auto sum = static_cast<int16_t>(outline.charWidth() + outline.advanceTotal());
    const auto advance = static_cast<int16_t>(sum / 2);
    tag->addGlyph(character, std::move(shape), advance, std::move(bounds));
  }

  tag->ascent = static_cast<int16_t>(em.getAscentEm() + 512);
  tag->descent = static_cast<int16_t>(em.getDescentEm());
  tag->leading = static_cast<int16_t>(em.getLeadingEm());
  tag->flags |= DefineFont2Tag::hasLayoutFlag;
  if (em.isItalic()) tag->flags |= DefineFont2Tag::italicFlag;
  if (em.isBold()) tag->flags |= DefineFont2Tag::boldFlag;
  tag->languageCode = 0;
  return tag;
}

}  // namespace quillora
