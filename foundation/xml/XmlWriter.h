#pragma once
#include <cstdint>
#include <string>
#include <string_view>
#include <utility>

#include "foundation/util/PathString.h"
#include "foundation/util/ReplacingFile.h"

namespace quillora {

struct XmlWriteOptions {
  int32_t reserved = 0;
  uint32_t creatorCode = 0;  // four characters, first in the high byte; no meaning for our files
  float scale = 1.0f;
  bool writePathsRelative = false;
  // Whether the outer element names the code page of the texts (code_page), so that a
  // person whose language has another one reads the letters written: the files of the
  // person's texts always do (projects, saved effects).
  bool namesCodePage = false;
};

// The output side of every XML file: a text stream, not a tree. Callers write element and
// attribute syntax as raw text and use the writer for the outer element, escaping and
// number formats. The file replaces its target through ReplacingFile when the document is
// closed successfully, so a failed save never loses the old file.
class XmlWriter {
 public:
  XmlWriter() = default;
  ~XmlWriter();
  XmlWriter(const XmlWriter&) = delete;
  XmlWriter& operator=(const XmlWriter&) = delete;

  // Fails without touching anything when the file exists and replace is false.
  bool open(const PathString& path, const XmlWriteOptions& options, bool replace);
  // Gathers what is written in memory instead of a file, without the outer element; text()
  // hands it over.
  void openInMemory();
  const std::string& text() const { return pending_; }
  // Ends the outer element and puts the file in place. False when anything failed since
  // open, in which case the target is left as it was.
  bool close();
  // For a caller that must know what the file holds once it is in place: every byte the
  // file gets from the next open on is added to the text too. Null for none.
  void copyWrittenTo(std::string* copy) { copy_ = copy; }
  // Asked just before the file takes its target's place (ReplacingFile::checkBeforeReplace).
  void checkBeforeReplace(ReplacingFile::ReplaceCheck check) { file_.checkBeforeReplace(std::move(check)); }

  XmlWriter& writeRaw(std::string_view text);
  void writeEscaped(std::string_view text);
  XmlWriter& writeBool(bool value);
  XmlWriter& writeUnsignedShort(uint16_t value);
  XmlWriter& writeUnsignedLong(uint32_t value);
  XmlWriter& writeLong(int32_t value);
  XmlWriter& writeFloat(float value);
  XmlWriter& writeDouble(double value);
  void writePath(const PathString& path);

  bool isOpen() const { return file_.isOpen() || inMemory_; }

 private:
  // Hands the text gathered so far to the file.
  void flushText();

  ReplacingFile file_;
  // The text not yet handed to the file: a document is hundreds of thousands of small
  // pieces, each too small for a call of its own.
  std::string pending_;
  std::string* copy_ = nullptr;
  bool failed_ = false;
  bool inMemory_ = false;
  PathString documentPath_;
  bool writePathsRelative_ = false;
};

// Escaping of attribute values: pure 7-bit ASCII out, every byte value survives a read.
std::string escapeXml(std::string_view text);
// The shortest text that reads back as the same number (a float as the float it is), "."
// as the decimal point whatever the process locale.
std::string formatXmlNumber(double value);
std::string formatXmlNumber(float value);

}  // namespace quillora
