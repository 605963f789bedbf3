/*
 * Fills the pages of the publish settings dialog from one shared PublishSettings record and writes
 * the edits back. Each page attaches its controls when its window is made, load() copies the
 * record into them, and store() copies them back. OK and Publish both go through apply(), which
 * runs the two page checks before the first store, so a refused value leaves the pages unstored.
 * The choice to derive file names is the exception: a click on it changes the record at once.
 * Publish then hands the stored record to Publisher and leaves the dialog open.
 */
#include "publish/PublishSettingsDialog.h"

#include <wx/notebook.h>

#include "foundation/ui/FileDialog.h"
#include "foundation/ui/MessageBox.h"
#include "foundation/util/AppModule.h"
#include "publish/PublishSettings.h"
#include "publish/Publisher.h"

namespace quillora {

namespace {

constexpr int kFormatsTemplate = 231;
constexpr int kHtmlTemplate = 232;
constexpr int kQuickTimeTemplate = 233;
constexpr int kProjectorsTemplate = 260;

constexpr uint32_t kInvalidInputCaption = 61441;

// Formats page items, in the order SWF, HTML, Macintosh, Windows, QuickTime.
constexpr int kFolderLabelId = 1092;
constexpr int kBrowseId = 1081;
constexpr std::array<int, 5> kFormatIds = {1082, 1084, 1086, 1088, 1090};
// Index i means the same format in this array, in kFormatIds and kEmptyNameTexts, and in
// formatFlag, formatName and setFormatName. Index 1, for example, is HTML: check box 1084, name
// edit 1085, text 61458. A change of order has to be made in all of them.
constexpr std::array<int, 5> kNameIds = {1083, 1085, 1087, 1089, 1091};
constexpr std::array<uint32_t, 5> kEmptyNameTexts = {61457, 61458, 61459, 61460, 61461};
constexpr int kUseDefaultNamesId = 1179;

// Place of the QuickTime page in the list that PublishSettingsDialog::onInitDialog adds to the
// tabs, counted from 0: Formats 0, HTML 1, QuickTime 2. Moving a page there means changing this
// number.
constexpr int kQuickTimePageIndex = 2;
constexpr uint32_t kQuickTimeWidthText = 61560;
constexpr uint32_t kQuickTimeHeightText = 61561;

// A command message carries the control id in the low 16 bits of wParam and the notification in
// the next 16. With 0x00010445 the control is 0x445 (1093) and the result is 1, which is
// CBN_SELCHANGE.
int notificationCode(const WindowMessage& message) {
  return static_cast<int>((message.wParam >> 16) & 0xFFFF);
}

// Empties the list first, so filling it twice does not double the entries. The position of an
// entry is the value the pages load and store, so the order of the texts is part of the saved
// settings.
void fill(DropDownList& list, std::initializer_list<const char*> entries) {
  list.resetContent();
  for (const char* entry : entries) list.addString(entry);
}

// Points into the record itself, so the caller can read or set the flag through it. The index is
// not checked and must be 0 to 4.
bool* formatFlag(PublishSettings& s, size_t format) {
  bool* flags[] = {&s.publishSwf, &s.publishHtml, &s.publishMac, &s.publishWin, &s.publishQuickTime};
  return flags[format];
}

const std::string& formatName(const PublishSettings& s, size_t format) {
  switch (format) {
    case 0:
      return s.swfName();
    case 1:
      return s.htmlName();
    case 2:
      return s.hqxName();
    case 3:
      return s.exeName();
    default:
      return s.movName();
  }
}

// The setters cut a name to PublishSettings::kMaxNameLength bytes, so formatName can give back
// less than was passed here. An index above 3 sets the QuickTime name, as formatName reads it.
void setFormatName(PublishSettings& s, size_t format, const std::string& name) {
  switch (format) {
    case 0:
      s.setSwfFileName(name);
      break;
    case 1:
      s.setHtmlFileName(name);
      break;
    case 2:
      s.setHqxFileName(name);
      break;
    case 3:
      s.setExeFileName(name);
      break;
    default:
      s.setMovFileName(name);
      break;
  }
}

}  // namespace

// ---- Formats ----

bool PublishFormatsPage::onInitDialog() {
  attachControl(kFolderLabelId, folderLabel_);
  for (size_t i = 0; i < formats_.size(); ++i) {
    attachControl(kFormatIds[i], formats_[i]);
    attachControl(kNameIds[i], names_[i]);
  }
  attachControl(kUseDefaultNamesId, useDefaultNames_);
  return true;
}

// Needs the controls attached, so the dialog calls it after the page's window has been created.
void PublishFormatsPage::load() {
  // A working copy: Browse changes folder_ and the label, and the record gets the folder in
  // store().
  folder_ = settings_.outputFolder.toAbsolute();
  folderLabel_.setUtf8Text(folder_.str(), true);
  for (size_t i = 0; i < formats_.size(); ++i) {
    formats_[i].setChecked(*formatFlag(settings_, i), false);
    names_[i].setUtf8Text(formatName(settings_, i), false);
  }
  useDefaultNames_.setChecked(settings_.useDefaultNames(), false);
  // Comes before updateEnabling, which reads derived names from the record again, so the edits
  // show the names as they stand after this call.
  settings_.setUseDefaultNames(settings_.useDefaultNames());
  updateEnabling();
}

void PublishFormatsPage::updateEnabling() {
  const bool derived = useDefaultNames_.isChecked();
  for (size_t i = 0; i < formats_.size(); ++i) {
    // Derived names replace whatever the edit held. When names are not derived the text is left
    // alone, so typed names survive the ticking and unticking of formats.
    if (derived) names_[i].setUtf8Text(formatName(settings_, i), true);
    names_[i].enable(formats_[i].isChecked() && !derived);
  }
}

bool PublishFormatsPage::onCommand(int controlId, const WindowMessage& message) {
  // Edits send command messages too, with other codes such as EN_CHANGE; these are left unhandled.
  if (notificationCode(message) != BN_CLICKED) return false;
  if (controlId == kBrowseId) {
    FileDialog chooser = FileDialog::makeFolder();
    FileDialogOptions options;
    options.title = "Choose Publish Folder";
    options.initialFolder = folder_;
    FileDialogResult result;
    // A cancelled chooser or an empty result keeps the folder chosen before.
    if (chooser.run(result, window(), options) && !result.path.empty()) {
      folder_ = result.path;
      folderLabel_.setUtf8Text(folder_.str(), true);
    }
    return true;
  }
  if (controlId == kUseDefaultNamesId) {
    // Takes effect on the record at once, as the names shown must be the record's.
    settings_.setUseDefaultNames(useDefaultNames_.isChecked());
    updateEnabling();
    return true;
  }
  // Ticking a format changes just which name edits are usable; the record's flag follows in
  // store().
  for (int id : kFormatIds) {
    if (controlId == id) {
      updateEnabling();
      return true;
    }
  }
  return false;
}

// Stops at the first ticked format without a name, in format order, and shows that format's own
// text. An unticked format may have an empty name. Whether a name stays inside the output folder
// is decided later, when PublishSettings makes the path.
bool PublishFormatsPage::validate() {
  for (size_t i = 0; i < formats_.size(); ++i) {
    if (!formats_[i].isChecked()) continue;
    if (names_[i].getUtf8Text().empty()) {
      errorBoxFromStrings(window(), kInvalidInputCaption, kEmptyNameTexts[i]);
      return false;
    }
  }
  return true;
}

void PublishFormatsPage::store() {
  // Must come before the names: setting the folder rebuilds them, and with names not derived that
  // gives the fixed "Untitled" ones. Done after the loop below, it would wipe out what the user
  // typed.
  settings_.setOutputFolder(folder_);
  for (size_t i = 0; i < formats_.size(); ++i) *formatFlag(settings_, i) = formats_[i].isChecked();
  // File names are UTF-8, as the file system takes them.
  for (size_t i = 0; i < names_.size(); ++i) setFormatName(settings_, i, names_[i].getUtf8Text());
  settings_.setUseDefaultNames(useDefaultNames_.isChecked());
}

// ---- HTML ----

bool PublishHtmlPage::onInitDialog() {
  attachControl(1093, dimensions_);
  attachControl(1094, width_);
  attachControl(1095, height_);
  attachControl(1105, unit_);
  attachControl(1114, background_);
  attachControl(1096, paused_);
  attachControl(1097, loop_);
  attachControl(1098, displayMenu_);
  attachControl(1099, deviceFont_);
  attachControl(1100, quality_);
  attachControl(1101, windowMode_);
  attachControl(1102, htmlAlign_);
  attachControl(1103, scale_);
  attachControl(1104, flashAlign_);
  // The positions must agree with the HtmlSettings constants, as updateDimensions compares the
  // selected index with kMatchMovie and kPercent.
  fill(dimensions_, {"Match Movie", "Pixels", "Percent"});
  fill(quality_, {"Low", "Auto Low", "Auto High", "Medium", "High", "Best"});
  fill(windowMode_, {"Window", "Opaque Windowless", "Transparent Windowless"});
  fill(htmlAlign_, {"Default", "Left", "Right", "Top", "Bottom"});
  fill(scale_, {"Default (Show all)", "No border", "Exact fit"});
  fill(flashAlign_,
       {"Default", "Left", "Right", "Top", "Bottom", "Top Left", "Top Right", "Bottom Left", "Bottom Right"});
  return true;
}

void PublishHtmlPage::load() {
  const HtmlSettings& html = settings_.html;
  // Kept apart from the page's own size, so that choosing Match Movie can show the movie's size
  // without reading the record again.
  movieWidth_ = html.origWidth;
  movieHeight_ = html.origHeight;
  dimensions_.setCurSel(html.dimensionType);
  width_.setInt(html.width, false);
  height_.setInt(html.height, false);
  background_.setColor(html.bgColor, false);
  // The box asks the opposite of what the record holds: autoPlay true shows it unticked. store()
  // turns it round again.
  paused_.setChecked(!html.autoPlay, false);
  loop_.setChecked(html.loop, false);
  displayMenu_.setChecked(html.displayMenu, false);
  deviceFont_.setChecked(html.deviceFont, false);
  quality_.setCurSel(html.quality);
  windowMode_.setCurSel(html.windowMode);
  htmlAlign_.setCurSel(html.htmlAlign);
  scale_.setCurSel(html.scale);
  flashAlign_.setCurSel(html.flashAlign);
  updateDimensions();
}

// Leaving Match Movie does not bring an earlier size back: with a 550 by 400 movie, going to Match
// Movie and then to Pixels leaves 550 and 400 in the edits, now open to change.
void PublishHtmlPage::updateDimensions() {
  const int choice = dimensions_.getCurSel();
  if (choice == HtmlSettings::kMatchMovie) {
    width_.setInt(movieWidth_, true);
    height_.setInt(movieHeight_, true);
  }
  width_.enable(choice != HtmlSettings::kMatchMovie);
  height_.enable(choice != HtmlSettings::kMatchMovie);
  unit_.setText(choice == HtmlSettings::kPercent ? "percent" : "pixels", true);
}

bool PublishHtmlPage::onCommand(int controlId, const WindowMessage& message) {
  if (controlId == 1093 && notificationCode(message) == CBN_SELCHANGE) {
    updateDimensions();
    return true;
  }
  return false;
}

void PublishHtmlPage::store() {
  HtmlSettings& html = settings_.html;
  html.dimensionType = dimensions_.getCurSel();
  html.quality = quality_.getCurSel();
  html.windowMode = windowMode_.getCurSel();
  html.htmlAlign = htmlAlign_.getCurSel();
  html.scale = scale_.getCurSel();
  html.flashAlign = flashAlign_.getCurSel();
  // Under Match Movie the disabled edits show the movie's size, so that size is what gets stored.
  // Publisher matches the sizes again before it writes.
  html.width = width_.getInt();
  html.height = height_.getInt();
  html.bgColor = background_.getColor();
  html.autoPlay = !paused_.isChecked();
  html.loop = loop_.isChecked();
  html.displayMenu = displayMenu_.isChecked();
  html.deviceFont = deviceFont_.isChecked();
}

// ---- QuickTime ----

bool PublishQuickTimePage::onInitDialog() {
  attachControl(1106, width_);
  attachControl(1107, height_);
  attachControl(1113, matchMovie_);
  attachControl(1108, alpha_);
  attachControl(1109, controller_);
  attachControl(1110, loop_);
  attachControl(1111, paused_);
  attachControl(1112, flatten_);
  attachControl(1139, uncompressedVideo_);
  fill(alpha_, {"None", "Auto-Transparency"});
  fill(controller_, {"None", "Standard"});
  return true;
}

void PublishQuickTimePage::load() {
  const QuickTimeSettings& qt = settings_.quickTime;
  swfWidth_ = qt.swfWidth;
  swfHeight_ = qt.swfHeight;
  width_.setInt(qt.width, false);
  height_.setInt(qt.height, false);
  matchMovie_.setChecked(qt.matchMovieDimensions, false);
  alpha_.setCurSel(qt.alpha);
  controller_.setCurSel(qt.controller);
  loop_.setChecked(qt.loop, false);
  paused_.setChecked(qt.pausedAtStart, false);
  flatten_.setChecked(qt.flattenMovie, false);
  uncompressedVideo_.setChecked(qt.exportUncompressedVideo, false);
  // No video track can be made here: the choice can be taken back (a project file may
  // carry it) but never made.
  uncompressedVideo_.enable(qt.exportUncompressedVideo);
  // Runs after the box and the edits are set, as a ticked Match Movie overwrites the stored size
  // with the movie's.
  updateDimensions();
}

void PublishQuickTimePage::updateDimensions() {
  const bool match = matchMovie_.isChecked();
  if (match) {
    width_.setInt(swfWidth_, true);
    height_.setInt(swfHeight_, true);
  }
  width_.enable(!match);
  height_.enable(!match);
}

bool PublishQuickTimePage::onCommand(int controlId, const WindowMessage& message) {
  if (controlId == 1113 && notificationCode(message) == BN_CLICKED) {
    updateDimensions();
    return true;
  }
  return false;
}

bool PublishQuickTimePage::validate() {
  // The edits are disabled and show the movie's own size, which the user cannot correct here, so
  // the range is not applied.
  if (matchMovie_.isChecked()) return true;
  for (auto [field, textId] :
       {std::pair{&width_, kQuickTimeWidthText}, std::pair{&height_, kQuickTimeHeightText}}) {
    const int value = field->getInt();
    // Both limits are allowed values. Width is tested before height, so when both are out of range
    // the box names the width.
    if (value >= QuickTimeSettings::kMinSize && value <= QuickTimeSettings::kMaxSize) continue;
    messageBoxFromStrings(window(), MB_OK | MB_ICONEXCLAMATION, kInvalidInputCaption, textId,
                          QuickTimeSettings::kMinSize, QuickTimeSettings::kMaxSize);
    if (field->window()) field->window()->SetFocus();
    return false;
  }
  return true;
}

void PublishQuickTimePage::store() {
  QuickTimeSettings& qt = settings_.quickTime;
  qt.width = width_.getInt();
  qt.height = height_.getInt();
  qt.matchMovieDimensions = matchMovie_.isChecked();
  qt.exportUncompressedVideo = uncompressedVideo_.isChecked();
  qt.loop = loop_.isChecked();
  qt.pausedAtStart = paused_.isChecked();
  qt.flattenMovie = flatten_.isChecked();
  // The record keeps its own value of the disabled choice.
  qt.alpha = alpha_.getCurSel();
  qt.controller = controller_.getCurSel();
}

// ---- Projectors ----

bool PublishProjectorsPage::onInitDialog() {
  attachControl(1134, macFullscreen_);
  attachControl(1135, macAllowScale_);
  attachControl(1136, macShowMenu_);
  // The QuickTime page uses 1139 too. Each page is a window of its own, so an id has to be unique
  // just within its page.
  attachControl(1139, winFullscreen_);
  attachControl(1137, winAllowScale_);
  attachControl(1138, winShowMenu_);
  return true;
}

void PublishProjectorsPage::load() {
  macFullscreen_.setChecked(settings_.macProjector.fullscreen, false);
  macAllowScale_.setChecked(settings_.macProjector.allowScale, false);
  macShowMenu_.setChecked(settings_.macProjector.showMenu, false);
  winFullscreen_.setChecked(settings_.winProjector.fullscreen, false);
  winAllowScale_.setChecked(settings_.winProjector.allowScale, false);
  winShowMenu_.setChecked(settings_.winProjector.showMenu, false);
}

void PublishProjectorsPage::store() {
  settings_.macProjector.fullscreen = macFullscreen_.isChecked();
  settings_.macProjector.allowScale = macAllowScale_.isChecked();
  settings_.macProjector.showMenu = macShowMenu_.isChecked();
  settings_.winProjector.fullscreen = winFullscreen_.isChecked();
  settings_.winProjector.allowScale = winAllowScale_.isChecked();
  settings_.winProjector.showMenu = winShowMenu_.isChecked();
}

// ---- The dialog ----

PublishSettingsDialog::PublishSettingsDialog(PublishSettings& settings)
    : settings_(settings), formats_(settings), html_(settings), quickTime_(settings), projectors_(settings) {}

PublishSettingsDialog::~PublishSettingsDialog() {
  // The tabs hold the pages' windows; they are taken out before the pages destroy them,
  // so that the tabs, which the toolkit may delete later, never see a page twice.
  if (auto* notebook = dynamic_cast<wxNotebook*>(tabs_.window())) {
    while (notebook->GetPageCount() > 0) notebook->RemovePage(notebook->GetPageCount() - 1);
  }
  // RemovePage detaches a page without deleting its window, so the windows still exist here and
  // are destroyed by the pages that own them.
  projectors_.destroyWindow();
  quickTime_.destroyWindow();
  html_.destroyWindow();
  formats_.destroyWindow();
}

bool PublishSettingsDialog::onInitDialog() {
  attachControl(kTabsId, tabs_);
  const AppModule& module = AppModule::instance();
  struct Page {
    Dialog& page;
    int templateId;
    const char* title;
  };
  // The windows are created with this dialog as parent before the load() calls below, which need
  // attached controls. The order of this list is the order of the tabs.
  for (const Page& p : {Page{formats_, kFormatsTemplate, "Formats"}, Page{html_, kHtmlTemplate, "HTML"},
                        Page{quickTime_, kQuickTimeTemplate, "QuickTime"},
                        Page{projectors_, kProjectorsTemplate, "Projectors"}}) {
    if (p.page.createChild(module, p.templateId, window(), 0)) tabs_.addPage(p.page.window(), p.title);
  }
  formats_.load();
  html_.load();
  quickTime_.load();
  projectors_.load();
  tabs_.selectPage(0);
  return true;
}

bool PublishSettingsDialog::onNotify(uintptr_t controlId, NotifyHeader* header) {
  if (controlId == kTabsId && header != nullptr && header->code == TCN_SELCHANGE) {
    // TCN_SELCHANGE arrives once the selection has changed, so getCurSel already gives the new
    // tab.
    tabs_.selectPage(tabs_.getCurSel());
    return true;
  }
  return false;
}

// Both checks stand before the first store, so a QuickTime size out of range also keeps the
// Formats and HTML edits out of the record.
bool PublishSettingsDialog::apply() {
  if (!formats_.validate()) return false;
  if (!quickTime_.validate()) {
    // The faulty size may be on a tab that is not showing; this brings its page up after the error
    // box.
    tabs_.selectPage(kQuickTimePageIndex);
    return false;
  }
  formats_.store();
  html_.store();
  quickTime_.store();
  projectors_.store();
  return true;
}

bool PublishSettingsDialog::onCommand(int controlId, const WindowMessage& message) {
  if (notificationCode(message) != BN_CLICKED) return false;
  switch (controlId) {
    case kOkId:
      // A failed check keeps the dialog open for correction. The click counts as handled either
      // way.
      if (apply()) endDialog(kOkId);
      return true;
    case kPublishId:
      if (apply()) {
        Publisher publisher;
        // publish() also returns true when no format was selected or when the user kept every
        // existing file, so true does not mean that something was written.
        if (publisher.publish(settings_, window())) bringToTop();
      }
      return true;
    case kCancelId:
      // Nothing is stored here, but what an earlier Publish click stored stays in the record.
      endDialog(kCancelId);
      return true;
    default:
      return false;
  }
}

}  // namespace quillora
