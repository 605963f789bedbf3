/*
 * Covers a parent window with a black panel that paints one centred text. create adds the panel
 * unless one exists, fit gives it a new size and dismiss destroys it. panel_ is a weak reference
 * that turns null when the parent takes the panel with it, and null means no notice throughout.
 */
#include "app/PlayerStartingNotice.h"

#include <wx/dcclient.h>
#include <wx/panel.h>

#include "foundation/util/StringTable.h"
#include "foundation/util/WxText.h"

namespace quillora {

void PlayerStartingNotice::create(wxWindow* parent) {
  if (!parent || panel_) return;
  auto* panel = new wxPanel(parent, wxID_ANY, wxPoint(0, 0), parent->GetClientSize());
  // The label is the text's only store: the paint handler and text() both read it.
  panel->SetLabel(toWxString(findString(kTextId).value_or("")));
  panel->SetBackgroundStyle(wxBG_STYLE_PAINT);
  // Black as the page is, so that the first frame follows without a flash.
  panel->Bind(wxEVT_PAINT, [panel](wxPaintEvent&) {
    wxPaintDC dc(panel);
    dc.SetBackground(*wxBLACK_BRUSH);
    dc.Clear();
    dc.SetFont(panel->GetFont());
    dc.SetTextForeground(wxColour(0xDD, 0xDD, 0xDD));
    dc.DrawLabel(panel->GetLabel(), wxRect(panel->GetClientSize()), wxALIGN_CENTRE);
  });
  panel_ = panel;
  panel->Raise();
}

void PlayerStartingNotice::dismiss() {
  if (panel_) panel_->Destroy();
  panel_ = nullptr;
}

bool PlayerStartingNotice::shown() const {
  return panel_ && panel_->IsShownOnScreen();
}

wxString PlayerStartingNotice::text() const {
  return panel_ ? panel_->GetLabel() : wxString();
}

void PlayerStartingNotice::fit(int width, int height) {
  if (!panel_) return;
  panel_->SetSize(0, 0, width, height);
  // The text is centred, so a new size moves it and the whole panel must be painted again.
  panel_->Refresh();
}

}  // namespace quillora
