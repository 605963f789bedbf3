#pragma once
#include <memory>

class wxDC;
class wxBitmap;

namespace quillora {

// Layout of a colour bitmap's pixels; all zero for a monochrome one.
struct BitmapSection {
  int width = 0;
  int height = 0;
  int bitsPerPixel = 0;
};

// A drawing surface: a device context with a bitmap selected into it (or a window's own
// context, which the window-surface cache puts here without a bitmap). Text is drawn
// textOffset pixels above the y it is given.
struct BitmapContext {
  BitmapContext();
  ~BitmapContext();

  std::unique_ptr<wxDC> deviceContext;
  std::unique_ptr<wxBitmap> bitmap;  // monochrome for 0 or 1 bits per pixel, else colour
  BitmapSection section;
  int textOffset = 10;
};

struct SurfaceRect {
  int left = 0;
  int top = 0;
  int right = 0;
  int bottom = 0;
};

// A memory surface of the size, rows from top to bottom, with a transparent background
// mode. Needs a running user interface. False (nothing made) when the bitmap can't be.
bool createBitmapContext(std::unique_ptr<BitmapContext>& context, int width, int height, int bitsPerPixel);
// Deselects and frees the bitmap and the context; true also when there was nothing.
// A surface that is current stops being current.
bool destroyBitmapContext(std::unique_ptr<BitmapContext>& context);
// 0, 0, width, height of what the surface draws on.
void getBitmapContextRect(const BitmapContext& context, SurfaceRect& rect);

// The surface that drawText draws on: the one made current last (the window-surface
// selection of the dialog layer uses this). Returns the previous one.
BitmapContext* setCurrentDrawingSurface(BitmapContext* context);
BitmapContext* currentDrawingSurface();

// Draws the code-page text at (x, y minus the surface's text offset) on the current
// surface with its current font and colours; 0 when there is no current surface.
int drawText(int x, int y, const char* text, int length);

}  // namespace quillora
