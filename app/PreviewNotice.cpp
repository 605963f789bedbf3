#include "app/PreviewNotice.h"

#include <wx/dcclient.h>
#include <wx/panel.h>

#include <algorithm>
#include <vector>

namespace quillora {

namespace {

constexpr int kMargin = 6;
// A narrower line breaks the text into a word or two a line, which nobody reads.
constexpr int kReadableCharacters = 40;

// The text in lines no wider than the width, broken between words (a word wider than
// the width has a line of its own).
std::vector<wxString> wrappedLines(wxDC& dc, const wxString& text, int width) {
  std::vector<wxString> lines;
  wxString line;
  for (const wxString& word : wxSplit(text, ' ', '\0')) {
    const wxString longer = line.empty() ? word : line + ' ' + word;
    if (!line.empty() && dc.GetTextExtent(longer).x > width) {
      lines.push_back(line);
      line = word;
    } else {
      line = longer;
    }
  }
  if (!line.empty()) lines.push_back(line);
  return lines;
}

// Says, and takes no keys: the keyboard stays with the stage and the program's keys, also
// when the notice is clicked away.
class NoticePanel : public wxPanel {
 public:
  using wxPanel::wxPanel;
  bool AcceptsFocus() const override { return false; }
  bool AcceptsFocusFromKeyboard() const override { return false; }
};

}  // namespace

void PreviewNotice::create(wxWindow* parent, const wxString& text, Place place) {
  if (!parent) return;
  if (!panel_) {
    place_ = place;
    auto* panel = new NoticePanel(parent, wxID_ANY, wxPoint(0, 0), parent->GetClientSize());
    panel->SetBackgroundStyle(wxBG_STYLE_PAINT);
    const bool whole = place == Place::kWholeWindow;
    panel->Bind(wxEVT_PAINT, [panel, whole](wxPaintEvent&) {
      wxPaintDC dc(panel);
      dc.SetBackground(whole ? *wxBLACK_BRUSH : wxBrush(wxColour(0x30, 0x30, 0x30)));
      dc.Clear();
      dc.SetFont(panel->GetFont());
      dc.SetTextForeground(wxColour(0xDD, 0xDD, 0xDD));
      const wxRect area = wxRect(panel->GetClientSize()).Deflate(kMargin);
      wxString lines;
      for (const wxString& line : wrappedLines(dc, panel->GetLabel(), area.width))
        lines += (lines.empty() ? "" : "\n") + line;
      dc.DrawLabel(lines, area, whole ? wxALIGN_CENTRE : wxALIGN_CENTRE_HORIZONTAL | wxALIGN_TOP);
    });
    // A word along the bottom goes when clicked, and the window takes back its room.
    if (!whole)
      panel->Bind(wxEVT_LEFT_UP, [this, panel](wxMouseEvent&) {
        panel->Hide();
        if (hiddenListener_) hiddenListener_();
      });
    panel_ = panel;
  }
  panel_->SetLabel(text);
  panel_->Show();
  panel_->Raise();
  const wxSize size = parent->GetClientSize();
  fit(size.x, size.y);
}

void PreviewNotice::dismiss() {
  if (panel_) panel_->Destroy();
  panel_ = nullptr;
}

bool PreviewNotice::shown() const {
  return panel_ && panel_->IsShownOnScreen();
}

wxString PreviewNotice::text() const {
  return panel_ ? panel_->GetLabel() : wxString();
}

int PreviewNotice::stripHeight(int width) const {
  if (!panel_ || place_ != Place::kBottom || !panel_->IsShown()) return 0;
  wxClientDC dc(panel_);
  dc.SetFont(panel_->GetFont());
  const size_t lines = wrappedLines(dc, panel_->GetLabel(), width - 2 * kMargin).size();
  return int(lines) * dc.GetCharHeight() + 2 * kMargin;
}

int PreviewNotice::readableWidth() const {
  if (!panel_ || place_ != Place::kBottom || !panel_->IsShown()) return 0;
  wxClientDC dc(panel_);
  dc.SetFont(panel_->GetFont());
  const int oneLine = dc.GetTextExtent(panel_->GetLabel()).x;
  return std::min(oneLine, kReadableCharacters * dc.GetCharWidth()) + 2 * kMargin;
}

void PreviewNotice::fit(int width, int height) {
  if (!panel_) return;
  if (place_ == Place::kWholeWindow) {
    panel_->SetSize(0, 0, width, height);
  } else {
    const int strip = std::min(height, stripHeight(width));
    panel_->SetSize(0, height - strip, width, strip);
  }
  panel_->Refresh();
}

}  // namespace quillora
