/*
 * Writes pages with writeHtmlPage into a scratch folder, reads them back and compares the text
 * with literals, so spacing and line breaks count too. Most page cases sit in one table: each
 * starts from the same small record, changes some fields and looks at the affected parts. Further
 * tests cover refused and failed writes, and HtmlSettings saved as an XML element and read into
 * another record.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "publish/HtmlSettings.h"
#include "tests/publish/PublishTestSupport.h"

using namespace quillora;
using namespace quillora::test;

namespace {

// The script is expected even with default settings. This constant and the next two must stay
// above kDefaultPage, which is built from them: globals in one source file are initialised in
// order of definition.
const std::string kHead =
    "<HTML>\n"
    "<HEAD>\n"
    "<SCRIPT language=\"JavaScript\">\n"
    "function BX_Popup(theURL, winName, winFeatures) {newWin=window.open(theURL, winName, winFeatures); }\n"
    "</SCRIPT>\n"
    "<TITLE></TITLE>\n"
    "</HEAD>\n";
const std::string kObject =
    "<OBJECT classid=\"clsid:D27CDB6E-AE6D-11cf-96B8-444553540000\" "
    "codebase=\"http://download.example.com/pub/shockwave/cabs/flash/swflash.cab#version=5,0,0,0\" ";
// Closes the EMBED start tag: the leading space separates it from TYPE, and the line break at the
// end is the one embedTag searches for.
const std::string kPluginsPage =
    " PLUGINSPAGE=\"http://www.example.com/shockwave/download/index.cgi?P1_Prod_Version=ShockwaveFlash\">\n";

// Quality is written even at its default, while play, loop, menu, scale, the two aligns, wmode and
// devicefont are left out. No line break follows the closing HTML tag.
const std::string kDefaultPage = kHead + "<BODY bgcolor=\"#ffffff\">\n" + kObject +
                                 "WIDTH=\"300\" HEIGHT=\"200\">\n"
                                 "<PARAM NAME=movie VALUE=\"Intro.swf\">\n"
                                 "<PARAM NAME=quality VALUE=\"high\">\n"
                                 "<EMBED src=\"Intro.swf\" quality=\"high\" WIDTH=\"300\" HEIGHT=\"200\" "
                                 "TYPE=\"application/x-shockwave-flash\"" +
                                 kPluginsPage +
                                 "</EMBED>\n"
                                 "</OBJECT>\n"
                                 "</BODY>\n"
                                 "</HTML>";

HtmlSettings intro() {
  HtmlSettings settings;
  settings.swf = "Intro.swf";
  return settings;
}

// The last argument allows replacing, so a caller can write page.html again and again in the same
// folder. A failed write is reported without ending the test.
std::string page(const HtmlSettings& settings, const fs::path& folder) {
  const fs::path path = folder / "page.html";
  EXPECT_TRUE(writeHtmlPage(PathString(path.string()), settings, true));
  keepArtifact(path);
  return textOf(path);
}

// Keeps the closing bracket but not the line break after it: with the tag at 0 and its bracket at
// 8, the length is 8 + 1 - 0 = 9. Without the tag, from is npos, the second search fails too and
// the result is empty.
std::string embedTag(const std::string& text) {
  const size_t from = text.find("<EMBED");
  const size_t to = text.find(">\n", from);
  return from == std::string::npos || to == std::string::npos ? "" : text.substr(from, to + 1 - from);
}

}  // namespace

TEST(HtmlPage, DefaultsGiveThePlainPage) {
  EXPECT_EQ(page(intro(), scratchFolder()), kDefaultPage);
}

TEST(HtmlPage, EachSettingChangesItsPieces) {
  struct Case {
    const char* name;
    std::function<void(HtmlSettings&)> change;
    std::vector<std::string> present;  // in the whole page
    // Empty means the tag is not compared, as in the two colour cases, where the colour shows up
    // in BODY instead.
    std::string embed;                 // the whole EMBED start tag
  };
  const std::string tail =
      " TYPE=\"application/x-shockwave-flash\" "
      "PLUGINSPAGE=\"http://www.example.com/shockwave/download/index.cgi?P1_Prod_Version=ShockwaveFlash\">";
  // The lowest byte of bgColor is red and comes first: 0xFF0A0102 gives 02, 01, 0a, and the top
  // byte is dropped. In movie names, quotes, less-than signs and ampersands become HTML entities,
  // while percent signs, spaces, hashes and question marks become percent codes, so "50% #1?"
  // turns into "50%25%20%231%3F". PARAM and EMBED must agree.
  const std::vector<Case> cases = {
      {"red page", [](HtmlSettings& s) { s.bgColor = 0x0000FF; }, {"<BODY bgcolor=\"#ff0000\">\n"}, ""},
      {"colour bytes in order",
       [](HtmlSettings& s) { s.bgColor = 0xFF0A0102; },
       {"<BODY bgcolor=\"#02010a\">\n"},
       ""},
      {"percent",
       [](HtmlSettings& s) {
         s.dimensionType = HtmlSettings::kPercent;
         s.width = s.height = 100;
       },
       {"WIDTH=\"100%\" HEIGHT=\"100%\">\n"},
       "<EMBED src=\"Intro.swf\" quality=\"high\" WIDTH=\"100%\" HEIGHT=\"100%\"" + tail},
      {"pixels keep plain numbers",
       [](HtmlSettings& s) {
         // The -1 goes out as it stands: sizes are neither clamped nor rejected.
         s.dimensionType = HtmlSettings::kPixels;
         s.width = 640;
         s.height = -1;
       },
       {"WIDTH=\"640\" HEIGHT=\"-1\">\n"},
       "<EMBED src=\"Intro.swf\" quality=\"high\" WIDTH=\"640\" HEIGHT=\"-1\"" + tail},
      {"flash align right",
       [](HtmlSettings& s) { s.flashAlign = HtmlSettings::kFlashRight; },
       {"<PARAM NAME=salign VALUE=r>\n"},
       "<EMBED src=\"Intro.swf\" quality=\"high\" salign=r WIDTH=\"300\" HEIGHT=\"200\"" + tail},
      {"flash align top",
       [](HtmlSettings& s) { s.flashAlign = HtmlSettings::kFlashTop; },
       {"<PARAM NAME=salign VALUE=t>\n"},
       "<EMBED src=\"Intro.swf\" quality=\"high\" salign=t WIDTH=\"300\" HEIGHT=\"200\"" + tail},
      {"play, loop and menu off",
       [](HtmlSettings& s) { s.autoPlay = s.loop = s.displayMenu = false; },
       {"<PARAM NAME=movie VALUE=\"Intro.swf\">\n<PARAM NAME=play VALUE=false>\n<PARAM NAME=loop "
        "VALUE=false>\n"
        "<PARAM NAME=menu VALUE=false>\n<PARAM NAME=quality VALUE=\"high\">\n"},
       "<EMBED src=\"Intro.swf\" play=false loop=false menu=false quality=\"high\" WIDTH=\"300\" "
       "HEIGHT=\"200\"" +
           tail},
      {"every optional parameter, in order",
       [](HtmlSettings& s) {
         // The expected text runs without a gap from quality to the start of EMBED, so it fixes
         // the order and leaves no room for another parameter between them.
         s.quality = HtmlSettings::kAutoLow;
         s.scale = HtmlSettings::kExactFit;
         s.htmlAlign = HtmlSettings::kHtmlBottom;
         s.flashAlign = HtmlSettings::kFlashBottomRight;
         s.windowMode = HtmlSettings::kTransparent;
         s.deviceFont = true;
       },
       {"<PARAM NAME=quality VALUE=\"autolow\">\n<PARAM NAME=scale VALUE=exactfit>\n<PARAM NAME=align "
        "VALUE=b>\n"
        "<PARAM NAME=salign VALUE=br>\n<PARAM NAME=wmode VALUE=transparent>\n"
        "<PARAM NAME=devicefont VALUE=true>\n<EMBED"},
       "<EMBED src=\"Intro.swf\" quality=\"autolow\" scale=exactfit align=b salign=br wmode=transparent "
       "devicefont=true WIDTH=\"300\" HEIGHT=\"200\"" +
           tail},
      {"values outside the tables are written empty",
       [](HtmlSettings& s) {
         // A number outside the known choices must not drop the parameter: the name stays and the
         // value is empty. Scale covers the negative side.
         s.quality = 9;
         s.scale = -1;
         s.htmlAlign = 5;
         s.flashAlign = 9;
         s.windowMode = 3;
       },
       {"<PARAM NAME=quality VALUE=\"\">\n<PARAM NAME=scale VALUE=>\n<PARAM NAME=align VALUE=>\n"
        "<PARAM NAME=salign VALUE=>\n<PARAM NAME=wmode VALUE=>\n<EMBED"},
       "<EMBED src=\"Intro.swf\" quality=\"\" scale= align= salign= wmode= WIDTH=\"300\" HEIGHT=\"200\"" +
           tail},
      {"the movie's name is escaped",
       [](HtmlSettings& s) { s.swf = "a\"<&.swf"; },
       {"<PARAM NAME=movie VALUE=\"a&quot;&lt;&amp;.swf\">\n"},
       "<EMBED src=\"a&quot;&lt;&amp;.swf\" quality=\"high\" WIDTH=\"300\" HEIGHT=\"200\"" + tail},
      {"URL characters of the name are encoded",
       [](HtmlSettings& s) { s.swf = "50% #1?.swf"; },
       {"<PARAM NAME=movie VALUE=\"50%25%20%231%3F.swf\">\n"},
       "<EMBED src=\"50%25%20%231%3F.swf\" quality=\"high\" WIDTH=\"300\" HEIGHT=\"200\"" + tail},
      {"an empty movie name",
       [](HtmlSettings& s) { s.swf.clear(); },
       {"<PARAM NAME=movie VALUE=\"\">\n"},
       "<EMBED src=\"\" quality=\"high\" WIDTH=\"300\" HEIGHT=\"200\"" + tail},
  };
  const fs::path folder = scratchFolder();
  for (const Case& c : cases) {
    // A new record for each case, so no change carries over to the next.
    HtmlSettings settings = intro();
    c.change(settings);
    const std::string text = page(settings, folder);
    for (const std::string& piece : c.present)
      EXPECT_NE(text.find(piece), std::string::npos) << c.name << "\n" << text;
    if (!c.embed.empty()) {
      EXPECT_EQ(embedTag(text), c.embed) << c.name;
    }
    // Holds for every case: no setting in the table may touch the head or the closing tags.
    EXPECT_TRUE(text.starts_with(kHead)) << c.name;
    EXPECT_TRUE(text.ends_with("</EMBED>\n</OBJECT>\n</BODY>\n</HTML>")) << c.name;
  }
}

TEST(HtmlPage, AnExistingPageStaysWithoutLeaveToReplaceIt) {
  const fs::path folder = scratchFolder();
  const fs::path path = folder / "page.html";
  writeText(path, "old page");
  EXPECT_FALSE(writeHtmlPage(PathString(path.string()), intro(), false));
  EXPECT_EQ(textOf(path), "old page");
  EXPECT_TRUE(writeHtmlPage(PathString(path.string()), intro(), true));
  EXPECT_EQ(textOf(path), kDefaultPage);

  // A folder of that name, or a folder that cannot be written: false, nothing left behind.
  fs::create_directory(folder / "taken.html");
  EXPECT_FALSE(writeHtmlPage(PathString((folder / "taken.html").string()), intro(), true));
  // The parent folder is not created on the way: a new folder named "missing" would show up in the
  // listing below.
  EXPECT_FALSE(writeHtmlPage(PathString((folder / "missing" / "page.html").string()), intro(), true));
  std::vector<std::string> left;
  for (const auto& entry : fs::directory_iterator(folder)) left.push_back(entry.path().filename().string());
  // directory_iterator gives no fixed order, so the names are sorted first. The exact list also
  // catches a leftover temporary file.
  std::sort(left.begin(), left.end());
  EXPECT_EQ(left, (std::vector<std::string>{"page.html", "taken.html"}));
}

TEST(HtmlSettings, SavesOneLineAndReadsItBack) {
  const fs::path folder = scratchFolder();
  // The colour is saved in decimal: 16777215 is 0xFFFFFF, white. Choices such as quality are saved
  // as words, not as their numbers.
  const std::string defaults =
      "<html_swf swf=\"\" orig_width=\"300\" orig_height=\"200\" width=\"300\" height=\"200\" "
      "bgcolor=\"16777215\" "
      "auto_play=\"true\" loop=\"true\" display_menu=\"true\" device_font=\"false\" popup_function=\"false\" "
      "dimension_type=\"matchmovie\" quality=\"high\" window_mode=\"window\" html_align=\"default\" "
      "scale=\"showall\" flash_align=\"default\" />\n";
  EXPECT_EQ(writeFragment(folder, [](XmlWriter& w) { EXPECT_TRUE(HtmlSettings().writeXml(w)); }), defaults);

  // Every attribute of the element gets a value other than its default, so one that is not written
  // or not read back makes the comparison fail.
  HtmlSettings changed;
  changed.swf = "a&b.swf";
  changed.dimensionType = HtmlSettings::kPercent;
  changed.quality = HtmlSettings::kLow;
  changed.windowMode = HtmlSettings::kOpaque;
  changed.htmlAlign = HtmlSettings::kHtmlTop;
  changed.scale = HtmlSettings::kNoBorder;
  changed.flashAlign = HtmlSettings::kFlashTopLeft;
  changed.origWidth = -7;
  changed.origHeight = 2147483647;
  changed.width = 100;
  changed.height = 50;
  // All 32 bits set: the value must come out as 4294967295 and return unchanged, which a signed
  // 32-bit number could not hold.
  changed.bgColor = 0xFFFFFFFF;
  changed.autoPlay = changed.loop = changed.displayMenu = false;
  changed.deviceFont = changed.popupFunction = true;
  const std::string text = writeFragment(folder, [&](XmlWriter& w) { changed.writeXml(w); });
  EXPECT_NE(text.find(" swf=\"a&amp;b.swf\" "), std::string::npos) << text;
  EXPECT_NE(text.find(" bgcolor=\"4294967295\" "), std::string::npos) << text;
  XmlReader reader;
  XmlNode element;
  ASSERT_TRUE(firstElement(reader, text, element));
  HtmlSettings read;
  read.swf = "other.swf";
  ASSERT_TRUE(read.readXml(element));
  EXPECT_EQ(read, changed);

  // Words must match exactly; another word, or none, leaves the field.
  HtmlSettings outOfRange;
  // Numbers without a word are saved as an empty one, and the first element below shows that an
  // empty word leaves the field as it was.
  outOfRange.quality = 6;
  outOfRange.flashAlign = -1;
  const std::string empty = writeFragment(folder, [&](XmlWriter& w) { outOfRange.writeXml(w); });
  EXPECT_NE(empty.find(" quality=\"\" "), std::string::npos);
  EXPECT_NE(empty.find(" flash_align=\"\" />"), std::string::npos);
  for (const char* element :
       {"<html_swf quality=\"HIGH\" scale=\"\" flash_align=\"TopLeft\" dimension_type=\"percent \"/>",
        "<html_swf quality=\"best-ever\" window_mode=\"1\"/>", "<html_swf/>"}) {
    XmlReader again;
    XmlNode node;
    ASSERT_TRUE(firstElement(again, element, node));
    // Starts from non-default values, so a fall back to the defaults would show. The read still
    // succeeds, even for an element without attributes.
    HtmlSettings kept = changed;
    ASSERT_TRUE(kept.readXml(node));
    EXPECT_EQ(kept, changed) << element;
  }
}
