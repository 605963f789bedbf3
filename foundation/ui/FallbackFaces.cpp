#include "foundation/ui/FallbackFaces.h"

#include <fontconfig/fontconfig.h>

#include <algorithm>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <utility>

#include "foundation/ui/FacePattern.h"
#include "foundation/util/CodePage.h"
#include "foundation/util/Utf8.h"

namespace quillora {

namespace {

// The faces of one family, weight and slant in fontconfig's order, and the face found for
// each letter asked for so far.
class FamilyOrder {
 public:
  FamilyOrder(const std::string& utf8Family, int weight, bool italic) : italic_(italic) {
    request_ = facePattern(utf8Family, weight, italic);
    if (!request_) return;
    FcResult outcome = FcResultNoMatch;
    sorted_ = FcFontSort(nullptr, request_, FcFalse, nullptr, &outcome);
  }
  ~FamilyOrder() {
    if (sorted_) FcFontSetDestroy(sorted_);
    if (request_) FcPatternDestroy(request_);
  }
  FamilyOrder(const FamilyOrder&) = delete;
  FamilyOrder& operator=(const FamilyOrder&) = delete;

  const FontFace::Match* faceFor(char32_t letter) {
    if (const auto it = found_.find(letter); it != found_.end()) return it->second ? &*it->second : nullptr;
    std::optional<FontFace::Match>& found = found_[letter];
    for (int i = 0; sorted_ && i < sorted_->nfont && !found; ++i) found = drawing(sorted_->fonts[i], letter);
    return found ? &*found : nullptr;
  }

 private:
  // The sorted font as the face that draws the letter; nothing when it does not.
  std::optional<FontFace::Match> drawing(FcPattern* font, char32_t letter) const {
    FcCharSet* letters = nullptr;
    FcBool scalable = FcFalse;
    FcChar8* file = nullptr;
    int index = 0;
    // Glyphs are drawn from outlines: bitmap faces draw none.
    if (FcPatternGetCharSet(font, FC_CHARSET, 0, &letters) != FcResultMatch ||
        !FcCharSetHasChar(letters, letter) ||
        FcPatternGetBool(font, FC_SCALABLE, 0, &scalable) != FcResultMatch || !scalable ||
        FcPatternGetString(font, FC_FILE, 0, &file) != FcResultMatch)
      return std::nullopt;
    FcPatternGetInteger(font, FC_INDEX, 0, &index);
    std::shared_ptr<FontFace> face = FontFace::open(reinterpret_cast<const char*>(file), index);
    // The glyph is looked up in the face's Unicode map, as every letter is: a face mapped
    // only by symbol codes has its letters elsewhere.
    if (!face || !face->face()->charmap || face->face()->charmap->encoding != FT_ENCODING_UNICODE ||
        FT_Get_Char_Index(face->face(), letter) == 0)
      return std::nullopt;
    // The style as desktop text draws it from this face.
    FcPattern* prepared = FcFontRenderPrepare(nullptr, request_, font);
    if (!prepared) return FontFace::Match{std::move(face)};
    FontFace::Match match = styledAsAsked(std::move(face), prepared, italic_);
    FcPatternDestroy(prepared);
    return match;
  }

  bool italic_ = false;
  FcPattern* request_ = nullptr;
  FcFontSet* sorted_ = nullptr;
  std::map<char32_t, std::optional<FontFace::Match>> found_;
};

struct FamilyKey {
  std::string family;  // UTF-8
  int weight;
  bool italic;
  auto operator<=>(const FamilyKey&) const = default;
};

FamilyOrder& orderOf(FamilyKey key) {
  static std::map<FamilyKey, std::unique_ptr<FamilyOrder>> orders;
  auto& order = orders[key];
  if (!order) order = std::make_unique<FamilyOrder>(key.family, key.weight, key.italic);
  return *order;
}

}  // namespace

const FontFace::Match* FallbackFaces::faceFor(char32_t letter, std::string_view family, int weight,
                                              bool italic) {
  FamilyKey key{{}, weight, italic};
  for (const char c : family) appendUtf8(key.family, codePage().toUnicode(static_cast<uint8_t>(c)));
  return orderOf(std::move(key)).faceFor(letter);
}

bool FallbackFaces::anyFaceHas(char32_t letter) {
  // Every family's order holds every installed face: the default one will do.
  return orderOf(FamilyKey{{}, 0, false}).faceFor(letter) != nullptr;
}

std::string FallbackFaces::lettersNoFaceHas(std::string_view typed) {
  std::string missing;
  for (size_t at = 0; at < typed.size();) {
    char32_t letter = 0;
    const size_t length = std::max<size_t>(utf8Sequence(typed, at, letter), 1);
    const std::string_view character = typed.substr(at, length);
    if (length > 1 && missing.find(character) == std::string::npos && !anyFaceHas(letter))
      missing += character;
    at += length;
  }
  return missing;
}

}  // namespace quillora
