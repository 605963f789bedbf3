// A panel built in code fitted to the width of its window: what its items give up before
// the window has to be wider than asked.
#include <gtest/gtest.h>
#include <wx/frame.h>
#include <wx/panel.h>

#include <algorithm>

#include "UiTestSupport.h"
#include "foundation/ui/DialogFit.h"

namespace quillora {
namespace {

// Two items side by side with 10 pixels of margin, spanning a width of 300; a scroll bar
// (the width reserved) wider than the right margin, or a narrower window, leaves them
// short of room. Their margins at the sides give way first, both by the same shift, down
// to the least gap between items; only what that cannot give widens the window.
TEST(DialogFitTest, ItemsShortOfRoomTakeItFromTheirMarginsBeforeTheWindowWidens) {
  QUILLORA_NEEDS_UI();
  struct Case {
    const char* name;
    int width, reserved;
    bool keepsWidth;
  };
  const Case cases[] = {
      {"room enough", 300, 0, true},
      {"a bar wider than the right margin", 300, 14, true},
      {"more short than the margins can give", 270, 14, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    auto* frame = new wxFrame(nullptr, wxID_ANY, "fit");
    frame->SetClientSize(300, 40);
    auto* left = new wxPanel(frame, 1001, wxPoint(10, 10), wxSize(140, 20));
    auto* right = new wxPanel(frame, 1002, wxPoint(160, 10), wxSize(130, 20));
    const wxSize fitted = fitItemsToContent(frame, c.width, 0, nullptr, c.reserved);
    const int shift = 10 - left->GetPosition().x;
    EXPECT_EQ(right->GetPosition().x, 160 - shift);
    EXPECT_GT(left->GetPosition().x, 0);
    if (c.keepsWidth) {
      EXPECT_EQ(fitted.x, c.width);
      EXPECT_EQ(shift, std::max(0, 290 + c.reserved - c.width));
    } else {
      EXPECT_GT(shift, 0);
      EXPECT_EQ(fitted.x, 290 + c.reserved - shift);
    }
    EXPECT_EQ(left->GetSize(), wxSize(140, 20));
    frame->Destroy();
    test::pumpEvents();
  }
}

}  // namespace
}  // namespace quillora
