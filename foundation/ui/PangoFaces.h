#pragma once
#include <functional>
#include <optional>
#include <string>

class wxWindow;

namespace quillora {

// The faces the desktop's font dialog lists, as Pango (the toolkit's text layer) names and
// describes them: one row for each family and style name, the family being fontconfig's
// first name of the fonts, the style their first style name ("DejaVu Sans" and "Condensed
// Bold"). Looked up at run time in the Pango library that wxWidgets has loaded; without
// it nothing is listed.

// Pango's font description, without the fields a face of the dialog never sets.
struct FaceDescription {
  // Pango's slants and widths.
  enum Style { kUpright = 0, kOblique = 1, kItalic = 2 };
  static constexpr int kNormalStretch = 4;  // 0 ultra-condensed to 8 ultra-expanded

  std::string family;  // UTF-8
  int weight = 400;    // 100 thin to 1000
  int style = kUpright;
  int stretch = kNormalStretch;
  double points = 0;  // 0: no size

  // The same face: the family compared without case, as the dialog compares it; the size
  // is not compared.
  bool sameFace(const FaceDescription& other) const;
};

// The description in Pango's text form ("DejaVu Sans Bold Semi-Condensed 12"), the form the
// desktop's dialog is given a font in and gives one back; nothing without Pango or for a
// text that names no family.
std::optional<FaceDescription> parseFaceDescription(const std::string& text);
std::string faceDescriptionText(const FaceDescription& description);

// The listed face of that family and style name as the dialog describes it (no size);
// nothing when the dialog lists no such face.
std::optional<FaceDescription> describeListedFace(const std::string& family, const std::string& style);
// The style name of the listed face the description selects, as the dialog selects a row
// for a font it is given; nothing when it selects none.
std::optional<std::string> listedStyleOf(const FaceDescription& description);
// Every listed face, with its style name, in the dialog's order of families.
void forEachListedFace(const std::function<void(const FaceDescription&, const std::string& style)>& visit);

// Writes the description the desktop's font dialog is confirmed on into the text, in
// Pango's text form, when it is confirmed: wxWidgets rebuilds the chosen font from its
// family, slant, weight and size, and drops its width. The text must outlive the dialog;
// false when the window is no such dialog.
bool keepFontDialogAnswer(wxWindow* dialog, std::string& description);

// From now on the desktop's font dialog lists only the faces that keep() accepts; false
// when the window is no such dialog.
bool listOnlyFaces(wxWindow* dialog,
                   std::function<bool(const FaceDescription& face, const std::string& style)> keep);

}  // namespace quillora
