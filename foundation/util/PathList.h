#pragma once
#include <vector>

#include "foundation/util/PathString.h"

namespace quillora {

// Paths added to the list are stored made absolute.
class PathList {
 public:
  void add(const PathString& path);
  void clear() { paths_.clear(); }
  // By file name, letter case ignored, descending: a name that compares greater comes first.
  void sortByFileName();

  size_t size() const { return paths_.size(); }
  bool empty() const { return paths_.empty(); }
  const PathString& operator[](size_t index) const { return paths_[index]; }
  std::vector<PathString>::const_iterator begin() const { return paths_.begin(); }
  std::vector<PathString>::const_iterator end() const { return paths_.end(); }

 private:
  std::vector<PathString> paths_;
};

}  // namespace quillora
