/*
 * Makes in-memory drawing surfaces and draws text on whichever surface is current. A surface owns
 * its device context and bitmap, while the current surface is a plain unowned pointer shared by
 * the functions here. A caller makes a surface, sets it current, draws, and can hand the returned
 * previous surface back to restore it.
 */
#include "foundation/util/BitmapContext.h"

#include <wx/bitmap.h>
#include <wx/dcmemory.h>

#include <string_view>

#include "foundation/util/WxText.h"

namespace quillora {

namespace {

BitmapContext* current = nullptr;

}  // namespace

BitmapContext::BitmapContext() = default;

BitmapContext::~BitmapContext() {
  // Without this, drawText would go on drawing through a pointer to a destroyed surface.
  if (current == this) current = nullptr;
  // The bitmap must leave the memory context before either goes.
  if (auto* memory = dynamic_cast<wxMemoryDC*>(deviceContext.get())) memory->SelectObject(wxNullBitmap);
  deviceContext.reset();
  bitmap.reset();
}

bool createBitmapContext(std::unique_ptr<BitmapContext>& context, int width, int height, int bitsPerPixel) {
  if (width <= 0 || height <= 0) return false;
  auto made = std::make_unique<BitmapContext>();
  // Colour surfaces are 32 bits with alpha or 24 bits; the toolkit offers no palette depths.
  const bool monochrome = bitsPerPixel == 0 || bitsPerPixel == 1;
  // Other colour depths are raised or lowered to 24: a request for 8 or 16 gives 24, while 32
  // keeps its alpha.
  const int depth = monochrome ? 1 : (bitsPerPixel == 32 ? 32 : 24);
  made->bitmap = std::make_unique<wxBitmap>(width, height, depth);
  // The work is done on a local object, so a failure here or below leaves the caller's context as
  // it was.
  if (!made->bitmap->IsOk()) return false;
  if (!monochrome) made->section = {width, height, depth};
  auto memory = std::make_unique<wxMemoryDC>(*made->bitmap);
  if (!memory->IsOk()) return false;
  memory->SetBackgroundMode(wxBRUSHSTYLE_TRANSPARENT);
  made->deviceContext = std::move(memory);
  // A surface the caller already held is destroyed here, and stops being current if it was.
  context = std::move(made);
  return true;
}

bool destroyBitmapContext(std::unique_ptr<BitmapContext>& context) {
  context.reset();
  return true;
}

void getBitmapContextRect(const BitmapContext& context, SurfaceRect& rect) {
  rect = {};
  if (!context.deviceContext) return;
  const wxSize size = context.deviceContext->GetSize();
  rect.right = size.GetWidth();
  rect.bottom = size.GetHeight();
}

BitmapContext* setCurrentDrawingSurface(BitmapContext* context) {
  BitmapContext* previous = current;
  current = context;
  return previous;
}

BitmapContext* currentDrawingSurface() {
  return current;
}

int drawText(int x, int y, const char* text, int length) {
  if (!current || !current->deviceContext || !text || length < 0) return 0;
  current->deviceContext->DrawText(toWxString(std::string_view(text, static_cast<size_t>(length))), x,
                                   y - current->textOffset);
  return 1;
}

}  // namespace quillora
