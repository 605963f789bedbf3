#pragma once

namespace quillora {

// Whether a popup of the toolkit (the open list of a drop-down list, a menu) holds the
// program's keys now. While it does the window it opened from is reported inactive, and
// active again once it closes: that is the person still at work in the window, not the
// window coming forward. False without GTK.
bool toolkitPopupHoldsTheKeys();

}  // namespace quillora
