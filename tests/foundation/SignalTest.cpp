/*
 * Checks what fire returns and which listeners it reaches when the signal is empty, disabled,
 * fired from inside a listener, or has lost its listener.
 */
#include "foundation/util/Signal.h"

#include <gtest/gtest.h>

#include <vector>

using namespace quillora;

TEST(Signal, FireReportsWhetherAnybodyWasCalled) {
  Signal signal;
  EXPECT_FALSE(signal.fire(1));

  std::vector<intptr_t> seen;
  signal.addListener([&](intptr_t v) { seen.push_back(v); });
  signal.addListener([&](intptr_t v) { seen.push_back(v * 10); });
  EXPECT_TRUE(signal.fire(2));
  // Listeners run in the order they were added: 2 first, then 2 * 10.
  EXPECT_EQ(seen, (std::vector<intptr_t>{2, 20}));

  signal.setEnabled(false);
  EXPECT_FALSE(signal.fire(3));
  EXPECT_EQ(seen.size(), 2u);
}

TEST(Signal, ANestedFireIsRefusedButTheOuterFireCallsEveryone) {
  Signal signal;
  int first = 0, second = 0;
  // Starts as true so that a false afterwards proves the nested call ran and was refused.
  bool nestedResult = true;
  signal.addListener([&](intptr_t) {
    ++first;
    // If this were not refused, the listener would call itself without end.
    nestedResult = signal.fire(99);
  });
  signal.addListener([&](intptr_t) { ++second; });
  EXPECT_TRUE(signal.fire(1));
  EXPECT_FALSE(nestedResult);
  EXPECT_EQ(first, 1);
  EXPECT_EQ(second, 1);
}

TEST(Signal, ARemovedListenerIsNotCalled) {
  Signal signal;
  int calls = 0;
  const auto id = signal.addListener([&](intptr_t) { ++calls; });
  signal.removeListener(id);
  EXPECT_FALSE(signal.fire(1));
  EXPECT_EQ(calls, 0);
}
