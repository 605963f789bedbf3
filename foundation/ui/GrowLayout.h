#pragma once
#include <vector>

#include "foundation/ui/Rect.h"

namespace quillora {

// The pixel layout of a dialog's items when some need more room than their designed
// rectangles give them. Items only grow and move right or down, never shrink, so every
// item keeps what it was designed with:
//   - each item is at least its needed width and height;
//   - items that were side by side (or one above the other) stay so, apart by their
//     designed gap or, when one is pushed into the other, by at least the minimum gap;
//   - an item inside another (a group frame) stays inside it, as far from its top and left
//     edges as designed (under a group's caption);
//   - items that started at the same left (or top) still do: columns and rows stay lined
//     up.
// The window grows to hold them, with the designed margin or the minimum one.
struct GrowLayoutGaps {
  int horizontal = 0;  // between items side by side
  int vertical = 0;    // between items one above the other
};

struct GrowLayout {
  std::vector<Rect> items;
  int clientWidth = 0;
  int clientHeight = 0;
};

// needed[i] holds the width (right - left) and height (bottom - top) item i needs; only
// its size counts.
GrowLayout growLayout(const std::vector<Rect>& designed, const std::vector<Rect>& needed, int clientWidth,
                      int clientHeight, GrowLayoutGaps gaps);

}  // namespace quillora
