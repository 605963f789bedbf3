#pragma once
#include <cstdint>
#include <span>

namespace quillora {

// One item of a dialog template: a control with its window class, id, text, rectangle
// in dialog units and styles. The class names are the system's ("BUTTON", "EDIT",
// "STATIC", "COMBOBOX", "LISTBOX", "SCROLLBAR", "msctls_progress32", "SysListView32",
// "SysTreeView32", "SysTabControl32"); the kind inside a class comes from the style bits
// (BS_, ES_, SS_, CBS_ in WindowStyles.h). WS_CHILD is implied.
struct DialogItemTemplate {
  const char* className = "";
  int id = -1;  // IDC_STATIC for items the code never addresses
  const char* text = "";
  int x = 0;
  int y = 0;
  int width = 0;
  int height = 0;
  uint32_t style = 0;
  uint32_t extendedStyle = 0;
};

// A dialog template: the dialog's styles, position and client size in dialog units,
// caption, font and items in tab order. A template with WS_CHILD and without WS_POPUP
// makes a page (a child window of its owner); any other makes a top-level window.
struct DialogTemplate {
  int id = 0;
  uint32_t style = 0;
  uint32_t extendedStyle = 0;
  int x = 0;
  int y = 0;
  int width = 0;
  int height = 0;
  const char* caption = "";
  // Dialog units are measured on this font; the program's templates use the system's
  // dialog font at 8 points.
  int fontPointSize = 8;
  std::span<const DialogItemTemplate> items;
};

// The program's dialog templates, kept as data in resources/DialogTable.cpp.
std::span<const DialogTemplate> dialogTemplateRows();

// The template with the id; null when there is none.
const DialogTemplate* findDialogTemplate(int id);

}  // namespace quillora
