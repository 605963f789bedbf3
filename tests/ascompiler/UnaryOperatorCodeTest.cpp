// Complement, unary sign (folded into number literals) and prefix increments: their actions
// in bytes, and the same expressions run in the player.
#include <gtest/gtest.h>

#include "ScriptRunSupport.h"

namespace quillora::test {
namespace {

TEST(UnaryOperatorCode, BytesOfEachForm) {
  const struct {
    const char* source;
    const char* expected;
  } cases[] = {
      // A sign on a literal is folded: integers stay integers, 0 is the double 0.0.
      {"-5;", "96 05 00 07 fb ff ff ff 17"},
      {"+7;", "96 05 00 07 07 00 00 00 17"},
      {"-0;", "96 09 00 06 00 00 00 00 00 00 00 00 17"},
      {"-0x10;", "96 05 00 07 f0 ff ff ff 17"},
      {"+0x1F;", "96 05 00 07 1f 00 00 00 17"},
      {"-1.5;", "96 09 00 06 00 00 f8 bf 00 00 00 00 17"},
      // A decimal fraction keeps its sign even when it is zero.
      {"-0.0;", "96 09 00 06 00 00 00 80 00 00 00 00 17"},
      // The value of the literal counts, not a reading of its letters.
      {"-1e5;", "96 05 00 07 60 79 fe ff 17"},
      // Negating 2147483648 fits 32 bits only as a double here, which holds it exactly.
      {"-2147483648;", "96 09 00 06 00 00 e0 c1 00 00 00 00 17"},
      // Hexadecimal literals beyond 31 bits are their unsigned value, never a wrapped one.
      {"-0x80000000;", "96 09 00 06 00 00 e0 c1 00 00 00 00 17"},
      {"-0xFFFFFFFF;", "96 09 00 06 ff ff ef c1 00 00 e0 ff 17"},
      {"-0x7FFFFFFF;", "96 05 00 07 01 00 00 80 17"},
      // Otherwise -x is 0 - x, and +x is x.
      {"-x;", "96 0c 00 06 00 00 00 00 00 00 00 00 00 78 00 1c 0b 17"},
      {"+x;", "96 03 00 00 78 00 1c 17"},
      {"- -x;", "96 15 00 06 00 00 00 00 00 00 00 00 06 00 00 00 00 00 00 00 00 00 78 00 1c 0b 0b 17"},
      // ~x is x ^ 4294967295.
      {"~x;", "96 03 00 00 78 00 1c 96 09 00 06 ff ff ef 41 00 00 e0 ff 62 17"},
      {"y = ~x;", "96 06 00 00 79 00 00 78 00 1c 96 09 00 06 ff ff ef 41 00 00 e0 ff 62 1d"},
      // As a statement a prefix increment leaves nothing; as a value it keeps the new value
      // in register 0 and pushes it after the store.
      {"++i;", "96 06 00 00 69 00 00 69 00 1c 50 1d"},
      {"--i;", "96 06 00 00 69 00 00 69 00 1c 51 1d"},
      {"j = ++i;", "96 09 00 00 6a 00 00 69 00 00 69 00 1c 50 87 01 00 00 1d 96 02 00 04 00 1d"},
      // Properties and members are stored where they were read.
      {"++_x;", "96 16 00 00 00 06 00 00 00 00 00 00 00 00 00 00 06 00 00 00 00 00 00 00 00 22 50 23"},
      {"--a[0];",
       "96 03 00 00 61 00 1c 96 0c 00 06 00 00 00 00 00 00 00 00 00 61 00 1c 96 09 00 06 00 00 00 00 00 00 "
       "00 00 "
       "4e 51 4f"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(actionHex(c.source, 6, false), c.expected) << c.source;
    EXPECT_EQ(actionHex(c.source, 5, false), c.expected) << c.source << " (SWF 5)";
  }
}

TEST(UnaryOperatorCode, PrefixIncrementOfSomethingThatIsNotStorageIsAnError) {
  EXPECT_EQ(actionHex("++5;", 6), "error: ++ needs a variable, member or property");
  EXPECT_EQ(actionHex("y = --\"s\";", 6), "error: -- needs a variable, member or property");
  EXPECT_EQ(actionHex("--f();", 6), "error: -- needs a variable, member or property");
  // The last fetch of a ?:, && or || is where its jumps land: it cannot be taken back.
  EXPECT_EQ(actionHex("++(c ? a : b);", 6), "error: ++ needs a variable, member or property");
  EXPECT_EQ(actionHex("y = --(a && o.p);", 5), "error: -- needs a variable, member or property");
}

TEST(UnaryOperatorRun, ExpressionsPrintTheRightTrace) {
  QUILLORA_SKIP_WITHOUT_SWFCHECK();
  expectTraceOutputs({
      {"signs-and-complement",
       "x = 5; trace(-x); trace(+x); trace(~x); trace(-5 + 2); trace(- -x); trace(-1.5); trace(~0);\n"
       "trace(-\"3\"); trace(-2147483648); trace(-1e5); trace(1e5); trace(1 / -0.0); trace(~-1);\n"
       "trace(-x * 2); trace(-0x10); trace(~x & 0xFF);\n"
       "trace(-0x80000000); trace(-0xFFFFFFFF); trace(-0x7FFFFFFF); trace(+0x80000000);\n",
       "-5\n5\n-6\n-3\n5\n-1.5\n-1\n-3\n-2147483648\n-100000\n100000\n-Infinity\n0\n-10\n-16\n250\n"
       "-2147483648\n-4294967295\n-2147483647\n2147483648\n"},
      {"prefix-increments",
       "i = 1; trace(++i); trace(--i); trace(++i + ++i); ++i; trace(i); --i; trace(i);\n"
       "o = new Object(); o.n = 1; trace(++o.n); trace(--o.n); a = [4]; trace(++a[0]); trace(a[0]);\n"
       "_y = 3; trace(++_y); trace(_y);\n",
       "2\n1\n5\n4\n3\n2\n1\n5\n5\n4\n4\n"},
  });
}

}  // namespace
}  // namespace quillora::test
