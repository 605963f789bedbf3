#include "foundation/ui/FileDialog.h"

#include "foundation/ui/FileChooserWindow.h"
#include "foundation/ui/FileReplaceDialog.h"
#include "foundation/ui/FileTypeFilterList.h"
#include "foundation/ui/FolderChooserWindow.h"
#include "foundation/ui/GtkSupport.h"
#include "foundation/ui/ModalHook.h"
#include "foundation/ui/NativePath.h"
#include "foundation/ui/ScreenPlace.h"
#include "foundation/util/WindowUtil.h"
#include "foundation/util/WxText.h"

namespace quillora {

namespace {

// Where the list of types is missing.
constexpr const char* kAllFilesFallback = "All Files(*.*)";

// "*.ext" matching the extension in any letter case: a camera's "PHOTO.JPG" is a JPEG file
// as much as "photo.jpg", and the toolkit compares names exactly.
std::string anyCasePattern(const std::string& pattern) {
  if (pattern.size() < 3 || pattern.compare(0, 2, "*.") != 0) return pattern;
  std::string result = "*.";
  for (size_t i = 2; i < pattern.size(); ++i) {
    const char c = pattern[i];
    const bool letter = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
    if (!letter && !(c >= '0' && c <= '9')) return pattern;  // only plain extensions
    if (!letter) {
      result += c;
      continue;
    }
    const char lower = static_cast<char>(c | 0x20), upper = static_cast<char>(c & ~0x20);
    result += std::string{'[', lower, upper, ']'};
  }
  return result;
}

// "*.*" matches every file where extensions are part of the file system's rules; here a
// file without a dot would be left out, so it becomes "*". An open dialog shows a file
// whatever the letter case of its extension.
wxString toolkitPatterns(const std::string& patterns, bool anyCase) {
  wxString joined;
  size_t start = 0;
  while (start <= patterns.size()) {
    size_t end = patterns.find(';', start);
    if (end == std::string::npos) end = patterns.size();
    std::string pattern = patterns.substr(start, end - start);
    if (pattern == "*.*")
      pattern = "*";
    else if (anyCase)
      pattern = anyCasePattern(pattern);
    if (!joined.empty()) joined += ';';
    joined += toWxString(pattern);
    start = end + 1;
  }
  return joined;
}

// The NUL-separated filter text as the toolkit's "description|patterns|..." wildcard.
wxString toolkitWildcard(const std::string& filterText, bool anyCase) {
  wxString wildcard;
  size_t position = 0;
  while (position < filterText.size() && filterText[position] != '\0') {
    const size_t descriptionEnd = filterText.find('\0', position);
    if (descriptionEnd == std::string::npos) break;
    const size_t patternsEnd = filterText.find('\0', descriptionEnd + 1);
    if (patternsEnd == std::string::npos) break;
    if (!wildcard.empty()) wildcard += '|';
    wildcard += toWxString(filterText.substr(position, descriptionEnd - position));
    wildcard += '|';
    wildcard +=
        toolkitPatterns(filterText.substr(descriptionEnd + 1, patternsEnd - descriptionEnd - 1), anyCase);
    position = patternsEnd + 1;
  }
  return wildcard;
}

std::string filterText(const FileDialogOptions& options) {
  if (options.filterList) return options.filterList->buildFilterString();
  std::string text = kAllFilesFallback;
  text += '\0';
  text += "*.*";
  text += '\0';
  text += '\0';
  return text;
}

}  // namespace

bool FileDialog::run(FileDialogResult& result, wxWindow* owner, const FileDialogOptions& options) {
  options_ = options;
  result = FileDialogResult{};
  if (kind_ != kSave && kind_ != kOpen && kind_ != kFolder) return false;

  if (owner) enableThreadWindows(owner, false);
  const bool chosen = kind_ == kFolder ? runFolderKind(result, owner) : runFileKind(result, owner);
  if (owner) enableThreadWindows(owner, true);
  if (!chosen) result = FileDialogResult{};
  result.success = chosen;
  return chosen;
}

bool FileDialog::runFileKind(FileDialogResult& result, wxWindow* owner) {
  // Without wxFD_CHANGE_DIR: the working folder stays where it is.
  long style = kind_ == kSave ? wxFD_SAVE | wxFD_OVERWRITE_PROMPT : wxFD_OPEN | wxFD_FILE_MUST_EXIST;
  if (kind_ == kOpen && options_.allowMultipleSelection) style |= wxFD_MULTIPLE;
  const wxString title =
      options_.title.empty() ? wxString(wxFileSelectorPromptStr) : toWxString(options_.title);

  std::vector<wxString> paths;
  {
    FileChooserWindow dialog(owner, title, toNativeWxString(options_.initialFolder),
                             toNativeWxString(options_.initialFileName),
                             toolkitWildcard(filterText(options_), kind_ == kOpen), style);
    dialog.SetFilterIndex(options_.filterIndex > 0 ? options_.filterIndex - 1 : 0);
    if (kind_ == kSave) {
      // The program's own replace box, titled as its other boxes are, asks instead of the
      // toolkit's untitled one; a file kept leaves the dialog open for another name.
      askBeforeReplacing(&dialog, [&dialog](const std::string& path) {
        const int answer = askReplaceExisting(PathString(path), &dialog, false);
        return answer == -1 || answer == FileReplaceDialog::kReplace;
      });
    }
    keepInWorkArea(&dialog);
    if (ModalHook::runSystemDialog(dialog) != wxID_OK) return false;
    paths = dialog.chosenPaths();
  }
  if (paths.empty()) return false;

  result.path = fromNativeWxString(paths.front());
  if (result.path.empty()) return false;
  if (kind_ == kSave && !options_.defaultExtension.empty() && result.path.getExtension(false).empty()) {
    result.path += "." + options_.defaultExtension;
    // The dialog asked about the name as typed; the file that will really be written is
    // asked about here, so that it is never replaced unasked.
    const int answer = askReplaceExisting(result.path, owner, false);
    if (answer != -1 && answer != FileReplaceDialog::kReplace) return false;
  }
  result.count = 1;
  for (size_t i = 1; i < paths.size(); ++i) {
    PathString more = fromNativeWxString(paths[i]);
    if (more.empty()) continue;
    result.morePaths.push_back(std::move(more));
    ++result.count;
  }
  return true;
}

bool FileDialog::runFolderKind(FileDialogResult& result, wxWindow* owner) {
  const wxString title =
      options_.title.empty() ? wxString(wxDirSelectorPromptStr) : toWxString(options_.title);
  wxString chosen;
  {
    FolderChooserWindow dialog(owner, title, toNativeWxString(options_.initialFolder),
                               wxDD_DEFAULT_STYLE | wxDD_DIR_MUST_EXIST);
    keepInWorkArea(&dialog);
    if (ModalHook::runSystemDialog(dialog) != wxID_OK) return false;
    chosen = dialog.chosenPath();
  }
  result.path = fromNativeWxString(chosen);
  if (result.path.empty()) return false;  // not a folder of the file system
  result.count = 1;
  return true;
}

}  // namespace quillora
