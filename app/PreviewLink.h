#pragma once
#include <string>

namespace quillora {

// What a movie in the preview asks to open (a Get URL action, an end action, a clickTAG, a
// pop-up link) and what of it the program hands to the desktop's browser. The preview's
// page never opens anything itself: it hands every address the player would leave the page
// for to the window, wrapped in kWrapper, and the window asks here.
class PreviewLink {
 public:
  // The page's player rewrites every address but its own movies to this prefix followed
  // by the address, so that no address, a script's included, reaches the page unwrapped.
  static constexpr const char* kWrapper = "quillora://link/#";

  // The address the movie asked for: the wrapped one, or the request as it came.
  static std::string requested(const std::string& url);
  // The web address (http, https, mailto) to open for what the movie asked: the address
  // itself, or the page a pop-up link ("javascript:BX_Popup('…', …)") carries. Empty when
  // nothing may be opened for it.
  static std::string addressToOpen(const std::string& requested);
};

}  // namespace quillora
