#pragma once
#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>

#include "fla/FlaFormat.h"
#include "foundation/util/ByteStreamWriter.h"

namespace quillora {

struct FlaClassTagState;

// Classes announced by a class tag in page, symbol and Contents streams.
enum class FlaClass : uint8_t { Page, Layer, Frame, Sprite, Text, Button, Bitmap };

// One stream of an authoring file, built in memory: little-endian values, the texts of
// both formats and the class tags that announce records.
class FlaArchive : public ByteStreamWriter {
 public:
  // The archive version the newer page entry records.
  static constexpr int32_t kArchiveVersion = 6;

  // Takes the current time as the save time.
  FlaArchive();

  int32_t archiveVersion() const { return archiveVersion_; }
  // Seconds since 1970 that index entries record as the time of the save.
  uint32_t saveTime() const { return saveTime_; }
  void setSaveTime(uint32_t seconds) { saveTime_ = seconds; }

  // Bytes as the record layouts list them.
  void writeRun(std::initializer_list<uint8_t> bytes);
  void writeZeros(uint32_t count);
  // Fixed runs in the notation of the record tables: hexadecimal bytes separated by
  // blanks, "NxHH" for N (decimal) copies of HH. Only ever given literal runs, so a
  // token that does not parse is a programming error and is skipped.
  void writeHexRun(std::string_view run);
  // Byte length, then the bytes; the length byte holds at most 255, so longer texts are
  // cut there rather than letting the count wrap.
  void writeCountedText(std::string_view text);
  // FF FE FF, which comes before most texts of the newer format.
  void writeWideMarker();
  // Byte n (at most 255) or FF, u16 n (at most 65535), then n UTF-16LE code units of the
  // code-page text.
  void writeWideShort(std::string_view text);
  void writeWideLong(std::string_view text);
  // The text in UTF-16LE without any count.
  void writeWideUnits(std::string_view text);

  // The class tag of the record about to be written, long form the first time the class
  // is used in the stream, and its trailer; the use count moves on. index is the short
  // form's index as the layouts compute it.
  void writeClassTag(FlaClass kind, FlaFormat format, int32_t index, FlaClassTagState& state);
  // FF FF, u16 schema, u16 name length, name.
  void writeLongTag(uint16_t schema, std::string_view className);
  // (index & 0xFF) and 80.
  void writeShortTag(int32_t index);

 private:
  int32_t archiveVersion_ = kArchiveVersion;
  uint32_t saveTime_ = 0;
};

// Modification time of the file in seconds since 1970; 0 when there is no such file.
uint32_t flaFileTime(const std::string& path);

// code-page text as UTF-16LE code units, one per byte of the text.
std::u16string flaWideText(std::string_view text);

}  // namespace quillora
