// Where panel controls stand, and the values their edits show and read back.
#include "engine/EffectPanelRows.h"

#include <charconv>
#include <cmath>
#include <limits>

#include "foundation/ui/Control.h"
#include "foundation/ui/EditField.h"

namespace quillora {

Rect EffectCommon::controlRect(const Control& control, int x, int y, int width) {
  return Rect{x, y, x + width, y + control.defaultHeight()};
}

void EffectCommon::showSeconds(EditField* edit, int32_t ms) {
  if (edit == nullptr) return;
  // Not printf: a decimal-comma locale would show "1,00", which reads back as 1.
  char text[48];
  const auto end = std::to_chars(text, text + sizeof text - 1, ms * 0.001, std::chars_format::fixed, 2).ptr;
  *end = '\0';
  edit->setText(text, true);
}

int32_t EffectCommon::readSeconds(const EditField* edit) {
  if (edit == nullptr) return 0;
  constexpr int32_t kMost = std::numeric_limits<int32_t>::max();
  const double ms = std::trunc(edit->getDouble() * 1000.0);
  if (!(ms > 0.0)) return 0;  // also NaN; the edit takes no sign
  if (ms >= static_cast<double>(kMost)) return kMost;
  return static_cast<int32_t>(ms);
}

void EffectCommon::showDecimal(EditField* edit, double value) {
  if (edit == nullptr) return;
  char text[400];
  const auto end = std::to_chars(text, text + sizeof text - 1, value, std::chars_format::fixed, 2);
  *(end.ec == std::errc() ? end.ptr : text) = '\0';
  edit->setText(text, true);
}

}  // namespace quillora
