#include "foundation/util/WxText.h"

#include "foundation/util/Windows1252.h"

namespace quillora {

wxString toWxString(std::string_view text) {
  wxString out;
  out.reserve(text.size());
  for (char c : text) out += wxUniChar(static_cast<unsigned>(windows1252ToUnicode(static_cast<uint8_t>(c))));
  return out;
}

std::string fromWxString(const wxString& text) {
  std::string out;
  out.reserve(text.length());
  for (wxUniChar c : text) {
    const auto byte = unicodeToWindows1252(static_cast<char32_t>(c.GetValue()));
    out += static_cast<char>(byte ? *byte : '?');
  }
  return out;
}

}  // namespace quillora
