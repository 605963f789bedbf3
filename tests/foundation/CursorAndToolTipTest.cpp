#include <gtest/gtest.h>
#include <wx/button.h>
#include <wx/frame.h>

#include "WxTestApp.h"
#include "foundation/ui/ToolTip.h"
#include "foundation/ui/WaitCursor.h"

using namespace quillora;

namespace {


bool waitShown() {
  return shownCursor().IsOk();
}

}  // namespace

TEST(WaitCursor, NestedWaitCursorsRestoreInReverseOrder) {
  QUILLORA_NEEDS_UI();
  setArrowCursor();
  EXPECT_FALSE(waitShown());
  {
    WaitCursor outer;
    EXPECT_TRUE(waitShown());
    setArrowCursor();  // a command that shows the arrow for a while (a message box)
    {
      WaitCursor inner;  // remembers the arrow
      EXPECT_TRUE(waitShown());
    }
    EXPECT_FALSE(waitShown());
    setWaitCursor();
    {
      WaitCursor inner;  // remembers the hourglass
    }
    EXPECT_TRUE(waitShown());
  }
  // The outer one replaced the arrow and shows it again.
  EXPECT_FALSE(waitShown());
}

TEST(ToolTip, ControlsShowTheirTextsWhileActive) {
  QUILLORA_NEEDS_UI();
  auto* frame = new wxFrame(nullptr, wxID_ANY, "page");
  auto* font = new wxButton(frame, wxID_ANY, "Arial Regular 12 pt");
  auto* add = new wxButton(frame, wxID_ANY, "Add");
  auto* gone = new wxButton(frame, wxID_ANY, "Gone");

  ToolTip tips;
  EXPECT_FALSE(tips.addTool(font, "too early"));  // no tooltip yet
  EXPECT_FALSE(tips.destroy());
  ASSERT_TRUE(tips.create(frame, true));
  EXPECT_TRUE(tips.addToolFromString(font, 61479));
  EXPECT_TRUE(tips.addTool(add, "Add && remove: 100%"));
  EXPECT_TRUE(tips.addTool(gone, "short-lived"));
  EXPECT_FALSE(tips.addToolFromString(add, 4242));  // no such string
  EXPECT_FALSE(tips.addTool(nullptr, "nothing"));
  EXPECT_EQ(font->GetToolTipText(), "Click to choose the font, style, and size for the text");
  EXPECT_EQ(add->GetToolTipText(), "Add && remove: 100%");

  gone->Destroy();  // a control may go before its tooltip
  tips.activate(false);
  EXPECT_TRUE(font->GetToolTipText().empty());
  tips.activate(true);
  EXPECT_EQ(add->GetToolTipText(), "Add && remove: 100%");

  EXPECT_TRUE(tips.destroy());
  EXPECT_TRUE(font->GetToolTipText().empty());
  EXPECT_FALSE(tips.destroy());

  // Made inactive, the texts wait until it is activated.
  ASSERT_TRUE(tips.create(frame, false));
  tips.addTool(font, "later");
  EXPECT_TRUE(font->GetToolTipText().empty());
  tips.activate(true);
  EXPECT_EQ(font->GetToolTipText(), "later");
  frame->Destroy();
}
