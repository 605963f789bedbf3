#pragma once
#include <vector>

#include "app/EffectsWindow.h"

class wxWindow;

namespace quillora {

// Tells the person at start which saved effects the Effects window left out and why: their
// names hold letters the code page of texts has not got (they would be listed, and written
// into projects, as "?"), or their files name a code page the program does not hold. One
// box, each file named once; nothing when there are none.
void tellSavedEffectsNotListed(wxWindow* owner, const std::vector<EffectsWindow::FileNotListed>& files);

}  // namespace quillora
