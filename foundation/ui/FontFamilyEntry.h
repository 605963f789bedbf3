#pragma once
#include <string>
#include <vector>

#include "foundation/ui/LogFont.h"

namespace quillora {

// Kinds of enumerated fonts; the font dialog lists neither raster nor device fonts.
enum FontType : int { RASTER_FONTTYPE = 1, DEVICE_FONTTYPE = 2, TRUETYPE_FONTTYPE = 4 };

// One script a family is available in ("Western", "Cyrillic", ...) with the description
// enumerated for it (its charSet says which).
struct FontScriptEntry {
  std::string scriptName;
  LogFont logFont;
};

// A font family of the font dialog's Font box.
struct FontFamilyEntry {
  std::string name;  // the enumerated font's full name
  std::string styleName;
  int fontType = 0;
  std::vector<FontScriptEntry> scripts;
};

// One font as the installed fonts are enumerated: one per family and script.
struct EnumeratedFont {
  std::string fullName;  // in the code page
  std::string styleName;
  std::string scriptName;
  int fontType = TRUETYPE_FONTTYPE;
  LogFont logFont;
};

// Adds a font to the family list: its script goes to the family of the same name (exact
// comparison), which is made first when there is none, in ascending byte order of the
// names. Raster and device fonts are left out.
void addEnumeratedFont(std::vector<FontFamilyEntry>& families, const EnumeratedFont& font);

// The installed families (fontconfig) in every script their regular face covers, each by
// every name a face name can select it by: a width's own family ("DejaVu Sans Condensed")
// beside the one it belongs to. Names that the code page can't spell, or longer than a
// description holds, are left out: such a font could not be selected by name.
std::vector<EnumeratedFont> enumerateInstalledFonts();

}  // namespace quillora
