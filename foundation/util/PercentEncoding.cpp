/*
 * Writes single bytes as escapes and turns escaped text back into bytes in one pass, keeping no
 * state between calls.
 */
#include "foundation/util/PercentEncoding.h"

#include "foundation/util/Conversions.h"

namespace quillora {

void appendPercentEncoded(std::string& out, uint8_t byte) {
  static constexpr char kDigits[] = "0123456789ABCDEF";
  out += '%';
  out += kDigits[byte >> 4];
  out += kDigits[byte & 0x0F];
}

std::string percentDecoded(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  for (size_t i = 0; i < text.size(); ++i) {
    // The bound keeps both digit reads inside the text: in "a%4" the '%' fails 3 < 3 and is
    // copied.
    const int high = text[i] == '%' && i + 2 < text.size() ? hexDigitValue(text[i + 1]) : -1;
    const int low = high >= 0 ? hexDigitValue(text[i + 2]) : -1;
    if (low < 0) {
      out += text[i];
      continue;
    }
    out += static_cast<char>(high * 16 + low);
    // Skips both digits, so output is never decoded twice: "%2541" gives "%41".
    i += 2;
  }
  return out;
}

}  // namespace quillora
