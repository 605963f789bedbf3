#pragma once
#include <functional>

class wxDialog;

namespace quillora {

class Dialog;

// The one place where modal dialogs wait for the user, so that tests can answer them.
//
// Dialogs of the program (Dialog::doModal, Dialog::runModalSized) run a real modal loop;
// when a dialog answer is set it is called inside that loop once the dialog is shown and
// initialised, and may drive the controls and call Dialog::endDialog.
//
// System dialogs (colour, font, file dialogs, message boxes) are run through
// runSystemDialog; when a system answer is set it is called instead of showing the
// dialog and its return value is taken as the dialog's ShowModal result (wxID_OK,
// wxID_CANCEL, wxID_YES, ...). It may fill the dialog's data first (for example the
// colour of a wxColourDialog).
class ModalHook {
 public:
  using DialogAnswer = std::function<void(Dialog& dialog)>;
  using SystemAnswer = std::function<int(wxDialog& dialog)>;

  // An empty function removes the hook.
  static void setDialogAnswer(DialogAnswer answer);
  static void setSystemAnswer(SystemAnswer answer);
  static const DialogAnswer& dialogAnswer();

  // The system answer when one is set, else the dialog's own ShowModal.
  static int runSystemDialog(wxDialog& dialog);
};

}  // namespace quillora
