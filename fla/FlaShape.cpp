/*
 * Collects a shape's styles and outline records and serializes them to an archive. The figure
 * methods follow one path: hand a line style and a fill style to the lists, keep the 1-based
 * indexes that come back, and store both in the first of four new edges. Writing then takes one of
 * two routes. Non-empty raw bytes go out alone, so figures added after a successful resource load
 * stay in the lists but do not reach the archive; otherwise the lists are written.
 */
#include "fla/FlaShape.h"

#include <algorithm>

#include "fla/FlaArchive.h"
#include "fla/FlaColorRef.h"
#include "foundation/util/ResourceData.h"

namespace quillora {
namespace {

// Outlines that must not show: transparent, but as wide as a visible one.
std::unique_ptr<FlaLineStyle> hiddenLine() {
  auto line = std::make_unique<FlaLineStyle>();
  line->setColor(0);
  line->setWidth(20);
  return line;
}

// Keeps a null fill from reaching addFillStyle, which would answer 0 and leave the figure's first
// edge pointing at no fill.
std::unique_ptr<FlaFillStyle> orDefaultFill(std::unique_ptr<FlaFillStyle> fill) {
  return fill ? std::move(fill) : std::make_unique<FlaFillStyle>(FlaFillStyle::kSolid);
}

}  // namespace

// The size after the push is the index: the first style gets 1, the second 2, so 0 stays free to
// mean no style.
int FlaShape::addFillStyle(std::unique_ptr<FlaFillStyle> style) {
  if (!style) return 0;
  fillStyles_.push_back(std::move(style));
  return static_cast<int>(fillStyles_.size());
}

int FlaShape::addLineStyle(std::unique_ptr<FlaLineStyle> style) {
  if (!style) return 0;
  lineStyles_.push_back(std::move(style));
  return static_cast<int>(lineStyles_.size());
}

void FlaShape::addEdge(std::unique_ptr<FlaShapeEdge> edge) {
  if (edge) edges_.push_back(std::move(edge));
}

bool FlaShape::loadResource(int id) {
  // Cleared before the lookup, so that a failed load cannot leave the bytes of an earlier resource
  // to be written.
  rawBytes_.clear();
  std::span<const uint8_t> data;
  if (!findResourceData(kResourceType, id, data)) return false;
  // A resource that is found but empty still returns true, yet hasRawBytes() stays false and the
  // lists are written.
  rawBytes_.assign(data.begin(), data.end());
  return true;
}

// Only the first record moves and selects styles; the other three continue from the point where
// the previous one ended. For width 40 and height 20 the deltas are (40, 0), (0, 20), (-40, 0) and
// (0, -20), which sum to zero and close the outline.
void FlaShape::addRectangleEdges(int32_t x, int32_t y, int32_t width, int32_t height, int lineStyle,
                                 int fillStyle) {
  auto first = std::make_unique<FlaShapeEdge>();
  first->moveTo(x, y);
  first->setFillStyle(static_cast<uint16_t>(fillStyle), 1);
  first->setLineStyle(static_cast<uint16_t>(lineStyle));
  first->lineTo(width, 0);
  addEdge(std::move(first));
  const int32_t sides[3][2] = {{0, height}, {-width, 0}, {0, -height}};
  for (const auto& side : sides) {
    auto edge = std::make_unique<FlaShapeEdge>();
    edge->lineTo(side[0], side[1]);
    addEdge(std::move(edge));
  }
}

void FlaShape::addColorRectangle(int32_t x, int32_t y, int32_t width, int32_t height, uint32_t colorRef) {
  auto line = std::make_unique<FlaLineStyle>();
  line->setColor(packRgba(0, 0, 0, 255));
  line->setWidth(20);
  auto fill = std::make_unique<FlaFillStyle>(FlaFillStyle::kSolid);
  fill->setColor(packOpaque(colorRef));
  const int lineIndex = addLineStyle(std::move(line));
  const int fillIndex = addFillStyle(std::move(fill));
  addRectangleEdges(x, y, width, height, lineIndex, fillIndex);
}

void FlaShape::addBitmapRectangle(int32_t x, int32_t y, int32_t width, int32_t height, uint16_t bitmapId) {
  auto fill = std::make_unique<FlaFillStyle>(FlaFillStyle::kBitmap);
  fill->setBitmapId(bitmapId);
  // The rectangle is in shape units (twice the twips); the fill's translation is in twips.
  auto matrix = std::make_unique<FlaMatrix>();
  matrix->scaleX = 0x140000;
  matrix->scaleY = 0x140000;
  // Halving turns shape units into twips: x = 400 gives 200. Integer division drops the fraction
  // towards zero, so -3 gives -1.
  matrix->translateX = x / 2;
  matrix->translateY = y / 2;
  fill->setMatrix(std::move(matrix));
  const int lineIndex = addLineStyle(hiddenLine());
  const int fillIndex = addFillStyle(std::move(fill));
  addRectangleEdges(x, y, width, height, lineIndex, fillIndex);
}

void FlaShape::addStyledRectangle(int32_t x, int32_t y, int32_t width, int32_t height,
                                  std::unique_ptr<FlaFillStyle> fillStyle,
                                  std::unique_ptr<FlaLineStyle> lineStyle) {
  const int lineIndex = addLineStyle(lineStyle ? std::move(lineStyle) : hiddenLine());
  const int fillIndex = addFillStyle(orDefaultFill(std::move(fillStyle)));
  addRectangleEdges(x, y, width, height, lineIndex, fillIndex);
}

// Each quarter's control point is a corner of the square around the circle. With r = 100 the first
// curve starts at (x, y), is pulled towards (x + 100, y) and ends at (x + 100, y + 100). The four
// end deltas sum to zero, so the last curve returns to the top.
void FlaShape::addCircle(int32_t x, int32_t y, int32_t radius, std::unique_ptr<FlaFillStyle> fillStyle) {
  const int lineIndex = addLineStyle(hiddenLine());
  const int fillIndex = addFillStyle(orDefaultFill(std::move(fillStyle)));
  const int32_t r = radius;
  // Clockwise from the top: right, bottom, left, back to the top.
  const int32_t quarters[4][4] = {{r, 0, r, r}, {0, r, -r, r}, {-r, 0, -r, -r}, {0, -r, r, -r}};
  for (int i = 0; i < 4; ++i) {
    auto edge = std::make_unique<FlaShapeEdge>();
    if (i == 0) {
      edge->moveTo(x, y);
      edge->setLineStyle(static_cast<uint16_t>(lineIndex));
      edge->setFillStyle(static_cast<uint16_t>(fillIndex), 1);
    }
    edge->setControl(quarters[i][0], quarters[i][1]);
    edge->lineTo(quarters[i][2], quarters[i][3]);
    addEdge(std::move(edge));
  }
}

}  // namespace quillora

namespace quillora {

uint32_t FlaShape::write(FlaArchive& archive) const {
  const uint32_t start = archive.size();
  if (hasRawBytes()) {
    archive.writeBytes(rawBytes_);
    return archive.size() - start;
  }
  // The style counts are 16 bits wide; styles beyond them are not written rather than
  // miscounted.
  const size_t fills = std::min<size_t>(fillStyles_.size(), 0xFFFF);
  const size_t lines = std::min<size_t>(lineStyles_.size(), 0xFFFF);
  // The edge count comes ahead of the styles although the edges themselves are written last. A new
  // shape with one rectangle writes 4 here, then a count of 1 before each style list.
  archive.writeUInt32(static_cast<uint32_t>(edges_.size()));
  archive.writeUInt16(static_cast<uint32_t>(fills));
  for (size_t i = 0; i < fills; ++i) fillStyles_[i]->write(archive);
  archive.writeUInt16(static_cast<uint32_t>(lines));
  for (size_t i = 0; i < lines; ++i) lineStyles_[i]->write(archive);
  for (const auto& edge : edges_) edge->write(archive);
  return archive.size() - start;
}

}  // namespace quillora
