#pragma once
#include <cstdint>
#include <optional>
#include <string>

#include "app/RecentProjectsList.h"
#include "foundation/ui/ColorButton.h"
#include "foundation/ui/Font.h"
#include "foundation/util/CodePage.h"
#include "foundation/util/FileContents.h"
#include "foundation/util/WriteError.h"

namespace quillora {

class RegistryKey;

// The user's settings: window places, the auto-preview mode, recent projects, the update
// check, the font chooser, the FLA format, the default font of new text items and the 16
// custom colours of every colour chooser. They live in the settings store under the key
// "SOFTWARE\Sablewick\Quillora" of the current user.
class Preferences {
 public:
  static constexpr const char* kKeyPath = "SOFTWARE\\Sablewick\\Quillora";
  static constexpr const char* kRecentProjectsPrefix = "recent_projects";

  enum AutoPreview : int32_t { kAutoPreviewNone = 0, kAutoPreviewText = 1, kAutoPreviewAllText = 2 };

  // Every field at its default; the custom colours become those of every colour chooser.
  Preferences();
  // Colour choosers stop using this record's colours.
  ~Preferences();
  Preferences(const Preferences&) = delete;
  Preferences& operator=(const Preferences&) = delete;

  void setDefaults();
  // Reads every stored value over its field; a missing or unreadable value keeps the
  // field. False, every field kept, when the store cannot be opened; when that is because
  // another user could have written it (RegistryKey::refusal), the person is told once
  // which folder is not used and why.
  bool load();
  // Writes "app_path" and every value. Only preferences that were loaded are saved, so a
  // start that failed before loading (or found the settings another user's) never writes
  // over what is there. False when the settings file could not be written, or was there
  // but could not be read at the start (it is kept as it is): the first time, the user
  // is told which file and why (the program goes on as before).
  bool save();
  bool loaded() const { return loaded_; }

  int32_t autoPreview = kAutoPreviewText;
  int32_t mainWindowX = 81;
  int32_t mainWindowY = 54;
  int32_t mainWindowWidth = 515;
  int32_t mainWindowHeight = 490;
  int32_t effectsWindowX = 578;
  int32_t effectsWindowY = 54;
  int32_t effectsWindowWidth = 300;
  int32_t effectsWindowHeight = 277;
  int32_t fxPropertiesWindowX = 578;
  int32_t fxPropertiesWindowY = 329;
  // Never stored: whether the settings held a place of either tool window. Without one,
  // the tool windows take their first places beside the main window's frame, whose size
  // only the window manager knows; the defaults above stand in until it is known.
  bool toolWindowPlacesStored = false;
  int32_t previewWindowX = 33;
  int32_t previewWindowY = 200;
  bool previewWindowVisible = false;
  bool effectsWindowVisible = true;
  bool fxPropertiesWindowVisible = true;
  bool useExternalPreview = false;
  // Never stored: project files keep absolute paths.
  bool writePathsRelative = false;
  bool useSystemFontChooser = true;
  Font defaultFont;  // Arial, size 12
  // 5 and 7 select the two FLA format generations.
  int32_t flaFormatVersion = 7;
  // The code page of the letters of texts: 0 for the one of the desktop's language, else
  // the number of the code page chosen (a person who writes another language than their
  // desktop's). Taken at the start, before any text is read; a stored value that names
  // none the program knows is taken as 0.
  int32_t lettersCodePage = 0;
  // The code page lettersCodePage stands for.
  const CodePage& lettersCodePageInUse() const;
  // Says once, at the start, that the settings held a choice of letters that names none
  // the program knows: load() took the desktop's language instead, which save() keeps.
  void tellUnreadLettersChoice();
  RecentProjectsList recentProjects;
  bool checkForUpdates = false;
  // Where the update check asks (scheme and host, such as "https://updates.example");
  // empty until the user or a package sets it.
  std::string updateServer;
  bool versionWarning = true;
  ColorButton::CustomColors customColors{};

 private:
  void tellNotSaved(int error, const WriteRefusal& why = {});
  // The settings file was there but could not be read: saving would replace it unread.
  void tellNotSaved(const ReadFailure& unread);
  void showNotSaved();
  void readLettersCodePage(RegistryKey& key);

  bool loaded_ = false;
  // Why the store was not read, when it could not be for a reason of the system's.
  ReadFailure unread_;
  bool toldNotSaved_ = false;
  // The settings' choice of letters as they held it, when it named none the program knows.
  std::optional<std::string> unreadLettersChoice_;
};

// The program's one record, made with its defaults on first use.
Preferences& preferences();

}  // namespace quillora
