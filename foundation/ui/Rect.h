#pragma once

namespace quillora {

// A window rectangle in pixels: left and top inside, right and bottom just outside.
struct Rect {
  int left = 0;
  int top = 0;
  int right = 0;
  int bottom = 0;

  int width() const { return right - left; }
  int height() const { return bottom - top; }
};

// A point in pixels.
struct Point {
  int x = 0;
  int y = 0;
};

}  // namespace quillora
