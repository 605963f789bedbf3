// A sample project published as a movie and its page, and the page opened in a browser
// with the player's polyfill, as a visitor would see it.
#include <gtest/gtest.h>

#include <regex>
#include <string>
#include <vector>

#include "engine/EffectRegistry.h"
#include "engine/TextDocument.h"
#include "engine/TextItem.h"
#include "publish/PopupSettings.h"
#include "publish/PublishSettings.h"
#include "swf/PrivateTempFolder.h"
#include "tests/publish/PublishTestSupport.h"
#include "tests/publish/SampleProject.h"

using namespace quillora;
using namespace quillora::test;

namespace {

struct PageView {
  int exitCode = -1;
  int players = -1;
  int textPixels = -1;
  std::string output;
};

// The page in the browser, counting pixels of the text's yellow until the text shows (or,
// asked to, until the page asks for a file its folder lacks).
PageView viewPage(const fs::path& tools, const fs::path& page, int seconds, bool untilMissing = false) {
  const fs::path viewer = fs::path(QUILLORA_TESTS_FOLDER) / "publish" / "player" / "page_view.js";
  const ToolResult run = runTool("node " + shellQuoted(viewer.string()) + " " + shellQuoted(tools.string()) +
                                 " " + shellQuoted(page.string()) + " 255,255,0 " + std::to_string(seconds) +
                                 (untilMissing ? " missing" : "") + " 2>&1");
  PageView view;
  view.exitCode = run.exitCode;
  view.output = run.output;
  std::smatch match;
  if (std::regex_search(run.output, match, std::regex("players: (\\d+)"))) view.players = std::stoi(match[1]);
  if (std::regex_search(run.output, match, std::regex("text pixels: (\\d+)")))
    view.textPixels = std::stoi(match[1]);
  return view;
}

}  // namespace

TEST(PublishedPage, ShowsTheMovieBesideIt) {
  PrivateTempFolder temp;
  ASSERT_TRUE(temp.ready());
  BuiltEffectRegistry registry;
  ASSERT_TRUE(registry.built());

  TextDocument document;
  PublishSettings settings;
  ASSERT_TRUE(loadProject(fs::path(QUILLORA_SAMPLE_PROJECTS) / "drop-shadow.qlp", document, settings));
  ASSERT_EQ(document.itemCount(), 1);

  // What the program does on publishing: names from the project's name, the stage size
  // into the settings, the movie's name into the page.
  const fs::path folder = scratchFolder();
  settings.setBaseName("Intro");
  settings.setUseDefaultNames(true);
  settings.setOutputFolder(PathString(folder.string()));
  settings.setMovieWidth(document.width());
  settings.setMovieHeight(document.height());
  settings.html.width = document.width();
  settings.html.height = document.height();
  settings.html.swf = settings.swfName();
  PathString swf, html;
  ASSERT_TRUE(settings.getSwfPath(swf));
  ASSERT_TRUE(settings.getHtmlPath(html));
  ASSERT_TRUE(document.exportSwf(swf, -1, 0));
  ASSERT_TRUE(writeHtmlPage(html, settings.html, false));
  EXPECT_EQ(html, (folder / "Intro.html").string());
  keepArtifact(swf.str());
  keepArtifact(html.str());
  const std::string text = textOf(html.str());
  EXPECT_NE(text.find("<EMBED src=\"Intro.swf\" quality=\"high\" WIDTH=\"320\" HEIGHT=\"240\""),
            std::string::npos)
      << text;

  const auto tools = playerTools();
  if (!tools) GTEST_SKIP() << "no player to show the page";
  // The same page with the player's polyfill, which stands in for the plug-in.
  const std::string head = "<HEAD>\n";
  const size_t at = text.find(head);
  ASSERT_NE(at, std::string::npos);
  const fs::path withPlayer = folder / "Intro-player.html";
  writeText(withPlayer, text.substr(0, at + head.size()) +
                            "<script src=\"/__swfcheck/ruffle/ruffle.js\"></script>\n" +
                            text.substr(at + head.size()));

  const PageView shown = viewPage(*tools, withPlayer, playerSeconds(30));
  ASSERT_EQ(shown.exitCode, 0) << shown.output;
  EXPECT_EQ(shown.players, 1) << shown.output;
  EXPECT_GE(shown.textPixels, 200) << shown.output;
  EXPECT_EQ(shown.output.find("missing:"), std::string::npos) << shown.output;

  // Without its movie the page is watched until the player has asked for it.
  fs::remove(swf.str());
  const PageView without = viewPage(*tools, withPlayer, playerSeconds(30), true);
  ASSERT_EQ(without.exitCode, 0) << without.output;
  EXPECT_EQ(without.textPixels, 0) << without.output;
  EXPECT_NE(without.output.find("missing: GET /Intro.swf"), std::string::npos) << without.output;
}

TEST(PublishedPage, PopUpLinksOpenTheUrlTheyWereGiven) {
  const auto tools = playerTools();
  if (!tools) GTEST_SKIP() << "no browser to click the links in";
  PrivateTempFolder temp;
  ASSERT_TRUE(temp.ready());
  const fs::path folder = scratchFolder();
  HtmlSettings html;
  html.swf = "Intro.swf";
  const PathString page((folder / "Popups.html").string());
  ASSERT_TRUE(writeHtmlPage(page, html, false));

  // The links as a movie's getURL would follow them, in the published page whose script
  // opens the window. '&' and '"' are escaped for the attribute only.
  const std::vector<std::string> urls = {"page.html?n=O%27Brien", "it's 100%.html", "a%25b\\c.html",
                                         "q.html?x=%22&y=%3C"};
  std::string links;
  for (const std::string& url : urls) {
    std::string href;
    for (char c : PopupSettings{}.buildOpenScript(url)) {
      if (c == '&')
        href += "&amp;";
      else if (c == '"')
        href += "&quot;";
      else
        href += c;
    }
    links += "<a class=\"popup\" href=\"" + href + "\">open</a>\n";
  }
  std::string text = textOf(page.str());
  const size_t body = text.find("</BODY>");
  ASSERT_NE(body, std::string::npos);
  text.insert(body, links);
  writeText(page.str(), text);
  keepArtifact(page.str());

  const fs::path clicker = fs::path(QUILLORA_TESTS_FOLDER) / "publish" / "player" / "popup_click.js";
  const ToolResult run =
      runTool("node " + shellQuoted(clicker.string()) + " " + shellQuoted(tools->string()) + " " +
              shellQuoted(page.str()) + " " + std::to_string(playerSeconds(30)) + " 2>&1");
  ASSERT_EQ(run.exitCode, 0) << run.output;
  std::string expected;
  for (const std::string& url : urls) expected += "opened: " + url + "\n";
  EXPECT_EQ(run.output, expected);
}
