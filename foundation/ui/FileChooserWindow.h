#pragma once
#include <wx/filedlg.h>

#include <vector>

namespace quillora {

// The toolkit's file dialog as FileDialog runs it. A test answering it through ModalHook
// supplies the chosen paths here, since the toolkit's own answer comes from the user.
class FileChooserWindow : public wxFileDialog {
 public:
  using wxFileDialog::wxFileDialog;

  void answerPaths(std::vector<wxString> paths) {
    answered_ = std::move(paths);
    hasAnswer_ = true;
  }
  // The full paths chosen, the first one first.
  std::vector<wxString> chosenPaths() const {
    if (hasAnswer_) return answered_;
    if (!HasFlag(wxFD_MULTIPLE)) return {GetPath()};
    wxArrayString paths;
    GetPaths(paths);
    return std::vector<wxString>(paths.begin(), paths.end());
  }

 private:
  std::vector<wxString> answered_;
  bool hasAnswer_ = false;
};

}  // namespace quillora
