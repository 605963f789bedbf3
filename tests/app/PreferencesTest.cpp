// The user's settings: defaults, load rules, and what exit writes.
#include <gtest/gtest.h>
#include <pwd.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>
#include <wx/colordlg.h>
#include <wx/log.h>

#include <array>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "PageTestSupport.h"
#include "app/Preferences.h"
#include "foundation/UiTestSupport.h"
#include "foundation/ui/ColorButton.h"
#include "foundation/ui/FontRecord.h"
#include "foundation/util/RegistryKey.h"
#include "support/CodePageInUse.h"
#include "support/FileSizeLimit.h"
#include "support/ScopedEnvironment.h"

using namespace quillora;

namespace {

// Every field as text, to compare two records whole.
std::vector<std::string> fieldsOf(const Preferences& p) {
  // Two records are equal when these lists are equal. A field that is not added here goes
  // uncompared; toolWindowPlacesStored is one such, and the tests that need it check it by itself.
  std::vector<std::string> fields;
  for (int32_t n : {p.autoPreview, p.mainWindowX, p.mainWindowY, p.mainWindowWidth, p.mainWindowHeight,
                    p.effectsWindowX, p.effectsWindowY, p.effectsWindowWidth, p.effectsWindowHeight,
                    p.fxPropertiesWindowX, p.fxPropertiesWindowY, p.previewWindowX, p.previewWindowY,
                    p.flaFormatVersion, p.lettersCodePage, p.recentProjects.maximum()})
    fields.push_back(std::to_string(n));
  for (bool b :
       {p.previewWindowVisible, p.effectsWindowVisible, p.fxPropertiesWindowVisible, p.useExternalPreview,
        p.writePathsRelative, p.useSystemFontChooser, p.checkForUpdates, p.versionWarning})
    fields.push_back(b ? "true" : "false");
  fields.push_back(p.defaultFont.getFaceName());
  FontRecord record;
  // The font goes in twice, as its face name and as the bytes of its record, so that a change of
  // height, weight or style shows as well.
  p.defaultFont.getLogFontFields(record);
  for (uint8_t byte : record.toBytes()) fields.push_back(std::to_string(byte));
  fields.push_back(p.updateServer);
  for (const PathString& path : p.recentProjects.entries()) fields.push_back(path);
  for (uint32_t colour : p.customColors) fields.push_back(std::to_string(colour));
  return fields;
}

// Puts values into the settings before a test loads them, through the same key that Preferences
// uses. The ASSERT macros return from the function they stand in, so this one has to be void, and
// a failure here does not stop the calling test.
void store(const std::function<void(RegistryKey&)>& write) {
  RegistryKey key;
  ASSERT_TRUE(key.open(Preferences::kKeyPath, RegistryKey::kCurrentUser, RegistryKey::kWrite));
  write(key);
  key.close();
  // The error is read after close(), so that it also covers what closing the key reports.
  ASSERT_EQ(key.lastError(), 0);
}

// Records what would have reached the user through the log.
class RecordingLog : public wxLog {
 public:
  int messages = 0;

 protected:
  // Counts a record of any level and passes nothing on, so no log window opens during the test.
  void DoLogRecord(wxLogLevel, const wxString&, const wxLogRecordInfo&) override { ++messages; }
};

}  // namespace

TEST(Preferences, AFreshStoreGivesTheDefaultsAndExitWritesThemAll) {
  // Declared ahead of the preferences, so it is destroyed after them and the test's own folders
  // are there for the record's whole life.
  test::ScopedXdgFolders xdg;
  Preferences preferences;
  ASSERT_TRUE(preferences.load());
  EXPECT_EQ((std::array{preferences.mainWindowX, preferences.mainWindowY, preferences.mainWindowWidth,
                        preferences.mainWindowHeight, preferences.effectsWindowX, preferences.effectsWindowY,
                        preferences.effectsWindowWidth, preferences.effectsWindowHeight,
                        preferences.fxPropertiesWindowX, preferences.fxPropertiesWindowY,
                        preferences.previewWindowX, preferences.previewWindowY}),
            (std::array<int32_t, 12>{81, 54, 515, 490, 578, 54, 300, 277, 578, 329, 33, 200}));
  // No tool window place is in the store yet. The places above are defaults, and this flag is what
  // tells them from places that were read.
  EXPECT_FALSE(preferences.toolWindowPlacesStored);
  EXPECT_EQ(preferences.autoPreview, Preferences::kAutoPreviewText);
  EXPECT_STREQ(preferences.defaultFont.getFaceName(), "Arial");
  EXPECT_EQ(preferences.defaultFont.getSize(), 12);
  EXPECT_EQ(preferences.flaFormatVersion, 7);
  EXPECT_EQ(preferences.recentProjects.maximum(), 5);
  EXPECT_TRUE(preferences.recentProjects.entries().empty());
  EXPECT_FALSE(preferences.previewWindowVisible);
  EXPECT_TRUE(preferences.effectsWindowVisible);
  EXPECT_TRUE(preferences.fxPropertiesWindowVisible);
  EXPECT_FALSE(preferences.useExternalPreview);
  EXPECT_TRUE(preferences.useSystemFontChooser);
  EXPECT_FALSE(preferences.checkForUpdates);
  EXPECT_TRUE(preferences.versionWarning);
  for (uint32_t colour : preferences.customColors) EXPECT_EQ(colour, 0xFFFFFFu);
  // The pointers are compared, not the colours: after load() the colour buttons work on the
  // record's own array, so a colour mixed in a chooser is already in the record.
  EXPECT_EQ(ColorButton::getCustomColors(), &preferences.customColors);

  preferences.save();
  RegistryKey key;
  ASSERT_TRUE(key.open(Preferences::kKeyPath, RegistryKey::kCurrentUser, RegistryKey::kRead));
  // The complete set of names that save() writes for an empty list of recent projects: these 27
  // and the 16 custom colours added below. A setting added to save() has to be added here too.
  std::vector<std::string> expected = {"app_path",
                                       "main_window_x",
                                       "main_window_y",
                                       "main_window_width",
                                       "main_window_height",
                                       "text_fx_window_visible",
                                       "text_fx_window_x",
                                       "text_fx_window_y",
                                       "text_fx_window_width",
                                       "text_fx_window_height",
                                       "text_fx_properties_window_visible",
                                       "text_fx_properties_window_x",
                                       "text_fx_properties_window_y",
                                       "swf_preview_window_visible",
                                       "swf_preview_window_x",
                                       "swf_preview_window_y",
                                       "use_external_preview",
                                       "auto_preview",
                                       "recent_projects_max",
                                       "check_software_updates",
                                       "update_server",
                                       "warn_tiger_version",
                                       "use_default_system_font_chooser",
                                       "min_fla_version",
                                       "letters_code_page",
                                       "default_font_name",
                                       "default_font"};
  for (int i = 0; i < 16; ++i) expected.push_back("custcol_" + std::to_string(i));
  std::vector<std::string> names = key.valueNames();
  // The order in which the store hands out names is no part of the rule, so both lists are sorted
  // before they are compared.
  std::sort(names.begin(), names.end());
  std::sort(expected.begin(), expected.end());
  EXPECT_EQ(names, expected);
  char text[4096];
  ASSERT_TRUE(key.readString("app_path", text, sizeof text));
  EXPECT_EQ(std::string(text), std::string(getProgramFilePath()));
  ASSERT_TRUE(key.readString("auto_preview", text, sizeof text));
  // The auto preview choice is stored as a word and not as its number.
  EXPECT_STREQ(text, "text");
  int32_t number = 0;
  ASSERT_TRUE(key.readInt("custcol_15", number));
  EXPECT_EQ(number, 0xFFFFFF);
  uint8_t record[FontRecord::kSize];
  // readBinary returns the number of bytes read, so this shows that the font was stored as one
  // whole record.
  EXPECT_EQ(key.readBinary("default_font", record, sizeof record), FontRecord::kSize);
  key.close();

  Preferences reloaded;
  ASSERT_TRUE(reloaded.load());
  // Loading what was just saved must give the same record, field by field.
  EXPECT_EQ(fieldsOf(reloaded), fieldsOf(preferences));
}

// The next start reads them back; the letters chosen are those of texts from its load on.
TEST(Preferences, ChangedValuesSurviveARestart) {
  test::ScopedXdgFolders xdg;
  // Begins with 1252 in use, so the 1250 found at the end must come from the choice that was
  // saved.
  const test::CodePageInUse western(1252);
  Preferences preferences;
  ASSERT_TRUE(preferences.load());
  // Every value set here differs from its default, such as 12 for an x of 81 and 5 for a version
  // of 7. A setting that was not written would come back as its default and fail the comparison.
  preferences.autoPreview = Preferences::kAutoPreviewAllText;
  preferences.mainWindowX = 12;
  preferences.previewWindowVisible = true;
  preferences.useExternalPreview = true;
  preferences.checkForUpdates = true;
  preferences.versionWarning = false;
  preferences.useSystemFontChooser = false;
  preferences.flaFormatVersion = 5;
  preferences.lettersCodePage = 1250;
  preferences.updateServer = "https://updates.example";
  ASSERT_TRUE(preferences.defaultFont.setFaceName("DejaVu Sans"));
  ASSERT_TRUE(preferences.defaultFont.setSize(30));
  ASSERT_TRUE(preferences.defaultFont.setBold(true));
  preferences.customColors[7] = 0x123456;
  preferences.save();

  Preferences reloaded;
  ASSERT_TRUE(reloaded.load());
  EXPECT_EQ(fieldsOf(reloaded), fieldsOf(preferences));
  // The comparison above only says that both records agree. These lines hold the reloaded one
  // against the values themselves.
  EXPECT_EQ(reloaded.autoPreview, Preferences::kAutoPreviewAllText);
  EXPECT_EQ(reloaded.defaultFont.getSize(), 30);
  EXPECT_TRUE(reloaded.defaultFont.isBold());
  // lettersCodePage is more than a stored number: load() also puts it in use for the texts of the
  // program.
  EXPECT_EQ(codePage().number(), 1250);
}

TEST(Preferences, LoadRules) {
  // Each case writes one value into an empty store and checks what load() makes of it. The rules
  // differ by field: an x of 0 is refused for the effects window, which gets 50, but kept for the
  // FX Properties window.
  const struct {
    const char* what;
    std::function<void(RegistryKey&)> write;
    std::function<void(const Preferences&)> check;
  } cases[] = {
      // The tool windows' places count as stored when either window's x or y is: without
      // one they take their first places beside the main window's frame.
      {"negative main window x", [](RegistryKey& k) { k.writeInt("main_window_x", -20); },
       [](const Preferences& p) {
         // A negative x is moved to the screen's edge at 0; it does not fall back to the default
         // of 81.
         EXPECT_EQ(p.mainWindowX, 0);
         EXPECT_FALSE(p.toolWindowPlacesStored);
       }},
      {"effects window x 0", [](RegistryKey& k) { k.writeInt("text_fx_window_x", 0); },
       [](const Preferences& p) {
         // The 0 is replaced by 50, not by the default of 578, and the place still counts as
         // stored because a value was there.
         EXPECT_EQ(p.effectsWindowX, 50);
         EXPECT_TRUE(p.toolWindowPlacesStored);
       }},
      {"FX Properties window y alone", [](RegistryKey& k) { k.writeInt("text_fx_properties_window_y", 400); },
       [](const Preferences& p) {
         // Only y was stored, so x keeps its default of 578, yet the flag is set.
         EXPECT_EQ(p.fxPropertiesWindowX, 578);
         EXPECT_TRUE(p.toolWindowPlacesStored);
       }},
      {"negative effects window y", [](RegistryKey& k) { k.writeInt("text_fx_window_y", -3); },
       [](const Preferences& p) { EXPECT_EQ(p.effectsWindowY, 50); }},
      {"FX Properties window x 0", [](RegistryKey& k) { k.writeInt("text_fx_properties_window_x", 0); },
       [](const Preferences& p) { EXPECT_EQ(p.fxPropertiesWindowX, 0); }},
      {"preview window y -7", [](RegistryKey& k) { k.writeInt("swf_preview_window_y", -7); },
       [](const Preferences& p) { EXPECT_EQ(p.previewWindowY, 50); }},
      {"auto preview in capitals", [](RegistryKey& k) { k.writeString("auto_preview", "ALL_TEXT"); },
       [](const Preferences& p) { EXPECT_EQ(p.autoPreview, Preferences::kAutoPreviewText); }},
      {"auto preview none", [](RegistryKey& k) { k.writeString("auto_preview", "none"); },
       [](const Preferences& p) { EXPECT_EQ(p.autoPreview, Preferences::kAutoPreviewNone); }},
      {"custom colour 3", [](RegistryKey& k) { k.writeInt("custcol_3", 255); },
       [](const Preferences& p) {
         // Red is in the lowest byte, so 255 is pure red. The neighbour stays white, which shows
         // that the number in the name picks the right slot.
         EXPECT_EQ(p.customColors[3], 0x0000FFu);
         EXPECT_EQ(p.customColors[2], 0xFFFFFFu);
       }},
      {"font record without a face name",
       [](RegistryKey& k) {
         FontRecord record;
         record.height = -20;
         record.weight = 700;
         const FontRecord::Bytes bytes = record.toBytes();
         k.writeBinary("default_font", bytes.data(), bytes.size());
       },
       [](const Preferences& p) {
         // The stored font record replaces the default as a whole: "Arial" does not stay behind as
         // the name, and the height of -20 arrives unchanged.
         EXPECT_STREQ(p.defaultFont.getFaceName(), "");
         EXPECT_EQ(p.defaultFont.logFont().height, -20);
       }},
      {"visibility flags", [](RegistryKey& k) { k.writeInt("text_fx_window_visible", 0); },
       [](const Preferences& p) { EXPECT_FALSE(p.effectsWindowVisible); }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    // New folders for each case, or a value written by one case would still be there for the next.
    test::ScopedXdgFolders xdg;
    store(c.write);
    Preferences preferences;
    ASSERT_TRUE(preferences.load());
    c.check(preferences);
  }
}

TEST(Preferences, ADamagedFileKeepsTheDefaultsWithoutAWord) {
  test::ScopedXdgFolders xdg;
  std::filesystem::create_directories(xdg.settingsFile().parent_path());
  // The stream is a temporary, so the file is written out and closed at the end of this statement,
  // before load() reads it. The damage covers numbers beyond 32 bits (99999999999 is above
  // 2147483647), text where a number belongs, bad base64, a name of 300 letters and broken section
  // lines.
  std::ofstream(xdg.settingsFile())
      << "this line means nothing\n[SOFTWARE/Sablewick/Quillora]\n= no name\n  =x\n[]\n"
         "main_window_x=99999999999\ncustcol_1=-99999999999\nmain_window_y=abc\n"
         "default_font=@@not base64@@\ndefault_font_name=" +
             std::string(300, 'F') + "\nrecent_projects_max=1x\n[unclosed\nmain_window_height=333\n";
  // The sound value among them is still read.
  Preferences defaults;
  // The expected record is the defaults with a height of 333. That line stands after "[]" and
  // "[unclosed", so neither of them may end the section being read.
  defaults.mainWindowHeight = 333;
  // The log must be made with new, since it is deleted through wxLog further down. SetActiveTarget
  // returns the log used until now, which is kept to be put back.
  auto* log = new RecordingLog;
  wxLog* previous = wxLog::SetActiveTarget(log);
  int boxes = 0;
  // Counts each box and answers it with OK, so an unexpected one shows up in the count and does
  // not hold up the test.
  ModalHook::setSystemAnswer([&](wxDialog&) { return ++boxes, int{wxID_OK}; });
  // The toolkit's own complaints would be a box in the program.
  static int asserts = 0;
  // The handler is a plain function pointer, so its lambda can capture nothing and the count has
  // to be static. A static keeps its value when the test is repeated in one run, hence the reset.
  asserts = 0;
  const wxAssertHandler_t previousHandler = wxSetAssertHandler(
      [](const wxString&, int, const wxString&, const wxString&, const wxString&) { ++asserts; });
  Preferences preferences;
  EXPECT_TRUE(preferences.load());
  // Log messages may be held back until a flush, so this brings them to the recording log before
  // they are counted.
  wxLog::FlushActive();
  wxSetAssertHandler(previousHandler);
  ModalHook::setSystemAnswer({});
  EXPECT_EQ(asserts, 0);
  EXPECT_EQ(log->messages, 0);
  EXPECT_EQ(boxes, 0);
  // SetActiveTarget puts the old log back and returns the recording one, which is what gets
  // deleted. Its count has to be read before this line.
  delete wxLog::SetActiveTarget(previous);
  EXPECT_EQ(fieldsOf(preferences), fieldsOf(defaults));
}

TEST(Preferences, PreferencesThatWereNeverLoadedAreNeverSaved) {
  test::ScopedXdgFolders xdg;
  // 400 is neither the default of 81 nor a value that load() changes, so finding it again shows
  // that save() left the file alone.
  store([](RegistryKey& k) { k.writeInt("main_window_x", 400); });
  Preferences preferences;  // a start that failed before loading
  preferences.save();
  Preferences reloaded;
  ASSERT_TRUE(reloaded.load());
  EXPECT_EQ(reloaded.mainWindowX, 400);
}

TEST(Preferences, LoadedCustomColoursAreThoseOfEveryColourChooser) {
  QUILLORA_NEEDS_UI();
  test::ScopedXdgFolders xdg;
  // 255 is red in the record's byte order, which the chooser must show as wxColour(255, 0, 0) in
  // its fourth slot, index 3.
  store([](RegistryKey& k) { k.writeInt("custcol_3", 255); });
  Preferences preferences;
  ASSERT_TRUE(preferences.load());

  test::PageHost host;
  ColorButton button;
  ASSERT_TRUE(button.create(&host.page, 432, Rect{10, 40, 40, 60}, ""));
  wxColour fourth;
  ModalHook::setSystemAnswer([&](wxDialog& dialog) {
    wxColourData& data = static_cast<wxColourDialog&>(dialog).GetColourData();
    fourth = data.GetCustomColour(3);
    // Slot 5 is changed and the chooser is then cancelled. Cancel refuses only the chosen colour;
    // the mixed ones are kept all the same.
    data.SetCustomColour(5, wxColour(0, 0, 255));
    return int{wxID_CANCEL};
  });
  button.chooseColor();
  ModalHook::setSystemAnswer({});
  EXPECT_EQ(fourth, wxColour(255, 0, 0));
  // What the user mixes lands in the record, to be saved at exit.
  EXPECT_EQ(preferences.customColors[5], 0xFF0000u);
  test::pumpEvents();
}

// A settings file that cannot be written costs this session's settings, and the user
// hears of it once, with the file and the reason; the record stays as it was. (The tests
// run as root, whom a read-only folder does not stop.)
TEST(Preferences, SettingsThatCannotBeWrittenAreToldOnce) {
  QUILLORA_NEEDS_UI();
  // Each case gives an obstacle and the reason expected for it. The limit of 16 bytes stands in
  // for the full disk, as the settings are far longer than that.
  const struct {
    const char* name;
    std::function<void(const test::ScopedXdgFolders&)> block;
    rlim_t sizeLimit;  // 0: none
    std::string reason;
  } cases[] = {
      {"a folder in the file's place",
       [](const test::ScopedXdgFolders& xdg) { std::filesystem::create_directories(xdg.settingsFile()); }, 0,
       "A folder has the file's name."},
      {"a file in the folder's place",
       [](const test::ScopedXdgFolders& xdg) {
         std::filesystem::create_directories(xdg.config());
         std::ofstream(xdg.settingsFile().parent_path()) << "not a folder";
       },
       0, "A part of the path is a file, not a folder."},
      {"a full disk", [](const test::ScopedXdgFolders&) {}, 16, "The file is larger than the system allows."},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    test::ScopedXdgFolders xdg;
    Preferences preferences;
    ASSERT_TRUE(preferences.load());
    // The obstacle is put up only after load() has succeeded, so the record counts as loaded and
    // save() really tries to write.
    c.block(xdg);
    preferences.flaFormatVersion = 5;
    test::MessageCatcher catcher;
    {
      // The limit holds for this inner block alone. It is lifted before the checks, which may have
      // to write output of their own.
      std::unique_ptr<test::FileSizeLimit> limit;
      if (c.sizeLimit) limit = std::make_unique<test::FileSizeLimit>(c.sizeLimit);
      EXPECT_FALSE(preferences.save());
      // The second save fails as well but must say nothing, which the count of one message below
      // confirms.
      EXPECT_FALSE(preferences.save());
    }
    ASSERT_EQ(catcher.messages.size(), 1u);
    EXPECT_EQ(catcher.messages[0].caption, "Error");
    EXPECT_EQ(catcher.messages[0].text, "Unable to save the settings in the file " +
                                            xdg.settingsFile().string() +
                                            ". The preferences, recent projects and window places of this "
                                            "session were not kept.\n" +
                                            c.reason);
    // A failed save leaves the record as it was: the 5 set above has not gone back to 7.
    EXPECT_EQ(preferences.flaFormatVersion, 5);
  }
}

namespace {

// The user without rights of its own, "nobody", as the other user of a shared home.
constexpr uid_t kOtherUser = 65534;

std::string otherUserName() {
  // getpwuid gives null when the system has no such account, and the number then takes the name's
  // place. The name is copied into a string at once, as the entry belongs to the C library.
  const passwd* account = ::getpwuid(kOtherUser);
  return account ? account->pw_name : std::to_string(kOtherUser);
}

// Hands a path to the other user and sets its mode. It is void because the ASSERT macros return
// from it.
void giveToOtherUser(const std::filesystem::path& path, mode_t mode) {
  ASSERT_EQ(::lchown(path.c_str(), kOtherUser, kOtherUser), 0) << path;
  // lchown changes the link itself, but chmod would follow it and alter the mode of the file it
  // points to, here the person's private file. For a link the mode argument is therefore not used.
  if (!std::filesystem::is_symlink(path)) {
    ASSERT_EQ(::chmod(path.c_str(), mode), 0) << path;
  }
}

// Why a place is not used, as the message's last line gives it.
std::string notOwnReason(const std::filesystem::path& place, const std::string& owner, bool ownerIsOther) {
  // Two reasons exist: the place has another owner, or the owner is right but others may write to
  // it. The place named is the one that fails the check, which need not be the settings file.
  return place.string() +
         (ownerIsOther ? " belongs to another user, " + owner + ":"
                       : " may be changed by users other than its owner, " + owner + ":") +
         " Quillora reads and keeps nothing of yours where someone else can change it.";
}

}  // namespace

// A home every user may write (a shared /tmp home): settings another user made, or could
// change, are neither read nor written; the person hears once which folder is not used and
// why, and the program works on with the defaults. The other user's link does not carry
// the settings into the person's private file, nor do the other user's values (a player
// folder, an update server) come in.
TEST(Preferences, SettingsAnotherUserCouldChangeAreNeitherReadNorWritten) {
  QUILLORA_NEEDS_UI();
  if (::geteuid() != 0) GTEST_SKIP() << "only the superuser can give folders to another user";
  namespace fs = std::filesystem;
  // Each value differs from the defaults, so any of the two known fields that came in would show
  // in the comparison of the whole record.
  const std::string theirValues =
      "[SOFTWARE/Sablewick/Quillora]\nmain_window_x=777\nupdate_server=http://127.0.0.1:9\n"
      "ProjectorStubFolder=/tmp\n";
  const struct {
    const char* name;
    // Makes the configuration folder below the shared home; the place another user has.
    std::function<fs::path(const fs::path& config, const fs::path& privateFile)> setUp;
    bool ownerIsOther = true;
  } cases[] = {
      {"another user's folder, its settings a link to the person's private file",
       [](const fs::path& config, const fs::path& privateFile) {
         fs::create_directories(config / "quillora");
         giveToOtherUser(config, 0777);
         giveToOtherUser(config / "quillora", 0777);
         fs::create_symlink(privateFile, config / "quillora/quillora.conf");
         giveToOtherUser(config / "quillora/quillora.conf", 0);
         // Both folders and the link are the other user's, but the message is expected to name the
         // outermost of them, so the configuration folder is returned.
         return config;
       }},
      {"another user's folder with settings of theirs",
       [&](const fs::path& config, const fs::path&) {
         fs::create_directories(config / "quillora");
         std::ofstream(config / "quillora/quillora.conf") << theirValues;
         for (const fs::path& path : {config, config / "quillora", config / "quillora/quillora.conf"})
           giveToOtherUser(path, 0777);
         return config;
       }},
      {"another user's settings in the person's folder",
       [&](const fs::path& config, const fs::path&) {
         fs::create_directories(config / "quillora");
         std::ofstream(config / "quillora/quillora.conf") << theirValues;
         // With mode 0600 nobody else can write to the file by its mode, so the owner alone is the
         // reason for refusing it.
         giveToOtherUser(config / "quillora/quillora.conf", 0600);
         return config / "quillora/quillora.conf";
       }},
      {"the person's settings every user may write",
       [&](const fs::path& config, const fs::path&) {
         fs::create_directories(config / "quillora");
         std::ofstream(config / "quillora/quillora.conf") << theirValues;
         // The file stays root's own and only its mode is open to everyone. This is the case for
         // the second wording, with ownerIsOther false and "root" as the owner.
         fs::permissions(config / "quillora/quillora.conf", fs::perms::all);
         return config / "quillora/quillora.conf";
       },
       false},
  };
  const Preferences defaults;
  int index = 0;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // Each case a home of its own: a place is told of once a run.
    const fs::path root = test::scratchFolder() / std::to_string(index++);
    const fs::path home = root / "home";
    fs::create_directories(home);
    // Everyone may write here, with the sticky bit set as on /tmp (mode 1777).
    fs::permissions(home, fs::perms::all | fs::perms::sticky_bit);
    const fs::path privateFile = root / "private.conf";
    const std::string privateText = "[Private]\nsecret=kept\n";
    std::ofstream(privateFile) << privateText;
    fs::permissions(privateFile, fs::perms::owner_read | fs::perms::owner_write);
    const fs::path config = home / ".config";
    // The places are set up before the environment points to them, so the first look at the
    // settings already finds them.
    const fs::path place = c.setUp(config, privateFile);
    test::ScopedEnvironment environment;
    environment.set("HOME", home.string());
    environment.set("XDG_CONFIG_HOME", config.string());

    test::MessageCatcher catcher;
    Preferences preferences;
    EXPECT_FALSE(preferences.load());
    // Loading again is refused again, but the warning is not repeated: one message is expected for
    // both calls and the save after them.
    EXPECT_FALSE(preferences.load());
    EXPECT_EQ(fieldsOf(preferences), fieldsOf(defaults));
    preferences.mainWindowX = 300;
    EXPECT_TRUE(preferences.save());  // nothing was loaded: nothing is saved
    // In the first case the settings path is a link to this file, so writing through it would show
    // up here.
    std::ifstream in(privateFile);
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), privateText);
    ASSERT_EQ(catcher.messages.size(), 1u);
    EXPECT_EQ(catcher.messages[0].caption, "Warning");
    // The message names the program's settings folder in its first part and the place at fault in
    // its last line. These differ: in the first two cases the fault is one level higher, in the
    // configuration folder.
    EXPECT_EQ(catcher.messages[0].utf8Text,
              "Quillora neither reads nor writes anything in the folder " + (config / "quillora").string() +
                  ", and works on with its defaults.\n" +
                  notOwnReason(place, c.ownerIsOther ? otherUserName() : "root", c.ownerIsOther));
  }
}

// Another user makes the settings folder while the program runs (it did not exist at the
// start, and the shared home lets anyone make it): it is checked again when the settings
// are saved, and the person hears why they were not.
TEST(Preferences, ASettingsFolderAnotherUserMadeSinceTheStartIsNotWritten) {
  QUILLORA_NEEDS_UI();
  if (::geteuid() != 0) GTEST_SKIP() << "only the superuser can give folders to another user";
  namespace fs = std::filesystem;
  const fs::path root = test::scratchFolder();
  const fs::path home = root / "home";
  fs::create_directories(home);
  fs::permissions(home, fs::perms::all | fs::perms::sticky_bit);
  const fs::path config = home / ".config";
  test::ScopedEnvironment environment;
  environment.set("HOME", home.string());
  environment.set("XDG_CONFIG_HOME", config.string());

  Preferences preferences;
  // The configuration folder does not exist yet. That is no reason to refuse, so load() succeeds
  // and the save below is a real attempt.
  ASSERT_TRUE(preferences.load());
  // Only the outer folder is made, not the one for the program inside it. It can then be checked
  // at the end that save() created nothing there.
  fs::create_directory(config);
  giveToOtherUser(config, 0777);
  test::MessageCatcher catcher;
  EXPECT_FALSE(preferences.save());
  ASSERT_EQ(catcher.messages.size(), 1u);
  // A refused save is an "Error", while a refused load is a "Warning": here the settings of the
  // session are lost.
  EXPECT_EQ(catcher.messages[0].caption, "Error");
  EXPECT_EQ(catcher.messages[0].utf8Text,
            "Unable to save the settings in the file " + (config / "quillora/quillora.conf").string() +
                ". The preferences, recent projects and window places of this session were not kept.\n" +
                notOwnReason(config, otherUserName(), true));
  // Not even an empty folder or a temporary file may be left in a place that was refused.
  EXPECT_TRUE(fs::is_empty(config));
}

// Settings the person cannot search or read (their own folder or file with modes that
// forbid it): the save at exit says why this session's settings were not kept, as every
// failed save does, and leaves what is there as it is. Modes stop only other users than
// the superuser, so the program runs as "nobody" in a child process.
TEST(Preferences, SettingsThatCannotBeReadAreToldAtExitAndKept) {
  QUILLORA_NEEDS_UI();
  if (::geteuid() != 0) GTEST_SKIP() << "only the superuser can run the program as another user";
  namespace fs = std::filesystem;
  const std::string notKept =
      ". The preferences, recent projects and window places of this session were not kept.\n";
  const std::string stored = "[SOFTWARE/Sablewick/Quillora]\nmain_window_x=777\n";
  // A closed folder is reported as one that may not be written, a closed file as one that may not
  // be read. With mode 0200 the file could be written, yet the save must still refuse, because
  // what it holds was never read.
  const struct {
    const char* name;
    const char* place;  // below the home, the one whose mode is set
    mode_t mode;
    std::string reason;
  } cases[] = {
      {"a settings folder that cannot be searched or read", "config/quillora", 0000,
       "Permission denied: you may not write to this folder or file."},
      {"a settings folder that cannot be searched", "config/quillora", 0600,
       "Permission denied: you may not write to this folder or file."},
      // Not read at the start: writing over it would lose it.
      {"a settings file that cannot be read", "config/quillora/quillora.conf", 0200,
       "Permission denied: you may not read this file."},
      {"a settings file without any mode", "config/quillora/quillora.conf", 0000,
       "Permission denied: you may not read this file."},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const fs::path home = test::scratchFolder() / "home";
    const fs::path file = home / "config/quillora/quillora.conf";
    fs::create_directories(file.parent_path());
    std::ofstream(file) << stored;
    // The whole path below the home goes to the user the child will run as. Otherwise the settings
    // would be refused for their owner, and the modes under test would never matter.
    for (const fs::path& path : {home, home / "config", file.parent_path(), file})
      ASSERT_EQ(::chown(path.c_str(), kOtherUser, kOtherUser), 0) << path;
    ASSERT_EQ(::chmod((home / c.place).c_str(), c.mode), 0);
    // The child's messages come back through a pipe, one a line.
    int lines[2];
    // The pipe is made before the fork, so that parent and child each hold both ends; each then
    // closes the end it does not use.
    ASSERT_EQ(::pipe(lines), 0);
    const pid_t child = ::fork();
    // The child must leave through _exit on each path. If it ran on past this block, it would
    // carry on with the rest of the tests as a second test program.
    if (child == 0) {
      ::close(lines[0]);
      // The group has to change first, because after setuid the process no longer has the right to
      // change it. Exit code 2 tells this failure from a failed write, which gives 3.
      if (::setgid(kOtherUser) != 0 || ::setuid(kOtherUser) != 0) ::_exit(2);
      ::setenv("HOME", home.c_str(), 1);
      ::setenv("XDG_CONFIG_HOME", (home / "config").c_str(), 1);
      // Declared outside the block so that the text outlives the catcher and the record, which are
      // both gone before it is sent.
      std::string said;
      {
        test::MessageCatcher catcher;
        Preferences preferences;
        preferences.load();
        preferences.mainWindowX = 300;
        const bool saved = preferences.save();
        preferences.save();  // told once
        // A save that wrongly succeeds puts "saved" in front of the text, so the parent's
        // comparison fails and shows why.
        said = saved ? "saved\n" : "";
        for (const auto& message : catcher.messages) said += message.caption + ": " + message.utf8Text + "\n";
      }
      // A write that sends less than the whole text counts as a failure, so the parent never takes
      // a shortened message for the real one.
      const bool sent = ::write(lines[1], said.data(), said.size()) == static_cast<ssize_t>(said.size());
      ::_exit(sent ? 0 : 3);
    }
    ::close(lines[1]);
    std::string said;
    char buffer[1024];
    // read returns 0 only when no write end is open any more, which is why the parent has closed
    // its own above; with that one open the loop would never end. Reading comes before waitpid so
    // that the child cannot get stuck on a full pipe.
    for (ssize_t n; (n = ::read(lines[0], buffer, sizeof buffer)) > 0;) said.append(buffer, n);
    ::close(lines[0]);
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    // The exit code has a meaning only if the child ended by itself, so WIFEXITED is asked first.
    // A crash in the child fails here.
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << status;
    // The text must match as a whole, so one error line and no more: the second save stayed silent
    // and load() gave no warning of its own.
    EXPECT_EQ(said,
              "Error: Unable to save the settings in the file " + file.string() + notKept + c.reason + "\n");
    ASSERT_EQ(::chmod((home / c.place).c_str(), 0700), 0);
    std::ifstream in(file);
    // The file still holds 777 and not the 300 set in the child, so the refused save left the
    // stored settings untouched.
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), stored);
  }
}
