#include <gtest/gtest.h>
#include <wx/image.h>
#include <wx/mstream.h>
#include <wx/notebook.h>
#include <wx/panel.h>
#include <wx/scrolbar.h>
#include <wx/toolbar.h>

#include <cstring>
#include <vector>

#include "ControlTestDialog.h"
#include "foundation/ui/ControlAnchorList.h"
#include "foundation/ui/PushButton.h"
#include "foundation/ui/ScrollBar.h"
#include "foundation/ui/TabControl.h"
#include "foundation/ui/Toolbar.h"
#include "foundation/util/WxIds.h"

using namespace quillora;

namespace {


constexpr int kTabsId = 1057;
constexpr int kBarId = 1300;

}  // namespace

TEST(TabControl, PagesAreShownOneAtATime) {
  QUILLORA_NEEDS_UI();
  test::ControlTestDialog dialog;
  test::runInDialog(dialog, 420, 300, [](test::ControlTestDialog& dialog) {
    auto* notebook = new wxNotebook(dialog.window(), toWxId(kTabsId), wxPoint(5, 5), wxSize(400, 280));
    TabControl tabs;
    ASSERT_TRUE(dialog.attachControl(kTabsId, tabs));
    std::vector<intptr_t> fired;
    tabs.pageSignal().addListener([&](Signal::Value value) { fired.push_back(value); });

    // Pages are made hidden inside the main window, then handed to the tabs.
    std::vector<wxPanel*> pages;
    const char* titles[] = {"Text", "Document", "Actions"};
    for (int i = 0; i < 3; ++i) {
      auto* page = new wxPanel(dialog.window(), wxID_ANY, wxPoint(0, 0), wxSize(390, 240));
      page->Hide();
      pages.push_back(page);
      EXPECT_EQ(tabs.addPage(page, titles[i]), i);
      EXPECT_EQ(fired.size(), static_cast<size_t>(i + 1));  // once per page added
      EXPECT_EQ(page->GetParent(), notebook);
      EXPECT_EQ(tabs.getCurSel(), 0);
    }
    EXPECT_EQ(notebook->GetPageCount(), 3u);
    EXPECT_EQ(notebook->GetPageText(1), "Document");
    EXPECT_EQ(notebook->GetCurrentPage(), pages[0]);
    EXPECT_EQ(currentPageWindow(), pages[0]);
    EXPECT_EQ(currentDialogWindow(), notebook);
    for (intptr_t value : fired) EXPECT_EQ(value, reinterpret_cast<intptr_t>(&tabs));

    EXPECT_TRUE(tabs.selectPage(2));
    EXPECT_EQ(tabs.getCurSel(), 2);
    EXPECT_EQ(notebook->GetCurrentPage(), pages[2]);
    EXPECT_EQ(currentPageWindow(), pages[2]);
    EXPECT_TRUE(pages[2]->IsShown());
    EXPECT_EQ(fired.size(), 4u);
    EXPECT_EQ(dialog.notifyCount(TCN_SELCHANGE), 0);  // selecting from the program tells nobody

    // The user's choice of a tab reaches the dialog, which selects the page.
    dialog.onNotifyHook = [&](uintptr_t id, NotifyHeader* header) {
      if (id == kTabsId && header->code == TCN_SELCHANGE) tabs.selectPage(tabs.getCurSel());
    };
    notebook->SetSelection(1);
    ASSERT_EQ(dialog.notifyCount(TCN_SELCHANGE), 1);
    EXPECT_EQ(dialog.notifications.back().from, notebook);
    EXPECT_EQ(currentPageWindow(), pages[1]);
    EXPECT_EQ(fired.size(), 5u);

    EXPECT_EQ(tabs.addPage(nullptr, "none"), -1);
    EXPECT_EQ(TabControl().addPage(pages[0], "no tabs"), -1);
  });
}

TEST(Toolbar, ButtonsCommandsAndTooltips) {
  QUILLORA_NEEDS_UI();
  test::ControlTestDialog dialog;
  test::runInDialog(dialog, 420, 200, [](test::ControlTestDialog& dialog) {
    // The main window answers the tooltip requests from the string table or with a text.
    std::vector<uintptr_t> asked;
    dialog.onNotifyHook = [&](uintptr_t, NotifyHeader* header) {
      if (header->code != TTN_NEEDTEXTA) return;
      auto* request = reinterpret_cast<ToolTipTextRequest*>(header);
      asked.push_back(header->idFrom);
      if (header->idFrom == 57600) request->stringId = 61430;
      if (header->idFrom == 57601) std::strcpy(request->buffer, "Open Project");
      if (header->idFrom == 32789) request->text = "Help";
    };

    Toolbar toolbar;
    EXPECT_FALSE(toolbar.create(nullptr, 208, TBSTYLE_TOOLTIPS | TBSTYLE_FLAT));
    ASSERT_TRUE(toolbar.create(dialog.window(), 208, TBSTYLE_TOOLTIPS | TBSTYLE_FLAT));
    EXPECT_FALSE(toolbar.create(dialog.window(), 208, TBSTYLE_TOOLTIPS));  // it exists already
    auto* bar = dynamic_cast<wxToolBar*>(toolbar.window());
    ASSERT_NE(bar, nullptr);
    EXPECT_FALSE(bar->IsShown());  // invisible until it has a button
    EXPECT_EQ(toolbar.style() & (CCS_ADJUSTABLE | TBSTYLE_TOOLTIPS), CCS_ADJUSTABLE | TBSTYLE_TOOLTIPS);
    EXPECT_FALSE(toolbar.addBitmap(10, 4242));  // no such picture among the resources
    EXPECT_FALSE(toolbar.addBitmap(0, 4242));

    // A strip of four 10 x 15 images in four colours, cut side by side.
    wxImage strip(40, 15);
    const unsigned char colours[4][3] = {{255, 0, 0}, {0, 255, 0}, {0, 0, 255}, {9, 9, 9}};
    for (int x = 0; x < 40; ++x)
      for (int y = 0; y < 15; ++y)
        strip.SetRGB(x, y, colours[x / 10][0], colours[x / 10][1], colours[x / 10][2]);
    if (!wxImage::FindHandler(wxBITMAP_TYPE_PNG)) wxImage::AddHandler(new wxPNGHandler);
    wxMemoryOutputStream png;
    ASSERT_TRUE(strip.SaveFile(png, wxBITMAP_TYPE_PNG));
    std::vector<uint8_t> bytes(png.GetLength());
    png.CopyTo(bytes.data(), bytes.size());
    EXPECT_FALSE(toolbar.addImageStrip(4, std::span<const uint8_t>(bytes.data(), 10)));  // cut short
    ASSERT_TRUE(toolbar.addImageStrip(4, bytes));
    ASSERT_EQ(toolbar.imageCount(), 4);
    for (int i = 0; i < 4; ++i) {
      const wxImage image = toolbar.image(i).ConvertToImage();
      EXPECT_EQ(image.GetSize(), wxSize(10, 15));
      EXPECT_EQ(image.GetRed(0, 0), colours[i][0]) << i;
      EXPECT_EQ(image.GetBlue(9, 14), colours[i][2]) << i;
    }

    EXPECT_TRUE(toolbar.addButton(57600, 0, TBSTYLE_BUTTON, TBSTATE_ENABLED));
    EXPECT_TRUE(bar->IsShown());
    EXPECT_TRUE(toolbar.addButton(57601, 1, TBSTYLE_BUTTON, TBSTATE_ENABLED));
    EXPECT_TRUE(toolbar.addSeparator());
    EXPECT_TRUE(toolbar.addButton(32789, 9, TBSTYLE_BUTTON, 0));
    EXPECT_EQ(bar->GetToolsCount(), 4u);
    EXPECT_EQ(asked, (std::vector<uintptr_t>{57600, 57601, 32789}));  // no request for the separator
    EXPECT_EQ(bar->GetToolShortHelp(toWxId(57600)), "New Project");
    EXPECT_EQ(bar->GetToolShortHelp(toWxId(57601)), "Open Project");
    EXPECT_EQ(bar->GetToolShortHelp(toWxId(32789)), "Help");
    // Each button shows its image of the strip; one beyond the strip an empty one.
    EXPECT_EQ(bar->FindById(toWxId(57601))->GetNormalBitmap().ConvertToImage().GetGreen(5, 5), 255);
    EXPECT_TRUE(bar->FindById(toWxId(32789))->GetNormalBitmap().IsOk());
    EXPECT_FALSE(bar->GetToolEnabled(toWxId(32789)));
    // As wide as the window, at its top.
    EXPECT_EQ(bar->GetPosition(), wxPoint(0, 0));
    EXPECT_EQ(bar->GetSize().x, dialog.window()->GetClientSize().x);

    toolbar.enableButton(57600, false);
    EXPECT_FALSE(bar->GetToolEnabled(toWxId(57600)));
    toolbar.enableButton(57600, true);

    // A click is the button's command at the parent, once.
    wxCommandEvent click(wxEVT_TOOL, toWxId(57601));
    click.SetEventObject(bar);
    bar->ProcessWindowEvent(click);
    ASSERT_EQ(dialog.commands.size(), 1u);
    EXPECT_EQ(dialog.commands[0].id, 57601);
    EXPECT_EQ(dialog.commands[0].control, bar);
  });
}

TEST(ScrollBar, MovesWithinItsRangeAndAnnounces) {
  QUILLORA_NEEDS_UI();
  test::ControlTestDialog dialog;
  test::runInDialog(dialog, 200, 200, [](test::ControlTestDialog& dialog) {
    auto* bar =
        new wxScrollBar(dialog.window(), toWxId(kBarId), wxPoint(170, 10), wxSize(16, 120), wxSB_VERTICAL);
    bar->SetScrollbar(0, 1, 101, 10);
    ScrollBar scroll;
    ASSERT_TRUE(dialog.attachControl(kBarId, scroll));
    EXPECT_EQ(Control::fromWindow(bar), &scroll);  // the dialog procedure finds it there
    int minimum = -1, maximum = -1;
    ASSERT_TRUE(scroll.getRange(minimum, maximum));
    EXPECT_EQ(minimum, 0);
    EXPECT_EQ(maximum, 100);
    std::vector<intptr_t> fired;
    scroll.positionSignal().addListener([&](Signal::Value value) { fired.push_back(value); });

    ASSERT_TRUE(scroll.setRange(10, 50, true));
    EXPECT_EQ(scroll.getPosition(), 10);  // moved into the range
    EXPECT_FALSE(scroll.setPosition(51, true));
    EXPECT_FALSE(scroll.setPosition(9, true));
    EXPECT_TRUE(scroll.setPosition(20, true));
    EXPECT_EQ(bar->GetThumbPosition(), 10);
    EXPECT_FALSE(scroll.setRange(5, 4, true));

    EXPECT_EQ(scroll.scrollBy(100), 30);  // stops at the end
    EXPECT_EQ(scroll.getPosition(), 50);
    EXPECT_EQ(scroll.scrollBy(-100), -40);
    EXPECT_EQ(scroll.getPosition(), 10);
    EXPECT_TRUE(fired.empty());  // only scrolling by the user announces

    scroll.setLineStep(5);
    scroll.setPageDivisor(4);
    const int page = scroll.getHeight() / 4;
    const struct {
      uintptr_t code;
      int position;  // afterwards
      bool fires;
    } steps[] = {
        {SB_LINEDOWN, 15, true},
        {SB_LINEUP, 10, true},
        {SB_LINEUP, 10, false},  // at the start already
        {SB_PAGEDOWN, std::min(10 + page, 50), true},
        {SB_PAGEUP, 10, true},
    };
    for (const auto& step : steps) {
      const size_t before = fired.size();
      EXPECT_TRUE(scroll.onScroll(step.code, bar));
      EXPECT_EQ(scroll.getPosition(), step.position) << step.code;
      EXPECT_EQ(fired.size(), before + (step.fires ? 1 : 0)) << step.code;
      if (step.fires) {
        EXPECT_EQ(fired.back(), step.position);
      }
    }
    // The thumb dragged to 30 (20 from the start of the range).
    bar->SetThumbPosition(20);
    EXPECT_TRUE(scroll.onScroll(makeWParam(SB_THUMBTRACK, 20), bar));
    EXPECT_EQ(scroll.getPosition(), 30);
    EXPECT_EQ(fired.back(), 30);
    // Codes it does not move for, and other bars, are not its business.
    EXPECT_FALSE(scroll.onScroll(SB_TOP, bar));
    EXPECT_FALSE(scroll.onScroll(SB_LINEDOWN, dialog.window()));
    EXPECT_EQ(scroll.getPosition(), 30);

    // Through the dialog procedure: the bar gets the message, the dialog does not.
    sendWindowMessage(dialog.window(), WM_VSCROLL, SB_LINEDOWN, reinterpret_cast<intptr_t>(bar));
    EXPECT_EQ(scroll.getPosition(), 35);
    EXPECT_TRUE(dialog.scrolls.empty());
  });
}

TEST(ControlAnchorList, ControlsFollowTheWindowsGrowth) {
  QUILLORA_NEEDS_UI();
  test::ControlTestDialog dialog;
  test::runInDialog(dialog, 400, 300, [](test::ControlTestDialog& dialog) {
    PushButton moves, grows, both;
    ASSERT_TRUE(moves.create(&dialog, 1001, Rect{10, 10, 110, 33}, "Add"));
    ASSERT_TRUE(grows.create(&dialog, 1002, Rect{10, 50, 110, 73}, "List"));
    ASSERT_TRUE(both.create(&dialog, 1003, Rect{10, 90, 110, 113}, "Both"));
    int width = 0, height = 0;
    moves.getSize(width, height);

    ControlAnchorList anchors;
    EXPECT_TRUE(anchors.add(&moves, true, false, false, true));  // moves with x, grows with y
    EXPECT_TRUE(anchors.add(&grows, false, false, true, false));
    EXPECT_TRUE(anchors.add(&both, true, true, true, true));
    EXPECT_EQ(anchors.size(), 3u);

    anchors.moveBy(10, 0);
    int x = 0, y = 0, w = 0, h = 0;
    moves.getPosition(x, y);
    moves.getSize(w, h);
    EXPECT_EQ(x, 20);
    EXPECT_EQ(y, 10);
    EXPECT_EQ(w, width);  // grows with y only, and y did not grow
    EXPECT_EQ(h, height);

    // Deltas count from the recorded places, so growing deltas do not add up.
    anchors.moveBy(30, 20);
    anchors.moveBy(40, 25);
    moves.getPosition(x, y);
    EXPECT_EQ(x, 50);
    EXPECT_EQ(y, 10);
    grows.getPosition(x, y);
    grows.getSize(w, h);
    EXPECT_EQ(x, 10);
    EXPECT_EQ(y, 50);
    EXPECT_GE(w, width + 40 - 2);  // window width set, client width read back
    both.getPosition(x, y);
    EXPECT_EQ(x, 50);
    EXPECT_EQ(y, 115);

    anchors.clear();
    anchors.moveBy(100, 100);
    both.getPosition(x, y);
    EXPECT_EQ(x, 50);
  });
}
