#include "foundation/ui/FacePattern.h"

#include <algorithm>
#include <utility>

namespace quillora {

FcPattern* facePattern(const std::string& utf8Family, int weight, bool italic) {
  FcPattern* pattern = FcPatternCreate();
  if (!pattern) return nullptr;
  if (!utf8Family.empty())
    FcPatternAddString(pattern, FC_FAMILY, reinterpret_cast<const FcChar8*>(utf8Family.c_str()));
  const int openTypeWeight = weight <= 0 ? 400 : std::min(weight, 1000);
  FcPatternAddInteger(pattern, FC_WEIGHT, FcWeightFromOpenType(openTypeWeight));
  FcPatternAddInteger(pattern, FC_SLANT, italic ? FC_SLANT_ITALIC : FC_SLANT_ROMAN);
  FcPatternAddBool(pattern, FC_SCALABLE, FcTrue);
  FcConfigSubstitute(nullptr, pattern, FcMatchPattern);
  FcDefaultSubstitute(pattern);
  return pattern;
}

FontFace::Match styledAsAsked(std::shared_ptr<FontFace> face, FcPattern* answer, bool italic) {
  FontFace::Match match{std::move(face)};
  FcBool embolden = FcFalse;
  if (FcPatternGetBool(answer, FC_EMBOLDEN, 0, &embolden) == FcResultMatch) match.syntheticBold = embolden;
  // Not fontconfig's slant: for a family without an italic its rule that asks for the
  // slanted outlines calls the upright face oblique already.
  match.syntheticItalic = italic && !(match.face->face()->style_flags & FT_STYLE_FLAG_ITALIC);
  return match;
}

}  // namespace quillora
