#pragma once
#include <array>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>

namespace quillora {

// One of the single-byte code pages a system in some language has (Windows-1252 for
// Western languages, 1250 for Central European ones, 1251 for Cyrillic, ...). Texts inside
// the program are single bytes of the code page in use (codePage()); this object turns
// them into Unicode at the edges (user interface, font lookup, UTF-8 of newer movies) and
// back, and knows its own capitals.
class CodePage {
 public:
  // 0x80-0xFF of the code page as Unicode.
  using UpperHalf = std::array<char16_t, 128>;
  // The small letter of each of 0x80-0xFF (the byte itself where it has none).
  using SmallLetters = std::array<uint8_t, 128>;
  // A letter the code page holds in another form: as a canonically equal letter of its
  // own, or as one of its letters followed by combining marks (Vietnamese tones). Unused
  // bytes are 0.
  struct Composition {
    char32_t letter;
    std::array<uint8_t, 3> bytes;
  };

  CodePage(uint16_t number, const UpperHalf& upper, const SmallLetters& small,
           std::span<const Composition> compositions = {});

  // The system's number of the code page (1252, 1250, ..., 874).
  uint16_t number() const { return number_; }

  // Bytes 0x80-0x9F the code page leaves undefined map to the control code of the same
  // value, as the system conversion does; higher undefined bytes to U+FFFD, which no
  // character maps back to. Bytes below 0x80 are ASCII in every code page.
  char16_t toUnicode(uint8_t byte) const { return byte < 0x80 ? byte : upper_[byte - 0x80]; }
  // The byte for a code point, or nothing when the code page has no such character.
  std::optional<uint8_t> fromUnicode(char32_t codePoint) const;
  // Appends the bytes of a letter typed or read: its byte, or the bytes of the form the
  // code page holds it in (a Vietnamese letter with its tone as a letter and a combining
  // mark). False, nothing appended, when the code page has it in no form.
  bool appendBytes(std::string& out, char32_t codePoint) const;
  bool holds(char32_t codePoint) const;
  // True for the nonspacing marks among the code page's letters (Hebrew points, Arabic
  // harakat, Vietnamese tones, Thai vowels and tone marks): drawn over the letter before
  // them, they have no advance of their own. Western has none.
  bool isMark(uint8_t byte) const;

  // Lower-case form of a byte: ASCII letters as in every code page (names such as XML's
  // compare alike everywhere), the code page's own capitals above them.
  uint8_t toLower(uint8_t byte) const {
    if (byte < 0x80) return byte >= 'A' && byte <= 'Z' ? byte + 0x20 : byte;
    return small_[byte - 0x80];
  }
  bool equalsIgnoreCase(std::string_view a, std::string_view b) const;

  // Every code page known, Western first.
  static std::span<const CodePage> all();
  static const CodePage* byNumber(uint16_t number);
  // Windows-1252: Western languages, and what players take a version-5 movie's text to be.
  static const CodePage& western();

 private:
  uint16_t number_;
  UpperHalf upper_;
  SmallLetters small_;
  // (code point, byte) for 0x80-0xFF, ordered by code point, for the way back.
  std::array<std::pair<char16_t, uint8_t>, 128> back_;
  // Ordered by letter.
  std::span<const Composition> compositions_;
};

// The code page of the program's texts: chosen once at the start, before any text is
// read (Western until then).
const CodePage& codePage();
void useCodePage(const CodePage& page);

}  // namespace quillora
