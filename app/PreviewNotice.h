#pragma once
#include <wx/window.h>
// The weak reference needs the window class complete first.
#include <wx/weakref.h>

#include <functional>

namespace quillora {

// A word of the Preview window to the person, in a panel over its web view. The player
// takes seconds to start the first time, and a blank window says nothing of what it waits
// for: that notice covers the whole client area, black as the page is, so that the first
// frame follows without a flash. What the window did not do for the movie goes in a strip
// along the bottom, which the window puts below the movie, until it is clicked.
class PreviewNotice {
 public:
  enum class Place { kWholeWindow, kBottom };

  PreviewNotice() = default;
  ~PreviewNotice() { dismiss(); }
  PreviewNotice(const PreviewNotice&) = delete;
  PreviewNotice& operator=(const PreviewNotice&) = delete;

  // Put over the window's children made before it (the web view). A notice shown already
  // takes the new text and keeps its place.
  void create(wxWindow* parent, const wxString& text, Place place);
  // Gone, until created again.
  void dismiss();
  bool shown() const;
  // The text shown, empty once dismissed.
  wxString text() const;
  // The height a strip along the bottom takes at that width for its text: 0 for a notice
  // over the whole window or none shown.
  int stripHeight(int width) const;
  // The width a strip along the bottom needs to be read: lines of some forty characters,
  // or its text on one line when that is shorter; 0 for none shown.
  int readableWidth() const;
  // Takes its place in the parent's client area of that size: the whole of it, or a strip
  // along its bottom.
  void fit(int width, int height);
  // Called when the person has clicked the strip away.
  void setHiddenListener(std::function<void()> listener) { hiddenListener_ = std::move(listener); }

 private:
  wxWeakRef<wxWindow> panel_;
  Place place_ = Place::kWholeWindow;
  std::function<void()> hiddenListener_;
};

}  // namespace quillora
