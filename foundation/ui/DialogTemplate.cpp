/*
 * Finds a dialog template by scanning the rows; the first match wins.
 */
#include "foundation/ui/DialogTemplate.h"

namespace quillora {

const DialogTemplate* findDialogTemplate(int id) {
  for (const DialogTemplate& row : dialogTemplateRows()) {
    if (row.id == id) return &row;
  }
  return nullptr;
}

}  // namespace quillora
