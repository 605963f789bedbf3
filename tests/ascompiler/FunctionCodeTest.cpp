// Function definitions, function expressions and return: the DefineFunction layout with
// its inline body, hoisting, and functions run in the player.
#include <gtest/gtest.h>

#include <string>

#include "ScriptRunSupport.h"

namespace quillora::test {
namespace {

const BytesCase functionCases[] = {
    // Code, length 6, name f, no parameters, empty body.
    {"function f() {}", "9b 06 00 66 00 00 00 00 00"},
    {"function g(a, b) { return a; }", "9b 0a 00 67 00 02 00 61 00 62 00 08 00 96 03 00 00 61 00 1c 3e"},
    // One parameter comes without a List; a bare return returns undefined.
    {"function h(a) { return; }", "9b 08 00 68 00 01 00 61 00 05 00 96 01 00 03 3e"},
    // A function expression has an empty name and is the value assigned.
    {"x = function (a) { return; };", "96 03 00 00 78 00 9b 07 00 00 01 00 61 00 05 00 96 01 00 03 3e 1d"},
    // As a statement the function object it leaves is popped.
    {"function (a) { x; };", "9b 07 00 00 01 00 61 00 08 00 96 03 00 00 78 00 1c 17 17"},
    // Definitions move to the front of their block: before the call, and inside a body.
    {"f(); function f() {}", "9b 06 00 66 00 00 00 00 00 96 0c 00 06 00 00 00 00 00 00 00 00 00 66 00 3d 17"},
    {"function o() { x; function i() {} }",
     "9b 06 00 6f 00 00 00 11 00 9b 06 00 69 00 00 00 00 00 96 03 00 00 78 00 1c 17"},
    {"return 1 + 2;", "96 0a 00 07 01 00 00 00 07 02 00 00 00 47 3e"},
};

TEST(FunctionCode, DefinitionsAndReturn) {
  for (const BytesCase& c : functionCases) {
    EXPECT_EQ(actionHex(c.source, 5, false), c.expected) << c.source;
    EXPECT_EQ(actionHex(c.source, 6, false), c.expected) << c.source;
  }
}

TEST(FunctionCode, BodyUsesTheScriptsPool) {
  // s is pushed twice, once in the body: one pool for both.
  EXPECT_EQ(
      actionHex("function f() { return s; } s = 1;", 6),
      "88 04 00 01 00 73 00 9b 06 00 66 00 00 00 07 00 96 02 00 08 00 1c 3e 96 07 00 08 00 07 01 00 00 00 "
      "1d");
}

TEST(FunctionCode, FieldsThatDoNotFitAreErrors) {
  // Each x; is 8 bytes with inline names: 8200 of them make a body beyond 65535 bytes.
  std::string body;
  for (int i = 0; i < 8200; ++i) body += "x;";
  EXPECT_EQ(actionHex("function f() { " + body + " }", 6, false),
            "error: function body size 65600 does not fit its 16-bit field");
  // A break in a function body belongs to no loop, even inside a loop.
  EXPECT_EQ(actionHex("function f() { break; }", 6), "error: break outside a loop");
  EXPECT_EQ(actionHex("while (a) { function f() { continue; } }", 6), "error: continue outside a loop");
}

TEST(FunctionRun, FunctionsPrintTheRightTrace) {
  QUILLORA_SKIP_WITHOUT_SWFCHECK();
  expectTraceOutputs({
      {"hoisted",
       "trace(f(2)); function f(n) { return n + 1; }\n"
       "function outer() { return inner() + 1; function inner() { return 41; } } trace(outer());\n",
       "3\n42\n"},
      {"recursive",
       "function fact(n) { if (n <= 1) return 1; return n * fact(n - 1); } trace(fact(5));\n"
       "function fib(n) { return n < 2 ? n : fib(n - 1) + fib(n - 2); } trace(fib(10));\n",
       "120\n55\n"},
      {"anonymous",
       "sq = function (x) { return x * x; }; trace(sq(7)); trace(typeof(sq));\n"
       "apply = function (g, v) { return g(v); }; trace(apply(sq, 3)); trace(apply(function (y) { return -y; "
       "}, "
       "5));\n",
       "49\nfunction\n9\n-5\n"},
      {"return",
       "function r() { return; } trace(typeof(r()));\n"
       "function early(x) { if (x) return \"yes\"; return \"no\"; } trace(early(1)); trace(early(0));\n"
       "function first() { for (i = 0; i < 10; i++) { if (i == 3) return i; } return -1; } trace(first());\n"
       "function sum(a, b, c) { var t = a + b; return t + c; } trace(sum(1, 2, 3)); trace(typeof(t));\n",
       "undefined\nyes\nno\n3\n6\nundefined\n"},
  });
}

}  // namespace
}  // namespace quillora::test
