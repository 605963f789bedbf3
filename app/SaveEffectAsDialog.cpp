#include "app/SaveEffectAsDialog.h"

#include <cerrno>
#include <filesystem>
#include <memory>
#include <system_error>

#include "app/EffectsWindow.h"
#include "app/RangeMessage.h"
#include "engine/EffectRegistry.h"
#include "engine/TextEffect.h"
#include "foundation/ui/MessageBox.h"
#include "foundation/util/AppModule.h"
#include "foundation/util/OwnPlace.h"
#include "foundation/util/WriteError.h"
#include "foundation/util/WxText.h"
#include "foundation/xml/XmlWriter.h"

namespace quillora {

namespace {

constexpr uint32_t kSaveErrorCaption = 61403;
constexpr uint32_t kEnterNameText = 61526;
constexpr uint32_t kNameTakenText = 61527;
constexpr uint32_t kSaveFailedText = 61528;
constexpr uint32_t kNoSelectionText = 61529;
constexpr size_t kLongestEffectName = 255;
constexpr int kLastNumber = 999;

// Writes the effect into the first free name of its file in the folder; the path taken,
// or empty when the folder cannot take it.
PathString writeEffectIn(TextEffect& effect, const std::filesystem::path& folder) {
  // The reason reported is that of the last folder tried.
  clearWriteError();
  // Only where the person alone (or root) can change it: elsewhere another user could
  // change what the person applies later.
  OwnPlace place;
  if (!place.make(folder.string())) {
    const int error = errno;
    if (place.refusal().textId != 0)
      noteWriteRefusal(place.refusal());
    else
      noteWriteError(error);
    return PathString();
  }
  std::error_code error;
  // The name is the effect's own text (in the code page, as the tree and the file keep it);
  // the file system takes names in UTF-8.
  const std::string fileName = wxStringToUtf8(toWxString(effect.name));
  for (int n = -1; n <= kLastNumber; ++n) {
    const std::string file = "my_" + fileName + (n < 0 ? std::string() : std::to_string(n)) + ".fx";
    const PathString path((folder / file).string());
    if (std::filesystem::exists(std::filesystem::symlink_status(path.str(), error))) continue;
    XmlWriter out;
    XmlWriteOptions options;
    options.namesCodePage = true;
    // An existing file is never replaced: a name taken meanwhile just fails here.
    if (!out.open(path, options, false)) return PathString();
    effect.writeTextFxXml(out);
    return out.close() ? path : PathString();
  }
  return PathString();
}

// The folder of the source file relative to the effect folder it lies in; empty when it
// lies in neither.
std::filesystem::path folderWithinEffectFolders(const PathString& source) {
  namespace fs = std::filesystem;
  const fs::path folder = fs::path(source.str()).parent_path().lexically_normal();
  for (const PathString& root : {EffectsWindow::programEffectFolder(), EffectsWindow::userEffectFolder()}) {
    if (root.empty()) continue;
    const fs::path relative = folder.lexically_relative(fs::path(root.str()).lexically_normal());
    if (!relative.empty() && *relative.begin() != "..") return relative == "." ? fs::path() : relative;
  }
  return fs::path();
}

}  // namespace

bool SaveEffectAsDialog::onInitDialog() {
  attachControl(kNameId, nameField_);
  return true;
}

bool SaveEffectAsDialog::onCommand(int controlId, const WindowMessage&) {
  if (controlId == IDCANCEL) {
    endDialog(IDCANCEL);
    return true;
  }
  if (controlId != IDOK) return false;
  if (!effect_) {
    errorBoxFromStrings(window(), kSaveErrorCaption, kSaveFailedText);
    return true;
  }
  // The name is kept in the code page of texts, as the tree and the file keep it: a letter
  // it lacks would be stored as "?".
  if (const std::string unheld = charactersOutsideCodePage(nameField_.getUtf8Text()); !unheld.empty()) {
    showUnheldNameLettersMessage(window(), unheld);
    return true;
  }
  std::string text(static_cast<size_t>(nameField_.getTextLength()) + 1, '\0');
  text.resize(static_cast<size_t>(nameField_.getText(text.data(), static_cast<int>(text.size()))));
  if (text.size() > kLongestEffectName) text.resize(kLongestEffectName);
  // The name becomes part of a file name (in UTF-8, longer than the name's own bytes):
  // no folder separators, no way up, no control characters, and not too long for the
  // file system.
  if (!EffectRegistry::usableInFileName(wxStringToUtf8(toWxString(text)), kSavedEffectNameExtra)) {
    errorBoxFromStrings(window(), kSaveErrorCaption, kEnterNameText);
    return true;
  }
  name_ = text;
  endDialog(IDOK);
  return true;
}

bool saveAsNewEffect(EffectsWindow& effects, wxWindow* owner) {
  TextEffect* source = effects.selectedEffect();
  if (!source) {
    errorBoxFromStrings(owner, kSaveErrorCaption, kNoSelectionText);
    return false;
  }
  SaveEffectAsDialog dialog(source);
  if (dialog.doModal(AppModule::instance(), SaveEffectAsDialog::kTemplateId, owner, 0) != IDOK) return false;

  EffectRegistry& registry = EffectRegistry::instance();
  for (const auto& listed : registry.entranceEffects()) {
    if (EffectRegistry::compareNames(listed->name, dialog.name()) == 0) {
      errorBoxFromStrings(owner, kSaveErrorCaption, kNameTakenText);
      return false;
    }
  }
  std::unique_ptr<TextEffect> clone = source->clone();
  clone->setName(dialog.name(), false);
  clone->setAlias(source->alias);
  clone->hasAlias = true;

  // Beside the source file; else in the same folder under the user's effect folder (a
  // program folder the user cannot write, or every numbered name taken).
  const PathString sourceFolder = source->sourcePath.getFolder(false);
  clearWriteError();
  PathString written;
  if (!sourceFolder.empty()) written = writeEffectIn(*clone, std::filesystem::path(sourceFolder.str()));
  const PathString own = EffectsWindow::userEffectFolder();
  if (written.empty() && !own.empty())
    written = writeEffectIn(*clone,
                            std::filesystem::path(own.str()) / folderWithinEffectFolders(source->sourcePath));
  if (written.empty()) {
    writeFailureBox(owner, kSaveErrorCaption, kSaveFailedText);
    return false;
  }
  clone->setSourcePath(written);
  TextEffect* saved = clone.get();
  if (!registry.add(std::move(clone))) {
    // Checked above; only a name changed meanwhile gets here. The file is not left behind.
    written.deleteFile();
    errorBoxFromStrings(owner, kSaveErrorCaption, kNameTakenText);
    return false;
  }
  effects.addEffect(saved);
  return true;
}

}  // namespace quillora
