#pragma once
#include <wx/window.h>
// The weak reference needs the window class complete first.
#include <wx/weakref.h>

#include <cstdint>

namespace quillora {

// The Preview window's word that its player is starting: a black panel over the whole
// client area, the web view included, with the table's text in the middle. The player takes
// seconds to start the first time, and a blank window says nothing of what it waits for.
class PlayerStartingNotice {
 public:
  // The string table's text.
  static constexpr uint32_t kTextId = 61600;

  // Put over the window's children made before it (the web view).
  void create(wxWindow* parent);
  // Gone for good: the player has drawn a frame, or will not.
  void dismiss();
  bool shown() const;
  // The text shown, empty once dismissed.
  wxString text() const;
  // Covers the parent's client area of that size.
  void fit(int width, int height);

 private:
  wxWeakRef<wxWindow> panel_;
};

}  // namespace quillora
