#include "foundation/xml/XmlWriter.h"

#include <cerrno>
#include <charconv>
#include <cstdio>
#include <filesystem>
#include <random>
#include <system_error>

#include "foundation/util/FileSync.h"
#include "foundation/util/WriteError.h"

namespace quillora {

std::string escapeXml(std::string_view text) {
  static const char digits[] = "0123456789abcdef";
  std::string out;
  out.reserve(text.size());
  for (char c : text) {
    const auto byte = static_cast<unsigned char>(c);
    switch (byte) {
      // A literal tab would come back as a blank (attribute-value normalisation).
      case 0x09: out += "&#x09;"; break;
      case 0x0A: out += "&#x0a;"; break;
      case 0x0D: out += "&#x0d;"; break;
      case '"': out += "&quot;"; break;
      case '&': out += "&amp;"; break;
      case '\'': out += "&apos;"; break;
      case '<': out += "&lt;"; break;
      case '>': out += "&gt;"; break;
      default:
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
  char buffer[64];
  const auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
  return std::string(buffer, result.ptr);
}

std::string formatXmlNumber(float value) {
  char buffer[64];
  const auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
  return std::string(buffer, result.ptr);
}

namespace {

std::string temporaryNameBeside(const std::string& target) {
  std::random_device random;
  char suffix[32];
  std::snprintf(suffix, sizeof suffix, ".~%08x.tmp", random());
  return target + suffix;
}

}  // namespace

XmlWriter::~XmlWriter() { close(); }

bool XmlWriter::open(const PathString& path, const XmlWriteOptions& options, bool replace) {
  close();
  documentPath_ = path;
  writePathsRelative_ = options.writePathsRelative;
  const PathString target = path.toAbsolute();
  if (target.empty()) return false;
  std::error_code error;
  const auto status = std::filesystem::symlink_status(target.str(), error);
  if (std::filesystem::exists(status)) {
    if (std::filesystem::is_directory(status)) noteWriteError(EISDIR);
    if (!replace) noteWriteError(EEXIST);
    if (!replace || std::filesystem::is_directory(status)) return false;
  }
  temporaryPath_ = temporaryNameBeside(target.str());
  errno = 0;
  stream_.open(temporaryPath_, std::ios::out | std::ios::trunc);
  if (!stream_.is_open()) {
    noteWriteError(errno);
    temporaryPath_.clear();
    return false;
  }
  stream_ << "<xml version=\"1.0\">\n";
  return true;
}

bool XmlWriter::close() {
  if (!stream_.is_open()) return false;
  writeRaw("\n</xml>\n");
  errno = 0;
  stream_.flush();
  bool ok = stream_.good();
  stream_.close();
  ok = ok && !stream_.fail();
  if (!ok) noteWriteError(errno);
  if (ok && !syncFileToDisk(temporaryPath_)) {
    noteWriteError(errno);
    ok = false;
  }
  std::error_code error;
  if (ok) {
    std::filesystem::rename(temporaryPath_, documentPath_.toAbsolute().str(), error);
    noteWriteError(error.value());
    ok = !error;
  }
  if (!ok) std::filesystem::remove(temporaryPath_, error);
  temporaryPath_.clear();
  return ok;
}

XmlWriter& XmlWriter::writeRaw(std::string_view text) {
  if (!stream_.is_open() || !stream_.good()) return *this;
  // The reason is taken when the write fails: later calls leave a failed stream alone.
  errno = 0;
  stream_.write(text.data(), static_cast<std::streamsize>(text.size()));
  if (!stream_.good()) noteWriteError(errno);
  return *this;
}

void XmlWriter::writeEscaped(std::string_view text) { writeRaw(escapeXml(text)); }

XmlWriter& XmlWriter::writeBool(bool value) { return writeRaw(value ? "true" : "false"); }

XmlWriter& XmlWriter::writeUnsignedShort(uint16_t value) { return writeRaw(std::to_string(value)); }

XmlWriter& XmlWriter::writeUnsignedLong(uint32_t value) { return writeRaw(std::to_string(value)); }

XmlWriter& XmlWriter::writeLong(int32_t value) { return writeRaw(std::to_string(value)); }

XmlWriter& XmlWriter::writeFloat(float value) { return writeRaw(formatXmlNumber(value)); }

XmlWriter& XmlWriter::writeDouble(double value) { return writeRaw(formatXmlNumber(value)); }

void XmlWriter::writePath(const PathString& path) {
  if (writePathsRelative_) {
    writeEscaped(documentPath_.makeRelative(path).str());
  } else {
    writeEscaped(path.toAbsolute().str());
  }
}

}  // namespace quillora
