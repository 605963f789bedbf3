#include "foundation/ui/Font.h"

#include FT_BBOX_H
#include FT_ADVANCES_H
#include FT_OUTLINE_H
#include FT_SYNTHESIS_H

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <limits>

#include "foundation/ui/FallbackFaces.h"
#include "foundation/ui/FontRecord.h"
#include "foundation/util/CodePage.h"

namespace quillora {

namespace {

// Cell height used for a description of height 0 ("any size"), as the system's font
// mapper does.
constexpr int kDefaultCellHeight = 16;

// Double to int, truncating toward zero; values beyond int saturate instead of being
// undefined (a height read from a file can be anything).
int truncToInt(double value) {
  if (std::isnan(value)) return 0;
  if (value >= static_cast<double>(std::numeric_limits<int>::max())) return std::numeric_limits<int>::max();
  if (value <= static_cast<double>(std::numeric_limits<int>::min())) return std::numeric_limits<int>::min();
  return static_cast<int>(value);
}

// x + 0.5 truncated toward zero, the rounding every metric uses.
int rnd(double x) {
  return truncToInt(x + 0.5);
}

// a * b / c rounded half away from zero, in 64 bits.
int64_t mulDiv64(int64_t a, int64_t b, int64_t c) {
  if (c == 0) return -1;
  const int64_t product = a * b;
  const bool negative = (product < 0) != (c < 0);
  const int64_t quotient = (std::llabs(product) + std::llabs(c) / 2) / std::llabs(c);
  return negative ? -quotient : quotient;
}

size_t faceNameLength(const LogFont& d) {
  return strnlen(d.faceName.data(), LogFont::kFaceNameSize);
}

}  // namespace

Font::Font() {
  // The stock GUI font's description with Arial as its face.
  LogFont d;
  d.height = -11;
  d.weight = 400;
  std::memcpy(d.faceName.data(), "Arial", 6);
  recreate(d);
  setSize(12);
}

Font::~Font() {
  release();
}

bool Font::release() {
  selection_.reset();
  return true;
}

Font& Font::copyFrom(const Font& other) {
  description_ = other.description_;
  recreate(description_);
  return *this;
}

bool Font::setLogFont(const LogFont& description) {
  LogFont copy = description;
  copy.faceName[LogFont::kFaceNameSize - 1] = '\0';
  return recreate(copy);
}

void Font::getLogFontFields(FontRecord& record) const {
  record = FontRecord::fromLogFont(description_);
}

bool Font::setFromRecord(std::string_view faceName, const FontRecord& record) {
  // Description and drawn face change together: a record asking for a font that cannot be
  // drawn (a damaged project file) leaves the current font whole.
  LogFont copy = description_;
  record.applyTo(copy);
  if (faceName.size() < LogFont::kFaceNameSize) {
    copy.faceName.fill('\0');
    std::memcpy(copy.faceName.data(), faceName.data(), faceName.size());
  }
  recreate(copy);
  return true;
}

bool Font::setFaceName(std::string_view faceName) {
  if (faceName.size() >= LogFont::kFaceNameSize) return false;
  LogFont copy = description_;
  copy.faceName.fill('\0');
  std::memcpy(copy.faceName.data(), faceName.data(), faceName.size());
  return recreate(copy);
}

bool Font::setSize(int size) {
  const int64_t height = -mulDiv64(size, kDotsPerInch, 96);
  if (height < std::numeric_limits<int32_t>::min() || height > std::numeric_limits<int32_t>::max())
    return false;
  LogFont copy = description_;
  copy.height = static_cast<int32_t>(height);
  return recreate(copy);
}

int Font::getSize() const {
  return truncToInt(0.5 - static_cast<double>(description_.height) * 96 / kDotsPerInch);
}

bool Font::setBold(bool bold) {
  description_.weight = bold ? 700 : 400;
  return recreate(description_);
}

bool Font::setItalic(uint8_t italic) {
  description_.italic = italic;
  return recreate(description_);
}

bool Font::isSameStyle(const Font& other) const {
  const std::string_view mine(description_.faceName.data(), faceNameLength(description_));
  const std::string_view theirs(other.description_.faceName.data(), faceNameLength(other.description_));
  return codePage().equalsIgnoreCase(mine, theirs) && description_.weight == other.description_.weight &&
         description_.italic == other.description_.italic;
}

const char* Font::getStyleText() const {
  if (isBold() && isItalic()) return "Bold Italic";
  if (isBold()) return "Bold";
  if (isItalic()) return "Italic";
  return "Regular";
}

std::unique_ptr<Font::Selection> Font::select(const LogFont& d) {
  const std::string_view name(d.faceName.data(), faceNameLength(d));
  auto match = FontFace::resolve(name, d.weight, d.italic != 0);
  if (!match) return nullptr;
  const FaceMetrics& m = match->face->metrics();

  // A negative height asks for an em of that many pixels; a positive one for a cell
  // (ascent plus descent) of that height, which the face's proportions turn into an em.
  int64_t pixelsPerEm;
  if (d.height < 0) {
    pixelsPerEm = -static_cast<int64_t>(d.height);
  } else {
    const int cellUnits = m.winAscent + m.winDescent > 0 ? m.winAscent + m.winDescent : m.unitsPerEm;
    pixelsPerEm = mulDiv64(m.unitsPerEm, d.height > 0 ? d.height : kDefaultCellHeight, cellUnits);
  }
  pixelsPerEm = std::max<int64_t>(pixelsPerEm, 1);
  if (pixelsPerEm > kMaxPixelsPerEm) return nullptr;

  // A non-zero width asks for that average character width: the glyphs are stretched.
  double horizontalScale = 1.0;
  if (d.width != 0 && m.averageCharWidth > 0) {
    const int64_t width = std::llabs(static_cast<int64_t>(d.width));
    if (width > kMaxPixelsPerEm) return nullptr;
    horizontalScale =
        static_cast<double>(width) / (static_cast<double>(m.averageCharWidth) * pixelsPerEm / m.unitsPerEm);
  }

  auto selection = std::make_unique<Selection>();
  selection->match = std::move(*match);
  selection->pixelsPerEm = static_cast<int>(pixelsPerEm);
  selection->horizontalScale = horizontalScale;
  return selection;
}

bool Font::recreate(const LogFont& description) {
  auto selection = select(description);
  if (!selection) return false;
  selection_ = std::move(selection);
  description_ = description;
  return true;
}

int Font::ascentPixels() const {
  if (!selection_) return 0;
  const FaceMetrics& m = selection_->match.face->metrics();
  return rnd(static_cast<double>(m.winAscent) * selection_->pixelsPerEm / m.unitsPerEm);
}

int Font::descentPixels() const {
  if (!selection_) return 0;
  const FaceMetrics& m = selection_->match.face->metrics();
  return rnd(static_cast<double>(m.winDescent) * selection_->pixelsPerEm / m.unitsPerEm);
}

// The line gap beyond what the Windows ascent and descent already cover.
int Font::externalLeadingPixels() const {
  if (!selection_) return 0;
  const FaceMetrics& m = selection_->match.face->metrics();
  const int gapUnits = m.hheaLineGap - ((m.winAscent + m.winDescent) - (m.hheaAscender - m.hheaDescender));
  if (gapUnits <= 0) return 0;
  return rnd(static_cast<double>(gapUnits) * selection_->pixelsPerEm / m.unitsPerEm);
}

int Font::getAscent() const {
  return rnd(ascentPixels() * verticalScale_);
}

int Font::getHeight() const {
  return rnd((ascentPixels() + descentPixels()) * verticalScale_);
}

Font::GlyphSource Font::glyphSource(int code) const {
  const FontFace::Match& own = selection_->match;
  const auto byte = static_cast<uint8_t>(code);
  if (const unsigned index = own.face->glyphIndex(byte)) return {&own, index};
  // Control codes and the code page's undefined bytes are no letters, and a face mapped by
  // symbol codes draws symbols, not letters: those keep the face's missing glyph.
  const char32_t letter = codePage().toUnicode(byte);
  const FT_CharMap map = own.face->face()->charmap;
  if (letter < 0x20 || (letter >= 0x7F && letter < 0xA0) || letter == 0xFFFD || !map ||
      map->encoding != FT_ENCODING_UNICODE)
    return {&own, 0};
  const std::string_view family(description_.faceName.data(), faceNameLength(description_));
  if (const FontFace::Match* other =
          FallbackFaces::faceFor(letter, family, description_.weight, description_.italic != 0))
    return {other, other->face->glyphIndex(byte)};
  return {&own, 0};
}

Font::AbcWidths Font::getCharAbcWidths(int code) const {
  AbcWidths abc;
  if (!selection_) return abc;
  const GlyphSource source = glyphSource(code);
  FontFace& fontFace = *source.match->face;
  FT_Face face = fontFace.face();
  const FaceMetrics& m = fontFace.metrics();
  const double scale =
      static_cast<double>(selection_->pixelsPerEm) / m.unitsPerEm * selection_->horizontalScale;
  const unsigned index = source.index;

  FT_Fixed advanceUnits = 0;
  if (FT_Get_Advance(face, index, FT_LOAD_NO_SCALE, &advanceUnits) != 0) advanceUnits = 0;
  const int advance = rnd(static_cast<double>(advanceUnits) * scale);

  // The black box from the unscaled outline; the stretch is applied here, so whatever
  // transform the shared face carries is set aside for the load and put back after it.
  FT_Matrix transform;
  FT_Vector shift;
  FT_Get_Transform(face, &transform, &shift);
  FT_Set_Transform(face, nullptr, nullptr);
  if (FT_Load_Glyph(face, index, FT_LOAD_NO_SCALE) == 0 && face->glyph->format == FT_GLYPH_FORMAT_OUTLINE &&
      face->glyph->outline.n_points > 0) {
    FT_BBox box;
    FT_Outline_Get_BBox(&face->glyph->outline, &box);
    const int left = truncToInt(std::floor(static_cast<double>(box.xMin) * scale));
    const int right = truncToInt(std::ceil(static_cast<double>(box.xMax) * scale));
    abc.a = left;
    abc.b = static_cast<unsigned>(std::max(0, right - left));
  }
  FT_Set_Transform(face, &transform, &shift);
  abc.c = advance - abc.a - static_cast<int>(abc.b);
  return abc;
}

int Font::getCharWidth(int code) const {
  const AbcWidths abc = getCharAbcWidths(code);
  const unsigned total = static_cast<unsigned>(abc.a) + abc.b + static_cast<unsigned>(abc.c);
  return rnd(total * verticalScale_);
}

int Font::getCharBlackWidth(int code) const {
  return rnd(getCharAbcWidths(code).b * verticalScale_);
}

int Font::getCharAdvanceEm(int code) const {
  const AbcWidths abc = getCharAbcWidths(code);
  const unsigned total = static_cast<unsigned>(abc.a) + abc.b + static_cast<unsigned>(abc.c);
  return rnd(total * verticalScale_ * 1024 / getSize());
}

int Font::emMetric(int metricPixels) const {
  const int cellHeight = rnd((ascentPixels() + descentPixels()) * verticalScale_);
  return rnd((metricPixels * verticalScale_ + 0.5) * 1024 / cellHeight);
}

int Font::getAscentEm() const {
  return emMetric(ascentPixels());
}

int Font::getDescentEm() const {
  return emMetric(descentPixels());
}

int Font::getLeadingEm() const {
  return emMetric(externalLeadingPixels());
}

unsigned Font::glyphIndex(int code) const {
  return selection_ ? selection_->match.face->glyphIndex(static_cast<uint8_t>(code)) : 0;
}

FT_Face Font::ftFace() const {
  return selection_ ? sized(*selection_->match.face) : nullptr;
}

const FontFace* Font::faceOf(int code) const {
  return selection_ ? glyphSource(code).match->face.get() : nullptr;
}

FT_Face Font::sized(FontFace& fontFace) const {
  FT_Face face = fontFace.sizedTo(selection_->pixelsPerEm);
  // The face is shared by every font of the same file: set this font's stretch each time.
  if (selection_->horizontalScale != 1.0) {
    FT_Matrix stretch{static_cast<FT_Fixed>(std::lround(selection_->horizontalScale * 0x10000)), 0, 0,
                      0x10000};
    FT_Set_Transform(face, &stretch, nullptr);
  } else {
    FT_Set_Transform(face, nullptr, nullptr);
  }
  return face;
}

FT_GlyphSlot Font::loadGlyph(int code) const {
  if (!selection_) return nullptr;
  const GlyphSource source = glyphSource(code);
  FT_Face face = sized(*source.match->face);
  if (FT_Load_Glyph(face, source.index, FT_LOAD_NO_HINTING | FT_LOAD_NO_BITMAP) != 0) return nullptr;
  FT_GlyphSlot slot = face->glyph;
  if (slot->format != FT_GLYPH_FORMAT_OUTLINE) return nullptr;
  if (source.match->syntheticBold) FT_GlyphSlot_Embolden(slot);
  if (source.match->syntheticItalic) FT_GlyphSlot_Oblique(slot);
  return slot;
}

std::string Font::fontFile() const {
  return selection_ ? selection_->match.face->file() : std::string();
}

std::string Font::resolvedFamily() const {
  return selection_ ? selection_->match.face->familyName() : std::string();
}

}  // namespace quillora
