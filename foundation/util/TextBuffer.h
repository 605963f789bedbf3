#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace quillora {

// A growable C string, the carrier of texts that come from the string table, XML
// attributes and controls. It only grows: a longer text replaces the storage with one
// of exactly the needed size, a shorter one reuses it.
class TextBuffer {
 public:
  // Strings from the string table are cut to this many bytes.
  static constexpr int kMaxStringLength = 255;

  TextBuffer();
  // The string-table text of the id; empty when there is none.
  explicit TextBuffer(uint32_t stringId);
  TextBuffer(const TextBuffer&) = delete;
  TextBuffer& operator=(const TextBuffer&) = delete;

  const char* text() const { return text_.get(); }
  int length() const;
  uint32_t capacity() const { return capacity_; }

  // False, text unchanged, for null.
  bool assign(const char* text);
  // From UTF-16, each character to its code-page byte ("?" for characters the code
  // page lacks). False, text unchanged, for null. The second form frees the string it
  // was handed.
  bool assignWide(const char16_t* text);
  bool assignWide(std::unique_ptr<char16_t[]> text);

  // Byte comparison; ignoring case folds ASCII letters only.
  bool equals(const char* text, bool caseSensitive) const;

  // Leading blanks, a sign and digits; anything else ends the number, none gives 0.
  int32_t toInt() const;
  double toDouble() const;

  // The string-table text of the id, cut at 255 bytes; false and text unchanged when
  // the table has no such string or it is empty.
  bool loadString(uint32_t stringId);
  // The same as a string: empty when the table has none (found, when given, says which).
  static std::string loadedString(uint32_t stringId, bool* found = nullptr);

 private:
  std::unique_ptr<char[]> text_;
  uint32_t capacity_ = 0;  // bytes including the NUL
};

// The text with each "%s" taking the next of the names in turn (a "%s" in a name stays as
// it is). For string-table texts of plain ASCII, which names in UTF-8 may join.
std::string textWithNames(std::string text, const std::vector<std::string>& names);
// The text with its first "%d" taking the count.
std::string textWithCount(std::string text, int32_t count);

}  // namespace quillora
