/*
 * Checks that a delegate calls a plain function or a member bound to an object, and that an empty
 * one gives 0.
 */
#include <gtest/gtest.h>

#include "foundation/util/Delegate.h"

using namespace quillora;

namespace {

int twice(int v) {
  return v * 2;
}

struct Counter {
  int total = 0;
  int add(int v) { return total += v; }
};

}  // namespace

TEST(Delegate, CallsAPlainFunctionOrABoundMember) {
  Delegate<int(int)> plain(&twice);
  EXPECT_EQ(plain(21), 42);
  EXPECT_EQ(plain.object(), nullptr);

  Counter counter;
  Delegate<int(int)> bound(&counter, &Counter::add);
  // Both delegates point at the same counter, so 3 and then 4 add up to 7.
  Delegate<int(int)> copy = bound;
  EXPECT_EQ(bound(3), 3);
  EXPECT_EQ(copy(4), 7);
  EXPECT_EQ(counter.total, 7);
  EXPECT_EQ(bound.object(), &counter);

  Delegate<int(int)> empty;
  EXPECT_FALSE(empty);
  EXPECT_EQ(empty(5), 0);
}
