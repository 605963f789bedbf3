// Letters the item's font has no glyph for, through the program's window under the code
// page a Hebrew and an Arabic desktop give. "שלום" typed in Arial (Liberation Sans here,
// which has no Hebrew) is drawn in the preview and in version 5 and 6 movies as DejaVu
// Sans, which has it, draws it: four letters, not boxes. The shin's qamats and shin dot
// stand under and over the shin, not the lamed after it, and take no room. A letter no
// installed font has is refused by name.
#include <gtest/gtest.h>
#include <wx/image.h>

#include <array>
#include <filesystem>
#include <iterator>
#include <string>
#include <vector>

#include "MainWindowFixture.h"
#include "PageTestSupport.h"
#include "engine/DocumentExportFixture.h"
#include "engine/EffectRegistry.h"
#include "engine/TextEffect.h"
#include "engine/TextItem.h"
#include "support/CodePageInUse.h"

// A namespace of its own: the test files of a batch compile as one, and other
// tests' helpers have the same names.
namespace quillora::other_fonts_test {

namespace fs = std::filesystem;

namespace {

// A band of the stage each: in Arial the shin alone, the shin and the lamed, the same with
// the shin's qamats and shin dot, and "שלום", as dynamic text ("[None]": letter clips set
// by actions) and as static text ("Slide Up": glyph text); then "שלום" in DejaVu Sans.
struct Band {
  const char* text;
  const char* face;
  const char* effect;
};
const Band kBands[] = {
    {"\u05E9", "Arial", "[None]"},
    {"\u05E9\u05DC", "Arial", "[None]"},
    {"\u05E9\u05B8\u05C1\u05DC", "Arial", "[None]"},
    {"\u05E9\u05DC\u05D5\u05DD", "Arial", "[None]"},
    {"\u05E9", "Arial", "Slide Up"},
    {"\u05E9\u05DC", "Arial", "Slide Up"},
    {"\u05E9\u05B8\u05C1\u05DC", "Arial", "Slide Up"},
    {"\u05E9\u05DC\u05D5\u05DD", "Arial", "Slide Up"},
    {"\u05E9\u05DC\u05D5\u05DD", "DejaVu Sans", "[None]"},
};
constexpr int kBands_ = static_cast<int>(std::size(kBands));
// The first band of each kind of text, and DejaVu Sans's.
constexpr int kKinds[] = {0, 4};
constexpr int kReference = 8;
constexpr int kBand = 72;
constexpr int kStageWidth = 400;
constexpr int kFontSize = 40;
// A mark may overhang its letter's outline as the font draws it: the shin dot stands out
// past the shin's right edge by a twentieth of the em.
constexpr int kOverhang = 3;

int bandTop(int band) {
  return 8 + band * kBand;
}

bool inked(const test::RenderedFrame& frame, int x, int y, const std::array<int, 3>& background) {
  const auto rgb = frame.at(static_cast<uint32_t>(x), static_cast<uint32_t>(y));
  return rgb[0] >= 0 && std::abs(rgb[0] - background[0]) + std::abs(rgb[1] - background[1]) +
                                std::abs(rgb[2] - background[2]) >=
                            96;
}

// The band's inked pixels, relative to its top left.
std::vector<std::pair<int, int>> inkOf(const test::RenderedFrame& frame, int band,
                                       const std::array<int, 3>& background) {
  std::vector<std::pair<int, int>> ink;
  for (int y = 0; y < kBand; ++y) {
    for (int x = 0; x < static_cast<int>(frame.width); ++x) {
      if (inked(frame, x, bandTop(band) + y, background)) ink.emplace_back(x, y);
    }
  }
  return ink;
}

test::PixelBox boxOf(const std::vector<std::pair<int, int>>& ink) {
  test::PixelBox box;
  for (const auto& [x, y] : ink) {
    box.left = std::min(box.left, x), box.right = std::max(box.right, x);
    box.top = std::min(box.top, y), box.bottom = std::max(box.bottom, y);
  }
  return box;
}

// The pixels of one band's ink with no inked pixel a pixel away or nearer in the other's,
// the other moved by (dx, dy).
std::vector<std::pair<int, int>> unmatched(const test::RenderedFrame& frame, int band, int other, int dx,
                                           int dy, const std::array<int, 3>& background) {
  std::vector<std::pair<int, int>> alone;
  for (const auto& [x, y] : inkOf(frame, band, background)) {
    bool near = false;
    for (int ny = -1; ny <= 1 && !near; ++ny) {
      for (int nx = -1; nx <= 1 && !near; ++nx)
        near = inked(frame, x + dx + nx, bandTop(other) + y + dy + ny, background);
    }
    if (!near) alone.emplace_back(x, y);
  }
  return alone;
}

// What is wrong with a picture of the stage at rest; empty when nothing is.
std::string faultOf(const test::RenderedFrame& frame) {
  if (frame.width < static_cast<uint32_t>(kStageWidth) ||
      frame.height < static_cast<uint32_t>(bandTop(kBands_)))
    return "the picture is " + std::to_string(frame.width) + " x " + std::to_string(frame.height);
  const std::array<int, 3> background = frame.at(0, 0);
  const auto reference = inkOf(frame, kReference, background);
  const test::PixelBox expected = boxOf(reference);
  if (expected.empty()) return "DejaVu Sans drew nothing";
  for (const int first : kKinds) {
    const std::string kind = std::string(kBands[first].effect) + ": ";
    // "שלום" in Arial: DejaVu Sans's letters, wherever the lines of Arial put them.
    const int word = first + 3;
    const test::PixelBox box = boxOf(inkOf(frame, word, background));
    if (box.empty()) return kind + "nothing drawn";
    if (std::abs(box.width() - expected.width()) > 1 || std::abs(box.height() - expected.height()) > 1)
      return kind + "the word is " + std::to_string(box.width()) + " x " + std::to_string(box.height()) +
             " pixels, DejaVu Sans's " + std::to_string(expected.width()) + " x " +
             std::to_string(expected.height());
    const size_t off =
        unmatched(frame, word, kReference, expected.left - box.left, expected.top - box.top, background)
            .size() +
        unmatched(frame, kReference, word, box.left - expected.left, box.top - expected.top, background)
            .size();
    if (off * 50 > reference.size())
      return kind + std::to_string(off) + " pixels of the word are not DejaVu Sans's";
    // The points: what the pointed pair draws beyond the bare pair, within the shin's box.
    const test::PixelBox shin = boxOf(inkOf(frame, first, background));
    const auto points = unmatched(frame, first + 2, first + 1, 0, 0, background);
    if (points.size() < 6) return kind + "the points are not drawn";
    for (const auto& [x, y] : points) {
      if (x < shin.left - kOverhang || x > shin.right + kOverhang)
        return kind + "a point at x " + std::to_string(x) + ", outside the shin's " +
               std::to_string(shin.left) + " to " + std::to_string(shin.right);
    }
    // Nothing of the bare pair is missing or moved in the pointed one.
    if (!unmatched(frame, first + 1, first + 2, 0, 0, background).empty())
      return kind + "the points moved the letters";
  }
  return {};
}

test::RenderedFrame frameOf(const wxImage& image) {
  test::RenderedFrame frame;
  if (!image.IsOk()) return frame;
  frame.width = static_cast<uint32_t>(image.GetWidth());
  frame.height = static_cast<uint32_t>(image.GetHeight());
  frame.rgb.assign(image.GetData(), image.GetData() + size_t(frame.width) * frame.height * 3);
  return frame;
}

}  // namespace

TEST(WhereLettersComeFrom, HebrewInArialIsDrawnWithItsPointsOverTheirOwnLetter) {
  QUILLORA_NEEDS_UI();
  const test::CodePageInUse hebrew(1255);
  const fs::path folder = test::filesFolder();
  test::MainWindowFixture fixture(true);
  test::SystemAnswers answers;
  test::ProgramKeys keys(fixture.frame);
  MainFrame& frame = fixture.frame;
  FlashPreviewWindow& preview = frame.previewWindow();
  if (!preview.hasPlayer() && !test::swfCheckTools())
    GTEST_SKIP() << "no player files and no SWF checking tools";
  ASSERT_TRUE(preview.hasPlayer()) << "no web view or no player files in the program folder";

  // Typed as a person types them; none refused.
  for (const Band& band : kBands) {
    test::pressAdd(frame);
    test::pasteAndTab(frame.textPage().textField(), band.text);
  }
  EXPECT_TRUE(answers.messages.empty()) << answers.messages.front().utf8Text;
  TextDocument& document = frame.document();
  ASSERT_EQ(document.itemCount(), kBands_);
  ASSERT_TRUE(document.setMovieSize(kStageWidth, bandTop(kBands_) + 8));
  document.setBackgroundColor(0x402010);
  for (int i = 0; i < kBands_; ++i) {
    TextItem& item = *document.item(i);
    item.setAlignToDocument(false);
    ASSERT_TRUE(item.setX(60));
    ASSERT_TRUE(item.setY(bandTop(i) + 8));
    item.setColor(0xFFFFFF);
    ASSERT_TRUE(item.font().font.setFaceName(kBands[i].face));
    ASSERT_TRUE(item.font().font.setSize(kFontSize));
    item.setEffect(EffectRegistry::instance().findEntrance(kBands[i].effect)->clone());
  }
  frame.loadPages();

  // The preview, once its movie is at rest.
  const int loads = preview.loadedGeneration();
  test::pressCommandKey(frame.window(), 'p');
  ASSERT_TRUE(test::pumpUntil(
      [&] {
        return preview.loadedGeneration() > loads && preview.drawnGeneration() == preview.loadedGeneration();
      },
      60))
      << "nothing previewed";
  wxImage shot;
  std::string fault;
  test::pumpUntil(
      [&] {
        shot = test::screenImage(preview.webView());
        fault = faultOf(frameOf(shot));
        return fault.empty();
      },
      60);
  test::keepImage(shot, "preview");
  EXPECT_EQ(fault, "") << "in the preview";

  // Exported: version 5 plain, version 6 compressed.
  const fs::path movie5 = folder / "hebrew-5.swf", movie6 = folder / "hebrew-6.swf";
  answers.paths = {movie5};
  test::pressCommandKey(frame.window(), 'e');
  document.setCompress(true);
  frame.loadPages();
  answers.paths = {movie6};
  test::pressCommandKey(frame.window(), 'e');
  ASSERT_TRUE(fs::exists(movie5) && fs::exists(movie6));
  test::keepParsedArtifact(movie6, "6");
  if (!test::swfCheckTools()) GTEST_SKIP() << "the SWF checking tools are not installed";
  const DefineSpriteTag* sprite = test::textSprite(test::ReadMovie(movie6));
  ASSERT_NE(sprite, nullptr);
  const int end = sprite->frameCount() + 1;
  const std::vector<test::TraceResult> played =
      test::playMovies({{movie5, end, {end}}, {movie6, end, {end}}});
  for (size_t m = 0; m < played.size(); ++m) {
    SCOPED_TRACE(m == 0 ? "version 5" : "version 6");
    ASSERT_TRUE(played[m].strict) << played[m].errors;
    ASSERT_EQ(played[m].pictures.size(), 1u);
    test::keepArtifact(played[m].pictures[0], m == 0 ? "5-end" : "6-end");
    EXPECT_EQ(faultOf(test::decodeFrame(played[m].pictures[0])), "");
  }
}

// Under Arabic, the Urdu heh goal and yeh barree are letters of the code page that no
// installed font draws: refused by name as letters the code page lacks are, the item
// keeping its text; the Arabic letters beside them are taken.
TEST(WhereLettersComeFrom, ALetterNoFontHasIsRefusedByName) {
  QUILLORA_NEEDS_UI();
  const test::CodePageInUse arabic(1256);
  test::MainWindowFixture fixture;
  test::SystemAnswers answers;
  MainFrame& frame = fixture.frame;
  test::pressAdd(frame);
  const std::string before = frame.document().item(0)->text();
  test::pasteAndTab(frame.textPage().textField(), "\u0633\u0644\u0627\u0645 \u06C1\u06D2 \u06C1");
  ASSERT_EQ(answers.messages.size(), 1u);
  EXPECT_EQ(answers.messages[0].utf8Text,
            "No font on this computer draws these letters of the text: U+06C1 \u06C1, U+06D2 \u06D2. Please "
            "install a font that has them, remove them or type others in their place.");
  EXPECT_EQ(frame.document().item(0)->text(), before);
  EXPECT_EQ(frame.textPage().textField().getUtf8Text(), "\u0633\u0644\u0627\u0645 \u06C1\u06D2 \u06C1");
  answers.messages.clear();
  test::pasteAndTab(frame.textPage().textField(), "\u0633\u0644\u0627\u0645");
  EXPECT_TRUE(answers.messages.empty());
  EXPECT_EQ(frame.document().item(0)->text(), "\xD3\xE1\xC7\xE3");
}

}  // namespace quillora::other_fonts_test
