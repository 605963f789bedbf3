#include "app/FlashPreviewWindow.h"

#include <dlfcn.h>
#include <wx/display.h>
#include <wx/webview.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <span>
#include <string>

#include "app/PreviewFolder.h"
#include "app/PreviewScheme.h"
#include "app/PreviewSchemeHandler.h"
#include "app/TimingLog.h"
#include "foundation/ui/MessageBox.h"
#include "foundation/ui/ScreenPlace.h"
#include "foundation/util/AppModule.h"
#include "foundation/util/DesktopOpener.h"
#include "foundation/util/Menu.h"
#include "foundation/util/MenuResource.h"
#include "foundation/util/TextBuffer.h"
#include "foundation/util/WxText.h"
#include "swf/BodylessTags.h"
#include "swf/SetBackgroundColorTag.h"
#include "swf/SwfFileWriter.h"
#include "swf/SwfInspection.h"

namespace quillora {

namespace {

int& windowCount() {
  static int count = 0;
  return count;
}

PathString& chosenPlayerFolder() {
  static PathString folder;
  return folder;
}

// "#RRGGBB" of a COLORREF (red in the low byte).
std::string htmlColor(uint32_t colorRef) {
  char text[8];
  std::snprintf(text, sizeof text, "#%02X%02X%02X", colorRef & 0xFF, (colorRef >> 8) & 0xFF,
                (colorRef >> 16) & 0xFF);
  return text;
}

// A JavaScript string literal of a URL we made ourselves (no quotes or backslashes in it).
std::string quoted(const std::string& text) {
  return "\"" + text + "\"";
}

bool startsWith(const std::string& text, const char* head) {
  return text.rfind(head, 0) == 0;
}

// The texts of the Preview window.
constexpr uint32_t kStartingText = 61600;
constexpr uint32_t kLinksHeldBackText = 61640;
constexpr uint32_t kMovieNotLoadedText = 61680;
constexpr uint32_t kPlayerStoppedText = 61681;
constexpr uint32_t kWebEngineEndedText = 61682;
constexpr uint32_t kNotDrawnText = 61683;
constexpr uint32_t kBrowserNotRunText = 61741;

// The main window's keys, which reach it from the stage too.
constexpr int kProgramKeysTable = 128;

// The page's names of the table's keys ("ctrl+shift+P", "alt+Backspace", "F6").
std::string programKeysScript() {
  std::string list;
  const AcceleratorTable* table = findAcceleratorTable(kProgramKeysTable);
  for (const AcceleratorEntry& entry : table ? table->entries : std::span<const AcceleratorEntry>()) {
    std::string key;
    if ((entry.key >= 'A' && entry.key <= 'Z') || (entry.key >= '0' && entry.key <= '9'))
      key.assign(1, char(entry.key));
    else if (entry.key >= WXK_F1 && entry.key <= WXK_F24)
      key = "F" + std::to_string(entry.key - WXK_F1 + 1);
    else if (entry.key == WXK_BACK)
      key = "Backspace";
    else if (entry.key == WXK_DELETE)
      key = "Delete";
    else if (entry.key == WXK_INSERT)
      key = "Insert";
    else
      continue;
    const std::string name = std::string(entry.modifiers & Menu::kCtrl ? "ctrl+" : "") +
                             (entry.modifiers & Menu::kAlt ? "alt+" : "") +
                             (entry.modifiers & Menu::kShift ? "shift+" : "") + key;
    list += (list.empty() ? "" : ", ") + quoted(name);
  }
  return "quilloraProgramKeys([" + list + "]);";
}

// The shortest side of a stage scaled down to fit the screen.
constexpr int kSmallestScaledSide = 32;

// The page's problems kept for diagnosis: the first ones say what went wrong.
constexpr size_t kMostPageProblems = 100;

// Messages, dates and the player's own texts follow one language whatever the desktop's.
void preferEnglish(wxWebView* view) {
  using ContextOf = void* (*)(void*);
  using SetLanguages = void (*)(void*, const char* const*);
  auto contextOf = reinterpret_cast<ContextOf>(dlsym(RTLD_DEFAULT, "webkit_web_view_get_context"));
  auto setLanguages =
      reinterpret_cast<SetLanguages>(dlsym(RTLD_DEFAULT, "webkit_web_context_set_preferred_languages"));
  void* native = view->GetNativeBackend();
  if (!contextOf || !setLanguages || !native) return;
  if (void* context = contextOf(native)) {
    const char* const languages[] = {"en-US", nullptr};
    setLanguages(context, languages);
  }
}

// Why a web process ended, for standard error.
const char* endedBecause(WebProcessWatch::Reason reason) {
  switch (reason) {
    case WebProcessWatch::Reason::kOutOfMemory:
      return "it ran out of memory";
    case WebProcessWatch::Reason::kEndedByProgram:
      return "the program ended it";
    case WebProcessWatch::Reason::kCrashed:
      break;
  }
  return "it crashed or was killed";
}

// The work area of the display the window is on, or of the first display.
wxRect workArea(const wxWindow* window) {
  if (wxDisplay::GetCount() == 0) return {};
  const int index = wxDisplay::GetFromWindow(window);
  return wxDisplay(unsigned(index == wxNOT_FOUND ? 0 : index)).GetClientArea();
}

}  // namespace

FlashPreviewWindow::FlashPreviewWindow() {
  if (windowCount()++ == 0) writeBlankMovie(blankMoviePath());
  notice_.setHiddenListener([this] { fitStrip(); });
  drawLimit_.Bind(wxEVT_TIMER, [this](wxTimerEvent&) { onDrawLimit(); });
}

FlashPreviewWindow::~FlashPreviewWindow() {
  drawLimit_.Stop();
  endLinks();
  endPlayer();
  --windowCount();
}

PathString FlashPreviewWindow::playerFolder() {
  if (!chosenPlayerFolder().empty()) return chosenPlayerFolder();
  PathString folder;
  folder.setInProgramFolder("ruffle");
  return folder;
}

void FlashPreviewWindow::setPlayerFolder(const PathString& folder) {
  chosenPlayerFolder() = folder;
}

PathString FlashPreviewWindow::blankMoviePath() {
  return previewFilePath("b0.swf");
}

bool FlashPreviewWindow::writeBlankMovie(const PathString& path) {
  if (path.empty()) return false;
  SwfFileWriter movie;
  movie.setHeader(200, 200, 12.0f, 4);
  if (!movie.open(path, true)) return false;
  movie.addTag(std::make_unique<SetBackgroundColorTag>(0, 0, 0));
  movie.addTag(std::make_unique<ShowFrameTag>());
  movie.addTag(std::make_unique<EndTag>());
  return movie.close() != 0;
}

bool FlashPreviewWindow::create(const AppModule& module, wxWindow* owner) {
  if (!createModeless(module, kTemplateId, owner, 0)) return false;
  // Beside a stage narrower than the strip below it.
  window()->SetBackgroundColour(*wxBLACK);
  return true;
}

bool FlashPreviewWindow::startPlayer() {
  if (playerStarted_ || !window()) return view_ != nullptr;
  playerStarted_ = true;
  createPlayer();
  if (view_) {
    logTiming("web-view-created");
    // A preview may have been loaded already, should the creation have run events.
    if (generation_ == 0) blank();
  }
  return view_ != nullptr;
}

void FlashPreviewWindow::createPlayer() {
  if (!window() || !wxWebView::IsBackendAvailable(wxWebViewBackendDefault)) return;
  const PathString players = playerFolder();
  if (!PreviewSchemeHandler::hasPlayerFiles(players)) return;
  PathString movies = blankMoviePath();
  if (movies.empty()) return;
  movies = PathString(std::filesystem::path(movies.c_str()).parent_path().string());
  // The scheme must be known before the view exists to load the page from it.
  if (!PreviewScheme::registerOnce()) return;
  wxWebView* view = wxWebView::New(wxWebViewBackendDefault);
  if (!view) return;
  if (!view->Create(window(), wxID_ANY, wxString::FromUTF8(PreviewSchemeHandler::kPageUrl), wxPoint(0, 0),
                    window()->GetClientSize())) {
    delete view;
    return;
  }
  // The page's request comes once the event loop runs again: the view is served by then.
  handler_ = std::make_unique<PreviewSchemeHandler>(players, movies);
  nativeView_ = view->GetNativeBackend();
  PreviewScheme::serve(nativeView_, *handler_);
  view_ = view;
  preferEnglish(view);
  view->EnableContextMenu(false);
  if (!messages_.open(view, "quillora", [this](const std::string& text) { onPageMessage(text); })) {
    view->AddScriptMessageHandler("quillora");
    view->Bind(wxEVT_WEBVIEW_SCRIPT_MESSAGE_RECEIVED, &FlashPreviewWindow::onScriptMessage, this);
  }
  view->Bind(wxEVT_WEBVIEW_NAVIGATING, &FlashPreviewWindow::onNavigating, this);
  view->Bind(wxEVT_WEBVIEW_NEWWINDOW, &FlashPreviewWindow::onNewWindow, this);
  processWatch_.open(view, [this](WebProcessWatch::Reason reason) { onWebProcessEnded(reason); });
  startingNotice_.create(window(), toWxString(TextBuffer::loadedString(kStartingText)),
                         PreviewNotice::Place::kWholeWindow);
}

void FlashPreviewWindow::endPlayer() {
  messages_.close();
  processWatch_.close();
  // The engine's late requests of the view are answered "not found" from now on, also when
  // the view went with its window before.
  if (handler_) PreviewScheme::endServing(nativeView_, *handler_);
  handler_.reset();
  nativeView_ = nullptr;
  wxWebView* view = view_;
  view_ = nullptr;
  if (!view) return;
  view->Unbind(wxEVT_WEBVIEW_SCRIPT_MESSAGE_RECEIVED, &FlashPreviewWindow::onScriptMessage, this);
  view->Unbind(wxEVT_WEBVIEW_NAVIGATING, &FlashPreviewWindow::onNavigating, this);
  view->Unbind(wxEVT_WEBVIEW_NEWWINDOW, &FlashPreviewWindow::onNewWindow, this);
  // Now, not with the window: that goes once the event loop is idle, and a loop run in
  // between (the box at exit saying that the settings could not be saved) would hand the
  // engine's late answers to a view whose owner is gone.
  view->Destroy();
}

void FlashPreviewWindow::onScriptMessage(wxWebViewEvent& event) {
  onPageMessage(event.GetString().utf8_string());
}

void FlashPreviewWindow::onPageMessage(const std::string& text) {
  if (text == "module-asked" || text == "module-compiled" || text == "module-packed") {
    logTiming("player-" + text);
    return;
  }
  if (text == "ready") {
    logTiming("page-ready");
    pageReady_ = true;
    runPageScript(programKeysScript());
    std::vector<std::string> scripts;
    scripts.swap(pendingScripts_);
    for (const std::string& script : scripts) runPageScript(script);
    awaitFrame();
    return;
  }
  if (startsWith(text, "link ")) {
    openLink(text.substr(5));
    return;
  }
  if (startsWith(text, "unread ")) {
    openLink(text.substr(7), true);
    return;
  }
  if (startsWith(text, "unloaded ")) {
    // A movie the movie asked to load, which the page does not fetch.
    const PreviewLink::Request request = PreviewLink::requested(text.substr(9));
    if (request.generation == 0 || request.generation == generation_) say(kMovieNotLoadedText);
    return;
  }
  if (startsWith(text, "problem ")) {
    if (pageProblems_.size() < kMostPageProblems) pageProblems_.push_back(text.substr(8));
    return;
  }
  if (text == "stopped") {
    onPlayerStopped();
    return;
  }
  int generation = 0;
  // The player has started once any load has drawn a frame or failed.
  if (std::sscanf(text.c_str(), "frame %d", &generation) == 1 ||
      std::sscanf(text.c_str(), "failed %d", &generation) == 1)
    startingNotice_.dismiss();
  // The page's player has its module: later movies are drawn in a fraction of a second.
  if (std::sscanf(text.c_str(), "frame %d", &generation) == 1) pageHasDrawn_ = true;
  if (std::sscanf(text.c_str(), "frame %d", &generation) == 1 && generation == generation_) {
    drawnGeneration_ = generation;
    drawLimit_.Stop();
    unsay(kNotDrawnText);
    logTiming("frame " + std::to_string(generation));
    if (loadEndListener_) loadEndListener_(generation, true);
  } else if (std::sscanf(text.c_str(), "loaded %d", &generation) == 1) {
    logTiming("movie-loaded " + std::to_string(generation));
  } else if (std::sscanf(text.c_str(), "failed %d", &generation) == 1 && generation == generation_) {
    drawLimit_.Stop();
    if (loadEndListener_) loadEndListener_(generation, false);
  }
}

void FlashPreviewWindow::onNavigating(wxWebViewEvent& event) {
  const std::string url = event.GetURL().utf8_string();
  if (url == PreviewSchemeHandler::kPageUrl) return;
  // The page stays whatever the movie asks for.
  event.Veto();
  openLink(url);
}

void FlashPreviewWindow::onNewWindow(wxWebViewEvent& event) {
  // The page hands every window a movie asks for to the program before the engine would
  // make it; should one get this far all the same, it is treated alike.
  openLink(event.GetURL().utf8_string());
}

bool FlashPreviewWindow::takeLink(const PreviewLink::Request& request) {
  // The movie of an earlier load asks no more: its player is gone or going.
  if (request.generation != 0 && request.generation != generation_) return false;
  // A movie asking by itself (its end in a loop, a frame's script) asks again and again;
  // what the person does is asked for once each time.
  const bool askedBefore =
      !request.byPerson && std::any_of(links_.begin(), links_.end(), [&](const Link& link) {
        return !link.byPerson && link.requested == request.address;
      });
  if (!askedBefore && links_.size() < size_t(kMostLinksPerLoad)) {
    links_.push_back({request.address, std::string(), request.byPerson});
    return true;
  }
  // Said once; a person whose own request was held back is told again, should the strip
  // have been clicked away.
  if (heldBackLinks_++ == 0 || (request.byPerson && !notice_.shown())) say(kLinksHeldBackText);
  return false;
}

void FlashPreviewWindow::endLinks() {
  if (heldBackLinks_ > 0)
    std::fprintf(
        stderr,
        "quillora: the previewed movie asked %d more times to open an address, which were not opened "
        "(a preview opens an address the movie asks for by itself once, and at most %d in all)\n",
        heldBackLinks_, kMostLinksPerLoad);
  links_.clear();
  heldBackLinks_ = 0;
  said_.clear();
  notice_.dismiss();
  fitStrip();
}

void FlashPreviewWindow::say(uint32_t textId) {
  if (!window()) return;
  if (std::find(said_.begin(), said_.end(), textId) == said_.end()) said_.push_back(textId);
  showSaid();
}

void FlashPreviewWindow::unsay(uint32_t textId) {
  const auto at = std::find(said_.begin(), said_.end(), textId);
  if (at == said_.end()) return;
  said_.erase(at);
  // A strip the person clicked away stays away.
  if (!notice_.shown()) return;
  if (said_.empty()) {
    notice_.dismiss();
    fitStrip();
  } else {
    showSaid();
  }
}

void FlashPreviewWindow::showSaid() {
  if (!window()) return;
  wxString text;
  for (const uint32_t id : said_) {
    wxString sentence = toWxString(TextBuffer::loadedString(id));
    if (id == kLinksHeldBackText) sentence.Replace("%d", wxString::Format("%d", kMostLinksPerLoad));
    if (id == kNotDrawnText) sentence.Replace("%d", wxString::Format("%d", drawLimitSeconds_));
    text += (text.empty() ? "" : " ") + sentence;
  }
  notice_.create(window(), text, PreviewNotice::Place::kBottom);
  fitStrip();
}

void FlashPreviewWindow::awaitFrame() {
  if (!loadedPreview_ || !pageReady_ || drawnGeneration_ == generation_) return;
  drawLimitSeconds_ = pageHasDrawn_ ? kDrawLimitSeconds : kFirstDrawLimitSeconds;
  drawLimit_.StartOnce(drawLimitSeconds_ * 1000);
}

void FlashPreviewWindow::onDrawLimit() {
  if (!view_ || !loadedPreview_ || drawnGeneration_ == generation_) return;
  // The page has had the movie for seconds without a word: its process does not answer
  // (stopped, or stuck in a script), or the machine is very busy. The stage may still show
  // what was drawn before; the strip says that this is not the preview asked for.
  std::fprintf(stderr, "quillora: the preview's web process has not drawn the movie within %d seconds\n",
               drawLimitSeconds_);
  say(kNotDrawnText);
  if (loadEndListener_) loadEndListener_(generation_, false);
}

void FlashPreviewWindow::openLink(const std::string& url, bool unread) {
  const PreviewLink::Request request = PreviewLink::requested(url);
  if (!takeLink(request)) return;
  const std::string address = unread ? std::string() : PreviewLink::addressToOpen(request.address);
  RefusedEntry refused;
  const bool opened = !address.empty() && openWebAddress(address, &refused);
  if (opened) {
    links_.back().opened = address;
    return;
  }
  if (!refused.entry.empty()) {
    // Another user's browser entry would run that user's command: said with whose it is.
    std::fprintf(stderr, "quillora: %s\n",
                 refusalText(kBrowserNotRunText, refused.why, {address, refused.entry}).c_str());
    return;
  }
  // A movie's text must not steer the terminal.
  std::string shown = address.empty() ? request.address : address;
  std::replace_if(
      shown.begin(), shown.end(), [](char c) { return (unsigned char)c < 0x20 || c == 0x7F; }, '?');
  if (unread)
    std::fprintf(stderr,
                 "quillora: the previewed movie asked to open \"%s\", which the player cannot read as an "
                 "address\n",
                 shown.c_str());
  else if (address.empty())
    std::fprintf(stderr,
                 "quillora: the previewed movie asked to open \"%s\"; only web addresses (http, https, "
                 "mailto) are opened\n",
                 shown.c_str());
  else
    std::fprintf(stderr,
                 "quillora: the previewed movie asked to open \"%s\", but no browser could be started\n",
                 shown.c_str());
}

void FlashPreviewWindow::runPageScript(const std::string& script) {
  if (!view_) return;
  if (!pageReady_) {
    pendingScripts_.push_back(script);
    return;
  }
  // Straight to the engine: the toolkit's own script call wraps the script in eval(),
  // which the page's Content-Security-Policy refuses. Scripts of the embedding program are
  // not subject to it.
  using Evaluate = void (*)(void*, const char*, long, const char*, const char*, void*, void*, void*);
  using Run = void (*)(void*, const char*, void*, void*, void*);
  static const auto evaluate =
      reinterpret_cast<Evaluate>(dlsym(RTLD_DEFAULT, "webkit_web_view_evaluate_javascript"));
  static const auto run = reinterpret_cast<Run>(dlsym(RTLD_DEFAULT, "webkit_web_view_run_javascript"));
  void* native = view_->GetNativeBackend();
  if (evaluate && native)
    evaluate(native, script.c_str(), -1, nullptr, nullptr, nullptr, nullptr, nullptr);
  else if (run && native)
    run(native, script.c_str(), nullptr, nullptr, nullptr);
}

bool FlashPreviewWindow::onClose() {
  blank();
  hide();
  return true;
}

bool FlashPreviewWindow::onSize(unsigned width, unsigned height) {
  layOut(int(width), int(height));
  return false;
}

void FlashPreviewWindow::layOut(int width, int height) {
  const int strip = std::min(height, notice_.stripHeight(width));
  // A stage the strip made the window wider for keeps its width, in the middle.
  const int stageWidth = strip > 0 && stage_.x > 0 ? std::min(width, stage_.x) : width;
  if (view_) view_->SetSize((width - stageWidth) / 2, 0, stageWidth, height - strip);
  startingNotice_.fit(width, height);
  notice_.fit(width, height);
}

int FlashPreviewWindow::clientWidth(int stageWidth) const {
  const int readable = notice_.readableWidth();
  wxWindow* w = window();
  if (readable <= stageWidth || !w) return stageWidth;
  const wxRect area = workArea(w);
  const int room = area.IsEmpty() ? readable : area.width - (w->GetSize().x - w->GetClientSize().x);
  return std::max(stageWidth, std::min(readable, room));
}

void FlashPreviewWindow::fitWindow(wxSize stage) {
  wxWindow* w = window();
  if (!w) return;
  stage_ = stage;
  const int width = clientWidth(stage.x);
  fittedStrip_ = notice_.stripHeight(width);
  w->SetClientSize(width, stage.y + fittedStrip_);
  layOut(width, stage.y + fittedStrip_);
  keepOnScreen();
}

void FlashPreviewWindow::resizeToMovie(int width, int height) {
  wxWindow* w = window();
  if (!w) return;
  movieSize_ = wxSize(width, height);
  const wxSize frame = w->GetSize() - w->GetClientSize();
  const wxRect area = workArea(w);
  // The largest stage of the movie's proportions that fits with the strip, never larger
  // than the movie.
  double scale = 1.0;
  if (!area.IsEmpty() && width > 0 && height > 0) {
    const int room = area.width - frame.x;
    const int strip = notice_.stripHeight(clientWidth(std::min(width, room)));
    scale = std::min({scale, double(room) / width, double(area.height - frame.y - strip) / height});
  }
  wxSize stage(std::max(1, int(width * scale)), std::max(1, int(height * scale)));
  // The player draws nothing on a stage a few pixels high or wide: a side the scale would
  // leave that short keeps more, and the player letterboxes the movie in it.
  if (scale < 1.0) stage.IncTo(wxSize(kSmallestScaledSide, kSmallestScaledSide));
  fitWindow(stage);
}

void FlashPreviewWindow::fitStrip() {
  wxWindow* w = window();
  if (!w) return;
  const wxSize client = w->GetClientSize();
  if (notice_.stripHeight(client.x) == fittedStrip_) return;
  if (movieSize_.x > 0 && movieSize_.y > 0) {
    resizeToMovie(movieSize_.x, movieSize_.y);
    return;
  }
  fitWindow(wxSize(stage_.x > 0 ? stage_.x : client.x, std::max(1, client.y - fittedStrip_)));
}

void FlashPreviewWindow::keepOnScreen() {
  wxWindow* w = window();
  const wxRect area = w ? workArea(w) : wxRect();
  if (area.IsEmpty()) return;
  const wxRect frame = screenRect(w);
  const int x = std::max(area.x, std::min(frame.x, area.GetRight() + 1 - frame.width));
  const int y = std::max(area.y, std::min(frame.y, area.GetBottom() + 1 - frame.height));
  if (x != frame.x || y != frame.y) w->Move(x, y);
}

bool FlashPreviewWindow::loadMovie(const PathString& path, bool play) {
  PathString absolute = path;
  if (!absolute.empty() && absolute[0] != '/') absolute.setInProgramFolder(path.c_str());
  // A preview asked for before the main window started the player starts it now; the load
  // waits for the page.
  startPlayer();
  if (!view_) return false;
  // Only the two movies of the private folder can be served to the page.
  const std::filesystem::path file(absolute.c_str());
  const std::string name = file.filename().string();
  const PathString blankPath = blankMoviePath();
  if ((name != "preview.swf" && name != "b0.swf") || blankPath.empty() ||
      file.parent_path() != std::filesystem::path(blankPath.c_str()).parent_path())
    return false;
  const std::string background = htmlColor(readSwfBackgroundColor(absolute));
  // Opening the sound output is most of a player instance's making, and each movie gets a
  // new instance: a movie without sound goes without.
  const bool sound = readSwfHasSound(absolute);
  ++generation_;
  loadedPreview_ = name == "preview.swf";
  drawLimit_.Stop();
  // What the movie asks to open is counted per load.
  endLinks();
  // Until the page is ready only the newest load counts: an older one still waiting (the
  // blank movie the player starts with) would make the player load a movie nobody sees.
  if (!pageReady_)
    std::erase_if(pendingScripts_,
                  [](const std::string& script) { return startsWith(script, "quilloraLoad("); });
  // A new generation number in the URL makes the player load the file afresh.
  const std::string url =
      std::string(PreviewSchemeHandler::kBaseUrl) + name + "?g=" + std::to_string(generation_);
  lastLoadScript_ = "quilloraLoad(" + quoted(url) + ", " + quoted(background) + ", " +
                    (play ? "true" : "false") + ", " + std::to_string(generation_) + ", " +
                    (sound ? "true" : "false") + ");";
  // A stopped player reports nothing more and plays nothing more: whatever stopped it, the
  // next movie starts on a fresh page.
  if (pageStopped_)
    renewPage(lastLoadScript_);
  else
    runPageScript(lastLoadScript_);
  awaitFrame();
  return true;
}

void FlashPreviewWindow::renewPage(const std::string& script) {
  drawnGeneration_ = 0;
  pageHasDrawn_ = false;
  pageReady_ = false;
  pageStopped_ = false;
  pendingScripts_.clear();
  if (!script.empty()) pendingScripts_.push_back(script);
  view_->LoadURL(wxString::FromUTF8(PreviewSchemeHandler::kPageUrl));
}

void FlashPreviewWindow::onWebProcessEnded(WebProcessWatch::Reason reason) {
  logTiming("web-process-ended");
  drawLimit_.Stop();
  if (!view_) return;
  ++endedWebProcesses_;
  std::fprintf(stderr, "quillora: the preview's web process ended: %s\n", endedBecause(reason));
  // The page went with the process, and a load under way with it.
  const bool pageWasReady = pageReady_;
  pageReady_ = false;
  pendingScripts_.clear();
  drawnGeneration_ = 0;
  pageHasDrawn_ = false;
  startingNotice_.dismiss();
  // That the process ended says more than that it did not draw.
  unsay(kNotDrawnText);
  say(kWebEngineEndedText);
  // A fresh page starts a new process at once: the stage takes keys again, and the next
  // preview finds the player started. A process that ended before its page was ready is
  // not started again before the next preview, so that one which cannot start does not
  // start over and over.
  if (pageWasReady)
    renewPage(std::string());
  else
    pageStopped_ = true;
  if (loadEndListener_) loadEndListener_(generation_, false);
}

void FlashPreviewWindow::onPlayerStopped() {
  logTiming("player-stopped");
  drawLimit_.Stop();
  if (!view_) return;
  // The stopped player is of no use to its page any more: a fresh page, with a fresh
  // player, loads the last movie again, once for each load. What the movie asked to open
  // is still counted, so nothing opens twice for it.
  if (renewedGeneration_ != generation_ && !lastLoadScript_.empty()) {
    renewedGeneration_ = generation_;
    renewPage(lastLoadScript_);
    return;
  }
  // Stopped again: the load has failed. What the player says of it stays in view, the
  // window says it in words, and the next load gets a fresh page.
  pageStopped_ = true;
  runPageScript("quilloraUncover();");
  startingNotice_.dismiss();
  unsay(kNotDrawnText);
  say(kPlayerStoppedText);
  if (loadEndListener_) loadEndListener_(generation_, false);
}

bool FlashPreviewWindow::play() {
  if (!view_) return false;
  runPageScript("quilloraPlay();");
  return true;
}

bool FlashPreviewWindow::stop() {
  if (!view_) return false;
  runPageScript("quilloraStop();");
  return true;
}

bool FlashPreviewWindow::blank() {
  return loadMovie(blankMoviePath(), false);
}

void FlashPreviewWindow::forgetMovie() {
  if (view_ && loadedPreview_) blank();
}

}  // namespace quillora
