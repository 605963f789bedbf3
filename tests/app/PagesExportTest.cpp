// A movie made through the pages: what the Text and Actions pages set shows in the
// exported movie, as the independent parser and player see it.
#include <gtest/gtest.h>
#include <wx/colordlg.h>

#include <string>

#include "PageTestSupport.h"
#include "app/ActionsPage.h"
#include "app/TextPage.h"
#include "engine/DocumentExportFixture.h"
#include "foundation/util/WxIds.h"

using namespace quillora;

namespace {


bool greenish(const std::array<int, 3>& rgb) {
  return rgb[1] > 160 && rgb[0] < 90 && rgb[2] < 90;
}

void pick(Dialog& page, DropDownList& list, int row) {
  list.setCurSel(row);
  sendCommand(page.window(), list.id(), CBN_SELCHANGE, list.window());
}

TEST(PagesExportTest, PositionColourAndPressActionReachTheMovie) {
  QUILLORA_NEEDS_UI();
  test::DocumentExport movie;
  movie.addItem("Hi");
  test::RecordingPageHost host;
  test::PageFrame<TextPage> textFrame(TextPage::kTemplateId);
  test::PageFrame<ActionsPage> actionsFrame(ActionsPage::kTemplateId);
  TextPage& text = textFrame.page;
  ActionsPage& actions = actionsFrame.page;
  text.setHost(&host);
  text.load(movie.document);
  actions.load(movie.document);

  test::clickListRow(text, text.list(), 0);
  ASSERT_NE(text.currentItem(), nullptr);
  // New items are placed by their alignment; the position is typed once that is off.
  ASSERT_TRUE(text.alignToDocument().isChecked());
  ASSERT_TRUE(test::gtk::clickButton(text.alignToDocument().window()));
  test::pumpEvents();
  ASSERT_FALSE(text.alignToDocument().isChecked());
  ASSERT_TRUE(text.xField().window()->IsEnabled());
  text.xField().setText("150", true);
  text.yField().setText("90", true);
  ModalHook::setSystemAnswer([](wxDialog& dialog) {
    dynamic_cast<wxColourDialog&>(dialog).GetColourData().SetColour(wxColour(0, 255, 0));
    return int{wxID_OK};
  });
  ASSERT_TRUE(test::gtk::clickButton(text.colorButton().window()));
  test::pumpEvents();
  ModalHook::setSystemAnswer({});
  EXPECT_EQ(text.colorButton().getColor(), 0x00FF00u);

  pick(actions, actions.mouse().type, MovieSettings::kGetUrl);
  pick(actions, actions.mouse().targetType, MovieSettings::kTargetBlank);
  actions.mouse().url.setText("http://pages.example/", true);

  ASSERT_TRUE(text.apply(movie.document));
  ASSERT_TRUE(actions.apply(movie.document));
  EXPECT_EQ(movie.document.item(0)->x(), 150);
  EXPECT_EQ(movie.document.movieSettings().clickTarget(), "_blank");
  const auto path = movie.exportMovie("pages_export");

  const auto tools = test::swfCheckTools();
  if (!tools) GTEST_SKIP() << "the SWF checking tools are not installed";
  const test::ToolResult dump = test::runTool(test::shellQuoted(*tools / "swf-dump") + " " +
                                              test::shellQuoted(path) + " --actions --strict 2>&1");
  EXPECT_EQ(dump.exitCode, 0) << dump.output;
  EXPECT_NE(dump.output.find("http://pages.example/"), std::string::npos) << dump.output;
  EXPECT_NE(dump.output.find("_blank"), std::string::npos);
  EXPECT_NE(dump.output.find("GetUrl"), std::string::npos);

  const auto frames = test::renderFrames(path, "12", 1);
  ASSERT_EQ(frames.size(), 1u);
  const test::PixelBox green = test::boxOf(frames[0], greenish);
  ASSERT_FALSE(green.empty());
  // The capital's stem at the item's x, its top a little below the item's y.
  EXPECT_GE(green.left, 150);
  EXPECT_LE(green.left, 158);
  EXPECT_GE(green.top, 90);
  EXPECT_LE(green.top, 105);
  EXPECT_TRUE(test::boxOf(frames[0], test::reddish).empty());  // the item's own red is gone
}

}  // namespace
