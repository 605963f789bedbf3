#pragma once
#include <string>
#include <vector>

#include "foundation/util/PathString.h"

class wxWindow;

namespace quillora {

class FileTypeFilterList;

// What the caller may set before a file dialog opens; everything is optional.
struct FileDialogOptions {
  // Appended to a saved name that has no extension ("swf", without the dot).
  std::string defaultExtension;
  // Not owned; without a list the filter is "All Files(*.*)".
  const FileTypeFilterList* filterList = nullptr;
  int filterIndex = 1;  // 1-based
  PathString initialFolder;
  PathString initialFileName;
  // The dialog's title (for the folder chooser, the text above the folders); the
  // system's own when empty.
  std::string title;
  bool allowMultipleSelection = false;
};

struct FileDialogResult {
  bool success = false;
  int count = 0;
  PathString path;                    // the first chosen path
  std::vector<PathString> morePaths;  // the others of a multiple selection
};

// An open, save or choose-folder dialog. Paths are in the file system's encoding.
class FileDialog {
 public:
  enum Kind : int { kSave = 0, kOpen = 1, kFolder = 3 };

  explicit FileDialog(int kind) : kind_(kind) {}
  static FileDialog makeSave() { return FileDialog(kSave); }
  static FileDialog makeOpen() { return FileDialog(kOpen); }
  static FileDialog makeFolder() { return FileDialog(kFolder); }

  // Runs the dialog modally; every window of the program is disabled meanwhile when an
  // owner is given. False (result flag false) on cancel, on a failure of the dialog, and
  // for a kind other than the three above, which shows nothing.
  bool run(FileDialogResult& result, wxWindow* owner, const FileDialogOptions& options);

  int kind() const { return kind_; }
  const FileDialogOptions& options() const { return options_; }

 private:
  bool runFileKind(FileDialogResult& result, wxWindow* owner);
  bool runFolderKind(FileDialogResult& result, wxWindow* owner);

  int kind_;
  FileDialogOptions options_;
};

}  // namespace quillora
