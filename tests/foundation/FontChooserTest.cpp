/*
 * Checks how a font gets from a dialog into a Font: the conversion between sizes and heights, the
 * family list built from enumerated fonts, the desktop's font dialog and the program's own. A test
 * that opens a dialog first installs an answer through ModalHook, which runs while the dialog is
 * up, looks at what it shows and supplies the choice. Once the modal call has returned, the test
 * compares its result and the Font that was passed in. The hooks and the switch between the two
 * dialogs outlive a single test, so they have to be put back afterwards.
 */
#include <gtest/gtest.h>
#include <wx/combobox.h>
#include <wx/fontdlg.h>

#include <algorithm>
#include <cstring>
#include <functional>
#include <map>
#include <optional>
#include <string>

#include "UiTestSupport.h"
#include "foundation/ui/DesktopFaces.h"
#include "foundation/ui/DialogItems.h"
#include "foundation/ui/Font.h"
#include "foundation/ui/FontChooser.h"
#include "foundation/ui/FontDialog.h"
#include "foundation/ui/FontFace.h"
#include "foundation/ui/ModalHook.h"
#include "foundation/ui/PangoFaces.h"
#include "foundation/util/WxIds.h"
#include "foundation/util/WxText.h"

using namespace quillora;

namespace {

// The face name must fit faceName together with its terminator, because strcpy does not check the
// length. Fields not set here keep LogFont's defaults.
LogFont described(const char* face, int weight = 0, uint8_t italic = 0) {
  LogFont description;
  std::strcpy(description.faceName.data(), face);
  description.weight = weight;
  description.italic = italic;
  return description;
}

// Answers the program's own font dialog from inside its modal loop.
class FontDialogAnswer {
 public:
  // The installed hook holds a copy of the answer but also this object's address, for the counter.
  // The object must therefore stay alive and in place until its destructor takes the hook out
  // again.
  explicit FontDialogAnswer(std::function<void(FontDialog&)> answer) {
    ModalHook::setDialogAnswer([this, answer](Dialog& dialog) {
      ++shown;
      // The answer normally ends the dialog, so the window may be destroyed before the deferred
      // call below runs. The weak reference becomes null in that case instead of dangling.
      wxWeakRef<wxWindow> window(dialog.window());
      answer(static_cast<FontDialog&>(dialog));
      // Runs from the event loop after the answer has returned. An answer that stops early, for
      // example at a failed ASSERT, leaves the dialog open, and without this call the modal loop
      // would wait forever. The result -99 matches none of the results the tests expect, so such a
      // run still fails.
      wxTheApp->CallAfter([window] {
        if (Dialog* stuck = Dialog::fromWindow(window.get())) stuck->endDialog(-99);
      });
    });
  }
  // Later dialogs must not reach an answer whose object and captured locals are gone. The tests
  // declare the answer after the locals it captures, so it is destroyed before them.
  ~FontDialogAnswer() { ModalHook::setDialogAnswer(nullptr); }
  int shown = 0;
};

// Hands the click straight to the button's handlers, so the dialog has dealt with it when this
// returns. A failed ASSERT leaves only this function, not the answer that called it.
void press(FontDialog& dialog, int id) {
  wxWindow* button = findDialogItem(dialog.window(), id);
  ASSERT_NE(button, nullptr);
  wxCommandEvent click(wxEVT_BUTTON, button->GetId());
  click.SetEventObject(button);
  button->ProcessWindowEvent(click);
}

std::string boxText(Control& box) {
  char text[256];
  box.getText(text, sizeof text);
  return text;
}

}  // namespace

// A height is the size times dpi over 72, rounded and negated: size 10 at 120 dpi is 16.67, so
// -17. The way back gives 17 * 72 / 120 = 10.2, which rounds to 10 again.
TEST(FontChooser, SizesTravelAsPointSizes) {
  const struct {
    int size;
    int dpi;
    int height;  // handed to a point-based dialog
  } cases[] = {
      {12, 96, -16}, {12, 120, -20}, {9, 96, -12}, {10, 120, -17}, {72, 96, -96}, {1, 144, -2},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(pointSizeHeight(c.size, c.dpi), c.height) << c.size << " at " << c.dpi;
    // And back: the size comes home unchanged.
    EXPECT_EQ(sizeFromPointHeight(c.height, c.dpi), c.size) << c.size << " at " << c.dpi;
  }
  EXPECT_EQ(sizeFromPointHeight(-21, 120), 13);  // 12.6 points round to 13
  // A resolution of zero gives size 0 rather than a division by zero.
  EXPECT_EQ(sizeFromPointHeight(-16, 0), 0);
}

// Fonts are added one at a time and out of order, so the list has to be sorted, merged and
// filtered by addEnumeratedFont itself.
TEST(FontChooser, EnumeratedFontsMakeASortedFamilyList) {
  std::vector<FontFamilyEntry> families;
  const auto font = [](const char* name, const char* script, int type, uint8_t charSet) {
    EnumeratedFont entry;
    entry.fullName = name;
    entry.styleName = "Regular";
    entry.scriptName = script;
    entry.fontType = type;
    entry.logFont.charSet = charSet;
    return entry;
  };
  addEnumeratedFont(families, font("Verdana", "Western", TRUETYPE_FONTTYPE, 0));
  addEnumeratedFont(families, font("Arial", "Western", TRUETYPE_FONTTYPE, 0));
  addEnumeratedFont(families, font("Courier", "Western", RASTER_FONTTYPE, 0));  // not listed
  addEnumeratedFont(families, font("Arial", "Cyrillic", TRUETYPE_FONTTYPE, 204));
  addEnumeratedFont(families, font("arial", "Greek", TRUETYPE_FONTTYPE, 161));  // another name
  addEnumeratedFont(families, font("Printer", "Western", DEVICE_FONTTYPE, 0));  // not listed
  addEnumeratedFont(families, font("Times", "Western", TRUETYPE_FONTTYPE, 0));
  // Seven fonts went in. The raster and the device font are dropped and the second "Arial" joins
  // the first, which leaves four families.
  ASSERT_EQ(families.size(), 4u);
  EXPECT_EQ(families[0].name, "Arial");
  EXPECT_EQ(families[1].name, "Times");
  EXPECT_EQ(families[2].name, "Verdana");
  EXPECT_EQ(families[3].name, "arial");  // byte order: capitals first
  ASSERT_EQ(families[0].scripts.size(), 2u);
  EXPECT_EQ(families[0].scripts[1].scriptName, "Cyrillic");
  // Each script keeps the description it was enumerated with, so the Cyrillic entry has its own
  // character set and not that of the family's first font.
  EXPECT_EQ(families[0].scripts[1].logFont.charSet, 204);

  // The installed fonts: scalable families, each with its scripts.
  families.clear();
  for (const EnumeratedFont& installed : enumerateInstalledFonts()) addEnumeratedFont(families, installed);
  ASSERT_FALSE(families.empty());
  EXPECT_TRUE(std::is_sorted(families.begin(), families.end(),
                             [](const auto& a, const auto& b) { return a.name < b.name; }));
  for (const FontFamilyEntry& family : families) {
    EXPECT_FALSE(family.scripts.empty()) << family.name;
    // Strictly less, because the name's terminator has to fit into the description too.
    EXPECT_LT(family.name.size(), static_cast<size_t>(LogFont::kFaceNameSize)) << family.name;
  }
}

TEST(FontChooser, TheDesktopDialogStartsAtTheFontsSize) {
  QUILLORA_NEEDS_UI();
  setUseSystemFontChooser(true);
  Font font;
  ASSERT_TRUE(font.setLogFont(described("DejaVu Sans", 700)));
  ASSERT_TRUE(font.setSize(12));
  // The resolution is a divisor further down, so a display that reports none counts as 96.
  const int dpi = wxGetDisplayPPI().y > 0 ? wxGetDisplayPPI().y : 96;

  double initialPoints = 0;
  wxString initialFace;
  bool initialBold = false;
  ModalHook::setSystemAnswer([&](wxDialog& dialog) {
    auto& fonts = dynamic_cast<wxFontDialog&>(dialog);
    const wxFont initial = fonts.GetFontData().GetInitialFont();
    initialPoints = initial.GetFractionalPointSize();
    initialFace = initial.GetFaceName();
    initialBold = initial.GetNumericWeight() >= 700;
    // Differs from the font at the start in face, weight and slant, so each of them must be
    // carried over, including the loss of bold.
    fonts.GetFontData().SetChosenFont(wxFont(wxFontInfo(12).FaceName("DejaVu Serif").Italic()));
    return wxID_OK;
  });
  FontChooser chooser;
  EXPECT_EQ(chooser.choose(font, nullptr), 1);
  // 12 through the screen's point height: exactly 12 points at 96 dots per inch.
  EXPECT_NEAR(initialPoints, -pointSizeHeight(12, dpi) * 72.0 / dpi, 1e-9);
  EXPECT_EQ(initialFace, "DejaVu Sans");
  EXPECT_TRUE(initialBold);
  EXPECT_EQ(font.getSize(), 12);  // confirming 12 points keeps size 12
  EXPECT_STREQ(font.getFaceName(), "DejaVu Serif");
  EXPECT_TRUE(font.isItalic());
  EXPECT_FALSE(font.isBold());

  // Cancelling changes nothing.
  ModalHook::setSystemAnswer([](wxDialog& dialog) {
    // A choice is stored even though the dialog is cancelled, which shows that the returned id
    // decides whether it is taken.
    dynamic_cast<wxFontDialog&>(dialog).GetFontData().SetChosenFont(
        wxFont(wxFontInfo(30).FaceName("DejaVu Sans")));
    return wxID_CANCEL;
  });
  EXPECT_EQ(chooser.choose(font, nullptr), 0);
  EXPECT_EQ(font.getSize(), 12);
  EXPECT_STREQ(font.getFaceName(), "DejaVu Serif");
  ModalHook::setSystemAnswer(nullptr);
  setUseSystemFontChooser(false);
}

// Every face the desktop's font dialog lists is one a text item keeps: its family's own
// name or its width's ("DejaVu Sans Condensed") draws a face of the same width, and an item
// so kept opens the dialog on that very face when the face is regular or bold (a light or
// semi-bold face comes back as the nearer of those a family has, as the item holds it).
TEST(FontChooser, EveryFaceTheDesktopDialogListsIsKeptWithItsWidth) {
  QUILLORA_NEEDS_UI();
  // Maps a listed family and style to the face name a font should hold for it. A width such as
  // condensed is part of the style in the list but moves into the held name.
  const std::map<std::pair<std::string, std::string>, std::string> names = {
      {{"DejaVu Sans", "Book"}, "DejaVu Sans"},
      {{"DejaVu Sans", "Condensed Bold"}, "DejaVu Sans Condensed"},
      {{"DejaVu Serif", "Condensed Italic"}, "DejaVu Serif Condensed"},
      {{"Liberation Sans Narrow", "Bold Italic"}, "Liberation Sans Narrow"},
      {{"Nimbus Sans Narrow", "Bold"}, "Nimbus Sans Narrow"},
      {{"URW Bookman", "Light Italic"}, "URW Bookman"},
  };
  int faces = 0, named = 0, narrow = 0;
  forEachListedFace([&](const FaceDescription& face, const std::string& style) {
    SCOPED_TRACE(face.family + " " + style);
    ++faces;
    // Each listed face makes a round trip: heldFace turns it into a name, weight and slant, a Font
    // is set from these, and shownFace tells which face the dialog would open on.
    const std::optional<HeldFace> held = heldFace(face, style);
    ASSERT_TRUE(held);
    if (auto it = names.find({face.family, style}); it != names.end()) {
      EXPECT_EQ(held->faceName, it->second);
      ++named;
    }
    if (face.stretch != FaceDescription::kNormalStretch) ++narrow;
    Font font;
    LogFont description = font.logFont();
    // The description starts out with the name of a default font. Clearing it removes leftover
    // letters and also supplies the terminator, which the memcpy below does not copy.
    description.faceName.fill('\0');
    std::memcpy(description.faceName.data(), held->faceName.data(), held->faceName.size());
    description.weight = held->weight;
    description.italic = held->italic ? 1 : 0;
    ASSERT_TRUE(font.setLogFont(description));
    const std::optional<FaceDescription> shown = shownFace(font);
    ASSERT_TRUE(shown);
    EXPECT_EQ(shown->stretch, face.stretch);
    // An alias ("Sans") opens on the face it stands for.
    const bool installed = FontFace::listedFamily(held->faceName, 400, false) == held->faceName;
    // The exact face can only be expected when holding it does not change its weight; otherwise
    // the check on the stretch above is all that applies.
    if (installed && heldWeight(face.weight) == face.weight) {
      EXPECT_TRUE(shown->sameFace(face)) << faceDescriptionText(*shown);
    }
  });
  EXPECT_GT(faces, 50);
  // An expected name is compared only when its face turns up in the list. The count makes a
  // missing font fail the test instead of skipping its entry.
  EXPECT_EQ(named, static_cast<int>(names.size()));
  EXPECT_GE(narrow, 16);  // Liberation's, Nimbus's and DejaVu's narrow and condensed faces
}

// The program's own dialog lists a width's family by its own name and opens on it, as on
// an italic the family has only as light; OK with only another size keeps the rest.
TEST(FontDialog, OpensOnNarrowCondensedAndLightItalicFaces) {
  QUILLORA_NEEDS_UI();
  const struct {
    const char* face;
    int weight;
    uint8_t italic;
    int style;
  } cases[] = {
      {"Liberation Sans Narrow", 700, 1, FontDialog::kBoldItalic},
      {"DejaVu Sans Condensed", 700, 0, FontDialog::kBold},
      {"URW Bookman", 0, 1, FontDialog::kItalic},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.face);
    Font font;
    ASSERT_TRUE(font.setLogFont(described(c.face, c.weight, c.italic)));
    ASSERT_TRUE(font.setSize(20));
    // The size does not take part in choosing the face's file, so the same file after the dialog
    // shows that family, weight and slant led to the same face again.
    const std::string file = font.fontFile();
    std::string selected;
    FontDialogAnswer answer([&](FontDialog& dialog) {
      const int row = dialog.fontBox().getCurSel();
      ASSERT_GE(row, 0);
      // Copied out because the dialog is gone when run returns. If the answer stops before this,
      // the string stays empty and the comparison below fails.
      selected = dialog.families()[row].name;
      EXPECT_EQ(boxText(dialog.fontBox()), c.face);
      EXPECT_EQ(dialog.styleList().getCurSel(), c.style);
      dialog.sizeBox().setText("26", true);
      press(dialog, IDOK);
    });
    EXPECT_EQ(FontDialog(font).run(nullptr), 1);
    EXPECT_EQ(selected, c.face);
    EXPECT_STREQ(font.getFaceName(), c.face);
    // The weight must return as it was given: the light italic case holds 0, and confirming the
    // dialog must not replace that with another number.
    EXPECT_EQ(font.logFont().weight, c.weight);
    EXPECT_EQ(font.logFont().italic, c.italic);
    EXPECT_EQ(font.getSize(), 26);
    EXPECT_EQ(font.fontFile(), file);
  }
}

TEST(FontDialog, ShowsTheFontAndTakesTheChoice) {
  QUILLORA_NEEDS_UI();
  setUseSystemFontChooser(false);
  Font font;
  ASSERT_TRUE(font.setLogFont(described("DejaVu Sans", 700, 1)));
  ASSERT_TRUE(font.setSize(12));

  FontDialogAnswer answer([](FontDialog& dialog) {
    EXPECT_EQ(fromWxString(dialog.window()->GetLabel()), "Font");
    ASSERT_FALSE(dialog.families().empty());
    EXPECT_EQ(dialog.fontBox().getCount(), static_cast<int>(dialog.families().size()));
    EXPECT_EQ(boxText(dialog.fontBox()), "DejaVu Sans");
    // Rows of the Font box and entries of families() share one order, so a row number can be used
    // as an index.
    EXPECT_EQ(dialog.families()[dialog.fontBox().getCurSel()].name, "DejaVu Sans");
    EXPECT_EQ(dialog.styleList().getCount(), 4);
    EXPECT_EQ(dialog.styleList().getCurSel(), FontDialog::kBoldItalic);
    EXPECT_EQ(dialog.sizeBox().getCount(), 16);
    EXPECT_EQ(boxText(dialog.sizeBox()), "12");
    EXPECT_GE(dialog.scriptList().getCount(), 1);
    EXPECT_EQ(dialog.scriptList().getCurSel(), 0);
    // Items where the column layout puts them.
    EXPECT_EQ(findDialogItem(dialog.window(), FontDialog::kStyleListId)->GetPosition(), wxPoint(148, 30));
    EXPECT_EQ(findDialogItem(dialog.window(), FontDialog::kScriptLabelId)->GetPosition(), wxPoint(148, 66));
    EXPECT_EQ(findDialogItem(dialog.window(), IDCANCEL)->GetPosition(), wxPoint(304, 41));

    // A typed size and Italic.
    dialog.sizeBox().setText("13", true);
    dialog.styleList().setCurSel(FontDialog::kItalic);
    press(dialog, IDOK);
  });
  FontChooser chooser;
  EXPECT_EQ(chooser.choose(font, nullptr), 1);
  // Proves that the checks inside the answer ran, and that the chooser opened the program's own
  // dialog exactly once.
  EXPECT_EQ(answer.shown, 1);
  EXPECT_EQ(font.getSize(), 13);
  EXPECT_TRUE(font.isItalic());
  EXPECT_EQ(font.logFont().weight, 0);  // Italic is not bold
  EXPECT_STREQ(font.getFaceName(), "DejaVu Sans");
}

TEST(FontDialog, ScriptsFollowTheFamily) {
  QUILLORA_NEEDS_UI();
  Font font;
  std::vector<std::string> scriptsShown;
  std::vector<std::string> scriptsExpected;
  FontDialogAnswer answer([&](FontDialog& dialog) {
    const auto& families = dialog.families();
    // The family with the most scripts, so that the list visibly changes.
    const auto most = std::max_element(families.begin(), families.end(), [](const auto& a, const auto& b) {
      return a.scripts.size() < b.scripts.size();
    });
    const int index = static_cast<int>(most - families.begin());
    // Emptied first, so whatever the list holds afterwards was put there by the handler of the
    // choice and is not left over from the opening.
    dialog.scriptList().resetContent();
    dialog.fontBox().setCurSel(index);
    // The user's choice in the Font box.
    auto* box = dynamic_cast<wxComboBox*>(dialog.fontBox().window());
    // The test sends the event itself, after selecting the row, so that the dialog's handler runs
    // as it does for a user's choice.
    wxCommandEvent chosen(wxEVT_COMBOBOX, box->GetId());
    chosen.SetEventObject(box);
    chosen.SetInt(index);
    box->ProcessWindowEvent(chosen);
    for (int i = 0; i < dialog.scriptList().getCount(); ++i) {
      char name[64] = "";
      // The list gives out only the text of its selected row, so each row is selected in turn.
      // This disturbs the selection, which does not matter as the dialog is cancelled.
      dialog.scriptList().setCurSel(i);
      dialog.scriptList().getSelection(name, sizeof name);
      scriptsShown.push_back(name);
    }
    for (const FontScriptEntry& script : most->scripts) scriptsExpected.push_back(script.scriptName);
    press(dialog, IDCANCEL);
  });
  // The dialog itself reports 2 for Cancel and 1 for OK, whereas the chooser returned 0 for a
  // cancelled desktop dialog.
  EXPECT_EQ(FontDialog(font).run(nullptr), 2);
  EXPECT_FALSE(scriptsExpected.empty());
  EXPECT_EQ(scriptsShown, scriptsExpected);
}

// Each case starts from a fresh font of size 16, types into the boxes and presses a button. A
// typed face is kept by name even when no such family exists, as with "NoSuchFace".
TEST(FontDialog, TypedFacesAndEmptySizes) {
  QUILLORA_NEEDS_UI();
  const struct {
    const char* face;  // typed into the Font box (nothing: leave it)
    const char* size;  // typed into the Size box
    int style;
    int button;
    int result;
    const char* finalFace;
    int finalSize;
    bool bold;
    bool kept;  // the font's description as it was
  } cases[] = {
      {nullptr, "", FontDialog::kBold, IDOK, 1, "Arial", 12, true, false},       // an empty size is 12
      {nullptr, "0", FontDialog::kRegular, IDOK, 1, "Arial", 12, false, false},  // so is 0
      {"NoSuchFace", "20", FontDialog::kRegular, IDOK, 1, "NoSuchFace", 20, false, false},
      {"DejaVu Serif", "30", FontDialog::kBold, IDCANCEL, 2, "Arial", 16, false, true},  // nothing changes
      {nullptr, "16", FontDialog::kRegular, IDOK, 1, "Arial", 16, false, true},  // nor when left as shown
  };
  for (const auto& c : cases) {
    Font font;  // Arial, which the installed list does not name
    font.setSize(16);
    const LogFont before = font.logFont();
    std::string shownFace;
    FontDialogAnswer answer([&](FontDialog& dialog) {
      shownFace = boxText(dialog.fontBox());
      // No row matches the font's face, so nothing is selected, yet the box still shows the name.
      // OK must then take the face from the text.
      EXPECT_EQ(dialog.fontBox().getCurSel(), -1);
      if (c.face) dialog.fontBox().setText(c.face, true);
      dialog.sizeBox().setText(c.size, true);
      dialog.styleList().setCurSel(c.style);
      press(dialog, c.button);
    });
    EXPECT_EQ(FontDialog(font).run(nullptr), c.result) << c.size;
    EXPECT_EQ(shownFace, "Arial");
    EXPECT_STREQ(font.getFaceName(), c.finalFace);
    EXPECT_EQ(font.getSize(), c.finalSize);
    EXPECT_EQ(font.isBold(), c.bold);
    // Compares the whole description, so a change in a field without a check of its own would show
    // as well.
    EXPECT_EQ(font.logFont() == before, c.kept);
  }
}
