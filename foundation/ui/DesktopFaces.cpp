#include "foundation/ui/DesktopFaces.h"

#include <fontconfig/fontconfig.h>
#include <strings.h>

#include <algorithm>
#include <vector>

#include "foundation/ui/Font.h"
#include "foundation/ui/FontFace.h"
#include "foundation/ui/LogFont.h"
#include "foundation/util/WxText.h"

namespace quillora {

namespace {

constexpr int32_t kRegularWeight = 400;
constexpr int32_t kBoldWeight = 700;

// A row of the dialog: fontconfig's first family and style names of a font, which the
// toolkit lists it by.
struct ListedName {
  std::string family;
  std::string style;
};

std::string firstString(FcPattern* font, const char* field) {
  FcChar8* text = nullptr;
  return FcPatternGetString(font, field, 0, &text) == FcResultMatch ? reinterpret_cast<const char*>(text)
                                                                    : std::string();
}

// Calls visit for every installed font the pattern selects, with the fields asked for.
template <typename Visit>
void listFonts(FcPattern* pattern, FcObjectSet* fields, Visit visit) {
  if (pattern && fields) {
    if (FcFontSet* fonts = FcFontList(nullptr, pattern, fields)) {
      for (int i = 0; i < fonts->nfont; ++i) visit(fonts->fonts[i]);
      FcFontSetDestroy(fonts);
    }
  }
  if (fields) FcObjectSetDestroy(fields);
  if (pattern) FcPatternDestroy(pattern);
}

std::optional<ListedName> listedNameOf(const FontFace& face) {
  std::optional<ListedName> listed;
  FcPattern* pattern = FcPatternCreate();
  if (pattern) {
    FcPatternAddString(pattern, FC_FILE, reinterpret_cast<const FcChar8*>(face.file().c_str()));
    FcPatternAddInteger(pattern, FC_INDEX, static_cast<int>(face.face()->face_index));
  }
  listFonts(pattern, FcObjectSetBuild(FC_FAMILY, FC_STYLE, nullptr), [&](FcPattern* font) {
    if (!listed) listed = ListedName{firstString(font, FC_FAMILY), firstString(font, FC_STYLE)};
  });
  return listed;
}

// The face a face name draws with that weight and slant, as the dialog lists it.
std::optional<FaceDescription> drawnFace(const std::string& faceName, int32_t weight, bool italic) {
  const auto match = FontFace::resolve(faceName, weight, italic);
  if (!match || !match->face) return std::nullopt;
  const auto listed = listedNameOf(*match->face);
  if (!listed) return std::nullopt;
  auto drawn = describeListedFace(listed->family, listed->style);
  // The dialog lists the styles a family lacks as the toolkit makes them up, as this does.
  if (drawn && match->syntheticBold) drawn->weight = kBoldWeight;
  if (drawn && match->syntheticItalic) drawn->style = FaceDescription::kItalic;
  return drawn;
}

// The names that could keep the listed face: its family first, then the other family names
// of its fonts (the width's own, such as "DejaVu Sans Condensed"), each once.
std::vector<std::string> familyNamesOf(const std::string& family, const std::string& style) {
  std::vector<std::string> names{family};
  FcPattern* pattern = FcPatternCreate();
  if (pattern) FcPatternAddString(pattern, FC_FAMILY, reinterpret_cast<const FcChar8*>(family.c_str()));
  listFonts(pattern, FcObjectSetBuild(FC_FAMILY, FC_STYLE, nullptr), [&](FcPattern* font) {
    if (strcasecmp(firstString(font, FC_FAMILY).c_str(), family.c_str()) != 0 ||
        firstString(font, FC_STYLE) != style)
      return;
    FcChar8* name = nullptr;
    for (int i = 1; FcPatternGetString(font, FC_FAMILY, i, &name) == FcResultMatch; ++i) {
      const std::string text = reinterpret_cast<const char*>(name);
      if (std::find(names.begin(), names.end(), text) == names.end()) names.push_back(text);
    }
  });
  return names;
}

// The name as a face name holds it: in the code page, and short enough.
std::optional<std::string> spelledFaceName(const std::string& utf8) {
  if (utf8.empty() || !charactersOutsideCodePage(utf8).empty()) return std::nullopt;
  std::string spelled = fromWxString(wxString::FromUTF8(utf8.c_str()));
  if (spelled.size() >= static_cast<size_t>(LogFont::kFaceNameSize)) return std::nullopt;
  return spelled;
}

}  // namespace

int32_t heldWeight(int weight) {
  return weight >= (kRegularWeight + kBoldWeight) / 2 ? kBoldWeight : kRegularWeight;
}

std::optional<FaceDescription> shownFace(const Font& font) {
  return drawnFace(font.getFaceName(), font.logFont().weight, font.isItalic());
}

std::optional<HeldFace> heldFace(const FaceDescription& face, const std::string& style) {
  const int32_t weight = heldWeight(face.weight);
  const bool italic = face.style != FaceDescription::kUpright;
  for (const std::string& name : familyNamesOf(face.family, style)) {
    const auto spelled = spelledFaceName(name);
    if (!spelled) continue;
    // A name that draws another width would lose the face's without a word.
    const auto drawn = drawnFace(*spelled, weight, italic);
    if (drawn && drawn->stretch == face.stretch) return HeldFace{*spelled, weight, italic};
  }
  return std::nullopt;
}

std::optional<HeldFace> heldFace(const FaceDescription& face) {
  return heldFace(face, listedStyleOf(face).value_or(std::string()));
}

}  // namespace quillora
