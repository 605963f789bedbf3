/*
 * Holds two replaceable callbacks: one answers system dialogs here, the other is handed out by
 * reference.
 */
#include "foundation/ui/ModalHook.h"

#include <wx/dialog.h>

namespace quillora {

namespace {

// Built on first call, so static initialisers elsewhere may already set it.
ModalHook::DialogAnswer& dialogHook() {
  static ModalHook::DialogAnswer answer;
  return answer;
}

ModalHook::SystemAnswer& systemHook() {
  static ModalHook::SystemAnswer answer;
  return answer;
}

}  // namespace

void ModalHook::setDialogAnswer(DialogAnswer answer) {
  dialogHook() = std::move(answer);
}

void ModalHook::setSystemAnswer(SystemAnswer answer) {
  systemHook() = std::move(answer);
}

const ModalHook::DialogAnswer& ModalHook::dialogAnswer() {
  return dialogHook();
}

int ModalHook::runSystemDialog(wxDialog& dialog) {
  // An empty function tests false, which leaves the dialog to run itself.
  if (const SystemAnswer& answer = systemHook()) return answer(dialog);
  return dialog.ShowModal();
}

}  // namespace quillora
