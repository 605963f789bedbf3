// for..in: the enumeration loop in bytes (head, body, break and continue, the objects it
// can enumerate per version), and loops run in the player with order-independent results.
#include <gtest/gtest.h>

#include "ScriptRunSupport.h"

namespace quillora::test {
namespace {

struct VersionBytesCase {
  const char* source;
  int32_t version;
  const char* expected;  // frame actions, pool off
};

const VersionBytesCase forInCases[] = {
    // Push the name obj, Enumerate; StoreRegister 0, Push null, Equals2, If +14; Push k and
    // register 0, SetVariable, Jump -28 back to the StoreRegister.
    {"for (k in obj) ;", 5,
     "96 05 00 00 6f 62 6a 00 46 87 01 00 00 96 01 00 02 49 9d 02 00 0e 00 96 05 00 00 6b 00 04 00 1d 99 02 "
     "00 "
     "e4 ff"},
    {"for (k in obj) ;", 6,
     "96 05 00 00 6f 62 6a 00 46 87 01 00 00 96 01 00 02 49 9d 02 00 0e 00 96 05 00 00 6b 00 04 00 1d 99 02 "
     "00 "
     "e4 ff"},
    // A continue takes the next name: back to the StoreRegister.
    {"for (k in o) { continue; }", 6,
     "96 03 00 00 6f 00 46 87 01 00 00 96 01 00 02 49 9d 02 00 13 00 96 05 00 00 6b 00 04 00 1d 99 02 00 e4 "
     "ff "
     "99 02 00 df ff"},
    // A break goes to the drain after the loop, which pops the names left up to the null;
    // the loop's own exit jumps over the drain.
    {"for (k in o) { break; }", 6,
     "96 03 00 00 6f 00 46 87 01 00 00 96 01 00 02 49 9d 02 00 1e 00 96 05 00 00 6b 00 04 00 1d 99 02 00 05 "
     "00 "
     "99 02 00 df ff 96 01 00 02 49 12 9d 02 00 f5 ff"},
    // A member expression: its path by name in SWF 5, its value with Enumerate2 from SWF 6.
    {"for (k in a.b) ;", 5,
     "96 05 00 00 61 2e 62 00 46 87 01 00 00 96 01 00 02 49 9d 02 00 0e 00 96 05 00 00 6b 00 04 00 1d 99 02 "
     "00 "
     "e4 ff"},
    {"for (k in a.b) ;", 6,
     "96 03 00 00 61 00 1c 96 03 00 00 62 00 4e 55 87 01 00 00 96 01 00 02 49 9d 02 00 0e 00 96 05 00 00 6b "
     "00 "
     "04 00 1d 99 02 00 e4 ff"},
    {"for (k in a[0]) ;", 5,
     "error: for..in over anything but a name or a path of names needs SWF 6 or later"},
    // The body is a statement: its value is popped before the next name is taken.
    {"for (k in o) k;", 6,
     "96 03 00 00 6f 00 46 87 01 00 00 96 01 00 02 49 9d 02 00 16 00 96 05 00 00 6b 00 04 00 1d 96 03 00 00 "
     "6b "
     "00 1c 17 99 02 00 dc ff"},
};

TEST(ForInCode, Loops) {
  for (const VersionBytesCase& c : forInCases) {
    EXPECT_EQ(actionHex(c.source, c.version, false), c.expected) << c.source << " (SWF " << c.version << ")";
  }
}

TEST(ForInRun, LoopsPrintTheRightTrace) {
  QUILLORA_SKIP_WITHOUT_SWFCHECK();
  expectTraceOutputs({
      {"sums",
       "o = new Object(); o.a = 1; o.b = 2; o.c = 4; s = 0; n = 0; for (k in o) { s += o[k]; n++; }\n"
       "trace(s + \" \" + n); arr = [1, 2, 3]; t = 0; for (i in arr) t += arr[i]; trace(t);\n",
       "7 3\n6\n"},
      {"break-continue",
       "o = {a: 1, b: 2, c: 4}; s = 0; for (k in o) { if (k == \"b\") continue; s += o[k]; } trace(s);\n"
       "t = 0; for (k in o) { t++; break; } trace(t);\n"
       "f = 0; for (k in o) { if (o[k] == 2) { f = k; break; } } trace(f);\n",
       "5\n1\nb\n"},
      // The inner loop's break must not leave its names for the outer loop.
      {"nested",
       "outer = {x: 1, y: 2, z: 3}; inner = {p: 10, q: 20, r: 30}; c = 0; s = 0;\n"
       "for (i in outer) { c++; for (j in inner) { if (j == \"q\") { s += inner[j]; break; } } s += "
       "outer[i]; }\n"
       "trace(c + \" \" + s);\n",
       "3 66\n"},
      {"member-object",
       "a = new Object(); a.b = {u: 3, v: 4}; s = 0; for (k in a.b) s += a.b[k]; trace(s);\n"
       "function total(o) { var t = 0; for (k in o) t += o[k]; return t; } trace(total({m: 5, n: 6}));\n"
       "c = 0; for (k in a.b) { function () {}; new Object(); [k]; c++; } trace(c);\n",
       "7\n11\n2\n"},
  });
}

}  // namespace
}  // namespace quillora::test
