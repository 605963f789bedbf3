/*
 * Holds a NUL-terminated byte string in storage that is reused while a text fits, and fills the
 * "%s" and "%d" marks of texts. Wide text and string-table text are first built as a std::string
 * and then go through assign, the one place that replaces the storage after construction. The
 * constructor allocates at once, so the methods that read the text do so without a null check.
 */
#include "foundation/util/TextBuffer.h"

#include <cstring>
#include <string>

#include "foundation/util/Conversions.h"
#include "foundation/util/StringTable.h"
#include "foundation/util/CodePage.h"

namespace quillora {

namespace {

char asciiLower(char c) {
  return (c >= 'A' && c <= 'Z') ? static_cast<char>(c + 0x20) : c;
}

}  // namespace

TextBuffer::TextBuffer() : text_(new char[1]{}), capacity_(1) {}

TextBuffer::TextBuffer(uint32_t stringId) : TextBuffer() {
  loadString(stringId);
}

int TextBuffer::length() const {
  return static_cast<int>(std::strlen(text_.get()));
}

bool TextBuffer::assign(const char* text) {
  if (!text) return false;
  const size_t needed = std::strlen(text) + 1;
  // Both sides count the NUL: "abc" needs 4 bytes, and a later "ab" needs 3 and leaves the
  // capacity at 4.
  if (needed > capacity_) {
    std::unique_ptr<char[]> storage(new char[needed]);
    std::memcpy(storage.get(), text, needed);
    text_ = std::move(storage);
    capacity_ = static_cast<uint32_t>(needed);
  } else {
    std::memmove(text_.get(), text, needed);  // the text may be our own
  }
  return true;
}

bool TextBuffer::assignWide(const char16_t* text) {
  if (!text) return false;
  std::string bytes;
  const CodePage& page = codePage();
  for (const char16_t* p = text; *p; ++p) {
    // Each 16-bit unit is looked up alone, so a surrogate pair makes two look-ups.
    if (!page.appendBytes(bytes, *p)) bytes += '?';
  }
  return assign(bytes.c_str());
}

bool TextBuffer::assignWide(std::unique_ptr<char16_t[]> text) {
  return assignWide(text.get());
}

bool TextBuffer::equals(const char* text, bool caseSensitive) const {
  if (!text) return false;
  if (caseSensitive) return std::strcmp(text_.get(), text) == 0;
  const char* a = text_.get();
  const char* b = text;
  for (; *a && *b; ++a, ++b) {
    if (asciiLower(*a) != asciiLower(*b)) return false;
  }
  // One text has ended here, so they are equal only if both have: "ab" against "abc" compares NUL
  // with 'c'.
  return *a == *b;
}

int32_t TextBuffer::toInt() const {
  int32_t value = 0;
  return parseInt(text_.get(), value);
}

double TextBuffer::toDouble() const {
  double value = 0.0;
  parseDouble(text_.get(), value);
  return value;
}

std::string TextBuffer::loadedString(uint32_t stringId, bool* found) {
  TextBuffer buffer;
  const bool loaded = buffer.loadString(stringId);
  if (found) *found = loaded;
  return loaded ? std::string(buffer.text()) : std::string();
}

std::string textWithNames(std::string text, const std::vector<std::string>& names) {
  size_t from = 0;
  for (const std::string& name : names) {
    const size_t at = text.find("%s", from);
    if (at == std::string::npos) break;
    text.replace(at, 2, name);
    // With "%s to %s" and the names "a%s" and "b", the search goes on at 3, giving "a%s to b".
    from = at + name.size();
  }
  return text;
}

std::string textWithCount(std::string text, int32_t count) {
  if (const size_t at = text.find("%d"); at != std::string::npos) text.replace(at, 2, std::to_string(count));
  return text;
}

bool TextBuffer::loadString(uint32_t stringId) {
  const auto found = findString(stringId);
  if (!found || found->empty()) return false;
  const std::string cut(found->substr(0, kMaxStringLength));
  return assign(cut.c_str());
}

}  // namespace quillora
