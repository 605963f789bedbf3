#pragma once
#include <cstdint>
#include <span>
#include <string>
#include <vector>

namespace quillora {

// One marker section of a JPEG file: the two length bytes and the data after them.
struct JpegSection {
  std::vector<uint8_t> bytes;
  int marker = 0;
  int length = 0;  // the length field's value, which counts its own two bytes
};

// Takes a JPEG file apart into its marker sections and puts it back together without
// comments and application data, as SWF JPEG tags want it.
class JpegSectionList {
 public:
  static constexpr int kMaxSections = 100;
  // Pseudo marker of the entry that holds everything after the start-of-scan section.
  static constexpr int kScanDataMarker = 0x123;
  // parse flags
  static constexpr int kKeepExifAndComment = 1;
  static constexpr int kKeepScanData = 2;

  // Reads the sections after the start-of-image marker up to and including the
  // start-of-scan section (and with kKeepScanData the rest of the input as one entry).
  // False on a missing start marker, a bad or overlong section, an end-of-image marker
  // before the scan, or more than kMaxSections sections; what was read stays in the list.
  bool parse(std::span<const uint8_t> jpeg, int flags);
  // Removes the first section with the marker (never the scan data); true when one went.
  bool removeSections(int marker);
  // Removes every section (never the scan data) that is not a frame header, a table,
  // SOI/EOI/SOS, DRI, APP0, APP1 or a comment; true when any went.
  bool compact();
  void clear();

  // The JPEG again, with Exif, comments and other application data dropped and a JFIF
  // header in front unless an APP0 or APP1 section leads. Empty when the scan data could
  // not be found. The list is left empty.
  std::vector<uint8_t> rebuildClean(std::span<const uint8_t> jpeg);

  // From the frame header (SOFn).
  int imageHeight() const { return imageHeight_; }
  int imageWidth() const { return imageWidth_; }
  bool isColor() const { return isColor_; }
  int frameMarker() const { return frameMarker_; }
  // The first comment when kKeepExifAndComment was given: at most 1998 characters, CR LF
  // as a newline, other control characters except tab and newline as "?".
  const std::string& comment() const { return comment_; }
  const std::vector<JpegSection>& sections() const { return sections_; }
  int sectionCount() const { return static_cast<int>(sections_.size()); }
  bool scanDataKept() const { return scanDataKept_; }

 private:
  int imageHeight_ = 0;
  int imageWidth_ = 0;
  bool isColor_ = false;
  int frameMarker_ = 0;
  std::string comment_;
  std::vector<JpegSection> sections_;
  bool scanDataKept_ = false;
};

}  // namespace quillora
