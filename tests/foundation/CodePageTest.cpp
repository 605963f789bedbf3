#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "foundation/util/CodePage.h"
#include "foundation/util/LanguageCodePage.h"

using namespace quillora;

namespace {

const CodePage& page(uint16_t number) {
  const CodePage* found = CodePage::byNumber(number);
  EXPECT_NE(found, nullptr) << number;
  return found ? *found : CodePage::western();
}

}  // namespace

TEST(CodePage, MapsBytesToUnicodeAndBack) {
  const struct {
    uint16_t codePage;
    uint8_t byte;
    char16_t unicode;
  } cases[] = {
      {1252, 0x41, 0x0041}, {1252, 0x80, 0x20AC},  // euro sign, not a C1 control
      {1252, 0x85, 0x2026}, {1252, 0x8A, 0x0160}, {1252, 0x92, 0x2019}, {1252, 0x99, 0x2122},
      {1252, 0x9F, 0x0178},  // Y with diaeresis
      {1252, 0x81, 0x0081},  // undefined in the code page: kept as the control code
      {1252, 0xA0, 0x00A0}, {1252, 0xE9, 0x00E9}, {1252, 0xFF, 0x00FF}, {1252, 0x00, 0x0000},
      {1250, 0xEA, 0x0119}, {1250, 0xAF, 0x017B}, {1250, 0xB3, 0x0142}, {1250, 0x8C, 0x015A},  // e ogonek, Z dot, l stroke, S acute
      {1250, 0xF3, 0x00F3},  // o acute, where Western has it too
      {1251, 0xCB, 0x041B}, {1251, 0xE0, 0x0430}, {1251, 0xBA, 0x0454}, {1251, 0xB3, 0x0456},  // Ukrainian ye and i
      {1253, 0xD9, 0x03A9}, {1253, 0xE1, 0x03B1}, {1253, 0xA2, 0x0386},  // Omega, alpha, Alpha tonos
      {1254, 0xD0, 0x011E}, {1254, 0xFD, 0x0131}, {1254, 0xDD, 0x0130},  // G breve, dotless i, dotted I
      {1255, 0xE0, 0x05D0}, {1256, 0xC7, 0x0627}, {1257, 0xE0, 0x0105}, {1258, 0xD0, 0x0110},
      {874, 0xA1, 0x0E01},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.codePage << " " << static_cast<int>(c.byte));
    EXPECT_EQ(page(c.codePage).toUnicode(c.byte), c.unicode);
    EXPECT_EQ(page(c.codePage).fromUnicode(c.unicode), c.byte);
  }
  EXPECT_FALSE(CodePage::western().fromUnicode(0x0080).has_value());  // the euro's byte is taken
  EXPECT_FALSE(CodePage::western().fromUnicode(0x4E2D).has_value());
  EXPECT_FALSE(page(1250).fromUnicode(0x00F1).has_value());  // n tilde: Western only
  // A byte a code page leaves undefined above the control row reads as no letter, and no
  // letter becomes it.
  EXPECT_EQ(page(1253).toUnicode(0xD2), 0xFFFD);
  EXPECT_FALSE(page(1253).fromUnicode(0x00D2).has_value());
  EXPECT_FALSE(page(1253).fromUnicode(0xFFFD).has_value());
}

TEST(CodePage, EveryByteOfEveryCodePageComesBackAsItself) {
  for (const CodePage& codePage : CodePage::all()) {
    for (int byte = 0; byte < 256; ++byte) {
      const char16_t unicode = codePage.toUnicode(static_cast<uint8_t>(byte));
      if (unicode == 0xFFFD) continue;
      EXPECT_EQ(codePage.fromUnicode(unicode), byte) << codePage.number() << " " << byte;
    }
  }
}

// A letter the code page has in another form is held in that form: a Vietnamese letter with
// its tone as the letter and the combining mark, which is how a system with the Vietnamese
// code page holds it; a sign canonically equal to a letter as that letter.
TEST(CodePage, HoldsALetterInTheFormItHasIt) {
  const struct {
    uint16_t codePage;
    char32_t letter;
    const char* bytes;  // empty: not held
  } cases[] = {
      {1258, U'\u1EBF', "\xEA\xEC"},  // e circumflex acute: e circumflex, acute accent
      {1258, U'\u1EB7', "\xE3\xF2"},  // a breve dot below
      {1258, U'\u00EA', "\xEA"},      // a letter of its own
      {1258, U'\u00E3', "a\xDE"},     // a tilde: a and the tilde
      {1252, U'\u212B', "\xC5"},      // Angstrom sign: A ring
      {1253, U'\u1F71', "\xDC"},      // alpha with oxia: with tonos
      {1252, U'\u1EBF', ""},
      {1250, U'\u0416', ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.codePage << " U+" << std::hex << static_cast<uint32_t>(c.letter));
    std::string bytes = "x";
    EXPECT_EQ(page(c.codePage).appendBytes(bytes, c.letter), *c.bytes != '\0');
    EXPECT_EQ(bytes, std::string("x") + c.bytes);
    EXPECT_EQ(page(c.codePage).holds(c.letter), *c.bytes != '\0');
  }
}

TEST(CodePage, ComparesIgnoringCaseWithItsOwnCapitals) {
  const struct {
    uint16_t codePage;
    const char* a;
    const char* b;
    bool equal;
  } cases[] = {
      {1252, "Arial", "aRIAL", true},
      {1252, "\xC9toile \x8A", "\xE9TOILE \x9A", true},  // E acute, S caron
      {1252, "\x9F", "\xFF", true},
      {1252, "\xD7", "\xF7", false},  // multiplication and division signs
      {1252, "Arial", "Arial ", false},
      {1250, "\xAF\xF3\xB3w", "\xBF\xD3\xA3W", true},  // Zolw in both cases
      {1250, "\x8C", "\x9C", true},                    // S acute
      {1252, "\xAF", "\xBF", false},                   // macron and inverted question mark
      {1251, "\xCB\xE0\xF1\xEA\xE0\xE2\xEE", "\xEB\xC0\xD1\xCA\xC0\xC2\xCE", true},  // Laskavo
      {1251, "\xB2", "\xB3", true},                                                  // I and i
      {1253, "\xC1\xE8\xDE\xED\xE1", "\xE1\xC8\xB9\xCD\xC1", true},  // Athina, eta tonos
      {1254, "\xDD", "i", false},  // dotted capital I is no ASCII letter's capital here
      {1254, "I", "i", true},      // names compare alike in every code page
      {1254, "\xD0", "\xF0", true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.codePage << " " << c.a);
    EXPECT_EQ(page(c.codePage).equalsIgnoreCase(c.a, c.b), c.equal);
  }
}

TEST(LanguageCodePage, TheLanguageOfTheLocaleDecidesWhateverItsCharacterSet) {
  const struct {
    const char* locale;
    uint16_t codePage;
  } cases[] = {
      {"pl_PL.UTF-8", 1250}, {"cs_CZ", 1250},        {"hu_HU.ISO-8859-2", 1250}, {"ro_RO.utf8", 1250},
      {"sk", 1250},          {"sr_RS@latin", 1250},  {"sr_RS.UTF-8", 1251},      {"sr-Latn-RS", 1250},
      {"bs_BA", 1250},       {"uk_UA.UTF-8", 1251},  {"ru_RU.KOI8-R", 1251},     {"bg_BG", 1251},
      {"be_BY@latin", 1251}, {"el_GR.UTF-8", 1253},  {"tr_TR.UTF-8", 1254},      {"az_AZ", 1254},
      {"he_IL", 1255},       {"ar_EG.UTF-8", 1256},  {"fa_IR", 1256},            {"lt_LT", 1257},
      {"et_EE.UTF-8", 1257}, {"vi_VN", 1258},        {"th_TH.UTF-8", 874},       {"de_DE.UTF-8", 1252},
      {"en_US", 1252},       {"fr_CA.UTF-8", 1252},  {"ja_JP.UTF-8", 1252},      {"zh_CN.GB18030", 1252},
      {"ko_KR.EUC-KR", 1252}, {"C", 1252},           {"C.UTF-8", 1252},          {"POSIX", 1252},
      {"", 1252},            {"plx_PL", 1252},
  };
  for (const auto& c : cases) EXPECT_EQ(codePageOfLocale(c.locale).number(), c.codePage) << c.locale;
}

TEST(LanguageCodePage, TakesTheVariablesInTheCLibrarysOrder) {
  struct Saved {
    const char* name;
    std::string value;
    bool set;
  };
  Saved saved[] = {{"LC_ALL", "", false}, {"LC_CTYPE", "", false}, {"LANG", "", false}};
  for (Saved& s : saved) {
    if (const char* v = std::getenv(s.name)) s.value = v, s.set = true;
  }
  const struct {
    const char* all;
    const char* ctype;
    const char* lang;
    const char* taken;
  } cases[] = {
      {"tr_TR.UTF-8", "pl_PL.UTF-8", "uk_UA.UTF-8", "tr_TR.UTF-8"},
      {"", "pl_PL.UTF-8", "uk_UA.UTF-8", "pl_PL.UTF-8"},  // an empty variable counts as none
      {nullptr, nullptr, "uk_UA.UTF-8", "uk_UA.UTF-8"},
      {nullptr, nullptr, nullptr, "C"},
  };
  for (const auto& c : cases) {
    const char* values[] = {c.all, c.ctype, c.lang};
    for (size_t i = 0; i < 3; ++i) {
      if (values[i])
        setenv(saved[i].name, values[i], 1);
      else
        unsetenv(saved[i].name);
    }
    EXPECT_EQ(characterLocaleName(), c.taken);
  }
  for (const Saved& s : saved) {
    if (s.set)
      setenv(s.name, s.value.c_str(), 1);
    else
      unsetenv(s.name);
  }
}
