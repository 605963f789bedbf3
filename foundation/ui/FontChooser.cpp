#include "foundation/ui/FontChooser.h"

#include <wx/fontdata.h>
#include <wx/fontdlg.h>
#include <wx/gdicmn.h>

#include <algorithm>
#include <cmath>
#include <cstring>

#include "foundation/ui/DialogItems.h"
#include "foundation/ui/Font.h"
#include "foundation/ui/FontDialog.h"
#include "foundation/ui/FontFace.h"
#include "foundation/ui/GtkSupport.h"
#include "foundation/ui/ModalHook.h"
#include "foundation/util/WxText.h"

namespace quillora {

namespace {

bool& systemChooserFlag() {
  static bool use = false;
  return use;
}

// The fonts chosen here are kept as regular or bold, as a text item holds them: a weight
// the desktop's dialog offers between or beyond those becomes the nearer of the two, so
// semi-bold and heavier are bold, and the movie and the font button show that.
constexpr int32_t kRegularWeight = 400;
constexpr int32_t kBoldWeight = 700;
int32_t heldWeight(int32_t weight) {
  return weight >= (kRegularWeight + kBoldWeight) / 2 ? kBoldWeight : kRegularWeight;
}

int screenDotsPerInch() {
  const int dpi = wxGetDisplayPPI().y;
  return dpi > 0 ? dpi : 96;
}

}  // namespace

void setUseSystemFontChooser(bool use) {
  systemChooserFlag() = use;
}

bool useSystemFontChooser() {
  return systemChooserFlag();
}

int pointSizeHeight(int size, int dotsPerInch) {
  return -mulDiv(size, dotsPerInch, 72);
}

int sizeFromPointHeight(int height, int dotsPerInch) {
  if (dotsPerInch <= 0) return 0;
  return static_cast<int>(std::trunc(0.5 - static_cast<double>(height) * 72 / dotsPerInch));
}

LogFont logFontFromToolkit(const wxFont& font, int dotsPerInch) {
  LogFont description;
  const double points = font.GetFractionalPointSize();
  description.height = -static_cast<int32_t>(std::lround(points * dotsPerInch / 72.0));
  description.weight = font.GetNumericWeight();
  description.italic = font.GetStyle() != wxFONTSTYLE_NORMAL ? 1 : 0;
  description.underline = font.GetUnderlined() ? 1 : 0;
  description.strikeOut = font.GetStrikethrough() ? 1 : 0;
  const std::string face = fromWxString(font.GetFaceName());
  const size_t length = std::min(face.size(), static_cast<size_t>(LogFont::kFaceNameSize - 1));
  std::memcpy(description.faceName.data(), face.data(), length);
  description.faceName[length] = '\0';
  return description;
}

wxFont toolkitFontFromLogFont(const LogFont& description, int dotsPerInch) {
  const int height = description.height == 0 ? pointSizeHeight(12, dotsPerInch) : description.height;
  const double points = std::abs(height) * 72.0 / std::max(dotsPerInch, 1);
  return wxFont(wxFontInfo(points)
                    .FaceName(toWxString(description.faceName.data()))
                    .Weight(description.weight > 0 ? description.weight : wxFONTWEIGHT_NORMAL)
                    .Italic(description.italic != 0)
                    .Underlined(description.underline != 0)
                    .Strikethrough(description.strikeOut != 0));
}

int FontChooser::choose(Font& font, wxWindow* owner, const std::string& sample) {
  if (!useSystemFontChooser()) {
    FontDialog dialog(font);
    return dialog.run(owner);
  }

  const int dpi = screenDotsPerInch();
  LogFont initial = font.logFont();
  initial.height = pointSizeHeight(font.getSize(), dpi);
  wxFont shown = toolkitFontFromLogFont(initial, dpi);
  // The dialog opens on the font the item is drawn with, which it lists: a face that is not
  // installed is shown as the one standing in for it, or no row would be chosen and the
  // dialog could not be confirmed.
  const std::string listed =
      FontFace::listedFamily(font.getFaceName(), font.isBold() ? 700 : 400, font.isItalic());
  if (!listed.empty()) shown.SetFaceName(wxString::FromUTF8(listed));
  // At the size the item holds: its points are its size (a round trip through the screen's
  // pixels would show 26 as 26.25).
  if (font.getSize() > 0) shown.SetFractionalPointSize(font.getSize());
  wxFontData data;
  data.SetInitialFont(shown);
  data.EnableEffects(false);  // face, style and size only

  wxFont chosen;
  {
    wxFontDialog dialog(owner, data);
    // The person's own letters, not the toolkit's English sentence: a face that lacks them
    // shows it.
    if (!sample.empty()) setFontDialogSample(&dialog, sample);
    if (ModalHook::runSystemDialog(dialog) != wxID_OK) return 0;
    chosen = dialog.GetFontData().GetChosenFont();
  }
  // A dialog that could not run answers like a cancelled one here; the program that the
  // chooser could fall back to does not exist on this system.
  if (!chosen.IsOk()) return 0;
  // Only what the person picked goes into the font: the family, style or size the dialog
  // opened on, confirmed as it was, keeps the font's own. The family shown for a face
  // that is not installed is the one standing in for it, and confirming it keeps the name.
  LogFont description = font.logFont();
  const bool family = !chosen.GetFaceName().IsSameAs(shown.GetFaceName(), false);
  const bool style =
      chosen.GetNumericWeight() != shown.GetNumericWeight() || chosen.GetStyle() != shown.GetStyle();
  const bool sized = chosen.GetFractionalPointSize() != shown.GetFractionalPointSize();
  if (!family && !style && !sized) return 0;
  const LogFont picked = logFontFromToolkit(chosen, dpi);
  if (family) description.faceName = picked.faceName;
  if (style) {
    description.weight = heldWeight(picked.weight);
    description.italic = picked.italic;
  }
  if ((family || style) && !font.setLogFont(description)) return 0;
  if (sized) font.setSize(sizeFromPointHeight(picked.height, dpi));
  return 1;
}

}  // namespace quillora
