#pragma once
#include <wx/bitmap.h>

#include <array>
#include <cstdint>
#include <vector>

#include "foundation/ui/Control.h"

class wxCommandEvent;
class wxMouseEvent;

namespace quillora {

// A button that shows a swatch of its colour and opens the colour dialog when pressed.
// However the dialog ends, the dialog that owns the button then gets one click command
// (BN_CLICKED with the button's id and window) and reads getColor.
//
// Colours are COLORREF values: red in the low byte, then green, then blue.
class ColorButton : public Control {
 public:
  using CustomColors = std::array<uint32_t, 16>;

  // The swatch as a device-independent bitmap: 24 bits per pixel, rows from the bottom
  // up, each row padded to a multiple of 4 bytes, blue, green, red per pixel.
  struct Swatch {
    int width = 0;
    int height = 0;
    int bitsPerPixel = 24;
    std::vector<uint8_t> pixels;
    int rowBytes() const { return (width * 3 + 3) & ~3; }
  };

  ColorButton();
  ~ColorButton() override;

  // Every later colour dialog starts from these 16 custom colours and writes them back;
  // without them (null) each dialog starts from 16 white entries that are not kept. The
  // array must outlive the dialogs.
  static void setCustomColors(CustomColors* colors);
  static CustomColors* getCustomColors();

  // A button showing only a bitmap; takes over its window at once.
  bool create(Dialog* parent, int id, const Rect& rect, const char* caption) override;
  // Remembers the bitmap the button showed, takes over its mouse presses and draws the
  // swatch.
  bool onAttached() override;

  uint32_t getColor() const { return color_; }
  // Stores the colour and rebuilds the swatch at the button's client size; with the
  // flag, repaints.
  void setColor(uint32_t color, bool update);
  // The colour dialog, then the click command to the parent dialog.
  void chooseColor();

  // Null while the button shows no swatch.
  const Swatch* swatch() const { return swatch_.pixels.empty() ? nullptr : &swatch_; }

 private:
  void onLeftDown(wxMouseEvent& event);
  void onActivate(wxCommandEvent& event);
  void dropSwatch();

  uint32_t color_ = 0;
  Swatch swatch_;
  wxBitmap previousBitmap_;  // what the button showed before the first swatch
  bool subclassed_ = false;
};

}  // namespace quillora
