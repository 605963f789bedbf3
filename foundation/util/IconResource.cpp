/*
 * Turns PNG bytes, given directly or found among the resources, into a wxIcon held by the caller's
 * pointer. The resource path only looks up the bytes and hands them to the decoder. The pointer is
 * replaced only once a valid icon exists, so a failed load leaves the previous icon in place.
 */
#include "foundation/util/IconResource.h"

#include <wx/icon.h>
#include <wx/image.h>
#include <wx/log.h>
#include <wx/mstream.h>

#include "foundation/util/ResourceData.h"

namespace quillora {

bool loadIconFromBytes(std::span<const uint8_t> png, std::unique_ptr<wxIcon>& icon) {
  if (png.empty()) return false;
  // wxImage decodes only formats with a registered handler, and it takes ownership of this one.
  if (!wxImage::FindHandler(wxBITMAP_TYPE_PNG)) wxImage::AddHandler(new wxPNGHandler);
  wxMemoryInputStream stream(png.data(), png.size());
  wxImage image;
  {
    wxLogNull quiet;  // a broken picture is reported through the result, not a log window
    if (!image.LoadFile(stream, wxBITMAP_TYPE_PNG) || !image.IsOk()) return false;
  }
  auto made = std::make_unique<wxIcon>();
  made->CopyFromBitmap(wxBitmap(image));
  if (!made->IsOk()) return false;
  icon = std::move(made);
  return true;
}

bool loadIconResource(int iconId, std::unique_ptr<wxIcon>& icon) {
  std::span<const uint8_t> bytes;
  if (!loadResourceData("ICON", iconId, bytes)) return false;
  return loadIconFromBytes(bytes, icon);
}

bool destroyIconHandle(std::unique_ptr<wxIcon>& icon) {
  icon.reset();
  return true;
}

}  // namespace quillora
