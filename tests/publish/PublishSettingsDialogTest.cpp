// The Publish Settings dialog on the screen, driven as a user would.
#include <gtest/gtest.h>
#include <wx/checkbox.h>
#include <wx/choice.h>
#include <wx/dcmemory.h>
#include <wx/dcscreen.h>
#include <wx/image.h>
#include <wx/msgdlg.h>
#include <wx/notebook.h>
#include <wx/textctrl.h>

#include <algorithm>
#include <string>
#include <vector>

#include "foundation/ui/FileReplaceDialog.h"
#include "foundation/ui/ModalHook.h"
#include "foundation/util/AppModule.h"
#include "foundation/util/WxIds.h"
#include "foundation/util/WxText.h"
#include "publish/PublishSettings.h"
#include "publish/PublishSettingsDialog.h"
#include "swf/PrivateTempFolder.h"
#include "tests/foundation/UiTestSupport.h"
#include "tests/foundation/WxTestApp.h"
#include "tests/publish/PublishTestSupport.h"

using namespace quillora;
using namespace quillora::test;

namespace {

// Finds a control on one page by its id and gives null when it is absent or of another kind. The
// search starts at the page and not at the dialog because ids repeat: 1139 is the uncompressed
// video box on the QuickTime page and a fullscreen box on the Projectors page.
template <typename T>
T* item(Dialog& page, int id) {
  return dynamic_cast<T*>(page.window()->FindWindow(toWxId(id)));
}

// Hands the button's event straight to its handlers, so everything the click sets off, message
// boxes included, is over when this returns. A missing button fails the test but leaves just this
// helper; the caller's next lines still run.
void click(wxWindow* button) {
  ASSERT_NE(button, nullptr);
  wxCommandEvent event(wxEVT_BUTTON, button->GetId());
  event.SetEventObject(button);
  button->ProcessWindowEvent(event);
}

void tick(Dialog& page, int id, bool on) {
  auto* box = item<wxCheckBox>(page, id);
  ASSERT_NE(box, nullptr) << id;
  // Setting the value from code sends no event in wxWidgets, so the event is built and sent here.
  // Without it the page would not enable edits or take in the change as it does for a user.
  box->SetValue(on);
  wxCommandEvent event(wxEVT_CHECKBOX, box->GetId());
  event.SetEventObject(box);
  event.SetInt(on ? 1 : 0);
  box->ProcessWindowEvent(event);
}

void choose(Dialog& page, int id, int index) {
  auto* list = item<wxChoice>(page, id);
  ASSERT_NE(list, nullptr) << id;
  // As with the check boxes, SetSelection is silent and the page hears of the new choice through
  // the event sent after it.
  list->SetSelection(index);
  wxCommandEvent event(wxEVT_CHOICE, list->GetId());
  event.SetEventObject(list);
  event.SetInt(index);
  list->ProcessWindowEvent(event);
}

std::string controlTextOf(Dialog& page, int id) {
  wxWindow* window = page.window()->FindWindow(toWxId(id));
  return window ? fromWxString(window->GetLabel()) : "<none>";
}

// The texts as UTF-8, for names and paths.
std::string utf8TextOf(Dialog& page, int id) {
  wxWindow* window = page.window()->FindWindow(toWxId(id));
  return window ? wxStringToUtf8(window->GetLabel()) : "<none>";
}

std::string utf8EditText(Dialog& page, int id) {
  auto* edit = item<wxTextCtrl>(page, id);
  return edit ? wxStringToUtf8(edit->GetValue()) : "<none>";
}

void typeUtf8(Dialog& page, int id, const std::string& text) {
  auto* edit = item<wxTextCtrl>(page, id);
  ASSERT_NE(edit, nullptr) << id;
  // ChangeValue sets the text without a change event, unlike SetValue, so the page sees the new
  // text when it next reads the edit.
  edit->ChangeValue(wxString::FromUTF8(text.c_str()));
}

// What the screen shows of the dialog, into the file (not into a new scratch folder,
// which would empty the test's own). Read from the root window, as the toolkit's own
// screen copy can hand back an older frame.
void saveScreenshot(Dialog& dialog, const fs::path& png) {
  using gtk::symbol;
  // The drawing functions are looked up by name at run time, and any of them may come back null;
  // all are checked together before the first is called.
  auto root = symbol<void* (*)()>("gdk_get_default_root_window");
  auto fromWindow = symbol<void* (*)(void*, int, int, int, int)>("gdk_pixbuf_get_from_window");
  auto pixelsOf = symbol<uint8_t* (*)(void*)>("gdk_pixbuf_get_pixels");
  auto strideOf = symbol<int (*)(void*)>("gdk_pixbuf_get_rowstride");
  auto channelsOf = symbol<int (*)(void*)>("gdk_pixbuf_get_n_channels");
  auto unref = symbol<void (*)(void*)>("g_object_unref");
  ASSERT_TRUE(root && fromWindow && pixelsOf && strideOf && channelsOf && unref);
  // The picture is read from the screen itself, so the dialog has to be visible and painted before
  // its rectangle is worth reading.
  pumpUntil([&dialog] { return dialog.window()->IsShownOnScreen(); });
  settleInput();
  const wxRect rect = dialog.window()->GetScreenRect();
  void* pixbuf = fromWindow(root(), rect.x, rect.y, rect.width, rect.height);
  ASSERT_NE(pixbuf, nullptr);
  wxImage image(rect.width, rect.height);
  const uint8_t* pixels = pixelsOf(pixbuf);
  const int stride = strideOf(pixbuf), channels = channelsOf(pixbuf);
  for (int y = 0; y < rect.height; ++y) {
    for (int x = 0; x < rect.width; ++x) {
      // Rows lie a stride apart, which can be more than width times channels, so the offset has to
      // use both. With a stride of 304 and 3 channels, pixel (10, 2) is at 2 * 304 + 10 * 3 = 638.
      // A fourth channel is stepped over and not copied.
      const uint8_t* p = pixels + size_t(y) * size_t(stride) + size_t(x) * size_t(channels);
      image.SetRGB(x, y, p[0], p[1], p[2]);
    }
  }
  // The pixbuf belongs to the caller and is released once its pixels are copied; the pixel pointer
  // is invalid from here on.
  unref(pixbuf);
  // The handler is added just when none is registered yet, since wxImage keeps and owns what it is
  // given.
  if (!wxImage::FindHandler(wxBITMAP_TYPE_PNG)) wxImage::AddHandler(new wxPNGHandler);
  image.SaveFile(wxString::FromUTF8(png.string().c_str()), wxBITMAP_TYPE_PNG);
  keepArtifact(png);
}

std::string editText(Dialog& page, int id) {
  auto* edit = item<wxTextCtrl>(page, id);
  return edit ? fromWxString(edit->GetValue()) : "<none>";
}

void type(Dialog& page, int id, const char* text) {
  auto* edit = item<wxTextCtrl>(page, id);
  ASSERT_NE(edit, nullptr) << id;
  edit->ChangeValue(toWxString(text));
}

bool enabled(Dialog& page, int id) {
  wxWindow* window = page.window()->FindWindow(toWxId(id));
  return window && window->IsEnabled();
}

// Runs the dialog with the body as the user; every message box is answered with OK and
// recorded. Returns the dialog's result.
int runDialog(PublishSettings& settings, const std::function<void(PublishSettingsDialog&)>& body,
              std::vector<std::string>& boxes) {
  // The answers must be in place before the dialog opens, as doModal does not return until it is
  // closed. The cast is to a reference, so a system dialog of another kind throws instead of being
  // answered OK.
  ModalHook::setSystemAnswer([&boxes](wxDialog& dialog) {
    auto& box = dynamic_cast<wxMessageDialog&>(dialog);
    boxes.push_back(fromWxString(box.GetCaption()) + ": " + fromWxString(box.GetMessage()));
    return wxID_OK;
  });
  PublishSettingsDialog dialog(settings);
  ModalHook::setDialogAnswer([&](Dialog& shown) {
    // The question whether to replace a file is recorded and answered Replace.
    if (dynamic_cast<FileReplaceDialog*>(&shown)) {
      boxes.push_back("ask");
      shown.endDialog(FileReplaceDialog::kReplace);
      return;
    }
    // The hook sees other dialogs too. The body must run for the one under test and not again for
    // a dialog that it opens itself.
    if (&shown != &dialog) return;
    // By the time the queued call runs the body may have closed the dialog. The weak reference
    // turns null when the window is destroyed, where a plain pointer would dangle.
    wxWeakRef<wxWindow> window(dialog.window());
    body(dialog);
    // A dialog the body left open is closed, so that a failing test never hangs.
    wxTheApp->CallAfter([window] {
      if (Dialog* stuck = Dialog::fromWindow(window.get())) stuck->endDialog(-99);
    });
  });
  // Returns the id the dialog was ended with. A result of -99 means that the body finished without
  // closing it.
  const int result = dialog.doModal(AppModule::instance(), PublishSettingsDialog::kTemplateId, nullptr, 0);
  // Both hooks refer to locals of this function and to the caller's body and boxes, so they must
  // be taken off before it returns.
  ModalHook::setDialogAnswer(nullptr);
  ModalHook::setSystemAnswer(nullptr);
  return result;
}

// A 550 x 400 movie named "Intro" that publishes into the folder. The HTML settings keep the
// movie's size separately, so it is set there too; the Match Movie checks depend on these numbers.
PublishSettings sampleSettings(const fs::path& folder) {
  PublishSettings settings;
  settings.setBaseName("Intro");
  settings.setOutputFolder(PathString(folder.string()));
  settings.setMovieWidth(550);
  settings.setMovieHeight(400);
  settings.html.origWidth = 550;
  settings.html.origHeight = 400;
  return settings;
}

}  // namespace

TEST(PublishSettingsDialog, TabsPagesAndTheirRules) {
  QUILLORA_NEEDS_UI();
  const fs::path folder = scratchFolder();
  PublishSettings settings = sampleSettings(folder);
  settings.html.dimensionType = HtmlSettings::kPixels;
  // 77 and the QuickTime width of 12 are unlike the movie's 550, so an edit shows clearly whether
  // it holds the stored size or the matched one.
  settings.html.width = 77;
  settings.quickTime.matchMovieDimensions = false;
  settings.quickTime.width = 12;
  std::vector<std::string> boxes;
  const int result = runDialog(
      settings,
      [&](PublishSettingsDialog& dialog) {
        EXPECT_EQ(fromWxString(dialog.window()->GetLabel()), "Publish Settings");
        auto* tabs = dynamic_cast<wxNotebook*>(dialog.window()->FindWindow(toWxId(1078)));
        ASSERT_NE(tabs, nullptr);
        std::vector<std::string> titles;
        for (size_t i = 0; i < tabs->GetPageCount(); ++i)
          titles.push_back(fromWxString(tabs->GetPageText(i)));
        EXPECT_EQ(titles, (std::vector<std::string>{"Formats", "HTML", "QuickTime", "Projectors"}));
        EXPECT_EQ(dialog.tabs().getCurSel(), 0);
        EXPECT_EQ(controlTextOf(dialog.formatsPage(), 1092), folder.string());

        // HTML: Match Movie puts the movie's size in disabled edits; Percent is "percent".
        PublishHtmlPage& html = dialog.htmlPage();
        EXPECT_EQ(editText(html, 1094), "77");
        EXPECT_TRUE(enabled(html, 1094));
        // Choosing Match Movie has to change the numbers, the enabled state and the unit label
        // together; Percent then makes the edits usable again.
        choose(html, 1093, HtmlSettings::kMatchMovie);
        EXPECT_EQ(editText(html, 1094), "550");
        EXPECT_EQ(editText(html, 1095), "400");
        EXPECT_FALSE(enabled(html, 1094));
        EXPECT_FALSE(enabled(html, 1095));
        EXPECT_EQ(controlTextOf(html, 1105), "pixels");
        choose(html, 1093, HtmlSettings::kPercent);
        EXPECT_TRUE(enabled(html, 1094));
        EXPECT_EQ(controlTextOf(html, 1105), "percent");

        // QuickTime: the same for Match Movie; uncompressed video cannot be chosen.
        PublishQuickTimePage& qt = dialog.quickTimePage();
        EXPECT_EQ(editText(qt, 1106), "12");
        tick(qt, 1113, true);
        EXPECT_EQ(editText(qt, 1106), "550");
        EXPECT_EQ(editText(qt, 1107), "400");
        EXPECT_FALSE(enabled(qt, 1106));
        tick(qt, 1113, false);
        EXPECT_TRUE(enabled(qt, 1106));
        // The settings do not ask for uncompressed video, so its box is disabled. The last test of
        // the file covers settings that do.
        EXPECT_FALSE(enabled(qt, 1139));

        // Formats: an edit is usable when its format is ticked and names are typed.
        PublishFormatsPage& formats = dialog.formatsPage();
        EXPECT_FALSE(enabled(formats, 1083));
        tick(formats, 1082, true);
        EXPECT_TRUE(enabled(formats, 1083));

        // Shown for a look.
        dialog.tabs().selectPage(2);
        // Lets the newly selected page paint before the screen is copied; otherwise the picture
        // could still show the page before it.
        pumpEvents();
        const wxRect rect = dialog.window()->GetScreenRect();
        wxBitmap shot(rect.width, rect.height);
        {
          // The inner block ends the memory context before the bitmap is saved, because a bitmap
          // should not be used elsewhere while it is selected into one.
          wxMemoryDC memory(shot);
          wxScreenDC screen;
          memory.Blit(0, 0, rect.width, rect.height, &screen, rect.x, rect.y);
        }
        const fs::path png = scratchFolder() / "publish-settings-dialog.png";
        shot.SaveFile(toWxString(png.string()), wxBITMAP_TYPE_PNG);
        keepArtifact(png);
        click(dialog.window()->FindWindow(toWxId(PublishSettingsDialog::kCancelId)));
      },
      boxes);
  EXPECT_EQ(result, PublishSettingsDialog::kCancelId);
  EXPECT_TRUE(boxes.empty());
  // Boxes were ticked and sizes switched, yet after Cancel the record still has its first values.
  EXPECT_EQ(settings.html.width, 77);
  EXPECT_FALSE(settings.publishSwf);
}

// Presses OK four times: with an empty movie name, with the height "abc", with 2881 and with 2880.
// The first three are each refused with one message and leave the dialog open, and the last one
// stores all pages and closes it. The settings are checked in between, because a refusal on one
// page must also hold back the valid pages.
TEST(PublishSettingsDialog, OkStoresOnlyValidPages) {
  QUILLORA_NEEDS_UI();
  const fs::path folder = scratchFolder();
  PublishSettings settings = sampleSettings(folder);
  // A copy taken by value, used at the end to show that storing into the settings does not reach
  // it.
  const PublishSettings before = settings;
  std::vector<std::string> boxes;
  bool stayedOpen = false;
  int result = runDialog(
      settings,
      [&](PublishSettingsDialog& dialog) {
        PublishFormatsPage& formats = dialog.formatsPage();
        tick(formats, 1082, true);
        type(formats, 1083, "");
        tick(dialog.projectorsPage(), 1134, true);
        click(dialog.window()->FindWindow(toWxId(PublishSettingsDialog::kOkId)));
        stayedOpen = dialog.window() && dialog.window()->IsShown();
        // Nothing was stored.
        EXPECT_FALSE(settings.publishSwf);
        // The Projectors page had nothing wrong with it, but its tick is not stored because the
        // Formats page was refused.
        EXPECT_FALSE(settings.macProjector.fullscreen);
        // Now a name and another change on every page.
        type(formats, 1083, "movie.swf");
        tick(formats, 1090, true);
        type(formats, 1091, "clip.mov");
        choose(dialog.htmlPage(), 1100, HtmlSettings::kBest);
        // This box works the opposite way to the field behind it: ticked, it stores autoPlay as
        // false.
        tick(dialog.htmlPage(), 1096, true);
        tick(dialog.quickTimePage(), 1113, false);
        type(dialog.quickTimePage(), 1106, "640");
        type(dialog.quickTimePage(), 1107, "abc");
        choose(dialog.quickTimePage(), 1108, 1);
        // On this page 1139 and 1138 are the Windows fullscreen and menu boxes, while 1134, ticked
        // earlier, is the Macintosh fullscreen box. The checks after the dialog tell the two
        // projectors apart by these.
        tick(dialog.projectorsPage(), 1139, true);
        tick(dialog.projectorsPage(), 1138, false);
        // A size no movie can have is refused, on its own page.
        click(dialog.window()->FindWindow(toWxId(PublishSettingsDialog::kOkId)));
        stayedOpen = stayedOpen && dialog.window() && dialog.window()->IsShown();
        // The refusal also brings the page with the bad value to the front; index 2 is QuickTime,
        // counted from 0.
        EXPECT_EQ(dialog.tabs().getCurSel(), 2);
        EXPECT_FALSE(settings.publishSwf);
        // One above the largest height and then the largest itself, so the limit is tested from
        // both sides.
        type(dialog.quickTimePage(), 1107, "2881");
        click(dialog.window()->FindWindow(toWxId(PublishSettingsDialog::kOkId)));
        type(dialog.quickTimePage(), 1107, "2880");
        click(dialog.window()->FindWindow(toWxId(PublishSettingsDialog::kOkId)));
      },
      boxes);
  EXPECT_TRUE(stayedOpen);
  EXPECT_EQ(boxes, (std::vector<std::string>{
                       "Invalid Input: Please enter a valid filename for the SWF.",
                       "Invalid Input: Please enter a valid QuickTime movie height (1 - 2880)",
                       "Invalid Input: Please enter a valid QuickTime movie height (1 - 2880)"}));
  EXPECT_EQ(result, PublishSettingsDialog::kOkId);
  EXPECT_TRUE(settings.publishSwf);
  EXPECT_EQ(settings.swfName(), "movie.swf");
  EXPECT_TRUE(settings.publishQuickTime);
  EXPECT_EQ(settings.movName(), "clip.mov");
  EXPECT_EQ(settings.html.quality, HtmlSettings::kBest);
  EXPECT_FALSE(settings.html.autoPlay);
  EXPECT_FALSE(settings.quickTime.matchMovieDimensions);
  EXPECT_EQ(settings.quickTime.width, 640);
  EXPECT_EQ(settings.quickTime.height, 2880);
  EXPECT_EQ(settings.quickTime.alpha, QuickTimeSettings::kAlphaAuto);
  EXPECT_TRUE(settings.macProjector.fullscreen);
  EXPECT_TRUE(settings.winProjector.fullscreen);
  EXPECT_FALSE(settings.winProjector.showMenu);
  EXPECT_EQ(before.macProjector.fullscreen, false);

  // Projector boxes come back as stored.
  boxes.clear();
  runDialog(
      settings,
      [&](PublishSettingsDialog& dialog) {
        // Opens the dialog again on the stored record. Boxes 1135, 1136 and 1137 were not touched
        // before and must show their defaults, while 1138 must still be off.
        for (auto [id, on] : {std::pair{1134, true}, std::pair{1135, true}, std::pair{1136, true},
                              std::pair{1139, true}, std::pair{1137, true}, std::pair{1138, false}}) {
          auto* box = item<wxCheckBox>(dialog.projectorsPage(), id);
          ASSERT_NE(box, nullptr);
          EXPECT_EQ(box->GetValue(), on) << id;
        }
        click(dialog.window()->FindWindow(toWxId(PublishSettingsDialog::kCancelId)));
      },
      boxes);
}

// Ticking 1179 writes to the settings at once, whereas typed names wait for OK or Publish. Cancel
// therefore takes back the names but not the effect of that box.
TEST(PublishSettingsDialog, CancelKeepsOnlyTheDefaultNamesChoice) {
  QUILLORA_NEEDS_UI();
  const fs::path folder = scratchFolder();
  PublishSettings settings = sampleSettings(folder);
  settings.setSwfFileName("typed.swf");
  std::vector<std::string> boxes;
  runDialog(
      settings,
      [&](PublishSettingsDialog& dialog) {
        PublishFormatsPage& formats = dialog.formatsPage();
        tick(formats, 1179, true);
        EXPECT_EQ(editText(formats, 1083), "Intro.swf");
        // While default names are in use, the five file name edits show the names but cannot be
        // changed.
        for (int id : {1083, 1085, 1087, 1089, 1091}) EXPECT_FALSE(enabled(formats, id)) << id;
        tick(formats, 1179, false);
        type(formats, 1083, "other.swf");
        click(dialog.window()->FindWindow(toWxId(PublishSettingsDialog::kCancelId)));
      },
      boxes);
  EXPECT_TRUE(boxes.empty());
  // The click changed the record at once; the typed name was lost with Cancel.
  EXPECT_FALSE(settings.useDefaultNames());
  // Neither "typed.swf" from before the dialog nor "other.swf" from the edit: turning on default
  // names put the name made from "Intro" over the first, and turning them off again did not bring
  // it back.
  EXPECT_EQ(settings.swfName(), "Intro.swf");
}

// Publish stores the pages as OK does, writes the files and leaves the dialog open. The Cancel
// that follows closes it but does not undo what Publish stored, so publishHtml and the name are
// still set at the end.
TEST(PublishSettingsDialog, PublishStoresPublishesAndStaysOpen) {
  QUILLORA_NEEDS_UI();
  PrivateTempFolder temp;
  ASSERT_TRUE(temp.ready());
  const fs::path folder = scratchFolder();
  PublishSettings settings = sampleSettings(folder);
  std::vector<std::string> boxes;
  bool stayedOpen = false;
  const int result = runDialog(
      settings,
      [&](PublishSettingsDialog& dialog) {
        tick(dialog.formatsPage(), 1084, true);
        type(dialog.formatsPage(), 1085, "page.html");
        click(dialog.window()->FindWindow(toWxId(PublishSettingsDialog::kPublishId)));
        stayedOpen = dialog.window() && dialog.window()->IsShown();
        click(dialog.window()->FindWindow(toWxId(PublishSettingsDialog::kCancelId)));
      },
      boxes);
  EXPECT_TRUE(stayedOpen);
  EXPECT_EQ(result, PublishSettingsDialog::kCancelId);
  EXPECT_EQ(boxes, std::vector<std::string>{"Publish: Publishing has completed.\nWritten in the folder " +
                                            folder.string() + ": page.html."});
  EXPECT_TRUE(settings.publishHtml);
  EXPECT_EQ(settings.htmlName(), "page.html");
  EXPECT_TRUE(fs::exists(folder / "page.html"));
}

namespace {

// Stands in for the program's movie export in the publishing tests: it writes a small valid movie
// to the path and reports whether that worked. Its signature must match what setSwfWriter takes,
// hence the two parameters it ignores.
bool writeMovie(const PathString& path, int /*minimumStage*/, void* /*user*/) {
  return writeSmallMovie(path.str(), 6) != 0;
}

}  // namespace

// A name typed that would put a file outside the output folder: the file is not written,
// and it is said before any question whether to replace a file. The page embeds the movie:
// under a movie name that is refused no page is made either, and the page already there
// is not asked about.
TEST(PublishSettingsDialog, ARefusedNameIsSaidBeforeAnyQuestion) {
  QUILLORA_NEEDS_UI();
  PrivateTempFolder temp;
  ASSERT_TRUE(temp.ready());
  const std::string htmlFailed = "An error occurred while trying to publish the HTML file.\n";
  // Builds the full message for one name. In the first row it is expected twice, under the SWF and
  // under the HTML error, and both times with the movie's name, since that is what stops the page
  // too.
  const auto refused = [](const std::string& name) {
    return "The file name \"" + name +
           "\" is refused: a published file's name may not be empty, \".\" or \"..\", nor hold \"/\" or "
           "\"\\\", so that the file stays in the output folder. Please enter another name in Publish "
           "Settings.";
  };
  const struct {
    const char* name;
    const char* movie;
    const char* page;
    const char* existing;  // a file of the run's already there
    std::vector<std::string> boxes;
    std::vector<std::string> files;
  } cases[] = {
      {"the movie's name leading out",
       "../raus.swf",
       "Untitled.html",
       "Untitled.html",
       {"Publish Error: An error occurred while trying to publish the SWF file.\n" + refused("../raus.swf") +
        "\n\n" + htmlFailed + refused("../raus.swf") + "\n\nNothing was published."},
       {"Untitled.html"}},
      {"the page's name leading out",
       "Untitled.swf",
       "../raus.html",
       "Untitled.swf",
       {"Publish Error: " + htmlFailed + refused("../raus.html"), "ask",
        "Publish: Written in the folder {folder}: Untitled.swf."},
       {"Untitled.swf"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // The output folder is one level down, so a file written through "../" would land in the
    // scratch folder, where the checks below look for it.
    const fs::path folder = scratchFolder() / "out";
    fs::create_directories(folder);
    writeText(folder / c.existing, "old");
    PublishSettings settings = sampleSettings(folder);
    settings.setBaseName("Untitled");
    settings.setSwfWriter(&writeMovie, nullptr);
    std::vector<std::string> boxes;
    runDialog(
        settings,
        [&](PublishSettingsDialog& dialog) {
          PublishFormatsPage& formats = dialog.formatsPage();
          // Turns default names off so that the names typed below are the ones used.
          tick(formats, 1179, false);
          tick(formats, 1082, true);
          tick(formats, 1084, true);
          type(formats, 1083, c.movie);
          type(formats, 1085, c.page);
          // Errors, questions and the closing message are all recorded during this one click, so
          // the order of the boxes is the order in which the user would see them.
          click(dialog.window()->FindWindow(toWxId(PublishSettingsDialog::kPublishId)));
          click(dialog.window()->FindWindow(toWxId(PublishSettingsDialog::kCancelId)));
        },
        boxes);
    std::vector<std::string> expected = c.boxes;
    for (std::string& box : expected) {
      // The table is built before the folder exists, so its texts carry the placeholder
      // "{folder}", 8 characters long, which is replaced by the real path here. Texts without it
      // stay as they are.
      if (const size_t at = box.find("{folder}"); at != std::string::npos)
        box.replace(at, 8, folder.string());
    }
    EXPECT_EQ(boxes, expected);
    std::vector<std::string> files;
    for (const auto& entry : fs::directory_iterator(folder))
      files.push_back(entry.path().filename().string());
    // One file is expected in both rows, so the unspecified order of the directory listing does
    // not matter.
    EXPECT_EQ(files, c.files);
    EXPECT_FALSE(fs::exists(folder.parent_path() / "raus.swf"));
    EXPECT_FALSE(fs::exists(folder.parent_path() / "raus.html"));
    // The page there stays as it was; the movie there was replaced when asked.
    EXPECT_EQ(textOf(folder / c.existing) == "old", std::string(c.existing) == "Untitled.html");
  }
}

// Takes names outside ASCII along the whole way: into the edits and labels, through typing and
// storing, into the closing message, onto the disk and into the page that embeds the movie. The
// UTF-8 helpers are used for the controls because the plain ones go through a code page that lacks
// some of these letters.
TEST(PublishSettingsDialog, NamesInAnyLanguageAreShownAndPublishedAsTyped) {
  QUILLORA_NEEDS_UI();
  PrivateTempFolder temp;
  ASSERT_TRUE(temp.ready());
  // "Büro", "Café" and "Naïve" in UTF-8, as the file system names them; one folder also
  // has letters no single-byte code page holds.
  const std::string buero = "B\xC3\xBCro \xD0\x94\xD0\xBE\xD0\xBA";
  const std::string cafe = "Caf\xC3\xA9";
  const std::string naive = "Na\xC3\xAFve";
  const fs::path folder = scratchFolder() / buero;
  fs::create_directories(folder);
  PublishSettings settings;
  // With default names on, the edits must show "Café.swf" and "Café.html" before anything is
  // typed.
  settings.setBaseName(cafe.c_str());
  settings.setUseDefaultNames(true);
  settings.setOutputFolder(PathString(folder.string()));
  settings.setSwfWriter(&writeMovie, nullptr);
  std::vector<std::string> boxes;
  const int result = runDialog(
      settings,
      [&](PublishSettingsDialog& dialog) {
        PublishFormatsPage& formats = dialog.formatsPage();
        EXPECT_EQ(utf8TextOf(formats, 1092), folder.string());
        EXPECT_EQ(utf8EditText(formats, 1083), cafe + ".swf");
        EXPECT_EQ(utf8EditText(formats, 1085), cafe + ".html");
        tick(formats, 1179, false);
        tick(formats, 1082, true);
        tick(formats, 1084, true);
        typeUtf8(formats, 1083, naive + ".swf");
        typeUtf8(formats, 1085, naive + ".html");
        // Saved beside the output folder and not in it, as the listing below expects just the two
        // published files there.
        saveScreenshot(dialog, folder.parent_path() / "publish-settings-names.png");
        click(dialog.window()->FindWindow(toWxId(PublishSettingsDialog::kPublishId)));
        // What was stored shows again as typed.
        EXPECT_EQ(utf8EditText(formats, 1083), naive + ".swf");
        click(dialog.window()->FindWindow(toWxId(PublishSettingsDialog::kOkId)));
      },
      boxes);
  EXPECT_EQ(result, PublishSettingsDialog::kOkId);
  // The box names the folder and the files as the file system does (recorded in the code
  // page: "?" for what it lacks).
  EXPECT_EQ(boxes, std::vector<std::string>{fromWxString(
                       utf8ToWxString("Publish: Publishing has completed.\nWritten in the folder " +
                                      folder.string() + ": " + naive + ".swf and " + naive + ".html."))});
  EXPECT_EQ(settings.swfName(), naive + ".swf");
  EXPECT_EQ(settings.htmlName(), naive + ".html");
  std::vector<std::string> files;
  for (const auto& entry : fs::directory_iterator(folder)) files.push_back(entry.path().filename().string());
  // A directory listing comes in no fixed order; sorted, ".html" stands before ".swf".
  std::sort(files.begin(), files.end());
  EXPECT_EQ(files, (std::vector<std::string>{naive + ".html", naive + ".swf"}));
  // Makes sure that the names on disk are UTF-8 and were not written in a single-byte code page.
  for (const std::string& file : files) EXPECT_TRUE(isValidUtf8(file)) << file;
  // The page names its movie by the file's own bytes, escaped for a URL.
  EXPECT_NE(textOf(folder / (naive + ".html")).find("src=\"Na%C3%AFve.swf\""), std::string::npos);
}

TEST(PublishSettingsDialog, UncompressedVideoFromAProjectCanOnlyBeTakenBack) {
  QUILLORA_NEEDS_UI();
  PublishSettings settings = sampleSettings(scratchFolder());
  // A project can bring this setting along although the dialog does not let the user turn it on.
  // The box is then enabled, so that it can be turned off.
  settings.quickTime.exportUncompressedVideo = true;
  std::vector<std::string> boxes;
  runDialog(
      settings,
      [&](PublishSettingsDialog& dialog) {
        PublishQuickTimePage& qt = dialog.quickTimePage();
        EXPECT_TRUE(enabled(qt, 1139));
        tick(qt, 1139, false);
        click(dialog.window()->FindWindow(toWxId(PublishSettingsDialog::kOkId)));
      },
      boxes);
  EXPECT_TRUE(boxes.empty());
  EXPECT_FALSE(settings.quickTime.exportUncompressedVideo);
  // The second run opens on the record the first one stored. With the setting now off the box is
  // disabled, so the user cannot go back.
  runDialog(
      settings,
      [&](PublishSettingsDialog& dialog) {
        EXPECT_FALSE(enabled(dialog.quickTimePage(), 1139));
        click(dialog.window()->FindWindow(toWxId(PublishSettingsDialog::kCancelId)));
      },
      boxes);
}
