#include "foundation/util/RegistryKey.h"

#include <sys/stat.h>
#include <unistd.h>
#include <wx/base64.h>
#include <wx/fileconf.h>
#include <wx/log.h>
#include <wx/mstream.h>

#include <cerrno>
#include <charconv>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <system_error>

#include "foundation/util/FileContents.h"
#include "foundation/util/FileDescriptor.h"
#include "foundation/util/OwnPlace.h"
#include "foundation/util/ReplacingFile.h"
#include "foundation/util/UserFolders.h"
#include "foundation/util/WriteError.h"
#include "foundation/util/WxText.h"

namespace quillora {

namespace {

constexpr const char* kStoreFolder = "quillora";
constexpr const char* kStoreName = "quillora.conf";
// Far beyond any settings the program writes.
constexpr uintmax_t kMaxStoreBytes = 64u * 1024 * 1024;

// Strings are UTF-8 text (paths, names) and the file holds them as such.
wxString toStored(const std::string& text) {
  return utf8ToWxString(text);
}

// Earlier builds stored each byte as the character of the same code, so a UTF-8 path
// came out double-encoded ("CafÃ©"). Text whose characters are all single bytes that
// together make UTF-8 with more than plain ASCII in it is such a value: its bytes are
// the text. Anything else ("é" typed by hand, or written now) is taken as it reads.
std::string fromStored(const wxString& text) {
  std::string bytes;
  bytes.reserve(text.length());
  bool wide = false;
  for (wxUniChar c : text) {
    if (c.GetValue() > 0xFF) return wxStringToUtf8(text);
    wide = wide || c.GetValue() >= 0x80;
    bytes.push_back(static_cast<char>(c.GetValue()));
  }
  return wide && isValidUtf8(bytes) ? bytes : wxStringToUtf8(text);
}

// A name that the file would read as a group path, or as nothing, cannot be a value name.
bool validName(const char* name) {
  return name && name[0] != '\0' && std::strchr(name, '/') == nullptr;
}

// Only lines of a form the store reads without complaint: comments, whole group headers
// and "name=value" with a name. The parser would stop the program over some damaged
// lines (an entry without a name), and report others; a settings file edited by hand
// or cut short must cost no more than the values it lost.
std::string soundLines(const std::string& text) {
  std::string kept;
  size_t start = 0;
  while (start < text.size()) {
    size_t end = text.find('\n', start);
    if (end == std::string::npos) end = text.size();
    std::string line = text.substr(start, end - start);
    start = end + 1;
    if (!line.empty() && line.back() == '\r') line.pop_back();
    const size_t first = line.find_first_not_of(" \t");
    const size_t last = line.find_last_not_of(" \t");
    bool sound = first == std::string::npos || line[first] == '#' || line[first] == ';';
    if (!sound && line[first] == '[') {
      sound = line[last] == ']' && last > first + 1;
    } else if (!sound) {
      const size_t equals = line.find('=', first);
      sound = equals != std::string::npos && equals > first;
    }
    if (sound) kept += line + '\n';
  }
  return kept;
}

}  // namespace

RegistryKey::RegistryKey() = default;

RegistryKey::~RegistryKey() {
  close();
}

std::filesystem::path RegistryKey::storeFile(int root) {
  std::filesystem::path folder;
  if (root == kCurrentUser) {
    folder = userBaseFolder("XDG_CONFIG_HOME", ".config");
    if (folder.empty()) return {};
  } else if (root == kLocalMachine) {
    const char* dirs = std::getenv("XDG_CONFIG_DIRS");
    std::string first = dirs ? std::string(dirs).substr(0, std::string(dirs).find(':')) : std::string();
    folder = !first.empty() && first[0] == '/' ? std::filesystem::path(first) : "/etc/xdg";
  } else {
    return {};
  }
  return folder / kStoreFolder / kStoreName;
}

bool RegistryKey::fail(int error) {
  lastError_ = error;
  return false;
}

bool RegistryKey::open(const char* subkeyPath, int root, int access) {
  close();
  refusal_ = {};
  if (!subkeyPath) return fail(EINVAL);
  const std::filesystem::path file = storeFile(root);
  if (file.empty()) return fail(EINVAL);

  const bool read = access == kRead || access == kReadWrite || access == kAllAccess;
  const bool write = access == kWrite || access == kReadWrite || access == kAllAccess;
  // Settings another user could have written, or could read back once written (through a
  // link of theirs), are not the person's: they are neither read nor written.
  OwnPlace place;
  const std::filesystem::path folder = file.parent_path();
  // The folder holds the user's settings only: nobody else may look into it.
  const bool placed = !write || place.make(folder.string());
  if (!placed && place.refusal().textId == 0) return fail(errno);
  // What is read is the store that was judged, not whatever has its name by then (a folder
  // that was missing at the check may be another user's at the open).
  FileDescriptor opened;
  if (placed) opened = place.openToRead(file.string());
  if (!placed || place.refusal().textId != 0) {
    refusal_ = place.refusal();
    // As the writers do, for the message that says why the settings were not saved.
    if (write) noteWriteRefusal(refusal_);
    return fail(EACCES);
  }
  if (write) {
    // The store is replaced, never written into: its folder must take a new file, and
    // the replacing file refuses a store the user may not write (one left by a run as
    // another user), as it does every file the program writes.
    if (::access(folder.c_str(), W_OK) != 0) return fail(errno);
  } else if (::access(file.c_str(), F_OK) == 0 && ::access(file.c_str(), R_OK) != 0) {
    return fail(errno);
  }

  std::string group = subkeyPath;
  for (char& c : group) {
    if (c == '\\') c = '/';
  }
  // A store that is no plain file of sensible size (a link to a device, say) reads as an
  // empty one: its failed read must not end the program.
  std::string stored;
  if (opened && readFileContents(opened, kMaxStoreBytes, stored)) stored = soundLines(stored);
  {
    // Lines the file cannot make sense of are skipped without a word: the values they
    // held keep their defaults. Text that is not UTF-8 is taken as Latin-1.
    wxLogNull quiet;
    wxMemoryInputStream in(stored.data(), stored.size());
    config_ = std::make_unique<wxFileConfig>(in, wxConvAuto());
  }
  config_->DisableAutoSave();        // close writes the store itself
  config_->SetExpandEnvVars(false);  // a path with "$HOME" in it is a path, not a variable
  config_->SetPath("/" + toStored(group));
  file_ = file;
  readAccess_ = read;
  writeAccess_ = write;
  changed_ = false;
  lastError_ = 0;
  return true;
}

int RegistryKey::writeStore() {
  wxMemoryOutputStream out;
  {
    wxLogNull quiet;
    if (!config_->Save(out, wxConvUTF8)) return EIO;
  }
  const size_t size = out.GetLength();
  std::vector<char> bytes(size);
  if (size > 0) out.CopyTo(bytes.data(), size);
  // A failed write never costs the settings that were there. A new store is readable by
  // the user alone; one the user made wider or narrower keeps its mode.
  ReplacingFile store;
  if (!store.open(file_.string(), true, 0600) || !store.write(bytes.data(), bytes.size()) || !store.commit())
    return store.error();
  return 0;
}

void RegistryKey::close() {
  if (!config_) return;
  const int result = changed_ ? writeStore() : 0;
  config_.reset();
  file_.clear();
  readAccess_ = writeAccess_ = changed_ = false;
  lastError_ = result;
}

bool RegistryKey::canRead() {
  if (!config_) return fail(EBADF);
  if (!readAccess_) return fail(EACCES);
  return true;
}

bool RegistryKey::canWrite() {
  if (!config_) return fail(EBADF);
  if (!writeAccess_) return fail(EACCES);
  return true;
}

bool RegistryKey::readText(const char* name, std::string& text) {
  if (!canRead()) return false;
  if (!validName(name)) return fail(EINVAL);
  const wxString key = toStored(name);
  if (!config_->HasEntry(key)) return fail(ENOENT);
  wxString stored;
  if (!config_->Read(key, &stored)) return fail(ENOENT);
  text = fromStored(stored);
  lastError_ = 0;
  return true;
}

bool RegistryKey::writeText(const char* name, const std::string& text) {
  if (!canWrite()) return false;
  if (!validName(name)) return fail(EINVAL);
  if (!config_->Write(toStored(name), toStored(text))) return fail(EIO);
  changed_ = true;
  lastError_ = 0;
  return true;
}

bool RegistryKey::readInt(const char* name, int32_t& value) {
  std::string text;
  if (!readText(name, text)) return false;
  int64_t number = 0;
  const char* end = text.data() + text.size();
  const auto [stop, error] = std::from_chars(text.data(), end, number);
  if (error != std::errc() || stop != end || text.empty()) return fail(EINVAL);
  if (number < std::numeric_limits<int32_t>::min() || number > std::numeric_limits<uint32_t>::max())
    return fail(ERANGE);
  value = static_cast<int32_t>(static_cast<uint32_t>(number));
  return true;
}

bool RegistryKey::writeInt(const char* name, int32_t value) {
  return writeText(name, std::to_string(value));
}

bool RegistryKey::readBool(const char* name, bool& value) {
  int32_t number = 0;
  if (!readInt(name, number)) return false;
  value = number != 0;
  return true;
}

bool RegistryKey::writeBool(const char* name, bool value) {
  return writeInt(name, value ? 1 : 0);
}

bool RegistryKey::readString(const char* name, char* buffer, size_t capacity) {
  if (!buffer || capacity == 0) return fail(EINVAL);
  buffer[0] = '\0';
  std::string text;
  if (!readText(name, text)) return false;
  if (text.size() + 1 > capacity) return fail(ERANGE);
  std::memcpy(buffer, text.data(), text.size());
  buffer[text.size()] = '\0';
  return true;
}

bool RegistryKey::writeString(const char* name, const char* text) {
  if (!text) return fail(EINVAL);
  return writeText(name, text);
}

size_t RegistryKey::readBinary(const char* name, void* buffer, size_t size) {
  if (!buffer) return fail(EINVAL), 0;
  std::string text;
  if (!readText(name, text)) return 0;
  if (text.empty()) return 0;
  const size_t room = wxBase64DecodedSize(text.size());
  std::vector<uint8_t> decoded(room);
  const size_t length = wxBase64Decode(decoded.data(), decoded.size(), text.data(), text.size());
  if (length == wxCONV_FAILED) return fail(EINVAL), 0;
  if (length > size) return fail(ERANGE), 0;
  std::memcpy(buffer, decoded.data(), length);
  return length;
}

bool RegistryKey::writeBinary(const char* name, const void* bytes, size_t size) {
  if (!bytes && size != 0) return fail(EINVAL);
  const wxString encoded = wxBase64Encode(bytes, size);
  return writeText(name, std::string(encoded.ToAscii()));
}

bool RegistryKey::deleteValue(const char* name) {
  if (!canWrite()) return false;
  if (!validName(name)) return fail(EINVAL);
  const wxString key = toStored(name);
  if (!config_->HasEntry(key)) return fail(ENOENT);
  if (!config_->DeleteEntry(key, false)) return fail(EIO);
  changed_ = true;
  lastError_ = 0;
  return true;
}

std::vector<std::string> RegistryKey::valueNames() {
  std::vector<std::string> names;
  // Either right will do: a writer must find the values it means to replace or delete.
  if (!config_) return fail(EBADF), names;
  if (!readAccess_ && !writeAccess_) return fail(EACCES), names;
  wxString name;
  long cookie = 0;
  for (bool more = config_->GetFirstEntry(name, cookie); more; more = config_->GetNextEntry(name, cookie)) {
    names.push_back(fromStored(name));
  }
  lastError_ = 0;
  return names;
}

}  // namespace quillora
