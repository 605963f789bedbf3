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

// The Publish Settings dialog (228) and its pages (231-233, 260), children of the tabs.
constexpr uint32_t kCheck = kChild | WS_TABSTOP | BS_AUTOCHECKBOX;
constexpr uint32_t kEdit = kChild | WS_BORDER | WS_TABSTOP | ES_AUTOHSCROLL;
constexpr uint32_t kList = kChild | WS_TABSTOP | WS_VSCROLL | CBS_DROPDOWNLIST;
constexpr uint32_t kLabel = kChild | SS_LEFT;

constexpr DialogItemTemplate kPublishSettingsItems[] = {
    {"SysTabControl32", 1078, "", 7, 7, 286, 196, kChild | WS_TABSTOP},
    {"BUTTON", 1077, "Publish", 129, 209, 50, 14, kChild | WS_TABSTOP | BS_PUSHBUTTON},
    {"BUTTON", 1079, "OK", 185, 209, 50, 14, kChild | WS_TABSTOP | BS_DEFPUSHBUTTON},
    {"BUTTON", 1080, "Cancel", 241, 209, 50, 14, kChild | WS_TABSTOP | BS_PUSHBUTTON},
};

constexpr DialogItemTemplate kPublishFormatsItems[] = {
    {"STATIC", 1092, "Please choose an output path...", 6, 8, 206, 18, kLabel},
    {"BUTTON", 1081, "Browse", 218, 6, 50, 14, kChild | WS_TABSTOP | BS_PUSHBUTTON},
    {"STATIC", IDC_STATIC, "Type:", 6, 32, 80, 8, kLabel},
    {"STATIC", IDC_STATIC, "Filename:", 120, 32, 80, 8, kLabel},
    {"BUTTON", 1082, "Flash (.swf)", 6, 46, 110, 10, kCheck},
    {"EDIT", 1083, "", 120, 44, 148, 14, kEdit},
    {"BUTTON", 1084, "HTML (.html)", 6, 64, 110, 10, kCheck},
    {"EDIT", 1085, "", 120, 62, 148, 14, kEdit},
    {"BUTTON", 1086, "Macintosh Projector", 6, 82, 110, 10, kCheck},
    {"EDIT", 1087, "", 120, 80, 148, 14, kEdit},
    {"BUTTON", 1088, "Windows Projector (.exe)", 6, 100, 110, 10, kCheck},
    {"EDIT", 1089, "", 120, 98, 148, 14, kEdit},
    {"BUTTON", 1090, "QuickTime (.mov)", 6, 118, 110, 10, kCheck},
    {"EDIT", 1091, "", 120, 116, 148, 14, kEdit},
    {"BUTTON", 1179, "Use default names", 120, 138, 148, 10, kCheck},
};

constexpr DialogItemTemplate kPublishHtmlItems[] = {
    {"STATIC", IDC_STATIC, "Dimensions:", 6, 8, 60, 8, kLabel},
    {"COMBOBOX", 1093, "", 70, 6, 80, 80, kList},
    {"STATIC", IDC_STATIC, "Width", 156, 8, 24, 8, kLabel},
    {"EDIT", 1094, "", 182, 6, 34, 14, kEdit},
    {"STATIC", IDC_STATIC, "Height", 156, 26, 24, 8, kLabel},
    {"EDIT", 1095, "", 182, 24, 34, 14, kEdit},
    {"STATIC", 1105, "pixels", 220, 16, 40, 8, kLabel},
    {"STATIC", IDC_STATIC, "Background Color:", 6, 46, 62, 8, kLabel},
    {"BUTTON", 1114, "", 70, 44, 30, 14, kChild | WS_TABSTOP | BS_PUSHBUTTON},
    {"BUTTON", 1096, "Paused at start", 6, 64, 80, 10, kCheck},
    {"BUTTON", 1097, "Loop", 90, 64, 50, 10, kCheck},
    {"BUTTON", 1098, "Display Menu", 6, 78, 80, 10, kCheck},
    {"BUTTON", 1099, "Device Font", 90, 78, 60, 10, kCheck},
    {"STATIC", IDC_STATIC, "Quality:", 6, 96, 60, 8, kLabel},
    {"COMBOBOX", 1100, "", 70, 94, 110, 80, kList},
    {"STATIC", IDC_STATIC, "Window Mode:", 6, 114, 60, 8, kLabel},
    {"COMBOBOX", 1101, "", 70, 112, 110, 80, kList},
    {"STATIC", IDC_STATIC, "HTML Alignment:", 6, 132, 60, 8, kLabel},
    {"COMBOBOX", 1102, "", 70, 130, 110, 80, kList},
    {"STATIC", IDC_STATIC, "Scale:", 6, 150, 60, 8, kLabel},
    {"COMBOBOX", 1103, "", 70, 148, 110, 80, kList},
    {"STATIC", IDC_STATIC, "Flash Alignment:", 6, 168, 60, 8, kLabel},
    {"COMBOBOX", 1104, "", 70, 166, 110, 100, kList},
};

constexpr DialogItemTemplate kPublishQuickTimeItems[] = {
    {"STATIC", IDC_STATIC, "Dimensions:", 6, 8, 50, 8, kLabel},
    {"STATIC", IDC_STATIC, "Width", 60, 8, 24, 8, kLabel},
    {"EDIT", 1106, "", 86, 6, 34, 14, kEdit},
    {"STATIC", IDC_STATIC, "Height", 126, 8, 24, 8, kLabel},
    {"EDIT", 1107, "", 152, 6, 34, 14, kEdit},
    {"BUTTON", 1113, "Match Movie", 194, 8, 70, 10, kCheck},
    {"STATIC", IDC_STATIC, "Alpha:", 6, 32, 50, 8, kLabel},
    {"COMBOBOX", 1108, "", 60, 30, 110, 60, kList},
    {"STATIC", IDC_STATIC, "Controller:", 6, 50, 50, 8, kLabel},
    {"COMBOBOX", 1109, "", 60, 48, 110, 60, kList},
    {"STATIC", IDC_STATIC, "Playback:", 6, 70, 50, 8, kLabel},
    {"BUTTON", 1110, "Loop", 60, 70, 100, 10, kCheck},
    {"BUTTON", 1111, "Paused at start", 60, 84, 100, 10, kCheck},
    {"STATIC", IDC_STATIC, "File:", 6, 104, 50, 8, kLabel},
    {"BUTTON", 1112, "Flatten (Make self-contained)", 60, 104, 150, 10, kCheck},
    {"BUTTON", 1139, "Export as uncompressed video", 60, 118, 150, 10, kCheck | WS_DISABLED},
};

constexpr DialogItemTemplate kPublishProjectorsItems[] = {
    {"BUTTON", IDC_STATIC, "Macintosh Projector", 6, 6, 264, 52, kChild | BS_GROUPBOX},
    {"BUTTON", 1134, "Fullscreen", 14, 20, 100, 10, kCheck},
    {"BUTTON", 1135, "Allow Scale", 14, 32, 100, 10, kCheck},
    {"BUTTON", 1136, "Show Menu", 14, 44, 100, 10, kCheck},
    {"BUTTON", IDC_STATIC, "Windows Projector", 6, 66, 264, 52, kChild | BS_GROUPBOX},
    {"BUTTON", 1139, "Fullscreen", 14, 80, 100, 10, kCheck},
    {"BUTTON", 1137, "Allow Scale", 14, 92, 100, 10, kCheck},
    {"BUTTON", 1138, "Show Menu", 14, 104, 100, 10, kCheck},
};

const DialogTemplate kTemplates[] = {
    {228, kModalDialog, 0, 0, 0, 300, 230, "Publish Settings", 8, kPublishSettingsItems},
    {231, kPage, 0, 0, 0, 276, 180, "", 8, kPublishFormatsItems},
    {232, kPage, 0, 0, 0, 276, 180, "", 8, kPublishHtmlItems},
    {233, kPage, 0, 0, 0, 276, 180, "", 8, kPublishQuickTimeItems},
    {260, kPage, 0, 0, 0, 276, 180, "", 8, kPublishProjectorsItems},
    {9001, kModalDialog, 0, 0, 0, 247, 117, "Control Sample", 8, kControlSampleItems},
    {9002, kPage, 0, 0, 0, 130, 24, "", 8, kPageSampleItems},
    {9003, kModalDialog, 0, 0, 0, 60, 40, "Broken Sample", 8, kBrokenSampleItems},
};

}  // namespace

std::span<const DialogTemplate> dialogTemplateRows() {
  return kTemplates;
}

}  // namespace quillora
