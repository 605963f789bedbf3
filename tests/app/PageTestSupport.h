#pragma once
// Runs the main window's pages in a frame of their own, with a host that records what
// the pages ask of the main window, and catches the message boxes they show.
#include <gtest/gtest.h>
#include <wx/frame.h>
#include <wx/image.h>
#include <wx/listctrl.h>
#include <wx/msgdlg.h>
#include <wx/treectrl.h>

#include <filesystem>
#include <string>
#include <vector>

#include "app/EffectTreeView.h"
#include "app/FlashPreviewWindow.h"
#include "app/PageHost.h"
#include "foundation/GtkInput.h"
#include "foundation/UiTestSupport.h"
#include "foundation/ui/EditField.h"
#include "foundation/ui/ListView.h"
#include "foundation/ui/ModalHook.h"
#include "foundation/util/AppModule.h"
#include "foundation/util/WxText.h"
#include "support/TestSupport.h"

namespace quillora::test {

// Made before the window: its preview has no player, since the web view's scheme can be
// registered once per process and the preview tests own it.
struct NoPlayer {
  NoPlayer() {
    const std::filesystem::path empty = scratchFolder() / "no-player";
    std::filesystem::create_directories(empty);
    FlashPreviewWindow::setPlayerFolder(PathString(empty.string()));
  }
  ~NoPlayer() { FlashPreviewWindow::setPlayerFolder(PathString()); }
};

class RecordingPageHost : public ::quillora::PageHost {
 public:
  TextEffect* effect = nullptr;  // what the Effects window has selected
  std::vector<const TextEffect*> shownEffects;
  std::vector<TextEffect*> chosenEffects;
  std::vector<int32_t> previewedItems;
  int previewAllCalls = 0;
  bool previewTextEnabled = false;

  TextEffect* selectedEffect() override { return effect; }
  TextEffect* editedEffect() override { return effect; }
  void showEffectQuietly(const TextEffect* shown) override { shownEffects.push_back(shown); }
  void onEffectChosen(TextEffect* chosen) override { chosenEffects.push_back(chosen); }
  void enablePreviewText(bool enabled) override { previewTextEnabled = enabled; }
  void previewItem(int32_t index) override { previewedItems.push_back(index); }
  void previewAll() override { ++previewAllCalls; }
};

// A shown frame holding one page made from its template.
template <typename Page>
class PageFrame {
 public:
  explicit PageFrame(int templateId, wxSize size = wxSize(720, 600)) {
    frame = new wxFrame(nullptr, wxID_ANY, "Page", wxPoint(20, 20), size);
    frame->Show();
    page.createModeless(AppModule::instance(), templateId, frame, 0);
    page.show(true);
    // Focus changes reach the fields only once the frame is on the screen.
    pumpUntil([this] { return frame->IsShownOnScreen(); });
    settleInput();
  }
  ~PageFrame() {
    page.destroyWindow();
    frame->Destroy();
    pumpEvents();
  }
  PageFrame(const PageFrame&) = delete;
  PageFrame& operator=(const PageFrame&) = delete;

  Page page;
  wxFrame* frame = nullptr;
};

struct ShownMessage {
  std::string caption;
  std::string text;
  // The text as shown, in UTF-8: what the code page lacks is not "?" here.
  std::string utf8Text;
};

// Answers every message box with OK and keeps what it said.
class MessageCatcher {
 public:
  MessageCatcher() {
    ModalHook::setSystemAnswer([this](wxDialog& dialog) {
      if (auto* box = dynamic_cast<wxMessageDialog*>(&dialog))
        messages.push_back({fromWxString(box->GetCaption()), fromWxString(box->GetMessage()),
                            wxStringToUtf8(box->GetMessage())});
      return int{wxID_OK};
    });
  }
  ~MessageCatcher() { ModalHook::setSystemAnswer({}); }
  MessageCatcher(const MessageCatcher&) = delete;
  MessageCatcher& operator=(const MessageCatcher&) = delete;

  std::vector<ShownMessage> messages;
};

// What a click on a row of the page's list does: the row is selected and the page hears
// of the click.
inline void clickListRow(Dialog& page, ListView& list, int row) {
  list.setItemSelected(row, true);
  ListViewNotify click;
  click.header = NotifyHeader{list.window(), static_cast<uintptr_t>(list.id()), NM_CLICK};
  click.item = row;
  sendWindowMessage(page.window(), WM_NOTIFY, static_cast<uintptr_t>(list.id()),
                    reinterpret_cast<intptr_t>(&click));
}

// A click of the pointer on the row's first column, as the person makes it.
inline bool pointerClickRow(ListView& list, int row) {
  auto* control = dynamic_cast<wxListCtrl*>(list.window());
  wxWindow* rows = list.rowsWindow();
  // The list places its rows when it is next idle.
  pumpEvents();
  wxRect rect;
  if (!control || !rows || !control->GetItemRect(row, rect)) return false;
  const wxPoint point =
      rows->ScreenToClient(control->ClientToScreen(wxPoint(rect.x + 8, rect.y + rect.height / 2)));
  const bool clicked = gtk::clickAt(rows, point);
  pumpEvents();
  return clicked;
}

// A click of the pointer on the tree's item, scrolled into view as the person would.
inline void clickTreeItem(EffectTreeView& tree, TreeItem item) {
  auto* control = dynamic_cast<wxTreeCtrl*>(tree.window());
  ASSERT_TRUE(control && item.IsOk());
  control->EnsureVisible(item);
  pumpEvents();
  wxRect rect;
  ASSERT_TRUE(control->GetBoundingRect(item, rect, true));
  ASSERT_TRUE(gtk::clickAt(control, wxPoint(rect.x + rect.width / 2, rect.y + rect.height / 2)));
  pumpEvents();
}

// The text the list shows in the row's column.
inline std::string listCell(ListView& list, int row, int column) {
  auto* control = dynamic_cast<wxListCtrl*>(list.window());
  return control ? fromWxString(control->GetItemText(row, column)) : std::string();
}

// Types the text into the field and moves the focus on, as Tab does. A refused value
// takes the focus back, so the focus is not waited for.
inline void typeAndLeave(Control& field, const char* text, wxWindow* next) {
  focusWindow(field.window());
  field.setText(text, true);
  next->SetFocus();
  settleInput();
}

// A key with Ctrl (and Shift) pressed in the window, as the person presses it.
inline void pressCommandKey(wxWindow* window, int letter, bool shift = false) {
  ASSERT_TRUE(gtk::pressKey(window, letter, shift, true));
  pumpEvents();
}

// The UTF-8 text pasted into the field (as an input method hands it over), which Tab leaves.
inline void pasteAndTab(EditField& field, const std::string& text) {
  ASSERT_TRUE(focusWindow(field.window()));
  field.setUtf8Text(text, true);
  ASSERT_TRUE(gtk::pressKey(field.window(), WXK_TAB));
  settleInput();
}

// The text a control shows (an edit field's value, a label's caption).
inline std::string controlText(const Control& control) {
  std::string text(static_cast<size_t>(control.getTextLength()) + 1, '\0');
  text.resize(static_cast<size_t>(control.getText(text.data(), static_cast<int>(text.size()))));
  return text;
}

// What the screen shows of the window, frame and all; empty when it cannot be read.
inline wxImage screenImage(wxWindow* window) {
  using gtk::symbol;
  auto root = symbol<void* (*)()>("gdk_get_default_root_window");
  auto fromWindow = symbol<void* (*)(void*, int, int, int, int)>("gdk_pixbuf_get_from_window");
  auto pixelsOf = symbol<uint8_t* (*)(void*)>("gdk_pixbuf_get_pixels");
  auto strideOf = symbol<int (*)(void*)>("gdk_pixbuf_get_rowstride");
  auto channelsOf = symbol<int (*)(void*)>("gdk_pixbuf_get_n_channels");
  auto unref = symbol<void (*)(void*)>("g_object_unref");
  if (!window) return {};
  settleInput();
  const wxSize size = window->GetSize();
  const wxPoint origin = window->GetScreenPosition();
  if (!root || !fromWindow || !pixelsOf || !strideOf || !channelsOf || !unref || size.x <= 0 || size.y <= 0)
    return {};
  void* pixbuf = fromWindow(root(), origin.x, origin.y, size.x, size.y);
  if (!pixbuf) return {};
  wxImage image(size.x, size.y);
  const uint8_t* pixels = pixelsOf(pixbuf);
  const int stride = strideOf(pixbuf), channels = channelsOf(pixbuf);
  for (int y = 0; y < size.y; ++y) {
    for (int x = 0; x < size.x; ++x) {
      const uint8_t* p = pixels + size_t(y) * size_t(stride) + size_t(x) * size_t(channels);
      image.SetRGB(x, y, p[0], p[1], p[2]);
    }
  }
  unref(pixbuf);
  return image;
}

// Keeps the image as an artifact named after the test.
inline void keepImage(const wxImage& image, const std::string& name) {
  if (!image.IsOk()) return;
  if (!wxImage::FindHandler(wxBITMAP_TYPE_PNG)) wxImage::AddHandler(new wxPNGHandler);
  const std::filesystem::path file = scratchFolder() / (name + ".png");
  if (image.SaveFile(file.string(), wxBITMAP_TYPE_PNG)) keepArtifact(file, name);
}

// Keeps what the screen shows of the window as an artifact named after the test.
inline void keepScreenshot(wxWindow* window, const std::string& name) {
  keepImage(screenImage(window), name);
}

// A folder for the test's files that outlives the window's: every scratchFolder() call
// (the window's settings, a screenshot) empties the test's own. Made before the window.
inline std::filesystem::path filesFolder() {
  const std::filesystem::path folder =
      scratchFolder().parent_path() /
      (testing::UnitTest::GetInstance()->current_test_info()->name() + std::string("-files"));
  std::filesystem::remove_all(folder);
  std::filesystem::create_directories(folder);
  return folder;
}

}  // namespace quillora::test
