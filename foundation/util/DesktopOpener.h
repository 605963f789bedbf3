#pragma once
#include <functional>
#include <string>

#include "foundation/util/WriteError.h"

namespace quillora {

// Opens the file with the desktop's viewer for its type, as a file manager would: the
// viewer the desktop names for the type (xdg-mime) is started on it directly, so that a
// viewer that fails is known the moment it ends, not after the desktop's opener
// (xdg-open) has tried every other way it knows. Only when the desktop names no viewer,
// or that viewer cannot be started, is the opener asked. The path is one argument and
// never goes through a shell.
//
// A desktop entry is held to the rule for the person's files (OwnPlace): one another user
// wrote or could change would run that user's command as the person. Such an entry is not
// run, and nothing else is started for the file: the opener would find the same entry.
//
// The look-up and the wait happen on a thread of their own, so the caller never waits.
// False when neither tool is on the PATH. finished (when given) hears, on that thread,
// whether the file was opened: false when the viewer or the opener ended with a failure,
// or when the viewer's entry was not run (refused names it, and why; its entry is empty
// otherwise).
//
// Whatever is started gets the program's environment less its own variables, with the
// person's values of those it replaced (OwnEnvironment).
struct RefusedEntry {
  std::string entry;
  WriteRefusal why;
};
bool openWithDesktop(std::string path,
                     std::function<void(bool opened, const RefusedEntry& refused)> finished);

// True for the addresses a movie may hand to the desktop's browser: http, https and mailto
// (the scheme in any case), without control characters.
bool isWebAddress(const std::string& address);

// Hands the web address to the desktop's browser (xdg-open, else the desktop library's
// default for the address) without waiting for it. False when the address is no web
// address or nothing could be started; also when the desktop entry of the browser named
// for the address's scheme is not the person's own, which refused (when given) names.
bool openWebAddress(const std::string& address, RefusedEntry* refused = nullptr);

}  // namespace quillora
