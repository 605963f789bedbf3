#pragma once
#include <cstdint>
#include <optional>
#include <string>

#include "foundation/ui/PangoFaces.h"

namespace quillora {

class Font;

// Between the faces the desktop's font dialog lists and the fonts a text item holds: a
// face name, regular or bold, italic or not. A face of another width than the normal one
// ("Liberation Sans Narrow", DejaVu Sans's "Condensed" faces) is a family of its own by
// the name fontconfig gives it, as the classic font dialogs list it.

// The weight a text item holds of a face's weight: the nearer of regular and bold, so
// semi-bold and heavier are bold, light is regular.
int32_t heldWeight(int weight);

// The listed face the font is drawn with, as the dialog describes it (no size): the face
// its name resolves to, emboldened or slanted where the font draws it so. Nothing when the
// dialog lists no such face.
std::optional<FaceDescription> shownFace(const Font& font);

// What a text item keeps of a listed face: a face name (in the code page) that draws a
// face of the same width, the weight held and italic for any slant. The family's own
// name when it draws that width, else another name of the face's fonts ("DejaVu Sans
// Condensed"). Nothing when no name does that the code page can spell in a face name.
struct HeldFace {
  std::string faceName;
  int32_t weight = 400;
  bool italic = false;
};
std::optional<HeldFace> heldFace(const FaceDescription& face, const std::string& style);
// The same for a description as the dialog gives it back, of the face it selects.
std::optional<HeldFace> heldFace(const FaceDescription& face);

}  // namespace quillora
