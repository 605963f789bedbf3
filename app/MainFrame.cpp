#include "app/MainFrame.h"

#include <wx/app.h>
#include <wx/bookctrl.h>
#include <wx/frame.h>
#include <wx/icon.h>
#include <wx/image.h>
#include <wx/menu.h>
#include <wx/mstream.h>
#include <wx/textentry.h>
#include <wx/weakref.h>

#include <algorithm>
#include <filesystem>
#include <memory>
#include <utility>

#include "app/AboutBox.h"
#include "app/KeptEffects.h"
#include "app/MappedPlace.h"
#include "app/Preferences.h"
#include "app/PreferencesDialog.h"
#include "app/ProgramIcon.h"
#include "app/ProjectLetters.h"
#include "app/SaveEffectAsDialog.h"
#include "app/SaveOverQuestion.h"
#include "app/SavedEffectsNotice.h"
#include "engine/EffectRegistry.h"
#include "engine/PublishMovieWriter.h"
#include "engine/TextEffect.h"
#include "engine/TextItem.h"
#include "fla/FlaFileWriter.h"
#include "foundation/ui/FileDialog.h"
#include "foundation/ui/FileTypeFilterList.h"
#include "foundation/ui/FontChooser.h"
#include "foundation/ui/GtkSupport.h"
#include "foundation/ui/HelpFile.h"
#include "foundation/ui/MessageBox.h"
#include "foundation/ui/ScreenPlace.h"
#include "foundation/ui/WaitCursor.h"
#include "foundation/ui/WindowFrame.h"
#include "foundation/ui/WindowKeys.h"
#include "foundation/util/AppModule.h"
#include "foundation/util/FileContents.h"
#include "foundation/util/MenuResource.h"
#include "foundation/util/ResourceData.h"
#include "foundation/util/StringTable.h"
#include "foundation/util/TextBuffer.h"
#include "foundation/util/WriteError.h"
#include "foundation/util/WxIds.h"
#include "foundation/util/WxText.h"
#include "foundation/xml/XmlNode.h"
#include "foundation/xml/XmlReader.h"
#include "foundation/xml/XmlWriter.h"
#include "publish/PublishSettingsDialog.h"
#include "publish/Publisher.h"

namespace quillora {

namespace {

constexpr uint32_t kErrorCaption = 61403;
constexpr uint32_t kMissingProjectText = 61413;
constexpr uint32_t kUnreadableXmlText = 61414;
constexpr uint32_t kNoProjectText = 61415;
constexpr uint32_t kCannotCreateText = 61416;
constexpr uint32_t kCannotWriteText = 61417;
constexpr uint32_t kSaveChangesCaption = 61468;
constexpr uint32_t kSaveChangesText = 61469;
constexpr uint32_t kCannotWriteFileText = 61533;
constexpr uint32_t kRecentProjectGoneText = 61710;

constexpr const char* kTitlePrefix = "Quillora: ";
constexpr const char* kUntitled = "Untitled";

// The toolbar's buttons: command and picture; a separator follows those marked.
struct ToolbarButton {
  int command;
  int image;
  bool separatorAfter;
};
constexpr ToolbarButton kToolbarButtons[] = {
    {MainFrame::kNewProject, 0, false},
    {MainFrame::kOpenProject, 1, false},
    {MainFrame::kSaveProject, 2, true},
    {MainFrame::kShowEffects, 3, false},
    {MainFrame::kShowEffectProperties, 4, true},
    {MainFrame::kPreviewAll, 5, false},
    {MainFrame::kPreviewText, 6, true},
    {MainFrame::kExportSwf, 7, false},
    {MainFrame::kExportFla, 8, true},
    {MainFrame::kHelp, 9, false},
};

// The tooltip text of each toolbar command.
constexpr std::pair<int, uint32_t> kToolTips[] = {
    {MainFrame::kNewProject, 61430},
    {MainFrame::kOpenProject, 61431},
    {MainFrame::kSaveProject, 61432},
    {MainFrame::kShowEffects, 61433},
    {MainFrame::kShowEffectProperties, 61434},
    {MainFrame::kPreviewAll, 61435},
    {MainFrame::kPreviewText, 61436},
    {MainFrame::kExportSwf, 61437},
    {MainFrame::kExportFla, 61438},
    {MainFrame::kHelp, 61439},
};

// The save and open dialogs of one file kind: the pattern, then "All Files".
FileTypeFilterList filtersFor(std::string_view description, std::string_view pattern) {
  FileTypeFilterList filters;
  const std::string_view patterns[] = {pattern};
  filters.addGroup(description, patterns, 1000);
  filters.addAllFiles(1000);
  return filters;
}

FileTypeFilterList projectFilters() {
  return filtersFor("Quillora Project (*.qlp)", "*.qlp");
}

// The dialog is titled by the command that opened it; without a folder it opens in the
// working folder.
bool chooseFile(FileDialog dialog, wxWindow* owner, const char* title, const char* fileName,
                const char* extension, const FileTypeFilterList& filters, PathString& chosen,
                const PathString& folder = PathString()) {
  FileDialogOptions options;
  options.title = title;
  options.initialFolder = folder;
  options.defaultExtension = extension;
  options.filterList = &filters;
  if (fileName) options.initialFileName = fileName;
  FileDialogResult result;
  if (!dialog.run(result, owner, options) || !result.success || result.path.empty()) return false;
  chosen = result.path;
  return true;
}

// A path made absolute against the current folder, as one typed or given on the command
// line is meant.
PathString absoluteFromCurrentFolder(const PathString& path) {
  if (path.empty()) return path;
  std::error_code error;
  const std::filesystem::path absolute = std::filesystem::absolute(path.str(), error);
  if (error) return path;
  return PathString(absolute.lexically_normal().string());
}

// The first child of the element with exactly that name.
bool firstChildNamed(const XmlNode& element, const char* name, XmlNode& out) {
  XmlNode children;
  if (!element.getChildNodes(children)) return false;
  for (int i = 0; i < children.getLength(); ++i) {
    if (children.getItem(i, out) && out.name() == name) return true;
  }
  return false;
}

// The attributes of a project that hold file names, which are no text: letters are read
// and written in the code page only in the others.
std::vector<std::string_view> projectFileNameAttributes() {
  std::vector<std::string_view> names(std::begin(TextDocument::kFileNameAttributes),
                                      std::end(TextDocument::kFileNameAttributes));
  names.insert(names.end(), std::begin(PublishSettings::kFileNameAttributes),
               std::end(PublishSettings::kFileNameAttributes));
  return names;
}

// Moves a window that reaches beyond the work area of its display (or lies on none) back
// inside it: a place stored on another screen, or by a window that followed another off
// the edge, would leave the window where nobody finds it.
void keepOnScreen(Dialog& dialog) {
  if (!dialog.window()) return;
  int x = 0, y = 0, width = 0, height = 0;
  dialog.getPosition(x, y);
  dialog.getSize(width, height);
  const wxPoint place = placeInWorkArea(wxRect(x, y, width, height));
  if (place != wxPoint(x, y)) dialog.setPosition(place.x, place.y);
}

// The place and size of the window's frame to store: as the window manager drew it, where
// it is on the screen, else as the toolkit has it; maximised, the frame it is restored to.
wxRect frameToStore(const Dialog& dialog, const NormalFrame& normal) {
  wxRect frame, onScreen, inside;
  if (normal.restoredRect(frame)) return frame;
  dialog.getPosition(frame.x, frame.y);
  if (dialog.window() && dialog.window()->IsShown() &&
      frameRectOnScreen(dialog.window(), onScreen, &inside) && onScreen.Contains(inside))
    frame.SetSize(onScreen.GetSize());
  else
    dialog.getSize(frame.width, frame.height);
  return frame;
}

}  // namespace

MainFrame::MainFrame() : preview_(document_, previewWindow_) {
  effectsWindow_.setHost(this);
  textPage_.setHost(this);
  publishSettings_.setSwfWriter(&writeMovieCallback, &document_);
  preview_.applyPages = [this] { return applyPages(); };
  preview_.selectedTextItem = [this] { return textPage_.selectedIndex(); };
  document_.setFlaFailureReporter(nullptr);
}

MainFrame::~MainFrame() {
  playerStarter_.cancel();
  connectDocumentSignals(false);
  // The tab control lists the pages' windows, which the pages destroy themselves.
  if (auto* book = dynamic_cast<wxBookCtrlBase*>(tabs_.window())) {
    while (book->GetPageCount() > 0) book->RemovePage(0);
  }
  // The properties window's panel belongs to a registry effect; nothing may show one
  // again while the windows go.
  textPage_.setHost(nullptr);
  effectsWindow_.setHost(nullptr);
  effectsWindow_.fxProperties().shownChanged.setEnabled(false);
  effectsWindow_.fxProperties().showEffect(nullptr);
  textPage_.destroyWindow();
  documentPage_.destroyWindow();
  actionsPage_.destroyWindow();
  effectsWindow_.destroyWindow();
  previewWindow_.destroyWindow();
  destroyWindow();
  // The tree's effects belong to the registry: it goes once nothing shows them.
  EffectRegistry::instance().clear();
}

bool MainFrame::create(const AppModule& module) {
  if (!createChild(module, kTemplateId, nullptr, 0)) return false;
  nextShowAtStart(window());
  show(true);
  playerStarter_.startWhenOnScreen(window());
  // Over the main window, once it is there to stand on, and from the event loop rather
  // than from inside the toolkit's report of the mapping.
  if (!effectsWindow_.filesNotListed().empty()) {
    whenMapped(window(), [this] {
      window()->CallAfter([this] { tellSavedEffectsNotListed(window(), effectsWindow_.filesNotListed()); });
    });
  }
  return true;
}

bool MainFrame::onInitDialog() {
  const AppModule& module = AppModule::instance();
  auto* frame = dynamic_cast<wxFrame*>(window());
  setProgramIcon(window());
  const Preferences& settings = preferences();
  TextItem::setDefaultFont(settings.defaultFont);
  setUseSystemFontChooser(settings.useSystemFontChooser);
  setTitle(nullptr);
  if (frame) {
    if (wxMenuBar* bar = loadMenuBar(kMenuId)) frame->SetMenuBar(bar);
    frame->Bind(wxEVT_MENU, &MainFrame::onMenu, this);
    frame->Bind(wxEVT_ICONIZE, &MainFrame::onMinimise, this);
  }
  buildToolbar();

  attachControl(kTabsId, tabs_);
  textPage_.createModeless(module, TextPage::kTemplateId, window(), 0);
  documentPage_.createModeless(module, DocumentPage::kTemplateId, window(), 0);
  actionsPage_.createModeless(module, ActionsPage::kTemplateId, window(), 0);
  fitLayout();
  tabs_.addPage(textPage_.window(), "Text");
  tabs_.addPage(documentPage_.window(), "Document");
  tabs_.addPage(actionsPage_.window(), "Actions");
  tabs_.selectPage(0);

  EffectRegistry& registry = EffectRegistry::instance();
  registry.clear();
  registry.build();
  effectsWindow_.create(module, window());
  // The effect commands work on the effect shown, whether the person chose it in the tree
  // or a click on a text item showed that item's effect.
  effectsWindow_.fxProperties().shownChanged.addListener(
      [this](Signal::Value shown) { enableEffectCommands(reinterpret_cast<const TextEffect*>(shown)); });
  preview_.owner = window();
  previewWindow_.create(module, window());

  if (frame && frame->GetMenuBar()) {
    recentProjects_.attach(frame->GetMenuBar()->GetMenu(0), kRecentMenuPosition, kRecentSubmenuId,
                           RecentProjectsMenu::kFirstCommandId);
    recentProjects_.loadFrom(settings.recentProjects);
    recentProjects_.rebuild();
  }
  // Until an effect is shown the effect commands have nothing to work on.
  enableEffectCommands(effectsWindow_.fxProperties().shownEffect());

  placeWindows();
  loadPages();
  connectDocumentSignals(true);

  // The designed layout, which enlarging the window grows and nothing shrinks.
  const wxSize client = window()->GetClientSize();
  clientRect_ = Rect{0, 0, client.x, client.y};
  if (tabs_.window()) {
    const wxSize tabClient = tabs_.window()->GetSize();
    tabRect_ = Rect{0, 0, tabClient.x, tabClient.y};
  }
  textPage_.getWindowRect(textPageRect_);
  // The tab control lays every page out at the largest one's size, the text page too.
  if (fittedPageSize_.x > textPageRect_.width() || fittedPageSize_.y > textPageRect_.height())
    textPageRect_ = Rect{0, 0, std::max(fittedPageSize_.x, textPageRect_.width()),
                         std::max(fittedPageSize_.y, textPageRect_.height())};
  // The designed size is the smallest: a stored smaller size would clip the pages.
  keepDesignedSizeAsLeast();
  // wxWidgets tells the window manager the least size less the frame as it last heard of
  // it: a frame drawn anew (none while openbox has the window maximised) is counted again
  // once wxWidgets has heard of it, or openbox restored the window larger by its borders.
  wxWeakRef<wxWindow> self(window());
  onToolkitEvent(window(), "property-notify-event", [self] {
    if (auto* main = self ? dynamic_cast<MainFrame*>(Dialog::fromWindow(self.get())) : nullptr)
      main->keepDesignedSizeAsLeast();
  });
  setSize(settings.mainWindowWidth, settings.mainWindowHeight);
  keepFrameSizeOnceMapped(window(), wxSize(settings.mainWindowWidth, settings.mainWindowHeight),
                          wxSize(clientRect_.width(), clientRect_.height()));
  keepOnScreen(*this);
  makeRoomForMainWindow();
  showWindowsInPlace();
  const wxSize resized = window()->GetClientSize();
  onSize(static_cast<unsigned>(resized.x), static_cast<unsigned>(resized.y));
  return true;
}

bool MainFrame::onActivate(bool active) {
  // The keys start in the shown page, not on the tabs the window's first control: the
  // toolkit draws every control of every page again each time the tabs gain or lose the
  // keys with the window (a tenth of a second of a busy processor), which a Preview that
  // takes the keys would cost at each preview.
  auto* book = dynamic_cast<wxBookCtrlBase*>(tabs_.window());
  if (active && book && !keysPlacedAtStart_) {
    keysPlacedAtStart_ = true;
    wxWindow* page = book->GetCurrentPage();
    if (page && wxWindow::FindFocus() == book) page->SetFocus();
  }
  return Dialog::onActivate(active);
}

void MainFrame::keepDesignedSizeAsLeast() {
  // The least size counts the frame around the inside: the menu bar and the window
  // manager's borders, which are known only once the window manager has framed the
  // window. Taken once before that, the window could be dragged a title bar's height
  // smaller than its controls.
  const wxSize frame = window()->GetSize() - window()->GetClientSize();
  const wxSize least(clientRect_.width() + frame.x, clientRect_.height() + frame.y);
  if (window()->GetMinSize() != least) window()->SetMinSize(least);
}

void MainFrame::fitLayout() {
  auto* book = dynamic_cast<wxBookCtrlBase*>(tabs_.window());
  if (!book || !textPage_.window()) return;
  // The tab control holds the largest page at its fitted size, which depends on the
  // desktop's dialog font; the window takes the tab control below the toolbar with a
  // small margin.
  constexpr int kMargin = 3;
  const int top = (toolbar_.window() ? toolbar_.window()->GetRect().GetBottom() + 1 : 0) + kMargin;
  wxSize largest = textPage_.window()->GetSize();
  for (wxWindow* page : {documentPage_.window(), actionsPage_.window()}) {
    if (page) largest.IncTo(page->GetSize());
  }
  fittedPageSize_ = largest;
  const wxSize tabSize = book->CalcSizeFromPage(largest);
  book->SetSize(kMargin, top, tabSize.x, tabSize.y);
  window()->SetClientSize(tabSize.x + 2 * kMargin, top + tabSize.y + kMargin);
}

void MainFrame::makeRoomForMainWindow() {
  // Tool windows stored beside a main window that had to grow to its designed size move
  // right of its new edge, so that they don't cover it.
  const Preferences& settings = preferences();
  const int grown = getWidth() - settings.mainWindowWidth;
  if (grown <= 0) return;
  const int storedRight = settings.mainWindowX + settings.mainWindowWidth;
  // Both places are taken first: the properties window follows the Effects window when it
  // is snapped to it.
  Dialog* tools[] = {&effectsWindow_, &effectsWindow_.fxProperties()};
  wxPoint places[2];
  for (int i = 0; i < 2; ++i) tools[i]->getPosition(places[i].x, places[i].y);
  for (int i = 0; i < 2; ++i) {
    if (tools[i]->window() && places[i].x >= storedRight - kToolWindowOverlap &&
        places[i].x < storedRight + grown)
      tools[i]->setPosition(storedRight + grown + std::max(0, places[i].x - storedRight), places[i].y);
  }
}

void MainFrame::buildToolbar() {
  if (!toolbar_.create(window(), kToolbarId, TBSTYLE_TOOLTIPS | TBSTYLE_FLAT)) return;
  toolbar_.addBitmap(10, kToolbarBitmapId);
  for (const ToolbarButton& button : kToolbarButtons) {
    toolbar_.addButton(button.command, button.image, TBSTYLE_BUTTON, TBSTATE_ENABLED);
    if (button.separatorAfter) toolbar_.addSeparator();
  }
}

void MainFrame::placeWindows() {
  const Preferences& settings = preferences();
  normalMainFrame_.watch(window());
  normalEffectsFrame_.watch(effectsWindow_.window());
  setPosition(settings.mainWindowX, settings.mainWindowY);
  effectsWindow_.setPosition(settings.effectsWindowX, settings.effectsWindowY);
  effectsWindow_.setSize(settings.effectsWindowWidth, settings.effectsWindowHeight);
  keepFrameSizeOnceMapped(effectsWindow_.window(),
                          wxSize(settings.effectsWindowWidth, settings.effectsWindowHeight));
  FxPropertiesWindow& properties = effectsWindow_.fxProperties();
  properties.setPosition(settings.fxPropertiesWindowX, settings.fxPropertiesWindowY);
  previewWindow_.setPosition(settings.previewWindowX, settings.previewWindowY);
  keepOnScreen(previewWindow_);
}

void MainFrame::showToolWindow(Dialog& tool) {
  if (!tool.window()) return;
  keepOnScreen(tool);
  // A tool window minimised by itself has no task bar entry: the menu brings it back. One
  // that was closed is only shown: the toolkit would take it for a window on the screen.
  auto* top = dynamic_cast<wxTopLevelWindow*>(tool.window());
  const bool minimised = top && top->IsShown() && top->IsIconized();
  tool.show(true);
  if (minimised) top->Iconize(false);
  tool.bringToTop();
}

void MainFrame::showWindowsInPlace() {
  keepPlaceOnceMapped(window());
  // Where the main window is put, which the window manager may place elsewhere first.
  wxPoint place;
  getPosition(place.x, place.y);
  // The tool windows come once the main window is on the screen: a window manager takes a
  // window shown before the window it belongs to for an ordinary one, which the main
  // window then covers.
  whenMapped(window(), [this, place] { showToolWindowsInPlace(place); });
}

void MainFrame::placeToolWindowsBeside(wxPoint mainPlace) {
  // The default places stand beside a main window of the default width in another
  // system's frame. The frame the window manager put around the main window, borders
  // included, is known once it is on the screen: the tool windows stand at its right edge,
  // FX Properties below the Effects window's frame, which is known once that is framed.
  const Preferences& settings = preferences();
  WindowFrame measure;
  wxRect frame;
  const int right = measure.rectOnScreen(window(), frame) ? frame.GetRight() + 1 : mainPlace.x + getWidth();
  effectsWindow_.setPosition(right, settings.effectsWindowY);
  FxPropertiesWindow& properties = effectsWindow_.fxProperties();
  properties.setPosition(right, settings.fxPropertiesWindowY);
  properties.startBelowEffectsWindow();
}

void MainFrame::standBesideMainWindow() {
  // A window manager may have put the main window a little off the place asked for (fluxbox
  // a border's width to the right) after the tool windows were placed from that place: they
  // stand beside its frame as it was finally put. FX Properties follows.
  WindowFrame mainMeasure, effectsMeasure;
  wxRect main, effects;
  if (!mainMeasure.rectOnScreen(window(), main) ||
      !effectsMeasure.rectOnScreen(effectsWindow_.window(), effects))
    return;
  // On the screen still: a main window at the screen's right edge leaves no room beside it.
  const wxPoint beside = placeInWorkArea(wxRect(wxPoint(main.GetRight() + 1, main.y), effects.GetSize()));
  if (effects.GetPosition() != beside) moveFrameTo(effectsWindow_.window(), beside);
}

void MainFrame::showToolWindowsInPlace(wxPoint mainPlace) {
  const Preferences& settings = preferences();
  FxPropertiesWindow& properties = effectsWindow_.fxProperties();
  // The tool windows snap to each other only once both stand where they were left: the
  // window manager's own placing on the way must not snap them or make one follow.
  properties.holdSnapping();
  if (!settings.toolWindowPlacesStored) placeToolWindowsBeside(mainPlace);
  auto waiting = std::make_shared<int>(0);
  wxWeakRef<wxWindow> propertiesWindow(properties.window());
  wxWeakRef<wxWindow> mainWindow(window());
  const bool besideMain = !settings.toolWindowPlacesStored;
  const auto arrived = [this, waiting, propertiesWindow, mainWindow, besideMain] {
    if (--*waiting > 0 || !propertiesWindow) return;
    if (auto* shown = dynamic_cast<FxPropertiesWindow*>(Dialog::fromWindow(propertiesWindow.get())))
      shown->releaseSnapping();
    if (besideMain && mainWindow) standBesideMainWindow();
  };
  const std::pair<Dialog*, bool> tools[] = {{&effectsWindow_, settings.effectsWindowVisible},
                                            {&properties, settings.fxPropertiesWindowVisible}};
  for (const auto& [tool, visible] : tools) {
    if (!tool->window()) continue;
    // Once every other place is settled (the main window's room among them); and again
    // once the window manager has put its frame around the window, which the window's
    // size counts only from then on.
    keepOnScreen(*tool);
    if (!visible) continue;
    ++*waiting;
    wxWeakRef<wxWindow> toolWindow(tool->window());
    keepPlaceOnceMapped(tool->window(), [toolWindow, arrived] {
      if (Dialog* shown = toolWindow ? Dialog::fromWindow(toolWindow.get()) : nullptr) keepOnScreen(*shown);
      arrived();
    });
  }
  if (*waiting == 0) properties.releaseSnapping();
  // The main window keeps the keys at start.
  if (settings.effectsWindowVisible) nextShowWithoutFocus(effectsWindow_.window());
  effectsWindow_.show(settings.effectsWindowVisible);
  if (!settings.fxPropertiesWindowVisible) return;
  // FX Properties comes once the Effects window is on the screen, as wide as its frame from
  // its first showing: the Effects window took its size after FX Properties was made, and
  // the window manager tells its frame only once it is framed.
  const auto showProperties = [propertiesWindow] {
    auto* shown = propertiesWindow
                      ? dynamic_cast<FxPropertiesWindow*>(Dialog::fromWindow(propertiesWindow.get()))
                      : nullptr;
    if (!shown) return;
    shown->fitToPanel();
    nextShowWithoutFocus(shown->window());
    shown->show(true);
  };
  if (settings.effectsWindowVisible)
    whenMapped(effectsWindow_.window(), showProperties);
  else
    showProperties();
}

void MainFrame::connectDocumentSignals(bool connect) {
  if (sizeChangingListener_) document_.sizeChanging.removeListener(sizeChangingListener_);
  if (sizeChangedListener_) document_.sizeChanged.removeListener(sizeChangedListener_);
  sizeChangingListener_ = sizeChangedListener_ = 0;
  if (!connect) return;
  // The Text page's typed values must not be lost when the new size reloads it.
  sizeChangingListener_ = document_.sizeChanging.addListener([this](Signal::Value) {
    if (textPage_.window()) textPage_.apply(document_, false);
  });
  sizeChangedListener_ = document_.sizeChanged.addListener([this](Signal::Value) {
    if (textPage_.window()) textPage_.load(document_);
    if (documentPage_.window()) documentPage_.reload(document_);
  });
}

void MainFrame::onMinimise(wxIconizeEvent& event) {
  event.Skip();
  FxPropertiesWindow& properties = effectsWindow_.fxProperties();
  if (!event.IsIconized()) {
    for (const wxWeakRef<wxWindow>& owned : minimisedWithMain_) {
      auto* top = dynamic_cast<wxTopLevelWindow*>(owned.get());
      if (top && top->IsIconized()) top->Iconize(false);
    }
    minimisedWithMain_.clear();
    properties.watchForReturn();
    return;
  }
  properties.holdWhileAway();
  for (Dialog* owned :
       std::initializer_list<Dialog*>{&effectsWindow_, &effectsWindow_.fxProperties(), &previewWindow_}) {
    auto* top = dynamic_cast<wxTopLevelWindow*>(owned->window());
    if (!top || !top->IsShown() || top->IsIconized()) continue;
    top->Iconize(true);
    minimisedWithMain_.emplace_back(top);
  }
}

void MainFrame::onMenu(wxCommandEvent& event) {
  sendCommand(window(), fromWxId(event.GetId()), 0, nullptr);
}

bool MainFrame::onNotify(uintptr_t controlId, NotifyHeader* header) {
  if (!header) return false;
  if (header->code == TTN_NEEDTEXTA) {
    auto* request = reinterpret_cast<ToolTipTextRequest*>(header);
    int command = static_cast<int>(header->idFrom);
    if (request->flags & TTF_IDISHWND) {
      if (auto* control = reinterpret_cast<wxWindow*>(header->idFrom)) command = fromWxId(control->GetId());
    }
    for (const auto& [id, text] : kToolTips) {
      if (id == command) request->stringId = text;
    }
  } else if (header->code == TCN_SELCHANGE && controlId == static_cast<uintptr_t>(kTabsId)) {
    tabs_.selectPage(tabs_.getCurSel());
  }
  return false;
}

bool MainFrame::onSize(unsigned width, unsigned height) {
  if (clientRect_.width() <= 0) return false;
  keepDesignedSizeAsLeast();
  const int dx = std::max(0, static_cast<int>(width) - clientRect_.width());
  const int dy = std::max(0, static_cast<int>(height) - clientRect_.height());
  tabs_.setSize(tabRect_.width() + dx, tabRect_.height() + dy);
  if (textPage_.window()) {
    textPage_.setSize(textPageRect_.width() + dx, textPageRect_.height() + dy);
    textPage_.resizeBy(dx, dy);
  }
  if (toolbar_.window()) toolbar_.window()->SetSize(static_cast<int>(width), -1);
  window()->Refresh();
  window()->Update();
  return false;
}

bool MainFrame::openPath(const char* path) {
  if (!path || !*path) return false;
  openCommandLineProject(PathString(path));
  return true;
}

bool MainFrame::onClose() {
  close();
  return true;
}

bool MainFrame::onCommand(int controlId, const WindowMessage& /*message*/) {
  if (const PathString* recent = recentProjects_.pathForCommand(controlId)) {
    const PathString path = *recent;  // the list changes when the project opens
    openRecentProject(path);
    return true;
  }
  wxWindow* focus = wxWindow::FindFocus();
  auto* field = dynamic_cast<wxTextEntry*>(focus);
  switch (controlId) {
    case kNewProject:
      newProject();
      return true;
    case kOpenProject:
      chooseAndOpenProject();
      return true;
    case kSaveProject:
      saveProject();
      return true;
    case kSaveProjectAs:
      saveProjectAs();
      return true;
    case kExportSwf:
      exportSwf();
      return true;
    case kExportFla:
      exportFla();
      return true;
    case kPublishSettings:
      editPublishSettings();
      return true;
    case kPublish:
      publish();
      return true;
    case kRecentProjects:
      return true;
    case kExit:
      close();
      return true;
    case kCut:
      if (field && field->CanCut()) field->Cut();
      return true;
    case kCopy:
      if (field && field->CanCopy()) field->Copy();
      return true;
    case kPaste:
      if (field && field->CanPaste()) field->Paste();
      return true;
    // The keys are the main window's everywhere, so the field would never see them: it
    // undoes here, as far as the toolkit's field keeps what it can undo.
    case kUndo:
      if (field && field->CanUndo()) field->Undo();
      return true;
    case kSelectAll:
      if (field) field->SelectAll();
      return true;
    case kPreferences:
      PreferencesDialog::edit(AppModule::instance(), window(), preferences(), &recentProjects_);
      return true;
    case kShowEffects:
      showToolWindow(effectsWindow_);
      return true;
    case kShowEffectProperties:
      showToolWindow(effectsWindow_.fxProperties());
      return true;
    case kPreviewAll:
      previewAll();
      return true;
    case kPreviewText:
      previewText();
      return true;
    case kSetEffectDefaults:
      setEffectDefaults();
      return true;
    case kSaveAsNewEffect:
      saveAsNewEffect(effectsWindow_, window());
      return true;
    case kHelp:
      showHelp(window());
      return true;
    case kAbout: {
      AboutBox about;
      about.run(AppModule::instance(), window());
      return true;
    }
    default:
      return false;
  }
}

bool MainFrame::applyPages() {
  if (textPage_.window() && !textPage_.apply(document_)) return false;
  if (documentPage_.window() && !documentPage_.apply(document_, true)) return false;
  if (actionsPage_.window() && !actionsPage_.apply(document_)) return false;
  publishSettings_.setMovieWidth(document_.width());
  publishSettings_.setMovieHeight(document_.height());
  return true;
}

void MainFrame::loadPages() {
  if (textPage_.window()) textPage_.load(document_);
  if (documentPage_.window()) documentPage_.load(document_);
  if (actionsPage_.window()) actionsPage_.load(document_);
}

void MainFrame::resetDocument() {
  document_.reset();
  loadPages();
  setTitle(nullptr);
}

void MainFrame::setTitle(const char* name) {
  // The name is a path: UTF-8, not item text.
  const std::string title = std::string(kTitlePrefix) + (name ? name : kUntitled);
  Dialog::setUtf8Title(title);
}

bool MainFrame::rememberProject(const PathString& path) {
  if (!recentProjects_.addProject(path, true)) return false;
  setTitle(absoluteFromCurrentFolder(path).c_str());
  return true;
}

std::string MainFrame::projectXmlText() {
  XmlWriter writer;
  writer.openInMemory();
  writeProjectXml(writer);
  return writer.text();
}

bool MainFrame::writeProjectXml(XmlWriter& writer) {
  writer.writeRaw("<quillora version_major=\"1\" version_minor=\"120\" platform=\"win\">\n");
  document_.writeXml(writer);
  publishSettings_.writeXml(writer);
  writer.writeRaw("</quillora>\n");
  return true;
}

bool MainFrame::readProject(const XmlReader& reader) {
  XmlNode root, project;
  if (!reader.getRootNode(root) || !firstChildNamed(root, "quillora", project)) return false;
  XmlNode children, child;
  if (project.getChildNodes(children)) {
    for (int i = 0; i < children.getLength(); ++i) {
      if (!children.getItem(i, child)) continue;
      const std::string name = child.name();
      if (name == "text_data")
        document_.readXml(child);
      else if (name == "publish_data")
        publishSettings_.readXml(child);
    }
  }
  return true;
}

bool MainFrame::writeProject(const PathString& path) {
  if (!applyPages()) return false;
  // Saving over the project file could lose what the person would keep: a change another
  // program or person made to it on disk, or letters read as "?". The person chooses first,
  // and may take another name (asked again should it lead to that file once more).
  PathString target = path;
  bool replaceAgreed = false;
  for (;;) {
    // What the file holds as the person is asked is what the save may replace: anything
    // written there after that is asked about too.
    const bool ours = projectOnDisk_.isAt(target);
    const ProjectOnDisk::Look seen = ours ? ProjectOnDisk::Look::at(target) : ProjectOnDisk::Look();
    ProjectOnDisk::Change change =
        ours ? projectOnDisk_.changeAt(target, seen) : ProjectOnDisk::Change::kNone;
    // A file gone leaves nothing to write over.
    if (change == ProjectOnDisk::Change::kGone) change = ProjectOnDisk::Change::kNone;
    // Weighed against what the save would write: what it writes as the file had it is not lost.
    const bool lettersLost = lostLetters_.lostBy(target) &&
                             lostLetters_.weighSave(projectXmlText(), document_, projectFileNameAttributes());
    if ((change != ProjectOnDisk::Change::kNone || lettersLost) && !replaceAgreed) {
      switch (askBeforeSavingOver(window(), target, projectOnDisk_.noteOn(change, target),
                                  lettersLost ? &lostLetters_ : nullptr)) {
        case SaveOverAnswer::kReplace:
          replaceAgreed = true;
          break;
        case SaveOverAnswer::kSaveAs:
          if (!chooseBesideProject("Save Project As", "qlp", projectFilters(), target)) return false;
          continue;
        default:
          return false;
      }
    }
    switch (writeProjectFile(target, ours ? &seen : nullptr)) {
      case Saved::kWritten:
        if (lettersLost) lostLetters_.forget();
        return true;
      case Saved::kChangedMeanwhile:
        replaceAgreed = false;
        continue;
      default:
        return false;
    }
  }
}

MainFrame::Saved MainFrame::writeProjectFile(const PathString& path, const ProjectOnDisk::Look* seen) {
  WaitCursor hourglass;
  XmlWriteOptions options;
  options.creatorCode = 0x51754C61;  // 'QuLa'
  options.writePathsRelative = false;
  // Also for a file read without one: its texts are now in the person's code page.
  options.namesCodePage = true;
  XmlWriter writer;
  std::string written;
  writer.copyWrittenTo(&written);
  bool changedMeanwhile = false;
  if (seen) {
    writer.checkBeforeReplace([seen, &changedMeanwhile](const std::string& file) {
      changedMeanwhile = !ProjectOnDisk::Look::at(PathString(file)).sameAs(*seen);
      return !changedMeanwhile;
    });
  }
  clearWriteError();
  if (!writer.open(path, options, true)) {
    writeFailureBox(window(), kErrorCaption, kCannotCreateText);
    return Saved::kFailed;
  }
  // The file carries its own name as the publish base name, so that saving an opened
  // project again writes the same bytes.
  const PathString absolute = absoluteFromCurrentFolder(path);
  const std::string previousBaseName = publishSettings_.baseName();
  publishSettings_.setBaseName(absolute.getFileName(true).c_str());
  writeProjectXml(writer);
  // Nothing has changed yet: the old file stays as it was, and so do the title and path.
  if (!writer.close()) {
    publishSettings_.setBaseName(previousBaseName.c_str());
    if (changedMeanwhile) return Saved::kChangedMeanwhile;
    writeFailureBox(window(), kErrorCaption, kCannotWriteText);
    return Saved::kFailed;
  }
  rememberProject(absolute);
  projectPath_ = absolute;
  projectOnDisk_.remember(absolute, std::move(written));
  return Saved::kWritten;
}

bool MainFrame::readProjectFile(const PathString& path, XmlReader& reader, std::string* bytes) {
  if (!path.exists()) {
    errorBoxNamingFile(window(), kErrorCaption, kMissingProjectText, path.str());
    return false;
  }
  // Read here rather than by the reader: what was read is what a save is later compared with.
  std::string text;
  ReadFailure failure;
  if (!readFileContents(path.toAbsolute(), XmlReader::maxFileBytes, text, &failure) ||
      !reader.parse(text, path)) {
    readFailureBox(window(), kErrorCaption, kUnreadableXmlText, failure, {path.str()});
    return false;
  }
  XmlNode root, project;
  if (!reader.getRootNode(root) || !firstChildNamed(root, "quillora", project)) {
    errorBoxNamingFile(window(), kErrorCaption, kNoProjectText, path.str());
    return false;
  }
  if (refusedForItsCodePage(window(), reader, path)) return false;
  if (bytes) *bytes = std::move(text);
  return true;
}

bool MainFrame::openProject(const PathString& path) {
  WaitCursor hourglass;
  const PathString absolute = absoluteFromCurrentFolder(path);
  // The file is read into a document of its own: a failed read leaves the open project
  // (document, title and path) as it was.
  XmlReader reader;
  std::string bytes;
  if (!readProjectFile(absolute, reader, &bytes)) return false;
  connectDocumentSignals(false);
  document_.reset();
  readProject(reader);
  connectDocumentSignals(true);
  loadPages();
  preview_.forgetProject();
  projectPath_ = absolute;
  publishSettings_.setBaseName(absolute.getFileName(true).c_str());
  if (!rememberProject(absolute)) setTitle(absolute.c_str());
  projectOnDisk_.remember(absolute, std::move(bytes));
  // Letters the movie's code page has not got are read as "?": a save would keep only that.
  // File names are no text, and are read as the file holds them.
  const std::vector<std::string_view> fileNames = projectFileNameAttributes();
  tellReadWithoutCodePage(window(), reader, absolute, fileNames);
  lostLetters_.remember(absolute, reader.lettersOutsideCodePage(fileNames));
  lostLetters_.tellOpened(window(), keptEffectsSentence(document_));
  return true;
}

bool MainFrame::openAfterAsking(const PathString& path) {
  // The file is looked at before the person is asked about the open project: a file that
  // cannot be opened is said at once, and the open project stays as it was, unasked.
  {
    WaitCursor hourglass;
    XmlReader reader;
    if (!readProjectFile(path, reader)) return false;
  }
  // Read again: saving the open project may have written this very file.
  return confirmDiscard() && openProject(path);
}

void MainFrame::openRecentProject(const PathString& path) {
  const PathString absolute = absoluteFromCurrentFolder(path);
  if (!absolute.exists()) {
    // A project moved or deleted is gone from the list too, which would offer it again.
    recentProjects_.removeProject(absolute, true);
    errorBoxNamingFile(window(), kErrorCaption, kRecentProjectGoneText, absolute.str());
    return;
  }
  openAfterAsking(absolute);
}

void MainFrame::newProject() {
  if (!confirmDiscard()) return;
  projectPath_.clear();
  projectOnDisk_.forget();
  lostLetters_.forget();
  publishSettings_.setBaseName(kUntitled);
  connectDocumentSignals(false);
  document_.reset();
  connectDocumentSignals(true);
  loadPages();
  preview_.forgetProject();
  setTitle(nullptr);
}

void MainFrame::chooseAndOpenProject() {
  if (!confirmDiscard()) return;
  PathString chosen;
  if (chooseFile(FileDialog::makeOpen(), window(), "Open Project", nullptr, "qlp", projectFilters(), chosen))
    openProject(chosen);
}

bool MainFrame::saveProject() {
  if (projectPath_.exists()) return writeProject(projectPath_);
  // A project whose file was deleted or moved is offered its own name and folder again.
  PathString chosen;
  if (!chooseBesideProject("Save Project", "qlp", projectFilters(), chosen)) return false;
  return writeProject(chosen);
}

bool MainFrame::saveProjectAs() {
  PathString chosen;
  if (!chooseBesideProject("Save Project As", "qlp", projectFilters(), chosen)) return false;
  return writeProject(chosen);
}

bool MainFrame::chooseBesideProject(const char* title, const char* extension,
                                    const FileTypeFilterList& filters, PathString& chosen) {
  // A saved project's copy or export most often goes beside it, under its name, also when
  // its file has gone since (the folder where it still exists).
  const bool saved = !projectPath_.empty();
  const std::string name = (saved ? projectPath_.getFileName(true).str() : "Untitled") + "." + extension;
  PathString folder = saved ? projectPath_.getFolder(false) : PathString();
  if (std::error_code error; !std::filesystem::is_directory(folder.str(), error)) folder.clear();
  return chooseFile(FileDialog::makeSave(), window(), title, name.c_str(), extension, filters, chosen,
                    folder);
}

void MainFrame::openCommandLineProject(const PathString& path) {
  openAfterAsking(absoluteFromCurrentFolder(path));
}

bool MainFrame::confirmDiscard() {
  if (!document_.differsFromDefault()) return true;
  bringToTop();
  const int answer = askToSaveChanges();
  if (answer == IDCANCEL || answer == 0) return false;
  if (answer == IDYES) return saveProject();
  return true;
}

int MainFrame::askToSaveChanges() {
  constexpr unsigned kFlags = MB_YESNOCANCEL | MB_ICONEXCLAMATION | MB_TASKMODAL;
  // A file changed or gone meanwhile is said first: Yes then asks how to save over it, or
  // where to.
  if (const std::string note = projectOnDisk_.changeNote(); !note.empty())
    return messageBoxWithText(window(), kFlags, kSaveChangesCaption,
                              note + " " + TextBuffer::loadedString(kSaveChangesText));
  return messageBoxFromStrings(window(), kFlags, kSaveChangesCaption, kSaveChangesText);
}

bool MainFrame::close() {
  bringToTop();
  const int answer = askToSaveChanges();
  if (answer == IDCANCEL || answer == 0) return false;
  if (answer == IDYES && !saveProject()) return false;
  storeLayout();
  quitPosted_ = true;
  if (quitHandler_)
    quitHandler_();
  else if (wxTheApp)
    wxTheApp->ExitMainLoop();
  return true;
}

void MainFrame::storeLayout() {
  auto* frame = dynamic_cast<wxTopLevelWindow*>(window());
  if (frame && frame->IsIconized()) frame->Iconize(false);
  Preferences& settings = preferences();
  const wxRect main = frameToStore(*this, normalMainFrame_);
  settings.mainWindowX = main.x;
  settings.mainWindowY = main.y;
  settings.mainWindowWidth = main.width;
  settings.mainWindowHeight = main.height;
  const wxRect effects = frameToStore(effectsWindow_, normalEffectsFrame_);
  settings.effectsWindowX = effects.x;
  settings.effectsWindowY = effects.y;
  settings.effectsWindowWidth = effects.width;
  settings.effectsWindowHeight = effects.height;
  settings.effectsWindowVisible = effectsWindow_.isVisible();
  FxPropertiesWindow& properties = effectsWindow_.fxProperties();
  const wxPoint propertiesPlace = properties.placeToStore();
  settings.fxPropertiesWindowX = propertiesPlace.x;
  settings.fxPropertiesWindowY = propertiesPlace.y;
  settings.fxPropertiesWindowVisible = properties.isVisible();
  previewWindow_.getPosition(settings.previewWindowX, settings.previewWindowY);
  recentProjects_.storeInto(settings.recentProjects);
}

void MainFrame::exportSwf() {
  const FileTypeFilterList filters = filtersFor("SWF Movie (*.swf)", "*.swf");
  PathString chosen;
  if (!chooseBesideProject("Export SWF", "swf", filters, chosen)) return;
  WaitCursor hourglass;
  if (!applyPages()) return;
  clearWriteError();
  if (!document_.exportSwf(chosen, -1, 0))
    writeFailureBox(window(), kErrorCaption, kCannotWriteFileText, {chosen.str()});
}

void MainFrame::exportFla() {
  WaitCursor hourglass;
  if (!applyPages()) return;
  const FileTypeFilterList filters = filtersFor("FLA Document (*.fla)", "*.fla");
  PathString chosen;
  if (!chooseBesideProject("Export FLA", "fla", filters, chosen)) return;
  exportFlaTo(chosen);
}

bool MainFrame::exportFlaTo(const PathString& path) {
  bool reported = false;
  document_.setFlaFailureReporter([&](const FlaWriteFailure& failure) {
    if (reported) return;
    reported = true;
    // A folder that refuses the file is what the user meets far more often than a lock:
    // the message names the file, as the movie export's does.
    if (failure.kind != FlaWriteFailure::Kind::Exists)
      writeFailureBox(window(), kErrorCaption, kCannotWriteFileText, {path.str()});
  });
  clearWriteError();
  const bool written = document_.exportFla(path, preferences().flaFormatVersion == 5 ? 5 : 7);
  document_.setFlaFailureReporter(nullptr);
  if (!written && !reported) writeFailureBox(window(), kErrorCaption, kCannotWriteFileText, {path.str()});
  return written;
}

void MainFrame::editPublishSettings() {
  if (!applyPages()) return;
  PublishSettingsDialog dialog(publishSettings_);
  dialog.doModal(AppModule::instance(), PublishSettingsDialog::kTemplateId, window(), 0);
}

void MainFrame::publish() {
  if (!applyPages()) return;
  Publisher publisher;
  publisher.publish(publishSettings_, window());
}

void MainFrame::setEffectDefaults() {
  TextEffect* effect = selectedEffect();
  if (!effect) return;
  effect->resetToDefaults();
  if (effect == effectsWindow_.fxProperties().shownEffect()) effect->updatePanel();
}

TextEffect* MainFrame::selectedEffect() {
  return effectsWindow_.window() ? effectsWindow_.selectedEffect() : nullptr;
}

TextEffect* MainFrame::editedEffect() {
  return effectsWindow_.window() ? effectsWindow_.editedEffect() : nullptr;
}

void MainFrame::showEffectQuietly(const TextEffect* effect) {
  Preferences& settings = preferences();
  const int32_t mode = settings.autoPreview;
  settings.autoPreview = Preferences::kAutoPreviewNone;
  effectsWindow_.showItemEffect(effect);
  settings.autoPreview = mode;
}

void MainFrame::enableEffectCommands(const TextEffect* effect) {
  auto* frame = dynamic_cast<wxFrame*>(window());
  wxMenuBar* bar = frame ? frame->GetMenuBar() : nullptr;
  if (!bar) return;
  for (int command : {kSetEffectDefaults, kSaveAsNewEffect}) {
    if (wxMenuItem* item = bar->FindItem(toWxId(command))) item->Enable(effect != nullptr);
  }
}

void MainFrame::onEffectChosen(TextEffect* effect) {
  if (!effect) return;
  textPage_.setEffectOfCurrentItem(*effect);
  switch (preferences().autoPreview) {
    case Preferences::kAutoPreviewText:
      preview_.previewText(PreviewRunner::Asker::kAutoPreview);
      break;
    case Preferences::kAutoPreviewAllText:
      preview_.previewAll(PreviewRunner::Asker::kAutoPreview);
      break;
    default:
      break;
  }
}

void MainFrame::enablePreviewText(bool enabled) {
  toolbar_.enableButton(kPreviewText, enabled);
  auto* frame = dynamic_cast<wxFrame*>(window());
  if (wxMenuBar* bar = frame ? frame->GetMenuBar() : nullptr) {
    if (wxMenuItem* item = bar->FindItem(toWxId(kPreviewText))) item->Enable(enabled);
  }
}

void MainFrame::previewItem(int32_t index) {
  preview_.previewItem(index);
}

void MainFrame::previewAll() {
  preview_.previewAll();
}

void MainFrame::previewText() {
  preview_.previewText();
}

}  // namespace quillora
