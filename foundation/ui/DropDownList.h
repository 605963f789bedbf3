#pragma once
#include <cstdint>

#include "foundation/ui/ComboBox.h"

namespace quillora {

// A pick-only list (the effect panels' "Apply To:", "Display:" and "Fx Out:" lists, the
// effect lists, the pages' choice lists). Rows are not sorted. The result of the last add
// is kept as the last result.
class DropDownList : public ComboBox {
 public:
  // Fifty-four hyphens: an ordinary, selectable row.
  static constexpr const char* kSeparator = "------------------------------------------------------";

  ~DropDownList() override;

  // Builds nothing: a list is built with its drop height.
  bool create(Dialog* parent, int id, const Rect& rect, const char* caption) override;
  // The list with the rectangle's height plus the drop height as the room of its open
  // list.
  bool create(Dialog* parent, int id, const Rect& rect, const char* text, int dropHeight);

  // Appends a row; its index, -1 when the list refuses.
  int addString(const char* text);
  int addSeparator();
  // The string-table text (at most 255 characters); a missing string appends an empty
  // row.
  int addStringFromResource(uint32_t stringId);
  // The first row equal to the text ignoring case; -1 when none.
  int findStringExact(const char* text) const;
  // The selected row or -1; with a selection and a buffer that holds the row and its NUL,
  // the row's text is copied into it (else the buffer is left alone).
  int getSelection(char* buffer, int bufferSize) const;
  bool destroy() override;
};

}  // namespace quillora
