#include "foundation/image/JpegSectionList.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <new>

namespace quillora {

namespace {

constexpr int kSoi = 0xD8;
constexpr int kEoi = 0xD9;
constexpr int kSos = 0xDA;
constexpr int kDri = 0xDD;
constexpr int kApp0 = 0xE0;
constexpr int kApp1 = 0xE1;
constexpr int kCom = 0xFE;

// APP0, length 16, "JFIF", version 1.1, 300 x 300 dots per inch, no thumbnail.
constexpr std::array<uint8_t, 18> kJfifSegment = {0xFF, 0xE0, 0x00, 0x10, 0x4A, 0x46, 0x49, 0x46, 0x00,
                                                  0x01, 0x01, 0x01, 0x01, 0x2C, 0x01, 0x2C, 0x00, 0x00};

// Frame headers that carry the picture's size: every SOFn but DHT (C4), JPG (C8) and
// DAC (CC), which share the range.
bool isFrameHeader(int marker) {
  return marker >= 0xC0 && marker <= 0xCF && marker != 0xC4 && marker != 0xC8 && marker != 0xCC;
}

bool keptByCompact(int marker) {
  return (marker >= 0xC0 && marker <= 0xC7) || (marker >= 0xC9 && marker <= 0xCB) ||
         (marker >= 0xCD && marker <= 0xCF) || (marker >= 0xD8 && marker <= 0xDB) || marker == kDri ||
         marker == kApp0 || marker == kApp1 || marker == kCom;
}

// Comment bytes as text: CR LF becomes a newline, other control characters except tab
// and newline become "?".
std::string commentText(std::span<const uint8_t> bytes) {
  std::string text;
  for (size_t i = 0; i < bytes.size(); ++i) {
    const uint8_t c = bytes[i];
    if (c == '\r' && i + 1 < bytes.size() && bytes[i + 1] == '\n') continue;
    text += (c < 32 && c != '\t' && c != '\n') ? '?' : static_cast<char>(c);
  }
  return text;
}

}  // namespace

bool JpegSectionList::parse(std::span<const uint8_t> jpeg, int flags) {
  if (jpeg.size() < 2 || jpeg[0] != 0xFF || jpeg[1] != kSoi) return false;
  size_t position = 2;
  bool commentSeen = false;
  while (sections_.size() < static_cast<size_t>(kMaxSections)) {
    // The marker is the first byte that is not a fill byte FF; six fill bytes at most.
    int marker = -1;
    for (int n = 0; n < 7 && position < jpeg.size(); ++n) {
      const uint8_t byte = jpeg[position++];
      if (byte != 0xFF) {
        marker = byte;
        break;
      }
    }
    if (marker < 0 || jpeg.size() - position < 2) return false;
    const int length = jpeg[position] << 8 | jpeg[position + 1];
    // The length counts its own two bytes and must lie within the input.
    if (length < 2 || static_cast<size_t>(length) > jpeg.size() - position) return false;
    const std::span<const uint8_t> bytes = jpeg.subspan(position, static_cast<size_t>(length));
    position += static_cast<size_t>(length);

    bool keep = true;
    if (isFrameHeader(marker)) {
      if (length >= 8) {
        imageHeight_ = bytes[3] << 8 | bytes[4];
        imageWidth_ = bytes[5] << 8 | bytes[6];
        isColor_ = bytes[7] == 3;
      }
      frameMarker_ = marker;
    } else if (marker == kEoi) {
      return false;
    } else if (marker == kApp0) {
      keep = false;
    } else if (marker == kApp1) {
      keep = (flags & kKeepExifAndComment) && length >= 6 && std::memcmp(bytes.data() + 2, "Exif", 4) == 0;
    } else if (marker == kCom) {
      keep = (flags & kKeepExifAndComment) && !commentSeen;
      if (keep) {
        comment_ = commentText(bytes.subspan(2, std::min<size_t>(bytes.size(), 2000) - 2));
        commentSeen = true;
      }
    }
    if (keep) sections_.push_back({std::vector<uint8_t>(bytes.begin(), bytes.end()), marker, length});

    if (marker == kSos) {
      if (!(flags & kKeepScanData)) return true;
      // The scan data is one more entry: it too must fit the list.
      if (position >= jpeg.size() || sections_.size() >= static_cast<size_t>(kMaxSections)) return false;
      try {
        sections_.push_back(
            {std::vector<uint8_t>(jpeg.begin() + static_cast<std::ptrdiff_t>(position), jpeg.end()),
             kScanDataMarker, 0});
      } catch (const std::bad_alloc&) {
        return false;
      }
      scanDataKept_ = true;
      return true;
    }
  }
  return false;
}

bool JpegSectionList::removeSections(int marker) {
  for (auto it = sections_.begin(); it != sections_.end(); ++it) {
    if (it->marker == marker && it->marker != kScanDataMarker) {
      sections_.erase(it);
      return true;
    }
  }
  return false;
}

bool JpegSectionList::compact() {
  const size_t before = sections_.size();
  std::erase_if(sections_, [](const JpegSection& section) {
    return section.marker != kScanDataMarker && !keptByCompact(section.marker);
  });
  return sections_.size() != before;
}

void JpegSectionList::clear() {
  imageHeight_ = 0;
  imageWidth_ = 0;
  isColor_ = false;
  frameMarker_ = 0;
  comment_.clear();
  sections_.clear();
  scanDataKept_ = false;
}

std::vector<uint8_t> JpegSectionList::rebuildClean(std::span<const uint8_t> jpeg) {
  clear();
  parse(jpeg, kKeepExifAndComment | kKeepScanData);
  removeSections(kCom);
  removeSections(kApp1);
  compact();
  std::vector<uint8_t> out;
  if (!scanDataKept_) {
    clear();
    return out;
  }

  size_t total = 2 + kJfifSegment.size();
  for (const JpegSection& section : sections_) total += section.bytes.size() + 2;
  out.reserve(total);
  out.push_back(0xFF);
  out.push_back(kSoi);
  const int first = sections_.empty() ? 0 : sections_.front().marker;
  if (first != kApp0 && first != kApp1) out.insert(out.end(), kJfifSegment.begin(), kJfifSegment.end());
  for (const JpegSection& section : sections_) {
    if (section.marker == kScanDataMarker) continue;
    out.push_back(0xFF);
    out.push_back(static_cast<uint8_t>(section.marker));
    out.insert(out.end(), section.bytes.begin(), section.bytes.end());
  }
  // The scan data is the last entry when it was kept.
  out.insert(out.end(), sections_.back().bytes.begin(), sections_.back().bytes.end());
  clear();
  return out;
}

}  // namespace quillora
