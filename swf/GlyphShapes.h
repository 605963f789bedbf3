#pragma once
#include <cstdint>
#include <memory>
#include <string_view>
#include <vector>

#include "swf/DefineFont2Tag.h"
#include "swf/ShapeRecord.h"
#include "swf/SwfRect.h"

namespace quillora {

class Font;
class TextFont;

// Glyph outlines are read at this size so that outline units are the em square of SWF fonts.
inline constexpr int kGlyphEmSize = 1024;

// The character's outline as SWF shape records in em units, y downwards: per contour a
// style change that moves to its start and selects fill style 1, then its edges; an end
// record last. The bounds receive the outline's extent. A character without outline (the
// blank, or one whose widths sum to 0) gives the end record alone and bounds (0, 0, 0, 0);
// false, with no records, when the face has no outline for it.
bool buildGlyphShapeRecords(std::vector<std::unique_ptr<ShapeRecord>>& records, const TextFont& font,
                            uint8_t character, SwfRect& bounds);

// The embedded font of the text's characters, in text order: codes, glyph shapes,
// advances, bounds and the layout metrics of the 1024-unit em. With appendId the id is
// written after the face name.
std::unique_ptr<DefineFont2Tag> buildDefineFont2(const TextFont& font, std::string_view text, uint16_t id,
                                                 bool appendId);

// One straight edge between two points in SWF orientation: vertical or horizontal when
// it is, else general.
void addStraightEdge(std::vector<std::unique_ptr<ShapeRecord>>& records, int fromX, int fromY, int toX,
                     int toY);

// One curved edge from the start over the control to the anchor, all in outline
// orientation (y up); the deltas are turned for SWF's downward y.
void addCurvedEdge(std::vector<std::unique_ptr<ShapeRecord>>& records, int startX, int startY, int controlX,
                   int controlY, int anchorX, int anchorY);

}  // namespace quillora
