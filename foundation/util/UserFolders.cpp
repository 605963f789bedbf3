#include "foundation/util/UserFolders.h"

#include <cstdlib>
#include <string_view>

#include "foundation/util/FileContents.h"
#include "foundation/util/FileDescriptor.h"
#include "foundation/util/OwnEnvironment.h"
#include "foundation/util/OwnPlace.h"
#include "foundation/util/PathString.h"

namespace quillora {

namespace {

// Far more than the ten lines the desktop writes.
constexpr uintmax_t kMostUserDirsBytes = 1 << 20;

// What the file's line gives for the key; false for a line of another key or of a form
// the desktop's own reader skips.
bool userDirsLineValue(std::string_view line, std::string_view key, const std::string& home,
                       std::string& value) {
  const auto skipBlanks = [&line] {
    while (!line.empty() && (line.front() == ' ' || line.front() == '\t')) line.remove_prefix(1);
  };
  skipBlanks();
  if (!line.starts_with(key)) return false;
  line.remove_prefix(key.size());
  skipBlanks();
  if (!line.starts_with('=')) return false;
  line.remove_prefix(1);
  skipBlanks();
  if (!line.starts_with('"')) return false;
  line.remove_prefix(1);
  const bool belowHome = line.starts_with("$HOME");
  if (belowHome)
    line.remove_prefix(5);
  else if (!line.starts_with('/'))
    return false;
  // The value ends at the line's last quote.
  const size_t end = line.rfind('"');
  if (end == std::string_view::npos) return false;
  std::string path(line.substr(0, end));
  if (!path.empty() && path.back() == '/') path.pop_back();
  if (!belowHome) {
    value = path;
    return true;
  }
  // Joined with one '/', as GLib builds file names.
  value = home;
  while (value.size() > 1 && value.back() == '/') value.pop_back();
  const size_t start = path.find_first_not_of('/');
  if (start != std::string::npos) value += (value == "/" ? "" : "/") + path.substr(start);
  return true;
}

}  // namespace

std::filesystem::path userBaseFolder(const char* variable, const char* belowHome) {
  // The person's value, not a private folder the program pointed its libraries at.
  const char* value = personsVariable(variable);
  if (value && value[0] == '/') return value;
  const char* home = personsVariable("HOME");
  if (home && home[0] == '/') return std::filesystem::path(home) / belowHome;
  return {};
}

std::filesystem::path userDirsFolder(const char* key, const std::string& home) {
  const std::filesystem::path config = userBaseFolder("XDG_CONFIG_HOME", ".config");
  if (config.empty() || home.empty()) return {};
  const std::string file = (config / "user-dirs.dirs").string();
  // Another user's choice of folder is not the person's desktop: what is read is the file
  // that was judged. Whatever has the file's name, nothing waits on it.
  std::string text;
  const FileDescriptor opened = OwnPlace().openToRead(file);
  if (!opened || !readFileContents(opened, kMostUserDirsBytes, text)) return {};
  std::string found;
  std::string_view rest(text);
  while (!rest.empty()) {
    const size_t end = rest.find('\n');
    std::string value;
    if (userDirsLineValue(rest.substr(0, end), key, home, value)) found = value;
    rest.remove_prefix(end == std::string_view::npos ? rest.size() : end + 1);
  }
  return found;
}

}  // namespace quillora
