#include "app/PictureWindow.h"

#include <wx/dc.h>
#include <wx/dcclient.h>
#include <wx/settings.h>

#include <cstdio>
#include <vector>

#include "foundation/image/PngDecoder.h"
#include "foundation/util/ResourceData.h"

namespace quillora {

std::string formatVersion(int major, int minor) {
  char text[32];
  std::snprintf(text, sizeof text, "%d.%03d", major, minor);
  return text;
}

PictureWindow::PictureWindow(const PictureDescription& description) : description_(description) {}

PictureWindow::~PictureWindow() {
  destroyBitmapContext(surface_);
}

bool PictureWindow::onInitDialog() {
  drawPicture();
  if (surface_ && window()) window()->SetClientSize(surface_->section.width, surface_->section.height);
  return true;
}

bool PictureWindow::drawPicture() {
  std::span<const uint8_t> data;
  if (!loadResourceData("GfXX", description_.pictureId, data)) return false;
  // The decoder keeps no reference to the resource's bytes, but it is handed its own copy
  // all the same, as any picture read from elsewhere would be.
  const std::vector<uint8_t> buffer(data.begin(), data.end());
  PngDecoder image;
  if (!image.decode(buffer)) return false;
  std::unique_ptr<BitmapContext> surface;
  // Without alpha: the copy to the window must replace what is there, not blend over it.
  if (!createBitmapContext(surface, image.width(), image.height(), 24)) return false;
  image.drawToSurface(*surface, 0, 0);
  wxDC& dc = *surface->deviceContext;
  dc.SetFont(wxSystemSettings::GetFont(wxSYS_DEFAULT_GUI_FONT));
  dc.SetTextForeground(*wxBLACK);
  dc.SetBackgroundMode(wxBRUSHSTYLE_TRANSPARENT);
  const std::string line = "Version " + formatVersion(description_.versionMajor, description_.versionMinor);
  dc.DrawText(wxString::FromUTF8(line), description_.textX, description_.textY);
  surface_ = std::move(surface);
  return true;
}

bool PictureWindow::onPaint() {
  if (!window()) return false;
  wxPaintDC paint(window());
  if (surface_)
    paint.Blit(0, 0, surface_->section.width, surface_->section.height, surface_->deviceContext.get(), 0, 0,
               wxCOPY);
  return true;
}

}  // namespace quillora
