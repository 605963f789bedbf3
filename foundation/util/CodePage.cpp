/*
 * Converts between the bytes of a single-byte code page and Unicode, and compares texts by the
 * page's own small letters. The constructor derives a sorted reverse table from the upper half;
 * fromUnicode searches it, and appendBytes falls back on the compositions when there is no single
 * byte. The code page in use is one global pointer, read through codePage(), with Western standing
 * in until it is set.
 */
#include "foundation/util/CodePage.h"

#include <algorithm>
#include <iterator>
#include <utility>

namespace quillora {

CodePage::CodePage(uint16_t number, const UpperHalf& upper, const SmallLetters& small,
                   std::span<const Composition> compositions)
    : number_(number), upper_(upper), small_(small), compositions_(compositions) {
  // Byte 0x80 + i is paired with its code point and the pairs are then sorted by code point, which
  // the binary search in fromUnicode depends on.
  for (size_t i = 0; i < back_.size(); ++i) back_[i] = {upper_[i], static_cast<uint8_t>(0x80 + i)};
  std::sort(back_.begin(), back_.end());
}

std::optional<uint8_t> CodePage::fromUnicode(char32_t codePoint) const {
  if (codePoint < 0x80) return static_cast<uint8_t>(codePoint);
  // Undefined bytes sit in the table as U+FFFD and must not be found as a match. The limit also
  // makes the code point fit the 16-bit search key.
  if (codePoint >= 0xFFFD) return std::nullopt;
  // Zero is the smallest second member, so the search lands on the first pair with this code
  // point, whatever its byte.
  const auto at = std::lower_bound(back_.begin(), back_.end(), std::pair<char16_t, uint8_t>{codePoint, 0});
  if (at == back_.end() || at->first != codePoint) return std::nullopt;
  return at->second;
}

bool CodePage::appendBytes(std::string& out, char32_t codePoint) const {
  if (const auto byte = fromUnicode(codePoint)) {
    out += static_cast<char>(*byte);
    return true;
  }
  // This search is right only while the compositions are ordered by letter.
  const auto at = std::lower_bound(compositions_.begin(), compositions_.end(), codePoint,
                                   [](const Composition& c, char32_t letter) { return c.letter < letter; });
  if (at == compositions_.end() || at->letter != codePoint) return false;
  for (const uint8_t byte : at->bytes) {
    // Zero marks an unused place, so a letter held as two bytes adds just two.
    if (byte != 0) out += static_cast<char>(byte);
  }
  return true;
}

// Asking appendBytes rather than fromUnicode counts letters the page has only in composed form.
bool CodePage::holds(char32_t codePoint) const {
  std::string bytes;
  return appendBytes(bytes, codePoint);
}

bool CodePage::isMark(uint8_t byte) const {
  // The nonspacing marks of the blocks the code pages draw from.
  static constexpr std::pair<char16_t, char16_t> kMarks[] = {
      {0x0300, 0x036F}, {0x0483, 0x0489}, {0x0591, 0x05BD}, {0x05BF, 0x05BF}, {0x05C1, 0x05C2},
      {0x05C4, 0x05C5}, {0x05C7, 0x05C7}, {0x0610, 0x061A}, {0x064B, 0x065F}, {0x0670, 0x0670},
      {0x06D6, 0x06DC}, {0x06DF, 0x06E4}, {0x06E7, 0x06E8}, {0x06EA, 0x06ED}, {0x0E31, 0x0E31},
      {0x0E34, 0x0E3A}, {0x0E47, 0x0E4E},
  };
  // ASCII bytes come out below 0x0300, where the first range starts, and so are never marks.
  const char16_t unicode = toUnicode(byte);
  return std::any_of(std::begin(kMarks), std::end(kMarks), [unicode](const auto& range) {
    return unicode >= range.first && unicode <= range.second;
  });
}

bool CodePage::equalsIgnoreCase(std::string_view a, std::string_view b) const {
  // The comparison goes byte by byte, so a letter stored as one byte does not equal the same
  // letter stored with a separate mark.
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i) {
    if (toLower(static_cast<uint8_t>(a[i])) != toLower(static_cast<uint8_t>(b[i]))) return false;
  }
  return true;
}

const CodePage* CodePage::byNumber(uint16_t number) {
  for (const CodePage& page : all()) {
    if (page.number() == number) return &page;
  }
  return nullptr;
}

const CodePage& CodePage::western() {
  // Asked for every letter where no code page was chosen (the engine's own tools): found
  // once.
  static const CodePage& page = all().front();
  return page;
}

namespace {

const CodePage* codePageInUse = nullptr;

}  // namespace

const CodePage& codePage() {
  return codePageInUse ? *codePageInUse : CodePage::western();
}

void useCodePage(const CodePage& page) {
  // The address is kept, not a copy, so the page must live as long as it is in use.
  codePageInUse = &page;
}

}  // namespace quillora
