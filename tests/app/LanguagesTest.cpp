// The letters of a person's own language through the program's window, under the code
// page a Polish, Ukrainian, Greek or Turkish desktop gives: two lines typed on the Text
// page are shown as typed, saved and opened again as typed, and exported as SWF 5 and 6
// and FLA 5 and 7. The player draws every letter of both movies: each unit (letter, word,
// line) of dynamic text in turn, static text as the dynamic, version 5 as version 6. The
// FLA documents hold the lines as each format holds text. Letters of another code page
// stay refused by name.
#include <gtest/gtest.h>
#include <iconv.h>
#include <wx/listctrl.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "MainWindowFixture.h"
#include "PageTestSupport.h"
#include "app/EffectsWindow.h"
#include "app/SaveEffectAsDialog.h"
#include "engine/DocumentExportFixture.h"
#include "engine/EffectRegistry.h"
#include "engine/TextEffect.h"
#include "engine/TextItem.h"
#include "fla/CompoundFileReading.h"
#include "foundation/ui/DialogItems.h"
#include "foundation/ui/ModalHook.h"
#include "foundation/util/Utf8.h"
#include "foundation/xml/XmlWriter.h"
#include "publish/PublishSettings.h"
#include "support/CodePageInUse.h"
#include "swf/DefineFont2Tag.h"

using namespace quillora;
namespace fs = std::filesystem;

namespace {

struct Language {
  const char* name;
  uint16_t codePage;
  // The two lines a person of the language types (UTF-8).
  const char* first;
  const char* second;
  // A line of another language, and its letters this code page has not got, as the
  // refusal names them.
  const char* foreign;
  const char* refused;
};

const Language kLanguages[] = {
    {"Polish", 1250, "Zapraszamy do Księgarni", "Żółw!", "Ласкаво просимо",
     "U+041B Л, U+0430 а, U+0441 с, U+043A к, U+0432 в, U+043E о, U+043F п, U+0440 р, U+0438 и, U+043C м"},
    {"Ukrainian", 1251, "Ласкаво", "просимо", "Καλώς ήρθατε",
     "U+039A Κ, U+03B1 α, U+03BB λ, U+03CE ώ, U+03C2 ς, U+03AE ή, U+03C1 ρ, U+03B8 θ, U+03C4 τ, U+03B5 ε"},
    {"Greek", 1253, "Καλώς", "ήρθατε", "Hoş geldiniz, Ağaç İğne", "U+015F ş, U+011F ğ, U+00E7 ç, U+0130 İ"},
    {"Turkish", 1254, "Hoş geldiniz,", "Ağaç İğne", "Zapraszamy do Księgarni Żółw!",
     "U+0119 ę, U+017B Ż, U+0142 ł"},
};

// Six items, a band each: dynamic text ("[None]": letter clips set by actions) by letter,
// word and line, then static text ("Slide Up": glyph text, rising into place from below,
// never through the bands above) the same.
constexpr int kItems = 6;
constexpr int kBand = 64;
constexpr int kStageWidth = 400;
constexpr int kStageHeight = kItems * kBand + 16;
constexpr int kFontSize = 20;
// One unit a frame: 100 ms at 10 frames a second.
constexpr float kFps = 10;
constexpr int32_t kUnitDelayMs = 100;
constexpr int32_t kUnits[] = {TextEffect::kLetter, TextEffect::kWord, TextEffect::kLine};

// The letters of a UTF-8 text.
std::u32string letters(std::string_view text) {
  std::u32string out;
  char32_t letter = 0;
  for (size_t at = 0, length = 0; at < text.size(); at += length) {
    length = utf8Sequence(text, at, letter);
    if (length == 0) {
      ADD_FAILURE() << "no UTF-8 at " << at;
      break;
    }
    out += letter;
  }
  return out;
}

std::string utf8(std::u32string_view text) {
  std::string out;
  for (const char32_t letter : text) appendUtf8(out, letter);
  return out;
}

int bandTop(int item) {
  return 8 + item * kBand;
}

// The field's text as the person typed it: two lines.
std::string typed(const Language& language) {
  return std::string(language.first) + "\n" + language.second;
}

// The letters (UTF-8) as the code page's bytes, by the C library's conversion: apart from
// the program's own tables.
std::string inCodePage(const std::string& text, uint16_t number) {
  const iconv_t convert = iconv_open(("CP" + std::to_string(number)).c_str(), "UTF-8");
  if (convert == reinterpret_cast<iconv_t>(-1)) {
    ADD_FAILURE() << "no conversion to CP" << number;
    return {};
  }
  std::string in = text, out(text.size(), '\0');
  char* from = in.data();
  char* to = out.data();
  size_t left = in.size(), room = out.size();
  EXPECT_NE(iconv(convert, &from, &left, &to, &room), static_cast<size_t>(-1)) << text;
  iconv_close(convert);
  out.resize(out.size() - room);
  return out;
}

// The text as the document holds it: the code page's bytes, the lines as the field
// parts them.
std::string held(const Language& language) {
  return inCodePage(typed(language), language.codePage);
}

std::string listText(ListView& list, int row) {
  auto* control = dynamic_cast<wxListCtrl*>(list.window());
  return control ? wxStringToUtf8(control->GetItemText(row, 0)) : std::string();
}

struct LanguageWindow {
  test::MainWindowFixture fixture;
  test::SystemAnswers answers;
  test::ProgramKeys keys{fixture.frame};
  MainFrame& frame = fixture.frame;
};

// The same answering from the start on, which may say something of the saved effects.
struct StartedWindow {
  test::SystemAnswers answers;
  test::MainWindowFixture fixture;
  test::ProgramKeys keys{fixture.frame};
  MainFrame& frame = fixture.frame;
  StartedWindow() { test::settleInput(); }
};

// A copy of the program's effect folder in the folder, which the windows made while the
// object lives list, saved effects a person puts there among them.
class EffectFolderCopy {
 public:
  explicit EffectFolderCopy(const fs::path& folder) : folder_(folder) {
    fs::copy(EffectsWindow::programEffectFolder().str(), folder_, fs::copy_options::recursive);
    EffectsWindow::setProgramEffectFolder(PathString(folder_.string()));
  }
  ~EffectFolderCopy() { EffectsWindow::setProgramEffectFolder(PathString()); }
  EffectFolderCopy(const EffectFolderCopy&) = delete;
  EffectFolderCopy& operator=(const EffectFolderCopy&) = delete;
  const fs::path& folder() const { return folder_; }

 private:
  fs::path folder_;
};

std::string textOfFile(const fs::path& file) {
  const std::vector<uint8_t> bytes = test::readFileBytes(file);
  return std::string(bytes.begin(), bytes.end());
}

std::vector<std::string> said(const std::vector<test::ShownMessage>& messages) {
  std::vector<std::string> texts;
  for (const auto& message : messages) texts.push_back(message.caption + ": " + message.utf8Text);
  return texts;
}

// Each letter of the UTF-8 texts once, by its code and itself, in the order they come.
std::string namedOnce(const std::string& texts) {
  std::string named;
  std::set<char32_t> seen;
  for (const char32_t letter : letters(texts)) {
    if (letter == U' ' || !seen.insert(letter).second) continue;
    char code[16];
    std::snprintf(code, sizeof code, "U+%04X ", static_cast<unsigned>(letter));
    named += (named.empty() ? "" : ", ") + std::string(code) + utf8({&letter, 1});
  }
  return named;
}

// Inked pixels of the band: apart from the stage's colour.
int inkIn(const test::RenderedFrame& frame, int top, const std::array<int, 3>& background) {
  int ink = 0;
  for (int y = top; y < top + kBand && y < static_cast<int>(frame.height); ++y) {
    for (uint32_t x = 0; x < frame.width; ++x) {
      const auto rgb = frame.at(x, static_cast<uint32_t>(y));
      if (std::abs(rgb[0] - background[0]) + std::abs(rgb[1] - background[1]) +
              std::abs(rgb[2] - background[2]) >=
          96)
        ++ink;
    }
  }
  return ink;
}

// Inked pixels of one band with no inked pixel a pixel away or nearer in the other.
int unmatchedInk(const test::RenderedFrame& frame, int top, int otherTop,
                 const std::array<int, 3>& background) {
  const auto inked = [&](int x, int y) {
    const auto rgb = frame.at(static_cast<uint32_t>(x), static_cast<uint32_t>(y));
    return rgb[0] >= 0 && std::abs(rgb[0] - background[0]) + std::abs(rgb[1] - background[1]) +
                                  std::abs(rgb[2] - background[2]) >=
                              96;
  };
  int unmatched = 0;
  for (int y = 0; y < kBand; ++y) {
    for (int x = 0; x < static_cast<int>(frame.width); ++x) {
      if (!inked(x, top + y)) continue;
      bool near = false;
      for (int dy = -1; dy <= 1 && !near; ++dy) {
        for (int dx = -1; dx <= 1 && !near; ++dx) near = inked(x + dx, otherTop + y + dy);
      }
      if (!near) ++unmatched;
    }
  }
  return unmatched;
}

// How many units of the text show something: letters, words or lines (white space and line
// ends show nothing).
int visibleUnits(const std::string& text, int32_t unit) {
  const auto blank = [](char c) { return c == ' ' || c == '\r' || c == '\n'; };
  int units = 0;
  bool inUnit = false;
  for (const char c : text) {
    const bool ends = unit == TextEffect::kLetter || (unit == TextEffect::kWord ? blank(c) : c == '\n');
    if (!blank(c) && !inUnit) {
      ++units;
      inUnit = unit != TextEffect::kLetter;
    } else if (ends) {
      inUnit = false;
    }
  }
  return units;
}

class Languages : public testing::TestWithParam<Language> {};

TEST_P(Languages, LinesTypedAreShownSavedExportedAndDrawnAsTyped) {
  QUILLORA_NEEDS_UI();
  const Language& language = GetParam();
  test::CodePageInUse inUse(language.codePage);
  const fs::path folder = test::filesFolder();
  LanguageWindow window;
  MainFrame& frame = window.frame;
  TextPage& page = frame.textPage();
  EditField& field = page.textField();
  std::vector<test::ShownMessage>& messages = window.answers.messages;

  // Another language's letters: refused by name, nothing taken.
  test::pressAdd(frame);
  const std::string before = frame.document().item(0)->text();
  messages.clear();
  test::pasteAndTab(field, language.foreign);
  ASSERT_EQ(messages.size(), 1u);
  EXPECT_EQ(messages[0].utf8Text, std::string("A movie cannot hold these letters of the text: ") +
                                      language.refused +
                                      ". Please remove them or type others in their place.");
  EXPECT_EQ(frame.document().item(0)->text(), before);

  // The language's own: taken as typed, in the list and the field.
  test::pasteAndTab(field, typed(language));
  for (int i = 1; i < kItems; ++i) {
    test::pressAdd(frame);
    test::pasteAndTab(field, typed(language));
  }
  EXPECT_EQ(messages.size(), 1u);
  TextDocument& document = frame.document();
  ASSERT_EQ(document.itemCount(), kItems);
  for (int i = 0; i < kItems; ++i) {
    EXPECT_EQ(document.item(i)->text(), held(language)) << i;
    EXPECT_EQ(listText(page.list(), i).substr(0, std::string(language.first).size()), language.first) << i;
  }
  EXPECT_EQ(field.getUtf8Text(), typed(language));
  test::keepScreenshot(frame.window(), std::string(language.name) + "-typed");

  // The bands, effects and units; a dark stage.
  ASSERT_TRUE(document.setMovieSize(kStageWidth, kStageHeight));
  ASSERT_TRUE(document.setFps(kFps));
  document.setBackgroundColor(0x402010);
  for (int i = 0; i < kItems; ++i) {
    TextItem& item = *document.item(i);
    item.setAlignToDocument(false);
    ASSERT_TRUE(item.setX(10));
    ASSERT_TRUE(item.setY(bandTop(i)));
    item.setColor(0xFFFFFF);
    ASSERT_TRUE(item.font().font.setFaceName("Arial"));
    ASSERT_TRUE(item.font().font.setSize(kFontSize));
    std::unique_ptr<TextEffect> effect =
        EffectRegistry::instance().findEntrance(i < 3 ? "[None]" : "Slide Up")->clone();
    effect->applyUnit = kUnits[i % 3];
    effect->applyDelayMs = kUnitDelayMs;
    item.setEffect(std::move(effect));
  }
  frame.loadPages();

  // Saved, and opened again as typed.
  const fs::path project = folder / (std::string(language.name) + ".qlp");
  window.answers.paths = {project};
  test::pressCommandKey(frame.window(), 's');
  const std::vector<uint8_t> saved = test::readFileBytes(project);
  const std::string savedText(saved.begin(), saved.end());
  EXPECT_NE(savedText.find("code_page=\"" + std::to_string(language.codePage) + "\""), std::string::npos);
  test::pressCommandKey(frame.window(), 'n');
  ASSERT_EQ(frame.document().itemCount(), 0);
  window.answers.paths = {project};
  messages.clear();
  test::pressCommandKey(frame.window(), 'o');
  EXPECT_TRUE(messages.empty());
  ASSERT_EQ(frame.document().itemCount(), kItems);
  for (int i = 0; i < kItems; ++i) {
    ASSERT_TRUE(test::pointerClickRow(page.list(), i));
    EXPECT_EQ(field.getUtf8Text(), typed(language)) << i;
    EXPECT_EQ(frame.document().item(i)->text(), held(language)) << i;
  }
  test::keepScreenshot(frame.window(), std::string(language.name) + "-reopened");

  // Exported: SWF 5 plain, SWF 6 compressed, FLA 5 and 7.
  const fs::path movie5 = folder / (std::string(language.name) + "-5.swf");
  const fs::path movie6 = folder / (std::string(language.name) + "-6.swf");
  window.answers.paths = {movie5};
  test::pressCommandKey(frame.window(), 'e');
  document.setCompress(true);
  frame.loadPages();
  window.answers.paths = {movie6};
  test::pressCommandKey(frame.window(), 'e');
  for (const int format : {5, 7}) {
    preferences().flaFormatVersion = format;
    const fs::path fla = folder / (std::string(language.name) + "-" + std::to_string(format) + ".fla");
    window.answers.paths = {fla};
    test::pressCommandKey(frame.window(), 'e', true);
    test::keepArtifact(fla, std::to_string(format));
    const auto streams = test::readCompoundFile(fla);
    ASSERT_TRUE(streams.has_value()) << fla;
    // The letters as the format holds text: the code page's bytes, or UTF-16.
    const auto stored = [&](std::u32string_view text) {
      std::string bytes;
      for (const char32_t letter : text) {
        bytes += static_cast<char>(letter & 0xFF);
        bytes += static_cast<char>(letter >> 8);
      }
      return format == 5 ? inCodePage(utf8(text), language.codePage) : bytes;
    };
    // Each dynamic item sets its letters by script, in the order typed; each letter of
    // the static ones has a symbol of its own, a static field of the letter alone.
    const std::u32string lines = letters(language.first) + letters(language.second);
    const std::string head = stored(U"dummyletter = \""), tail = stored(U"\";");
    int itemsInOrder = 0;
    for (const auto& [name, bytes] : *streams) {
      const std::string stream(bytes.begin(), bytes.end());
      std::string scripts;
      for (size_t at = stream.find(head); at != std::string::npos; at = stream.find(head, at + 1)) {
        const size_t end = stream.find(tail, at + head.size());
        if (end != std::string::npos) scripts += stream.substr(at + head.size(), end - at - head.size());
      }
      if (!scripts.empty()) {
        EXPECT_EQ(scripts, stored(lines)) << format << ": " << name;
        ++itemsInOrder;
      }
    }
    EXPECT_EQ(itemsInOrder, 3) << format;
    std::string all;
    for (const auto& [name, bytes] : *streams) all.append(bytes.begin(), bytes.end());
    for (const char32_t letter : lines) {
      if (letter == U' ') continue;
      const std::string field =
          format == 5 ? std::string(3, '\0') + stored({&letter, 1}) + std::string(2, '\0')
                      : std::string(8, '\0') + stored({&letter, 1}) + std::string("\0\0\xFF\xFE\xFF", 5);
      EXPECT_NE(all.find(field), std::string::npos)
          << format << ": U+" << std::hex << static_cast<uint32_t>(letter);
    }
  }
  EXPECT_EQ(messages.size(), 0u);
  for (const auto& message : messages) ADD_FAILURE() << message.utf8Text;

  // The fonts hold every letter: a version-6 movie under its Unicode code, a version-5
  // one under the code page's byte.
  for (const auto& [movie, unicode] : {std::pair{movie5, false}, std::pair{movie6, true}}) {
    test::keepParsedArtifact(movie, fs::path(movie).stem().string());
    const test::ReadMovie read(movie);
    std::set<uint16_t> codes;
    for (const auto& tag : read.tags) {
      if (const auto* font = dynamic_cast<const DefineFont2Tag*>(tag.get()))
        codes.insert(font->codes().begin(), font->codes().end());
    }
    for (const char32_t letter : letters(std::string(language.first) + language.second)) {
      const uint16_t code = unicode
                                ? static_cast<uint16_t>(letter)
                                : static_cast<uint8_t>(inCodePage(utf8({&letter, 1}), language.codePage)[0]);
      EXPECT_TRUE(codes.count(code)) << movie.filename() << ": U+" << std::hex
                                     << static_cast<uint32_t>(letter);
    }
  }

  if (!test::swfCheckTools()) GTEST_SKIP() << "the SWF checking tools are not installed";
  // A picture at each frame while the dynamic text's letters come one a frame, and one at
  // the end, every item at rest.
  const std::string text = held(language);
  const int units = static_cast<int>(text.size());
  const test::ReadMovie read6(movie6);
  const DefineSpriteTag* sprite = test::textSprite(read6);
  ASSERT_NE(sprite, nullptr);
  const int end = sprite->frameCount() + 1;
  std::vector<int> frames;
  for (int f = 1; f <= units + 1 && f < end; ++f) frames.push_back(f);
  frames.push_back(end);
  const std::vector<test::TraceResult> played =
      test::playMovies({{movie5, end, frames}, {movie6, end, frames}});
  std::vector<std::vector<test::RenderedFrame>> pictures(2);
  for (size_t m = 0; m < 2; ++m) {
    SCOPED_TRACE(m == 0 ? "version 5" : "version 6");
    ASSERT_TRUE(played[m].strict) << played[m].errors;
    ASSERT_EQ(played[m].pictures.size(), frames.size());
    for (const fs::path& png : played[m].pictures) pictures[m].push_back(test::decodeFrame(png));
    test::keepArtifact(played[m].pictures.back(), m == 0 ? "5-end" : "6-end");
    const std::array<int, 3> background = pictures[m].back().at(0, 0);
    // Each unit of the dynamic text adds its letters as it comes: every letter is drawn,
    // by letter, by word and by line.
    for (int item = 0; item < 3; ++item) {
      SCOPED_TRACE(item);
      int appeared = 0;
      int inkBefore = 0;
      for (size_t f = 0; f + 1 < frames.size(); ++f) {
        const int ink = inkIn(pictures[m][f], bandTop(item), background);
        EXPECT_GE(ink, inkBefore) << "frame " << frames[f];
        if (ink >= inkBefore + 2) ++appeared;
        inkBefore = ink;
      }
      EXPECT_EQ(appeared, visibleUnits(text, kUnits[item]));
      EXPECT_EQ(inkIn(pictures[m].back(), bandTop(item), background), inkBefore);
      // The static text at rest as the dynamic, give or take a pixel of placement.
      const test::RenderedFrame& atRest = pictures[m].back();
      EXPECT_LE(unmatchedInk(atRest, bandTop(item), bandTop(item + 3), background), 0)
          << "the static text differs from the dynamic";
      EXPECT_LE(unmatchedInk(atRest, bandTop(item + 3), bandTop(item), background), 0)
          << "the dynamic text differs from the static";
    }
  }
  EXPECT_TRUE(pictures[0].back().rgb == pictures[1].back().rgb) << "version 5 draws otherwise than version 6";
}

INSTANTIATE_TEST_SUITE_P(Languages, Languages, testing::ValuesIn(kLanguages),
                         [](const testing::TestParamInfo<Language>& info) { return info.param.name; });

// The file of a project a program of an earlier version wrote under a Western language:
// it names no code page. Under its own name (which it holds as the publish base name), in
// a folder of the name given.
fs::path unmarkedWesternProject(const fs::path& folder, const std::string& name) {
  const fs::path file = folder / name / "western-without-code-page.qlp";
  fs::create_directories(file.parent_path());
  fs::copy_file(fs::path(QUILLORA_TESTS_FOLDER) / "app" / "projects" / file.filename(), file,
                fs::copy_options::overwrite_existing);
  return file;
}

// What the open of such a file says under Polish.
std::string readAsCentralEuropean(const fs::path& file) {
  return "The project file " + file.string() +
         " does not say in which letters it was written: they were read as Central European letters. To "
         "read them as another language's, choose its letters in Preferences > General > \"Letters of:\", "
         "then open the project again. Saving the project names the letters it holds.";
}

std::string projectFileText(const fs::path& file) {
  const std::vector<uint8_t> bytes = test::readFileBytes(file);
  return {bytes.begin(), bytes.end()};
}

// A project file a Polish person saved: its item's line in the code page's bytes.
fs::path savedUnderPolish(const fs::path& file) {
  test::CodePageInUse inUse(1250);
  LanguageWindow window;
  test::pressAdd(window.frame);
  test::pasteAndTab(window.frame.textPage().textField(), "Zapraszamy do Księgarni Żółw!");
  window.answers.paths = {file};
  test::pressCommandKey(window.frame.window(), 's');
  return file;
}

// A project opens in the code page its file names, whatever the person's: letters theirs
// has not got are read as "?", named at the open and asked about before a save over the
// file. A file that names none (every earlier version wrote none) is read in the person's
// code page, said where that is not Western, and a save names the person's: the file of
// an earlier version gains only the attribute.
TEST(LanguageProjects, AProjectOpensInTheCodePageItsFileNames) {
  QUILLORA_NEEDS_UI();
  const fs::path folder = test::filesFolder();
  const fs::path polish = savedUnderPolish(folder / "polish.qlp");
  const std::string lost = "4 in all (U+0119 \u0119, U+017B \u017B, U+00F3 \u00F3, U+0142 \u0142)";
  const struct {
    uint16_t codePage;
    bool western;  // the Western file of an earlier version, else the Polish one
    const char* shown;
    bool toldUnnamed;               // the open says the file names no code page
    std::vector<std::string> said;  // other than that, at the open
    bool asks;                      // before a save over the file
  } cases[] = {
      {1252, true, "Café für 5 € – «naïve» Œuvre", false, {}, false},
      {1250, true, "Café für 5 € – «naďve» Śuvre", true, {}, false},
      {1250, false, "Zapraszamy do Księgarni Żółw!", false, {}, false},
      {1251,
       false,
       "Zapraszamy do Ksi?garni ???w!",
       false,
       {"Warning: Letters of this project that a movie cannot hold were read as \"?\": " + lost +
        ". Saving over the project file stores \"?\" in their place for good; Save As keeps the file as it "
        "is."},
       true},
  };
  for (const auto& c : cases) {
    const fs::path file =
        c.western ? unmarkedWesternProject(folder, "western-" + std::to_string(c.codePage)) : polish;
    SCOPED_TRACE(std::to_string(c.codePage) + " " + file.string());
    const std::string before = projectFileText(file);
    test::CodePageInUse inUse(c.codePage);
    LanguageWindow window;
    window.answers.paths = {file};
    test::pressCommandKey(window.frame.window(), 'o');
    std::vector<std::string> said;
    for (const auto& message : window.answers.messages)
      said.push_back(message.caption + ": " + message.utf8Text);
    std::vector<std::string> expected = c.said;
    if (c.toldUnnamed) expected.insert(expected.begin(), "Warning: " + readAsCentralEuropean(file));
    EXPECT_EQ(said, expected);
    ASSERT_TRUE(test::pointerClickRow(window.frame.textPage().list(), 0));
    EXPECT_EQ(window.frame.textPage().textField().getUtf8Text(), c.shown);

    window.answers.messages.clear();
    window.answers.boxAnswers = {wxID_CANCEL};
    test::pressCommandKey(window.frame.window(), 's');
    ASSERT_EQ(window.answers.messages.size(), c.asks ? 1u : 0u);
    if (c.asks) {
      EXPECT_NE(window.answers.messages[0].utf8Text.find(lost), std::string::npos);
    }
    std::string after = before;
    if (c.western && !c.asks) {
      const std::string outer = "<xml version=\"1.0\"";
      ASSERT_TRUE(after.starts_with(outer + ">"));
      after.insert(outer.size(), " code_page=\"" + std::to_string(c.codePage) + "\"");
    }
    EXPECT_EQ(projectFileText(file), after);
  }
}

// A Western file of an earlier version opened under Polish: said, changed, saved naming
// Central European, and read back under Polish as the person saw it.
TEST(LanguageProjects, AFileThatNamesNoCodePageIsSavedNamingThePersons) {
  QUILLORA_NEEDS_UI();
  const fs::path folder = test::filesFolder();
  const fs::path file = unmarkedWesternProject(folder, "western");
  test::CodePageInUse inUse(1250);
  const std::string seen = "Café für 5 € – «naďve» Śuvre";
  const std::string changed = seen + " żółw";
  {
    LanguageWindow window;
    window.answers.paths = {file};
    test::pressCommandKey(window.frame.window(), 'o');
    ASSERT_EQ(window.answers.messages.size(), 1u);
    EXPECT_EQ(window.answers.messages[0].utf8Text, readAsCentralEuropean(file));
    ASSERT_TRUE(test::pointerClickRow(window.frame.textPage().list(), 0));
    EXPECT_EQ(window.frame.textPage().textField().getUtf8Text(), seen);
    test::pasteAndTab(window.frame.textPage().textField(), changed);
    test::keepScreenshot(window.frame.window(), "unmarked-changed");
    window.answers.messages.clear();
    test::pressCommandKey(window.frame.window(), 's');
    EXPECT_TRUE(window.answers.messages.empty());
  }
  const std::string saved = projectFileText(file);
  EXPECT_TRUE(saved.starts_with("<xml version=\"1.0\" code_page=\"1250\">\n")) << saved.substr(0, 40);
  EXPECT_NE(saved.find(" txt=\"" + escapeXml(inCodePage(changed, 1250)) + "\" "), std::string::npos);
  LanguageWindow window;
  window.answers.paths = {file};
  test::pressCommandKey(window.frame.window(), 'o');
  EXPECT_TRUE(window.answers.messages.empty());
  ASSERT_TRUE(test::pointerClickRow(window.frame.textPage().list(), 0));
  EXPECT_EQ(window.frame.textPage().textField().getUtf8Text(), changed);
}

// A file that names a code page the program does not hold is not opened, whatever it
// names: a Polish project under German says so, naming the value, and the open project and
// the file stay as they were.
TEST(LanguageProjects, AFileNamingACodePageTheProgramDoesNotHoldIsRefused) {
  QUILLORA_NEEDS_UI();
  const fs::path folder = test::filesFolder();
  const std::string polish = projectFileText(savedUnderPolish(folder / "polish.qlp"));
  const std::string outer = "<xml version=\"1.0\" code_page=\"1250\">";
  ASSERT_TRUE(polish.starts_with(outer));
  test::CodePageInUse inUse(1252);
  LanguageWindow window;
  window.fixture.addText("Guten Tag");
  const std::string title = window.fixture.title();
  for (const char* value : {"932", "", "abc", "0", "65001", "1252 ", "-1250", "99999999999999999999"}) {
    SCOPED_TRACE(std::string("\"") + value + "\"");
    const fs::path file = folder / "unknown.qlp";
    const std::string bytes =
        "<xml version=\"1.0\" code_page=\"" + std::string(value) + "\">" + polish.substr(outer.size());
    std::ofstream(file, std::ios::binary | std::ios::trunc) << bytes;
    window.answers.messages.clear();
    window.answers.paths = {file};
    test::pressCommandKey(window.frame.window(), 'o');
    std::vector<std::string> errors;
    for (const auto& message : window.answers.messages) {
      if (message.caption == "Error") errors.push_back(message.utf8Text);
    }
    EXPECT_EQ(errors, std::vector<std::string>{
                          "The project file " + file.string() + " is not opened: it names \"" + value +
                          "\" as the code page of its letters, which is none Quillora "
                          "knows, so its letters cannot be read right. Nothing was changed."});
    ASSERT_EQ(window.frame.document().itemCount(), 1);
    EXPECT_EQ(window.frame.document().item(0)->text(), "Guten Tag");
    EXPECT_EQ(window.fixture.title(), title);
    EXPECT_EQ(projectFileText(file), bytes);
  }
}

// A Greek project saved by a Turkish colleague, who never opened the publish settings:
// every file and folder name it holds is the file system's bytes, kept byte for byte, and
// so is every other value; only the letters Turkish has not got change, after the
// question.
TEST(LanguageProjects, FileNamesSurviveASaveInAnotherLanguage) {
  QUILLORA_NEEDS_UI();
  const fs::path folder = test::filesFolder();
  const fs::path file = folder / "greek.qlp";
  const std::string tavern = "\u03c4\u03b1\u03b2\u03ad\u03c1\u03bd\u03b1";  // ταβέρνα
  const std::string line = "Καλώς";
  {
    test::CodePageInUse inUse(1253);
    LanguageWindow window;
    window.fixture.addText("");
    test::pasteAndTab(window.frame.textPage().textField(), line);
    PublishSettings& publish = window.frame.publishSettings();
    publish.setOutputFolder(PathString((folder / tavern).string()));
    publish.setSwfFileName(tavern + ".swf");
    publish.setHtmlFileName(tavern + ".html");
    publish.setHqxFileName(tavern + ".hqx");
    publish.setExeFileName(tavern + ".exe");
    publish.setMovFileName(tavern + ".mov");
    publish.html.swf = tavern + ".swf";
    TextDocument& document = window.frame.document();
    document.setBackgroundImageSource(PathString((folder / (tavern + ".jpg")).string()));
    document.movieSettings().setClickUrl("http://xn--mxahbh4ag.gr/menu?a=1&b=2");
    window.frame.loadPages();
    window.answers.paths = {file};
    test::pressCommandKey(window.frame.window(), 's');
  }
  const std::string greek = projectFileText(file);
  ASSERT_NE(greek.find(" swf=\"" + escapeXml(tavern + ".swf") + "\" "), std::string::npos);
  {
    test::CodePageInUse inUse(1254);
    LanguageWindow window;
    window.answers.paths = {file};
    test::pressCommandKey(window.frame.window(), 'o');
    EXPECT_EQ(window.answers.messages.size(), 1u);  // the letters read as "?"
    window.answers.messages.clear();
    window.answers.boxAnswers = {wxID_NO};  // Replace
    test::pressCommandKey(window.frame.window(), 's');
    EXPECT_EQ(window.answers.messages.size(), 1u);
  }
  std::string expected = greek;
  const auto replace = [&expected](const std::string& from, const std::string& to) {
    const size_t at = expected.find(from);
    ASSERT_NE(at, std::string::npos) << from;
    expected.replace(at, from.size(), to);
  };
  replace("code_page=\"1253\"", "code_page=\"1254\"");
  replace(" txt=\"" + escapeXml(inCodePage(line, 1253)) + "\" ", " txt=\"?????\" ");
  EXPECT_EQ(projectFileText(file), expected);
}

// A Greek saved effect that an item uses, in a project a Turkish colleague saves: the
// colleague's start names the effect's file, whose name their letters cannot hold, and lists
// it nowhere; the open names the item, which plays the built-in effect the saved one came
// from with its own settings; the save over the file asks first, counting the letters the
// file loses (those of the texts and the effect's name; not the movie's file name, which is
// no text) and naming the effect it renames. Back under Greek the item plays that effect
// with its settings, and no project ever holds an effect named "?".
TEST(LanguageProjects, AGreekSavedEffectAnItemUsesKeepsPlayingThroughATurkishSave) {
  QUILLORA_NEEDS_UI();
  const fs::path folder = test::filesFolder();
  const EffectFolderCopy effects(folder / "FX");
  const fs::path project = folder / "taverna.qlp";
  const std::string line = "Καλώς ήρθατε";
  const std::string effectName = "Χορός λέξεων";
  constexpr int32_t kOwnDelay = 345;
  const auto itemEffect = [](MainFrame& frame) { return frame.document().item(0)->effect(); };
  {
    test::CodePageInUse greek(1253);
    LanguageWindow window;
    preferences().autoPreview = Preferences::kAutoPreviewNone;
    EffectTreeView& tree = window.frame.effectsWindow().tree();
    window.frame.effectsWindow().show(true);
    test::clickTreeItem(tree, tree.findEffect("Big Hop In"));
    bool named = false;
    ModalHook::setDialogAnswer([&](Dialog& running) {
      auto& dialog = static_cast<SaveEffectAsDialog&>(running);
      named = true;
      dialog.nameField().setUtf8Text(effectName, false);
      sendCommand(dialog.window(), IDOK, BN_CLICKED, findDialogItem(dialog.window(), IDOK));
    });
    window.fixture.command(MainFrame::kSaveAsNewEffect);
    ModalHook::setDialogAnswer({});
    ASSERT_TRUE(named);
    const TreeItem saved = tree.findEffect(inCodePage(effectName, 1253));
    ASSERT_TRUE(saved.IsOk());

    test::pressAdd(window.frame);
    test::pasteAndTab(window.frame.textPage().textField(), line);
    test::clickTreeItem(tree, saved);
    ASSERT_EQ(itemEffect(window.frame)->name, inCodePage(effectName, 1253));
    itemEffect(window.frame)->applyDelayMs = kOwnDelay;
    window.frame.publishSettings().html.swf = "ταβέρνα.swf";
    window.answers.paths = {project};
    test::pressCommandKey(window.frame.window(), 's');
    EXPECT_TRUE(said(window.answers.messages).empty());
  }
  const auto effectFile = folder / "FX" / "B" / ("my_" + effectName + ".fx");
  ASSERT_TRUE(fs::is_regular_file(effectFile));
  ASSERT_NE(textOfFile(project).find("alias=\"Big Hop In\""), std::string::npos);
  {
    test::CodePageInUse turkish(1254);
    StartedWindow window;
    EXPECT_EQ(
        said(window.answers.messages),
        std::vector<std::string>{
            "Warning: These saved effects are not listed: their names hold letters an effect's name cannot "
            "hold here, which would read as \"?\": " +
            effectFile.string() + " (" + namedOnce(effectName) +
            "). Preferences > General > \"Letters of:\" chooses letters that hold them."});
    EXPECT_FALSE(
        window.frame.effectsWindow().tree().findEffect(fromWxString(wxString::FromUTF8(effectName))).IsOk());
    for (const auto& effect : EffectRegistry::instance().entranceEffects())
      EXPECT_EQ(effect->name.find('?'), std::string::npos) << effect->name;

    window.answers.messages.clear();
    window.answers.paths = {project};
    test::pressCommandKey(window.frame.window(), 'o');
    const std::string lost = "22 in all (" + namedOnce(line + effectName) + ")";
    EXPECT_EQ(
        said(window.answers.messages),
        std::vector<std::string>{
            "Warning: Letters of this project that a movie cannot hold were read as \"?\": " + lost +
            ". These items name effects that are not among yours, and each plays as the built-in effect "
            "it was saved from, with its own settings: item 1, \"" +
            effectName +
            "\" as \"Big Hop In\". Saving over the project file stores \"?\" in their place for good; "
            "Save As keeps the file as it is."});
    ASSERT_EQ(window.frame.document().itemCount(), 1);
    EXPECT_EQ(itemEffect(window.frame)->name, "Big Hop In");
    EXPECT_FALSE(itemEffect(window.frame)->hasAlias);
    EXPECT_EQ(itemEffect(window.frame)->applyDelayMs, kOwnDelay);

    // Cancel keeps the file byte for byte; Replace saves the effect under the built-in's name.
    const std::string before = textOfFile(project);
    const std::string question =
        "Warning: The project file " + project.string() +
        " holds letters a movie cannot hold, read as \"?\": " + lost +
        ". Saving over it stores \"?\" in their place for good. Saving over it also renames the effects of "
        "these items: item 1, \"" +
        effectName +
        "\" to \"Big Hop In\". Save As keeps the file as it is and saves the project under another name; "
        "Replace saves over it all the same.";
    for (const int answer : {wxID_CANCEL, wxID_NO}) {
      window.answers.messages.clear();
      window.answers.boxAnswers = {answer};
      test::pressCommandKey(window.frame.window(), 's');
      EXPECT_EQ(said(window.answers.messages), std::vector<std::string>{question});
      if (answer == wxID_CANCEL) {
        EXPECT_TRUE(textOfFile(project) == before);
      }
    }
    const std::string written = textOfFile(project);
    EXPECT_NE(written.find("<text_fx name=\"Big Hop In\" version"), std::string::npos) << written;
    EXPECT_EQ(written.find("<text_fx name=\"?"), std::string::npos) << written;
  }
  test::CodePageInUse greek(1253);
  LanguageWindow window;
  window.answers.paths = {project};
  test::pressCommandKey(window.frame.window(), 'o');
  EXPECT_TRUE(said(window.answers.messages).empty());
  ASSERT_EQ(window.frame.document().itemCount(), 1);
  EXPECT_EQ(itemEffect(window.frame)->name, "Big Hop In");
  EXPECT_EQ(itemEffect(window.frame)->applyDelayMs, kOwnDelay);
}

// A colleague's saved effect, registered nowhere here, whose name the person's letters hold:
// the open names the item, which plays the built-in effect it came from with its own
// settings, shown in FX Properties as that effect; a save writes the name and alias as
// they were, asking nothing.
TEST(LanguageProjects, AColleaguesSavedEffectKeepsItsNameAndShowsAsTheBuiltInItCameFrom) {
  QUILLORA_NEEDS_UI();
  const fs::path project = test::filesFolder() / "colleague.qlp";
  LanguageWindow window;
  preferences().autoPreview = Preferences::kAutoPreviewNone;
  {
    auto item = std::make_unique<TextItem>();
    item->setText("Hello");
    std::unique_ptr<TextEffect> mine = EffectRegistry::instance().findEntrance("Bounce")->clone();
    mine->setName("Mine", false);
    mine->setAlias("Bounce");
    mine->hasAlias = true;
    mine->applyDelayMs = 321;
    item->setEffect(std::move(mine));
    window.frame.document().insertItem(std::move(item), 0);
    ASSERT_TRUE(window.frame.writeProject(PathString(project.string())));
    window.fixture.command(MainFrame::kNewProject);
  }
  const std::string written = textOfFile(project);
  ASSERT_NE(written.find("<text_fx name=\"Mine\" alias=\"Bounce\" "), std::string::npos) << written;

  window.answers.messages.clear();
  window.answers.paths = {project};
  test::pressCommandKey(window.frame.window(), 'o');
  EXPECT_EQ(said(window.answers.messages),
            std::vector<std::string>{
                "Warning: These items name effects that are not among yours, and each plays as the built-in "
                "effect it was saved from, with its own settings: item 1, \"Mine\" as \"Bounce\"."});
  window.frame.effectsWindow().show(true);
  ASSERT_TRUE(test::pointerClickRow(window.frame.textPage().list(), 0));
  test::settleInput();
  const TextEffect* shown = window.frame.effectsWindow().fxProperties().shownEffect();
  ASSERT_NE(shown, nullptr);
  EXPECT_EQ(shown->name, "Bounce");
  EXPECT_EQ(shown->applyDelayMs, 321);

  window.answers.messages.clear();
  test::pressCommandKey(window.frame.window(), 's');
  EXPECT_TRUE(said(window.answers.messages).empty());
  EXPECT_TRUE(textOfFile(project) == written);
}

// Saved effect files whose letters cannot be read right are left out of the Effects window
// and named at the start, each once, in one box: one naming a code page Quillora does not
// hold (each of the values a file may hold instead of a code page's number), and one whose
// name the person's letters cannot hold. The others are listed, and no file is changed.
TEST(LanguageProjects, SavedEffectsThatCannotBeReadRightAreNamedOnceAtTheStart) {
  QUILLORA_NEEDS_UI();
  const fs::path folder = test::filesFolder();
  const EffectFolderCopy effects(folder / "FX");
  const fs::path group = folder / "FX" / "B";
  const auto write = [&](const std::string& file, const std::string& codePage, const std::string& name) {
    std::ofstream(group / file, std::ios::binary)
        << "<xml version=\"1.0\" code_page=\"" << codePage << "\">\n<text_fx name=\"" << name
        << "\" alias=\"Big Hop In\" version_major=\"1\" version_minor=\"0\" >\n</text_fx>\n</xml>\n";
  };
  const char* const unknown[] = {"932", "", "abc", "0", "65001", "1252 ", "-1250", "99999999999999999999"};
  std::vector<fs::path> refused;
  for (size_t i = 0; i < std::size(unknown); ++i) {
    write("my_Bad " + std::to_string(i) + ".fx", unknown[i], "Bad " + std::to_string(i));
    refused.push_back(group / ("my_Bad " + std::to_string(i) + ".fx"));
  }
  // "Żółta fala" saved under Polish, and "Ласкаво" under Ukrainian.
  write("my_Żółta fala.fx", "1250", "&#xAF;&#xF3;&#xB3;ta fala");
  write("my_Ласкаво.fx", "1251", "&#xCB;&#xE0;&#xF1;&#xEA;&#xE0;&#xE2;&#xEE;");
  std::map<fs::path, std::string> before;
  for (const auto& entry : fs::directory_iterator(group)) before[entry.path()] = textOfFile(entry.path());

  test::CodePageInUse ukrainian(1251);
  StartedWindow window;
  std::string listed;
  for (size_t i = 0; i < refused.size(); ++i)
    listed += (i == 0 ? "" : ", ") + refused[i].string() + " (code_page=\"" + unknown[i] + "\")";
  EXPECT_EQ(
      said(window.answers.messages),
      std::vector<std::string>{
          "Warning: These saved effects are not listed: their names hold letters an effect's name cannot "
          "hold here, which would read as \"?\": " +
          (group / "my_Żółta fala.fx").string() +
          " (U+017B \u017B, U+00F3 \u00F3, U+0142 \u0142). Preferences > General > \"Letters of:\" chooses "
          "letters that hold them. These saved effect files are not read: each names a code page Quillora "
          "does not know: " +
          listed + "."});
  EffectTreeView& tree = window.frame.effectsWindow().tree();
  EXPECT_TRUE(tree.findEffect(inCodePage("Ласкаво", 1251)).IsOk());
  for (size_t i = 0; i < refused.size(); ++i)
    EXPECT_FALSE(tree.findEffect("Bad " + std::to_string(i)).IsOk());
  for (const auto& effect : EffectRegistry::instance().entranceEffects())
    EXPECT_EQ(effect->name.find('?'), std::string::npos) << effect->name;
  for (const auto& [file, text] : before) EXPECT_TRUE(textOfFile(file) == text) << file;
}

}  // namespace
