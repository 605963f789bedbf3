// The program's dialog templates: styles, position and size in dialog units, caption,
// font size and the items in tab order ({class, id, text, x, y, width, height, style,
// extended style}). The dialog base builds toolkit windows from them.
#include "foundation/ui/DialogTemplate.h"
#include "foundation/ui/WindowMessage.h"
#include "foundation/ui/WindowStyles.h"

namespace quillora {

namespace {

constexpr uint32_t kChild = WS_CHILD | WS_VISIBLE;
constexpr uint32_t kModalDialog = DS_SETFONT | DS_MODALFRAME | DS_CENTER | WS_POPUP | WS_CAPTION | WS_SYSMENU;
constexpr uint32_t kPage = DS_SETFONT | DS_CONTROL | WS_CHILD;

// Template 9001: a settings dialog of every basic control kind, used by the foundation
// tests to check building, binding, keyboard handling and appearance.
constexpr DialogItemTemplate kControlSampleItems[] = {
    {"STATIC", IDC_STATIC, "&Name:", 7, 9, 40, 8, kChild | SS_LEFT},
    {"EDIT", 1001, "", 50, 7, 90, 14, kChild | WS_BORDER | WS_TABSTOP | ES_AUTOHSCROLL},
    {"STATIC", IDC_STATIC, "Size:", 7, 27, 40, 8, kChild | SS_LEFT},
    {"EDIT", 1002, "12", 50, 25, 40, 14, kChild | WS_BORDER | WS_TABSTOP | ES_RIGHT},
    {"STATIC", IDC_STATIC, "pt", 94, 27, 20, 8, kChild | SS_LEFT},
    {"STATIC", IDC_STATIC, "Font:", 7, 45, 40, 8, kChild | SS_LEFT},
    {"COMBOBOX", 1003, "", 50, 43, 90, 100, kChild | WS_TABSTOP | WS_VSCROLL | CBS_DROPDOWN},
    {"STATIC", IDC_STATIC, "Display:", 7, 63, 40, 8, kChild | SS_LEFT},
    {"COMBOBOX", 1004, "", 50, 61, 90, 100, kChild | WS_TABSTOP | WS_VSCROLL | CBS_DROPDOWNLIST},
    {"BUTTON", IDC_STATIC, "Alignment", 150, 4, 90, 56, kChild | BS_GROUPBOX},
    {"BUTTON", 1005, "&Left", 158, 16, 70, 10, kChild | WS_TABSTOP | WS_GROUP | BS_AUTORADIOBUTTON},
    {"BUTTON", 1006, "&Centre", 158, 30, 70, 10, kChild | BS_AUTORADIOBUTTON},
    {"BUTTON", 1007, "&Right", 158, 44, 70, 10, kChild | BS_AUTORADIOBUTTON},
    {"BUTTON", 1008, "&Loop the movie", 150, 64, 90, 10, kChild | WS_TABSTOP | WS_GROUP | BS_AUTOCHECKBOX},
    {"BUTTON", 1009, "Ask each time", 7, 82, 90, 10, kChild | WS_TABSTOP | BS_CHECKBOX},
    {"BUTTON", 1010, "Mixed", 7, 96, 90, 10, kChild | WS_TABSTOP | BS_AUTO3STATE},
    {"BUTTON", IDOK, "OK", 136, 96, 50, 14, kChild | WS_TABSTOP | WS_GROUP | BS_DEFPUSHBUTTON},
    {"BUTTON", IDCANCEL, "Cancel", 190, 96, 50, 14, kChild | WS_TABSTOP | BS_PUSHBUTTON},
};

// Template 9002: a page without frame, as the tab pages are.
constexpr DialogItemTemplate kPageSampleItems[] = {
    {"STATIC", IDC_STATIC, "Width:", 4, 6, 30, 8, kChild | SS_LEFT},
    {"EDIT", 1101, "550", 36, 4, 40, 14, kChild | WS_BORDER | WS_TABSTOP},
    {"BUTTON", 1102, "Apply", 80, 4, 40, 14, kChild | WS_TABSTOP | BS_PUSHBUTTON},
};

// Template 9003: names a window class that does not exist.
constexpr DialogItemTemplate kBrokenSampleItems[] = {
    {"BUTTON", IDOK, "OK", 4, 4, 40, 14, kChild | BS_DEFPUSHBUTTON},
    {"NoSuchClass", 1201, "", 4, 20, 40, 14, kChild},
};

const DialogTemplate kTemplates[] = {
    {9001, kModalDialog, 0, 0, 0, 247, 117, "Control Sample", 8, kControlSampleItems},
    {9002, kPage, 0, 0, 0, 130, 24, "", 8, kPageSampleItems},
    {9003, kModalDialog, 0, 0, 0, 60, 40, "Broken Sample", 8, kBrokenSampleItems},
};

}  // namespace

std::span<const DialogTemplate> dialogTemplateRows() {
  return kTemplates;
}

}  // namespace quillora
