// Member chains, method calls, new expressions and array and object literals: their
// stack order in bytes, and the same expressions run in the player.
#include <gtest/gtest.h>

#include "ScriptRunSupport.h"

namespace quillora::test {
namespace {

const BytesCase chainCases[] = {
    {"mc.x;", "96 04 00 00 6d 63 00 1c 96 03 00 00 78 00 4e 17"},
    // Arguments and count first, then the object, the member, the call; one Pop for the chain.
    {"a.b.c(1, 2);",
     "96 12 00 07 02 00 00 00 07 01 00 00 00 07 02 00 00 00 00 61 00 1c 96 03 00 00 62 00 4e 96 03 00 00 63 "
     "00 "
     "52 17"},
    // The subscript's GetMember becomes the CallMethod of the element.
    {"a[0](1);",
     "96 0d 00 07 01 00 00 00 07 01 00 00 00 00 61 00 1c 96 09 00 06 00 00 00 00 00 00 00 00 52 17"},
    {"getTimer().toString();",
     "96 09 00 06 00 00 00 00 00 00 00 00 34 96 0a 00 00 74 6f 53 74 72 69 6e 67 00 52 17"},
    {"eval(x).y;", "96 03 00 00 78 00 1c 1c 96 03 00 00 79 00 4e 17"},
    // A parenthesised member is still called as a method of its object.
    {"x = (a.b)(1);", "96 10 00 00 78 00 07 01 00 00 00 07 01 00 00 00 00 61 00 1c 96 03 00 00 62 00 52 1d"},
    // A call of a computed function: CallMethod with an undefined name calls the value.
    {"x = f(1)(2);",
     "96 1a 00 00 78 00 07 02 00 00 00 07 01 00 00 00 07 01 00 00 00 07 01 00 00 00 00 66 00 3d 96 01 00 03 "
     "52 "
     "1d"},
    // The ?: ends on a jump target, which is left alone; the undefined name is a new Push.
    {"x = (c ? f : g)(1);",
     "96 10 00 00 78 00 07 01 00 00 00 07 01 00 00 00 00 63 00 1c 9d 02 00 0c 00 96 03 00 00 67 00 1c 99 02 "
     "00 "
     "07 00 96 03 00 00 66 00 1c 96 01 00 03 52 1d"},
    // Construction: arguments last to first, count, class name. As a statement the new
    // object is popped.
    {"new Object();", "96 11 00 06 00 00 00 00 00 00 00 00 00 4f 62 6a 65 63 74 00 40 17"},
    {"x = new C(1, 2);", "96 15 00 00 78 00 07 02 00 00 00 07 01 00 00 00 07 02 00 00 00 00 43 00 40 1d"},
    {"[1, 2, 3];", "96 14 00 07 03 00 00 00 07 02 00 00 00 07 01 00 00 00 07 03 00 00 00 42 17"},
    {"x = [];", "96 0c 00 00 78 00 06 00 00 00 00 00 00 00 00 42 1d"},
    // Pairs in source order, name before value, then the pair count.
    {"x = {a: 1, b: 2};",
     "96 18 00 00 78 00 00 61 00 07 01 00 00 00 00 62 00 07 02 00 00 00 07 02 00 00 00 43 1d"},
};

TEST(MemberChainCode, ChainsAndConstruction) {
  for (const BytesCase& c : chainCases) {
    EXPECT_EQ(actionHex(c.source, 5, false), c.expected) << c.source;
    EXPECT_EQ(actionHex(c.source, 6, false), c.expected) << c.source;
  }
}

TEST(MemberChainRun, ChainsPrintTheRightTrace) {
  QUILLORA_SKIP_WITHOUT_SWFCHECK();
  expectTraceOutputs({
      {"members",
       "o = new Object(); o.p = new Object(); o.p.q = 3; trace(o.p.q); o.p[\"r\"] = 4; trace(o.p.r);\n"
       "o.f = function (n) { return this.p.q + n; }; trace(o.f(4));\n"
       "s = \"abc\"; trace(s.length); trace(s.toUpperCase()); trace(\"x,y\".split(\",\")[1]);\n"
       "trace(getTimer().toString().length > 0);\n",
       "3\n4\n7\n3\nABC\ny\ntrue\n"},
      {"literals",
       "a = [10, 20, 30]; trace(a[1]); trace(a.length); trace(a.join(\"-\")); trace([1, [2, 3]][1][0]);\n"
       "e = []; trace(e.length); m = {k: 1, \"two words\": 2}; trace(m.k + m[\"two words\"]);\n"
       "trace(new Array(3).length); d = new Date(2000, 0, 1); trace(d.getFullYear());\n"
       "new Object(); [1]; n = 0; for (k in m) n++; trace(n);\n",
       "20\n3\n10-20-30\n2\n0\n3\n3\n2000\n2\n"},
      {"computed-calls",
       "function mk() { return function (x) { return x * 2; }; } trace(mk()(5));\n"
       "a = [function () { return \"first\"; }]; trace(a[0]());\n"
       "o = new Object(); o.g = function () { return \"g\"; }; trace((o.g)());\n"
       "c = true; trace((c ? mk : null)()(4)); f = mk(); trace(f(6));\n",
       "10\nfirst\ng\n8\n12\n"},
  });
}

}  // namespace
}  // namespace quillora::test
