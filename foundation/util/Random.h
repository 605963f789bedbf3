#pragma once
#include <cstdint>

namespace quillora {

// The program's pseudo-random numbers: the classic C library generator (a linear
// congruential generator giving 15-bit values), kept here so that every platform draws
// the same sequence from the same seed. Start-up seeds it from the time.
void seedRandom(uint32_t seed);
// 0 to kRandomMax.
int nextRandom();
constexpr int kRandomMax = 0x7FFF;

// low + nextRandom() % (high - low + 1): an integer from low to high inclusive. Note the
// order: the upper bound comes first. An empty range (high below low) gives low.
int randomInRange(int high, int low);

}  // namespace quillora
