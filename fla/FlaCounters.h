#pragma once
#include <cstdint>

#include "fla/FlaClassTagState.h"

namespace quillora {

// Running numbers that give FLA records their numbers and names. Process-wide and
// unguarded: one document is built at a time, on the UI thread.
struct FlaCounters {
  // Starts at 1 with the program and is never reset: only the very first layer of a
  // program run carries the first-layer flag.
  int32_t layer = 1;
  int32_t bitmapInstance = 1;
  int32_t media = 1;
  int32_t symbol = 1;
  // Reset with the others; nothing takes numbers from it.
  int32_t spare = 1;
  FlaClassTagState classTags;

  // The current value of a counter, which then moves on (it stops at the largest value
  // rather than wrapping).
  static int32_t takeNext(int32_t& counter);
};

FlaCounters& flaCounters();

// Called by the exporter before it builds a document, so that symbol ids and media numbers
// run 1, 2, ... in list order, which the writer relies on when it names the streams.
void resetFlaCounters();

}  // namespace quillora
