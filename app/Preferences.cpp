/*
 * Holds the user's settings in one record and moves them between its fields and a registry-style
 * store. load() reads the stored values over the defaults and save() writes them back, both under
 * the same value names, so a name changed in one must change in the other. load() must run first:
 * it sets the flag without which save() writes nothing, and it picks the code page that later text
 * is read in. A failed load leaves its reason in the record, and save() uses it to decide whether
 * the user is told. The custom colours are shared by address with the colour buttons, so the
 * record has to outlive that use or withdraw the address.
 */
#include "app/Preferences.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "app/FolderNotice.h"
#include "foundation/ui/FontRecord.h"
#include "foundation/ui/MessageBox.h"
#include "foundation/util/CodePageName.h"
#include "foundation/util/FileContents.h"
#include "foundation/util/LanguageCodePage.h"
#include "foundation/util/RegistryKey.h"
#include "foundation/util/WriteError.h"
#include "foundation/util/WxText.h"

namespace quillora {

namespace {

constexpr uint32_t kWhite = 0xFFFFFF;
constexpr size_t kStringCapacity = 256;  // 255 characters and the NUL
constexpr size_t kServerCapacity = 1024;
constexpr uint32_t kSettingsErrorCaption = 61403;
constexpr uint32_t kSettingsNotSavedText = 61592;
constexpr uint32_t kLettersChoiceCaption = 61411;
constexpr uint32_t kUnreadLettersChoiceText = 61774;

// Indexed by the AutoPreview values, so the order must follow that enum. load() and save() both
// use these words as the stored form.
const char* const kAutoPreviewNames[] = {"none", "text", "all_text"};

// Whether the value was stored.
bool readPosition(RegistryKey& key, const char* name, int32_t& field, bool negativeToZero) {
  if (!key.readInt(name, field)) return false;
  if (negativeToZero && field < 0) field = 0;
  return true;
}

// Windows that once sat at the screen's edge get a place where they can be seen.
void belowOneBecomes50(int32_t& field) {
  // Zero counts as off the edge too. A stored text_fx_window_x of -20 is first raised to 0 by
  // readPosition() and then becomes 50 here; a stored 1 stays 1.
  if (field < 1) field = 50;
}

std::string customColourName(int index) {
  return "custcol_" + std::to_string(index);
}

}  // namespace

Preferences::Preferences() {
  setDefaults();
}

Preferences::~Preferences() {
  // Another record built later may have put its own colours in place. The pointer is withdrawn
  // only while it is still this record's, which would otherwise dangle.
  if (ColorButton::getCustomColors() == &customColors) ColorButton::setCustomColors(nullptr);
}

// Leaves the load and error state alone: a record that was loaded and then reset can still be
// saved, and the defaults then replace the stored settings.
void Preferences::setDefaults() {
  autoPreview = kAutoPreviewText;
  mainWindowX = 81;
  mainWindowY = 54;
  mainWindowWidth = 515;
  mainWindowHeight = 490;
  effectsWindowX = 578;
  effectsWindowY = 54;
  effectsWindowWidth = 300;
  effectsWindowHeight = 277;
  fxPropertiesWindowX = 578;
  fxPropertiesWindowY = 329;
  toolWindowPlacesStored = false;
  previewWindowX = 33;
  previewWindowY = 200;
  previewWindowVisible = false;
  effectsWindowVisible = true;
  fxPropertiesWindowVisible = true;
  useExternalPreview = false;
  writePathsRelative = false;
  useSystemFontChooser = true;
  const Font arial12;
  defaultFont.copyFrom(arial12);
  flaFormatVersion = 7;
  lettersCodePage = 0;
  recentProjects.clear();
  checkForUpdates = false;
  updateServer.clear();
  versionWarning = true;
  customColors.fill(kWhite);
  // Hands over the address, not a copy, so the array must stay where it is; the class cannot be
  // copied for that reason among others.
  ColorButton::setCustomColors(&customColors);
}

const CodePage& Preferences::lettersCodePageInUse() const {
  // The upper bound has to be tested before the cast: 66788 would wrap to 1252 and pass for a real
  // code page. Zero, negative and unknown numbers fall through to the locale's page.
  if (lettersCodePage > 0 && lettersCodePage <= UINT16_MAX) {
    if (const CodePage* chosen = CodePage::byNumber(static_cast<uint16_t>(lettersCodePage))) return *chosen;
  }
  return codePageOfLocale(characterLocaleName());
}

bool Preferences::load() {
  RegistryKey key;
  if (!key.open(kKeyPath, RegistryKey::kCurrentUser, RegistryKey::kRead)) {
    // Settings another user could have written are not taken, and since nothing was
    // loaded nothing is saved there at exit: the person hears once which folder and why.
    if (key.refusal().textId != 0)
      tellFolderNotUsed(RegistryKey::storeFile(RegistryKey::kCurrentUser).parent_path().string(),
                        key.refusal());
    else
      unread_ = {ReadFailure::Kind::kSystem, key.lastError(), 0};
    return false;
  }
  // Drops the reason of an earlier failed load, now that the store has opened.
  unread_ = {};

  // First: every text read from here on is in this code page, the default font's name
  // below among them.
  readLettersCodePage(key);
  useCodePage(lettersCodePageInUse());

  // The main window's place is only raised to 0 and never moved to 50, unlike the other windows: a
  // stored -20 ends as 0.
  readPosition(key, "main_window_x", mainWindowX, true);
  readPosition(key, "main_window_y", mainWindowY, true);
  key.readInt("main_window_width", mainWindowWidth);
  key.readInt("main_window_height", mainWindowHeight);

  key.readBool("text_fx_window_visible", effectsWindowVisible);
  bool toolPlaceRead = readPosition(key, "text_fx_window_x", effectsWindowX, true);
  // The |= evaluates its right side even when x was found. With a short-circuiting || the y value
  // would then go unread.
  toolPlaceRead |= readPosition(key, "text_fx_window_y", effectsWindowY, true);
  key.readInt("text_fx_window_width", effectsWindowWidth);
  key.readInt("text_fx_window_height", effectsWindowHeight);
  belowOneBecomes50(effectsWindowX);
  belowOneBecomes50(effectsWindowY);

  key.readBool("text_fx_properties_window_visible", fxPropertiesWindowVisible);
  toolPlaceRead |= readPosition(key, "text_fx_properties_window_x", fxPropertiesWindowX, true);
  toolPlaceRead |= readPosition(key, "text_fx_properties_window_y", fxPropertiesWindowY, true);
  // Any one of the four coordinates is enough. Sizes and visibility do not count.
  toolWindowPlacesStored = toolPlaceRead;

  key.readBool("swf_preview_window_visible", previewWindowVisible);
  key.readInt("swf_preview_window_x", previewWindowX);
  key.readInt("swf_preview_window_y", previewWindowY);
  belowOneBecomes50(previewWindowX);
  belowOneBecomes50(previewWindowY);

  key.readBool("use_external_preview", useExternalPreview);

  char text[kStringCapacity];
  if (key.readString("auto_preview", text, sizeof text)) {
    // A word that matches none of the names leaves the mode as it was.
    for (int32_t mode = kAutoPreviewNone; mode <= kAutoPreviewAllText; ++mode) {
      if (std::strcmp(text, kAutoPreviewNames[mode]) == 0) autoPreview = mode;
    }
  }

  recentProjects.load(key, kRecentProjectsPrefix);
  key.readBool("check_software_updates", checkForUpdates);
  std::vector<char> server(kServerCapacity);
  if (key.readString("update_server", server.data(), server.size())) updateServer = server.data();
  key.readBool("warn_tiger_version", versionWarning);
  key.readBool("use_default_system_font_chooser", useSystemFontChooser);
  key.readInt("min_fla_version", flaFormatVersion);

  // Stays empty when no name is stored, and is passed on in that state with the binary record
  // below.
  char faceName[kStringCapacity] = "";
  // The face name is in the code page like every font name here; the settings hold UTF-8.
  if (key.readString("default_font_name", faceName, sizeof faceName)) {
    const std::string name = fromWxString(utf8ToWxString(faceName));
    // Put back into the same buffer because setFromRecord() below needs the converted name too; a
    // longer name is cut to 255 bytes.
    std::snprintf(faceName, sizeof faceName, "%s", name.c_str());
    defaultFont.setFaceName(faceName);
  }
  FontRecord::Bytes record{};
  // A record of any other length is ignored as a whole, so a partly filled buffer never reaches
  // the font.
  if (key.readBinary("default_font", record.data(), record.size()) == record.size())
    defaultFont.setFromRecord(faceName, FontRecord::fromBytes(record));

  for (int i = 0; i < 16; ++i) {
    int32_t colour = 0;
    if (key.readInt(customColourName(i).c_str(), colour)) customColors[i] = static_cast<uint32_t>(colour);
  }

  key.close();
  // Set last, and only on this path: it is what allows save() to write.
  loaded_ = true;
  return true;
}

void Preferences::readLettersCodePage(RegistryKey& key) {
  unreadLettersChoice_.reset();
  int32_t number = 0;
  const bool read = key.readInt("letters_code_page", number);
  // ENOENT means no choice was ever stored, so the field keeps its value and nothing is reported.
  // Other read errors go on to be reported as an unreadable choice.
  if (!read && key.lastError() == ENOENT) return;
  // Zero is a valid choice, the desktop's language. A number such as 70000 fails the range test
  // before the cast could turn it into 4464.
  if (read && (number == 0 ||
               (number > 0 && number <= UINT16_MAX && CodePage::byNumber(static_cast<uint16_t>(number))))) {
    lettersCodePage = number;
    return;
  }
  // A choice the program does not know gives the desktop's language, and is saved as that.
  char text[kStringCapacity] = "";
  key.readString("letters_code_page", text, sizeof text);
  // Set even when the text could not be read: an empty string still counts as a choice to report,
  // while no value means nothing to tell.
  unreadLettersChoice_ = text;
  lettersCodePage = 0;
}

void Preferences::tellUnreadLettersChoice() {
  if (!unreadLettersChoice_) return;
  messageBoxNamingTexts(nullptr, MB_OK | MB_ICONEXCLAMATION, kLettersChoiceCaption, kUnreadLettersChoiceText,
                        {RegistryKey::storeFile(RegistryKey::kCurrentUser).string(), *unreadLettersChoice_,
                         codePageName(codePageOfLocale(characterLocaleName()))});
  // Forgetting the text is what makes a second call do nothing.
  unreadLettersChoice_.reset();
}

bool Preferences::save() {
  if (!loaded_) {
    // Settings that are there but could not be read are not written over, which would
    // lose them: the person hears why this session's were not kept, as of any failed save.
    if (!unread_) return true;
    tellNotSaved(unread_);
    return false;
  }
  RegistryKey key;
  if (!key.open(kKeyPath, RegistryKey::kCurrentUser, RegistryKey::kWrite)) {
    tellNotSaved(key.lastError(), key.refusal());
    return false;
  }
  // Written for others to find; load() does not read it back.
  key.writeString("app_path", getProgramFilePath().c_str());

  key.writeInt("main_window_x", mainWindowX);
  key.writeInt("main_window_y", mainWindowY);
  key.writeInt("main_window_width", mainWindowWidth);
  key.writeInt("main_window_height", mainWindowHeight);

  key.writeBool("text_fx_window_visible", effectsWindowVisible);
  key.writeInt("text_fx_window_x", effectsWindowX);
  key.writeInt("text_fx_window_y", effectsWindowY);
  key.writeInt("text_fx_window_width", effectsWindowWidth);
  key.writeInt("text_fx_window_height", effectsWindowHeight);

  key.writeBool("text_fx_properties_window_visible", fxPropertiesWindowVisible);
  key.writeInt("text_fx_properties_window_x", fxPropertiesWindowX);
  key.writeInt("text_fx_properties_window_y", fxPropertiesWindowY);

  key.writeBool("swf_preview_window_visible", previewWindowVisible);
  key.writeInt("swf_preview_window_x", previewWindowX);
  key.writeInt("swf_preview_window_y", previewWindowY);

  key.writeBool("use_external_preview", useExternalPreview);
  // Guards the array index. With a mode out of range, nothing is written for this value.
  if (autoPreview >= kAutoPreviewNone && autoPreview <= kAutoPreviewAllText)
    key.writeString("auto_preview", kAutoPreviewNames[autoPreview]);

  recentProjects.save(key, kRecentProjectsPrefix);
  key.writeBool("check_software_updates", checkForUpdates);
  key.writeString("update_server", updateServer.c_str());
  key.writeBool("warn_tiger_version", versionWarning);
  key.writeBool("use_default_system_font_chooser", useSystemFontChooser);
  key.writeInt("min_fla_version", flaFormatVersion);
  key.writeInt("letters_code_page", lettersCodePage);

  // The reverse of the conversion in load(): from the code page in use to the store's UTF-8.
  key.writeString("default_font_name", wxStringToUtf8(toWxString(defaultFont.getFaceName())).c_str());
  FontRecord record;
  defaultFont.getLogFontFields(record);
  const FontRecord::Bytes bytes = record.toBytes();
  key.writeBinary("default_font", bytes.data(), bytes.size());

  for (int i = 0; i < 16; ++i)
    key.writeInt(customColourName(i).c_str(), static_cast<int32_t>(customColors[i]));

  // The values go into the file only here.
  key.close();
  // Asked after close(), since a failure to write the file can show only then.
  if (key.lastError() == 0) return true;
  tellNotSaved(key.lastError());
  return false;
}

// Silent after the first report, whichever overload made it; save() still returns false each time.
void Preferences::tellNotSaved(int error, const WriteRefusal& why) {
  if (toldNotSaved_) return;
  // The box gives the reason as every failed save does: the system's, or a folder that
  // became another user's since the start.
  clearWriteError();
  // A refusal takes precedence over the error number, as it names the more exact reason.
  if (why.textId != 0)
    noteWriteRefusal(why);
  else
    noteWriteError(error);
  showNotSaved();
}

void Preferences::tellNotSaved(const ReadFailure& unread) {
  if (toldNotSaved_) return;
  clearWriteError();
  noteReadFailure(unread);
  showNotSaved();
}

void Preferences::showNotSaved() {
  // Set before the box opens, so a save that fails while it is up does not open another.
  toldNotSaved_ = true;
  writeFailureBox(nullptr, kSettingsErrorCaption, kSettingsNotSavedText,
                  {RegistryKey::storeFile(RegistryKey::kCurrentUser).string()});
  // Keeps this reason from turning up in the message of a later, unrelated failure.
  clearWriteError();
}

Preferences& preferences() {
  // Built on the first call and destroyed at program exit, when the destructor takes its colours
  // back from the colour buttons. It holds defaults until someone calls load().
  static Preferences record;
  return record;
}

}  // namespace quillora
