/*
 * Compares what the wrappers over wxWidgets menus, drawing surfaces, icons and top-level windows
 * report with what the toolkit's own objects hold. Every test opens with QUILLORA_NEEDS_UI, which
 * skips it without a display and otherwise starts wxWidgets, so no toolkit object may be made
 * before that line. The toolkit and the current drawing surface are shared by the whole program,
 * so the tests end with no surface current and their windows destroyed.
 */
#include <gtest/gtest.h>
#include <wx/bitmap.h>
#include <wx/dcmemory.h>
#include <wx/frame.h>
#include <wx/icon.h>
#include <wx/image.h>
#include <wx/menu.h>
#include <wx/mstream.h>
#include <wx/rawbmp.h>
#include <wx/wfstream.h>

#include "WxTestApp.h"
#include "foundation/util/BitmapContext.h"
#include "foundation/util/IconResource.h"
#include "foundation/util/Menu.h"
#include "foundation/util/WindowUtil.h"
#include "foundation/util/WxIds.h"

using namespace quillora;

namespace {


wxString labelAt(const Menu& menu, size_t position) {
  return menu.handle()->FindItemByPosition(position)->GetItemLabel();
}

}  // namespace

TEST(Menu, ItemTextsCarryTheirShortcuts) {
  QUILLORA_NEEDS_UI();
  Menu menu;
  ASSERT_TRUE(menu.create(3000, "tt", false));
  EXPECT_STREQ(menu.title(), "tt");
  EXPECT_FALSE(menu.attached());
  EXPECT_EQ(Menu::menuData(menu.handle()), 3000u);

  // The modifiers are combined as bits, so the order in the label is the menu's own: Ctrl, Alt,
  // Shift, whatever order the caller names them in.
  const struct {
    int id;
    const char* text;
    int modifiers;
    char key;
    const char* label;
  } cases[] = {
      {32771, "&Save", Menu::kCtrl | Menu::kShift, 'S', "&Save\tCtrl+Shift+S"},
      {32772, "Open", Menu::kCtrl, 'O', "Open\tCtrl+O"},
      {32773, "All", Menu::kCtrl | Menu::kAlt | Menu::kShift, 'A', "All\tCtrl+Alt+Shift+A"},
      {5000, "/home/u/\xE9t\xE9.qlp", 0, 0, "/home/u/\u00E9t\u00E9.qlp"},  // recent projects: no shortcut
  };
  for (const auto& c : cases) ASSERT_TRUE(menu.addItem(c.id, c.text, c.modifiers, c.key));
  ASSERT_EQ(menu.getItemCount(), 4);
  for (size_t i = 0; i < std::size(cases); ++i) {
    // The path goes in with the single byte 0xE9 for its accented letter and has to come out as
    // the Unicode letter, hence the expected text in UTF-8.
    EXPECT_EQ(labelAt(menu, i), wxString::FromUTF8(cases[i].label)) << i;
    EXPECT_EQ(fromWxId(menu.handle()->FindItemByPosition(i)->GetId()), cases[i].id);
  }
  // Ids of the toolkit's stock range, or beyond what it takes, are given other ids.
  EXPECT_NE(menu.handle()->FindItemByPosition(3)->GetId(), 5000);
  // 32771 is above 32767, the highest id wxWidgets accepts, and 5000 lies in its stock range of
  // 4999 to 5999. Code that looks at the raw wxMenu has to translate with toWxId and fromWxId;
  // 1001 clashes with neither limit and stays as it is.
  EXPECT_NE(menu.handle()->FindItemByPosition(0)->GetId(), 32771);
  EXPECT_EQ(toWxId(32771), menu.handle()->FindItemByPosition(0)->GetId());
  EXPECT_EQ(toWxId(1001), 1001);

  // The last argument says how the first is read: false takes it as a command id, true as a
  // position from zero. So 32772 and position 1 are the same item, "Open".
  EXPECT_TRUE(menu.enableItem(32772, false, false));
  EXPECT_FALSE(menu.handle()->FindItemByPosition(1)->IsEnabled());
  EXPECT_TRUE(menu.enableItem(1, true, true));
  EXPECT_TRUE(menu.handle()->FindItemByPosition(1)->IsEnabled());
  EXPECT_TRUE(menu.enableItem(5000, false, false));
  EXPECT_FALSE(menu.handle()->FindItemByPosition(3)->IsEnabled());
  EXPECT_FALSE(menu.enableItem(4, true, true));  // no such position
  EXPECT_FALSE(menu.enableItem(1234, false, true));

  EXPECT_TRUE(menu.removeAllItems());
  EXPECT_EQ(menu.getItemCount(), 0);
}

TEST(Menu, AnAttachedMenuIsNotOwned) {
  QUILLORA_NEEDS_UI();
  wxMenu parent;
  Menu sub;
  ASSERT_TRUE(sub.create(7, "sub", true));
  // The parent menu now owns the submenu and deletes it, yet sub can still add items to it.
  parent.AppendSubMenu(sub.releaseHandle(), "Recent");
  EXPECT_TRUE(sub.addItem(5001, "a.qlp", 0, 0));

  Menu view(&parent);
  EXPECT_TRUE(view.attached());
  EXPECT_EQ(view.getItemCount(), 1);
  EXPECT_EQ(Menu().getItemCount(), -1);
}

TEST(BitmapContext, DrawsTextOnTheCurrentSurface) {
  QUILLORA_NEEDS_UI();
  EXPECT_EQ(drawText(0, 0, "x", 1), 0);  // no surface yet

  std::unique_ptr<BitmapContext> surface;
  EXPECT_FALSE(createBitmapContext(surface, 0, 10, 32));
  ASSERT_TRUE(createBitmapContext(surface, 64, 32, 24));
  SurfaceRect rect;
  getBitmapContextRect(*surface, rect);
  EXPECT_EQ(rect.right, 64);
  EXPECT_EQ(rect.bottom, 32);
  EXPECT_EQ(surface->section.bitsPerPixel, 24);
  EXPECT_EQ(surface->textOffset, 10);

  wxDC& dc = *surface->deviceContext;
  dc.SetBackground(*wxWHITE_BRUSH);
  dc.Clear();
  dc.SetTextForeground(*wxBLACK);
  EXPECT_EQ(setCurrentDrawingSurface(surface.get()), nullptr);
  // The surface's text offset of 10 is taken off y: 12 - 10 = 2.
  EXPECT_EQ(drawText(2, 12, "WWW", 3), 1);  // drawn from y = 2

  // Ink lies in the rows below y = 2 only.
  static_cast<wxMemoryDC&>(dc).SelectObject(wxNullBitmap);
  // A bitmap should not be read while a memory DC holds it, so it is deselected for the copy and
  // selected again afterwards.
  const wxImage image = surface->bitmap->ConvertToImage();
  static_cast<wxMemoryDC&>(dc).SelectObject(*surface->bitmap);
  int inkTop = -1;
  for (int y = 0; y < image.GetHeight() && inkTop < 0; ++y) {
    for (int x = 0; x < image.GetWidth(); ++x) {
      if (image.GetRed(x, y) < 128) {
        inkTop = y;
        break;
      }
    }
  }
  // A picture without ink leaves inkTop at -1 and fails here too.
  EXPECT_GE(inkTop, 2);
  EXPECT_LT(inkTop, 16);

  EXPECT_TRUE(destroyBitmapContext(surface));
  EXPECT_EQ(surface, nullptr);
  EXPECT_EQ(currentDrawingSurface(), nullptr);  // a freed surface is not drawn on
  EXPECT_TRUE(destroyBitmapContext(surface));

  ASSERT_TRUE(createBitmapContext(surface, 8, 8, 1));
  EXPECT_EQ(surface->section.bitsPerPixel, 0);  // monochrome: no section
}

TEST(IconResource, IconsComeFromPngBytes) {
  QUILLORA_NEEDS_UI();
  if (!wxImage::FindHandler(wxBITMAP_TYPE_PNG)) wxImage::AddHandler(new wxPNGHandler);
  wxImage picture(16, 12);
  wxMemoryOutputStream out;
  ASSERT_TRUE(picture.SaveFile(out, wxBITMAP_TYPE_PNG));
  std::vector<uint8_t> png(out.GetSize());
  out.CopyTo(png.data(), png.size());

  std::unique_ptr<wxIcon> icon;
  ASSERT_TRUE(loadIconFromBytes(png, icon));
  EXPECT_EQ(icon->GetWidth(), 16);
  EXPECT_EQ(icon->GetHeight(), 12);
  EXPECT_TRUE(destroyIconHandle(icon));
  EXPECT_EQ(icon, nullptr);
  EXPECT_TRUE(destroyIconHandle(icon));

  // Half a PNG still begins with the right signature, so a look at the first bytes alone would not
  // refuse it.
  png.resize(png.size() / 2);
  EXPECT_FALSE(loadIconFromBytes(png, icon));
  EXPECT_FALSE(loadIconResource(-1, icon));
}

TEST(WindowUtil, TopLevelWindowsAreDisabledAndEnabledTogether) {
  QUILLORA_NEEDS_UI();
  auto* first = new wxFrame(nullptr, wxID_ANY, "first");
  auto* second = new wxFrame(nullptr, wxID_ANY, "second");
  // The window passed in does not limit the effect: first disables second as well, and second
  // later enables first.
  enableThreadWindows(first, false);
  EXPECT_FALSE(first->IsEnabled());
  EXPECT_FALSE(second->IsEnabled());
  enableThreadWindows(nullptr, true);  // nothing without a window
  EXPECT_FALSE(second->IsEnabled());
  enableThreadWindows(second, true);
  EXPECT_TRUE(first->IsEnabled());
  EXPECT_TRUE(second->IsEnabled());
  first->Destroy();
  second->Destroy();

  int width = 0, height = 0;
  EXPECT_TRUE(getScreenSize(width, height));
  EXPECT_GT(width, 0);
  EXPECT_GT(height, 0);
}
