#include "foundation/ui/FallbackFaces.h"

#include <fontconfig/fontconfig.h>

#include <algorithm>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "foundation/util/CodePage.h"
#include "foundation/util/Utf8.h"

namespace quillora {

namespace {

// One installed face in a family's order: where it is, the letters it has, and whether
// the style asked for is made from it by emboldening or slanting.
struct Candidate {
  std::string file;
  int index = 0;
  FcCharSet* letters = nullptr;  // the sorted set's
  bool syntheticBold = false;
  bool syntheticItalic = false;
};

// The faces of one family, weight and slant in fontconfig's order, and the face found for
// each letter asked for so far.
class FamilyOrder {
 public:
  FamilyOrder(const std::string& utf8Family, int weight, bool italic) {
    FcPattern* pattern = FcPatternCreate();
    if (!pattern) return;
    if (!utf8Family.empty())
      FcPatternAddString(pattern, FC_FAMILY, reinterpret_cast<const FcChar8*>(utf8Family.c_str()));
    const int openTypeWeight = weight <= 0 ? 400 : std::min(weight, 1000);
    FcPatternAddInteger(pattern, FC_WEIGHT, FcWeightFromOpenType(openTypeWeight));
    FcPatternAddInteger(pattern, FC_SLANT, italic ? FC_SLANT_ITALIC : FC_SLANT_ROMAN);
    FcPatternAddBool(pattern, FC_SCALABLE, FcTrue);
    FcConfigSubstitute(nullptr, pattern, FcMatchPattern);
    FcDefaultSubstitute(pattern);
    FcResult outcome = FcResultNoMatch;
    sorted_ = FcFontSort(nullptr, pattern, FcFalse, nullptr, &outcome);
    for (int i = 0; sorted_ && i < sorted_->nfont; ++i) {
      FcPattern* font = sorted_->fonts[i];
      FcBool scalable = FcFalse;
      FcChar8* file = nullptr;
      Candidate candidate;
      // Glyphs are drawn from outlines: bitmap faces draw none.
      if (FcPatternGetBool(font, FC_SCALABLE, 0, &scalable) != FcResultMatch || !scalable ||
          FcPatternGetString(font, FC_FILE, 0, &file) != FcResultMatch ||
          FcPatternGetCharSet(font, FC_CHARSET, 0, &candidate.letters) != FcResultMatch)
        continue;
      candidate.file = reinterpret_cast<const char*>(file);
      FcPatternGetInteger(font, FC_INDEX, 0, &candidate.index);
      // The style as desktop text draws it from this face: emboldened where the face is
      // lighter than asked, slanted where it is upright.
      if (FcPattern* prepared = FcFontRenderPrepare(nullptr, pattern, font)) {
        FcBool embolden = FcFalse;
        if (FcPatternGetBool(prepared, FC_EMBOLDEN, 0, &embolden) == FcResultMatch)
          candidate.syntheticBold = embolden;
        int slant = FC_SLANT_ROMAN;
        FcPatternGetInteger(prepared, FC_SLANT, 0, &slant);
        candidate.syntheticItalic = italic && slant == FC_SLANT_ROMAN;
        FcPatternDestroy(prepared);
      }
      candidates_.push_back(std::move(candidate));
    }
    FcPatternDestroy(pattern);
  }
  ~FamilyOrder() {
    if (sorted_) FcFontSetDestroy(sorted_);
  }
  FamilyOrder(const FamilyOrder&) = delete;
  FamilyOrder& operator=(const FamilyOrder&) = delete;

  const FontFace::Match* faceFor(char32_t letter) {
    if (const auto it = found_.find(letter); it != found_.end()) return it->second ? &*it->second : nullptr;
    std::optional<FontFace::Match>& found = found_[letter];
    for (const Candidate& candidate : candidates_) {
      if (!FcCharSetHasChar(candidate.letters, letter)) continue;
      std::shared_ptr<FontFace> face = FontFace::open(candidate.file, candidate.index);
      // The glyph is looked up in the face's Unicode map, as every letter is: a face
      // mapped only by symbol codes has its letters elsewhere.
      if (!face || !face->face()->charmap || face->face()->charmap->encoding != FT_ENCODING_UNICODE ||
          FT_Get_Char_Index(face->face(), letter) == 0)
        continue;
      found = FontFace::Match{std::move(face), candidate.syntheticBold, candidate.syntheticItalic};
      break;
    }
    return found ? &*found : nullptr;
  }

 private:
  FcFontSet* sorted_ = nullptr;
  std::vector<Candidate> candidates_;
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
