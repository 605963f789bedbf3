#pragma once
#include <wx/event.h>
#include <wx/gdicmn.h>
#include <wx/weakref.h>

#include <cstdint>
#include <string>
#include <vector>

#include "app/ActionsPage.h"
#include "app/DocumentPage.h"
#include "app/EffectsWindow.h"
#include "app/FlashPreviewWindow.h"
#include "app/LostLetters.h"
#include "app/NormalFrame.h"
#include "app/PageHost.h"
#include "app/PlayerStarter.h"
#include "app/PreviewRunner.h"
#include "app/ProjectOnDisk.h"
#include "app/RecentProjectsMenu.h"
#include "app/TextPage.h"
#include "engine/TextDocument.h"
#include "foundation/ui/Dialog.h"
#include "foundation/ui/Rect.h"
#include "foundation/ui/TabControl.h"
#include "foundation/ui/Toolbar.h"
#include "foundation/util/PathString.h"
#include "foundation/util/Signal.h"
#include "publish/PublishSettings.h"

class wxCommandEvent;

namespace quillora {

class AppModule;
class FileTypeFilterList;
class XmlReader;
class XmlWriter;

// The program's one document window (template 201, menu 207): the toolbar, the Text,
// Document and Actions pages in tab control 1057, and the Effects, FX Properties and
// Preview tool windows. It owns the project's document and publish settings, runs every
// menu, toolbar and keyboard command, keeps the title and the project file, asks before
// changes are dropped and saves its layout into the preferences when it closes.
class MainFrame : public Dialog, public PageHost {
 public:
  static constexpr int kTemplateId = 201;
  static constexpr int kMenuId = 207;
  static constexpr int kTabsId = 1057;
  static constexpr int kToolbarId = 208;
  static constexpr int kToolbarBitmapId = 216;
  static constexpr int kIconId = 128;
  static constexpr int kRecentSubmenuId = 3000;
  static constexpr int kRecentMenuPosition = 11;
  static constexpr int kEffectMenuPosition = 2;
  // How far a tool window may reach over the main window's stored right edge and still
  // count as placed beside it.
  static constexpr int kToolWindowOverlap = 40;

  // Commands of menu 207, the toolbar and accelerator table 128.
  enum Command : int {
    kNewProject = 57600,
    kOpenProject = 57601,
    kSaveProject = 57603,
    kSaveProjectAs = 32775,
    kExportSwf = 32780,
    kExportFla = 32781,
    kPublishSettings = 32782,
    kPublish = 32783,
    kRecentProjects = 32800,
    kExit = 32776,
    kCut = 57635,
    kCopy = 57634,
    kPaste = 57637,
    // Ctrl+Z and Alt+Backspace; the menu has no item for it.
    kUndo = 57643,
    kSelectAll = 32787,
    kPreferences = 32788,
    kShowEffects = 32803,
    kShowEffectProperties = 32797,
    kPreviewAll = 32798,
    kPreviewText = 32799,
    kSetEffectDefaults = 32804,
    kSaveAsNewEffect = 32805,
    kHelp = 32789,
    kAbout = 32790,
  };

  MainFrame();
  ~MainFrame() override;

  // Creates the window (shown, without owner) with its pages and tool windows.
  bool create(const AppModule& module);

  bool onInitDialog() override;
  bool onActivate(bool active) override;
  bool onClose() override;
  bool onCommand(int controlId, const WindowMessage& message) override;
  bool onSize(unsigned width, unsigned height) override;
  bool onNotify(uintptr_t controlId, NotifyHeader* header) override;
  bool openPath(const char* path) override;

  // The pages' values into the document, then the stage size into the publish settings;
  // false at the first page whose value is out of range (it has said so).
  bool applyPages();
  void loadPages();
  void resetDocument();
  // "Quillora: " and the name, or "Untitled" for null.
  void setTitle(const char* name);
  // Adds the path to the recent projects and shows it in the title; false when the list
  // refuses it.
  bool rememberProject(const PathString& path);

  // Project files.
  bool writeProjectXml(XmlWriter& writer);
  // What writeProjectXml writes, without the outer element.
  std::string projectXmlText();
  bool readProject(const XmlReader& reader);
  // Asks first when the path leads to the project's file and that was changed on disk
  // since it was read or written (ProjectOnDisk), or was read with letters read as "?"
  // (LostLetters); false when nothing was written.
  bool writeProject(const PathString& path);
  // Reads the file as a project, its bytes into bytes when given; false, after a message
  // naming the file, when it is missing, does not read as XML, holds no project or names a
  // code page for its letters that the program does not hold.
  bool readProjectFile(const PathString& path, XmlReader& reader, std::string* bytes = nullptr);
  bool openProject(const PathString& path);
  // Opens the file once it reads as a project and the open project may go (asked when it
  // was changed); false when either is not so.
  bool openAfterAsking(const PathString& path);
  // A project of the Recent Projects list; one that is gone leaves the list.
  void openRecentProject(const PathString& path);
  void newProject();
  void chooseAndOpenProject();
  bool saveProject();
  bool saveProjectAs();
  void openCommandLineProject(const PathString& path);
  // True to go on: the project is unchanged, or the user saved it or let it go.
  bool confirmDiscard();
  // "Save changes before closing?", after what became of the project's file on disk when
  // it changed.
  int askToSaveChanges();
  // Asks whether to save, then stores the layout and ends the message loop; false when
  // the window stays open.
  bool close();

  void exportSwf();
  void exportFla();
  void editPublishSettings();
  void publish();
  void setEffectDefaults();

  // PageHost.
  TextEffect* selectedEffect() override;
  TextEffect* editedEffect() override;
  void showEffectQuietly(const TextEffect* effect) override;
  void onEffectChosen(TextEffect* effect) override;
  void enablePreviewText(bool enabled) override;
  void previewItem(int32_t index) override;
  void previewAll() override;
  void previewText();

  TextDocument& document() { return document_; }
  PublishSettings& publishSettings() { return publishSettings_; }
  const PathString& projectPath() const { return projectPath_; }
  const PathString& previewPath() const { return preview_.previewPath(); }
  TextPage& textPage() { return textPage_; }
  DocumentPage& documentPage() { return documentPage_; }
  ActionsPage& actionsPage() { return actionsPage_; }
  EffectsWindow& effectsWindow() { return effectsWindow_; }
  FlashPreviewWindow& previewWindow() { return previewWindow_; }
  Toolbar& toolbar() { return toolbar_; }
  TabControl& tabs() { return tabs_; }
  RecentProjectsMenu& recentProjects() { return recentProjects_; }
  // Where the program is told that the quit message was posted; the default ends the
  // application's main loop.
  void setQuitHandler(std::function<void()> handler) { quitHandler_ = std::move(handler); }
  bool quitPosted() const { return quitPosted_; }

 private:
  void onMenu(wxCommandEvent& event);
  // The windows that belong to the main window go with it when it is minimised and come
  // back with it: the window manager minimises each of them alone.
  void onMinimise(wxIconizeEvent& event);
  void buildToolbar();
  // The tab control fitted to the Text page, and the window to both.
  void fitLayout();
  void makeRoomForMainWindow();
  // The window's least size: the designed inside with what the frame adds to it.
  void keepDesignedSizeAsLeast();
  // Items 32804 and 32805 follow whether FX Properties shows an effect.
  void enableEffectCommands(const TextEffect* shown);
  void placeWindows();
  // Shows the tool window on the screen, over the others.
  void showToolWindow(Dialog& tool);
  // Shows the tool windows the settings show once the main window is on the screen; every
  // window keeps its place when the window manager maps it.
  void showWindowsInPlace();
  // The main window was put at mainPlace (its frame's corner) and is on the screen now.
  void showToolWindowsInPlace(wxPoint mainPlace);
  // Without stored places, the tool windows go beside the main window's frame.
  void placeToolWindowsBeside(wxPoint mainPlace);
  // Once they are placed: the Effects window level with the main window's frame as the
  // window manager finally put it, at its right edge.
  void standBesideMainWindow();
  void connectDocumentSignals(bool connect);
  void storeLayout();
  bool exportFlaTo(const PathString& path);
  enum class Saved { kWritten, kFailed, kChangedMeanwhile };
  // The project into the file, without asking (a failure is said). With a look at the file,
  // it replaces the file only while that still holds what was seen, just before the new
  // file takes its place: kChangedMeanwhile, with nothing written and nothing said, when not.
  Saved writeProjectFile(const PathString& path, const ProjectOnDisk::Look* seen);
  // A file to save the project, or what is made of it, as: the dialog titled so starts
  // beside a saved project with its name and the extension (also when its file has gone
  // since), else at "Untitled".
  bool chooseBesideProject(const char* title, const char* extension, const FileTypeFilterList& filters,
                           PathString& chosen);

  EffectsWindow effectsWindow_;
  Toolbar toolbar_;
  TabControl tabs_;
  TextPage textPage_;
  DocumentPage documentPage_;
  ActionsPage actionsPage_;
  TextDocument document_;
  PublishSettings publishSettings_;
  RecentProjectsMenu recentProjects_;
  FlashPreviewWindow previewWindow_;
  PreviewRunner preview_;
  PlayerStarter playerStarter_{previewWindow_};
  PathString projectPath_;
  ProjectOnDisk projectOnDisk_;
  LostLetters lostLetters_;
  Rect clientRect_;
  Rect tabRect_;
  Rect textPageRect_;
  // The page area the tab control was fitted to: the largest page, which every page fills.
  wxSize fittedPageSize_;
  Signal::ListenerId sizeChangingListener_ = 0;
  Signal::ListenerId sizeChangedListener_ = 0;
  std::function<void()> quitHandler_;
  bool quitPosted_ = false;
  // The window was active once: the keys went where they start.
  bool keysPlacedAtStart_ = false;
  // The windows minimised with the main window, brought back with it.
  std::vector<wxWeakRef<wxWindow>> minimisedWithMain_;
  // The frames the main and Effects windows are restored to while maximised, for the next
  // start.
  NormalFrame normalMainFrame_;
  NormalFrame normalEffectsFrame_;
};

}  // namespace quillora
