/*
 * Checks PopupSettings by the text it produces and accepts: the javascript link that opens the
 * window, and the XML element that stores the record. Written XML makes a full round trip, through
 * a file on disk, then as a string into the parser and a second record. Reading is also tried on
 * hand-written elements with missing or malformed attributes. The outer xml element comes from the
 * writer, not from the record, and readFragment steps through it to reach the settings.
 */
#include <gtest/gtest.h>

#include <climits>
#include <functional>

#include "foundation/xml/XmlReader.h"
#include "foundation/xml/XmlWriter.h"
#include "publish/PopupSettings.h"
#include "support/TestSupport.h"

using namespace quillora;

namespace {

std::string writePopupFragment(const std::function<void(XmlWriter&)>& write) {
  const PathString path((quillora::test::scratchFolder() / "popup.xml").string());
  XmlWriter writer;
  EXPECT_TRUE(writer.open(path, XmlWriteOptions{}, true));
  write(writer);
  EXPECT_TRUE(writer.close());
  // Read after close, so that the file is complete.
  const auto bytes = quillora::test::readFileBytes(path.str());
  return std::string(bytes.begin(), bytes.end());
}

// Reads the first element inside the outer one into the settings.
bool readFragment(const std::string& text, PopupSettings& settings) {
  XmlReader reader;
  XmlNode root, children, element;
  // Each step needs the one before it, and the first failure gives false. Item 0 is the settings
  // element itself, so one nested inside it is not picked here.
  if (!reader.parse(text, PathString("/tmp/popup.xml")) || !reader.getRootNode(root) ||
      !root.getChildNodes(children) || !children.getItem(0, element)) {
    return false;
  }
  return settings.readXml(element);
}

// Every field differs from its default, so a lost or reset one shows up in a comparison.
PopupSettings allSet() {
  PopupSettings p;
  p.width = 640;
  p.height = 480;
  p.x = -20;
  p.y = 35;
  p.resizable = p.toolbar = p.scrollbar = p.directory = p.status = p.location = p.menubar = true;
  return p;
}

}  // namespace

// The link has its own flag order, starting with toolbar and scrollbars, while the XML starts with
// resizable. An ampersand in the address passes through unchanged.
TEST(PopupSettings, BuildsTheOpenLink) {
  PopupSettings onlyScrollbar;
  onlyScrollbar.scrollbar = true;
  struct Case {
    PopupSettings settings;
    std::string url;
    std::string link;
  };
  const Case cases[] = {
      {PopupSettings{}, "page.html",
       "javascript:BX_Popup('page.html','thewin','width=100,height=100,left=0,top=0,toolbar=no,scrollbars=no,"
       "resizable=no,directory=no,status=no,location=no,menubar=no')"},
      {allSet(), "http://a.b/c?d=1&e=2",
       "javascript:BX_Popup('http://a.b/"
       "c?d=1&e=2','thewin','width=640,height=480,left=-20,top=35,toolbar=yes,"
       "scrollbars=yes,resizable=yes,directory=yes,status=yes,location=yes,menubar=yes')"},
      // The flag saved as "scrollbar" is the window feature "scrollbars".
      {onlyScrollbar, "",
       "javascript:BX_Popup('','thewin','width=100,height=100,left=0,top=0,toolbar=no,scrollbars=yes,"
       "resizable=no,directory=no,status=no,location=no,menubar=no')"},
      // An apostrophe or backslash must not end the script's string early.
      {PopupSettings{}, "it's\\x",
       "javascript:BX_Popup('it\\'s\\\\x','thewin','width=100,height=100,left=0,top=0,toolbar=no,"
       "scrollbars=no,resizable=no,directory=no,status=no,location=no,menubar=no')"},
      // The browser percent-decodes the link before running it: every '%' is escaped.
      {PopupSettings{}, "page.html?n=O%27Brien&p=100%",
       "javascript:BX_Popup('page.html?n=O%2527Brien&p=100%25','thewin','width=100,height=100,left=0,top=0,"
       "toolbar=no,scrollbars=no,resizable=no,directory=no,status=no,location=no,menubar=no')"},
  };
  for (const Case& c : cases) EXPECT_EQ(c.settings.buildOpenScript(c.url), c.link);
}

TEST(PopupSettings, WritesOneEmptyElementAndReadsItBack) {
  PopupSettings extremes;
  extremes.width = INT32_MIN;  // the dialog stores whatever is typed
  extremes.height = INT32_MAX;
  extremes.location = true;
  struct Case {
    PopupSettings settings;
    // Null gives the element name popup_data. The "window" case shows that the record can be read
    // back under another name too.
    const char* name;
    std::string written;
  };
  const Case cases[] = {
      {PopupSettings{}, nullptr,
       "<popup_data width=\"100\" height=\"100\" x=\"0\" y=\"0\" resizable=\"false\" toolbar=\"false\" "
       "scrollbar=\"false\" directory=\"false\" status=\"false\" location=\"false\" menubar=\"false\" />\n"},
      {allSet(), "popup_data",
       "<popup_data width=\"640\" height=\"480\" x=\"-20\" y=\"35\" resizable=\"true\" toolbar=\"true\" "
       "scrollbar=\"true\" directory=\"true\" status=\"true\" location=\"true\" menubar=\"true\" />\n"},
      {extremes, "window",
       "<window width=\"-2147483648\" height=\"2147483647\" x=\"0\" y=\"0\" resizable=\"false\" "
       "toolbar=\"false\" scrollbar=\"false\" directory=\"false\" status=\"false\" location=\"true\" "
       "menubar=\"false\" />\n"},
  };
  for (const Case& c : cases) {
    const std::string text =
        writePopupFragment([&](XmlWriter& w) { EXPECT_TRUE(c.settings.writeXml(w, c.name)); });
    // The element ends with its own line break and another comes before the outer closing tag,
    // which leaves an empty line.
    EXPECT_EQ(text, "<xml version=\"1.0\">\n" + c.written + "\n</xml>\n");
    PopupSettings read;
    read.width = 7;  // every field must come from the file
    // The opposite of what was saved, so it cannot match unless it was read; likewise no case has
    // a width of 7.
    read.menubar = !c.settings.menubar;
    ASSERT_TRUE(readFragment(text, read));
    EXPECT_EQ(read, c.settings);
  }
}

TEST(PopupSettings, ReadingKeepsWhatIsMissingAndSurvivesMalformedValues) {
  PopupSettings expected = allSet();
  struct Case {
    const char* element;
    std::function<void(PopupSettings&)> change;
  };
  // Numbers are read from the front: " 77px" skips the blank, stops at the p and gives 77, while
  // "abc" gives 0 instead of keeping 640. Values beyond 32 bits are held at the limits.
  const Case cases[] = {
      {"<popup_data/>", [](PopupSettings&) {}},
      {"<popup_data width=\"12\" status=\"false\"/>",
       [](PopupSettings& p) {
         p.width = 12;
         p.status = false;
       }},
      {"<popup_data width=\"abc\" height=\" 77px\" x=\"99999999999\" y=\"-99999999999\"/>",
       [](PopupSettings& p) {
         p.width = 0;
         p.height = 77;
         p.x = INT32_MAX;
         p.y = INT32_MIN;
       }},
      {"<popup_data toolbar=\"TRUE\" menubar=\"yes\" scrollbar=\"\" WIDTH=\"5\"/>",
       [](PopupSettings& p) {
         // "TRUE" leaves toolbar set, while "yes" or an empty value clears a flag instead of
         // leaving it. WIDTH is not width, so the 640 stays.
         p.menubar = false;
         p.scrollbar = false;
       }},
      {"<popup_data><popup_data width=\"1\"/>text</popup_data>", [](PopupSettings&) {}},
  };
  for (const Case& c : cases) {
    // Starts with all flags set and non-default numbers, so a missing attribute must keep them
    // rather than restore defaults.
    PopupSettings read = allSet();
    ASSERT_TRUE(readFragment(std::string("<xml version=\"1.0\">") + c.element + "</xml>", read)) << c.element;
    PopupSettings want = expected;
    c.change(want);
    EXPECT_EQ(read, want) << c.element;
  }
}
