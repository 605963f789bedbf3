// Binary and logical operators, delete, increments and assignments: their actions in bytes,
// and the same expressions run in the player.
#include <gtest/gtest.h>

#include <string>

#include "ScriptRunSupport.h"

namespace quillora::test {
namespace {

// Push "a", GetVariable, Push "b", GetVariable.
const std::string pushAThenB = "96 03 00 00 61 00 1c 96 03 00 00 62 00 1c";
const std::string pushBThenA = "96 03 00 00 62 00 1c 96 03 00 00 61 00 1c";

TEST(OperatorCode, BinaryOperators) {
  const struct {
    const char* op;
    std::string expected;  // the statement "a <op> b;"
  } cases[] = {
      {"+", pushAThenB + " 47 17"},
      {"-", pushAThenB + " 0b 17"},
      {"*", pushAThenB + " 0c 17"},
      {"/", pushAThenB + " 0d 17"},
      {"%", pushAThenB + " 3f 17"},
      {"<<", pushAThenB + " 63 17"},
      {">>", pushAThenB + " 64 17"},
      {">>>", pushAThenB + " 65 17"},
      {"&", pushAThenB + " 60 17"},
      {"|", pushAThenB + " 61 17"},
      {"^", pushAThenB + " 62 17"},
      {"==", pushAThenB + " 49 17"},
      {"!=", pushAThenB + " 49 12 17"},
      // Less2 is the only comparison: a > b is b < a, a >= b is not a < b, a <= b is not b < a.
      {">", pushBThenA + " 48 17"},
      {"<", pushAThenB + " 48 17"},
      {">=", pushAThenB + " 48 12 17"},
      {"<=", pushBThenA + " 48 12 17"},
      {"instanceof", pushAThenB + " 54 17"},
      // The left value stays when it decides; otherwise Pop drops it and b takes its place.
      {"&&", "96 03 00 00 61 00 1c 4c 12 9d 02 00 08 00 17 96 03 00 00 62 00 1c 17"},
      {"||", "96 03 00 00 61 00 1c 4c 9d 02 00 08 00 17 96 03 00 00 62 00 1c 17"},
  };
  for (const auto& c : cases) {
    const std::string source = std::string("a ") + c.op + " b;";
    EXPECT_EQ(actionHex(source, 6, false), c.expected) << source;
    EXPECT_EQ(actionHex(source, 5, false), c.expected) << source << " (SWF 5)";
  }
  // As a value, no Pop.
  EXPECT_EQ(actionHex("x = a - b;", 6, false), "96 06 00 00 78 00 00 61 00 1c 96 03 00 00 62 00 1c 0b 1d");
}

TEST(OperatorCode, CompoundAssignments) {
  const struct {
    const char* op;
    const char* action;
  } cases[] = {
      {"+=", "47"},  {"-=", "0b"},   {"*=", "0c"}, {"/=", "0d"}, {"%=", "3f"}, {"<<=", "63"},
      {">>=", "64"}, {">>>=", "65"}, {"&=", "60"}, {"|=", "61"}, {"^=", "62"},
  };
  for (const auto& c : cases) {
    // Push "x", "x", GetVariable, Push 1, the operator, SetVariable.
    const std::string source = std::string("x ") + c.op + " 1;";
    EXPECT_EQ(actionHex(source, 6, false),
              std::string("96 06 00 00 78 00 00 78 00 1c 96 05 00 07 01 00 00 00 ") + c.action + " 1d")
        << source;
  }
  // With the pool: x is named twice, so the script starts with a pool holding it.
  EXPECT_EQ(actionHex("x = 1; x += 1;", 6),
            "88 04 00 01 00 78 00 96 07 00 08 00 07 01 00 00 00 1d "
            "96 04 00 08 00 08 00 1c 96 05 00 07 01 00 00 00 47 1d");
}

TEST(OperatorCode, Assignments) {
  const struct {
    const char* source;
    const char* expected;
  } cases[] = {
      {"x = 5;", "96 08 00 00 78 00 07 05 00 00 00 1d"},
      // The declaration moves after the value.
      {"var x = 5;", "96 08 00 00 78 00 07 05 00 00 00 3c"},
      // var x += 1 reads x, it does not declare it twice.
      {"var x += 1;", "96 06 00 00 78 00 00 78 00 1c 96 05 00 07 01 00 00 00 47 3c"},
      // Chains keep the value in register 0 for the outer assignment.
      {"a = b = 1;", "96 0b 00 00 61 00 00 62 00 07 01 00 00 00 87 01 00 00 1d 96 02 00 04 00 1d"},
      {"a = b += 1;",
       "96 09 00 00 61 00 00 62 00 00 62 00 1c 96 05 00 07 01 00 00 00 47 87 01 00 00 1d 96 02 00 04 00 1d"},
      // A compound assignment takes the value of an assignment on its right as well.
      {"a += b = 1;",
       "96 06 00 00 61 00 00 61 00 1c 96 08 00 00 62 00 07 01 00 00 00 87 01 00 00 1d 96 02 00 04 00 47 1d"},
      // Properties: the target path and the index stay, SetProperty stores.
      {"_x = 10;", "96 10 00 00 00 06 00 00 00 00 00 00 00 00 07 0a 00 00 00 23"},
      {"_alpha += 5;", "96 0e 00 00 00 07 06 00 00 00 00 00 07 06 00 00 00 22 96 05 00 07 05 00 00 00 47 23"},
      // In an expression list every assignment also keeps its value in register 0.
      {"a = 1, b = 2;",
       "96 08 00 00 61 00 07 01 00 00 00 87 01 00 00 1d 96 08 00 00 62 00 07 02 00 00 00 87 01 00 00 1d"},
      // The true value of ?: is an assignment that leaves its value, which the statement pops.
      {"c ? a = 1 : 0;",
       "96 03 00 00 63 00 1c 9d 02 00 11 00 96 09 00 06 00 00 00 00 00 00 00 00 99 02 00 15 00 "
       "96 08 00 00 61 00 07 01 00 00 00 87 01 00 00 1d 96 02 00 04 00 17"},
      // A member of a ?: keeps the ?: whole: its jumps still land on the member name.
      {"(c ? a : b).p = 1;",
       "96 03 00 00 63 00 1c 9d 02 00 0c 00 96 03 00 00 62 00 1c 99 02 00 07 00 "
       "96 03 00 00 61 00 1c 96 08 00 00 70 00 07 01 00 00 00 4f"},
  };
  for (const auto& c : cases) EXPECT_EQ(actionHex(c.source, 6, false), c.expected) << c.source;
}

TEST(OperatorCode, PostfixIncrementsNotAndDelete) {
  const struct {
    const char* source;
    const char* expected;
  } cases[] = {
      // As a statement the old value is not fetched.
      {"x++;", "96 06 00 00 78 00 00 78 00 1c 50 1d"},
      {"x--;", "96 06 00 00 78 00 00 78 00 1c 51 1d"},
      {"y = x++;", "96 06 00 00 79 00 00 78 00 1c 96 06 00 00 78 00 00 78 00 1c 50 1d 1d"},
      // A property is stored back with SetProperty.
      {"_x++;", "96 16 00 00 00 06 00 00 00 00 00 00 00 00 00 00 06 00 00 00 00 00 00 00 00 22 50 23"},
      {"!a;", "96 03 00 00 61 00 1c 12 17"},
      {"y = !a;", "96 06 00 00 79 00 00 61 00 1c 12 1d"},
      // delete leaves the name on the stack for Delete2; its result is popped as a statement.
      {"delete x;", "96 03 00 00 78 00 3b 17"},
      {"y = delete x;", "96 06 00 00 79 00 00 78 00 3b 1d"},
      // Subscripts: the index, then GetMember.
      {"a[1];", "96 03 00 00 61 00 1c 96 05 00 07 01 00 00 00 4e 17"},
      {"a[1] = 2;", "96 03 00 00 61 00 1c 96 0a 00 07 01 00 00 00 07 02 00 00 00 4f"},
      {"a[i]++;",
       "96 03 00 00 61 00 1c 96 03 00 00 69 00 1c 96 03 00 00 61 00 1c 96 03 00 00 69 00 1c 4e 50 4f"},
      // delete of a member or an element: the object and the name stay for Delete.
      {"delete a[1];", "96 03 00 00 61 00 1c 96 05 00 07 01 00 00 00 3a 17"},
      {"delete (c ? a : b).p;",
       "96 03 00 00 63 00 1c 9d 02 00 0c 00 96 03 00 00 62 00 1c 99 02 00 07 00 "
       "96 03 00 00 61 00 1c 96 03 00 00 70 00 3a 17"},
      // Each part of a comma list is a statement: x++ fetches no old value, a call's result
      // is popped.
      {"x++, y--;", "96 06 00 00 78 00 00 78 00 1c 50 1d 96 06 00 00 79 00 00 79 00 1c 51 1d"},
      {"a++, f();", "96 06 00 00 61 00 00 61 00 1c 50 1d 96 0c 00 06 00 00 00 00 00 00 00 00 00 66 00 3d 17"},
  };
  for (const auto& c : cases) EXPECT_EQ(actionHex(c.source, 6, false), c.expected) << c.source;
}

TEST(OperatorCode, IncrementOfSomethingThatIsNotStorageIsAnError) {
  EXPECT_EQ(actionHex("5++;", 6), "error: ++ needs a variable, member or property");
  EXPECT_EQ(actionHex("y = \"s\"--;", 6), "error: -- needs a variable, member or property");
  EXPECT_EQ(actionHex("y = (a + b)++;", 6), "error: ++ needs a variable, member or property");
}

// The value of a ?:, && or || is no storage: its last fetch is where its jumps land, and
// taking it back to store or delete there would send them past the end.
TEST(OperatorCode, ValuesThatAreNoStorageAreRefused) {
  const std::string assignment = "error: an assignment needs a variable, member or property";
  const std::string deletion = "error: delete needs a variable or member";
  const struct {
    const char* source;
    std::string expected;
  } cases[] = {
      {"(c ? a : b) = 1;", assignment},
      {"(a || b) = 1;", assignment},
      {"x = (c ? a.p : b.q) += 1;", assignment},
      {"(c ? 1 : 2) = 3;", assignment},
      {"f() = 5;", assignment},
      {"1 = 5;", assignment},
      {"x = \"s\" += 1;", assignment},
      {"x = delete (c ? a : b);", deletion},
      {"delete (a && b.p);", deletion},
      {"(a || b)++;", "error: ++ needs a variable, member or property"},
      {"y = (c ? a : _x)--;", "error: -- needs a variable, member or property"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(actionHex(c.source, 6), c.expected) << c.source;
    EXPECT_EQ(actionHex(c.source, 5, false), c.expected) << c.source << " (SWF 5)";
  }
}

TEST(OperatorCode, DeepNestingOfRepeatedOperandsIsRefused) {
  // Each level compiles its operand again, so the work would grow threefold per level.
  auto nested = [](int levels, const std::string& open, const std::string& close) {
    std::string script = "x";
    for (int i = 0; i < levels; ++i) script = open + script + close;
    return script + ";";
  };
  const std::string tooDeep =
      "error: increments or compound assignments nested too deeply in their own operands";
  EXPECT_EQ(actionHex(nested(30, "", "++"), 6), tooDeep);
  EXPECT_EQ(actionHex(nested(30, "a[", "]++"), 6), tooDeep);
  EXPECT_EQ(actionHex(nested(30, "++a[", "]"), 6), tooDeep);
  // A compound assignment reaches its own target only through the true value of ?:.
  std::string target = "a[x]";
  for (int i = 0; i < 30; ++i) target = "a[c ? " + target + " += 1 : 0]";
  EXPECT_EQ(actionHex(target + " += 1;", 6), tooDeep);
  // A few levels are fine.
  EXPECT_EQ(actionHex(nested(4, "a[", "]++"), 6).rfind("error", 0), std::string::npos);
  // Nesting in the value, which is compiled once, is no repetition.
  EXPECT_EQ(actionHex(nested(30, "a = ", "") + " b = " + nested(30, "", " + 1"), 6).rfind("error", 0),
            std::string::npos);
}

TEST(OperatorRun, ExpressionsPrintTheRightTrace) {
  QUILLORA_SKIP_WITHOUT_SWFCHECK();
  expectTraceOutputs({
      {"precedence",
       "trace(1 + 2 * 3); trace((1 + 2) * 3); trace(10 - 4 - 3); trace(2 * 3 % 4); trace(1 << 2 + 1);\n"
       "trace(7 & 3 | 8); trace(5 ^ 1); trace(-8 >> 1); trace(-8 >>> 28); trace(17 % 5); trace(7 / 2);\n"
       "trace(1 + 2 == 3); trace(2 < 3 == true); trace(\"a\" + 1 + 2); trace(1 + 2 + \"a\");\n",
       "7\n9\n3\n2\n8\n11\n4\n-4\n15\n2\n3.5\ntrue\ntrue\na12\n3a\n"},
      {"comparisons-and-logic",
       "a = 3; b = 5; trace(a < b); trace(a > b); trace(a <= 3); trace(a >= 4); trace(a == 3);\n"
       "trace(a != 3); trace(!a); trace(!0); trace(a && b); trace(0 && b); trace(a || b); trace(0 || b);\n"
       "trace(null || \"x\"); trace(a > 1 && b > 1); trace(a > 4 || b > 4); trace(b >= 5); trace(b <= 4);\n"
       "o = new Object(); trace(o instanceof Object); trace(o instanceof Array);\n"
       "n = 0; f = false && n++; g = true || n++; trace(n); trace(f); trace(g);\n",
       "true\nfalse\ntrue\nfalse\ntrue\nfalse\nfalse\ntrue\n5\n0\n3\n5\nx\ntrue\ntrue\ntrue\nfalse\n"
       "true\nfalse\n0\nfalse\ntrue\n"},
      {"compound-assignments",
       "x = 10; x += 5; trace(x); x -= 3; trace(x); x *= 2; trace(x); x /= 4; trace(x); x %= 4; trace(x);\n"
       "y = 1; y <<= 4; trace(y); y >>= 2; trace(y); y |= 8; trace(y); y &= 10; trace(y); y ^= 3; trace(y);\n"
       "z = -16; z >>>= 28; trace(z); s = \"a\"; s += \"b\"; trace(s);\n"
       "a = b = c = 4; trace(a + b + c); a = b += 2; trace(a + \" \" + b);\n"
       "s = 0; s += t = 2; trace(s + \" \" + t); var v = 3; trace(v); var w; trace(w == undefined);\n"
       "p = 0, q = 1; trace(p + q);\n",
       "15\n12\n24\n6\n2\n16\n4\n12\n8\n11\n15\nab\n12\n6 6\n2 2\n3\ntrue\n1\n"},
      {"increments",
       "i = 5; i++; trace(i); ++i; trace(i); j = i++; trace(j + \" \" + i); k = ++i; trace(k + \" \" + i);\n"
       "j = i--; trace(j + \" \" + i); k = --i; trace(k + \" \" + i); i--; --i; trace(i);\n",
       "6\n7\n7 8\n9 9\n9 8\n7 7\n5\n"},
      {"members-and-properties",
       "o = new Object(); o.p = 1; o.p++; trace(o.p); ++o.p; trace(o.p); o.p += 10; trace(o.p);\n"
       "o[\"q\"] = 2; o[\"q\"] *= 3; trace(o.q); a = [1, 2]; a[1]--; trace(a[1]); --a[0]; trace(a[0]);\n"
       "n = o.p++; trace(n + \" \" + o.p); m = --o.p; trace(m + \" \" + o.p);\n"
       "trace(p == undefined); trace(q == undefined);\n"
       "_x = 5; _x++; trace(_x); _x += 10; trace(_x); ++_x; trace(_x); r = _x--; trace(r + \" \" + _x);\n",
       "2\n3\n13\n6\n1\n0\n13 14\n13 13\ntrue\ntrue\n6\n16\n17\n17 16\n"},
      {"typeof-and-delete",
       "x = 1; trace(typeof(x)); trace(delete x); trace(typeof(x)); o = new Object(); o.p = 1; o.q = 2;\n"
       "trace(typeof(o.p)); delete o.p; trace(typeof(o.p)); trace(o.q); trace(delete o[\"q\"]);\n"
       "trace(typeof(o.q)); a = [1, 2]; delete a[0]; trace(typeof(a[0])); trace(a.length);\n"
       "trace(typeof(delete o.r)); y = 2; if (delete y) trace(typeof(y));\n",
       "number\ntrue\nundefined\nnumber\nundefined\n2\ntrue\nundefined\nundefined\n2\nboolean\nundefined\n"},
      {"object-literal-names",
       "o = {_x: 5, a: 1, \"b\": 2, true: 3}; trace(o._x); trace(o.a + o.b); trace(o[\"true\"]);\n",
       "5\n3\n3\n"},
      // A ?: or || inside a target, before the member that is stored or deleted.
      {"branching-objects",
       "a = new Object(); b = new Object(); c = true; (c ? a : b).p = 1; c = false; (c ? a : b).p = 2;\n"
       "trace(a.p + \" \" + b.p); (c || a).q = 3; trace(a.q); (c ? a : b).p += 10; trace(b.p);\n"
       "(c ? a : b).p++; trace(b.p); a[c ? \"r\" : \"s\"] = 4; trace(a.s); delete (c ? a : b).p;\n"
       "trace(typeof(b.p) + \" \" + a.p); z = 5; t = c ? 0 : z; trace(t);\n",
       "1 2\n3\n12\n13\n4\nundefined 1\n5\n"},
  });
}

}  // namespace
}  // namespace quillora::test
