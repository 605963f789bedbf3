/*
 * Streams a document as text into a buffer that goes to a replacing file in blocks, or stays in
 * memory for the caller to take. The number, bool and path methods turn their value into text and
 * pass it to writeRaw, which drops it when nothing is open or a write has failed. That failure is
 * kept until close, so callers need only check the result there.
 */
#include "foundation/xml/XmlWriter.h"

#include <cerrno>
#include <charconv>

#include "foundation/util/CodePage.h"
#include "foundation/util/WriteError.h"

namespace quillora {

std::string escapeXml(std::string_view text) {
  static const char digits[] = "0123456789abcdef";
  std::string out;
  out.reserve(text.size());
  for (char c : text) {
    // Unsigned, so that bytes from 0x80 up compare and shift as 128 to 255 where char is signed.
    const auto byte = static_cast<unsigned char>(c);
    switch (byte) {
      // A literal tab would come back as a blank (attribute-value normalisation).
      case 0x09:
        out += "&#x09;";
        break;
      case 0x0A:
        out += "&#x0a;";
        break;
      case 0x0D:
        out += "&#x0d;";
        break;
      case '"':
        out += "&quot;";
        break;
      case '&':
        out += "&amp;";
        break;
      case '\'':
        out += "&apos;";
        break;
      case '<':
        out += "&lt;";
        break;
      case '>':
        out += "&gt;";
        break;
      default:
        // The byte's own value becomes the character reference: 0xE9 gives digits[14] and
        // digits[9], so "&#xe9;".
        if (byte >= 0x80) {
          out += "&#x";
          out += digits[byte >> 4];
          out += digits[byte & 15];
          out += ';';
        } else {
          out += c;
        }
    }
  }
  return out;
}

// The shortest text that reads back as the same number: six digits would change a saved
// 1/3 on every round trip.
std::string formatXmlNumber(double value) {
  // The shortest form of a double takes far fewer than 64 characters, so the conversion cannot run
  // out of room.
  char buffer[64];
  const auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
  return std::string(buffer, result.ptr);
}

// An overload of its own, since 0.1f widened to double would be written as 0.10000000149011612.
std::string formatXmlNumber(float value) {
  char buffer[64];
  const auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
  return std::string(buffer, result.ptr);
}

namespace {

// What is gathered before it goes to the file.
constexpr size_t kXmlPendingBytes = 64 * 1024;

}  // namespace

// A file still open is finished and put in place here too, unless a write failed.
XmlWriter::~XmlWriter() {
  close();
}

bool XmlWriter::open(const PathString& path, const XmlWriteOptions& options, bool replace) {
  // Finishes a document still open before its state is overwritten.
  close();
  inMemory_ = false;
  documentPath_ = path;
  writePathsRelative_ = options.writePathsRelative;
  const PathString target = path.toAbsolute();
  if (target.empty()) return false;
  if (!file_.open(target.str(), replace)) {
    noteWriteError(file_.error());
    return false;
  }
  failed_ = false;
  pending_.clear();
  pending_.reserve(kXmlPendingBytes);
  // The copy holds this document alone, not the one before.
  if (copy_) copy_->clear();
  writeRaw("<xml version=\"1.0\"");
  if (options.namesCodePage) {
    writeRaw(" code_page=\"");
    writeUnsignedShort(codePage().number());
    writeRaw("\"");
  }
  writeRaw(">\n");
  return true;
}

void XmlWriter::openInMemory() {
  close();
  inMemory_ = true;
  failed_ = false;
  pending_.clear();
}

void XmlWriter::flushText() {
  if (copy_ && !failed_) copy_->append(pending_);
  if (!failed_ && !file_.write(pending_.data(), pending_.size())) {
    noteWriteError(file_.error());
    failed_ = true;
  }
  // Emptied after a failure as well, so the buffer does not keep growing.
  pending_.clear();
}

bool XmlWriter::close() {
  // Text gathered in memory has no file: it stays as it is and the result is false.
  if (!file_.isOpen()) return false;
  writeRaw("\n</xml>\n");
  flushText();
  if (failed_) {
    file_.abandon();
    return false;
  }
  if (!file_.commit()) {
    noteWriteError(file_.error());
    return false;
  }
  return true;
}

XmlWriter& XmlWriter::writeRaw(std::string_view text) {
  if (!isOpen() || failed_) return *this;
  pending_.append(text);
  // In memory nothing is flushed, as text() returns this very buffer.
  if (!inMemory_ && pending_.size() >= kXmlPendingBytes) flushText();
  return *this;
}

void XmlWriter::writeEscaped(std::string_view text) {
  writeRaw(escapeXml(text));
}

XmlWriter& XmlWriter::writeBool(bool value) {
  return writeRaw(value ? "true" : "false");
}

XmlWriter& XmlWriter::writeUnsignedShort(uint16_t value) {
  return writeRaw(std::to_string(value));
}

XmlWriter& XmlWriter::writeUnsignedLong(uint32_t value) {
  return writeRaw(std::to_string(value));
}

XmlWriter& XmlWriter::writeLong(int32_t value) {
  return writeRaw(std::to_string(value));
}

XmlWriter& XmlWriter::writeFloat(float value) {
  return writeRaw(formatXmlNumber(value));
}

XmlWriter& XmlWriter::writeDouble(double value) {
  return writeRaw(formatXmlNumber(value));
}

void XmlWriter::writePath(const PathString& path) {
  if (writePathsRelative_) {
    // Relative to the document's path as given to open.
    writeEscaped(documentPath_.makeRelative(path).str());
  } else {
    writeEscaped(path.toAbsolute().str());
  }
}

}  // namespace quillora
