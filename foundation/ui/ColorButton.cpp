#include "foundation/ui/ColorButton.h"

#include <wx/button.h>
#include <wx/colordlg.h>
#include <wx/image.h>

#include "foundation/ui/GtkSupport.h"
#include "foundation/ui/ModalHook.h"
#include "foundation/ui/WindowMessage.h"
#include "foundation/util/WxIds.h"

namespace quillora {

namespace {

constexpr uint32_t kWhite = 0xFFFFFF;
// The grey of the frame drawn around the shown swatch.
constexpr uint8_t kSwatchFrame = 0x60;

ColorButton::CustomColors*& customColors() {
  static ColorButton::CustomColors* colors = nullptr;
  return colors;
}

wxColour toColour(uint32_t color) {
  return wxColour(color & 0xFF, (color >> 8) & 0xFF, (color >> 16) & 0xFF);
}

uint32_t fromColour(const wxColour& colour) {
  if (!colour.IsOk()) return kWhite;
  return uint32_t(colour.Red()) | uint32_t(colour.Green()) << 8 | uint32_t(colour.Blue()) << 16;
}

}  // namespace

ColorButton::ColorButton() = default;

ColorButton::~ColorButton() {
  if (wxWindow* w = window(); w && subclassed_) {
    w->Unbind(wxEVT_LEFT_DOWN, &ColorButton::onLeftDown, this);
    w->Unbind(wxEVT_BUTTON, &ColorButton::onActivate, this);
  }
  dropSwatch();
}

void ColorButton::setCustomColors(CustomColors* colors) {
  customColors() = colors;
}

ColorButton::CustomColors* ColorButton::getCustomColors() {
  return customColors();
}

bool ColorButton::create(Dialog* parent, int id, const Rect& rect, const char*) {
  wxWindow* parentWindow = nullptr;
  if (!beginCreate(parent, parentWindow)) return false;
  // A bitmap button shows no caption.
  auto* button = new wxButton;
  if (!button->Create(parentWindow, toWxId(id), wxString(), position(rect), size(rect)))
    return failCreate(button);
  if (!finishCreate(parent, id, button)) return false;
  return onAttached();
}

bool ColorButton::onAttached() {
  wxWindow* w = window();
  if (!w) return false;
  if (auto* button = dynamic_cast<wxAnyButton*>(w)) previousBitmap_ = button->GetBitmap();
  storeInWindow(true);
  if (!subclassed_) {
    // Pressing the button opens the dialog; the toolkit's own click never happens.
    w->Bind(wxEVT_LEFT_DOWN, &ColorButton::onLeftDown, this);
    // Space and Return on the focused button open the dialog as a press does.
    w->Bind(wxEVT_BUTTON, &ColorButton::onActivate, this);
    subclassed_ = true;
  }
  setColor(color_, false);
  return true;
}

void ColorButton::dropSwatch() {
  if (swatch_.pixels.empty()) return;
  swatch_.pixels.clear();
  swatch_.width = swatch_.height = 0;
  if (auto* button = dynamic_cast<wxAnyButton*>(window())) {
    if (previousBitmap_.IsOk())
      button->SetBitmap(previousBitmap_);
    else
      setButtonImage(button, wxNullBitmap);
  }
}

void ColorButton::setColor(uint32_t color, bool update) {
  color_ = color;
  dropSwatch();
  wxWindow* w = window();
  if (!w) return;
  int width = 0, height = 0;
  w->GetClientSize(&width, &height);
  if (width <= 0 || height <= 0) return;  // no bitmap can be made: the button shows none

  swatch_.width = width;
  swatch_.height = height;
  const int stride = swatch_.rowBytes();
  swatch_.pixels.assign(static_cast<size_t>(stride) * height, 0);
  const uint8_t red = color & 0xFF;
  const uint8_t green = (color >> 8) & 0xFF;
  const uint8_t blue = (color >> 16) & 0xFF;
  for (int row = 0; row < height; ++row) {
    uint8_t* pixel = swatch_.pixels.data() + static_cast<size_t>(row) * stride;
    for (int x = 0; x < width; ++x, pixel += 3) {
      pixel[0] = blue;
      pixel[1] = green;
      pixel[2] = red;
    }
  }

  // The toolkit takes top-down RGB. A grey frame around what the button shows keeps a
  // white or pale colour visible on a pale button.
  wxImage image(width, height, false);
  for (int y = 0; y < height; ++y) {
    const uint8_t* row = swatch_.pixels.data() + static_cast<size_t>(height - 1 - y) * stride;
    for (int x = 0; x < width; ++x) {
      if (x == 0 || y == 0 || x == width - 1 || y == height - 1)
        image.SetRGB(x, y, kSwatchFrame, kSwatchFrame, kSwatchFrame);
      else
        image.SetRGB(x, y, row[x * 3 + 2], row[x * 3 + 1], row[x * 3]);
    }
  }
  if (auto* button = dynamic_cast<wxAnyButton*>(w)) button->SetBitmap(wxBitmap(image));
  if (update) Control::update();
}

void ColorButton::chooseColor() {
  wxWindow* w = window();
  if (!w) return;
  CustomColors* kept = customColors();
  wxColourData data;
  data.SetChooseFull(true);
  data.SetColour(toColour(color_));
  for (int i = 0; i < 16; ++i) data.SetCustomColour(i, toColour(kept ? (*kept)[i] : kWhite));
  {
    wxColourDialog dialog(w, &data);
    const bool confirmed = ModalHook::runSystemDialog(dialog) == wxID_OK;
    const wxColourData& result = dialog.GetColourData();
    // The dialog edits the custom colours in place, whether or not the user confirms.
    if (kept) {
      for (int i = 0; i < 16; ++i) (*kept)[i] = fromColour(result.GetCustomColour(i));
    }
    if (confirmed) setColor(fromColour(result.GetColour()), true);
  }
  postCommand(parentWindow(), id(), BN_CLICKED, window());
}

void ColorButton::onLeftDown(wxMouseEvent&) {
  chooseColor();
}

void ColorButton::onActivate(wxCommandEvent&) {
  chooseColor();
}

}  // namespace quillora
