#pragma once
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "foundation/util/WriteError.h"

class wxFileConfig;

namespace quillora {

// One key of the settings store, through which the program keeps its preferences and its
// recent projects between runs.
//
// The store is a text file, "quillora/quillora.conf" under $XDG_CONFIG_HOME (else
// ~/.config) for the current user, or under the first folder of $XDG_CONFIG_DIRS (else
// /etc/xdg) for the machine. The key path becomes a group of that file, its '\' turned
// into '/' ("SOFTWARE\Sablewick\Quillora" is the group SOFTWARE/Sablewick/Quillora); value
// names stay as they are. Numbers are decimal text, binary values base64; strings are
// UTF-8 and the file holds them as UTF-8 text (a value written double-encoded by an
// earlier build reads back as the text it was meant to be).
//
// open reads the file and close writes it back (only when something was written) through
// ReplacingFile; a new file is readable by the user alone (0600). Only a store that is the
// person's own is read or written (OwnPlace): one in a folder another user owns or may
// change, or a file of theirs, fails to open. Failures are reported through the results,
// lastError (an errno value) and refusal; nothing is shown.
class RegistryKey {
 public:
  // Root selectors of open.
  static constexpr int kLocalMachine = 0;
  static constexpr int kCurrentUser = 1;
  // Access modes of open; any other value gives no rights.
  static constexpr int kRead = 1;
  static constexpr int kWrite = 2;
  static constexpr int kReadWrite = 3;
  static constexpr int kAllAccess = 255;

  RegistryKey();
  // Closes the key when the caller has not.
  ~RegistryKey();
  RegistryKey(const RegistryKey&) = delete;
  RegistryKey& operator=(const RegistryKey&) = delete;

  // Opens (creating when missing) the key below the root. With write access the store's
  // folder is made (0700, and the folders above it that are missing) and the file must be
  // writable. A store that is not the person's own fails with EACCES and says why in
  // refusal (noted as a write's refusal too, with write access). A key already open is
  // closed first.
  bool open(const char* subkeyPath, int root, int access);
  // Writes back what changed and closes; the result of the write is the last error.
  // Nothing happens when no key is open.
  void close();
  bool isOpen() const { return config_ != nullptr; }
  int lastError() const { return lastError_; }
  // Why the last open refused the store: the place that is not the person's own and its
  // owner (OwnPlace); a text id of 0 when it did not.
  const WriteRefusal& refusal() const { return refusal_; }

  // The value must be a decimal number within 32 bits (-2147483648 to 4294967295; above
  // 2147483647 it wraps as a DWORD does); otherwise false and the out value is kept.
  bool readInt(const char* name, int32_t& value);
  bool writeInt(const char* name, int32_t value);
  // Non-zero is true.
  bool readBool(const char* name, bool& value);
  bool writeBool(const char* name, bool value);
  // Fails (buffer empty) for a null buffer, a zero capacity, a missing value, or a value
  // that with its terminating NUL needs more than the capacity.
  bool readString(const char* name, char* buffer, size_t capacity);
  bool writeString(const char* name, const char* text);
  // The number of bytes read; 0 when the value is missing, is not base64, or holds more
  // than size bytes.
  size_t readBinary(const char* name, void* buffer, size_t size);
  bool writeBinary(const char* name, const void* bytes, size_t size);
  // False when the value did not exist.
  bool deleteValue(const char* name);
  // The names of the key's values (with read or write access).
  std::vector<std::string> valueNames();

  // The store's file for a root; empty when there is none (no home folder, a bad root).
  static std::filesystem::path storeFile(int root);

 private:
  bool fail(int error);
  bool readText(const char* name, std::string& text);
  bool writeText(const char* name, const std::string& text);
  bool canRead();
  bool canWrite();
  // Writes the whole store; 0 or the errno of the failure.
  int writeStore();

  int lastError_ = 0;
  WriteRefusal refusal_;
  std::unique_ptr<wxFileConfig> config_;
  std::filesystem::path file_;
  bool readAccess_ = false;
  bool writeAccess_ = false;
  bool changed_ = false;
};

}  // namespace quillora
