#include "foundation/util/OwnEnvironment.h"

#include <cstdlib>
#include <cstring>
#include <mutex>
#include <string>

extern char** environ;

namespace quillora {

namespace {

std::mutex& namesGuard() {
  static std::mutex guard;
  return guard;
}

std::vector<std::string>& ownNames() {
  static std::vector<std::string> names;
  return names;
}

bool isOwn(const char* entry) {
  for (const std::string& name : ownNames()) {
    if (std::strncmp(entry, name.c_str(), name.size()) == 0 && entry[name.size()] == '=') return true;
  }
  return false;
}

}  // namespace

void setOwnVariable(const char* name, const char* value) {
  if (std::getenv(name)) return;
  std::lock_guard<std::mutex> lock(namesGuard());
  if (setenv(name, value, 0) == 0) ownNames().emplace_back(name);
}

std::vector<std::string> ownVariableNames() {
  std::lock_guard<std::mutex> lock(namesGuard());
  return ownNames();
}

std::vector<char*> environmentForOtherPrograms() {
  std::lock_guard<std::mutex> lock(namesGuard());
  std::vector<char*> entries;
  for (char** entry = environ; entry && *entry; ++entry) {
    if (!isOwn(*entry)) entries.push_back(*entry);
  }
  entries.push_back(nullptr);
  return entries;
}

}  // namespace quillora
