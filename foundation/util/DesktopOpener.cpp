#include "foundation/util/DesktopOpener.h"

#include <dlfcn.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <filesystem>
#include <string_view>
#include <system_error>
#include <thread>
#include <vector>

#include "foundation/util/ChildProcess.h"
#include "foundation/util/OwnEnvironment.h"
#include "foundation/util/OwnPlace.h"
#include "foundation/util/UserFolders.h"
#include "foundation/util/CodePage.h"

namespace quillora {

namespace {

namespace fs = std::filesystem;

// The desktop's own library (GIO) reads the content type of a name and starts a desktop
// entry as the desktop does. It is reached through the toolkit underneath, which has it
// loaded already; without it, the opener does everything.
struct GList {
  void* data;
  GList* next;
  GList* prev;
};
using LaunchedCallback = void (*)(void* info, int pid, void* user);
struct Gio {
  char* (*guessType)(const char* name, const unsigned char* data, size_t size, int* uncertain);
  char* (*mimeTypeOf)(const char* type);
  char* (*uriOf)(const char* file, const char* host, void** error);
  void* (*entryFrom)(const char* file);
  int (*launch)(void* info, GList* uris, void* context, int spawnFlags, void (*setup)(void*), void* setupData,
                LaunchedCallback launched, void* launchedData, void** error);
  void (*release)(void* object);
  void (*freeText)(void* text);
  void* (*newContext)();
  void (*unsetInContext)(void* context, const char* variable);
  void (*setInContext)(void* context, const char* variable, const char* value);
  void* (*defaultForScheme)(const char* scheme);
  const char* (*fileOf)(void* info);
  int (*launchUris)(void* info, GList* uris, void* context, void** error);

  bool ready() const {
    return guessType && mimeTypeOf && uriOf && entryFrom && launch && release && freeText;
  }
};
// GSpawnFlags: look for the program on PATH, and leave its end to us.
constexpr int kSearchPath = 1 << 2;
constexpr int kDoNotReap = 1 << 1;

template <typename F>
void bindSymbol(F& function, const char* name) {
  function = reinterpret_cast<F>(dlsym(RTLD_DEFAULT, name));
}

const Gio& gio() {
  static const Gio loaded = [] {
    Gio g{};
    bindSymbol(g.guessType, "g_content_type_guess");
    bindSymbol(g.mimeTypeOf, "g_content_type_get_mime_type");
    bindSymbol(g.uriOf, "g_filename_to_uri");
    bindSymbol(g.entryFrom, "g_desktop_app_info_new_from_filename");
    bindSymbol(g.launch, "g_desktop_app_info_launch_uris_as_manager");
    bindSymbol(g.release, "g_object_unref");
    bindSymbol(g.freeText, "g_free");
    bindSymbol(g.newContext, "g_app_launch_context_new");
    bindSymbol(g.unsetInContext, "g_app_launch_context_unsetenv");
    bindSymbol(g.setInContext, "g_app_launch_context_setenv");
    bindSymbol(g.defaultForScheme, "g_app_info_get_default_for_uri_scheme");
    bindSymbol(g.fileOf, "g_desktop_app_info_get_filename");
    bindSymbol(g.launchUris, "g_app_info_launch_uris");
    return g;
  }();
  return loaded;
}

std::string takeText(char* text) {
  std::string taken = text ? text : "";
  if (text) gio().freeText(text);
  return taken;
}

bool onPath(const char* program) {
  const char* path = std::getenv("PATH");
  if (!path) return false;
  std::string_view rest(path);
  for (;;) {
    const size_t end = rest.find(':');
    const std::string folder(rest.substr(0, end));
    if (::access((fs::path(folder.empty() ? "." : folder) / program).c_str(), X_OK) == 0) return true;
    if (end == std::string_view::npos) return false;
    rest.remove_prefix(end + 1);
  }
}

// The data folders of the desktop, the user's first, as the desktop looks for an entry in
// them: the person's own is looked in whoever made it, since the desktop's tools would run
// what they find there; what is found is judged before it runs.
std::vector<fs::path> dataFolders() {
  std::vector<fs::path> folders;
  const fs::path own = userBaseFolder("XDG_DATA_HOME", ".local/share");
  if (!own.empty()) folders.push_back(own);
  const char* shared = personsVariable("XDG_DATA_DIRS");
  std::string rest = shared && *shared ? shared : "/usr/local/share:/usr/share";
  while (!rest.empty()) {
    const size_t end = rest.find(':');
    const std::string folder = rest.substr(0, end);
    if (!folder.empty() && folder[0] == '/') folders.emplace_back(folder);
    rest.erase(0, end == std::string::npos ? rest.size() : end + 1);
  }
  return folders;
}

// An entry's file below the folder: its id is its path there with each '/' made a '-'.
fs::path entryBelow(const fs::path& folder, const std::string& id) {
  std::error_code error;
  if (fs::is_regular_file(folder / id, error)) return folder / id;
  for (size_t dash = id.find('-'); dash != std::string::npos; dash = id.find('-', dash + 1)) {
    const fs::path sub = folder / id.substr(0, dash);
    if (!fs::is_directory(sub, error)) continue;
    const fs::path found = entryBelow(sub, id.substr(dash + 1));
    if (!found.empty()) return found;
  }
  return {};
}

// The file of the desktop entry the desktop names for the type (a file's, or an address
// scheme's "x-scheme-handler/..."), found as the desktop's opener finds it; empty when it
// names none, or none of that id is there.
fs::path defaultEntry(const std::string& mimeType) {
  std::string answer;
  if (mimeType.empty() || !runProgram({"xdg-mime", "query", "default", mimeType}, &answer)) return {};
  const std::string id = answer.substr(0, answer.find_first_of("\r\n"));
  if (id.empty() || id.find('/') != std::string::npos || id.front() == '.') return {};
  for (const fs::path& folder : dataFolders()) {
    const fs::path entry = entryBelow(folder / "applications", id);
    if (!entry.empty()) return entry;
  }
  return {};
}

// The desktop entry of the viewer the desktop names for the file's type; empty when it
// names none.
fs::path viewerEntry(const std::string& path) {
  const Gio& g = gio();
  const std::string type = takeText(g.guessType(path.c_str(), nullptr, 0, nullptr));
  const std::string mimeType = type.empty() ? std::string() : takeText(g.mimeTypeOf(type.c_str()));
  return defaultEntry(mimeType);
}

// Whether the entry's command is the person's to run: an entry another user wrote, or
// could change, runs that user's command as the person. Links are followed.
bool entryMayRun(const fs::path& entry, RefusedEntry* refused) {
  OwnPlace place;
  if (place.file(entry.string())) return true;
  if (refused) *refused = {entry.string(), place.refusal()};
  return false;
}

// A launch context that keeps the program's own variables from what it starts, and gives
// it the person's values of those the program replaced; null (the program's whole
// environment) when the library lacks one. Released with gio().release.
void* launchContext() {
  const Gio& g = gio();
  if (!g.newContext || !g.unsetInContext || !g.setInContext) return nullptr;
  void* context = g.newContext();
  for (const OwnVariable& variable : ownVariables()) {
    if (variable.personsValue)
      g.setInContext(context, variable.name.c_str(), variable.personsValue->c_str());
    else
      g.unsetInContext(context, variable.name.c_str());
  }
  return context;
}

// Starts the entry's program on the file. Its process id; 0 when the desktop started it
// (through the session bus) and there is nothing to wait for; -1 when it could not start.
int launchViewer(const fs::path& entry, const std::string& path) {
  const Gio& g = gio();
  void* info = g.entryFrom(entry.c_str());
  if (!info) return -1;
  std::string uri = takeText(g.uriOf(path.c_str(), nullptr, nullptr));
  GList uris{uri.data(), nullptr, nullptr};
  int pid = 0;
  const LaunchedCallback launched = [](void*, int child, void* user) { *static_cast<int*>(user) = child; };
  void* context = launchContext();
  const bool started = !uri.empty() && g.launch(info, &uris, context, kSearchPath | kDoNotReap, nullptr,
                                                nullptr, launched, &pid, nullptr);
  if (context) g.release(context);
  g.release(info);
  return started ? pid : -1;
}

// Opens the file and waits for the viewer (or the opener) to end. An entry that may not
// run stops it all: the opener would find the same entry and run it.
bool openAndWait(const std::string& path, RefusedEntry& refused) {
  if (gio().ready()) {
    const fs::path entry = viewerEntry(path);
    if (!entry.empty() && !entryMayRun(entry, &refused)) return false;
    const int viewer = entry.empty() ? -1 : launchViewer(entry, path);
    if (viewer == 0) return true;
    if (viewer > 0) return endedWell(viewer);
  }
  return endedWell(startProgram({"xdg-open", path}));
}

// The desktop library's own choice for the address's scheme, when its entry may run: the
// library then starts it. Null otherwise; released with gio().release.
void* defaultForScheme(const std::string& address, RefusedEntry* refused) {
  const Gio& g = gio();
  if (!g.defaultForScheme || !g.fileOf || !g.release) return nullptr;
  const std::string scheme = address.substr(0, address.find(':'));
  void* info = g.defaultForScheme(scheme.c_str());
  if (!info) return nullptr;
  const char* file = g.fileOf(info);
  if (file && entryMayRun(file, refused)) return info;
  g.release(info);
  return nullptr;
}

}  // namespace

bool openWithDesktop(std::string path,
                     std::function<void(bool opened, const RefusedEntry& refused)> finished) {
  if (path.empty() || (!onPath("xdg-mime") && !onPath("xdg-open"))) return false;
  // Only reachable when the program's own path is unknown: a leading '-' must not read
  // as an option.
  if (path.front() == '-') path = "./" + path;
  // The viewer may live as long as the user reads; the thread waits for it so that it
  // does not linger as a zombie.
  std::thread([path = std::move(path), finished = std::move(finished)] {
    RefusedEntry refused;
    const bool opened = openAndWait(path, refused);
    if (finished) finished(opened, refused);
  }).detach();
  return true;
}

bool isWebAddress(const std::string& address) {
  // A line break or other control character has no place in an address, and the browser
  // would take it as the end of one.
  if (std::any_of(address.begin(), address.end(),
                  [](char c) { return (unsigned char)c < 0x20 || c == 0x7F; }))
    return false;
  const size_t colon = address.find(':');
  if (colon == std::string::npos) return false;
  const std::string_view scheme = std::string_view(address).substr(0, colon);
  const std::string_view rest = std::string_view(address).substr(colon + 1);
  if (codePage().equalsIgnoreCase(scheme, "http") || codePage().equalsIgnoreCase(scheme, "https"))
    return rest.rfind("//", 0) == 0 && rest.size() > 2;
  return codePage().equalsIgnoreCase(scheme, "mailto") && !rest.empty();
}

bool openWebAddress(const std::string& address, RefusedEntry* refused) {
  if (!isWebAddress(address)) return false;
  if (onPath("xdg-open")) {
    // The opener would run the entry the desktop names for the scheme.
    const std::string scheme = address.substr(0, address.find(':'));
    std::string type = "x-scheme-handler/" + scheme;
    std::transform(type.begin(), type.end(), type.begin(), [](unsigned char c) { return std::tolower(c); });
    const fs::path entry = onPath("xdg-mime") ? defaultEntry(type) : fs::path();
    if (!entry.empty() && !entryMayRun(entry, refused)) return false;
    const pid_t opener = startProgram({"xdg-open", address});
    if (opener <= 0) return false;
    // The opener ends once the browser has the address; wait for it so it does not linger.
    std::thread([opener] { endedWell(opener); }).detach();
    return true;
  }
  const Gio& g = gio();
  if (!g.launchUris || !g.release) return false;
  void* browser = defaultForScheme(address, refused);
  if (!browser) return false;
  void* context = launchContext();
  GList uris{const_cast<char*>(address.c_str()), nullptr, nullptr};
  const bool started = g.launchUris(browser, &uris, context, nullptr) != 0;
  if (context) g.release(context);
  g.release(browser);
  return started;
}

}  // namespace quillora
