#pragma once
#include <string>

#include "foundation/ui/Dialog.h"
#include "foundation/ui/LogFont.h"

class wxFont;

namespace quillora {

class Font;

// Which dialog the font button opens: the desktop's font dialog when set (the
// preference "use_default_system_font_chooser"), else the program's own FontDialog.
void setUseSystemFontChooser(bool use);
bool useSystemFontChooser();

// Sizes are 96-dpi pixels presented as points: the description handed to a point-based
// dialog has the height -MulDiv(size, dpi, 72), and a height coming back gives the size
// trunc(0.5 - height * 72 / dpi).
int pointSizeHeight(int size, int dotsPerInch);
int sizeFromPointHeight(int height, int dotsPerInch);
// The description of a toolkit font, its height for the screen's dots per inch.
LogFont logFontFromToolkit(const wxFont& font, int dotsPerInch);
// A toolkit font of the description; a point-size height is turned back into points.
wxFont toolkitFontFromLogFont(const LogFont& description, int dotsPerInch);

// Lets the user choose the face, style and size of a font.
class FontChooser : public Dialog {
 public:
  // 1 when the person changed the font, 0 when the desktop's dialog was cancelled,
  // confirmed without a change or gave no font; with the program's own dialog, its result
  // (1 OK, 2 Cancel). Only the family, style or size the person picked goes into the font.
  // The desktop's dialog shows each face with the sample (UTF-8) when there is one.
  int choose(Font& font, wxWindow* owner, const std::string& sample = {});
};

}  // namespace quillora
