#pragma once
#include <memory>
#include <string>
#include <string_view>

#include "foundation/ui/FontFace.h"
#include "foundation/ui/LogFont.h"

namespace quillora {

struct FontRecord;

// The one font type of the program: a font description coupled with the face it
// selects, so that any part can ask for size, style and metrics without a window.
//
// Sizes are em heights in pixels of a 96-dpi screen whatever the real screen is: a text
// size of 12 is an em of 12 pixels. The metrics are those the classic text metrics give
// for the face: ascent and descent from the OS/2 Windows values, advances from the
// horizontal metrics, all scaled to the em and rounded half up. A letter the face has no
// glyph for is measured and drawn from the installed face desktop text takes it from
// (FallbackFaces), at the same em.
//
// A Font owns its selection and is copied only through copyFrom.
class Font {
 public:
  // Logical units are 96-dpi pixels on every screen, so the vertical scale is 1.
  static constexpr int kDotsPerInch = 96;
  // Larger ems than this are refused as a font that cannot be created.
  static constexpr int kMaxPixelsPerEm = 16384;

  // Character widths of one character in pixels: A from the origin to the left of the
  // black box, B the black box, C from its right to the next origin. A + B + C is the
  // advance.
  struct AbcWidths {
    int a = 0;
    unsigned b = 0;
    int c = 0;
  };

  // Arial, regular, size 12.
  Font();
  ~Font();
  Font(const Font&) = delete;
  Font& operator=(const Font&) = delete;

  // Lets the face go; a released font answers every metric with 0. Always true.
  bool release();

  // Takes the other font's whole description and recreates the font. When that fails
  // the description is the other's while the previous face stays selected.
  Font& copyFrom(const Font& other);

  // On success the description becomes a copy of the given one; false (nothing
  // changed) when no font can be made from it.
  bool setLogFont(const LogFont& description);
  const LogFont& logFont() const { return description_; }

  void getLogFontFields(FontRecord& record) const;
  // Takes the record's fields with the face name; true even when the font they ask for
  // cannot be drawn, which keeps the current font.
  bool setFromRecord(std::string_view faceName, const FontRecord& record);

  // Refuses (false, nothing changed) names of more than 31 characters, which the
  // description cannot hold, and names no font can be made for.
  bool setFaceName(std::string_view faceName);
  const char* getFaceName() const { return description_.faceName.data(); }

  bool setSize(int size);
  // The em height rounded half up; a positive (cell) height gives a negative size.
  int getSize() const;

  bool isBold() const { return description_.weight >= 700; }
  // Stores weight 700 or 400, then recreates the font; false when that fails, the
  // description then no longer matching the selected face.
  bool setBold(bool bold);
  bool isItalic() const { return description_.italic != 0; }
  bool setItalic(uint8_t italic);

  // Same face name ignoring case, same weight and italic; size is not compared.
  bool isSameStyle(const Font& other) const;
  // "Regular", "Bold", "Italic" or "Bold Italic".
  const char* getStyleText() const;

  int getAscent() const;
  int getHeight() const;
  // Characters are code-page bytes: the low byte of the code is used.
  int getCharWidth(int code) const;
  int getCharBlackWidth(int code) const;
  int getCharAdvanceEm(int code) const;
  // Metrics in a 1024-unit em square, the unit of the SWF glyph outlines.
  int getAscentEm() const;
  int getDescentEm() const;
  int getLeadingEm() const;

  // What the glyph-outline code works with.
  AbcWidths getCharAbcWidths(int code) const;
  double verticalScale() const { return verticalScale_; }
  int pixelsPerEm() const { return selection_ ? selection_->pixelsPerEm : 0; }
  // The character's glyph in the selected face; 0 where that has none.
  unsigned glyphIndex(int code) const;
  // The selected FreeType face at this font's em size, with the horizontal stretch of a non-zero
  // description width set as its transform. Null after release.
  FT_Face ftFace() const;
  // The face that draws the character: the selected one, or the one its letter is taken
  // from where that has no glyph for it. Null after release.
  const FontFace* faceOf(int code) const;
  // The horizontal stretch of a non-zero description width; 1 without.
  double horizontalScale() const { return selection_ ? selection_->horizontalScale : 1.0; }
  // Loads the character's unhinted outline at this font's size from the face that draws
  // it (emboldened or slanted when the face stands in for a missing style). Null when the face has no outline
  // for it, as bitmap-only fonts have none. The slot is the face's: it holds the outline
  // until the next glyph or width query on any font of the same face.
  FT_GlyphSlot loadGlyph(int code) const;
  // The file and family that the face name resolved to.
  std::string fontFile() const;
  std::string resolvedFamily() const;

 private:
  // The face a description selects, at its em size.
  struct Selection {
    FontFace::Match match;
    int pixelsPerEm = 0;
    double horizontalScale = 1.0;
  };

  // Where a character's glyph comes from: a face and the glyph's index in it (0, the
  // missing glyph, where no face has one).
  struct GlyphSource {
    const FontFace::Match* match = nullptr;
    unsigned index = 0;
  };

  static std::unique_ptr<Selection> select(const LogFont& description);
  // Needs a selection.
  GlyphSource glyphSource(int code) const;
  // The face at this font's em size with this font's stretch.
  FT_Face sized(FontFace& face) const;
  bool recreate(const LogFont& description);
  int ascentPixels() const;
  int descentPixels() const;
  int externalLeadingPixels() const;
  int emMetric(int metricPixels) const;

  LogFont description_;
  std::unique_ptr<Selection> selection_;
  double verticalScale_ = 96.0 / kDotsPerInch;
};

}  // namespace quillora
