#include "foundation/ui/FontChooser.h"

#include <strings.h>
#include <wx/fontdata.h>
#include <wx/fontdlg.h>
#include <wx/gdicmn.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <optional>

#include "foundation/ui/DesktopFaces.h"
#include "foundation/ui/DialogItems.h"
#include "foundation/ui/Font.h"
#include "foundation/ui/FontDialog.h"
#include "foundation/ui/FontFace.h"
#include "foundation/ui/GtkSupport.h"
#include "foundation/ui/ModalHook.h"
#include "foundation/ui/PangoFaces.h"
#include "foundation/util/WxText.h"

namespace quillora {

namespace {

bool& systemChooserFlag() {
  static bool use = false;
  return use;
}

int screenDotsPerInch() {
  const int dpi = wxGetDisplayPPI().y;
  return dpi > 0 ? dpi : 96;
}

// The toolkit font as the desktop's dialog describes it, its width with it (wxWidgets
// keeps that in the native description alone).
FaceDescription describedFont(const wxFont& font) {
  if (auto described = parseFaceDescription(font.GetNativeFontInfoDesc().utf8_string())) return *described;
  FaceDescription face;
  face.family = font.GetFaceName().utf8_string();
  face.weight = font.GetNumericWeight();
  face.style = font.GetStyle() == wxFONTSTYLE_NORMAL ? FaceDescription::kUpright : FaceDescription::kItalic;
  face.points = font.GetFractionalPointSize();
  return face;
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
  // At the size the item holds: its points are its size (a round trip through the screen's
  // pixels would show 26 as 26.25).
  if (font.getSize() > 0) shown.SetFractionalPointSize(font.getSize());
  // The dialog opens on the face the item is drawn with, described as it lists that face
  // (its width and its own weight, URW Bookman's "Light Italic" for an italic the family
  // has only as light): it chooses a row only for a description that is a listed face's,
  // and could not be confirmed without one. A face that is not installed is shown as the
  // one standing in for it.
  if (std::optional<FaceDescription> face = shownFace(font)) {
    face->points = shown.GetFractionalPointSize();
    const wxFont listed(wxString::FromUTF8(faceDescriptionText(*face)));
    if (listed.IsOk()) shown = listed;
  } else {
    const std::string standIn =
        FontFace::listedFamily(font.getFaceName(), font.isBold() ? 700 : 400, font.isItalic());
    if (!standIn.empty()) shown.SetFaceName(wxString::FromUTF8(standIn));
  }
  wxFontData data;
  data.SetInitialFont(shown);
  data.EnableEffects(false);  // face, style and size only

  wxFont chosen;
  std::string answered;
  {
    wxFontDialog dialog(owner, data);
    // The person's own letters, not the toolkit's English sentence: a face that lacks them
    // shows it.
    if (!sample.empty()) setFontDialogSample(&dialog, sample);
    // Only the faces an item can keep as themselves.
    listOnlyFaces(&dialog, [](const FaceDescription& face, const std::string& style) {
      return heldFace(face, style).has_value();
    });
    keepFontDialogAnswer(&dialog, answered);
    if (ModalHook::runSystemDialog(dialog) != wxID_OK) return 0;
    chosen = dialog.GetFontData().GetChosenFont();
  }
  // A dialog that could not run answers like a cancelled one here; the program that the
  // chooser could fall back to does not exist on this system.
  if (!chosen.IsOk()) return 0;
  // Only what the person picked goes into the font: the family, style or size the dialog
  // opened on, confirmed as it was, keeps the font's own. The family shown for a face
  // that is not installed is the one standing in for it, and confirming it keeps the name.
  // A face of another width is another family.
  const FaceDescription before = describedFont(shown);
  // The width of the face picked is in the dialog's own answer alone.
  const FaceDescription after = parseFaceDescription(answered).value_or(describedFont(chosen));
  const bool family =
      strcasecmp(after.family.c_str(), before.family.c_str()) != 0 || after.stretch != before.stretch;
  const bool style = after.weight != before.weight || after.style != before.style;
  const bool sized = after.points != before.points;
  if (!family && !style && !sized) return 0;
  LogFont description = font.logFont();
  if (family) {
    // The name that draws the face picked, its width with it; the dialog lists no other.
    const std::optional<HeldFace> held = heldFace(after);
    if (!held) return 0;
    description.faceName.fill('\0');
    std::memcpy(description.faceName.data(), held->faceName.data(), held->faceName.size());
  }
  if (style) {
    description.weight = heldWeight(after.weight);
    description.italic = after.style != FaceDescription::kUpright ? 1 : 0;
  }
  if ((family || style) && !font.setLogFont(description)) return 0;
  if (sized) font.setSize(sizeFromPointHeight(logFontFromToolkit(chosen, dpi).height, dpi));
  return 1;
}

}  // namespace quillora
