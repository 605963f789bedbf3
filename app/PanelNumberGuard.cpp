#include "app/PanelNumberGuard.h"

#include <wx/app.h>
#include <wx/stattext.h>

#include <array>
#include <vector>

#include "engine/EffectCommon.h"
#include "foundation/ui/Control.h"
#include "foundation/ui/EditField.h"
#include "foundation/ui/MessageBox.h"
#include "foundation/ui/NumberText.h"
#include "foundation/util/WxIds.h"
#include "foundation/util/WxText.h"

namespace quillora {

namespace {

constexpr uint32_t kInvalidInputCaption = 61441;
constexpr uint32_t kNotANumberText = 61565;
constexpr uint32_t kNotSecondsText = 61566;
// The panels' Delay edit and their common Speed edit.
constexpr std::array<int, 2> kSecondsFieldIds = {5904, EffectCommon::kSpeedEditId};

std::string textOf(const Control& field) {
  std::string text(static_cast<size_t>(field.getTextLength()) + 1, '\0');
  text.resize(static_cast<size_t>(field.getText(text.data(), static_cast<int>(text.size()))));
  return text;
}

// The caption of the field's row: the label created just before it, without its colon.
std::string rowCaption(wxWindow* field) {
  wxWindow* parent = field->GetParent();
  if (!parent) return {};
  wxStaticText* label = nullptr;
  for (wxWindow* child : parent->GetChildren()) {
    if (child == field) break;
    if (auto* text = dynamic_cast<wxStaticText*>(child)) label = text;
  }
  if (!label) return {};
  std::string caption = fromWxString(label->GetLabel());
  while (!caption.empty() && (caption.back() == ':' || caption.back() == ' ')) caption.pop_back();
  return caption;
}

}  // namespace

void PanelNumberGuard::onCommand(wxWindow* panel, int controlId, const WindowMessage& message) {
  const int code = hiWord(message.wParam);
  if (code != EN_SETFOCUS && code != EN_KILLFOCUS) return;
  auto* window = reinterpret_cast<wxWindow*>(message.lParam);
  auto* field = dynamic_cast<EditField*>(Control::fromWindow(window));
  if (!field) return;
  if (code == EN_SETFOCUS) {
    const std::string shown = textOf(*field);
    field_ = isNumberText(shown, true) ? window : nullptr;
    before_ = shown;
    return;
  }
  if (field_.get() != window) return;
  field_ = nullptr;
  bool seconds = false;
  for (int id : kSecondsFieldIds) seconds = seconds || controlId == id;
  if (holdsNumber(*field, true) && !(seconds && field->getDouble() < 0.0)) return;
  field->setText(before_.c_str(), true);
  wxWeakRef<wxWindow> owner(panel);
  wxWeakRef<wxWindow> edit(window);
  const std::string caption = rowCaption(window);
  // A modal box inside the focus change would fight the toolkit over the focus.
  wxTheApp->CallAfter([owner, edit, caption, seconds] {
    if (!owner) return;
    messageBoxFromStrings(owner.get(), MB_OK | MB_ICONEXCLAMATION, kInvalidInputCaption,
                          seconds ? kNotSecondsText : kNotANumberText, caption.c_str());
    if (edit) edit->SetFocus();
  });
}

}  // namespace quillora
