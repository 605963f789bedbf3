/*
 * Builds a file dialog's ordered type list and flattens it into one NUL-separated text. The other
 * adders all go through addGroup, which alone inserts into groups_, so the index rules hold for
 * them too. List order is text order, and as the text has a size cap, groups near the front are
 * the ones kept. One table describes single patterns for addExtension, the other drives
 * addAllImages.
 */
#include "foundation/ui/FileTypeFilterList.h"

#include <array>
#include <limits>
#include <utility>

namespace quillora {

namespace {

// Keys are matched whole, so "*.jpg" is found while "*.jpeg" is not.
constexpr std::pair<std::string_view, const char*> kFileTypes[] = {
    {"*.aiff", "AIFF (*.aiff)"},
    {"*.script", "Apple Script (*.script)"},
    {"*.avi", "AVI (*.avi)"},
    {"*.bin", "Binary (*.bin)"},
    {"*.bmp", "Bitmap (*.bmp)"},
    {"*.doc", "Microsoft Word Document (*.doc)"},
    {"*.dvc", "DVC (*.dvc)"},
    {"*.fla", "Flash Movie (*.fla)"},
    {"*.flc", "FLC (*.flc)"},
    {"*.flv", "FLV (*.flv)"},
    {"*.gif", "GIF (*.gif)"},
    {"*.ico", "Windows Icon (*.ico)"},
    {"*.icns", "Icon (*.icns)"},
    {"*.jpg", "JPEG (*.jpg)"},
    {"*.midi", "Midi (*.midi)"},
    {"*.mov", "QuickTime Movie (*.mov)"},
    {"*.mp3", "MP3 (*.mp3)"},
    {"*.mpg", "MPEG (*.mpg)"},
    {"*.mp4", "MPEG-4 (*.mp4)"},
    {"*.pdf", "PDF (*.pdf)"},
    {"*.pct", "PICT (*.pict)"},
    {"*.png", "PNG (*.png)"},
    {"*.psd", "Photoshop (*psd)"},
    {"*.swf", "Flash Animation (*.swf)"},
    {"*.exe", "Flash Projector (*.exe)"},
    {"*.tif", "TIFF (*.tiff)"},
    {"*.tga", "Targa (*.tga)"},
    {"*.txt", "Text (*.txt)"},
    {"*.qlp", "Quillora Project (*.qlp)"},
    {"*.wav", "Wave (*.wav)"},
    {"*.wmv", "Windows Media Video (*.wmv)"},
};

// The picture types ImageFile reads, each with the names its files go by.
struct PictureType {
  const char* description;
  std::array<std::string_view, 2> patterns;  // an empty second one is not used
};
constexpr PictureType kPictureTypes[] = {
    {"Bitmap (*.bmp)", {"*.bmp", ""}},
    {"GIF (*.gif)", {"*.gif", ""}},
    {"JPEG (*.jpg;*.jpeg)", {"*.jpg", "*.jpeg"}},
    {"PNG (*.png)", {"*.png", ""}},
    {"TIFF (*.tif;*.tiff)", {"*.tif", "*.tiff"}},
    {"Targa (*.tga)", {"*.tga", ""}},
};

}  // namespace

const char* describeFileType(std::string_view pattern) {
  for (const auto& [known, description] : kFileTypes)
    if (known == pattern) return description;
  return nullptr;
}

bool FileTypeFilterList::addGroup(std::string_view description,
                                  std::span<const std::string_view> patternTexts, int index) {
  auto group = std::make_unique<FilterGroup>(description);
  for (std::string_view text : patternTexts) group->addPatternText(text);
  // The sign is tested before the cast, because a negative int turned into size_t would be huge
  // and append instead of going to the front. With two groups, index 7 is clamped to 2.
  size_t position = index < 0 ? 0 : static_cast<size_t>(index);
  if (position > groups_.size()) position = groups_.size();
  groups_.insert(groups_.begin() + static_cast<std::ptrdiff_t>(position), std::move(group));
  return true;
}

bool FileTypeFilterList::addExtension(std::string_view pattern, int index) {
  const char* description = describeFileType(pattern);
  const std::string_view patterns[] = {pattern};
  // An unknown pattern gives null, from which a string_view must not be built, so the empty text
  // stands in and the group is still added.
  return addGroup(description ? description : "", patterns, index);
}

bool FileTypeFilterList::addAllFiles(int index) {
  const std::string_view patterns[] = {kAllFilesPattern};
  return addGroup(kAllFilesDescription, patterns, index);
}

bool FileTypeFilterList::addAllImages() {
  constexpr int end = std::numeric_limits<int>::max();  // past the end: appends
  // Only what can be read: a picture the dialog offers must not fail once chosen.
  const auto patternsOf = [](const PictureType& type) {
    std::vector<std::string_view> patterns;
    for (std::string_view pattern : type.patterns)
      if (!pattern.empty()) patterns.push_back(pattern);
    return patterns;
  };
  // The views point at the table's literals, so they stay valid after each temporary vector is
  // gone.
  std::vector<std::string_view> all;
  for (const PictureType& type : kPictureTypes) {
    const std::vector<std::string_view> patterns = patternsOf(type);
    all.insert(all.end(), patterns.begin(), patterns.end());
  }
  addGroup(kAllImagesDescription, all, end);
  for (const PictureType& type : kPictureTypes) addGroup(type.description, patternsOf(type), end);
  return addAllFiles(end);
}

std::string FileTypeFilterList::buildFilterString() const {
  std::string text;
  for (const auto& group : groups_) {
    std::string entry = group->description();
    entry += '\0';
    entry += group->joinedPatterns();
    entry += '\0';
    // The 1 keeps room for the final NUL. "PNG (*.png)" with "*.png" takes 11 + 1 + 5 + 1 = 18
    // bytes. The first group that does not fit ends the list, even if a later one is shorter.
    if (text.size() + entry.size() + 1 > kMaxFilterText) break;
    text += entry;
  }
  // The text holds embedded NULs, so its length must come from size(). Without groups it is a
  // single NUL.
  text += '\0';
  return text;
}

}  // namespace quillora
