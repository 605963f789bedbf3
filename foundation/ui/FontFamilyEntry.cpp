/*
 * Turns the installed fontconfig fonts into one record per family name and script, and merges such
 * records into a sorted family list. enumerateInstalledFonts collects the code-page names of each
 * face through familyNames, keeps for each name the face that distanceFromRegular scores lowest,
 * and then tests that face's characters against kScripts. addEnumeratedFont takes one record at a
 * time into the caller's list. The two share no state: the full name alone ties the records of a
 * family together.
 */
#include "foundation/ui/FontFamilyEntry.h"

#include <fontconfig/fontconfig.h>

#include <algorithm>
#include <cstring>
#include <map>
#include <optional>
#include <vector>

#include "foundation/util/CodePage.h"

namespace quillora {

namespace {

// The scripts of the system's font enumeration, each with its character set and
// characters that a font covering it must have.
struct Script {
  const char* name;
  uint8_t charSet;
  char32_t probes[2];
};

constexpr Script kScripts[] = {
    {"Western", 0, {U'A', U'\u00E9'}},
    {"Hebrew", 177, {U'\u05D0', U'\u05EA'}},
    {"Arabic", 178, {U'\u0627', U'\u064A'}},
    {"Greek", 161, {U'\u03A9', U'\u03B1'}},
    {"Turkish", 162, {U'\u011E', U'\u0131'}},
    {"Baltic", 186, {U'\u0116', U'\u0173'}},
    {"Central European", 238, {U'\u0150', U'\u0159'}},
    {"Cyrillic", 204, {U'\u0416', U'\u044F'}},
    {"Vietnamese", 163, {U'\u01A0', U'\u1EA0'}},
    {"Thai", 222, {U'\u0E01', U'\u0E40'}},
};
constexpr Script kSymbolScript = {"Symbol", 2, {0, 0}};

// Gives up at the first character that is malformed or absent from the code page, so a text is
// converted whole or not at all. Empty input gives an empty string, not nullopt, which is why
// familyNames tests for both.
std::optional<std::string> toCodePage(const char* utf8) {
  std::string text;
  const auto* bytes = reinterpret_cast<const FcChar8*>(utf8);
  int left = static_cast<int>(std::strlen(utf8));
  while (left > 0) {
    FcChar32 character = 0;
    const int used = FcUtf8ToUcs4(bytes, &character, left);
    if (used <= 0) return std::nullopt;
    const auto byte = codePage().fromUnicode(character);
    if (!byte) return std::nullopt;
    text += static_cast<char>(*byte);
    bytes += used;
    left -= used;
  }
  return text;
}

// The family names a face name can select the font by: its English ones when the font
// gives any (a width's or weight's own family, "DejaVu Sans Condensed", beside "DejaVu
// Sans"), else its first.
std::vector<std::string> familyNames(FcPattern* font) {
  std::vector<int> chosen;
  FcChar8* name = nullptr;
  // Fontconfig keeps the names and their languages as parallel lists, so an index found here also
  // selects the name under FC_FAMILY. With the languages "ja", "en", "en", indexes 1 and 2 are
  // chosen.
  for (int i = 0; FcPatternGetString(font, FC_FAMILYLANG, i, &name) == FcResultMatch; ++i) {
    if (std::strcmp(reinterpret_cast<const char*>(name), "en") == 0) chosen.push_back(i);
  }
  if (chosen.empty()) chosen.push_back(0);
  std::vector<std::string> names;
  for (int i : chosen) {
    if (FcPatternGetString(font, FC_FAMILY, i, &name) != FcResultMatch) continue;
    auto text = toCodePage(reinterpret_cast<const char*>(name));
    // The size must stay below kFaceNameSize, not equal it, because enumerateInstalledFonts copies
    // the name together with its terminating zero.
    if (text && !text->empty() && text->size() < LogFont::kFaceNameSize) names.push_back(std::move(*text));
  }
  return names;
}

// How far a face is from the family's regular face.
int distanceFromRegular(FcPattern* font) {
  int weight = FC_WEIGHT_REGULAR;
  int slant = FC_SLANT_ROMAN;
  int width = FC_WIDTH_NORMAL;
  FcPatternGetInteger(font, FC_WEIGHT, 0, &weight);
  FcPatternGetInteger(font, FC_SLANT, 0, &slant);
  FcPatternGetInteger(font, FC_WIDTH, 0, &width);
  // Fontconfig puts regular weight at 80, bold at 200 and normal width at 100, so an upright bold
  // face scores 120 and a condensed regular one (width 75) scores 25. The 1000 for any slant lets
  // upright bold still beat regular italic.
  return std::abs(weight - FC_WEIGHT_REGULAR) + std::abs(width - FC_WIDTH_NORMAL) +
         (slant != FC_SLANT_ROMAN ? 1000 : 0);
}

}  // namespace

void addEnumeratedFont(std::vector<FontFamilyEntry>& families, const EnumeratedFont& font) {
  if (font.fontType & (RASTER_FONTTYPE | DEVICE_FONTTYPE)) return;
  auto family = std::find_if(families.begin(), families.end(),
                             [&](const FontFamilyEntry& entry) { return entry.name == font.fullName; });
  if (family == families.end()) {
    // std::string compares as unsigned bytes: ascending byte order.
    auto after = std::find_if(families.begin(), families.end(),
                              [&](const FontFamilyEntry& entry) { return entry.name > font.fullName; });
    // The first font of a family settles its style name and type; later ones only add a script.
    // Inserting before the first greater name keeps the list sorted if it was so already, and the
    // iterator is reassigned because insertion invalidates the old one.
    family = families.insert(after, FontFamilyEntry{font.fullName, font.styleName, font.fontType, {}});
  }
  family->scripts.push_back(FontScriptEntry{font.scriptName, font.logFont});
}

std::vector<EnumeratedFont> enumerateInstalledFonts() {
  std::vector<EnumeratedFont> fonts;
  if (!FcInit()) return fonts;
  FcPattern* pattern = FcPatternCreate();
  FcObjectSet* objects = FcObjectSetBuild(FC_FAMILY, FC_FAMILYLANG, FC_STYLE, FC_WEIGHT, FC_SLANT, FC_WIDTH,
                                          FC_SCALABLE, FC_CHARSET, FC_SPACING, nullptr);
  // An empty pattern matches every font. The set owns the patterns that the map below points to,
  // so it may be destroyed only after the last loop.
  FcFontSet* set = pattern && objects ? FcFontList(nullptr, pattern, objects) : nullptr;

  // The face that stands for each family: its regular one, when there is one.
  std::map<std::string, FcPattern*> representative;
  for (int i = 0; set && i < set->nfont; ++i) {
    FcPattern* font = set->fonts[i];
    for (const std::string& name : familyNames(font)) {
      auto [it, added] = representative.emplace(name, font);
      // On a tie the face listed first stays.
      if (!added && distanceFromRegular(font) < distanceFromRegular(it->second)) it->second = font;
    }
  }

  for (const auto& [name, font] : representative) {
    EnumeratedFont entry;
    entry.fullName = name;
    FcChar8* style = nullptr;
    if (FcPatternGetString(font, FC_STYLE, 0, &style) == FcResultMatch) {
      if (auto text = toCodePage(reinterpret_cast<const char*>(style))) entry.styleName = *text;
    }
    FcBool scalable = FcTrue;
    // The getters leave the variable alone when the property is missing, so the initial values
    // serve as defaults.
    FcPatternGetBool(font, FC_SCALABLE, 0, &scalable);
    entry.fontType = scalable ? TRUETYPE_FONTTYPE : RASTER_FONTTYPE;

    int weight = FC_WEIGHT_REGULAR;
    int slant = FC_SLANT_ROMAN;
    int spacing = FC_PROPORTIONAL;
    FcPatternGetInteger(font, FC_WEIGHT, 0, &weight);
    FcPatternGetInteger(font, FC_SLANT, 0, &slant);
    FcPatternGetInteger(font, FC_SPACING, 0, &spacing);
    LogFont description;
    // Converts fontconfig's scale to the 1 to 1000 one: 80 becomes 400 and 200 becomes 700.
    description.weight = static_cast<int32_t>(FcWeightToOpenType(weight));
    description.italic = slant != FC_SLANT_ROMAN ? 1 : 0;
    description.pitchAndFamily = spacing == FC_MONO ? 1 : 2;  // fixed or variable pitch
    std::memcpy(description.faceName.data(), name.c_str(), name.size() + 1);

    FcCharSet* coverage = nullptr;
    FcPatternGetCharSet(font, FC_CHARSET, 0, &coverage);
    bool any = false;
    for (const Script& script : kScripts) {
      // Both probes must be present, so a font with only one of a script's two characters is not
      // listed for it.
      if (!coverage || !FcCharSetHasChar(coverage, script.probes[0]) ||
          !FcCharSetHasChar(coverage, script.probes[1]))
        continue;
      entry.scriptName = script.name;
      entry.logFont = description;
      entry.logFont.charSet = script.charSet;
      fonts.push_back(entry);
      any = true;
    }
    // A face that matches no script still gets one record, so its family does not vanish from the
    // list.
    if (!any) {
      entry.scriptName = kSymbolScript.name;
      entry.logFont = description;
      entry.logFont.charSet = kSymbolScript.charSet;
      fonts.push_back(entry);
    }
  }

  if (set) FcFontSetDestroy(set);
  if (objects) FcObjectSetDestroy(objects);
  if (pattern) FcPatternDestroy(pattern);
  return fonts;
}

}  // namespace quillora
