/*
 * Checks how MovieSettings is saved to and loaded from XML by sending it through real text in both
 * directions. One helper writes a settings object to a scratch file and hands back its bytes,
 * another parses text and lets a settings object read the first element inside the root. The tests
 * build on that pair: they compare exact output, feed written text back in, and feed in hand-made
 * or damaged elements. Rows of tables carry small functions that change a fresh object, so each
 * expectation is stated as a difference from the defaults.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <functional>

#include "engine/MovieSettings.h"
#include "foundation/xml/XmlReader.h"
#include "foundation/xml/XmlWriter.h"
#include "support/CodePageInUse.h"
#include "support/TestSupport.h"

using namespace quillora;

namespace {

// Goes through a file rather than memory, so the result is byte for byte what a save leaves on
// disk, including the outer xml element around the settings.
std::string written(const MovieSettings& settings) {
  const PathString path((quillora::test::scratchFolder() / "movie.xml").string());
  XmlWriter writer;
  // EXPECT and not ASSERT, because ASSERT returns without a value and cannot be used in a function
  // that returns a string. A failed step is recorded and the function carries on.
  EXPECT_TRUE(writer.open(path, XmlWriteOptions{}, true));
  EXPECT_TRUE(settings.writeXml(writer));
  // Closing has to come before the read below, so that the bytes read are those of the finished
  // file.
  EXPECT_TRUE(writer.close());
  const auto bytes = quillora::test::readFileBytes(path.str());
  return std::string(bytes.begin(), bytes.end());
}

// Reads the first element inside the outer one; false when the text is no XML document.
bool readInto(const std::string& text, MovieSettings& settings) {
  XmlReader reader;
  XmlNode root, children, element;
  // Each call fills the object the next one is called on, so the order is fixed and the first
  // failure ends the chain. A root with no child at index 0 also gives false.
  if (!reader.parse(text, PathString("/tmp/movie.xml")) || !reader.getRootNode(root) ||
      !root.getChildNodes(children) || !children.getItem(0, element)) {
    return false;
  }
  // A refusal by readXml itself comes back as false as well, so callers cannot tell it from a
  // parse failure.
  return settings.readXml(element);
}

// The element must sit one level down, because readInto passes on the root's first child and never
// the root itself.
std::string document(const std::string& inner) {
  return "<xml version=\"1.0\">" + inner + "</xml>";
}

// What the Actions page can produce and the builders rely on; pauses and loop counts stay
// as a file gives them.
void expectSane(const MovieSettings& s, const std::string& context) {
  // Takes a list and not a range, since the allowed values can have gaps.
  auto oneOf = [](int32_t v, std::initializer_list<int32_t> allowed) {
    return std::find(allowed.begin(), allowed.end(), v) != allowed.end();
  };
  EXPECT_TRUE(oneOf(s.startAction(), {0, 1, 2})) << context;
  EXPECT_TRUE(oneOf(s.loopMode(), {0, 1, 2})) << context;
  EXPECT_TRUE(oneOf(s.preloadType(), {0, 1})) << context;
  for (auto kind : {MovieSettings::kClick, MovieSettings::kEnd, MovieSettings::kOver, MovieSettings::kOut,
                    MovieSettings::kRelease}) {
    // The same four numbers are accepted for all five kinds, so this does not show that a type
    // suits its kind, only that it is a known number.
    EXPECT_TRUE(oneOf(s.action(kind).type, {0, 1, 2, 3})) << context;
    // 1 and 3 lie inside the span from 0 to 7 but are not valid here, so a plain range check would
    // let them through.
    EXPECT_TRUE(oneOf(s.action(kind).targetType, {0, 2, 4, 5, 6, 7})) << context;
  }
}

// The exact text for an untouched object, down to the space before the closing bracket of each
// action tag. Any change to a default, to the attribute order or to the layout shows up here.
const char* const kDefaultElement =
    "<swf_data movie_start_action=\"play_automatically\" pause_time=\"0\" preload=\"false\" "
    "preload_amount=\"100\" preload_type=\"simple\" loop=\"none\" loop_count=\"1\">\n"
    "<mouse_click_action action=\"none\" target_type=\"blank\" url=\"http://\" target=\"_blank\" "
    "target_expression=\"false\" url_expression=\"false\" >\n"
    "<popup_data width=\"100\" height=\"100\" x=\"0\" y=\"0\" resizable=\"false\" toolbar=\"false\" "
    "scrollbar=\"false\" directory=\"false\" status=\"false\" location=\"false\" menubar=\"false\" />\n"
    "</mouse_click_action>\n"
    "<movie_end_action action=\"none\" target_type=\"blank\" url=\"http://\" target=\"_blank\" "
    "target_expression=\"false\" url_expression=\"false\" >\n"
    "<popup_data width=\"100\" height=\"100\" x=\"0\" y=\"0\" resizable=\"false\" toolbar=\"false\" "
    "scrollbar=\"false\" directory=\"false\" status=\"false\" location=\"false\" menubar=\"false\" />\n"
    "</movie_end_action>\n"
    "<mouse_over_action action=\"none\" target_type=\"blank\" url=\"http://\" target=\"_blank\" "
    "target_expression=\"false\" url_expression=\"false\" >\n"
    "<popup_data width=\"100\" height=\"100\" x=\"0\" y=\"0\" resizable=\"false\" toolbar=\"false\" "
    "scrollbar=\"false\" directory=\"false\" status=\"false\" location=\"false\" menubar=\"false\" />\n"
    "</mouse_over_action>\n"
    "<mouse_out_action action=\"none\" target_type=\"blank\" url=\"http://\" target=\"_blank\" "
    "target_expression=\"false\" url_expression=\"false\" >\n"
    "<popup_data width=\"100\" height=\"100\" x=\"0\" y=\"0\" resizable=\"false\" toolbar=\"false\" "
    "scrollbar=\"false\" directory=\"false\" status=\"false\" location=\"false\" menubar=\"false\" />\n"
    "</mouse_out_action>\n"
    "<mouse_release_action action=\"none\" target_type=\"blank\" url=\"http://\" target=\"_blank\" "
    "target_expression=\"false\" url_expression=\"false\" >\n"
    "<popup_data width=\"100\" height=\"100\" x=\"0\" y=\"0\" resizable=\"false\" toolbar=\"false\" "
    "scrollbar=\"false\" directory=\"false\" status=\"false\" location=\"false\" menubar=\"false\" />\n"
    "</mouse_release_action>\n"
    "</swf_data>\n";

}  // namespace

namespace quillora {
// Failures show the element rather than raw bytes.
void PrintTo(const MovieSettings& settings, std::ostream* os) {
  *os << written(settings);
}
}  // namespace quillora

TEST(MovieSettings, DefaultsAndWhatCountsAsChanged) {
  MovieSettings fresh;
  // The element ends in a newline and another follows it, so an empty line before the closing xml
  // tag is part of the expected output.
  EXPECT_EQ(written(fresh), std::string("<xml version=\"1.0\">\n") + kDefaultElement + "\n</xml>\n");

  struct Case {
    const char* name;
    std::function<void(MovieSettings&)> change;
    // Expected result of differsFromDefault. Mouse actions and the loop mode leave it false, so it
    // is narrower than comparing with a fresh object.
    bool differs;
    // Expected result of hasMouseActions, which the end action does not turn on.
    bool mouse;
  };
  const Case cases[] = {
      {"fresh", [](MovieSettings&) {}, false, false},
      {"end get URL", [](MovieSettings& s) { s.setEndAction(MovieSettings::kGetUrl); }, true, false},
      {"stop on first frame", [](MovieSettings& s) { s.setStartAction(MovieSettings::kStopOnFirstFrame); },
       true, false},
      {"loop forever", [](MovieSettings& s) { s.setLoopMode(MovieSettings::kLoopForever); }, false, false},
      {"click", [](MovieSettings& s) { s.setClickAction(MovieSettings::kClickTag); }, false, true},
      {"over", [](MovieSettings& s) { s.setOverAction(MovieSettings::kGetUrl); }, false, true},
      {"out", [](MovieSettings& s) { s.setOutAction(MovieSettings::kLoadMovie); }, false, true},
      {"release", [](MovieSettings& s) { s.setReleaseAction(MovieSettings::kGetUrl); }, false, true},
  };
  for (const Case& c : cases) {
    // A new object for each row, so that one row's change cannot affect the next.
    MovieSettings s;
    c.change(s);
    EXPECT_EQ(s.differsFromDefault(), c.differs) << c.name;
    EXPECT_EQ(s.hasMouseActions(), c.mouse) << c.name;
  }
}

TEST(MovieSettings, EverySettingSurvivesSaveLoadSaveByteForByte) {
  struct Case {
    const char* name;
    std::function<void(MovieSettings&)> change;
  };
  std::string high;
  // All 128 byte values above ASCII. The counter is an int because an unsigned char could never
  // exceed 0xFF and the loop would not end.
  for (int b = 0x80; b <= 0xFF; ++b) high += static_cast<char>(b);
  const Case cases[] = {
      {"defaults", [](MovieSettings&) {}},
      {"everything set",
       [&high](MovieSettings& s) {
         s.setStartAction(MovieSettings::kPlayAfterPause);
         s.setPauseTime(1500);
         s.setPreload(true);
         // Negative amounts, and the loop count of 0 below, must come back as given and not be
         // clamped.
         s.setPreloadAmount(-7);
         s.setPreloadType(MovieSettings::kPreloadSmart);
         s.setLoopMode(MovieSettings::kLoopTimes);
         s.setLoopCount(0);
         s.setClickAction(MovieSettings::kClickTag);
         s.setClickTargetType(MovieSettings::kTargetCustom);
         // Quotes, angle brackets and the ampersand all have a meaning in XML, so they survive
         // only if they are escaped on writing and restored on reading.
         s.setClickTarget("frame \"main\" <&>");
         s.setClickUrl("http://x.y/a b?c='d'&e=\xe9\xfc\x80" + high);
         s.setClickTargetExpression(true);
         s.setEndAction(MovieSettings::kUnloadMovie);
         s.setEndTargetType(MovieSettings::kTargetTop);
         // XML parsers normally turn raw line breaks inside an attribute into spaces. All three
         // kinds, CR LF, LF and a lone CR, must return unchanged.
         s.setEndUrl("line one\r\nline two\nthree\r");
         s.setEndUrlExpression(true);
         s.setOverAction(MovieSettings::kLoadMovie);
         s.setOverTargetType(MovieSettings::kTargetParent);
         s.setOverTarget("");
         s.setOverUrl("");
         s.setOutAction(MovieSettings::kGetUrl);
         s.setOutTargetType(MovieSettings::kTargetSelf);
         s.setReleaseAction(MovieSettings::kGetUrl);
         s.setReleaseTargetType(MovieSettings::kTargetPopup);
         s.setReleaseUrlExpression(true);
         s.setReleaseTargetExpression(true);
         PopupSettings& p = s.releasePopup();
         p.width = 640;
         p.height = 0;
         p.x = -3;
         // The largest value has to pass through both number conversions without overflow.
         p.y = INT32_MAX;
         p.resizable = p.toolbar = p.scrollbar = p.directory = p.status = p.location = p.menubar = true;
         // Each remaining popup gets a different field changed, so mixing up the popups of two
         // actions would break the comparison.
         s.endPopup().scrollbar = true;
         s.clickPopup().x = 12;
         s.overPopup().menubar = true;
         s.outPopup().height = 33;
       }},
      // The page offers clickTAG for every mouse action: roll-over and roll-out keep it too.
      {"clickTAG everywhere",
       [](MovieSettings& s) {
         s.setOverAction(MovieSettings::kClickTag);
         s.setOutAction(MovieSettings::kClickTag);
         s.setReleaseAction(MovieSettings::kClickTag);
         s.setLoopMode(MovieSettings::kLoopForever);
         // The loop count and the pause must be saved even though the modes set here are not
         // kLoopTimes and kPlayAfterPause.
         s.setLoopCount(INT32_MAX);
         s.setStartAction(MovieSettings::kStopOnFirstFrame);
         s.setPauseTime(INT32_MAX);
       }},
  };
  for (const Case& c : cases) {
    MovieSettings original;
    c.change(original);
    const std::string first = written(original);
    MovieSettings loaded;
    // Stops the test at once, since comparing an object that was not loaded would only add
    // misleading failures.
    ASSERT_TRUE(readInto(first, loaded)) << c.name;
    EXPECT_EQ(loaded, original) << c.name;
    // Complements the equality check: a field that operator== overlooked but the writer emits
    // would still show up as different text.
    EXPECT_EQ(written(loaded), first) << c.name;
  }
}

// Unknown words leave the default in place, while preload="yes" counts as false. An action with
// enable="false" is dropped even if its word is valid, and a mouse_out_action inside a nested
// swf_data is not picked up.
TEST(MovieSettings, ReadingIsLenientAndKeepsTheValuesGiven) {
  struct Case {
    const char* element;
    std::function<void(MovieSettings&)> expect;  // applied to a fresh object
  };
  const Case cases[] = {
      {"<swf_data/>", [](MovieSettings&) {}},
      {"<swf_data movie_start_action=\"STOP_ON_FIRST_FRAME\" loop=\"Forever\" preload_type=\"SMART\"/>",
       [](MovieSettings& s) {
         // Plain numbers pin the values behind the names: stop_on_first_frame is 2, forever is 2
         // and smart is 1, whatever the case of the words.
         s.setStartAction(2);
         s.setLoopMode(2);
         s.setPreloadType(1);
       }},
      {"<swf_data movie_start_action=\"explode\" loop=\"\" preload_type=\"fast\" preload=\"yes\"/>",
       [](MovieSettings&) {}},
      // Pauses and counts as the file gives them, negative ones too (the builders take them
      // as none); huge numbers saturate.
      {"<swf_data pause_time=\"-5\" loop_count=\"-1\" preload_amount=\"abc\"/>",
       [](MovieSettings& s) {
         s.setPauseTime(-5);
         s.setLoopCount(-1);
         // Text without leading digits gives 0, not the default of 100 that a missing attribute
         // would leave.
         s.setPreloadAmount(0);
       }},
      {"<swf_data pause_time=\"99999999999\" loop_count=\"12 times\"/>",
       [](MovieSettings& s) {
         // 99999999999 is above 2147483647, so it stops at that limit instead of wrapping around.
         s.setPauseTime(INT32_MAX);
         // Reading stops at the first character that is no digit, so "12 times" gives 12.
         s.setLoopCount(12);
       }},
      {"<swf_data><MOUSE_CLICK_Action action=\"GET_URL\" target_type=\"Popup\" url=\"u\"/></swf_data>",
       [](MovieSettings& s) {
         s.setClickAction(1);
         s.setClickTargetType(2);
         s.setClickUrl("u");
       }},
      {"<swf_data><mouse_click_action action=\"get_url\" enable=\"false\"/></swf_data>",
       [](MovieSettings&) {}},
      {"<swf_data><mouse_release_action action=\"load_movie\" enable=\"TRUE\"/></swf_data>",
       [](MovieSettings& s) { s.setReleaseAction(2); }},
      // Each element knows only its own names.
      {"<swf_data><mouse_over_action action=\"unload_movie\" target_type=\"separator\"/>"
       "<movie_end_action action=\"clicktag\" target_type=\"\"/></swf_data>",
       [](MovieSettings&) {}},
      {"<swf_data><movie_end_action action=\"Unload_Movie\" target=\"t\" target_expression=\"true\">"
       "<POPUP_DATA width=\"9\" bogus=\"1\"/></movie_end_action></swf_data>",
       [](MovieSettings& s) {
         s.setEndAction(3);
         s.setEndTarget("t");
         s.setEndTargetExpression(true);
         // Only the width changes: the unknown attribute is skipped, and the height, which is not
         // given, stays at 100.
         s.endPopup().width = 9;
       }},
      {"<swf_data><unknown action=\"get_url\"/>text<!-- note --><swf_data><mouse_out_action "
       "action=\"get_url\"/>"
       "</swf_data></swf_data>",
       [](MovieSettings&) {}},
  };
  // Names and words compare ignoring the case of their ASCII letters alike under every
  // code page: Turkish has its own capital of i, which a name's I is not.
  for (const uint16_t codePage : {1252, 1254}) {
    // Needs a name so that it lives until the end of the loop body; an unnamed temporary would be
    // gone before the first case ran.
    const test::CodePageInUse inUse(codePage);
    for (const Case& c : cases) {
      MovieSettings read;
      ASSERT_TRUE(readInto(document(c.element), read)) << codePage << " " << c.element;
      // The expected object starts from the defaults, so this also proves that nothing the element
      // leaves out was altered.
      MovieSettings want;
      c.expect(want);
      EXPECT_EQ(read, want) << codePage << " " << c.element;
      expectSane(read, c.element);
    }
  }
}

TEST(MovieSettings, DamagedFilesNeverCrashAndLeaveSaneValues) {
  // A small deterministic corpus: a written element with bytes replaced, attributes of the
  // wrong kind and cut short at every length. Whatever parses must read into sane values.
  MovieSettings rich;
  // These values differ from the defaults where possible but stay within the sets expectSane
  // accepts, so an object left untouched by a rejected text still passes.
  rich.setStartAction(1);
  rich.setPauseTime(2000);
  rich.setLoopMode(1);
  rich.setLoopCount(3);
  rich.setClickAction(1);
  rich.setClickTargetType(0);
  const std::string base = written(rich);
  std::vector<std::string> corpus;
  // Prefixes of 0, 7, 14 and so on bytes, starting with the empty text.
  for (size_t cut = 0; cut <= base.size(); cut += 7) corpus.push_back(base.substr(0, cut));
  const char replacements[] = {'-', '9', '"', '<', '>', '/', ' ', 'x', '\0', '\xff'};
  for (size_t at = 0; at < base.size(); at += 5) {
    // Works on a copy, so each entry carries a single damaged byte.
    std::string damaged = base;
    damaged[at] = replacements[at % sizeof replacements];
    corpus.push_back(damaged);
  }
  // 1e400 is too large even for a double, and 5000 nines overflow any built-in integer.
  corpus.push_back(document("<swf_data pause_time=\"1e400\" loop_count=\"--3\" preload_amount=\"" +
                            std::string(5000, '9') + "\"/>"));
  corpus.push_back(document("<swf_data>" + std::string(2000, ' ') + "<mouse_click_action url=\"" +
                            std::string(100000, 'u') + "\"/></swf_data>"));
  // The 500 opening tags are matched by 500 closing ones, so the text is well formed and tests
  // depth alone.
  std::string deep;
  for (int i = 0; i < 500; ++i) deep += "<mouse_click_action>";
  for (int i = 0; i < 500; ++i) deep += "</mouse_click_action>";
  corpus.push_back(document("<swf_data>" + deep + "</swf_data>"));
  // The same action appears 2000 times, mixed with elements the reader does not know.
  std::string many;
  for (int i = 0; i < 2000; ++i) many += "<mouse_over_action action=\"load_movie\"/><other/>";
  corpus.push_back(document("<swf_data>" + many + "</swf_data>"));

  for (const std::string& text : corpus) {
    MovieSettings read;
    // Starting from filled-in settings means reading has to cope with earlier values and not just
    // with defaults.
    read = rich;
    // The result is ignored on purpose: rejecting the text is as good an outcome as reading it,
    // and the check below applies to both.
    readInto(text, read);
    // Keeps failure messages short, as some entries run to 100000 characters; shorter texts are
    // shown whole.
    expectSane(read, text.substr(0, 80));
  }
}
