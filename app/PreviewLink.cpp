#include "app/PreviewLink.h"

#include <string_view>

#include "foundation/util/DesktopOpener.h"
#include "foundation/util/Windows1252.h"

namespace quillora {

namespace {

// The page address of a pop-up link as the Pop-Up Settings build it:
// javascript:BX_Popup('ADDRESS','thewin','width=…,menubar=no'). Empty for any other script.
std::string popupAddress(std::string_view link) {
  constexpr std::string_view scheme = "javascript:";
  constexpr std::string_view call = "BX_Popup('";
  constexpr std::string_view window = "','thewin','";
  if (!equalsIgnoreCase1252(link.substr(0, scheme.size()), scheme)) return {};
  link.remove_prefix(scheme.size());
  if (link.substr(0, call.size()) != call || link.size() < 2 || link.substr(link.size() - 2) != "')")
    return {};
  link.remove_prefix(call.size());
  // The address goes in unescaped, so it is what stands before the last window name.
  const size_t end = link.rfind(window);
  if (end == std::string_view::npos) return {};
  return std::string(link.substr(0, end));
}

}  // namespace

std::string PreviewLink::requested(const std::string& url) {
  const std::string_view wrapper = kWrapper;
  if (url.compare(0, wrapper.size(), wrapper) == 0) return url.substr(wrapper.size());
  return url;
}

std::string PreviewLink::addressToOpen(const std::string& requested) {
  if (isWebAddress(requested)) return requested;
  const std::string page = popupAddress(requested);
  return isWebAddress(page) ? page : std::string();
}

}  // namespace quillora
