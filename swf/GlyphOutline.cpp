#include "swf/GlyphOutline.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>
#include <map>
#include <memory>
#include <mutex>
#include <utility>

#include "foundation/util/CodePage.h"
#include "swf/TextFont.h"

namespace quillora {

namespace {

// The characters the system gives widths but no outline for.
bool hasNoOutline(uint8_t character) {
  return character == 0x20 || character == 0x0A || character == 0x0D;
}

struct Vec {
  double x = 0;
  double y = 0;
};

Vec toUnits(const FT_Vector& v) {
  // 26.6 fixed point to the exact double.
  return {static_cast<double>(v.x) / 64.0, static_cast<double>(v.y) / 64.0};
}

Vec midpoint(Vec a, Vec b) {
  return {(a.x + b.x) * 0.5, (a.y + b.y) * 0.5};
}

// Toward zero, as outline coordinates are cut; values beyond int saturate.
int truncated(double value) {
  if (std::isnan(value)) return 0;
  if (value >= static_cast<double>(std::numeric_limits<int>::max())) return std::numeric_limits<int>::max();
  if (value <= static_cast<double>(std::numeric_limits<int>::min())) return std::numeric_limits<int>::min();
  return static_cast<int>(value);
}

// How far a quadratic piece may stray from the cubic it stands for, in outline units
// (1/1024 em at the size glyphs are read): well below what the integer coordinates keep.
constexpr double kCubicTolerance = 0.25;
constexpr int kMaxCubicPieces = 32;

Vec cubicPoint(const std::array<Vec, 4>& p, double t) {
  const double u = 1 - t;
  const double a = u * u * u, b = 3 * u * u * t, c = 3 * u * t * t, d = t * t * t;
  return {a * p[0].x + b * p[1].x + c * p[2].x + d * p[3].x,
          a * p[0].y + b * p[1].y + c * p[2].y + d * p[3].y};
}

Vec cubicTangent(const std::array<Vec, 4>& p, double t) {
  const double u = 1 - t;
  const double a = 3 * u * u, b = 6 * u * t, c = 3 * t * t;
  return {a * (p[1].x - p[0].x) + b * (p[2].x - p[1].x) + c * (p[3].x - p[2].x),
          a * (p[1].y - p[0].y) + b * (p[2].y - p[1].y) + c * (p[3].y - p[2].y)};
}

// What one character of one face at one size reads as.
struct KeptGlyph {
  bool outlined = false;
  Font::AbcWidths abc;
  int charWidth = 0;
  std::vector<OutlineContour> contours;
};

// Fonts that resolve to the same face and ask for the same em, width and style read
// the same outlines (the style decides the synthetic emboldening and slant), as long as
// the characters are of the same code page: its byte is another letter in another.
struct FaceSizeKey {
  const void* face;
  uint16_t codePage;
  int pixelsPerEm;
  int32_t width;
  int32_t weight;
  uint8_t italic;

  auto operator<=>(const FaceSizeKey&) const = default;
};

using KeptFace = std::array<std::optional<KeptGlyph>, 256>;

// A document uses a handful of faces; more than this at once means many styles, and
// starting afresh keeps the memory bounded.
constexpr size_t kMaxKeptFaces = 32;

class OutlineStore {
 public:
  static OutlineStore& instance() {
    static OutlineStore store;
    return store;
  }

  std::optional<KeptGlyph> find(const FaceSizeKey& key, uint8_t character) {
    std::lock_guard lock(mutex_);
    const auto it = faces_.find(key);
    if (it == faces_.end()) return std::nullopt;
    return (*it->second)[character];
  }

  void keep(const FaceSizeKey& key, uint8_t character, KeptGlyph glyph) {
    std::lock_guard lock(mutex_);
    auto it = faces_.find(key);
    if (it == faces_.end()) {
      if (faces_.size() >= kMaxKeptFaces) faces_.clear();
      it = faces_.emplace(key, std::make_unique<KeptFace>()).first;
    }
    (*it->second)[character] = std::move(glyph);
  }

 private:
  std::mutex mutex_;
  std::map<FaceSizeKey, std::unique_ptr<KeptFace>> faces_;
};

// Faces stay open for the whole run, so a face's address names it.
std::optional<FaceSizeKey> keyOf(const Font& font) {
  const FT_Face face = font.ftFace();
  if (!face) return std::nullopt;
  const LogFont& d = font.logFont();
  return FaceSizeKey{face, codePage().number(), font.pixelsPerEm(), d.width, d.weight, d.italic};
}

}  // namespace

GlyphOutline::~GlyphOutline() {
  font_.release();
}

bool GlyphOutline::setFont(const Font& font) {
  font_.copyFrom(font);
  return true;
}

bool GlyphOutline::setFont(const TextFont& font) {
  return setFont(font.font);
}

void GlyphOutline::beginContour() {
  current_.emplace();
  contourOpen_ = true;
}

void GlyphOutline::endContour() {
  if (!current_) return;
  contours_.push_back(std::move(*current_));
  current_.reset();
}

void GlyphOutline::addPoint(int x, int y, bool onCurve) {
  if (!current_) beginContour();
  current_->push_back({x, y, onCurve});
  ++pointCount_;
  maxX_ = std::max(maxX_, x);
  minX_ = std::min(minX_, x);
  maxY_ = std::max(maxY_, y);
  minY_ = std::min(minY_, y);
}

int GlyphOutline::advanceTotal() const {
  return static_cast<int>(static_cast<unsigned>(abc_.a) + abc_.b + static_cast<unsigned>(abc_.c));
}

bool GlyphOutline::isDrawn() const {
  return !contours_.empty() && (advanceTotal() != 0 || codePage().isMark(character_));
}

bool GlyphOutline::readGlyph(uint8_t character) {
  character_ = character;
  current_.reset();
  pointCount_ = 0;
  maxX_ = maxY_ = kInitialMax;
  minX_ = minY_ = kInitialMin;

  const std::optional<FaceSizeKey> key = keyOf(font_);
  if (key) {
    if (std::optional<KeptGlyph> kept = OutlineStore::instance().find(*key, character)) {
      abc_ = kept->abc;
      charWidth_ = kept->charWidth;
      for (const OutlineContour& contour : kept->contours) {
        beginContour();
        for (const OutlinePoint& p : contour) addPoint(p.x, p.y, p.onCurve);
        endContour();
      }
      return kept->outlined;
    }
  }

  const size_t before = contours_.size();
  const bool outlined = readFromFace(character);
  if (key) {
    KeptGlyph glyph;
    glyph.outlined = outlined;
    glyph.abc = abc_;
    glyph.charWidth = charWidth_;
    glyph.contours.assign(contours_.begin() + static_cast<std::ptrdiff_t>(before), contours_.end());
    OutlineStore::instance().keep(*key, character, std::move(glyph));
  }
  return outlined;
}

bool GlyphOutline::readFromFace(uint8_t character) {
  abc_ = font_.getCharAbcWidths(character);
  charWidth_ = font_.getCharWidth(character);
  if (hasNoOutline(character)) return true;
  // Loaded after the widths: they use the face's glyph slot too.
  const FT_GlyphSlot slot = font_.loadGlyph(character);
  if (!slot) return false;
  addOutline(slot->outline);
  return true;
}

void GlyphOutline::addOutline(const FT_Outline& outline) {
  auto point = [&](int i) { return toUnits(outline.points[i]); };
  auto tag = [&](int i) { return FT_CURVE_TAG(outline.tags[i]); };
  auto add = [&](Vec p, bool onCurve) { addPoint(truncated(p.x), truncated(p.y), onCurve); };
  // A quadratic spline given by its control points and end point: each control, then
  // the midpoint to the next control, or the end after the last one.
  auto addSpline = [&](const std::vector<Vec>& controls, Vec end) {
    for (size_t i = 0; i < controls.size(); ++i) {
      add(controls[i], false);
      add(i + 1 < controls.size() ? midpoint(controls[i], controls[i + 1]) : end, true);
    }
  };
  // A cubic from the pen as quadratic pieces, as many as keep them within the tolerance:
  // the midpoint approximation strays by about sqrt(3)/36 of the third difference, which
  // shrinks with the cube of the number of pieces.
  auto addCubic = [&](const std::array<Vec, 4>& p) {
    const double dx = p[3].x - 3 * p[2].x + 3 * p[1].x - p[0].x;
    const double dy = p[3].y - 3 * p[2].y + 3 * p[1].y - p[0].y;
    const double error = std::sqrt(3.0) / 36.0 * std::hypot(dx, dy);
    const double wanted = std::ceil(std::cbrt(error / kCubicTolerance));
    const int pieces = std::isfinite(wanted)
                           ? std::clamp(static_cast<int>(std::min(wanted, 1e6)), 1, kMaxCubicPieces)
                           : kMaxCubicPieces;
    for (int k = 0; k < pieces; ++k) {
      const double t0 = static_cast<double>(k) / pieces;
      const double t1 = static_cast<double>(k + 1) / pieces;
      const double h = (t1 - t0) / 3;
      const Vec q0 = k == 0 ? p[0] : cubicPoint(p, t0);
      const Vec q3 = k + 1 == pieces ? p[3] : cubicPoint(p, t1);
      const Vec d0 = cubicTangent(p, t0);
      const Vec d1 = cubicTangent(p, t1);
      const Vec q1{q0.x + h * d0.x, q0.y + h * d0.y};
      const Vec q2{q3.x - h * d1.x, q3.y - h * d1.y};
      const Vec control{(3 * (q1.x + q2.x) - q0.x - q3.x) / 4, (3 * (q1.y + q2.y) - q0.y - q3.y) / 4};
      add(control, false);
      add(q3, true);
    }
  };

  int first = 0;
  for (int k = 0; k < outline.n_contours; ++k) {
    const int last = outline.contours[k];
    if (last < first || last >= outline.n_points) break;

    // The contour starts on its first on-curve point: the first point, else the last,
    // else the midpoint between those two controls.
    Vec start;
    int from = first;
    int to = last;
    if (tag(first) == FT_CURVE_TAG_ON) {
      start = point(first);
      from = first + 1;
    } else if (tag(last) == FT_CURVE_TAG_ON) {
      start = point(last);
      to = last - 1;
    } else {
      start = midpoint(point(first), point(last));
    }

    beginContour();
    add(start, true);
    Vec pen = start;
    std::vector<Vec> controls;
    for (int i = from; i <= to; ++i) {
      const int t = tag(i);
      if (t == FT_CURVE_TAG_ON) {
        if (controls.empty()) {
          add(point(i), true);
        } else {
          addSpline(controls, point(i));
          controls.clear();
        }
        pen = point(i);
      } else if (t == FT_CURVE_TAG_CUBIC && controls.empty() && i + 1 <= to &&
                 tag(i + 1) == FT_CURVE_TAG_CUBIC) {
        // Two cubic controls, then the end point, or the start when the contour closes.
        const Vec end = i + 2 <= to ? point(i + 2) : start;
        addCubic({pen, point(i), point(i + 1), end});
        pen = end;
        i += 2;
      } else {
        // Conic controls; a stray cubic control is taken as one too.
        controls.push_back(point(i));
      }
    }
    if (!controls.empty()) addSpline(controls, start);
    // Every contour is closed explicitly.
    add(start, true);
    endContour();
    first = last + 1;
  }
}

}  // namespace quillora
