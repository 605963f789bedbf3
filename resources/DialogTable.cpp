// The program's dialog templates: styles, position and size in dialog units, caption,
// font size and the items in tab order ({class, id, text, x, y, width, height, style,
// extended style}). The dialog base builds toolkit windows from them.
#include "foundation/ui/DialogTemplate.h"
#include "foundation/ui/WindowMessage.h"
#include "foundation/ui/WindowStyles.h"

namespace quillora {

namespace {

// Every item row in these templates builds its style on these two bits, directly or through a
// constant below. WS_CHILD places the control inside its dialog and WS_VISIBLE makes the template
// ask for it to be shown from the start. That holds for controls that share one place too: on the
// Actions page 1182 and 1183 both sit at 130, 101 and both are marked visible, so the choice
// between them has to be made at run time.
constexpr uint32_t kChild = WS_CHILD | WS_VISIBLE;
// Shared by the fixed-size dialogs. DS_CENTER is why their rows can leave x and y at 0, and the
// lack of WS_THICKFRAME means the user cannot resize them, so the item coordinates need no layout
// code. WS_SYSMENU gives the caption its close box, a way out besides the dialog's own buttons.
// DS_SETFONT says that the template names a font size, which in Win32 also sets the scale of
// dialog units.
constexpr uint32_t kModalDialog = DS_SETFONT | DS_MODALFRAME | DS_CENTER | WS_POPUP | WS_CAPTION | WS_SYSMENU;
// Style of a page that lives inside another window: no caption, border or system menu. In Win32,
// DS_CONTROL makes the page's controls part of the parent's keyboard navigation, so Tab can walk
// from the tabs into the page and out again; without it the page would behave as a separate
// dialog. WS_VISIBLE is left out, so several pages can be made for one tab control without all of
// them asking to be shown.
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
// ES_AUTOHSCROLL lets the text run on past the field's width; without it a single-line field stops
// taking letters once it is full, which matters for file names and addresses. ES_NUMBER is not
// set, so number fields accept letters as well and whoever reads them must check the text. The
// multi-line text field 1003 spells out its own style instead, because horizontal scrolling would
// turn off its word wrapping.
constexpr uint32_t kEdit = kChild | WS_BORDER | WS_TABSTOP | ES_AUTOHSCROLL;
// CBS_DROPDOWNLIST limits the user to the listed entries, which the templates do not contain: code
// has to fill each list. The height in an item row is, as in Win32, that of the box with its list
// open. So 1100 at y 94 with height 80 nominally reaches 174 although the next list starts at 112;
// closed, they do not overlap. Lowering such a height to fit the row spacing would leave no room
// for the entries.
constexpr uint32_t kList = kChild | WS_TABSTOP | WS_VSCROLL | CBS_DROPDOWNLIST;
// Labels have no WS_TABSTOP, so Tab passes them by. SS_LEFT wraps text at the item's width: a
// translated or longer caption needs a wider item, or a taller one as 1092 has with 18 units. It
// also reads "&" as the mark of an access key, which is why the label 1129 on the Document page
// uses SS_LEFTNOWORDWRAP and SS_NOPREFIX instead.
constexpr uint32_t kLabel = kChild | SS_LEFT;

// The tab control must stay large enough for the pages: they are 276 by 180, it is 286 by 196,
// which leaves 10 units across and 16 down for its border and row of tabs. It ends at y 203, the
// buttons run from 209 to 223, and the dialog is 230 high, so growing a page means moving all of
// these. OK and Cancel carry 1079 and 1080, not IDOK and IDCANCEL, and code handling them must use
// those ids.
constexpr DialogItemTemplate kPublishSettingsItems[] = {
    {"SysTabControl32", 1078, "", 7, 7, 286, 196, kChild | WS_TABSTOP},
    {"BUTTON", 1077, "Publish", 129, 209, 50, 14, kChild | WS_TABSTOP | BS_PUSHBUTTON},
    {"BUTTON", 1079, "OK", 185, 209, 50, 14, kChild | WS_TABSTOP | BS_DEFPUSHBUTTON},
    {"BUTTON", 1080, "Cancel", 241, 209, 50, 14, kChild | WS_TABSTOP | BS_PUSHBUTTON},
};

// Each format is a check box followed by its file name field, so Tab goes from one to the other,
// and the field's id is the box's plus one: 1082 and 1083 up to 1090 and 1091. Rows are 18 units
// apart. A field starts 2 units above its box because it is 14 high against 10, which puts both on
// the same middle line: 44 + 7 and 46 + 5 are both 51. The output path label has an id so that
// code can reach it.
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

// The single "pixels" label at y 16 stands between the width field at 6 and the height field at 24
// and serves both; it has its own id, so code can reach it, unlike the IDC_STATIC labels. Control
// ids are unique only within one template: 1101 and 1102 here are lists, but in template 9002 they
// are a field and a button. Look a control up from its own page, not by id across windows. The
// last list may reach past the page's 180 units, since that height counts only while it is open.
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

// The controls stand for the fields of QuickTimeSettings; swfWidth and swfHeight have none, as
// they follow the project's stage. The size fields take any text, so the range of 1 to 2880 has to
// be applied after reading them. The uncompressed video box starts disabled: it cannot be clicked
// or reached with Tab unless code enables it. Its id 1139 is also that of a box on the projectors
// page, so search for it from this page only.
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

// The ids do not follow the positions in both groups: the Macintosh boxes run 1134, 1135, 1136
// from the top, but the Windows ones run 1139, 1137, 1138. Bind each box by its own id; adding a
// fixed offset to the Macintosh id would mix up the Windows choices. The frames are plain group
// boxes without WS_TABSTOP, each listed before the boxes it surrounds, and the boxes are placed in
// page coordinates, so moving a frame does not move them.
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
    {"STATIC", IDC_STATIC, "Letters of:", 6, 86, 70, 8, kChild | SS_LEFT},
    {"COMBOBOX", 1198, "", 80, 84, 150, 120, kChild | WS_TABSTOP | WS_VSCROLL | CBS_DROPDOWNLIST},
};

// Template 230: the Updates page of the preferences.
constexpr DialogItemTemplate kUpdatesPreferencesItems[] = {
    {"BUTTON", 1075, "Automatically check for updates to the application", 6, 8, 220, 10,
     kChild | WS_TABSTOP | BS_AUTOCHECKBOX},
    {"BUTTON", 1076, "Check for updates now", 6, 26, 100, 14, kChild | WS_TABSTOP | BS_PUSHBUTTON},
};

// The main window's pages. List-view style bits: report, single selection, selection
// always shown.
constexpr uint32_t kItemList = kChild | WS_BORDER | WS_TABSTOP | 0x0001 | 0x0004 | 0x0008;
// An ordinary push button, not the one that Enter presses; a dialog's default button spells out
// BS_DEFPUSHBUTTON in its row instead. Several rows using this style have an empty caption, such
// as 1180, 1036 and 1008 on the Text page. Those faces show nothing until code gives them a
// picture, text or color.
constexpr uint32_t kButton = kChild | WS_TABSTOP | BS_PUSHBUTTON;
// BS_AUTORADIOBUTTON clears the other radio buttons of the same group when one is chosen, with no
// code needed. In Win32 a group runs in item order from one WS_GROUP item up to the next, so use
// this style for every choice after the first. Fields and labels in between do not end a group: on
// the Actions page the edit field 1041 sits between 1039 and 1040, which still exclude each other.
constexpr uint32_t kRadio = kChild | WS_TABSTOP | BS_AUTORADIOBUTTON;
// Starts a new group and thereby ends the one before. On the Text page 1016 opens the group 1016
// to 1018 and 1019 opens 1019 to 1021; without the bit on 1019, all six would form one group and
// picking from the second three would clear the first. When a choice is put in front of a group or
// rows are reordered, this style has to move to the new first button. A group's end can need a
// mark too: the list 1174 on the Actions page carries WS_GROUP after the loop choices.
constexpr uint32_t kFirstRadio = kRadio | WS_GROUP;

// Template 212: the Text page. The list and its buttons on top, the selected item's
// fields below.
constexpr DialogItemTemplate kTextPageItems[] = {
    {"SysListView32", 1000, "", 6, 6, 262, 84, kItemList},
    {"BUTTON", 1001, "Add", 274, 6, 50, 14, kButton},
    {"BUTTON", 1002, "Remove", 274, 22, 50, 14, kButton},
    {"BUTTON", 1011, "Preview", 274, 38, 50, 14, kButton},
    {"BUTTON", 1012, "Preview All", 274, 54, 50, 14, kButton},
    {"BUTTON", 1180, "", 274, 72, 24, 16, kButton},
    {"BUTTON", 1181, "", 300, 72, 24, 16, kButton},
    {"STATIC", 1140, "Text:", 6, 96, 40, 8, kLabel},
    {"EDIT", 1003, "", 6, 106, 180, 42,
     kChild | WS_BORDER | WS_TABSTOP | WS_VSCROLL | ES_MULTILINE | ES_AUTOVSCROLL | ES_WANTRETURN},
    {"STATIC", 1141, "Font:", 194, 96, 60, 8, kLabel},
    {"BUTTON", 1036, "", 194, 106, 130, 14, kButton},
    {"STATIC", 1142, "Color:", 194, 128, 24, 8, kLabel},
    {"BUTTON", 1008, "", 220, 126, 30, 14, kButton},
    {"STATIC", 1143, "Alpha:", 258, 128, 26, 8, kLabel},
    {"EDIT", 1058, "", 288, 126, 36, 14, kEdit},
    {"STATIC", 1144, "X:", 6, 158, 10, 8, kLabel},
    {"EDIT", 1022, "", 18, 156, 36, 14, kEdit},
    {"STATIC", 1145, "Y:", 60, 158, 10, 8, kLabel},
    {"EDIT", 1023, "", 72, 156, 36, 14, kEdit},
    {"BUTTON", 1024, "Align to document", 116, 158, 78, 10, kCheck},
    {"BUTTON", 1016, "", 6, 174, 26, 14, kFirstRadio},
    {"BUTTON", 1017, "", 32, 174, 26, 14, kRadio},
    {"BUTTON", 1018, "", 58, 174, 26, 14, kRadio},
    {"BUTTON", 1019, "", 96, 174, 26, 14, kFirstRadio},
    {"BUTTON", 1020, "", 122, 174, 26, 14, kRadio},
    {"BUTTON", 1021, "", 148, 174, 26, 14, kRadio},
    {"STATIC", 1146, "Tracking:", 6, 198, 34, 8, kLabel},
    {"EDIT", 1010, "", 42, 196, 36, 14, kEdit},
    {"STATIC", 1147, "Leading:", 86, 198, 32, 8, kLabel},
    {"EDIT", 1009, "", 120, 196, 36, 14, kEdit},
    {"STATIC", 1170, "Scale X:", 166, 198, 30, 8, kLabel},
    {"EDIT", 1168, "", 198, 196, 30, 14, kEdit},
    {"STATIC", 1171, "%", 230, 198, 8, 8, kLabel},
    {"STATIC", 1172, "Scale Y:", 244, 198, 30, 8, kLabel},
    {"EDIT", 1169, "", 276, 196, 30, 14, kEdit},
    {"STATIC", 1173, "%", 308, 198, 8, 8, kLabel},
    {"BUTTON", 1117, "Rotate", 6, 218, 38, 10, kFirstRadio},
    {"EDIT", 1119, "", 46, 216, 36, 14, kEdit},
    {"STATIC", 1148, "deg.", 84, 218, 18, 8, kLabel},
    {"BUTTON", 1118, "Skew", 110, 218, 32, 10, kRadio},
    {"EDIT", 1120, "", 144, 216, 36, 14, kEdit},
    {"EDIT", 1121, "", 184, 216, 36, 14, kEdit},
    {"STATIC", 1149, "deg.", 222, 218, 18, 8, kLabel},
    {"STATIC", 1150, "Start Time:", 6, 238, 40, 8, kLabel},
    {"EDIT", 1013, "", 46, 236, 40, 14, kEdit},
    {"STATIC", 1151, "sec.", 88, 238, 16, 8, kLabel},
    {"STATIC", 1152, "Duration:", 110, 238, 34, 8, kLabel},
    {"EDIT", 1014, "", 146, 236, 40, 14, kEdit},
    {"STATIC", 1153, "sec.", 188, 238, 16, 8, kLabel},
    {"BUTTON", 1167, "Start after previous", 210, 238, 100, 10, kCheck},
    {"BUTTON", 1069, "Play Once", 6, 258, 50, 10, kFirstRadio},
    {"BUTTON", 1065, "Loop", 60, 258, 30, 10, kRadio},
    {"EDIT", 1067, "", 92, 256, 30, 14, kEdit},
    {"BUTTON", 1066, "Play Forever", 130, 258, 60, 10, kRadio},
};

// Template 217: the Document page, the movie's own settings and its background.
constexpr DialogItemTemplate kDocumentPageItems[] = {
    {"BUTTON", IDC_STATIC, "Movie", 6, 4, 318, 64, kChild | BS_GROUPBOX},
    {"STATIC", IDC_STATIC, "Width:", 14, 18, 30, 8, kLabel},
    {"EDIT", 1060, "", 46, 16, 40, 14, kEdit},
    {"STATIC", IDC_STATIC, "Height:", 94, 18, 30, 8, kLabel},
    {"EDIT", 1042, "", 126, 16, 40, 14, kEdit},
    {"STATIC", IDC_STATIC, "Frame rate:", 176, 18, 42, 8, kLabel},
    {"EDIT", 1061, "", 220, 16, 30, 14, kEdit},
    {"STATIC", IDC_STATIC, "fps", 254, 18, 16, 8, kLabel},
    {"BUTTON", 1165, "Compress (Flash 6+)", 14, 36, 90, 10, kCheck},
    {"BUTTON", 1166, "Protect", 110, 36, 50, 10, kCheck},
    {"BUTTON", 1176, "Add Pad Frames", 166, 36, 80, 10, kCheck},
    {"STATIC", IDC_STATIC, "Background Color:", 14, 52, 64, 8, kLabel},
    {"BUTTON", 1059, "", 80, 50, 30, 14, kButton},
    {"BUTTON", IDC_STATIC, "Background Image", 6, 72, 318, 92, kChild | BS_GROUPBOX},
    {"BUTTON", 1132, "Image/Pattern:", 14, 86, 64, 10, kCheck},
    {"STATIC", 1129, "", 80, 87, 186, 8, kChild | SS_LEFTNOWORDWRAP | SS_NOPREFIX},
    {"BUTTON", 1123, "Browse...", 270, 84, 46, 14, kButton},
    {"STATIC", IDC_STATIC, "Export:", 14, 104, 30, 8, kLabel},
    {"COMBOBOX", 1178, "", 46, 102, 90, 80, kList},
    {"BUTTON", 1124, "Tile", 146, 104, 30, 10, kCheck},
    {"BUTTON", 1125, "Scale to fit document", 180, 104, 90, 10, kCheck},
    {"STATIC", IDC_STATIC, "Width:", 14, 124, 30, 8, kLabel},
    {"EDIT", 1126, "", 46, 122, 40, 14, kEdit},
    {"STATIC", IDC_STATIC, "Height:", 94, 124, 30, 8, kLabel},
    {"EDIT", 1127, "", 126, 122, 40, 14, kEdit},
    {"STATIC", IDC_STATIC, "X:", 176, 124, 10, 8, kLabel},
    {"EDIT", 1130, "", 188, 122, 36, 14, kEdit},
    {"STATIC", IDC_STATIC, "Y:", 232, 124, 10, 8, kLabel},
    {"EDIT", 1131, "", 244, 122, 36, 14, kEdit},
    {"STATIC", IDC_STATIC, "Quality:", 14, 144, 30, 8, kLabel},
    {"EDIT", 1128, "", 46, 142, 30, 14, kEdit},
    {"BUTTON", 1179, "Adjust for bitmap shift", 94, 144, 100, 10, kCheck},
};

// Template 211: the Actions page. The controls of a mouse or end action that only some
// targets need share one place: the custom target and "Settings..." never show together.
constexpr DialogItemTemplate kActionsPageItems[] = {
    {"BUTTON", IDC_STATIC, "Start", 6, 4, 156, 62, kChild | BS_GROUPBOX},
    {"BUTTON", 1038, "Play Automatically", 14, 16, 100, 10, kFirstRadio},
    {"BUTTON", 1039, "Play after Pause", 14, 31, 78, 10, kRadio},
    {"EDIT", 1041, "", 94, 29, 30, 14, kEdit},
    {"STATIC", IDC_STATIC, "sec.", 128, 31, 20, 8, kLabel},
    {"BUTTON", 1040, "Stop on First Frame", 14, 46, 100, 10, kRadio},
    {"BUTTON", IDC_STATIC, "Loop", 168, 4, 156, 62, kChild | BS_GROUPBOX},
    {"BUTTON", 1042, "Play Once", 176, 16, 70, 10, kFirstRadio},
    {"BUTTON", 1043, "Loop", 176, 31, 40, 10, kRadio},
    {"EDIT", 1045, "", 218, 29, 30, 14, kEdit},
    {"STATIC", IDC_STATIC, "times", 252, 31, 30, 8, kLabel},
    {"BUTTON", 1044, "Play Forever", 176, 46, 70, 10, kRadio},
    {"BUTTON", IDC_STATIC, "Mouse Actions", 6, 70, 318, 72, kChild | BS_GROUPBOX},
    {"COMBOBOX", 1174, "", 14, 82, 110, 80, kList | WS_GROUP},
    {"COMBOBOX", 1181, "", 130, 82, 80, 80, kList},
    {"STATIC", 1190, "Target:", 14, 103, 34, 8, kLabel},
    {"COMBOBOX", 1049, "", 50, 101, 76, 120, kList},
    {"EDIT", 1182, "", 130, 101, 80, 14, kEdit},
    {"BUTTON", 1183, "Settings...", 130, 101, 60, 14, kButton},
    {"BUTTON", 1179, "Expression", 216, 103, 56, 10, kCheck},
    {"STATIC", 1191, "URL/Path:", 14, 123, 34, 8, kLabel},
    {"EDIT", 1050, "", 50, 121, 160, 14, kEdit},
    {"BUTTON", 1184, "Expression", 216, 123, 56, 10, kCheck},
    {"BUTTON", IDC_STATIC, "End Action", 6, 146, 318, 72, kChild | BS_GROUPBOX},
    {"COMBOBOX", 1185, "", 14, 158, 110, 80, kList | WS_GROUP},
    {"STATIC", 1192, "Target:", 14, 179, 34, 8, kLabel},
    {"COMBOBOX", 1054, "", 50, 177, 76, 120, kList},
    {"EDIT", 1186, "", 130, 177, 80, 14, kEdit},
    {"BUTTON", 1187, "Settings...", 130, 177, 60, 14, kButton},
    {"BUTTON", 1188, "Expression", 216, 179, 56, 10, kCheck},
    {"STATIC", 1193, "URL/Path:", 14, 199, 34, 8, kLabel},
    {"EDIT", 1055, "", 50, 197, 160, 14, kEdit},
    {"BUTTON", 1189, "Expression", 216, 199, 56, 10, kCheck},
};

// Template 264: the pop-up window of a mouse or end action.
constexpr DialogItemTemplate kPopupSettingsItems[] = {
    {"STATIC", IDC_STATIC, "W:", 8, 10, 12, 8, kLabel},
    {"EDIT", 1194, "", 22, 8, 36, 14, kEdit},
    {"STATIC", IDC_STATIC, "H:", 66, 10, 12, 8, kLabel},
    {"EDIT", 1196, "", 80, 8, 36, 14, kEdit},
    {"STATIC", IDC_STATIC, "X:", 8, 28, 12, 8, kLabel},
    {"EDIT", 1195, "", 22, 26, 36, 14, kEdit},
    {"STATIC", IDC_STATIC, "Y:", 66, 28, 12, 8, kLabel},
    {"EDIT", 1197, "", 80, 26, 36, 14, kEdit},
    {"BUTTON", 1179, "Resizable", 8, 48, 70, 10, kCheck},
    {"BUTTON", 1180, "Scrollbar", 8, 60, 70, 10, kCheck},
    {"BUTTON", 1181, "Toolbar", 8, 72, 70, 10, kCheck},
    {"BUTTON", 1182, "Directory Bar", 8, 84, 70, 10, kCheck},
    {"BUTTON", 1183, "Status Bar", 84, 48, 70, 10, kCheck},
    {"BUTTON", 1184, "Location Bar", 84, 60, 70, 10, kCheck},
    {"BUTTON", 1185, "Menu Bar", 84, 72, 70, 10, kCheck},
    {"BUTTON", IDOK, "OK", 160, 8, 50, 14, kChild | WS_TABSTOP | WS_GROUP | BS_DEFPUSHBUTTON},
    {"BUTTON", IDCANCEL, "Cancel", 160, 26, 50, 14, kButton},
};

// The Effects window (210): the Auto Preview choice above the tree, which takes up what
// the window gains when resized.
constexpr uint32_t kToolWindow = DS_SETFONT | WS_POPUP | WS_CAPTION | WS_SYSMENU;
// The tree has buttons, lines and lines at the root.
constexpr uint32_t kEffectTree = kChild | WS_BORDER | WS_TABSTOP | 0x0001 | 0x0002 | 0x0004;
// The list and the tree share their right edge at 142 (56 + 86 and 4 + 138), and the tree ends at
// y 218, which leaves a margin of 4 inside the window's 146 by 222 units. Code that resizes the
// tree should keep those margins. The list's height of 60 reaches over the tree only while it is
// open. There is no OK or Cancel here, and the tree's entries have to be added by code.
constexpr DialogItemTemplate kEffectsItems[] = {
    {"STATIC", IDC_STATIC, "Auto Preview:", 4, 6, 50, 8, kLabel},
    {"COMBOBOX", 1116, "", 56, 4, 86, 60, kList},
    {"SysTreeView32", 1037, "", 4, 22, 138, 196, kEffectTree},
};

// Save Effect As (257).
constexpr DialogItemTemplate kSaveEffectAsItems[] = {
    {"STATIC", IDC_STATIC, "New Effect Name:", 8, 10, 64, 8, kLabel},
    {"EDIT", 1133, "", 74, 8, 120, 14, kEdit},
    {"BUTTON", IDOK, "Save", 90, 30, 50, 14, kChild | WS_TABSTOP | WS_GROUP | BS_DEFPUSHBUTTON},
    {"BUTTON", IDCANCEL, "Cancel", 144, 30, 50, 14, kButton},
};

// Template 201: the main window. The toolbar is made in code above the tab control,
// which holds the Text, Document and Actions pages.
constexpr DialogItemTemplate kMainWindowItems[] = {
    {"SysTabControl32", 1057, "", 2, 18, 336, 292, kChild | WS_TABSTOP},
};

// Each row gives id, style, extended style, x, y, width, height, caption, font size and items; {}
// means no items, so the window's content comes from code. An item array above is reached only
// through its row, so a new page needs both. Sizes must agree between rows: the main window's tab
// control is 336 by 292, and its largest page, 212, is 330 by 272. As dialog units scale with the
// font, changing an 8 resizes that whole window, and a page should keep the same font size as its
// parent.
const DialogTemplate kTemplates[] = {
    // 201: the main window, with menu 207. It can be maximised: a window manager that reads
    // the functions a window offers (xfwm4) would refuse it otherwise.
    {201, DS_SETFONT | WS_POPUP | WS_CAPTION | WS_SYSMENU | WS_MINIMIZEBOX | WS_MAXIMIZEBOX | WS_THICKFRAME,
     0, 0, 0, 340, 312, "Quillora", 8, kMainWindowItems},
    // 203, 204: the splash window and the about box; both size themselves to their
    // picture.
    {203, DS_SETFONT | DS_CENTER | WS_POPUP | WS_BORDER, 0, 0, 0, 240, 130, "", 8, {}},
    {204, kModalDialog, 0, 0, 0, 240, 130, "About Quillora", 8, {}},
    // 218: the preview tool window; the preview sizes it to the movie.
    {218,
     DS_SETFONT | WS_POPUP | WS_CAPTION | WS_SYSMENU | WS_THICKFRAME,
     0,
     0,
     0,
     200,
     150,
     "Preview",
     8,
     {}},
    // 210, 202: the Effects and FX Properties tool windows, kept over the main window that
    // owns them and out of the task bar; the effect panels are built in code inside 202.
    {210, kToolWindow | WS_THICKFRAME, WS_EX_TOOLWINDOW, 0, 0, 146, 222, "Effects", 8, kEffectsItems},
    {202, kToolWindow, WS_EX_TOOLWINDOW, 0, 0, 200, 200, "FX Properties", 8, {}},
    {257, kModalDialog, 0, 0, 0, 202, 52, "Save Effect As...", 8, kSaveEffectAsItems},
    {227, kModalDialog, 0, 0, 0, 260, 171, "Quillora Preferences", 8, kPreferencesItems},
    {229, kPage, 0, 0, 0, 236, 112, "", 8, kGeneralPreferencesItems},
    {230, kPage, 0, 0, 0, 236, 112, "", 8, kUpdatesPreferencesItems},
    {228, kModalDialog, 0, 0, 0, 300, 230, "Publish Settings", 8, kPublishSettingsItems},
    {231, kPage, 0, 0, 0, 276, 180, "", 8, kPublishFormatsItems},
    {232, kPage, 0, 0, 0, 276, 180, "", 8, kPublishHtmlItems},
    {233, kPage, 0, 0, 0, 276, 180, "", 8, kPublishQuickTimeItems},
    {260, kPage, 0, 0, 0, 276, 180, "", 8, kPublishProjectorsItems},
    {211, kPage, 0, 0, 0, 330, 222, "", 8, kActionsPageItems},
    {212, kPage, 0, 0, 0, 330, 272, "", 8, kTextPageItems},
    {217, kPage, 0, 0, 0, 330, 170, "", 8, kDocumentPageItems},
    {264, kModalDialog, 0, 0, 0, 218, 100, "Pop-Up Settings", 8, kPopupSettingsItems},
    {9001, kModalDialog, 0, 0, 0, 247, 117, "Control Sample", 8, kControlSampleItems},
    {9002, kPage, 0, 0, 0, 130, 24, "", 8, kPageSampleItems},
    {9003, kModalDialog, 0, 0, 0, 60, 40, "Broken Sample", 8, kBrokenSampleItems},
};

}  // namespace

// The only way out of this file's unnamed namespace. The caller gets a view of the table, not a
// copy: the rows live as long as the program, so the span may be kept, and they are const, so a
// change for one window has to be made on a copy or on the built window.
std::span<const DialogTemplate> dialogTemplateRows() {
  // The array converts to a span that takes its length from the array's type, so adding or
  // removing a row needs no count to be updated.
  return kTemplates;
}

}  // namespace quillora
