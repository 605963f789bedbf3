#pragma once
#include <wx/timer.h>
#include <wx/weakref.h>
#include <wx/webview.h>

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "app/PageMessageChannel.h"
#include "app/PreviewLink.h"
#include "app/PreviewNotice.h"
#include "app/WebProcessWatch.h"
#include "foundation/ui/Dialog.h"
#include "foundation/util/PathString.h"

namespace quillora {

class AppModule;
class PreviewSchemeHandler;

// The "Preview" tool window (dialog 218): a web view, the stage, plays the preview movie in
// the bundled player. The web view and the player page are made once, by startPlayer (the
// main window calls it once it is on screen, since they take seconds) or by the first load,
// which then waits for the page; each preview loads the movie into it afresh; until the
// player has drawn its first frame the window says that it is starting. Should the player
// stop for good, a fresh page loads the movie again, once for each load; a second stop
// fails the load, which the window says, and the next load gets a fresh page again. A web
// process that ends (killed, out of memory) takes the page with it: the window says so and
// loads a fresh page, which starts a new process. A preview the page has not drawn a few
// seconds after it had it (a web process that does not answer) is said, until it is drawn.
// What the window did not do for a movie it says in a strip below the stage, at least wide
// enough to be read. Without the web view
// or the player's files the window shows nothing and every load fails. The web view lives
// as long as this object: its events call it.
class FlashPreviewWindow : public Dialog {
 public:
  static constexpr int kTemplateId = 218;

  // The first window of the process writes the blank movie "b0.swf".
  FlashPreviewWindow();
  ~FlashPreviewWindow() override;

  // Creates the window hidden over the owner.
  bool create(const AppModule& module, wxWindow* owner);

  // Makes the web view and starts loading the player page, once; later calls do nothing.
  // True when the window has a web view.
  bool startPlayer();
  bool playerStarted() const { return playerStarted_; }

  // Blanks the player and hides the window, which stays.
  bool onClose() override;
  bool onSize(unsigned width, unsigned height) override;

  // Makes the stage width by height pixels, keeping the frame, with the strip below it
  // when one is shown; a stage narrower than the strip needs is centred over it. A window
  // larger than the screen's work area is made smaller, the stage keeping the movie's
  // proportions (the player shows the movie whole in it), and a window running off the
  // screen is moved onto it.
  void resizeToMovie(int width, int height);
  // Loads "preview.swf" or "b0.swf" of the program's preview folder (a relative path is
  // taken in the program folder) on the movie's background colour, black when it sets
  // none, and plays it when asked. False when there is no player or the movie is not one
  // the window may serve.
  bool loadMovie(const PathString& path, bool play);
  bool play();
  bool stop();
  // Shows the blank movie on black, stopped.
  bool blank();
  // The project the stage's movie was made of is no longer open: a preview shown or under
  // way gives way to the blank movie, and what the window said of it goes. Nothing to do
  // when no preview was loaded since the last blanking (the player is not started for it).
  void forgetMovie();
  // How long the page may take to draw a preview's first frame once it has the movie
  // before the window says that it has not; longer for the first movie of a page, whose
  // player compiles its module first (seconds more on a busy machine).
  static constexpr int kDrawLimitSeconds = 5;
  static constexpr int kFirstDrawLimitSeconds = 30;

  bool hasPlayer() const { return view_ != nullptr; }
  // The generation number of the last load, and of the last load whose first frame the
  // page has drawn (0 for none).
  int loadedGeneration() const { return generation_; }
  int drawnGeneration() const { return drawnGeneration_; }
  // Called with the generation number when the page reports a load's end: its first frame
  // drawn (true), or the load failed (false); false too when a preview was not drawn in
  // time, and true should its frame come after all.
  void setLoadEndListener(std::function<void(int, bool)> listener) { loadEndListener_ = std::move(listener); }
  wxWebView* webView() const { return view_; }
  // What a movie asks to open is looked at up to this many times per load; the rest is
  // held back, so that no movie floods the desktop with windows.
  static constexpr int kMostLinksPerLoad = 10;
  // What the movie of the last load asked to open and the window looked at, in order: as
  // it asked for it, with the web address handed to the desktop's browser for it (empty
  // when nothing was opened). An address the movie asks for by itself is looked at once
  // per load. What the movie of an earlier load asks for is dropped: that movie is gone.
  struct Link {
    std::string requested;
    std::string opened;
    bool byPerson = false;
  };
  const std::vector<Link>& links() const { return links_; }
  // How often the movie of the last load asked to open something that was held back.
  int heldBackLinks() const { return heldBackLinks_; }
  // Below the stage once this load's movie had something the window did not do for it (a
  // request held back, a movie it asked to load, the player stopped for good), a sentence
  // each; again once dismissed when the person's own request is held back.
  const PreviewNotice& notice() const { return notice_; }
  // What went wrong in the page (script errors, blocked requests, failed loads); the
  // first ones only.
  const std::vector<std::string>& pageProblems() const { return pageProblems_; }
  // How many of the web view's processes have ended (each said on standard error).
  int endedWebProcesses() const { return endedWebProcesses_; }
  // Over the web view from the player's start until it has drawn a frame or failed.
  const PreviewNotice& startingNotice() const { return startingNotice_; }
  // Runs the script in the player's page, once the page is ready.
  void runPageScript(const std::string& script);
  // The scheme's handler (its log of requests), while the web view lives.
  const PreviewSchemeHandler* handler() const { return view_ ? handler_.get() : nullptr; }

  // The player's files: the program folder's "ruffle/" unless set otherwise (an empty
  // path restores that).
  static PathString playerFolder();
  static void setPlayerFolder(const PathString& folder);
  // "b0.swf" in the program's preview folder.
  static PathString blankMoviePath();
  // Writes the blank movie: SWF 4, 200 by 200 twips, 12 frames a second, black.
  static bool writeBlankMovie(const PathString& path);

 private:
  void createPlayer();
  // Ends the page's messages and the web view, at once.
  void endPlayer();
  // Makes a fresh page, with a fresh player, which runs the script (if any) once ready.
  void renewPage(const std::string& script);
  // The web process has ended, and the page with it: said in the strip, and on standard
  // error with the reason.
  void onWebProcessEnded(WebProcessWatch::Reason reason);
  // Makes a fresh page when the player has stopped for good, once for each load.
  void onPlayerStopped();
  void onScriptMessage(wxWebViewEvent& event);
  void onPageMessage(const std::string& text);
  void onNavigating(wxWebViewEvent& event);
  void onNewWindow(wxWebViewEvent& event);
  // Opens what a movie asked for when it is a web address (or a pop-up link to one), and
  // notes on standard error what it does not open. A request the player could not read
  // as an address (unread) is noted only.
  void openLink(const std::string& url, bool unread = false);
  // Whether the request is looked at: false, and counted, once this load's movie has had
  // as many looked at as a load allows, or when the movie asks by itself for an address it
  // asked for before.
  bool takeLink(const PreviewLink::Request& request);
  // Forgets the last load's requests and sentences, saying on standard error how many
  // requests were held back.
  void endLinks();
  // Adds the sentence of the string table to the strip below the stage and shows it.
  void say(uint32_t textId);
  // Takes the sentence back; the strip goes with its last sentence.
  void unsay(uint32_t textId);
  void showSaid();
  // The page has the last load: its first frame is awaited from now on, for a preview.
  void awaitFrame();
  void onDrawLimit();
  // The client area: the stage and, below it, the strip.
  void layOut(int width, int height);
  // The client area's width for a stage that wide: wider when the strip needs more to be
  // read, as far as the screen's work area allows.
  int clientWidth(int stageWidth) const;
  // Sizes the window to the stage and the strip below it.
  void fitWindow(wxSize stage);
  // Grows or shrinks the window as the strip comes or goes, the stage staying.
  void fitStrip();
  // Moves the window onto the screen's work area where it runs off it.
  void keepOnScreen();

  // Gone with the window, which owns it.
  wxWeakRef<wxWebView> view_;
  PageMessageChannel messages_;
  WebProcessWatch processWatch_;
  // Serves the web view's requests while it lives; the view's WebKit object is the key.
  std::unique_ptr<PreviewSchemeHandler> handler_;
  void* nativeView_ = nullptr;
  bool pageReady_ = false;
  // Page calls made before the page was ready, run once it is.
  std::vector<std::string> pendingScripts_;
  // The page call of the last load, made again on a fresh page should the player stop.
  std::string lastLoadScript_;
  // The last load a fresh page was made for.
  int renewedGeneration_ = 0;
  int generation_ = 0;
  // The last load is of a preview, not of the blank movie.
  bool loadedPreview_ = false;
  // Runs from the moment the page has a preview until its first frame is drawn; its
  // seconds, and whether the page's player has drawn a movie yet.
  wxTimer drawLimit_;
  int drawLimitSeconds_ = 0;
  bool pageHasDrawn_ = false;
  int endedWebProcesses_ = 0;
  int drawnGeneration_ = 0;
  std::function<void(int, bool)> loadEndListener_;
  bool playerStarted_ = false;
  // The page's player has stopped for good: the next load makes a fresh page.
  bool pageStopped_ = false;
  PreviewNotice startingNotice_;
  PreviewNotice notice_;
  // The sentences of this load's strip, in order.
  std::vector<uint32_t> said_;
  // The strip's height the window's size was last fitted to.
  int fittedStrip_ = 0;
  // The movie size of the last resizeToMovie, and the stage the window was fitted to;
  // none before.
  wxSize movieSize_;
  wxSize stage_;
  std::vector<std::string> pageProblems_;
  std::vector<Link> links_;
  int heldBackLinks_ = 0;
};

}  // namespace quillora
