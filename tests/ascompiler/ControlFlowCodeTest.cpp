// if, while, do..while, for, with and ?: : their branch layout in bytes, break and continue,
// and the same statements run in the player.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ScriptRunSupport.h"

namespace quillora::test {
namespace {

// Names are one letter so that an inline push reads 96 04 00 00 <letter> 00.
const BytesCase controlFlowCases[] = {
    // Condition, Not, If over the then part, which is empty.
    {"if (a) ; else ;", "96 03 00 00 61 00 1c 12 9d 02 00 00 00"},
    {"if (a) b;", "96 03 00 00 61 00 1c 12 9d 02 00 08 00 96 03 00 00 62 00 1c 17"},
    // The If skips the then part and the Jump over the else part.
    {"if (a) b; else c;",
     "96 03 00 00 61 00 1c 12 9d 02 00 0d 00 96 03 00 00 62 00 1c 17 99 02 00 08 00 96 03 00 00 63 00 1c 17"},
    {"for (;;) ;", "99 02 00 fb ff"},
    {"for(;;){}", "99 02 00 fb ff"},
    // An empty then part still jumps over the else part.
    {"if (a) {} else { b(); }",
     "96 03 00 00 61 00 1c 12 9d 02 00 05 00 99 02 00 11 00 96 0c 00 06 00 00 00 00 00 00 00 00 00 62 00 3d 17"},
    // The break lands on the first byte after the loop's Jump back.
    {"for (;;) { break; }", "99 02 00 05 00 99 02 00 f6 ff"},
    // A constant true condition becomes false and is tested without Not.
    {"for (; true; ) ;", "96 02 00 05 00 9d 02 00 05 00 99 02 00 f1 ff"},
    {"for (; 1; ) ;", "96 05 00 07 00 00 00 00 9d 02 00 05 00 99 02 00 ee ff"},
    // The replacement "0" is shorter than the string: the Jump back measures it as written.
    {"for (; \"abc\"; ) ;", "96 03 00 00 30 00 9d 02 00 05 00 99 02 00 f0 ff"},
    {"for (; 0; ) ;", "96 09 00 06 00 00 00 00 00 00 00 00 12 9d 02 00 05 00 99 02 00 e9 ff"},
    {"for (; x; ) ;", "96 03 00 00 78 00 1c 12 9d 02 00 05 00 99 02 00 ee ff"},
    // A continue goes to the update part; the Jump back to the condition.
    {"for (; c; i++) { continue; d; }",
     "96 03 00 00 63 00 1c 12 9d 02 00 1e 00 99 02 00 08 00 96 03 00 00 64 00 1c 17 "
     "96 06 00 00 69 00 00 69 00 1c 50 1d 99 02 00 d5 ff"},
    {"for (; c; i++) { break; }",
     "96 03 00 00 63 00 1c 12 9d 02 00 16 00 99 02 00 11 00 96 06 00 00 69 00 00 69 00 1c 50 1d 99 02 00 dd "
     "ff"},
    // The initialiser runs once, before the condition; its value is not kept.
    {"for (i = 0; ; ) ;", "96 0c 00 00 69 00 06 00 00 00 00 00 00 00 00 1d 99 02 00 fb ff"},
    // Clauses leave nothing on the stack: x++ there does not keep its old value, also in a
    // comma list.
    {"for (i++; ; ) ;", "96 06 00 00 69 00 00 69 00 1c 50 1d 99 02 00 fb ff"},
    {"for (; c; i++, j--) ;",
     "96 03 00 00 63 00 1c 12 9d 02 00 1d 00 96 06 00 00 69 00 00 69 00 1c 50 1d "
     "96 06 00 00 6a 00 00 6a 00 1c 51 1d 99 02 00 d6 ff"},
    // Comma lists in both clauses and as the body: each part is a statement, the call's
    // result is popped, and the branches measure all of it.
    {"for (i = 0, j = 10; i < 3; i++, j--) f(), k++;",
     "96 0c 00 00 69 00 06 00 00 00 00 00 00 00 00 87 01 00 00 1d "
     "96 08 00 00 6a 00 07 0a 00 00 00 87 01 00 00 1d "
     "96 03 00 00 69 00 1c 96 05 00 07 03 00 00 00 48 12 9d 02 00 3a 00 "
     "96 0c 00 06 00 00 00 00 00 00 00 00 00 66 00 3d 17 96 06 00 00 6b 00 00 6b 00 1c 50 1d "
     "96 06 00 00 69 00 00 69 00 1c 50 1d 96 06 00 00 6a 00 00 6a 00 1c 51 1d 99 02 00 b0 ff"},
    // A break in an if inside the loop jumps past the loop's back Jump.
    {"while (c) { if (d) break; }",
     "96 03 00 00 63 00 1c 12 9d 02 00 17 00 96 03 00 00 64 00 1c 12 9d 02 00 05 00 99 02 00 05 00 99 02 00 "
     "dc ff"},
    // A continue in a while loop tests the condition again: back to the first byte.
    {"while (c) { continue; }", "96 03 00 00 63 00 1c 12 9d 02 00 0a 00 99 02 00 ee ff 99 02 00 e9 ff"},
    // do..while: no Not; continue goes to the condition, break past the If.
    {"do { continue; } while (c);", "99 02 00 00 00 96 03 00 00 63 00 1c 9d 02 00 ef ff"},
    {"do { break; } while (c);", "99 02 00 0c 00 96 03 00 00 63 00 1c 9d 02 00 ef ff"},
    // The inner break leaves only the inner loop.
    {"while (a) { while (b) { break; } }",
     "96 03 00 00 61 00 1c 12 9d 02 00 1c 00 96 03 00 00 62 00 1c 12 9d 02 00 0a 00 99 02 00 05 00 "
     "99 02 00 e9 ff 99 02 00 d7 ff"},
    {"with (o) { a; }", "96 03 00 00 6f 00 1c 94 02 00 08 00 96 03 00 00 61 00 1c 17"},
    // A property inside with is fetched by name, through the with scope.
    {"with (o) _alpha;", "96 03 00 00 6f 00 1c 94 02 00 0d 00 96 08 00 00 5f 61 6c 70 68 61 00 1c 17"},
    // ?: puts the true value last.
    {"c ? a : b;",
     "96 03 00 00 63 00 1c 9d 02 00 0c 00 96 03 00 00 62 00 1c 99 02 00 07 00 96 03 00 00 61 00 1c 17"},
    // The Push that ends the true value is a branch target: the 3 that follows starts a
    // Push of its own.
    {"y = (c ? 1 : 2) + 3;",
     "96 06 00 00 79 00 00 63 00 1c 9d 02 00 0d 00 96 05 00 07 02 00 00 00 99 02 00 08 00 "
     "96 05 00 07 01 00 00 00 96 05 00 07 03 00 00 00 47 1d"},
    {"y = (a || 1) + 3;",
     "96 06 00 00 79 00 00 61 00 1c 4c 9d 02 00 09 00 17 96 05 00 07 01 00 00 00 96 05 00 07 03 00 00 00 47 "
     "1d"},
};

TEST(ControlFlowCode, BytesOfEachConstruct) {
  for (const BytesCase& c : controlFlowCases) {
    EXPECT_EQ(actionHex(c.source, 6, false), c.expected) << c.source;
    EXPECT_EQ(actionHex(c.source, 5, false), c.expected) << c.source << " (SWF 5)";
  }
}

TEST(ControlFlowCode, ConstantPoolComesFirst) {
  // c is used twice, so the pool holds every name and the pushes use its indices.
  EXPECT_EQ(actionHex("while (c) { c; }", 6),
            "88 04 00 01 00 63 00 96 02 00 08 00 1c 12 9d 02 00 0c 00 96 02 00 08 00 1c 17 99 02 00 e8 ff");
  // A string condition from the pool counts as true as it does inline; "0" is pushed inline
  // because the pool lacks it.
  EXPECT_EQ(actionHex("for (; \"abc\"; ) ; x = \"abc\";", 6),
            "88 08 00 02 00 61 62 63 00 78 00 96 03 00 00 30 00 9d 02 00 05 00 99 02 00 f0 ff "
            "96 04 00 08 01 08 00 1d");
}

TEST(ControlFlowCode, StrayBreakOrContinueIsAnError) {
  const struct {
    const char* source;
    const char* expected;
  } cases[] = {
      {"break;", "error: break outside a loop"},
      {"continue;", "error: continue outside a loop"},
      {"if (a) break;", "error: break outside a loop"},
      {"with (o) { continue; }", "error: continue outside a loop"},
      {"x = 1; if (a) ; else break;", "error: break outside a loop"},
      // A function body is not part of the loop around its definition.
      {"while (a) { f = function () { break; }; }", "error: break outside a loop"},
  };
  for (const auto& c : cases) EXPECT_EQ(actionHex(c.source, 6), c.expected) << c.source;
  // Inside a loop, also below an if or a with, it is fine.
  EXPECT_EQ(actionHex("while (a) { with (o) { if (b) break; else continue; } }", 6).rfind("error", 0),
            std::string::npos);
}

TEST(ControlFlowCode, BranchesThatDoNotFitSixteenBitsAreErrors) {
  const std::string longText(33000, 'A');
  const std::string assignment = "x = \"" + longText + "\";";
  EXPECT_EQ(actionHex("if (c) { " + assignment + " }", 6),
            "error: branch offset 33009 does not fit its 16-bit field");
  EXPECT_EQ(actionHex("while (c) { " + assignment + " }", 6).rfind("error: ", 0), 0u);
  EXPECT_EQ(actionHex("do { " + assignment + " } while (c);", 6).rfind("error: ", 0), 0u);
  EXPECT_EQ(actionHex("for (;;) { " + assignment + " }", 6).rfind("error: ", 0), 0u);
  // The same body just fits below 32768 bytes.
  const std::string fits = "x = \"" + std::string(32000, 'A') + "\";";
  EXPECT_EQ(actionHex("if (c) { " + fits + " }", 6).rfind("error", 0), std::string::npos);
}

TEST(ControlFlowRun, StatementsPrintTheRightTrace) {
  QUILLORA_SKIP_WITHOUT_SWFCHECK();
  expectTraceOutputs({
      {"if-else",
       "for (i = 0; i < 4; i++) { if (i == 0) trace(\"zero\"); else if (i == 1) trace(\"one\"); "
       "else trace(\"many\"); }\n"
       "if (false) trace(\"no\");\n"
       "if (true) ; else trace(\"no\");\n"
       "if (i) { trace(\"i \" + i); }\n",
       "zero\none\nmany\nmany\ni 4\n"},
      {"while",
       "i = 0; while (true) { i++; if (i == 2) continue; if (i > 4) break; trace(\"w\" + i); }\n"
       "n = 0; while (n < 3) n++; trace(n);\n",
       "w1\nw3\nw4\n3\n"},
      {"do-while",
       "j = 0; do { j++; if (j == 2) continue; trace(\"d\" + j); } while (j < 4);\n"
       "do trace(\"once\"); while (false);\n"
       "do { trace(\"b\"); break; trace(\"never\"); } while (true);\n",
       "d1\nd3\nd4\nonce\nb\n"},
      {"for",
       "for (k = 0; k < 5; k++) { if (k == 1) continue; if (k == 3) break; trace(\"f\" + k); }\n"
       "for (;;) { trace(\"forever\"); break; }\n"
       "for (m = 0; ; m++) { if (m == 2) break; trace(\"m\" + m); }\n"
       "for (; 0; ) trace(\"never\");\n"
       "for (; \"abc\"; ) { trace(\"abc\"); break; }\n"
       "for (p = 0, q = 10; p < q; p += 3, q -= 3) trace(p + \",\" + q);\n",
       "f0\nf2\nforever\nm0\nm1\nabc\n0,10\n3,7\n"},
      {"nested-loops",
       "for (a = 0; a < 3; a++) { for (b = 0; b < 3; b++) { if (b == 1) break; trace(a + \"\" + b); }\n"
       "  if (a == 1) continue; trace(\"a\" + a); }\n"
       "x = 0; while (x < 2) { y = 0; do { y++; if (y == 1) continue; trace(x + \":\" + y); } while (y < 3); "
       "x++; }\n",
       "00\na0\n10\n20\na2\n0:2\n0:3\n1:2\n1:3\n"},
      // The clauses of a for loop leave nothing on the stack, where an enclosing for..in
      // keeps the member names it has still to deliver.
      {"clauses-inside-for-in",
       "o = {a: 1, b: 2, c: 3}; n = 0; m = 0;\n"
       "for (k in o) { for (i = 0, j = 0; i < 2; i++, j++) m++; for (i++; false; ) ; n++; }\n"
       "trace(n); trace(m);\n",
       "3\n6\n"},
      // Comma lists standing as statements leave nothing either: a value left over would be
      // taken by the for..in as one more member name.
      {"comma-statements-inside-for-in",
       "o = {a: 1}; f = function () { return \"leak\"; }; names = \"\"; t = 0;\n"
       "for (k in o) { names += k; t++, f(); i = 0, j = 1; f(), t++;\n"
       "  for (i = 0, j = 10; i < 3; i++, j--) f(), t++; }\n"
       "trace(names); trace(t + \" \" + i + \" \" + j);\n",
       "a\n5 3 7\n"},
      {"with",
       "o = new Object(); o.v = 7; with (o) { trace(v); v = 8; } trace(o.v);\n"
       "with (o) { if (v == 8) trace(\"eight\"); }\n",
       "7\n8\neight\n"},
      {"conditional",
       "a = 1; trace(a ? \"yes\" : \"no\"); trace(!a ? \"yes\" : \"no\");\n"
       "b = a > 0 ? a + 1 : a - 1; trace(b); trace((a ? 10 : 20) + 1);\n"
       "trace(Math.max(3, a ? 5 : 2));\n"
       "c = a ? a = 5 : 0; trace(c + \" \" + a);\n"
       "a ? x = 1 : 0; trace(x);\n"
       "trace(a < 0 ? \"neg\" : a == 0 ? \"zero\" : \"pos\");\n",
       "yes\nno\n2\n11\n5\n5 5\n1\npos\n"},
  });
}

}  // namespace
}  // namespace quillora::test
