/*
 * Wraps a wxToolBar that starts hidden and grows button by button. Picture strips are cut into a
 * shared image list, and addButton takes its picture from that list by index, so a strip has to be
 * added before the buttons that use it. While a button is being made the parent is asked for its
 * tooltip, and later clicks go to the parent as commands.
 */
#include "foundation/ui/Toolbar.h"

#include <wx/image.h>
#include <wx/log.h>
#include <wx/mstream.h>
#include <wx/toolbar.h>

#include "foundation/ui/Dialog.h"
#include "foundation/ui/WindowStyles.h"
#include "foundation/util/ResourceData.h"
#include "foundation/util/TextBuffer.h"
#include "foundation/util/WxIds.h"
#include "foundation/util/WxText.h"

namespace quillora {

namespace {

// Null when there is no window or it is no toolbar; the callers use this as their test for whether
// they can go on.
wxToolBar* toolbarOf(wxWindow* window) {
  return dynamic_cast<wxToolBar*>(window);
}

long toolkitStyle(uint32_t style) {
  long flags = wxTB_HORIZONTAL;
  if (style & TBSTYLE_FLAT) flags |= wxTB_FLAT;
  if (style & CCS_NODIVIDER) flags |= wxTB_NODIVIDER;
  if (style & TBSTYLE_LIST) flags |= wxTB_HORZ_LAYOUT;
  return flags;
}

}  // namespace

Toolbar::~Toolbar() {
  // The handler was bound with this object's address, so it must come off a bar that outlives the
  // object. The weak reference is null when the bar went first.
  if (wxWindow* bound = boundWindow_.get()) bound->Unbind(wxEVT_TOOL, &Toolbar::onTool, this);
}

bool Toolbar::create(wxWindow* parentWindow, int id, uint32_t style) {
  Dialog* parent = Dialog::fromWindow(parentWindow);
  wxWindow* parentOfBar = nullptr;
  if (!parent || !beginCreate(parent, parentOfBar)) return false;
  style_ = style | WS_CHILD | CCS_ADJUSTABLE;
  auto* bar = new wxToolBar;
  bar->Hide();  // invisible until its first button
  if (!bar->Create(parentOfBar, toWxId(id), wxPoint(0, 0), wxSize(0, 0), toolkitStyle(style_)))
    return failCreate(bar);
  if (!finishCreate(parent, id, bar)) return false;
  bar->SetToolBitmapSize(imageSize_);
  bar->Bind(wxEVT_TOOL, &Toolbar::onTool, this);
  boundWindow_ = bar;
  return true;
}

bool Toolbar::addBitmap(int imageCount, int bitmapResourceId) {
  std::span<const uint8_t> bytes;
  if (!loadResourceData("BITMAP", bitmapResourceId, bytes)) return false;
  return addImageStrip(imageCount, bytes);
}

bool Toolbar::addImageStrip(int imageCount, std::span<const uint8_t> picture) {
  wxToolBar* bar = toolbarOf(window());
  if (!bar || imageCount <= 0 || picture.empty()) return false;
  // Registered once, at first need; wxImage keeps the handler and has BMP built in.
  if (!wxImage::FindHandler(wxBITMAP_TYPE_PNG)) wxImage::AddHandler(new wxPNGHandler);
  wxMemoryInputStream stream(picture.data(), picture.size());
  wxImage strip;
  {
    wxLogNull quiet;  // a broken picture is reported through the result
    if (!strip.LoadFile(stream, wxBITMAP_TYPE_ANY) || !strip.IsOk()) return false;
  }
  // Whole pixels only: a strip 100 wide with 6 images gives 16 each, and the last 4 columns are
  // left out. A strip narrower than the count gives 0 and is refused.
  const int width = strip.GetWidth() / imageCount;
  if (width <= 0) return false;
  // The first strip sets the buttons' image size.
  if (images_.empty()) {
    imageSize_ = wxSize(width, strip.GetHeight());
    bar->SetToolBitmapSize(imageSize_);
  }
  for (int i = 0; i < imageCount; ++i)
    images_.emplace_back(strip.GetSubImage(wxRect(i * width, 0, width, strip.GetHeight())));
  return true;
}

wxString Toolbar::askToolTip(int commandId) {
  ToolTipTextRequest request;
  // The request lives on this stack frame, so the parent's answer must be in it when the send
  // returns.
  request.header = NotifyHeader{window(), static_cast<uintptr_t>(commandId), TTN_NEEDTEXTA};
  sendWindowMessage(parentWindow(), WM_NOTIFY, static_cast<uintptr_t>(id()),
                    reinterpret_cast<intptr_t>(&request));
  if (request.text) return toWxString(request.text);
  // An answer may fill all 80 bytes, so the last one is made the end before the buffer is read as
  // a string.
  request.buffer[sizeof request.buffer - 1] = '\0';
  if (request.buffer[0]) return toWxString(request.buffer);
  TextBuffer text;
  if (request.stringId && text.loadString(request.stringId)) return toWxString(text.text());
  return wxString();
}

bool Toolbar::addButton(int commandId, int imageIndex, uint8_t buttonStyle, uint8_t buttonState) {
  wxToolBar* bar = toolbarOf(window());
  if (!bar) return false;
  if (buttonStyle & TBSTYLE_SEP) {
    if (!bar->AddSeparator()) return false;
  } else {
    // The toolkit shows no button without a picture: an empty one stands in.
    wxBitmap image = imageIndex >= 0 && static_cast<size_t>(imageIndex) < images_.size()
                         ? images_[imageIndex]
                         : wxBitmap(wxImage(imageSize_.x, imageSize_.y, true));
    if (!image.IsOk()) image = wxBitmap(wxImage(imageSize_.x, imageSize_.y, true));
    wxItemKind kind = wxITEM_NORMAL;
    // The group style is two bits (0x06), and both must be set. Testing for any of them would turn
    // a plain check button (0x02) into a radio button.
    if ((buttonStyle & TBSTYLE_CHECKGROUP) == TBSTYLE_CHECKGROUP)
      kind = wxITEM_RADIO;
    else if (buttonStyle & TBSTYLE_CHECK)
      kind = wxITEM_CHECK;
    const int toolId = toWxId(commandId);
    const wxString tip = (style_ & TBSTYLE_TOOLTIPS) ? askToolTip(commandId) : wxString();
    if (!bar->AddTool(toolId, wxString(), image, tip, kind)) return false;
    bar->EnableTool(toolId, (buttonState & TBSTATE_ENABLED) != 0);
    // Only check and radio buttons have a pressed-in state to set.
    if (kind != wxITEM_NORMAL) bar->ToggleTool(toolId, (buttonState & TBSTATE_CHECKED) != 0);
  }
  // The toolkit lays out added tools only here, so this comes before the best size is read.
  bar->Realize();
  // As wide as the parent, as high as the buttons need, at the top.
  const int width = parentWindow() ? parentWindow()->GetClientSize().x : bar->GetBestSize().x;
  bar->SetSize(0, 0, width, bar->GetBestSize().y);
  bar->Show(true);
  return true;
}

bool Toolbar::addSeparator() {
  return addButton(0, -1, TBSTYLE_SEP, TBSTATE_ENABLED);
}

void Toolbar::enableButton(int commandId, bool enabled) {
  if (wxToolBar* bar = toolbarOf(window())) bar->EnableTool(toWxId(commandId), enabled);
}

void Toolbar::onTool(wxCommandEvent& event) {
  // Sent here as the command of the button, and not passed on: the dialog would take
  // the toolkit's event for a menu command as well.
  sendCommand(parentWindow(), fromWxId(event.GetId()), BN_CLICKED, window());
}

}  // namespace quillora
