#pragma once
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "foundation/ui/FilterGroup.h"

namespace quillora {

// The description of a known pattern ("*.png" -> "PNG (*.png)"); patterns are compared
// exactly, letter case included. Null for any other pattern.
const char* describeFileType(std::string_view pattern);

// The ordered type list of a file dialog.
class FileTypeFilterList {
 public:
  // The filter text never grows beyond this many bytes, its final NUL included.
  static constexpr size_t kMaxFilterText = 512;
  static constexpr const char* kAllFilesDescription = "All Files (*.*)";
  static constexpr const char* kAllFilesPattern = "*.*";
  static constexpr const char* kAllImagesDescription = "All Images";

  // Inserts before the index: a negative index inserts at the front, one at or past the
  // end appends. Each pattern text becomes one FilterPattern.
  bool addGroup(std::string_view description, std::span<const std::string_view> patternTexts, int index);
  // A group described by describeFileType (empty when the pattern is unknown).
  bool addExtension(std::string_view pattern, int index);
  bool addAllFiles(int index);
  // "All Images" with the patterns of every picture type the program reads (BMP, GIF,
  // JPEG, PNG, TIFF, Targa), then one group per type, then "All Files (*.*)", all
  // appended.
  bool addAllImages();

  // For each group: its description, NUL, its patterns joined by ';', NUL; then a final
  // NUL. Groups that would not fit whole within kMaxFilterText bytes are left out, so the
  // text is always a well-formed list.
  std::string buildFilterString() const;

  void clear() { groups_.clear(); }
  const std::vector<std::unique_ptr<FilterGroup>>& groups() const { return groups_; }

 private:
  std::vector<std::unique_ptr<FilterGroup>> groups_;
};

}  // namespace quillora
