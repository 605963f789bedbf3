/*
 * These tests fix how the publishing options for a project behave: their defaults, their XML form,
 * the file names derived from a base name, the output folder, and the callback that writes the
 * movie. Most state is checked through two helpers, one that turns a settings object into its XML
 * text and one that lists its eight file names in a fixed order. Comparing the whole text means a
 * field that changed by accident shows up as well as the field under test. Reading tests parse a
 * fragment, read it into one object, build a second object with the setters and compare the two
 * saved texts. Order matters in several tests, because switching on default names or setting the
 * output folder through its setter rebuilds names typed earlier.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "foundation/util/WriteError.h"
#include "publish/PublishSettings.h"
#include "support/ScopedEnvironment.h"
#include "tests/publish/PublishTestSupport.h"

using namespace quillora;
using namespace quillora::test;

namespace {

// The comparison with this text is exact, so attribute order, spaces and line ends are part of
// what is tested. It holds no .scr or SS.exe name: those two exist only in memory, and a test that
// compares saved texts can't see them.
const std::string kDefaultsXml =
    "<publish_data output=\"/srv/out\" use_default_base_filename=\"false\" "
    "default_base_filename=\"Untitled\" >\n"
    "<swf publish=\"false\" filename=\"Untitled.swf\" />\n"
    "<flv publish=\"false\" filename=\"Untitled.flv\" />\n"
    "<html publish=\"false\" filename=\"Untitled.html\" >\n"
    "<html_swf swf=\"\" orig_width=\"300\" orig_height=\"200\" width=\"300\" height=\"200\" "
    "bgcolor=\"16777215\" "
    "auto_play=\"true\" loop=\"true\" display_menu=\"true\" device_font=\"false\" popup_function=\"false\" "
    "dimension_type=\"matchmovie\" quality=\"high\" window_mode=\"window\" html_align=\"default\" "
    "scale=\"showall\" flash_align=\"default\" />\n"
    "</html>\n"
    "<mac_projector publish=\"false\" filename=\"Untitled.hqx\" >\n"
    "<swf_projector fullscreen=\"false\" allowscale=\"true\" showmenu=\"true\" />\n"
    "</mac_projector>\n"
    "<win_projector publish=\"false\" filename=\"Untitled.exe\" >\n"
    "<swf_projector fullscreen=\"false\" allowscale=\"true\" showmenu=\"true\" />\n"
    "</win_projector>\n"
    "<quicktime_mov publish=\"false\" filename=\"Untitled.mov\" >\n"
    "<quicktime_swf swf_width=\"300\" swf_height=\"200\" width=\"300\" height=\"200\" alpha=\"none\" "
    "controller=\"standard\" match_movie_dimensions=\"true\" paused_at_start=\"false\" loop=\"false\" "
    "flatten_movie=\"true\" export_uncompressed_video=\"false\" />\n"
    "</quicktime_mov>\n"
    "</publish_data>\n";

// A failed write is reported without stopping the test, so the text comparison in the caller still
// runs and shows how far the writer got.
std::string saved(const PublishSettings& settings, const fs::path& folder) {
  return writeFragment(folder, [&](XmlWriter& w) { EXPECT_TRUE(settings.writeXml(w)); });
}

// Tests use positions in this list, such as 4 for the .exe name, so a new name belongs at the end
// and must be added to every expected list too.
std::vector<std::string> names(const PublishSettings& s) {
  return {s.swfName(), s.flvName(), s.htmlName(), s.hqxName(),
          s.exeName(), s.movName(), s.scrName(),  s.ssExeName()};
}

const std::vector<std::string> kUntitledNames = {"Untitled.swf", "Untitled.flv",  "Untitled.html",
                                                 "Untitled.hqx", "Untitled.exe",  "Untitled.mov",
                                                 "Untitled.scr", "UntitledSS.exe"};

}  // namespace

TEST(PublishSettings, DefaultsAreSavedExactlyAndComeBackTheSame) {
  const fs::path folder = scratchFolder();
  PublishSettings settings;
  EXPECT_EQ(names(settings), kUntitledNames);
  EXPECT_EQ(settings.baseName(), "Untitled");
  // The default folder depends on the machine and its user, so it is compared with the lookup
  // itself and then replaced by a fixed path before the text is compared with the literal.
  EXPECT_EQ(settings.outputFolder, getDesktopFolder().toAbsolute());
  settings.outputFolder = "/srv/out";
  const std::string first = saved(settings, folder);
  EXPECT_EQ(first, kDefaultsXml);

  // Everything set away from the defaults, and read into a record that has other values.
  PublishSettings changed;
  changed.outputFolder = "/srv/elsewhere";
  changed.setBaseName("Intro");
  // This call derives all the names from "Intro". The typed .exe name has to come after it, or it
  // would be overwritten with "Intro.exe".
  changed.setUseDefaultNames(true);
  // The name mixes the characters XML must escape with a byte, E9, that is not valid UTF-8 on its
  // own, so it tests both the escaping and the handling of raw bytes.
  changed.setExeFileName("a\"<&>'\xE9.exe");
  changed.setPublishSwf(true);
  changed.setPublishMac(true);
  changed.publishFlv = true;
  changed.html.quality = HtmlSettings::kBest;
  changed.html.swf = "\xCF\x84\xCE\xB1\xCE\xB2.swf";  // a Greek file name, as UTF-8
  changed.macProjector.fullscreen = true;
  changed.winProjector.showMenu = false;
  // The values are positional and follow the order of the fields, so reordering the fields would
  // shift them without an error wherever the types still fit.
  changed.quickTime = {
      640,  480,  320,   240, QuickTimeSettings::kAlphaAuto, QuickTimeSettings::kControllerNone, false,
      true, true, false, true};
  for (const PublishSettings* original : {&settings, &changed}) {
    const std::string text = saved(*original, folder);
    XmlReader reader;
    XmlNode element;
    ASSERT_TRUE(firstElement(reader, text, element));
    PublishSettings read;
    // These two values differ from both originals, so the test fails if reading skips a publish
    // flag that is "false" or leaves an old file name in place.
    read.setPublishHtml(true);
    read.setHtmlFileName("other.html");
    ASSERT_TRUE(read.readXml(element));
    EXPECT_EQ(saved(read, folder), text);
    // Equal texts alone would not prove that the name in memory has the same bytes, so the awkward
    // one is compared directly. The whole list can't be, as the XML lacks two of the names.
    EXPECT_EQ(names(read).at(4), names(*original).at(4));
    EXPECT_EQ(read.quickTime, original->quickTime);
  }
}

// Published files go to the person's desktop folder as the desktop names it in its user
// folders file (localised: "Bureau", "Schreibtisch"), else to ~/Desktop where the file
// names none, else to the home folder: never to a folder every user may write, like /tmp.
TEST(PublishSettings, TheDefaultOutputFolderIsTheDesktopAsTheDesktopNamesIt) {
  // The entries are filled by position. A null expected folder and an empty one differ: null means
  // the settings end up with no folder, while "" means the home folder itself.
  struct Case {
    const char* name;
    // The user folders file ("{home}" stands for the home folder); null: there is none.
    const char* userDirs;
    // Where the file is: $XDG_CONFIG_HOME ("config"), or ~/.config with the variable empty.
    bool configVariable;
    // Folders made below the home folder; a name ending in '*' is made every user's (1777).
    std::vector<const char*> folders;
    // The output folder below the home folder ("" for the home folder itself); null: none.
    const char* expected;
    // The home folder is every user's to write.
    bool sharedHome = false;
  };
  // The literal is split before "chargements" because a hex escape takes every hex digit that
  // follows, and the "c" would become part of the A9 escape.
  const char* const xdgFile =
      "# This file is written by xdg-user-dirs-update\n"
      "XDG_DOWNLOAD_DIR=\"$HOME/T\xC3\xA9l\xC3\xA9"
      "chargements\"\n"
      "XDG_DESKTOP_DIR=\"$HOME/Bureau\"\n"
      "XDG_DOCUMENTS_DIR=\"$HOME/Documents\"\n";
  // Several cases also create "Desktop" to prove it is not used as a fallback once the file names
  // a desktop: if that one is missing, is the home folder or is writable by everyone, the answer
  // is the home folder. "Desktop" is used only when no line counts, for instance when the value
  // has no quotes or the key is XDG_DESKTOP_DIRS.
  const Case cases[] = {
      {"a localised desktop", xdgFile, false, {"Bureau", "Desktop"}, "Bureau"},
      {"an absolute desktop, blanks around '=', in $XDG_CONFIG_HOME",
       " \tXDG_DESKTOP_DIR = \"{home}/Schreibtisch/\"\n",
       true,
       {"Schreibtisch"},
       "Schreibtisch"},
      {"the last line counts",
       "XDG_DESKTOP_DIR=\"$HOME/Old\"\nXDG_DESKTOP_DIR=\"$HOME/New\"\n",
       false,
       {"Old", "New"},
       "New"},
      {"a named desktop that does not exist", xdgFile, false, {"Desktop"}, ""},
      {"the home folder named as the desktop: there is none",
       "XDG_DESKTOP_DIR=\"$HOME/\"\n",
       false,
       {"Desktop"},
       ""},
      {"a desktop every user may write",
       "XDG_DESKTOP_DIR=\"{home}/shared\"\n",
       false,
       {"shared*", "Desktop"},
       ""},
      {"a line the desktop does not take",
       "XDG_DESKTOP_DIR=Bureau\nXDG_DESKTOP_DIRS=\"$HOME/Bureau\"\n",
       false,
       {"Bureau", "Desktop"},
       "Desktop"},
      {"no user folders file", nullptr, false, {"Desktop"}, "Desktop"},
      {"no desktop folder at all", nullptr, true, {}, ""},
      {"no desktop folder, and a home every user may write", nullptr, false, {}, nullptr, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Each case needs an empty home. A "Desktop" left from an earlier case would change the result
    // of the cases that expect none.
    const fs::path home = scratchFolder() / "home";
    const fs::path config = c.configVariable ? home / "elsewhere" : home / ".config";
    // This creates the home folder too, as the parent, so it exists even in the cases that list no
    // folders.
    fs::create_directories(config);
    for (std::string folder : c.folders) {
      const bool shared = folder.back() == '*';
      if (shared) folder.pop_back();
      fs::create_directories(home / folder);
      // The mode is set after creation because the process umask would otherwise remove the write
      // bits for other users.
      if (shared) fs::permissions(home / folder, fs::perms::all | fs::perms::sticky_bit);
    }
    if (c.sharedHome) fs::permissions(home, fs::perms::all | fs::perms::sticky_bit);
    if (c.userDirs) {
      std::string text = c.userDirs;
      // Each pass replaces the six characters of "{home}" with the real path. The loop ends
      // because that path doesn't contain the placeholder itself.
      for (size_t at; (at = text.find("{home}")) != std::string::npos;) text.replace(at, 6, home.string());
      writeText(config / "user-dirs.dirs", text);
    }
    // The variables must be in place before the settings are constructed, since the constructor
    // looks up the desktop folder. XDG_DESKTOP_DIR points to "Bureau" as a decoy: in the case with
    // the unquoted line that folder exists, yet "Desktop" is expected.
    ScopedEnvironment environment;
    environment.set("HOME", home.string());
    environment.set("XDG_CONFIG_HOME", c.configVariable ? config.string() : "");
    // Not where the desktop names its folders.
    environment.set("XDG_DESKTOP_DIR", (home / "Bureau").string());
    const PublishSettings settings;
    // The empty case is handled apart because joining a path with "" adds a trailing slash, and
    // "/x/home/" would not equal "/x/home".
    EXPECT_EQ(settings.outputFolder.str(),
              c.expected ? (std::string(c.expected).empty() ? home : home / c.expected).string() : "");
    EXPECT_EQ(settings.outputFolder.str(), getDesktopFolder().str());
  }
}

TEST(PublishSettings, DerivedNamesFollowTheBaseName) {
  const std::string longBase(300, 'b');
  struct Case {
    const char* name;
    std::function<void(PublishSettings&)> change;
    std::vector<std::string> expected;
  };
  // Names are rebuilt by switching default names on or by setting the output folder, not by a new
  // base name alone. Each case makes its calls in the order that shows one of these rules.
  const std::vector<Case> cases = {
      {"derived from Intro",
       [](PublishSettings& s) {
         s.setBaseName("Intro");
         s.setUseDefaultNames(true);
       },
       {"Intro.swf", "Intro.flv", "Intro.html", "Intro.hqx", "Intro.exe", "Intro.mov", "Intro.scr",
        "IntroSS.exe"}},
      {"a base name alone changes no name", [](PublishSettings& s) { s.setBaseName("Intro"); },
       kUntitledNames},
      {"no name keeps the base",
       [](PublishSettings& s) {
         s.setBaseName("Intro");
         s.setUseDefaultNames(true);
         // A null base name is ignored, and the names already derived stay as they are.
         s.setBaseName(nullptr);
       },
       {"Intro.swf", "Intro.flv", "Intro.html", "Intro.hqx", "Intro.exe", "Intro.mov", "Intro.scr",
        "IntroSS.exe"}},
      {"the output folder puts typed names back",
       [](PublishSettings& s) {
         s.setSwfFileName("typed.swf");
         // The folder setter rebuilds the names from the base even though default names were never
         // switched on, so "typed.swf" becomes "Untitled.swf" again.
         s.setOutputFolder("/srv/out");
       },
       kUntitledNames},
      {"typed names stay until the names are rebuilt",
       [](PublishSettings& s) {
         s.setUseDefaultNames(true);
         // Switching the flag off leaves the derived names alone, and the .mov name typed
         // afterwards replaces just that one.
         s.setUseDefaultNames(false);
         s.setMovFileName("m.mov");
       },
       {"Untitled.swf", "Untitled.flv", "Untitled.html", "Untitled.hqx", "Untitled.exe", "m.mov",
        "Untitled.scr", "UntitledSS.exe"}},
  };
  for (const Case& c : cases) {
    PublishSettings settings;
    c.change(settings);
    EXPECT_EQ(names(settings), c.expected) << c.name;
  }

  // A base name too long for a name keeps 127 bytes; a derived name keeps its suffix.
  PublishSettings settings;
  settings.setBaseName(longBase.c_str());
  EXPECT_EQ(settings.baseName(), longBase.substr(0, 127));
  settings.setUseDefaultNames(true);
  // The base is shortened to make room for the suffix: 123 + 4 bytes for ".swf" and 121 + 6 for
  // "SS.exe" both give 127. A failure prints only the end of the name, where the suffix is.
  for (const std::string& name : names(settings)) EXPECT_EQ(name.size(), 127u) << name.substr(115);
  EXPECT_EQ(settings.swfName(), longBase.substr(0, 123) + ".swf");
  EXPECT_EQ(settings.ssExeName(), longBase.substr(0, 121) + "SS.exe");
  // A typed name is simply cut at 127 bytes. It has no suffix to protect, so what remains is all
  // "b".
  settings.setHtmlFileName(longBase);
  EXPECT_EQ(settings.htmlName(), longBase.substr(0, 127));
}

TEST(PublishSettings, TheOutputFolderAndMovieSizeReachTheSubSettings) {
  PublishSettings settings;
  settings.setSwfFileName("movie.swf");
  settings.setOutputFolder("/srv/out");
  EXPECT_EQ(settings.outputFolder, "/srv/out");
  EXPECT_EQ(settings.html.swf, "movie.swf");  // the name before the names are rebuilt
  settings.setOutputFolder("relative");
  EXPECT_EQ(settings.outputFolder, PathString("relative").toAbsolute());

  settings.setMovieWidth(640);
  // The setter passes a negative size on unchanged to all three sub-settings. Reading a QuickTime
  // height from XML differs: there -3 becomes 1.
  settings.setMovieHeight(-5);
  EXPECT_EQ(settings.html.origWidth, 640);
  EXPECT_EQ(settings.quickTime.swfWidth, 640);
  EXPECT_EQ(settings.quickTimeVideo.movieWidth, 640);
  EXPECT_EQ(settings.html.origHeight, -5);
  EXPECT_EQ(settings.quickTime.swfHeight, -5);
  EXPECT_EQ(settings.quickTimeVideo.movieHeight, -5);
  EXPECT_EQ(settings.html.width, 300);  // the page size is the dialog's business
}

TEST(PublishSettings, OutputPathsStayInsideTheFolder) {
  struct Case {
    // This is a std::string so that the last case can hold a zero byte. As a C string "a\0b" would
    // end after "a" and be accepted.
    std::string name;
    bool accepted;
  };
  // Only the exact names "." and ".." are refused, not every name that starts with dots, so
  // "..Intro" passes. A backslash is refused like a slash.
  const Case cases[] = {
      {"Intro.swf", true},  {"..Intro", true},   {"with blank.swf", true},        {"", false},
      {".", false},         {"..", false},       {"/etc/passwd", false},          {"../x.swf", false},
      {"sub/x.swf", false}, {"a\\b.swf", false}, {std::string("a\0b", 3), false},
  };
  for (const Case& c : cases) {
    PublishSettings settings;
    // The folder comes first because its setter rebuilds the names and would discard the one typed
    // below.
    settings.setOutputFolder("/srv/out");
    // Each pair holds the setter and the path getter for the same name, so all five getters must
    // apply the same rule. The setters store any name, and the refusal comes when the path is
    // asked for.
    for (auto [set, get] : {std::pair{&PublishSettings::setSwfFileName, &PublishSettings::getSwfPath},
                            std::pair{&PublishSettings::setHtmlFileName, &PublishSettings::getHtmlPath},
                            std::pair{&PublishSettings::setHqxFileName, &PublishSettings::getHqxPath},
                            std::pair{&PublishSettings::setExeFileName, &PublishSettings::getExePath},
                            std::pair{&PublishSettings::setMovFileName, &PublishSettings::getMovPath}}) {
      (settings.*set)(c.name);
      // The marker shows that a refused name leaves the caller's path untouched.
      PathString path("unchanged");
      // The refusal is kept outside the settings object, so one left from an earlier pass would
      // make an accepted name look refused.
      clearWriteError();
      EXPECT_EQ((settings.*get)(path), c.accepted) << c.name;
      EXPECT_EQ(path, c.accepted ? "/srv/out/" + c.name : "unchanged") << c.name;
      // The step that fails says which name was refused, and why (61730).
      const WriteRefusal refusal = lastWriteRefusal();
      EXPECT_EQ(refusal.textId, c.accepted ? 0u : 61730u) << c.name;
      EXPECT_EQ(refusal.names, c.accepted ? std::vector<std::string>{} : std::vector<std::string>{c.name})
          << c.name;
    }
  }
}

TEST(PublishSettings, ReadingChangesOnlyWhatTheElementCarries) {
  const std::string longName(300, 'n');
  struct Case {
    const char* name;
    std::string element;
    // Applies to a default object what reading the element should have done. Whatever it leaves
    // alone is expected to keep its default.
    std::function<void(PublishSettings&)> expect;
  };
  const std::vector<Case> cases = {
      {"three attributes and no children",
       "<publish_data output=\"/srv/x\" use_default_base_filename=\"true\" default_base_filename=\"Intro\"/>",
       [](PublishSettings& s) {
         s.outputFolder = "/srv/x";
         s.setBaseName("Intro");
         // The flag is read as it is: no names are derived.
         auto kept = names(s);
         // Switching the flag on derives the "Intro" names, so the six names that are saved are
         // put back afterwards. The .scr and SS.exe names stay derived, which the saved text
         // doesn't show.
         s.setUseDefaultNames(true);
         s.setSwfFileName(kept[0]);
         s.setFlvFileName(kept[1]);
         s.setHtmlFileName(kept[2]);
         s.setHqxFileName(kept[3]);
         s.setExeFileName(kept[4]);
         s.setMovFileName(kept[5]);
       }},
      {"a relative folder is taken from the project's folder", "<publish_data output=\"out/../published\"/>",
       [](PublishSettings& s) { s.outputFolder = "/projects/demo/published"; }},
      {"a long file name keeps 127 bytes",
       "<publish_data><swf filename=\"" + longName + "\"/></publish_data>",
       [&](PublishSettings& s) { s.setSwfFileName(longName.substr(0, 127)); }},
      {"names are read as written, unsafe ones included",
       "<publish_data><win_projector publish=\"TRUE\" filename=\"../x.exe\"/><flv "
       "publish=\"true\"/></publish_data>",
       [](PublishSettings& s) {
         // Reading doesn't judge the name. It is refused later, when the path for the .exe is
         // asked for.
         s.setExeFileName("../x.exe");
         s.setPublishWin(true);
         s.publishFlv = true;
       }},
      {"an unknown quality word leaves the page's quality",
       "<publish_data><html publish=\"true\"><html_swf quality=\"HIGH\" "
       "loop=\"false\"/></html></publish_data>",
       [](PublishSettings& s) {
         s.setPublishHtml(true);
         s.html.loop = false;
       }},
      {"unknown alpha and controller words leave those two; the rest is read",
       "<publish_data><quicktime_mov><quicktime_swf alpha=\"AUTO\" controller=\"full\" width=\"640\" "
       "height=\"-3\" swf_width=\"7\" swf_height=\"8\" match_movie_dimensions=\"false\" "
       "paused_at_start=\"true\" loop=\"TRUE\" flatten_movie=\"false\" export_uncompressed_video=\"true\"/>"
       "</quicktime_mov></publish_data>",
       [](PublishSettings& s) {
         // True and false are read in any letter case, so loop="TRUE" counts, but the alpha word
         // must match exactly: "AUTO" leaves the default, while "auto" in the next case is taken.
         s.quickTime.width = 640;
         s.quickTime.height = 1;  // held to the sizes a movie can have
         s.quickTime.swfWidth = 7;
         s.quickTime.swfHeight = 8;
         s.quickTime.matchMovieDimensions = false;
         s.quickTime.pausedAtStart = true;
         s.quickTime.loop = true;
         s.quickTime.flattenMovie = false;
         s.quickTime.exportUncompressedVideo = true;
       }},
      {"alpha auto and controller none are read",
       "<publish_data><quicktime_mov><quicktime_swf alpha=\"auto\" controller=\"none\"/>"
       "</quicktime_mov><quicktime_swf loop=\"true\"/></publish_data>",
       [](PublishSettings& s) {
         // The second quicktime_swf sits outside quicktime_mov, so its loop="true" is ignored and
         // loop stays off here.
         s.quickTime.alpha = QuickTimeSettings::kAlphaAuto;
         s.quickTime.controller = QuickTimeSettings::kControllerNone;
       }},
      {"settings are read only inside their own element",
       "<publish_data><html_swf loop=\"false\"/><swf><swf_projector fullscreen=\"true\"/></swf>"
       "<Win_Projector publish=\"true\"/>"
       "<mac_projector><swf_projector fullscreen=\"true\"/></mac_projector>"
       "<win_projector><html_swf loop=\"false\"/><swf_projector showmenu=\"false\"/></win_projector>"
       "</publish_data>",
       [](PublishSettings& s) {
         // Just two of the nested elements count. The projector inside swf and the html_swf
         // elements outside html are ignored, and "Win_Projector" is not recognised because
         // element names must match in case.
         s.macProjector.fullscreen = true;
         s.winProjector.showMenu = false;
       }},
  };
  for (const Case& c : cases) {
    PublishSettings read;
    // Both objects get the same fixed folder, so elements without an output attribute must leave
    // it alone. The field is assigned directly because the setter would also rebuild the names.
    read.outputFolder = "/srv/before";
    XmlReader reader;
    XmlNode element;
    // The last argument gives the project file, whose folder is the base for relative paths:
    // "out/../published" becomes /projects/demo/published.
    ASSERT_TRUE(firstElement(reader, c.element, element, PathString("/projects/demo/intro.qlp"))) << c.name;
    ASSERT_TRUE(read.readXml(element));
    PublishSettings expected;
    expected.outputFolder = "/srv/before";
    c.expect(expected);
    const fs::path folder = scratchFolder();
    EXPECT_EQ(saved(read, folder), saved(expected, folder)) << c.name;
    EXPECT_EQ(read.useDefaultNames(), expected.useDefaultNames()) << c.name;
  }
}

TEST(PublishSettings, TheSwfWriterIsCalledWithItsObject) {
  PublishSettings settings;
  // With no writer set, the call fails instead of reaching for a missing function.
  EXPECT_FALSE(settings.writeSwf("/srv/out/x.swf", false));

  struct Call {
    std::string path;
    // The start value is neither 0 nor 1, so the checks below prove that the writer was really
    // called with the flag converted to a number.
    int minimumStage = -1;
    bool answer = true;
  } call;
  // The function captures nothing and reaches its state only through the user pointer, so the
  // object passed here must stay alive for as long as the writer may be called.
  settings.setSwfWriter(
      [](const PathString& path, int minimumStage, void* user) {
        auto* seen = static_cast<Call*>(user);
        seen->path = path;
        seen->minimumStage = minimumStage;
        return seen->answer;
      },
      &call);
  EXPECT_TRUE(settings.writeSwf("/srv/out/x.swf", true));
  EXPECT_EQ(call.path, "/srv/out/x.swf");
  EXPECT_EQ(call.minimumStage, 1);
  // The writer's own answer is what writeSwf returns, so a writer that reports failure makes the
  // call fail even though it ran.
  call.answer = false;
  EXPECT_FALSE(settings.writeSwf("/srv/out/y.swf", false));
  EXPECT_EQ(call.minimumStage, 0);
  // The FLV writer can be called before anything is set for it, and it then answers false.
  EXPECT_FALSE(settings.flvWriter("/srv/out/y.flv", 0));
}
