#include "app/PreviewLink.h"

#include <charconv>
#include <optional>
#include <string_view>

#include "foundation/util/DesktopOpener.h"
#include "foundation/util/PercentEncoding.h"
#include "foundation/util/CodePage.h"

namespace quillora {

namespace {

bool startsWithIgnoringCase(std::string_view text, std::string_view head) {
  return codePage().equalsIgnoreCase(text.substr(0, head.size()), head);
}

bool take(std::string_view& text, std::string_view head) {
  if (text.substr(0, head.size()) != head) return false;
  text.remove_prefix(head.size());
  return true;
}

// A single-quoted string of the script at the start of the text, read as the script's
// language reads it; the text then continues after it. Nothing for a string that is not
// closed, holds a line break, or holds an escape the Pop-Up Settings never write (a
// character code, a control character): their reading is not worth getting right here.
std::optional<std::string> takeScriptString(std::string_view& text) {
  if (!take(text, "'")) return std::nullopt;
  std::string value;
  for (size_t i = 0; i < text.size(); ++i) {
    const char c = text[i];
    if (c == '\'') {
      text.remove_prefix(i + 1);
      return value;
    }
    if (c == '\n' || c == '\r') return std::nullopt;
    if (c != '\\') {
      value += c;
      continue;
    }
    if (++i == text.size()) return std::nullopt;
    const char escaped = text[i];
    if (std::string_view("bfnrtvxu0123456789\r\n").find(escaped) != std::string_view::npos)
      return std::nullopt;
    // A backslash before any other character stands for that character.
    value += escaped;
  }
  return std::nullopt;
}

// The page address of a pop-up link as the Pop-Up Settings build it:
// javascript:BX_Popup('ADDRESS','thewin','width=…,menubar=no'), read as the published
// page runs it: the browser percent-decodes a "javascript:" link, then the script reads
// the address as a string, whose escapes ("\'", "\\") it undoes. Empty for any other
// script.
std::string popupAddress(std::string_view link) {
  constexpr std::string_view scheme = "javascript:";
  if (!startsWithIgnoringCase(link, scheme)) return {};
  const std::string script = percentDecoded(link.substr(scheme.size()));
  std::string_view rest = script;
  if (!take(rest, "BX_Popup(")) return {};
  const std::optional<std::string> page = takeScriptString(rest);
  if (!page || !take(rest, ",")) return {};
  const std::optional<std::string> window = takeScriptString(rest);
  if (window != "thewin" || !take(rest, ",") || !takeScriptString(rest) || rest != ")") return {};
  return *page;
}

// The fields of a mail address that only fill in the message.
bool isMessageField(std::string_view name) {
  for (std::string_view field : {"to", "cc", "bcc", "subject", "body", "in-reply-to"}) {
    if (codePage().equalsIgnoreCase(name, field)) return true;
  }
  return false;
}

// A mail address with only the fields that fill in the message, and without a fragment,
// which no mail address has; any other address as it is.
std::string withoutFileFields(const std::string& address) {
  constexpr std::string_view scheme = "mailto:";
  if (!startsWithIgnoringCase(address, scheme)) return address;
  std::string_view rest = std::string_view(address).substr(scheme.size());
  rest = rest.substr(0, rest.find('#'));
  const size_t query = rest.find('?');
  std::string kept = address.substr(0, scheme.size()) + std::string(rest.substr(0, query));
  if (query == std::string_view::npos) return kept;
  char separator = '?';
  for (std::string_view fields = rest.substr(query + 1); !fields.empty();) {
    const size_t end = fields.find('&');
    const std::string_view field = fields.substr(0, end);
    fields.remove_prefix(end == std::string_view::npos ? fields.size() : end + 1);
    if (!isMessageField(percentDecoded(field.substr(0, field.find('='))))) continue;
    kept += separator;
    kept += field;
    separator = '&';
  }
  return kept;
}

}  // namespace

PreviewLink::Request PreviewLink::requested(const std::string& url) {
  // One wrapping only: an address that looks wrapped inside the wrapping is the movie's
  // own text, not the page's word.
  std::string_view rest = url;
  if (!take(rest, kWrapper)) return {url, false, 0};
  const bool byPerson = take(rest, "person/");
  int generation = 0;
  const auto [end, error] = std::from_chars(rest.data(), rest.data() + rest.size(), generation);
  if (error != std::errc() || generation <= 0 || end == rest.data() + rest.size() || *end != '#')
    return {url, false, 0};
  return {std::string(end + 1, rest.data() + rest.size()), byPerson, generation};
}

std::string PreviewLink::addressToOpen(const std::string& requested) {
  const std::string address = isWebAddress(requested) ? requested : popupAddress(requested);
  return isWebAddress(address) ? withoutFileFields(address) : std::string();
}

}  // namespace quillora
