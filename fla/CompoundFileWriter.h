#pragma once
#include <cstdint>
#include <cstdio>
#include <set>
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

  // Takes the stream; false (and nothing added) when the name is empty or too long, when a
  // stream of the same name is held already (names that only differ in the case of a to z
  // are the same name in the format's order), or when the stream is too large for a
  // version 3 file.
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
  // The format's order of names in one storage.
  struct NameOrder {
    bool operator()(const std::u16string& a, const std::u16string& b) const;
  };
  std::vector<Stream> streams_;
  // The names held, to refuse a second stream of one: readers would reject the file or
  // find only one of them.
  std::set<std::u16string, NameOrder> names_;
};

}  // namespace quillora
