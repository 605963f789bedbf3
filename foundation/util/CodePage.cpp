#include "foundation/util/CodePage.h"

#include <algorithm>

namespace quillora {

CodePage::CodePage(uint16_t number, const UpperHalf& upper, const SmallLetters& small,
                   std::span<const Composition> compositions)
    : number_(number), upper_(upper), small_(small), compositions_(compositions) {
  for (size_t i = 0; i < back_.size(); ++i) back_[i] = {upper_[i], static_cast<uint8_t>(0x80 + i)};
  std::sort(back_.begin(), back_.end());
}

std::optional<uint8_t> CodePage::fromUnicode(char32_t codePoint) const {
  if (codePoint < 0x80) return static_cast<uint8_t>(codePoint);
  if (codePoint >= 0xFFFD) return std::nullopt;
  const auto at = std::lower_bound(back_.begin(), back_.end(), std::pair<char16_t, uint8_t>{codePoint, 0});
  if (at == back_.end() || at->first != codePoint) return std::nullopt;
  return at->second;
}

bool CodePage::appendBytes(std::string& out, char32_t codePoint) const {
  if (const auto byte = fromUnicode(codePoint)) {
    out += static_cast<char>(*byte);
    return true;
  }
  const auto at = std::lower_bound(compositions_.begin(), compositions_.end(), codePoint,
                                   [](const Composition& c, char32_t letter) { return c.letter < letter; });
  if (at == compositions_.end() || at->letter != codePoint) return false;
  for (const uint8_t byte : at->bytes) {
    if (byte != 0) out += static_cast<char>(byte);
  }
  return true;
}

bool CodePage::holds(char32_t codePoint) const {
  std::string bytes;
  return appendBytes(bytes, codePoint);
}

bool CodePage::equalsIgnoreCase(std::string_view a, std::string_view b) const {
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
  return all().front();
}

namespace {

const CodePage* codePageInUse = nullptr;

}  // namespace

const CodePage& codePage() {
  return codePageInUse ? *codePageInUse : CodePage::western();
}

void useCodePage(const CodePage& page) {
  codePageInUse = &page;
}

}  // namespace quillora
