#include "fla/FlaScript.h"

#include <algorithm>

#include "fla/FlaArchive.h"

namespace quillora {

void FlaScript::appendLine(std::string_view text) {
  text_.append(text);
  lines_.emplace_back(text);
}

namespace {

// The total of the counted script text: each line with its CR LF.
size_t countedLength(const std::vector<std::string>& lines) {
  size_t total = 0;
  for (const std::string& line : lines) total += line.size() + 2;
  return total;
}

}  // namespace

bool FlaScript::fitsFrameField() const {
  // The newer format stores the joined text, without line breaks.
  if (format_ == FlaFormat::V7) return text_.size() <= kMostCharacters;
  return fitsButtonField();
}

bool FlaScript::fitsButtonField() const {
  return countedLength(lines_) <= kMostCharacters;
}

}  // namespace quillora

namespace quillora {

uint32_t FlaScript::writeCountedText(FlaArchive& archive) const {
  const uint32_t start = archive.size();
  if (lines_.empty()) {
    archive.writeByte(0);
    return 1;
  }
  // The total is at most 16 bits wide: lines that would push it past are left out, so
  // the count always matches the bytes that follow.
  size_t total = 0;
  size_t kept = 0;
  for (const std::string& line : lines_) {
    if (total + line.size() + 2 > 0xFFFF) break;
    total += line.size() + 2;
    ++kept;
  }
  if (total < 255) {
    archive.writeByte(static_cast<uint32_t>(total));
  } else {
    archive.writeByte(0xFF);
    archive.writeUInt16(static_cast<uint32_t>(total));
  }
  for (size_t i = 0; i < kept; ++i) {
    archive.writeBytes(lines_[i].data(), static_cast<int32_t>(lines_[i].size()));
    archive.writeRun({0x0D, 0x0A});
  }
  return archive.size() - start;
}

uint32_t FlaScript::write(FlaArchive& archive) const {
  const uint32_t start = archive.size();
  if (format_ == FlaFormat::V7) {
    if (text_.size() < 255) {
      archive.writeWideShort(text_);
    } else {
      archive.writeWideLong(text_);
    }
  } else {
    archive.writeUInt32(static_cast<uint32_t>(mode_));
    writeCountedText(archive);
  }
  return archive.size() - start;
}

uint32_t FlaScript::writeForButton(FlaArchive& archive, int32_t /*eventValue*/) const {
  const uint32_t start = archive.size();
  archive.writeUInt32(1);
  writeCountedText(archive);
  return archive.size() - start;
}

}  // namespace quillora
