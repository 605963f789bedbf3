#pragma once
#include <string>

namespace quillora {

// What a movie in the preview asks to open (a Get URL action, an end action, a clickTAG, a
// pop-up link) and what of it the program hands to the desktop's browser. The preview's
// page never opens anything itself: it hands every address the player would leave the page
// for to the window, wrapped, and the window asks here.
class PreviewLink {
 public:
  // The page's player rewrites every address but its own movies to "quillora://link/",
  // then "person/" for an address the player asks for while it handles the person's
  // pointer or keys (a press, a release, the pointer coming or going, a key), then the
  // number of the load whose movie asked for it, then "#" and the address; what it asks for
  // at any other time (a frame's script, the end of the text) the movie asked for on its
  // own. No address, a script's included, reaches the page unwrapped.
  static constexpr const char* kWrapper = "quillora://link/";

  struct Request {
    // The address the movie asked for: the wrapped one, or the request as it came.
    std::string address;
    // Asked for while the player handled the person's pointer or keys.
    bool byPerson = false;
    // The load whose movie asked for it; 0 for a request that came unwrapped.
    int generation = 0;
  };
  static Request requested(const std::string& url);
  // The web address (http, https, mailto) to open for what the movie asked: the address
  // itself, or the page a pop-up link ("javascript:BX_Popup('…', …)") carries, read as the
  // published page's script reads it. A mail address keeps only the fields that cannot
  // name a file (to, cc, bcc, subject, body, in-reply-to): some mail programs attach the
  // file an "attach" field names. Empty when nothing may be opened for it.
  static std::string addressToOpen(const std::string& requested);
};

}  // namespace quillora
