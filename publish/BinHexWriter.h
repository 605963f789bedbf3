#pragma once
#include <array>
#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

#include "foundation/util/PathString.h"

namespace quillora {

class TextFile;

// Writes a Macintosh file (data fork, resource fork and Finder information) as a
// BinHex 4.0 text file: a header section with the name, type, creator, flags and fork
// lengths, then each fork, every section followed by its CRC. Bytes are 6-bit encoded in
// lines of 64 characters ended by a carriage return; the run-length marker 0x90 is only
// ever escaped, runs are not compressed.
class BinHexWriter {
 public:
  BinHexWriter() = default;
  BinHexWriter(const BinHexWriter&) = delete;
  BinHexWriter& operator=(const BinHexWriter&) = delete;

  // The file is written beside the output and put in its place (replacing a file there)
  // only when complete: false, with the old file left as it was, when a fork cannot be
  // read or a write fails. The name stored is the output's file name without its
  // extension (and without a further ".hqx"), cut to the 63 bytes a Macintosh name holds,
  // never inside a UTF-8 character.
  bool write(const PathString& dataFork, const PathString& resourceFork, const PathString& output,
             uint32_t fileType, uint32_t creator, uint16_t finderFlags);

  // The 6-bit characters of one byte (none, one or two, and a line end when a line is
  // full) at the destination; returns how many were written.
  int encodeByte(uint8_t byte, uint8_t* destination);
  // The bits still held of an unfinished group, as one last character; nothing when the
  // group is complete.
  int encodeRest(uint8_t* destination);
  // Adds one byte to the running CRC of the section.
  void updateCrc(uint8_t byte);
  // Encode a byte, or a 16- or 32-bit value from its high byte down, escaping the marker
  // and adding the unescaped bytes to the CRC.
  void putByte(uint8_t byte);
  void putWord(uint16_t value);
  void putLong(uint32_t value);
  // Encodes the rest of an open fork of the length, then its CRC; false when the fork
  // cannot be read to its length or the output cannot take it.
  bool copyFork(std::FILE* file, uint32_t length, uint8_t* readBuffer, size_t bufferSize);

  uint16_t crc() const { return static_cast<uint16_t>(crc_); }

  static constexpr int kMaxNameLength = 63;
  static constexpr size_t kReadBufferSize = 1365;
  static constexpr size_t kBufferSize = 4096;

 private:
  // One character of the alphabet, and the line end when it fills the line.
  int putCharacter(unsigned index, uint8_t* destination);
  // Writes the encoded characters waiting in the buffer.
  bool flush();
  // The header text and the three sections, into the output that write() opened.
  bool writeSections(const PathString& dataFork, const PathString& resourceFork, const std::string& name,
                     uint32_t fileType, uint32_t creator, uint16_t finderFlags);

  TextFile* out_ = nullptr;
  int crc_ = 0;
  uint16_t length_ = 0;
  std::vector<uint8_t> buffer_;
  uint8_t groupPos_ = 0;
  uint8_t carry_ = 0;
  uint8_t column_ = 0;
  uint8_t eolLength_ = 1;
  std::array<uint8_t, 4> eol_{13};
  // A write to the output failed since write() began.
  bool failed_ = false;
};

}  // namespace quillora
