#pragma once
#include <string>
#include <string_view>

#include "foundation/ui/FontFace.h"

namespace quillora {

// The installed faces a letter is drawn from when the chosen face has no glyph for it,
// found the way desktop text finds them: fontconfig sorts every installed face for the
// family, weight and slant asked for, and the first that has the letter draws it.
class FallbackFaces {
 public:
  // The face that draws the letter for a family (code-page name, as a font description
  // holds it), a weight (0 means normal) and italic; null when no installed face has it.
  // Each family's order is sorted once a run, each letter's face found once.
  static const FontFace::Match* faceFor(char32_t letter, std::string_view family, int weight, bool italic);
  // Whether any installed face draws the letter.
  static bool anyFaceHas(char32_t letter);
  // The letters of a typed text (UTF-8) above ASCII that no installed face draws, each once
  // in the order they first come, as UTF-8.
  static std::string lettersNoFaceHas(std::string_view typed);
};

}  // namespace quillora
