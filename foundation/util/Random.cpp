#include "foundation/util/Random.h"

namespace quillora {

namespace {

uint32_t state = 1;  // the C library's state before any seed

}  // namespace

void seedRandom(uint32_t seed) {
  state = seed;
}

int nextRandom() {
  state = state * 214013u + 2531011u;
  return static_cast<int>((state >> 16) & kRandomMax);
}

int randomInRange(int high, int low) {
  const int64_t span = static_cast<int64_t>(high) - low + 1;
  // A span of 0 would divide by zero; no caller means a range below its start.
  if (span <= 0) return low;
  return static_cast<int>(low + nextRandom() % span);
}

}  // namespace quillora
