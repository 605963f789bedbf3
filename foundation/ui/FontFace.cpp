/*
 * Turns a code-page family name, weight and slant into an open FreeType face, and serves metrics,
 * glyph indices and sized faces from it. A request goes through resolve(), which asks fontconfig
 * for the nearest font and hands its file and index to open(). Two process-wide maps back this:
 * one remembers answers by request, the other holds open faces by file and index, so different
 * requests can share one face. Because the face is shared, the size made active by sizedTo() is
 * shared too.
 */
#include "foundation/ui/FontFace.h"

#include <fontconfig/fontconfig.h>

#include FT_SFNT_NAMES_H
#include FT_SIZES_H
#include FT_TRUETYPE_TABLES_H

#include <algorithm>
#include <utility>

#include "foundation/ui/FacePattern.h"
#include "foundation/util/CodePage.h"

namespace quillora {

// The one FreeType library of the process. Faces hold it, so it is closed only after
// the last face, whatever the order of static destruction.
class FreeTypeLibrary {
 public:
  static std::shared_ptr<FreeTypeLibrary> instance() {
    // Initialised once; if FreeType fails to start, the null is kept for the rest of the run and
    // each open() of a face not yet cached returns null.
    static std::shared_ptr<FreeTypeLibrary> library = [] {
      std::shared_ptr<FreeTypeLibrary> made(new FreeTypeLibrary);
      return made->handle_ ? made : nullptr;
    }();
    return library;
  }
  ~FreeTypeLibrary() {
    if (handle_) FT_Done_FreeType(handle_);
  }
  FT_Library handle() const { return handle_; }

 private:
  FreeTypeLibrary() {
    if (FT_Init_FreeType(&handle_) != 0) handle_ = nullptr;
  }
  FT_Library handle_ = nullptr;
};

namespace {

// More sizes than this in one face means a document uses many text sizes; dropping
// the idle ones keeps memory bounded while the common few stay warm.
constexpr size_t kMaxCachedSizes = 32;

// Maps each byte through the active code page and writes one to three UTF-8 bytes, which covers
// code points up to 0xFFFF. For example, U+00E9 becomes C3 A9 and U+20AC becomes E2 82 AC.
std::string toUtf8(std::string_view text) {
  std::string out;
  const CodePage& page = codePage();
  for (char c : text) {
    const char32_t cp = page.toUnicode(static_cast<uint8_t>(c));
    if (cp < 0x80) {
      out += static_cast<char>(cp);
    } else if (cp < 0x800) {
      out += static_cast<char>(0xC0 | (cp >> 6));
      out += static_cast<char>(0x80 | (cp & 0x3F));
    } else {
      out += static_cast<char>(0xE0 | (cp >> 12));
      out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
      out += static_cast<char>(0x80 | (cp & 0x3F));
    }
  }
  return out;
}

// The family's bytes are letters of the code page: another code page's are others.
struct MatchKey {
  uint16_t codePage;
  std::string family;  // lower case
  int weight;
  bool italic;
  auto operator<=>(const MatchKey&) const = default;
};

std::map<MatchKey, std::optional<FontFace::Match>>& matchCache() {
  static std::map<MatchKey, std::optional<FontFace::Match>> cache;
  return cache;
}

// Faces stay open for the whole run once used: reopening a file for every temporary
// font copy would cost far more than the memory they hold, and their number is bounded
// by the fonts installed.
std::map<std::pair<std::string, int>, std::shared_ptr<FontFace>>& faceCache() {
  static std::map<std::pair<std::string, int>, std::shared_ptr<FontFace>> cache;
  return cache;
}

FaceMetrics readMetrics(FT_Face face) {
  FaceMetrics m;
  m.unitsPerEm = face->units_per_EM;
  const auto* os2 = static_cast<const TT_OS2*>(FT_Get_Sfnt_Table(face, FT_SFNT_OS2));
  const auto* hhea = static_cast<const TT_HoriHeader*>(FT_Get_Sfnt_Table(face, FT_SFNT_HHEA));
  if (hhea) {
    m.hheaAscender = hhea->Ascender;
    m.hheaDescender = hhea->Descender;
    m.hheaLineGap = hhea->Line_Gap;
  } else {
    m.hheaAscender = face->ascender;
    m.hheaDescender = face->descender;
    // The height spans line to line, so what exceeds ascent plus descent is the gap: height 1100,
    // ascender 800 and descender -200 give 100.
    m.hheaLineGap = std::max(0, face->height - (face->ascender - face->descender));
  }
  // FreeType marks a missing OS/2 table with version 0xFFFF. A table whose Windows ascent and
  // descent are both zero is passed over as well, since it would give lines no height.
  if (os2 && os2->version != 0xFFFF && os2->usWinAscent + os2->usWinDescent > 0) {
    m.winAscent = os2->usWinAscent;
    m.winDescent = os2->usWinDescent;
  } else {
    m.winAscent = m.hheaAscender;
    // The sign flips because winDescent counts downwards as positive: a descender of -200 becomes
    // 200.
    m.winDescent = -m.hheaDescender;
  }
  if (os2 && os2->version != 0xFFFF) m.averageCharWidth = std::max<int>(0, os2->xAvgCharWidth);
  // Faces that are not scalable may report no em size; the floor of 1 keeps the value usable as a
  // divisor.
  if (m.unitsPerEm <= 0) m.unitsPerEm = std::max(1, m.winAscent + m.winDescent);
  return m;
}

}  // namespace

FontFace::FontFace(std::shared_ptr<FreeTypeLibrary> library, FT_Face face, std::string file)
    : library_(std::move(library)), face_(face), file_(std::move(file)), metrics_(readMetrics(face)) {
  // Unicode is preferred. Only when it cannot be selected and a Microsoft symbol map can does
  // symbolMap_ become true, which switches glyphIndex() to its other lookup.
  if (!face_->charmap || face_->charmap->encoding != FT_ENCODING_UNICODE) {
    if (FT_Select_Charmap(face_, FT_ENCODING_UNICODE) != 0 &&
        FT_Select_Charmap(face_, FT_ENCODING_MS_SYMBOL) == 0) {
      symbolMap_ = true;
    }
  }
}

FontFace::~FontFace() {
  // The sizes belong to the face, so they are released first; after FT_Done_Face their handles
  // would be dangling.
  for (auto& [ppem, size] : sizes_) FT_Done_Size(size);
  FT_Done_Face(face_);
}

std::shared_ptr<FontFace> FontFace::open(const std::string& file, int index) {
  auto& cache = faceCache();
  const auto key = std::make_pair(file, index);
  if (auto it = cache.find(key); it != cache.end()) return it->second;
  auto library = FreeTypeLibrary::instance();
  if (!library) return nullptr;
  FT_Face face = nullptr;
  // A failure is not stored in this cache, so a later call for the same file tries again.
  if (FT_New_Face(library->handle(), file.c_str(), index, &face) != 0) return nullptr;
  std::shared_ptr<FontFace> made(new FontFace(std::move(library), face, file));
  cache.emplace(key, made);
  return made;
}

std::optional<FontFace::Match> FontFace::resolve(std::string_view family, int weight, bool italic) {
  const CodePage& page = codePage();
  MatchKey key{page.number(), {}, weight, italic};
  // Lowercasing by the code page's rules lets "Arial" and "ARIAL" share one entry. The fontconfig
  // pattern is still built from the name as given.
  for (char c : family) key.family += static_cast<char>(page.toLower(static_cast<uint8_t>(c)));
  auto& cache = matchCache();
  if (auto it = cache.find(key); it != cache.end()) return it->second;

  std::optional<Match> result;
  FcPattern* pattern = facePattern(toUtf8(family), weight, italic);
  if (pattern) {
    FcResult outcome = FcResultNoMatch;
    FcPattern* found = FcFontMatch(nullptr, pattern, &outcome);
    if (found) {
      FcChar8* file = nullptr;
      int index = 0;
      // The file string belongs to the found pattern, so it must be used before that pattern is
      // destroyed. The index stays 0 when the pattern carries none.
      if (FcPatternGetString(found, FC_FILE, 0, &file) == FcResultMatch) {
        FcPatternGetInteger(found, FC_INDEX, 0, &index);
        if (auto face = open(reinterpret_cast<const char*>(file), index))
          result = styledAsAsked(std::move(face), found, italic);
      }
      FcPatternDestroy(found);
    }
    FcPatternDestroy(pattern);
  }
  // An empty result is stored too, so a name that found nothing is not searched for again during
  // the run.
  cache.emplace(std::move(key), result);
  return result;
}

std::string FontFace::listedFamily(std::string_view family, int weight, bool italic) {
  const std::string utf8 = toUtf8(family);
  bool installed = false;
  if (!utf8.empty()) {
    if (FcPattern* pattern = FcPatternCreate()) {
      FcPatternAddString(pattern, FC_FAMILY, reinterpret_cast<const FcChar8*>(utf8.c_str()));
      if (FcObjectSet* fields = FcObjectSetBuild(FC_FAMILY, nullptr)) {
        if (FcFontSet* fonts = FcFontList(nullptr, pattern, fields)) {
          installed = fonts->nfont > 0;
          FcFontSetDestroy(fonts);
        }
        FcObjectSetDestroy(fields);
      }
      FcPatternDestroy(pattern);
    }
  }
  if (installed) return utf8;
  const std::optional<Match> standIn = resolve(family, weight, italic);
  return standIn && standIn->face ? standIn->face->familyName() : std::string();
}

std::string FontFace::familyName() const {
  return face_->family_name ? face_->family_name : "";
}

unsigned FontFace::glyphIndex(uint8_t code) const {
  if (symbolMap_) {
    // Symbol fonts usually place their glyphs from 0xF000 up, so code 0x41 is tried at 0xF041
    // first and at plain 0x41 only if that gives glyph 0.
    if (const FT_UInt index = FT_Get_Char_Index(face_, 0xF000u + code)) return index;
    return FT_Get_Char_Index(face_, code);
  }
  return FT_Get_Char_Index(face_, codePage().toUnicode(code));
}

// The returned face is the shared one, so the chosen size holds only until another call activates
// a different one; finish with it before asking again.
FT_Face FontFace::sizedTo(int pixelsPerEm) {
  if (auto it = sizes_.find(pixelsPerEm); it != sizes_.end()) {
    if (face_->size != it->second) FT_Activate_Size(it->second);
    return face_;
  }
  if (sizes_.size() >= kMaxCachedSizes) {
    // Every cached size goes at once, so a 33rd distinct size starts the cache afresh as its
    // single entry.
    for (auto& [ppem, size] : sizes_) FT_Done_Size(size);
    sizes_.clear();
  }
  FT_Size size = nullptr;
  if (FT_New_Size(face_, &size) == 0) {
    // FT_Set_Pixel_Sizes changes whichever size is active, so the new one must be activated first
    // or a cached size would be altered. The width of 0 means the same as the height.
    FT_Activate_Size(size);
    FT_Set_Pixel_Sizes(face_, 0, static_cast<FT_UInt>(pixelsPerEm));
    sizes_.emplace(pixelsPerEm, size);
  }
  return face_;
}

}  // namespace quillora
