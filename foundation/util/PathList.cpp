#include "foundation/util/PathList.h"

#include <algorithm>

namespace quillora {
namespace {

// Western letters folded to lower case, independent of the process locale: file names
// are no text of the code page, and sort as they always have.
unsigned char foldCase(unsigned char c) {
  if (c >= 'A' && c <= 'Z') return static_cast<unsigned char>(c + 32);
  if (c >= 0xC0 && c <= 0xDE && c != 0xD7) return static_cast<unsigned char>(c + 32);
  if (c == 0x8A || c == 0x8C || c == 0x8E) return static_cast<unsigned char>(c + 16);
  if (c == 0x9F) return 0xFF;
  return c;
}

std::string foldedFileName(const PathString& path) {
  std::string name = path.getFileName(false);
  for (char& c : name) c = static_cast<char>(foldCase(static_cast<unsigned char>(c)));
  return name;
}

}  // namespace

void PathList::add(const PathString& path) {
  paths_.push_back(path.toAbsolute());
}

void PathList::sortByFileName() {
  std::vector<std::pair<std::string, PathString>> keyed;
  keyed.reserve(paths_.size());
  for (PathString& path : paths_) keyed.emplace_back(foldedFileName(path), std::move(path));
  // Bytes compare unsigned, so accented letters sort after ASCII.
  std::stable_sort(keyed.begin(), keyed.end(), [](const auto& a, const auto& b) {
    return std::lexicographical_compare(
        b.first.begin(), b.first.end(), a.first.begin(), a.first.end(),
        [](char x, char y) { return static_cast<unsigned char>(x) < static_cast<unsigned char>(y); });
  });
  paths_.clear();
  for (auto& entry : keyed) paths_.push_back(std::move(entry.second));
}

}  // namespace quillora
