#pragma once

class wxWindow;

namespace quillora {

// Asks again for the window's present place once the window is on the screen. A window
// manager places a window it maps where it likes, whatever place was set before; a move
// asked for after mapping it honours. Call before the window is first shown.
void keepPlaceOnceMapped(wxWindow* window);

}  // namespace quillora
