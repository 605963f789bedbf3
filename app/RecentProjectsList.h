#pragma once
#include <cstdint>
#include <vector>

#include "foundation/util/PathString.h"

namespace quillora {

class RegistryKey;

// Project files opened or saved lately, as absolute paths. The list is never cut to its
// maximum: entries beyond it stay in memory but are neither shown nor saved.
//
// The main window's working copy holds the most recent project first. A copy adds the
// source's entries one by one at the front, so it holds them in reverse: the preferences'
// copy holds the most recent project last. In the store "<prefix>_1" is the most recent.
class RecentProjectsList {
 public:
  static constexpr int32_t kDefaultMaximum = 5;
  // A stored path may be as long as the system allows.
  static constexpr size_t kPathCapacity = 4096;

  RecentProjectsList() = default;

  // Makes the path absolute, removes the first equal path among the shown entries and
  // puts the path at the front. Linux names are case-sensitive, so paths are compared
  // exactly. False only for an empty path.
  bool add(const PathString& path);
  // Takes the path (made absolute) out of the list wherever it stands; false when it was
  // not there.
  bool remove(const PathString& path);
  // No entries, maximum 5.
  void clear();
  // Clear, take the other's maximum, then add each of its entries from first to last.
  void copyFrom(const RecentProjectsList& other);

  // "<prefix>_max" into the maximum (kept when missing), then "<prefix>_1" on until the
  // maximum or the first missing value; paths that no longer exist are dropped.
  bool load(RegistryKey& key, const char* prefix);
  // "<prefix>_max", then the shown entries from the end of the list as "<prefix>_1" on;
  // numbered values above them are deleted, so dropped projects cannot come back.
  bool save(RegistryKey& key, const char* prefix) const;

  const std::vector<PathString>& entries() const { return entries_; }
  int32_t maximum() const { return maximum_; }
  void setMaximum(int32_t maximum) { maximum_ = maximum; }
  // min(maximum, entries), never negative.
  size_t shownCount() const;

 private:
  std::vector<PathString> entries_;
  int32_t maximum_ = kDefaultMaximum;
};

}  // namespace quillora
