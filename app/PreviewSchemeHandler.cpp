/*
 * Answers the web view's requests for addresses under the preview's base URL: the page and its
 * script from the constants below, the movies from one folder and the player's files from another.
 * PreviewScheme finds the handler of the view that asked and calls serve(), which cuts the address
 * down to a bare name, has lookUp() fill in the bytes and their type, and records the outcome in a
 * bounded log that requests() copies out. The page's script and lookUp() depend on each other: the
 * addresses the script builds, wraps or leaves alone must agree with the names accepted here.
 */
#include "app/PreviewSchemeHandler.h"

#include <filesystem>
#include <string_view>

#include "app/TimingLog.h"
#include "foundation/util/FileContents.h"

namespace quillora {

namespace {

// Only our own scheme may be reached: the player compiles its module ('wasm-unsafe-eval')
// and styles its elements inline; nothing leaves the scheme.
const std::string kPlayerPage = R"(<!doctype html>
<html>
<head>
<meta charset="utf-8">
<meta http-equiv="Content-Security-Policy" content="default-src quillora:; script-src quillora: 'wasm-unsafe-eval'; style-src quillora: 'unsafe-inline'; img-src quillora: data:; media-src quillora:; connect-src quillora:; font-src quillora:; worker-src quillora:; frame-src 'none'; object-src 'none'; base-uri 'none'; form-action 'none'">
<style>
html, body { margin: 0; padding: 0; overflow: hidden; width: 100%; height: 100%; background: #000; }
#player { display: block; width: 100%; height: 100%; }
</style>
<script src="quillora://preview/player.js"></script>
<script src="quillora://preview/ruffle/ruffle.js"></script>
</head>
<body>
</body>
</html>
)";

// The page functions the window calls. The first drawn frame of each load is reported with
// its generation number, so that a report of an earlier load is never taken for this one.
const std::string kPlayerScript = R"("use strict";
(function () {
  // Whose request an address is. The player hears the pointer and the keys through
  // listeners, and asks for what a press, a release, the pointer's coming or going or a
  // key (Tab onto a button, Enter on it) opens at once, inside the listener; what it asks
  // for at any other time (a frame's script, the end of the text) the movie asked for by
  // itself. Each pointer and key listener is run through here, which says while it runs
  // that the person is acting.
  //
  // When the pointer capture the player takes on a press is released, the engine reports
  // that the pointer left the canvas and came back, though it never moved: the player
  // would run the movie's roll-out and roll-over on every click. That leave, with the
  // pointer still over the canvas, and the return that follows it, are not passed on.
  const personEvents = new Set(["pointerdown", "pointerup", "pointermove", "pointerenter", "pointerleave",
                                "keydown", "keyup", "keypress"]);
  let byPerson = false;
  let captureReleased = false;
  let returnHeldBack = false;
  window.addEventListener("lostpointercapture", (e) => {
    captureReleased = e.isTrusted;
    returnHeldBack = false;
  }, true);
  for (const type of ["pointerdown", "pointermove"]) {
    window.addEventListener(type, () => { captureReleased = false; returnHeldBack = false; }, true);
  }
  function isOver(element, e) {
    const box = element.getBoundingClientRect();
    return e.clientX >= box.left && e.clientX < box.right && e.clientY >= box.top && e.clientY < box.bottom;
  }
  function isCaptureEcho(e) {
    if (!e.isTrusted) return false;
    if (e.type === "pointerleave" && captureReleased && e.currentTarget instanceof Element &&
        isOver(e.currentTarget, e)) {
      captureReleased = false;
      returnHeldBack = true;
      return true;
    }
    if (e.type === "pointerenter" && returnHeldBack) {
      returnHeldBack = false;
      return true;
    }
    return false;
  }
  // The program's own keys (the main window's accelerators) are the program's on the stage
  // too: the player never hears them, and the web view hands them on to the window.
  let programKeys = new Set();
  window.quilloraProgramKeys = function (keys) {
    programKeys = new Set(keys);
    return true;
  };
  function keyName(e) {
    return (e.ctrlKey ? "ctrl+" : "") + (e.altKey ? "alt+" : "") + (e.shiftKey ? "shift+" : "") +
        (e.key.length === 1 ? e.key.toUpperCase() : e.key);
  }
  for (const type of ["keydown", "keypress", "keyup"]) {
    window.addEventListener(type, (e) => {
      if (programKeys.has(keyName(e))) e.stopImmediatePropagation();
    }, true);
  }
  const runThrough = new WeakMap();
  const addListener = EventTarget.prototype.addEventListener;
  const removeListener = EventTarget.prototype.removeEventListener;
  EventTarget.prototype.addEventListener = function (type, listener, ...options) {
    if (!personEvents.has(type) || !listener) return addListener.call(this, type, listener, ...options);
    let byType = runThrough.get(listener);
    if (!byType) runThrough.set(listener, byType = new Map());
    if (!byType.has(type)) {
      byType.set(type, function (e) {
        if (isCaptureEcho(e)) return undefined;
        const outer = byPerson;
        byPerson = e.isTrusted;
        try {
          return typeof listener === "function" ? listener.call(this, e) : listener.handleEvent(e);
        } finally {
          byPerson = outer;
        }
      });
    }
    return addListener.call(this, type, byType.get(type), ...options);
  };
  EventTarget.prototype.removeEventListener = function (type, listener, ...options) {
    const byType = listener && runThrough.get(listener);
    return removeListener.call(this, type, (byType && byType.get(type)) || listener, ...options);
  };
  // The wrapping of every address but the window's own movies (see the player's
  // configuration below). The player applies the rule when it asks for the address, so
  // the wrapping then says whose request it is, and the load whose movie the player plays:
  // the window drops what a movie it has replaced still asks for.
  const linkPrefix = "quillora://link/";
  let playing = 0;
  function wrapping() {
    return linkPrefix + (byPerson ? "person/" : "") + playing + "#";
  }
  class LinkRule extends RegExp {
    [Symbol.replace](text, replacement) {
      return super[Symbol.replace](text, wrapping() + "$&");
    }
  }
  window.RufflePlayer = window.RufflePlayer || {};
  window.RufflePlayer.config = {
    publicPath: "quillora://preview/ruffle/",
    polyfills: false,
    autoplay: "on",
    splashScreen: false,
    unmuteOverlay: "hidden",
    scale: "showAll",
    letterbox: "off",
    warnOnUnsupportedContent: false,
    showSwfDownload: false,
    // Every address a movie asks for leaves the player wrapped (below) and goes to the
    // window, which opens only web addresses, in the desktop's browser. The player refuses
    // a movie's request for the page's own window ("_self", "_top", no target) unless
    // script access is allowed; no script of a movie can run all the same: the wrapping
    // turns a "javascript:" address into a plain one, and the page's policy refuses
    // script made from text (the player's calls out of a movie need that).
    allowScriptAccess: true,
    openUrlMode: "allow",
    upgradeToHttps: false,
    // The wrapping: every address but the window's own movies. The page sees the wrapped
    // address go to a window, a form or its own location; the window sees the last in its
    // navigation decision.
    urlRewriteRules: [[new LinkRule(/^(?!quillora:\/\/preview\/(?:preview|b0)\.swf(?:[?#]|$))[\s\S]*$/.source),
                       linkPrefix + "$&"]],
    logLevel: "error",
    // Each movie gets a fresh player instance, and the player's default renderer takes
    // seconds to make one on a software GL; its plain WebGL renderer draws the same pictures
    // and is made in a fraction of that.
    preferredRenderer: "webgl",
  };
  // Our scheme answers 8 KiB at a time, each a message between the processes, and the
  // player's module is 14 MB: seconds. Its packed copy beside it is a third of that, and is
  // inflated here while the engine compiles it. Without the copy, or without a way to
  // inflate it, the module comes as it is.
  const playerFolder = "quillora://preview/ruffle/";
  const fetchThroughScheme = window.fetch;
  window.fetch = async function (resource, ...rest) {
    const url = String(resource instanceof Request ? resource.url : resource);
    // A movie the movie asks to load (Load Movie) comes wrapped as any address: the page
    // serves only its own movies, and the window says that it was not loaded.
    if (url.startsWith(linkPrefix)) {
      post("unloaded " + url);
      return Response.error();
    }
    if (typeof DecompressionStream === "function" && url.startsWith(playerFolder) && url.endsWith(".wasm")) {
      const packed = await fetchThroughScheme.call(window, url + ".gz").catch(() => null);
      if (packed && packed.ok) {
        post("module-packed");
        return new Response(packed.body.pipeThrough(new DecompressionStream("gzip")),
                            { headers: { "Content-Type": "application/wasm" } });
      }
    }
    return fetchThroughScheme.call(window, resource, ...rest);
  };
  // Answers of our scheme carry their type but no headers, and the engine's streaming
  // compile looks for the header: without it the player's module is compiled only after it
  // was read whole, the slower way. The module is handed over with its type; should that
  // fail, the player's own fallback still finds the answer unread.
  for (const name of ["instantiateStreaming", "compileStreaming"]) {
    const streaming = WebAssembly[name];
    if (typeof streaming !== "function") continue;
    WebAssembly[name] = async function (source, ...rest) {
      const answer = await source;
      if (!(answer instanceof Response)) return streaming.call(WebAssembly, answer, ...rest);
      post("module-asked");
      const typed = answer.headers.get("Content-Type")
          ? answer : new Response(answer.clone().body, { headers: { "Content-Type": "application/wasm" } });
      const compiled = await streaming.call(WebAssembly, typed, ...rest);
      post("module-compiled");
      return compiled;
    };
  }
  // An address the player cannot read (a host of other than ASCII letters, say) it drops
  // with a line in its log: the window hears of it, so that it is not dropped in silence.
  const log = console.log;
  console.log = function (...parts) {
    const unread = /Could not parse URL\b.*?, the corrupt URL was: ([\s\S]*)$/.exec(String(parts[0]));
    if (unread) post("unread " + wrapping() + unread[1]);
    return log.apply(console, parts);
  };
  // Problems of the page go to the window, which keeps them for diagnosis; so do the
  // warnings of the player's loader and the player's own errors (its log is held to
  // errors), the account of a player that stopped among them.
  for (const level of ["warn", "error"]) {
    const write = console[level];
    console[level] = function (...parts) {
      post("problem " + parts.map(String).join(" "));
      return write.apply(console, parts);
    };
  }
  window.addEventListener("error", (e) => {
    post("problem " + (e.message || e));
    if (trapped(e.error)) playerStopped();
  });
  window.addEventListener("unhandledrejection", (e) => {
    post("problem " + (e.reason && e.reason.message || e.reason));
    if (trapped(e.reason)) playerStopped();
  });
  document.addEventListener("securitypolicyviolation", (e) => post("problem blocked " + e.blockedURI + " by " + e.violatedDirective));
  let element = null;
  let generation = 0;
  // The player opens its sound output through this constructor while it makes an instance
  // for a movie; for a movie without sound it is refused, and the player plays silently.
  let soundWanted = true;
  const SoundOutput = window.AudioContext || window.webkitAudioContext;
  if (SoundOutput) {
    const openSound = function (...options) {
      if (!soundWanted) throw new Error("the movie has no sound");
      return new SoundOutput(...options);
    };
    openSound.prototype = SoundOutput.prototype;
    window.AudioContext = openSound;
    if (window.webkitAudioContext) window.webkitAudioContext = openSound;
  }
  function post(text) {
    try { window.webkit.messageHandlers.quillora.postMessage(text); } catch (e) {}
  }
  // What the player would open in a window of the browser, or send with a form, goes to
  // the program instead: the web engine's own path to a new window is never taken.
  function handOver(address) {
    post("link " + String(address));
    return null;
  }
  window.open = function (address) { return handOver(address); };
  HTMLFormElement.prototype.submit = function () { this.remove(); handOver(this.action); };
  HTMLFormElement.prototype.requestSubmit = HTMLFormElement.prototype.submit;
  function player() {
    if (!element) {
      element = window.RufflePlayer.newest().createPlayer();
      element.id = "player";
      document.body.appendChild(element);
      watchForStop(element);
    }
    return element;
  }
  // The player's module now and then fails for good while it makes an instance for a movie:
  // the module traps, and the player may show its own account of it (under the cover during
  // a load). The window hears of it once, and makes a fresh page.
  let stopped = false;
  function playerStopped() {
    if (stopped) return;
    stopped = true;
    post("stopped");
  }
  function trapped(error) {
    return typeof WebAssembly === "object" && error instanceof WebAssembly.RuntimeError;
  }
  function watchForStop(player) {
    const root = player.shadowRoot;
    if (!root) return;
    const watch = new MutationObserver(() => {
      if (!root.querySelector("#panic")) return;
      watch.disconnect();
      playerStopped();
    });
    watch.observe(root, { childList: true, subtree: true });
  }
  function hidePlayButton() {
    const button = element && element.shadowRoot && element.shadowRoot.querySelector("#play-button");
    if (button) button.style.display = "none";
  }
  // Over the player from the moment a new movie is asked for until its first frame: the
  // previous movie is never shown in its place.
  let cover = null;
  function coverPlayer(background) {
    if (!cover) {
      cover = document.createElement("div");
      cover.style.cssText = "position: fixed; left: 0; top: 0; width: 100%; height: 100%; z-index: 2147483647";
      document.body.appendChild(cover);
    }
    cover.style.background = background;
    cover.style.display = "block";
  }
  function uncover(g) {
    if (g === generation && cover) cover.style.display = "none";
  }
  // A stopped movie's first frame is on screen with the next animation frame.
  function reportStopped(g) {
    hidePlayButton();
    uncover(g);
    requestAnimationFrame(() => { if (g === generation) post("frame " + g); });
  }
  async function reportFirstFrame(api, g) {
    while (g === generation && !(api.metadata && api.isPlaying)) {
      await new Promise((resolve) => setTimeout(resolve, 5));
    }
    if (g !== generation) return;
    // The player draws in the next animation frame, and the page shows it by the one after.
    // That is the stage: the movie's first frame runs when the player's frame clock next
    // ticks, up to a frame interval later, and the stage is empty until then.
    requestAnimationFrame(() => {
      uncover(g);
      requestAnimationFrame(() => { if (g === generation) post("frame " + g); });
    });
  }
  // Loads run one after the other: a load begun while another is still under way leaves
  // the earlier player's picture on top of the new one. A load overtaken by a newer one
  // is dropped.
  let loading = Promise.resolve();
  window.quilloraLoad = function (url, background, play, g, sound) {
    generation = g;
    coverPlayer(background);
    loading = loading.then(() => {
      if (g !== generation) return;
      const api = player().ruffle();
      soundWanted = sound !== false;
      // The earlier movie goes with its instance as this load begins.
      playing = g;
      return api.load({ url: url, backgroundColor: background, autoplay: play ? "on" : "off",
                        splashScreen: false, unmuteOverlay: "hidden", scale: "showAll" })
        .then(() => {
          // The keys on the stage go to the movie from the start. A new instance hears of
          // the focus only as it comes, so it is given afresh, also to a player that had it.
          element.blur();
          element.focus({ preventScroll: true });
          post("loaded " + g);
          if (play) reportFirstFrame(api, g); else reportStopped(g);
        });
    }).catch((e) => { post("problem " + e); if (g === generation) post("failed " + g); });
    return true;
  };
  // Leaves what the player shows in view, a stopped player's account of it among them.
  window.quilloraUncover = function () {
    if (cover) cover.style.display = "none";
    return true;
  };
  window.quilloraPlay = function () {
    if (element) element.ruffle().resume();
    return true;
  };
  window.quilloraStop = function () {
    if (element) { element.ruffle().suspend(); hidePlayButton(); }
    return true;
  };
  // The player's script comes after this one: ready once both have run.
  document.addEventListener("DOMContentLoaded", () => post("ready"));
})();
)";

// Far beyond the player's largest file (its module, 14 MB) and any preview movie.
constexpr uintmax_t kLargestServedFile = 256u << 20;

// Reads one file for an answer in a single piece, since PreviewScheme hands the engine a complete
// buffer together with its length. The limit passed on is 256 << 20 = 268,435,456 bytes, which
// also bounds the memory one answer is meant to take.
bool readWhole(const std::filesystem::path& path, std::string& content) {
  return readFileContents(PathString(path.string()), kLargestServedFile, content);
}

// True only for a name longer than the tail, so a file called just ".js" has no type and is not
// served.
bool endsWith(const std::string& name, std::string_view tail) {
  // The length test has to come first. The sizes are unsigned: for "a" and ".wasm", 1 - 5 would
  // wrap to a huge position and compare() would throw. For "ruffle.js" and ".js" it compares the 3
  // characters from position 9 - 3 = 6.
  return name.size() > tail.size() && name.compare(name.size() - tail.size(), tail.size(), tail) == 0;
}

// The player's scripts, its modules and their packed copies.
const char* playerFileType(const std::string& name) {
  // This list does two jobs: it gives the type of an answer, and the constructor uses a null
  // result to leave a file out of the served set. A new kind of player file therefore needs a line
  // here before it can be reached at all.
  if (endsWith(name, ".js")) return "text/javascript";
  if (endsWith(name, ".wasm")) return "application/wasm";
  // The order of this test and the one before it does not matter, as "x.wasm.gz" does not end in
  // ".wasm". The packed copy goes out as plain gzip data because the page's fetch wrapper inflates
  // it itself and gives the result the module's type.
  if (endsWith(name, ".wasm.gz")) return "application/gzip";
  return nullptr;
}

}  // namespace

// Takes the list of player files once, at construction. A file put into the folder later is not in
// the set and is refused, while one removed later is still in it and is looked for on disk when
// asked for. The contents are not kept: they are read anew for each request.
PreviewSchemeHandler::PreviewSchemeHandler(const PathString& playerFolder, const PathString& movieFolder)
    : playerFolder_(playerFolder), movieFolder_(movieFolder) {
  std::error_code error;
  // With the error code given, a folder that is missing or cannot be opened yields an empty loop
  // instead of an exception. The set then stays empty and requests under "ruffle/" are refused,
  // while the page, its script and the movies do not depend on it.
  for (const auto& entry : std::filesystem::directory_iterator(playerFolder_.c_str(), error)) {
    // Only the last part of the path is kept, and the loop does not go into subfolders, so the set
    // holds bare file names without a slash. The lookup of "ruffle/" names relies on this.
    const std::string name = entry.path().filename().string();
    // A subfolder named like a script is left out, while a symbolic link to a regular file counts
    // as one. Every name that gets in has a type that is not null, which lookUp() needs when it
    // asks for the type again.
    if (entry.is_regular_file(error) && playerFileType(name)) playerFiles_.insert(name);
  }
}

// Hands out the same text that lookUp() serves as "player.html". The reference is to a constant of
// this file, so it stays valid until the program exits, but it must not be asked for while another
// file's static objects are still being initialised.
const std::string& PreviewSchemeHandler::playerPage() {
  return kPlayerPage;
}

// Tells whether a folder holds enough of the player to start it: the loader script and at least
// one module. It needs no handler's state and treats a missing folder or a failed query as "no"
// rather than throwing.
bool PreviewSchemeHandler::hasPlayerFiles(const PathString& playerFolder) {
  std::error_code error;
  // The page loads exactly this name, as "ruffle/ruffle.js", so a player whose loader is called
  // anything else does not count.
  if (!std::filesystem::is_regular_file(std::filesystem::path(playerFolder.c_str()) / "ruffle.js", error))
    return false;
  for (const auto& entry : std::filesystem::directory_iterator(playerFolder.c_str(), error)) {
    // extension() gives only the last suffix: ".wasm" for "core.wasm" but ".gz" for
    // "core.wasm.gz". A folder with nothing but packed copies therefore fails, which fits the
    // page, as it falls back to the plain module when it cannot use the packed one.
    if (entry.path().extension() == ".wasm") return true;
  }
  return false;
}

// Maps a name, already without base address and query, to its content and type. Names are compared
// exactly as they come, with upper and lower case distinct and percent escapes not decoded. The
// outputs mean something only when the result is true, since a file that cannot be read has its
// type set already.
bool PreviewSchemeHandler::lookUp(const std::string& name, std::string& content, std::string& type) {
  if (name == "player.html") {
    // Copied into the caller's string, as every answer is, so that the caller can treat constants
    // and file contents alike. The page needs neither folder.
    content = kPlayerPage;
    type = "text/html";
    return true;
  }
  if (name == "player.js") {
    content = kPlayerScript;
    type = "text/javascript";
    return true;
  }
  // The same two names are spelled out in the script's urlRewriteRules, which leave them
  // unwrapped. A movie name added only here would still be wrapped as a link by the player and
  // would not arrive under this name, so both places have to change together.
  if (name == "preview.swf" || name == "b0.swf") {
    type = "application/x-shockwave-flash";
    // Read from disk on each request, so that a movie exported again under the same name is served
    // with its new content. The read's own result decides whether the request counts as served.
    return readWhole(std::filesystem::path(movieFolder_.c_str()) / name, content);
  }
  // Has to match the folder part of the page's script address and of publicPath and playerFolder
  // in the script. The timing line in serve() also cuts off this prefix, by its length.
  const std::string playerPrefix = "ruffle/";
  if (name.rfind(playerPrefix, 0) == 0) {
    const std::string file = name.substr(playerPrefix.size());
    // The set decides, not the disk: only names found by the constructor go on to become a path.
    // "ruffle/../preview.swf" leaves "../preview.swf" and "ruffle/sub/a.js" leaves "sub/a.js";
    // neither can be in a set of bare names, so both are refused before any file is touched.
    if (!playerFiles_.count(file)) return false;
    // Assigning a null pointer to a string is undefined, so this line is valid only after the
    // check above: names in the set passed the same function when they were inserted.
    type = playerFileType(file);
    return readWhole(std::filesystem::path(playerFolder_.c_str()) / file, content);
  }
  return false;
}

// Called for each request of the view this handler serves. On true, PreviewScheme sends content
// with its size and type; on false it ignores both and answers that the file does not exist.
// Refusals are recorded too, so the log shows what the page asked for in vain.
bool PreviewSchemeHandler::serve(const std::string& uri, std::string& content, std::string& type) {
  std::string name;
  const std::string base = kBaseUrl;
  // Searching backwards from position 0 can match only at the start, which makes this a prefix
  // test. An address with another beginning leaves the name empty.
  if (uri.rfind(base, 0) == 0) {
    name = uri.substr(base.size());
    // The generation number a movie URL carries only makes each load a new one.
    if (const size_t query = name.find_first_of("?#"); query != std::string::npos) name.resize(query);
  }
  // An empty name, from a foreign address or from the bare base, is refused without a lookup. The
  // file is read before the lock is taken, so a large movie does not hold up a caller of
  // requests().
  const bool served = !name.empty() && lookUp(name, content, type);
  {
    std::lock_guard<std::mutex> hold(logLock_);
    // One entry leaves before one is added, so the size stays at the limit once it is reached and
    // the oldest requests go first. Testing for equality is enough because entries come one at a
    // time; the limit must be at least 1, as there has to be an entry to remove.
    if (log_.size() == kMostRequestsKept) log_.pop_front();
    // Keeps the address as it was asked for, query included, so that two loads of the same movie
    // can be told apart by their generation numbers.
    log_.push_back({uri, served});
  }
  // The 7 is the length of "ruffle/": "ruffle/ruffle.js" is logged as "ruffle.js". Only player
  // files that were actually served get a timing line; it is written after the block above has
  // released the lock.
  if (served && name.rfind("ruffle/", 0) == 0) logTiming("player-file-served " + name.substr(7));
  return served;
}

// Gives a copy, oldest request first, made while the lock is held. Requests served afterwards do
// not change it, and the caller can go through it without locking.
std::vector<PreviewSchemeHandler::Request> PreviewSchemeHandler::requests() const {
  std::lock_guard<std::mutex> hold(logLock_);
  return {log_.begin(), log_.end()};
}

}  // namespace quillora
