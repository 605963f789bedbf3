#pragma once
#include <wx/bitmap.h>

#include <cstdint>
#include <span>
#include <vector>

#include "foundation/ui/Control.h"
#include "foundation/ui/WindowMessage.h"

class wxCommandEvent;

namespace quillora {

// Toolbar styles, as create takes them with the window styles.
inline constexpr uint32_t CCS_TOP = 0x0001;
inline constexpr uint32_t CCS_NORESIZE = 0x0004;
inline constexpr uint32_t CCS_ADJUSTABLE = 0x0020;
inline constexpr uint32_t CCS_NODIVIDER = 0x0040;
inline constexpr uint32_t TBSTYLE_TOOLTIPS = 0x0100;
inline constexpr uint32_t TBSTYLE_FLAT = 0x0800;
inline constexpr uint32_t TBSTYLE_LIST = 0x1000;
// Button styles.
inline constexpr uint8_t TBSTYLE_BUTTON = 0x00;
inline constexpr uint8_t TBSTYLE_SEP = 0x01;
inline constexpr uint8_t TBSTYLE_CHECK = 0x02;
inline constexpr uint8_t TBSTYLE_GROUP = 0x04;
inline constexpr uint8_t TBSTYLE_CHECKGROUP = TBSTYLE_GROUP | TBSTYLE_CHECK;
// Button states.
inline constexpr uint8_t TBSTATE_CHECKED = 0x01;
inline constexpr uint8_t TBSTATE_PRESSED = 0x02;
inline constexpr uint8_t TBSTATE_ENABLED = 0x04;
inline constexpr uint8_t TBSTATE_HIDDEN = 0x08;
// The size of a button record as the toolbar is told it.
inline constexpr int kToolbarButtonStructSize = 20;

// The toolbar asks its parent for a button's tooltip (WM_NOTIFY, the header's idFrom is
// the button's command id). The parent answers with a text, or a string-table id.
inline constexpr int TTN_NEEDTEXTA = -520;
inline constexpr unsigned TTF_IDISHWND = 0x0001;
struct ToolTipTextRequest {
  NotifyHeader header;
  const char* text = nullptr;  // in the code page; when set, used first
  char buffer[80] = {};        // or copied here
  uint32_t stringId = 0;       // or the string-table text of this
  unsigned flags = 0;
  intptr_t param = 0;
};

// The main window's toolbar: buttons showing images of one bitmap strip, each sending
// WM_COMMAND with its command id to the parent.
class Toolbar : public Control {
 public:
  // Images of strips whose height is not stated are this size.
  static constexpr int kDefaultImageWidth = 16;
  static constexpr int kDefaultImageHeight = 15;

  Toolbar() = default;
  ~Toolbar() override;
  using Control::create;

  // An invisible toolbar at the parent's top-left, with the style's toolbar bits; the
  // parent is a dialog's window. False when it exists already or can't be made.
  bool create(wxWindow* parentWindow, int id, uint32_t style);
  // The program's bitmap resource (type "BITMAP"), cut into imageCount images side by
  // side, appended to the images. False when it is missing or no picture.
  bool addBitmap(int imageCount, int bitmapResourceId);
  // The same for a picture's bytes (PNG or BMP).
  bool addImageStrip(int imageCount, std::span<const uint8_t> picture);
  const wxBitmap& image(int index) const { return images_.at(index); }
  // One button without text; the toolbar then sizes itself to its parent's width and is
  // shown. With TBSTYLE_TOOLTIPS the parent is asked for the button's tooltip.
  bool addButton(int commandId, int imageIndex, uint8_t buttonStyle, uint8_t buttonState);
  bool addSeparator();
  void enableButton(int commandId, bool enabled);

  int imageCount() const { return static_cast<int>(images_.size()); }
  uint32_t style() const { return style_; }

 private:
  void onTool(wxCommandEvent& event);
  wxString askToolTip(int commandId);

  uint32_t style_ = 0;
  std::vector<wxBitmap> images_;
  wxSize imageSize_{kDefaultImageWidth, kDefaultImageHeight};
  wxWeakRef<wxWindow> boundWindow_;
};

}  // namespace quillora
