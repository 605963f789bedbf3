#include "app/PanelNumberGuard.h"

#include <wx/app.h>
#include <wx/stattext.h>

#include <vector>

#include "foundation/ui/Control.h"
#include "foundation/ui/EditField.h"
#include "foundation/ui/MessageBox.h"
#include "foundation/ui/NumberText.h"
#include "foundation/util/WxIds.h"
#include "foundation/util/WxText.h"

namespace quillora {

namespace {

constexpr uint32_t kInvalidNumberCaption = 61441;
constexpr uint32_t kNotANumberText = 61565;
constexpr uint32_t kNotSecondsText = 61566;

std::string textOf(const Control& field) {
  std::string text(static_cast<size_t>(field.getTextLength()) + 1, '\0');
  text.resize(static_cast<size_t>(field.getText(text.data(), static_cast<int>(text.size()))));
  return text;
}

// The labels around the field: its row's caption, the label created just before it
// (without its colon), and its unit, a label created right after it.
struct FieldLabels {
  std::string caption;
  std::string unit;
};

FieldLabels labelsOf(wxWindow* field) {
  FieldLabels labels;
  wxWindow* parent = field->GetParent();
  if (!parent) return labels;
  wxStaticText* caption = nullptr;
  bool passed = false;
  for (wxWindow* child : parent->GetChildren()) {
    auto* text = dynamic_cast<wxStaticText*>(child);
    if (passed) {
      if (text) labels.unit = fromWxString(text->GetLabel());
      break;
    }
    if (child == field)
      passed = true;
    else if (text)
      caption = text;
  }
  if (caption) labels.caption = fromWxString(caption->GetLabel());
  std::string& shown = labels.caption;
  while (!shown.empty() && (shown.back() == ':' || shown.back() == ' ')) shown.pop_back();
  return labels;
}

// Times: the fields shown in seconds ("sec" after them: every Delay, most speeds) and the
// speeds shown without the unit. The ids do not tell: one effect's speed edit has the id
// of another's offset.
bool holdsSeconds(const FieldLabels& labels) {
  return labels.unit == "sec" || labels.caption == "Speed";
}

}  // namespace

void PanelNumberGuard::onCommand(wxWindow* panel, const WindowMessage& message) {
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
  const FieldLabels labels = labelsOf(window);
  const bool seconds = holdsSeconds(labels);
  if (holdsNumber(*field, true) && !(seconds && field->getDouble() < 0.0)) return;
  field->setText(before_.c_str(), true);
  wxWeakRef<wxWindow> owner(panel);
  wxWeakRef<wxWindow> edit(window);
  const std::string caption = labels.caption;
  // A modal box inside the focus change would fight the toolkit over the focus.
  wxTheApp->CallAfter([owner, edit, caption, seconds] {
    if (!owner) return;
    messageBoxFromStrings(owner.get(), MB_OK | MB_ICONEXCLAMATION, kInvalidNumberCaption,
                          seconds ? kNotSecondsText : kNotANumberText, caption.c_str());
    if (edit) edit->SetFocus();
  });
}

}  // namespace quillora
