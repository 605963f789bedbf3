#include "foundation/ui/GrowLayout.h"

#include <algorithm>
#include <cstddef>

namespace quillora {

namespace {

struct LayoutSpan {
  int start = 0;
  int end = 0;
};

bool spansOverlap(const LayoutSpan& a, const LayoutSpan& b) {
  return a.start < b.end && b.start < a.end;
}

bool spanInside(const LayoutSpan& inner, const LayoutSpan& outer) {
  return outer.start <= inner.start && inner.end <= outer.end;
}

// One axis of the layout. along: the items' designed spans on this axis; across: their
// spans on the other one, which tell the items that share a row (or a column); holds:
// which item holds which (by the designed rectangles of both axes).
std::vector<LayoutSpan> growAxis(const std::vector<LayoutSpan>& along, const std::vector<LayoutSpan>& across,
                                 const std::vector<int>& need, const std::vector<std::vector<bool>>& holds,
                                 int gap) {
  const size_t count = along.size();
  std::vector<LayoutSpan> placed = along;
  bool changed = true;
  const auto raise = [&changed](int& value, int atLeast) {
    if (atLeast > value) {
      value = atLeast;
      changed = true;
    }
  };
  // Every rule only raises a value and none raises its own cause, so this settles; the
  // bound is there for rectangles no template has (items of no size inside each other).
  for (size_t round = 0; changed && round < 4 * count + 8; ++round) {
    changed = false;
    for (size_t i = 0; i < count; ++i) {
      const int length = std::max(along[i].end - along[i].start, need[i]);
      raise(placed[i].end, placed[i].start + length);
      for (size_t j = 0; j < count; ++j) {
        if (i == j) continue;
        if (along[i].start == along[j].start) raise(placed[j].start, placed[i].start);
        if (holds[i][j]) {
          // What a frame holds moves with it, keeping the room above and beside it (a
          // group's caption); below and after it the frame keeps the minimum gap at least.
          raise(placed[j].start, placed[i].start + (along[j].start - along[i].start));
          raise(placed[i].end, placed[j].end + std::min(along[i].end - along[j].end, gap));
        } else if (!holds[j][i] && along[j].start >= along[i].end && spansOverlap(across[i], across[j])) {
          raise(placed[j].start, placed[i].end + std::min(along[j].start - along[i].end, gap));
        }
      }
    }
  }
  return placed;
}

// The client extent that holds the placed items: the designed one, or more with the
// item's designed margin, at most the margin on the near side.
int grownClient(const std::vector<LayoutSpan>& along, const std::vector<LayoutSpan>& placed, int client) {
  if (along.empty()) return client;
  int nearMargin = along.front().start;
  for (const LayoutSpan& span : along) nearMargin = std::min(nearMargin, span.start);
  nearMargin = std::max(nearMargin, 0);
  int result = client;
  for (size_t i = 0; i < along.size(); ++i) {
    if (placed[i].end == along[i].end) continue;  // not moved: the design holds it
    result = std::max(result, placed[i].end + std::min(std::max(client - along[i].end, 0), nearMargin));
  }
  return result;
}

}  // namespace

GrowLayout growLayout(const std::vector<Rect>& designed, const std::vector<Rect>& needed, int clientWidth,
                      int clientHeight, GrowLayoutGaps gaps) {
  const size_t count = designed.size();
  std::vector<LayoutSpan> xs(count), ys(count);
  std::vector<int> needWidth(count), needHeight(count);
  for (size_t i = 0; i < count; ++i) {
    xs[i] = {designed[i].left, designed[i].right};
    ys[i] = {designed[i].top, designed[i].bottom};
    needWidth[i] = i < needed.size() ? needed[i].width() : 0;
    needHeight[i] = i < needed.size() ? needed[i].height() : 0;
  }
  // An item holds another that lies inside it and is smaller; items of the same
  // rectangle share their place instead (controls that take turns).
  std::vector<std::vector<bool>> holds(count, std::vector<bool>(count, false));
  for (size_t i = 0; i < count; ++i) {
    for (size_t j = 0; j < count; ++j) {
      const bool same = xs[i].start == xs[j].start && xs[i].end == xs[j].end && ys[i].start == ys[j].start &&
                        ys[i].end == ys[j].end;
      holds[i][j] = i != j && !same && spanInside(xs[j], xs[i]) && spanInside(ys[j], ys[i]);
    }
  }
  // Widths first, judging rows by the designed heights; then heights, judging columns
  // by the widths just found, so that items pushed sideways under others stay clear.
  const std::vector<LayoutSpan> placedX = growAxis(xs, ys, needWidth, holds, gaps.horizontal);
  const std::vector<LayoutSpan> placedY = growAxis(ys, placedX, needHeight, holds, gaps.vertical);

  GrowLayout layout;
  layout.items.resize(count);
  for (size_t i = 0; i < count; ++i)
    layout.items[i] = Rect{placedX[i].start, placedY[i].start, placedX[i].end, placedY[i].end};
  layout.clientWidth = grownClient(xs, placedX, clientWidth);
  layout.clientHeight = grownClient(ys, placedY, clientHeight);
  return layout;
}

}  // namespace quillora
