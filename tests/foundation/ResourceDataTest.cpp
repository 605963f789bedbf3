/*
 * Checks the lookup of resources by type name and number, first in a small local table and then in
 * the program's own.
 */
#include <gtest/gtest.h>

#include "foundation/util/ResourceData.h"

using namespace quillora;

TEST(ResourceData, FindsByTypeIgnoringCaseAndId) {
  static const uint8_t movie[] = {'F', 'W', 'S', 5};
  static const uint8_t other[] = {1, 2};
  const ResourceEntry table[] = {
      {"XDAS", 101, movie},
      {"XDAF", 101, other},
  };
  std::span<const uint8_t> data;
  size_t size = 0;
  // Both rows have number 101, so the type name has to decide. The span must point at the row's
  // own bytes, which shows that nothing is copied.
  ASSERT_TRUE(findResourceIn(table, "xdas", 101, data, &size));
  EXPECT_EQ(data.data(), movie);
  EXPECT_EQ(size, 4u);
  ASSERT_TRUE(findResourceIn(table, "XDAF", 101, data));
  EXPECT_EQ(data.data(), other);
  EXPECT_FALSE(findResourceIn(table, "XDAS", 102, data, &size));
  // The start of a type name is not a match; the whole name has to agree.
  EXPECT_FALSE(findResourceIn(table, "XDA", 101, data, &size));
}

TEST(ResourceData, TheProgramsTableAnswersBothWays) {
  // Whatever the table holds, both lookups agree on every row and on a missing one.
  for (const ResourceEntry& row : resourceTableRows()) {
    std::span<const uint8_t> found, loaded;
    ASSERT_TRUE(findResourceData(row.typeName, row.id, found)) << row.typeName << " " << row.id;
    ASSERT_TRUE(loadResourceData(row.typeName, row.id, loaded));
    EXPECT_EQ(found.data(), loaded.data());
  }
  std::span<const uint8_t> data;
  EXPECT_FALSE(findResourceData("NONE", -1, data));
  EXPECT_FALSE(loadResourceData("NONE", -1, data));
}
