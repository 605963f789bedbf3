// The layout that gives dialog items the room they need: what moves, what stays, and how
// far the window grows.
#include <gtest/gtest.h>

#include <ostream>
#include <vector>

#include "foundation/ui/GrowLayout.h"

namespace quillora {

// Found by the comparisons and the messages of the checks below.
bool operator==(const Rect& a, const Rect& b) {
  return a.left == b.left && a.top == b.top && a.right == b.right && a.bottom == b.bottom;
}

// Used by GoogleTest when a check fails. It prints place and size, the form in which the cases are
// written, so edges 6, 8, 46, 22 appear as "(6,8 40x14)".
void PrintTo(const Rect& r, std::ostream* out) {
  *out << "(" << r.left << "," << r.top << " " << r.width() << "x" << r.height() << ")";
}

}  // namespace quillora

using namespace quillora;

namespace {

Rect box(int left, int top, int width, int height) {
  return Rect{left, top, left + width, top + height};
}

// Only the size counts. A zero, or anything smaller than the designed size, leaves that dimension
// as designed.
Rect need(int width, int height) {
  return Rect{0, 0, width, height};
}

// The three lists run in parallel: entry i of each describes the same item.
struct Case {
  const char* name;
  std::vector<Rect> designed;
  std::vector<Rect> needed;
  int clientWidth, clientHeight;
  std::vector<Rect> placed;
  int grownWidth, grownHeight;
};

TEST(GrowLayoutTest, ItemsGetWhatTheyNeedAndKeepTheirPlacesAmongEachOther) {
  // Pushed items keep their designed gap, but no more than 3 of it. A label ending at 36 with its
  // field at 40 grows to 46, and the field moves to 49; a field that touched its label still
  // touches it.
  const GrowLayoutGaps gaps{3, 3};
  const Case cases[] = {
      {"items that fit stay where they are",
       {box(6, 8, 40, 14), box(50, 6, 60, 20)},
       {need(30, 10), need(60, 20)},
       120,
       40,
       {box(6, 8, 40, 14), box(50, 6, 60, 20)},
       120,
       40},
      {"a wider label pushes the field beside it, which keeps its size and its gap",
       {box(6, 8, 30, 14), box(40, 6, 50, 20)},
       {need(40, 14), need(0, 0)},
       120,
       40,
       {box(6, 8, 40, 14), box(49, 6, 50, 20)},
       120,
       40},
      {"a gap wide enough takes the growth",
       {box(6, 8, 30, 14), box(60, 6, 50, 20)},
       {need(40, 14), need(0, 0)},
       120,
       40,
       {box(6, 8, 40, 14), box(60, 6, 50, 20)},
       120,
       40},
      {"a column stays lined up when one of its items is pushed",
       {box(6, 8, 30, 14), box(36, 6, 50, 20), box(6, 30, 20, 14), box(36, 28, 50, 20)},
       {need(40, 14), need(0, 0), need(0, 0), need(0, 0)},
       100,
       60,
       {box(6, 8, 40, 14), box(46, 6, 50, 20), box(6, 30, 20, 14), box(46, 28, 50, 20)},
       102,
       60},
      {"a taller row pushes the rows below it down, and the window grows",
       {box(6, 6, 50, 14), box(6, 24, 50, 14)},
       {need(0, 24), need(0, 0)},
       62,
       44,
       {box(6, 6, 50, 24), box(6, 33, 50, 14)},
       62,
       53},
      {"a frame grows round what grows inside it",
       {box(4, 4, 100, 40), box(10, 16, 80, 14)},
       {need(0, 0), need(120, 14)},
       110,
       50,
       {box(4, 4, 129, 40), box(10, 16, 120, 14)},
       137,
       50},
      {"a frame pushed down keeps its caption's room above what it holds",
       {box(6, 6, 50, 14), box(4, 24, 100, 40), box(10, 44, 40, 14)},
       {need(0, 40), need(0, 0), need(0, 0)},
       110,
       70,
       {box(6, 6, 50, 40), box(4, 49, 100, 40), box(10, 69, 40, 14)},
       110,
       95},
      {"items that share a place keep sharing it",
       {box(6, 6, 40, 14), box(6, 6, 40, 14), box(50, 6, 20, 14)},
       {need(60, 0), need(0, 0), need(0, 0)},
       80,
       30,
       {box(6, 6, 60, 14), box(6, 6, 40, 14), box(69, 6, 20, 14)},
       95,
       30},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Nothing marks an item as a frame. The layout receives only rectangles, so a frame can be
    // told only by its enclosing others.
    const GrowLayout layout = growLayout(c.designed, c.needed, c.clientWidth, c.clientHeight, gaps);
    EXPECT_EQ(layout.items, c.placed);
    // The window grows only when the items and a margin no longer fit. In the pushed column, the
    // items end at 96 and a margin of 6, equal to the left one, makes 102, although 14 was free on
    // the right before.
    EXPECT_EQ(layout.clientWidth, c.grownWidth);
    EXPECT_EQ(layout.clientHeight, c.grownHeight);
  }
}

}  // namespace
