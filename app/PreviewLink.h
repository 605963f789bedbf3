#pragma once
#include <string>

namespace quillora {

// What a movie in the preview asks to open (a Get URL action, an end action, a clickTAG, a
// pop-up link) and what of it the program hands to the desktop's browser. The preview's
// page never opens anything itself: it hands every address the player would leave the page
// for to the window, wrapped, and the window asks here.
class PreviewLink {
 public:
  // The page's player rewrites every address but its own movies to one of these prefixes
  // followed by the address, so that no address, a script's included, reaches the page
  // unwrapped: the first for an address the player asks for while it handles the person's
  // pointer (a press, a release, the pointer coming or going), the second for one the movie
  // asks for on its own (a frame's script, the end of the text).
  static constexpr const char* kPersonWrapper = "quillora://link/person/#";
  static constexpr const char* kWrapper = "quillora://link/#";

  struct Request {
    // The address the movie asked for: the wrapped one, or the request as it came.
    std::string address;
    // Asked for while the player handled the person's pointer.
    bool byPerson = false;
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
