#pragma once
#include <cstdint>
#include <optional>
#include <vector>

#include "foundation/ui/Font.h"

namespace quillora {

class TextFont;

// One point of a glyph outline in units of the font at its em size (the 1024-unit em of
// SWF fonts when read at size 1024), y growing upwards, the origin on the baseline.
struct OutlinePoint {
  int x = 0;
  int y = 0;
  bool onCurve = true;

  bool operator==(const OutlinePoint&) const = default;
};

using OutlineContour = std::vector<OutlinePoint>;

// Reads one character's outline as closed contours of on-curve and off-curve points.
// Quadratic splines keep their control points, with an on-curve midpoint between two
// controls in a row; cubic curves are split into quadratic pieces. Every contour starts
// with its start point and ends with it again.
//
// A reader serves one character: construct, set the font, read, query. Outlines and widths
// are kept per face, size and character for the whole run, since a movie asks for the
// same glyphs of the same font again and again.
class GlyphOutline {
 public:
  // Extremes start here, so that the first point sets them.
  static constexpr int kInitialMax = 0;
  static constexpr int kInitialMin = 65535;

  GlyphOutline() = default;
  ~GlyphOutline();
  GlyphOutline(const GlyphOutline&) = delete;
  GlyphOutline& operator=(const GlyphOutline&) = delete;

  // Copies the font. Always true.
  bool setFont(const Font& font);
  bool setFont(const TextFont& font);
  const Font& font() const { return font_; }

  // Fills the widths, then the contours and extremes. The blank, line feed and carriage
  // return have widths only. False when the face gives no outline for the character
  // (bitmap-only faces). Contours read earlier stay.
  bool readGlyph(uint8_t character);

  // Appends the contours of a FreeType outline (26.6 units, y up). Conic points become
  // control points with midpoints between them; cubic segments become quadratic pieces.
  void addOutline(const FT_Outline& outline);

  // A new empty current contour.
  void beginContour();
  // Appends to the current contour (beginning one when there is none), counts the point
  // and widens the extremes.
  void addPoint(int x, int y, bool onCurve);

  // A + B + C of the character read: its advance.
  int advanceTotal() const;
  // Whether the character read is drawn: it has contours, and it advances the pen or is a
  // mark of the code page that stands over the letter before it. Any other character
  // whose widths sum to 0 draws nothing, even with an outline.
  bool isDrawn() const;
  const Font::AbcWidths& abcWidths() const { return abc_; }
  // Font::getCharWidth of the character read, taken with its outline so that a font tag
  // does not measure each glyph twice.
  int charWidth() const { return charWidth_; }

  const std::vector<OutlineContour>& contours() const { return contours_; }
  int maxX() const { return maxX_; }
  int minX() const { return minX_; }
  int maxY() const { return maxY_; }
  int minY() const { return minY_; }
  int pointCount() const { return pointCount_; }
  bool contourOpen() const { return contourOpen_; }

 private:
  // Moves the current contour to the finished ones.
  void endContour();
  // Reads the character from the face, bypassing the kept outlines.
  bool readFromFace(uint8_t character);

  std::optional<OutlineContour> current_;
  std::vector<OutlineContour> contours_;
  int maxX_ = kInitialMax;
  int minX_ = kInitialMin;
  int maxY_ = kInitialMax;
  int minY_ = kInitialMin;
  int pointCount_ = 0;
  bool contourOpen_ = false;
  Font font_;
  Font::AbcWidths abc_;
  int charWidth_ = 0;
  uint8_t character_ = 0;
};

}  // namespace quillora
