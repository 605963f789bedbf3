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

// Template 227: the preferences, two pages in a tab control.
constexpr DialogItemTemplate kPreferencesItems[] = {
    {"SysTabControl32", 1070, "", 7, 7, 246, 136, kChild | WS_TABSTOP},
    {"BUTTON", 1071, "OK", 149, 150, 50, 14, kChild | WS_TABSTOP | WS_GROUP | BS_DEFPUSHBUTTON},
    {"BUTTON", 1072, "Cancel", 203, 150, 50, 14, kChild | WS_TABSTOP | BS_PUSHBUTTON},
};

// Template 229: the General page of the preferences.
constexpr DialogItemTemplate kGeneralPreferencesItems[] = {
    {"STATIC", IDC_STATIC, "Maximum projects in most-recently used list:", 6, 8, 156, 8, kChild | SS_LEFT},
    {"COMBOBOX", 1073, "", 166, 6, 40, 120, kChild | WS_TABSTOP | WS_VSCROLL | CBS_DROPDOWNLIST},
    {"STATIC", IDC_STATIC, "Default Font:", 6, 28, 60, 8, kChild | SS_LEFT},
    {"BUTTON", 1138, "", 70, 25, 150, 14, kChild | WS_TABSTOP | BS_PUSHBUTTON},
    {"BUTTON", 1177, "Use default system font chooser", 6, 46, 200, 10,
     kChild | WS_TABSTOP | BS_AUTOCHECKBOX},
    {"STATIC", IDC_STATIC, "FLA Compatibility:", 6, 66, 70, 8, kChild | SS_LEFT},
    {"COMBOBOX", 1195, "", 80, 64, 90, 60, kChild | WS_TABSTOP | WS_VSCROLL | CBS_DROPDOWNLIST},
};

// Template 230: the Updates page of the preferences.
constexpr DialogItemTemplate kUpdatesPreferencesItems[] = {
    {"BUTTON", 1075, "Automatically check for updates to the application", 6, 8, 220, 10,
     kChild | WS_TABSTOP | BS_AUTOCHECKBOX},
    {"BUTTON", 1076, "Check for updates now", 6, 26, 100, 14, kChild | WS_TABSTOP | BS_PUSHBUTTON},
};

const DialogTemplate kTemplates[] = {
    // 203, 204: the splash window and the about box; both size themselves to their
    // picture.
    {203, DS_SETFONT | DS_CENTER | WS_POPUP | WS_BORDER, 0, 0, 0, 240, 130, "", 8, {}},
    {204, kModalDialog, 0, 0, 0, 240, 130, "About Quillora", 8, {}},
    {227, kModalDialog, 0, 0, 0, 260, 171, "Quillora Preferences", 8, kPreferencesItems},
    {229, kPage, 0, 0, 0, 236, 112, "", 8, kGeneralPreferencesItems},
    {230, kPage, 0, 0, 0, 236, 112, "", 8, kUpdatesPreferencesItems},
    {9001, kModalDialog, 0, 0, 0, 247, 117, "Control Sample", 8, kControlSampleItems},
    {9002, kPage, 0, 0, 0, 130, 24, "", 8, kPageSampleItems},
    {9003, kModalDialog, 0, 0, 0, 60, 40, "Broken Sample", 8, kBrokenSampleItems},
};

}  // namespace

std::span<const DialogTemplate> dialogTemplateRows() {
  return kTemplates;
}

}  // namespace quillora
