#pragma once
#include <cstdint>
#include <memory>
#include <vector>

#include "fla/FlaFillStyle.h"
#include "fla/FlaLineStyle.h"
#include "fla/FlaShapeEdge.h"

namespace quillora {

class FlaArchive;

// A drawn shape: fill styles, line styles and outline records, or prepared record bytes
// from the program's resources that replace the three lists when the shape is written.
// Shape coordinates are in the shape unit, which callers give as twice the twip value.
class FlaShape {
 public:
  // The prepared bytes as they are, or the counts, styles and edge records.
  uint32_t write(FlaArchive& archive) const;

  // Resource type of the prepared shape records (and bitmap data).
  static constexpr const char* kResourceType = "XDAF";

  // The shape takes the style over and returns the new count, which is the 1-based index
  // edges use; a null style is refused with 0 (no style).
  int addFillStyle(std::unique_ptr<FlaFillStyle> style);
  int addLineStyle(std::unique_ptr<FlaLineStyle> style);
  // A null edge is ignored.
  void addEdge(std::unique_ptr<FlaShapeEdge> edge);

  // Replaces the raw bytes by a copy of the prepared resource. False when there is none;
  // the shape then holds no raw bytes and is written from its lists.
  bool loadResource(int id);

  // The figures add one line style, one fill style and four outline records each; the
  // first record moves to (x, y) and selects the two styles just added (1 and 1 in a new
  // shape).
  // Solid COLORREF fill with a black outline of 20.
  void addColorRectangle(int32_t x, int32_t y, int32_t width, int32_t height, uint32_t colorRef);
  // Fill with the bitmap of that media number, scaled from the shape unit; no visible outline.
  void addBitmapRectangle(int32_t x, int32_t y, int32_t width, int32_t height, uint16_t bitmapId);
  // Without a line style the outline is transparent, 20 wide. Without a fill style the
  // rectangle gets the default solid fill (opaque black).
  void addStyledRectangle(int32_t x, int32_t y, int32_t width, int32_t height,
                          std::unique_ptr<FlaFillStyle> fillStyle,
                          std::unique_ptr<FlaLineStyle> lineStyle = nullptr);
  // Four quadratic curves; the circle passes through (x, y) at its top and has its centre
  // at (x, y + radius). A missing fill style is replaced as above.
  void addCircle(int32_t x, int32_t y, int32_t radius, std::unique_ptr<FlaFillStyle> fillStyle);

  const std::vector<std::unique_ptr<FlaFillStyle>>& fillStyles() const { return fillStyles_; }
  const std::vector<std::unique_ptr<FlaLineStyle>>& lineStyles() const { return lineStyles_; }
  const std::vector<std::unique_ptr<FlaShapeEdge>>& edges() const { return edges_; }
  const std::vector<uint8_t>& rawBytes() const { return rawBytes_; }
  bool hasRawBytes() const { return !rawBytes_.empty(); }
  bool empty() const {
    return fillStyles_.empty() && lineStyles_.empty() && edges_.empty() && rawBytes_.empty();
  }

 private:
  void addRectangleEdges(int32_t x, int32_t y, int32_t width, int32_t height, int lineStyle, int fillStyle);

  std::vector<std::unique_ptr<FlaFillStyle>> fillStyles_;
  std::vector<std::unique_ptr<FlaLineStyle>> lineStyles_;
  std::vector<std::unique_ptr<FlaShapeEdge>> edges_;
  std::vector<uint8_t> rawBytes_;
};

}  // namespace quillora
