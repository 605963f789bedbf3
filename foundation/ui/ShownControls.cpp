/*
 * Turns what a control shows into a string and compares it with the one kept at the last note, so
 * a single comparison serves every kind of control. The strings are kept by the control's address.
 * Noting replaces the kept string, asking builds a fresh one and leaves the kept one alone, and
 * takeChange asks first and notes only on a change.
 */
#include "foundation/ui/ShownControls.h"

#include <algorithm>

#include "foundation/ui/CheckBox.h"
#include "foundation/ui/ColorButton.h"
#include "foundation/ui/ComboBox.h"
#include "foundation/ui/FontButton.h"
#include "foundation/ui/RadioButton.h"

namespace quillora {

std::string ShownControls::stateOf(const Control& control) {
  if (const auto* font = dynamic_cast<const FontButton*>(&control)) {
    const LogFont& f = font->font().logFont();
    std::string state;
    // The space after each number keeps neighbours apart: 1 and 23 differ from 12 and 3.
    for (int32_t field :
         {f.height, f.width, f.escapement, f.orientation, f.weight, int32_t{f.italic}, int32_t{f.underline},
          int32_t{f.strikeOut}, int32_t{f.charSet}, int32_t{f.outPrecision}, int32_t{f.clipPrecision},
          int32_t{f.quality}, int32_t{f.pitchAndFamily}})
      state += std::to_string(field) + ' ';
    return state + f.faceName.data();
  }
  if (const auto* color = dynamic_cast<const ColorButton*>(&control))
    return std::to_string(color->getColor());
  if (const auto* box = dynamic_cast<const CheckBox*>(&control)) return box->isChecked() ? "1" : "0";
  if (const auto* radio = dynamic_cast<const RadioButton*>(&control)) return radio->isChecked() ? "1" : "0";
  if (const auto* list = dynamic_cast<const ComboBox*>(&control)) return std::to_string(list->getCurSel());
  return control.getUtf8Text();
}

void ShownControls::note(const Control& control) {
  shown_[&control] = stateOf(control);
}

void ShownControls::note(std::initializer_list<const Control*> controls) {
  for (const Control* control : controls) note(*control);
}

bool ShownControls::changed(const Control& control) const {
  const auto shown = shown_.find(&control);
  return shown == shown_.end() || stateOf(control) != shown->second;
}

bool ShownControls::changed(std::initializer_list<const Control*> controls) const {
  // Stops at the first changed control; an empty list gives false.
  return std::any_of(controls.begin(), controls.end(), [this](const Control* c) { return changed(*c); });
}

bool ShownControls::takeChange(const Control& control) {
  if (!changed(control)) return false;
  // A second call gives false until the control shows something else.
  note(control);
  return true;
}

}  // namespace quillora
