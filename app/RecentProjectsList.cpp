/*
 * Keeps the recent projects in memory and in numbered registry values. add() puts at the front
 * while save() writes from the end, so the two undo each other: A, B, C is saved as _1 = C, _2 =
 * B, _3 = A, and loading these into an empty list gives A, B, C again. copyFrom() reverses the
 * order, so the number of copies between lists matters.
 */
#include "app/RecentProjectsList.h"

#include <algorithm>
#include <charconv>
#include <string>

#include "foundation/util/RegistryKey.h"

namespace quillora {

namespace {

std::string valueName(const char* prefix, size_t number) {
  return std::string(prefix) + "_" + std::to_string(number);
}

// The number of a value called "<prefix>_<digits>"; 0 for any other name.
size_t numberOf(const std::string& name, const std::string& prefix) {
  // With the prefix "recent", "recent_12" gives 12. "recent_max", "recent_1x" and a number too
  // large for size_t give 0, so save() does not delete them.
  if (name.size() <= prefix.size() + 1 || name.compare(0, prefix.size(), prefix) != 0 ||
      name[prefix.size()] != '_')
    return 0;
  const char* first = name.data() + prefix.size() + 1;
  const char* last = name.data() + name.size();
  size_t number = 0;
  const auto [stop, error] = std::from_chars(first, last, number);
  return error == std::errc() && stop == last ? number : 0;
}

}  // namespace

size_t RecentProjectsList::shownCount() const {
  // The sign is tested before the cast, which would turn a negative maximum into a huge count.
  return maximum_ > 0 ? std::min(entries_.size(), static_cast<size_t>(maximum_)) : 0;
}

bool RecentProjectsList::add(const PathString& path) {
  const PathString absolute = path.toAbsolute();
  if (absolute.empty()) return false;
  const size_t shown = shownCount();
  for (size_t i = 0; i < shown; ++i) {
    if (entries_[i].toAbsolute() == absolute) {
      entries_.erase(entries_.begin() + static_cast<std::ptrdiff_t>(i));
      break;
    }
  }
  entries_.insert(entries_.begin(), absolute);
  return true;
}

bool RecentProjectsList::remove(const PathString& path) {
  const PathString absolute = path.toAbsolute();
  const auto found = std::find_if(entries_.begin(), entries_.end(),
                                  [&](const PathString& entry) { return entry.toAbsolute() == absolute; });
  if (found == entries_.end()) return false;
  entries_.erase(found);
  return true;
}

void RecentProjectsList::clear() {
  entries_.clear();
  maximum_ = kDefaultMaximum;
}

void RecentProjectsList::copyFrom(const RecentProjectsList& other) {
  // Without this, clear() would empty the very list to be copied.
  if (&other == this) return;
  clear();
  // Set before the entries are added, since add() looks for duplicates only among the shown ones.
  maximum_ = other.maximum_;
  for (const PathString& entry : other.entries_) add(entry.toAbsolute());
}

bool RecentProjectsList::load(RegistryKey& key, const char* prefix) {
  key.readInt((std::string(prefix) + "_max").c_str(), maximum_);
  std::vector<char> buffer(kPathCapacity);
  // The maximum just read bounds the loop; with 0 or less nothing is read. Entries already in the
  // list are kept, as nothing is cleared here.
  for (int32_t i = 1; i <= maximum_; ++i) {
    if (!key.readString(valueName(prefix, i).c_str(), buffer.data(), buffer.size())) break;
    const PathString path(buffer.data());
    if (path.exists()) add(path);
  }
  return true;
}

bool RecentProjectsList::save(RegistryKey& key, const char* prefix) const {
  key.writeInt((std::string(prefix) + "_max").c_str(), maximum_);
  const size_t n = shownCount();
  for (size_t i = 1; i <= n; ++i) {
    key.writeString(valueName(prefix, i).c_str(), entries_[entries_.size() - i].toAbsolute().c_str());
  }
  for (const std::string& name : key.valueNames()) {
    // With n = 3, leftover values 4 and 5 are deleted; names without a number count as 0 and stay.
    if (numberOf(name, prefix) > n) key.deleteValue(name.c_str());
  }
  return true;
}

}  // namespace quillora
