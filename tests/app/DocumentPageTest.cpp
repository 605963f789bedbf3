// The Document page: the movie's settings, the values it refuses, the background picture
// and what a new movie size does to the pages.
#include <gtest/gtest.h>
#include <wx/choice.h>
#include <wx/stattext.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <string>

#include "PageTestSupport.h"
#include "app/DocumentPage.h"
#include "app/TextPage.h"
#include "engine/TextDocument.h"
#include "engine/TextItem.h"
#include "foundation/NativeDialogDriver.h"
#include "foundation/ui/FileChooserWindow.h"
#include "foundation/util/WxIds.h"
#include "support/TestSupport.h"

using namespace quillora;

namespace {


std::string shown(Control& control) {
  return test::controlText(control);
}

// A picture file, so that an applied page keeps its picture in use (one whose file is
// missing is switched off).
PathString scratchPicture() {
  // The file holds just the word "picture" and no image data, yet applying the page keeps it in
  // use, so its presence is what counts here. The temporary stream closes at the end of its
  // statement, so the file is complete before its path is handed out.
  const std::filesystem::path picture = test::scratchFolder() / "in-use.png";
  std::ofstream(picture) << "picture";
  return PathString(picture.string());
}

// A failed ASSERT in this helper leaves the helper and not the test, which runs on and fails at
// its later checks. The events are pumped so that what the click set off has run before the caller
// looks.
void click(Control& control) {
  ASSERT_TRUE(test::gtk::clickButton(control.window()));
  test::pumpEvents();
}

using test::typeAndLeave;

TEST(DocumentPageTest, RefusedValuesShowTheirRangeAndBringBackThePreviousValue) {
  QUILLORA_NEEDS_UI();
  TextDocument document;
  // The picture is in use and scaling is off because the image width and height fields are greyed
  // otherwise, and the last two cases type into them.
  document.setBackgroundImageUse(true);
  document.setBackgroundImageSource(scratchPicture());
  document.setBackgroundImageScaleToFit(false);
  test::PageFrame<DocumentPage> frame(DocumentPage::kTemplateId);
  DocumentPage& page = frame.page;
  page.load(document);
  // The restored values are what a new document shows: 320 by 240, 12 frames and quality 80. As
  // every refused value is put back, each row starts from that same state. The messages are
  // compared exactly, so the spaces in "(10 - 2000)" for the width and their absence in
  // "(10-2000)" for the height both count. The row of eleven nines covers a number too large for a
  // 32-bit int.
  const struct {
    EditField& field;
    const char* typed;
    const char* message;
    const char* restored;
  } cases[] = {
      {page.widthField(), "5", "Please enter a valid document width (10 - 2000)", "320"},
      {page.widthField(), "99999999999", "Please enter a valid document width (10 - 2000)", "320"},
      {page.heightField(), "2001", "Please enter a valid document height (10-2000)", "240"},
      // Pasted text that is not a number is refused, not read as far as it goes.
      {page.widthField(), "400x", "Please enter a valid document width (10 - 2000)", "320"},
      {page.qualityField(), "", "Please enter a valid Background Image Quality (1-100)", "80"},
      {page.fpsField(), "0", "Please enter a valid frame rate (1-120)", "12"},
      {page.qualityField(), "0", "Please enter a valid Background Image Quality (1-100)", "80"},
      {page.imageWidthField(), "5", "Please enter a valid Background Image Width (10-2000)", "320"},
      {page.imageHeightField(), "5", "Please enter a valid Background Image Height (10-2000)", "240"},
  };
  // A new catcher for each row makes messages[0] the box of this row and not one left from an
  // earlier one.
  for (const auto& c : cases) {
    test::MessageCatcher catcher;
    // Moving the focus to the image X field is what commits the typed value and so sets off the
    // check.
    typeAndLeave(c.field, c.typed, page.imageXField().window());
    ASSERT_TRUE(test::pumpUntil([&] { return !catcher.messages.empty(); })) << c.message;
    EXPECT_EQ(catcher.messages[0].caption, "Invalid Input");
    EXPECT_EQ(catcher.messages[0].text, c.message);
    EXPECT_EQ(shown(c.field), c.restored) << c.message;
    // The refused field must take the focus back from the image X field, which may happen some
    // events after the box, hence the wait.
    EXPECT_TRUE(test::pumpUntil([&] { return wxWindow::FindFocus() == c.field.window(); })) << c.message;
  }
  EXPECT_EQ(document.width(), 320);
  EXPECT_EQ(document.backgroundImageQuality(), 80);

  // The same checks when the main window applies the page.
  test::MessageCatcher catcher;
  // 121 is one above the top of the range. The focus does not leave the field here, so it is apply
  // that has to find the value.
  page.fpsField().setText("121", true);
  EXPECT_FALSE(page.apply(document, true));
  ASSERT_EQ(catcher.messages.size(), 1u);
  EXPECT_EQ(catcher.messages[0].text, "Please enter a valid frame rate (1-120)");
  // The value is still refused with false as the second argument, but no second box is shown, so
  // the count stays at 1.
  EXPECT_FALSE(page.apply(document, false));
  EXPECT_EQ(catcher.messages.size(), 1u);  // quiet
}

TEST(DocumentPageTest, ScaleToFitMakesThePictureFollowTheMovieSize) {
  QUILLORA_NEEDS_UI();
  TextDocument document;
  document.setBackgroundImageSource(scratchPicture());
  document.setBackgroundImageScaleToFit(false);
  // 50 differs from the movie's width of 320, so a picture that keeps its own size can be told
  // from one that follows the movie.
  document.setBackgroundImageWidth(50);
  test::PageFrame<DocumentPage> frame(DocumentPage::kTemplateId);
  DocumentPage& page = frame.page;
  page.load(document);
  // A new document does not use a picture, so the picture's controls start greyed although a
  // source is set and scaling is off.
  EXPECT_FALSE(page.browse().window()->IsEnabled());
  EXPECT_FALSE(page.imageWidthField().window()->IsEnabled());
  click(page.imageUse());
  EXPECT_TRUE(page.browse().window()->IsEnabled());
  EXPECT_TRUE(page.imageWidthField().window()->IsEnabled());
  EXPECT_EQ(shown(page.imageWidthField()), "50");
  // The width is changed before scaling is switched on. The picture must then take 400 from the
  // movie's width field in place of its own 50, and 240 from the untouched height.
  page.widthField().setText("400", true);
  click(page.scaleToFit());
  EXPECT_FALSE(page.imageWidthField().window()->IsEnabled());
  EXPECT_FALSE(page.imageHeightField().window()->IsEnabled());
  EXPECT_EQ(shown(page.imageWidthField()), "400");
  EXPECT_EQ(shown(page.imageHeightField()), "240");
  // Committing the movie size carries the picture size with it.
  typeAndLeave(page.heightField(), "300", page.imageXField().window());
  // The commit follows the change of focus through the event loop, so the test waits for the
  // document to change before it reads the other values. The 400 set earlier must have arrived by
  // then too.
  EXPECT_TRUE(test::pumpUntil([&] { return document.height() == 300; }));
  EXPECT_EQ(document.width(), 400);
  EXPECT_EQ(document.backgroundImageWidth(), 400);
  EXPECT_EQ(document.backgroundImageHeight(), 300);
  EXPECT_EQ(shown(page.imageHeightField()), "300");
  // Without a picture its size can't be edited, whatever the scaling.
  click(page.scaleToFit());
  // With scaling off and the picture still in use the size can be edited again. The next click
  // then takes the picture away, which greys the fields although scaling stays off.
  EXPECT_TRUE(page.imageWidthField().window()->IsEnabled());
  click(page.imageUse());
  EXPECT_FALSE(page.imageWidthField().window()->IsEnabled());
  EXPECT_FALSE(page.qualityField().window()->IsEnabled());
  // A movie size committed without a picture leaves its size greyed.
  typeAndLeave(page.widthField(), "320", page.heightField().window());
  EXPECT_TRUE(test::pumpUntil([&] { return document.width() == 320; }));
  EXPECT_FALSE(page.imageWidthField().window()->IsEnabled());
  EXPECT_FALSE(page.imageHeightField().window()->IsEnabled());
}

TEST(DocumentPageTest, BrowseOffersTheReadableTypesAndADeletedPictureIsDroppedSilently) {
  QUILLORA_NEEDS_UI();
  const std::filesystem::path picture = test::scratchFolder() / "background.png";
  { std::ofstream(picture) << "picture"; }
  TextDocument document;
  test::PageFrame<DocumentPage> frame(DocumentPage::kTemplateId);
  DocumentPage& page = frame.page;
  page.load(document);
  EXPECT_EQ(shown(page.imagePathText()), DocumentPage::kNoImageText);
  // Browse is greyed until a picture is in use, so this click has to come before the ones on
  // Browse.
  click(page.imageUse());

  // The real dialog: a filter for every picture type the program reads, all of them first,
  // whatever the letter case of the names.
  {
    // This mirrors GTK's GtkFileFilterInfo, so the order and types of the fields must stay as they
    // are. Only the display name is filled in, and the flag in the first field tells GTK that the
    // other pointers are not to be read.
    struct FilterInfo {
      int contains;  // GTK_FILE_FILTER_DISPLAY_NAME
      const char* filename;
      const char* uri;
      const char* displayName;
      const char* mimeType;
    };
    // Both containers are filled while the dialog is open and checked after it has closed, so they
    // are declared outside the callback.
    std::vector<std::string> names;
    std::map<std::string, bool> shownByTheFirst;
    test::NativeDialogView view;
    test::NativeDialogDriver driver(test::kGtkCancel, view, [&](wxDialog&, void* widget) {
      using test::gtk::symbol;
      const auto list = symbol<void* (*)(void*)>("gtk_file_chooser_list_filters");
      const auto nameOf = symbol<const char* (*)(void*)>("gtk_file_filter_get_name");
      const auto shows = symbol<int (*)(void*, const FilterInfo*)>("gtk_file_filter_filter");
      const auto freeList = symbol<void (*)(void*)>("g_slist_free");
      ASSERT_TRUE(list && nameOf && shows && freeList);
      // This matches the start of GLib's GSList, the data pointer followed by the next one, which
      // is enough to walk the list.
      struct Node {
        void* data;
        Node* next;
      };
      Node* filters = static_cast<Node*>(list(widget));
      // Each name is copied into a std::string, since the text belongs to the filter.
      for (Node* node = filters; node; node = node->next) names.push_back(nameOf(node->data));
      for (const char* file : {"a.bmp", "b.GIF", "c.jpg", "d.JPEG", "e.png", "f.tif", "g.Tiff", "h.tga",
                               "notes.txt", "scan.psd"}) {
        const FilterInfo info{4, nullptr, nullptr, file, nullptr};
        if (filters) shownByTheFirst[file] = shows(filters->data, &info) != 0;
      }
      // The caller owns the list that GTK returns but not the filters in it, so just the nodes are
      // freed.
      freeList(filters);
    });
    click(page.browse());
    EXPECT_TRUE(view.visible);
    EXPECT_EQ(view.title, "Choose a background image");
    EXPECT_EQ(names, (std::vector<std::string>{"All Images", "Bitmap (*.bmp)", "GIF (*.gif)",
                                               "JPEG (*.jpg;*.jpeg)", "PNG (*.png)", "TIFF (*.tif;*.tiff)",
                                               "Targa (*.tga)", "All Files (*.*)"}));
    for (const auto& [file, shown] : shownByTheFirst)
      EXPECT_EQ(shown, file != "notes.txt" && file != "scan.psd") << file;
    // Without this count the loop above would pass on an empty map, as it would be if the dialog
    // had no filters.
    EXPECT_EQ(shownByTheFirst.size(), 10u);
  }

  // From here the hook answers in place of the user: it gives the chooser a path and returns OK.
  // The cast to a reference throws if some other dialog turns up.
  ModalHook::setSystemAnswer([&](wxDialog& dialog) {
    auto& chooser = dynamic_cast<FileChooserWindow&>(dialog);
    chooser.answerPaths({wxString::FromUTF8(picture.string())});
    return int{wxID_OK};
  });
  click(page.browse());
  // The answer is taken away again so that it can't reply to a later dialog; it also refers to a
  // local variable of this test.
  ModalHook::setSystemAnswer({});
  EXPECT_EQ(shown(page.imagePathText()), picture.string());
  EXPECT_TRUE(document.backgroundImageSource().empty());  // not before the page is applied

  test::MessageCatcher catcher;
  ASSERT_TRUE(page.apply(document, true));
  EXPECT_TRUE(document.backgroundImageUse());
  EXPECT_EQ(document.backgroundImageSource().str(), picture.string());
  // The page still names the picture when its file goes. The second apply must succeed, switch the
  // picture off in the document and show no box.
  std::filesystem::remove(picture);
  ASSERT_TRUE(page.apply(document, true));
  EXPECT_FALSE(document.backgroundImageUse());
  EXPECT_TRUE(catcher.messages.empty());
}

TEST(DocumentPageTest, APictureNamedInAnyLanguageShowsAndIsKeptAsTheFileSystemNamesIt) {
  QUILLORA_NEEDS_UI();
  // "Büro Док/Hintergrund é.png" in UTF-8: the label would show "BÃ¼ro" if the path were
  // taken as item text.
  const std::filesystem::path folder = test::scratchFolder() / "B\xC3\xBCro \xD0\x94\xD0\xBE\xD0\xBA";
  std::filesystem::create_directories(folder);
  // A hex escape swallows every hex digit that follows it, so a changed name must not have a digit
  // or a letter from a to f straight after one.
  const std::filesystem::path picture = folder / "Hintergrund \xC3\xA9.png";
  { std::ofstream(picture) << "picture"; }
  const wxString expected = wxString::FromUTF8(picture.string());
  TextDocument document;
  // The picture has to be in use for Browse to be enabled further down.
  document.setBackgroundImageUse(true);
  document.setBackgroundImageSource(PathString(picture.string()));
  test::PageFrame<DocumentPage> frame(DocumentPage::kTemplateId);
  DocumentPage& page = frame.page;
  page.load(document);
  auto* label = dynamic_cast<wxStaticText*>(page.imagePathText().window());
  ASSERT_NE(label, nullptr);
  // The label is compared as decoded text and the control's UTF-8 text as bytes, so a wrong
  // conversion on either way shows.
  EXPECT_EQ(label->GetLabelText(), expected);
  EXPECT_EQ(page.imagePathText().getUtf8Text(), picture.string());

  // Chosen again through Browse, and applied: the document keeps the file's own bytes.
  document.setBackgroundImageSource(PathString());
  ModalHook::setSystemAnswer([&](wxDialog& dialog) {
    dynamic_cast<FileChooserWindow&>(dialog).answerPaths({expected});
    return int{wxID_OK};
  });
  click(page.browse());
  ModalHook::setSystemAnswer({});
  EXPECT_EQ(label->GetLabelText(), expected);
  test::MessageCatcher catcher;
  ASSERT_TRUE(page.apply(document, true));
  EXPECT_EQ(document.backgroundImageSource().str(), picture.string());
  EXPECT_TRUE(catcher.messages.empty());
}

TEST(DocumentPageTest, ExportFormatsAndFrameRate) {
  QUILLORA_NEEDS_UI();
  TextDocument document;
  ASSERT_TRUE(document.setFps(12.5f));
  document.setBackgroundImageFormat(TextDocument::kLossless15);
  test::PageFrame<DocumentPage> frame(DocumentPage::kTemplateId);
  DocumentPage& page = frame.page;
  page.load(document);
  auto* formats = dynamic_cast<wxChoice*>(page.imageFormat().window());
  ASSERT_NE(formats, nullptr);
  const char* names[] = {"Jpeg", "Jpeg Import Data", "Lossless 24 bit", "Lossless 15 bit", "Lossless 8 bit"};
  ASSERT_EQ(formats->GetCount(), 5u);
  // The position in the list stands for the format: kLossless15 is item 3 here, and choosing item
  // 4 below must give kLossless8.
  for (unsigned i = 0; i < 5; ++i) EXPECT_EQ(fromWxString(formats->GetString(i)), names[i]);
  EXPECT_EQ(formats->GetSelection(), 3);
  // The field shows 12.5 as "12". If apply simply wrote the field back, the document would drop to
  // 12, which the check after the first apply rules out.
  EXPECT_EQ(shown(page.fpsField()), "12");
  test::keepScreenshot(page.window(), "document_page");
  // A fractional rate from a file stays until the user types another.
  ASSERT_TRUE(page.apply(document, true));
  EXPECT_EQ(document.fps(), 12.5f);
  page.imageFormat().setCurSel(4);
  page.fpsField().setText("24", true);
  ASSERT_TRUE(page.apply(document, true));
  EXPECT_EQ(document.fps(), 24.0f);
  EXPECT_EQ(document.backgroundImageFormat(), TextDocument::kLossless8);
}

TEST(DocumentPageTest, ANewWidthReloadsThePagesAndKeepsWhatWasJustChecked) {
  QUILLORA_NEEDS_UI();
  TextDocument document;
  auto item = std::make_unique<TextItem>();
  item->setText("Centre");
  // Centred in a movie 320 wide the item stands at x 160, and at 400 it must move to 200. That
  // makes the x field a sign of whether the Text page was reloaded.
  item->setAlignToDocument(true);
  item->setHorizontalAlignment(TextItem::kAlignCenter);
  document.insertItem(std::move(item), 0);
  document.alignItems();

  test::RecordingPageHost host;
  test::PageFrame<TextPage> textFrame(TextPage::kTemplateId);
  test::PageFrame<DocumentPage> documentFrame(DocumentPage::kTemplateId);
  TextPage& textPage = textFrame.page;
  DocumentPage& page = documentFrame.page;
  textPage.setHost(&host);
  // What the main window does around a new movie size.
  int reloads = 0;
  // The Text page is written to the document before the size changes and loaded again afterwards.
  // Without the first step the reload would overwrite edits not yet applied.
  const auto changing = document.sizeChanging.addListener([&](intptr_t) { textPage.apply(document, false); });
  const auto changed = document.sizeChanged.addListener([&](intptr_t) {
    ++reloads;
    textPage.load(document);
    page.load(document);
  });
  textPage.load(document);
  page.load(document);
  // The row is selected so that the x field shows this item's position.
  test::clickListRow(textPage, textPage.list(), 0);
  EXPECT_EQ(shown(textPage.xField()), "160");

  click(page.compress());
  EXPECT_TRUE(page.compress().isChecked());
  // The tick is so far on the page alone. Committing the width must carry it into the document
  // before the listener reloads the page, or the reload would clear it.
  EXPECT_FALSE(document.compress());
  typeAndLeave(page.widthField(), "400", page.heightField().window());
  ASSERT_TRUE(test::pumpUntil([&] { return document.width() == 400; }));
  // How often the pages are reloaded is left open; it must happen at least once.
  EXPECT_GE(reloads, 1);
  EXPECT_TRUE(page.compress().isChecked());
  EXPECT_TRUE(document.compress());
  EXPECT_EQ(shown(page.widthField()), "400");
  EXPECT_EQ(shown(textPage.xField()), "200");  // the Text page was reloaded
  // The listeners refer to the pages, which are destroyed before the document because they were
  // declared after it, so they are removed while both still exist.
  document.sizeChanging.removeListener(changing);
  document.sizeChanged.removeListener(changed);
}

}  // namespace
