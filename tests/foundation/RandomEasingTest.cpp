/*
 * Pins the shared random generator to known draws, its range helper to inclusive bounds, and the
 * two quadratic easing functions to values worked out by hand.
 */
#include <gtest/gtest.h>

#include <set>

#include "foundation/util/Easing.h"
#include "foundation/util/Random.h"

using namespace quillora;

TEST(Random, DrawsTheClassicSequenceFromASeed) {
  // The C library generator's well-known first values after seeding with 1.
  seedRandom(1);
  for (int expected : {41, 18467, 6334, 26500, 19169, 15724, 11478, 29358, 26962, 24464}) {
    EXPECT_EQ(nextRandom(), expected);
  }
}

TEST(Random, RangesIncludeBothEndsWithTheUpperBoundFirst) {
  seedRandom(7);
  std::set<int> seen;
  for (int i = 0; i < 200; ++i) {
    const int value = randomInRange(3, 1);
    ASSERT_GE(value, 1);
    ASSERT_LE(value, 3);
    seen.insert(value);
  }
  EXPECT_EQ(seen, (std::set<int>{1, 2, 3}));
  EXPECT_EQ(randomInRange(5, 5), 5);
  EXPECT_EQ(randomInRange(-2, -2), -2);

  seedRandom(1);
  // Bounds 10 and 0 span 11 values, so the draw 41 gives 8. The empty range below uses up no draw:
  // the full-width range after it still gets the third one, 6334, and its 2^32 values need
  // arithmetic wider than int.
  EXPECT_EQ(randomInRange(10, 0), 41 % 11);
  EXPECT_EQ(randomInRange(-10, -20), -20 + 18467 % 11);
  EXPECT_EQ(randomInRange(0, 1), 1);  // empty range: no division by zero
  EXPECT_EQ(randomInRange(INT32_MAX, INT32_MIN), INT32_MIN + 6334);
}

TEST(Easing, QuadraticCurves) {
  const struct {
    double t, b, c, d, in, out;
  } cases[] = {
      {0, 10, 100, 8, 10, 10},      {8, 10, 100, 8, 110, 110}, {4, 0, 100, 8, 25, 75},
      {1, 0, 1, 4, 0.0625, 0.4375}, {3, -5, -20, 6, -10, -20},
  };
  // Third case: 100 * (4/8)^2 = 25 in, 100 * (1 - (4/8)^2) = 75 out.
  for (const auto& c : cases) {
    EXPECT_DOUBLE_EQ(easeInQuad(c.t, c.b, c.c, c.d), c.in) << c.t;
    EXPECT_DOUBLE_EQ(easeOutQuad(c.t, c.b, c.c, c.d), c.out) << c.t;
  }
}
