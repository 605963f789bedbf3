#include "foundation/util/LanguageCodePage.h"

#include <cstdlib>

namespace quillora {

namespace {

struct LanguageRow {
  std::string_view language;
  uint16_t codePage;
};

// The languages whose system code page is not Western. Serbian, Bosnian, Azerbaijani and
// Uzbek are written in two scripts: the rows give the script a bare name means, and
// scriptCodePage the other.
constexpr LanguageRow kLanguages[] = {
    {"pl", 1250}, {"cs", 1250}, {"sk", 1250}, {"hu", 1250}, {"sl", 1250}, {"hr", 1250},
    {"bs", 1250}, {"ro", 1250}, {"sq", 1250}, {"ru", 1251}, {"uk", 1251}, {"be", 1251},
    {"bg", 1251}, {"sr", 1251}, {"mk", 1251}, {"el", 1253}, {"tr", 1254}, {"az", 1254},
    {"uz", 1254}, {"he", 1255}, {"iw", 1255}, {"ar", 1256}, {"fa", 1256}, {"ur", 1256},
    {"lt", 1257}, {"lv", 1257}, {"et", 1257}, {"vi", 1258}, {"th", 874},
};

// A script named in the locale ("sr_RS@latin", "sr-Latn"): Latin Serbian and Bosnian are
// Central European, Cyrillic Azerbaijani, Uzbek and Bosnian are Cyrillic.
uint16_t scriptCodePage(std::string_view language, std::string_view script, uint16_t fallback) {
  const auto is = [&](std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i) {
      if ((a[i] | 0x20) != (b[i] | 0x20)) return false;
    }
    return true;
  };
  if ((is(script, "latin") || is(script, "latn")) && (language == "sr" || language == "bs")) return 1250;
  if ((is(script, "cyrillic") || is(script, "cyrl")) &&
      (language == "az" || language == "uz" || language == "bs"))
    return 1251;
  return fallback;
}

}  // namespace

std::string characterLocaleName() {
  for (const char* variable : {"LC_ALL", "LC_CTYPE", "LANG"}) {
    const char* value = std::getenv(variable);
    if (value && *value) return value;
  }
  return "C";
}

const CodePage& codePageOfLocale(std::string_view name) {
  // language[_territory][.charset][@modifier]; the territory may carry a script
  // ("sr_Latn_RS", "sr-Latn").
  const size_t languageEnd = name.find_first_of("_-.@");
  const std::string_view language = name.substr(0, languageEnd);
  std::string_view script;
  if (const size_t at = name.find('@'); at != std::string_view::npos) script = name.substr(at + 1);
  if (languageEnd != std::string_view::npos && (name[languageEnd] == '_' || name[languageEnd] == '-')) {
    const std::string_view rest = name.substr(languageEnd + 1);
    const std::string_view part = rest.substr(0, rest.find_first_of("_-.@"));
    if (part.size() == 4) script = part;
  }
  for (const LanguageRow& row : kLanguages) {
    if (row.language != language) continue;
    if (const CodePage* page = CodePage::byNumber(scriptCodePage(language, script, row.codePage)))
      return *page;
  }
  return CodePage::western();
}

}  // namespace quillora
