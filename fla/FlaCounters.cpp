/*
 * Hands out running numbers from one process-wide counter set and restarts them at 1 for each
 * document, which also forgets the class tags already announced.
 */
#include "fla/FlaCounters.h"

#include <limits>

namespace quillora {

int32_t FlaCounters::takeNext(int32_t& counter) {
  const int32_t value = counter;
  if (counter < std::numeric_limits<int32_t>::max()) ++counter;
  return value;
}

FlaCounters& flaCounters() {
  static FlaCounters counters;
  return counters;
}

void resetFlaCounters() {
  FlaCounters& counters = flaCounters();
  counters.bitmapInstance = 1;
  counters.media = 1;
  counters.symbol = 1;
  counters.spare = 1;
  counters.classTags.clear();
}

}  // namespace quillora
