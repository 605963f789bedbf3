#pragma once
#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

namespace quillora {

// An OLE compound file of streams in its root storage, laid out in one pass when it is
// written: version 3 (512-byte sectors), streams under 4096 bytes in the mini stream, the
// FAT extended through DIFAT sectors when the header's list of FAT sectors is full, and a
// balanced red-black tree of directory entries. Every chain is one run of sectors.
class CompoundFileWriter {
 public:
  // The longest name a directory entry holds, in UTF-16 code units.
  static constexpr size_t kMaxNameLength = 31;

  // Takes the stream; false (and nothing added) when the name is empty or too long, or the
  // stream is too large for a version 3 file. Names must differ in the format's order.
  bool addStream(std::u16string name, std::vector<uint8_t> bytes);
  size_t streamCount() const { return streams_.size(); }

  // Writes the whole file from the current position of the file; false with errno set
  // when a write fails.
  bool write(std::FILE* file) const;

 private:
  struct Stream {
    std::u16string name;
    std::vector<uint8_t> bytes;
  };
  std::vector<Stream> streams_;
};

}  // namespace quillora
