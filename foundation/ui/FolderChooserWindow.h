#pragma once
#include <wx/dirdlg.h>

namespace quillora {

// The toolkit's folder dialog as FileDialog runs it; a test answering it through
// ModalHook supplies the chosen folder here.
class FolderChooserWindow : public wxDirDialog {
 public:
  using wxDirDialog::wxDirDialog;

  void answerPath(const wxString& path) {
    answered_ = path;
    hasAnswer_ = true;
  }
  wxString chosenPath() const { return hasAnswer_ ? answered_ : GetPath(); }

 private:
  wxString answered_;
  bool hasAnswer_ = false;
};

}  // namespace quillora
