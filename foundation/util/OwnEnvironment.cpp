#include "foundation/util/OwnEnvironment.h"

#include <cstdlib>
#include <cstring>
#include <deque>
#include <mutex>
#include <string>

#include <unistd.h>  // environ

namespace quillora {

namespace {

struct Kept {
  std::string name;
  bool hadValue = false;
  // "NAME=value" as the user's environment had it: handed to other programs as it is, so
  // it never changes once made.
  std::string entry;
};

std::mutex& namesGuard() {
  static std::mutex guard;
  return guard;
}

// A deque: the entries handed out stay where they are when more are added.
std::deque<Kept>& ownNames() {
  static std::deque<Kept> names;
  return names;
}

const Kept* keptOf(const char* entry) {
  for (const Kept& kept : ownNames()) {
    const std::string& name = kept.name;
    if (std::strncmp(entry, name.c_str(), name.size()) == 0 && entry[name.size()] == '=') return &kept;
  }
  return nullptr;
}

const Kept* keptNamed(const char* name) {
  for (const Kept& kept : ownNames()) {
    if (kept.name == name) return &kept;
  }
  return nullptr;
}

}  // namespace

void setOwnVariable(const char* name, const char* value) {
  if (std::getenv(name)) return;
  std::lock_guard<std::mutex> lock(namesGuard());
  if (setenv(name, value, 0) == 0) ownNames().push_back({name, false, {}});
}

void overrideOwnVariable(const char* name, const char* value) {
  std::lock_guard<std::mutex> lock(namesGuard());
  // Set twice, the user's value is still the one from before the first time.
  if (keptNamed(name)) {
    setenv(name, value, 1);
    return;
  }
  const char* before = std::getenv(name);
  Kept kept{name, before != nullptr, before ? std::string(name) + "=" + before : std::string()};
  if (setenv(name, value, 1) == 0) ownNames().push_back(std::move(kept));
}

std::vector<OwnVariable> ownVariables() {
  std::lock_guard<std::mutex> lock(namesGuard());
  std::vector<OwnVariable> variables;
  for (const Kept& kept : ownNames()) {
    variables.push_back({kept.name, kept.hadValue
                                        ? std::optional<std::string>(kept.entry.substr(kept.name.size() + 1))
                                        : std::nullopt});
  }
  return variables;
}

const char* personsVariable(const char* name) {
  std::lock_guard<std::mutex> lock(namesGuard());
  if (const Kept* kept = keptNamed(name))
    return kept->hadValue ? kept->entry.c_str() + kept->name.size() + 1 : nullptr;
  return std::getenv(name);
}

std::vector<char*> environmentForOtherPrograms() {
  std::lock_guard<std::mutex> lock(namesGuard());
  std::vector<char*> entries;
  for (char** entry = environ; entry && *entry; ++entry) {
    if (!keptOf(*entry)) entries.push_back(*entry);
  }
  for (Kept& kept : ownNames()) {
    if (kept.hadValue) entries.push_back(kept.entry.data());
  }
  entries.push_back(nullptr);
  return entries;
}

}  // namespace quillora
