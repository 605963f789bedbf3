// Calls: the built-in functions with dedicated actions, the generic CallFunction, the
// argument counts they need, and the same calls run in the player.
#include <gtest/gtest.h>

#include <string>

#include "ScriptRunSupport.h"

namespace quillora::test {
namespace {

// Names are one letter where possible, so that an inline push reads 96 03 00 00 <letter> 00.
const BytesCase callCases[] = {
    // Both strings known: one GetURL action, length 16.
    {"getURL(\"12345678\", \"_blank\");", "83 10 00 31 32 33 34 35 36 37 38 00 5f 62 6c 61 6e 6b 00"},
    {"getURL(\"a\");", "83 03 00 61 00 00"},
    {"getURL(u);", "96 03 00 00 75 00 1c 96 02 00 00 00 9a 01 00 00"},
    {"getURL(u, \"t\");", "96 03 00 00 75 00 1c 96 03 00 00 74 00 9a 01 00 00"},
    // The method word is read as written: GET 1, POST 2, anything else 0.
    {"getURL(u, \"_blank\", \"POST\");", "96 03 00 00 75 00 1c 96 08 00 00 5f 62 6c 61 6e 6b 00 9a 01 00 02"},
    {"getURL(u, \"t\", \"get\");", "96 03 00 00 75 00 1c 96 03 00 00 74 00 9a 01 00 01"},
    {"getURL(u, \"t\", \"Post\");", "96 03 00 00 75 00 1c 96 03 00 00 74 00 9a 01 00 00"},
    // More arguments than getURL takes: nothing.
    {"getURL(\"a\", \"b\", \"get\", 4);", ""},
    // Frames count from 1 in scripts, from 0 in GotoFrame; a scene name is ignored.
    {"gotoAndPlay(5);", "81 02 00 04 00 06"},
    {"gotoAndPlay(\"s\", 1);", "81 02 00 00 00 06"},
    {"gotoAndStop(0x10);", "81 02 00 0f 00"},
    {"gotoAndStop(1e1);", "81 02 00 09 00"},
    {"gotoAndStop(\"x\");", "96 03 00 00 78 00 9f 01 00 00"},
    {"gotoAndPlay(f);", "96 03 00 00 66 00 1c 9f 01 00 01"},
    {"nextScene();", "81 02 00 00 00"},
    {"prevScene();", "81 02 00 00 00"},
    {"nextFrame(); prevFrame(); play(); stop(); stopAllSounds(); stopDrag(); toggleHighQuality();",
     "04 05 06 07 09 28 08"},
    // A literal depth is folded into 16384 + depth; any other is added at run time.
    {"duplicateMovieClip(\"a\", \"b\", 3);", "96 0b 00 00 61 00 00 62 00 07 03 40 00 00 24"},
    {"duplicateMovieClip(\"a\", \"b\", d);", "96 0e 00 00 61 00 00 62 00 07 00 40 00 00 00 64 00 1c 47 24"},
    {"duplicateMovieClip(\"a\", \"b\", 1.5);",
     "96 14 00 00 61 00 00 62 00 07 00 40 00 00 06 00 00 f8 3f 00 00 00 00 47 24"},
    // A level number becomes the target "_level<n>"; a clip target takes GetURL2 0x40.
    {"loadMovie(\"u\", 2);", "83 0a 00 75 00 5f 6c 65 76 65 6c 32 00"},
    {"loadMovie(u, 0x1F);", "96 03 00 00 75 00 1c 96 0a 00 00 5f 6c 65 76 65 6c 33 31 00 9a 01 00 00"},
    {"loadMovie(\"u\", \"t\");", "96 06 00 00 75 00 00 74 00 9a 01 00 40"},
    {"loadMovie(\"u\", \"t\", \"GET\");", "96 06 00 00 75 00 00 74 00 9a 01 00 41"},
    {"loadMovie(\"u\", \"t\", \"x\");", "96 06 00 00 75 00 00 74 00 9a 01 00 42"},
    // Actions that leave nothing are not followed by a Pop, whatever the name.
    {"loadVariables(\"u\", \"t\");", "96 06 00 00 75 00 00 74 00 9a 01 00 c0"},
    {"loadVariables(\"u\", \"t\", \"get\");", "96 06 00 00 75 00 00 74 00 9a 01 00 c1"},
    {"loadVariables(\"u\", \"t\", \"post\");", "96 06 00 00 75 00 00 74 00 9a 01 00 c2"},
    {"unloadMovie(1);", "83 09 00 00 5f 6c 65 76 65 6c 31 00"},
    {"unloadMovie(m);", "96 05 00 00 00 00 6d 00 1c 9a 01 00 40"},
    // The rewrite pass has prefixed a literal command; a variable one is prefixed at run time.
    {"fscommand(\"a\", \"b\");", "83 0e 00 46 53 43 6f 6d 6d 61 6e 64 3a 61 00 62 00"},
    {"fscommand(\"a\", b);", "96 10 00 00 46 53 43 6f 6d 6d 61 6e 64 3a 61 00 00 62 00 1c 9a 01 00 00"},
    {"fscommand(c, \"b\");",
     "96 0f 00 00 46 53 43 6f 6d 6d 61 6e 64 3a 00 00 63 00 1c 21 96 03 00 00 62 00 9a 01 00 00"},
    {"print(m, \"bmovie\");", "96 0b 00 00 70 72 69 6e 74 3a 00 00 6d 00 1c 9a 01 00 00"},
    {"printAsBitmap(m, \"f\");",
     "96 15 00 00 70 72 69 6e 74 61 73 62 69 74 6d 61 70 3a 23 66 00 00 6d 00 1c 9a 01 00 00"},
    // The rectangle pushes left, top, right, bottom, then the constrain flag 1.
    {"startDrag(\"t\");", "96 15 00 06 00 00 00 00 00 00 00 00 06 00 00 00 00 00 00 00 00 00 74 00 27"},
    {"startDrag(\"t\", true);", "96 0e 00 06 00 00 00 00 00 00 00 00 05 01 00 74 00 27"},
    {"startDrag(\"t\", true, 1, 2, 3, 4);",
     "96 1e 00 07 01 00 00 00 07 02 00 00 00 07 03 00 00 00 07 04 00 00 00 07 01 00 00 00 05 01 00 74 00 27"},
    // getProperty looks the property up by name; setProperty pushes its index alone, also
    // inside a with block.
    {"getProperty(\"t\", _x);", "96 08 00 00 74 00 07 00 00 00 00 22 17"},
    {"getProperty(\"t\", _alpha);", "96 08 00 00 74 00 07 06 00 00 00 22 17"},
    {"setProperty(\"\", _x, 5);", "96 10 00 00 00 06 00 00 00 00 00 00 00 00 07 05 00 00 00 23"},
    {"with (o) { setProperty(\"\", _alpha, 5); }",
     "96 03 00 00 6f 00 1c 94 02 00 10 00 96 0c 00 00 00 07 06 00 00 00 07 05 00 00 00 23"},
    {"getVersion();", "96 0c 00 00 2f 3a 24 76 65 72 73 69 6f 6e 00 1c 17"},
    {"getTimer();", "34 17"},
    {"trace(x);", "96 03 00 00 78 00 1c 26"},
    {"x = typeof(y);", "96 06 00 00 78 00 00 79 00 1c 44 1d"},
    {"x = String(y);", "96 06 00 00 78 00 00 79 00 1c 4b 1d"},
    {"x = Number(y);", "96 06 00 00 78 00 00 79 00 1c 4a 1d"},
    {"x = targetPath(y);", "96 06 00 00 78 00 00 79 00 1c 45 1d"},
    {"x = void(y);", "96 06 00 00 78 00 00 79 00 1c 17 96 01 00 03 1d"},
    {"set(\"a\", 1);", "96 08 00 00 61 00 07 01 00 00 00 1d"},
    {"removeMovieClip(\"m\");", "96 03 00 00 6d 00 25"},
    // eval fetches the value of the variable its argument names; when a call follows, the
    // function is called by that name.
    {"x = eval(a);", "96 06 00 00 78 00 00 61 00 1c 1c 1d"},
    {"x = eval(\"a\");", "96 06 00 00 78 00 00 61 00 1c 1d"},
    {"eval(x).y;", "96 03 00 00 78 00 1c 1c 96 03 00 00 79 00 4e 17"},
    {"eval(\"f\")(1);", "96 0d 00 07 01 00 00 00 07 01 00 00 00 00 66 00 3d 17"},
    // The generic call: arguments last to first, their count, the name.
    {"f(1, 2);", "96 12 00 07 02 00 00 00 07 01 00 00 00 07 02 00 00 00 00 66 00 3d 17"},
    {"f();", "96 0c 00 06 00 00 00 00 00 00 00 00 00 66 00 3d 17"},
    {"x = hitTest(y);",
     "96 06 00 00 78 00 00 79 00 1c 96 0e 00 07 01 00 00 00 00 68 69 74 54 65 73 74 00 3d 1d"},
    // CallFunction always leaves a result, so a statement pops it even for these names.
    {"loadMovieNum(\"a\", 1);",
     "96 1b 00 07 01 00 00 00 00 61 00 07 02 00 00 00 00 6c 6f 61 64 4d 6f 76 69 65 4e 75 6d 00 3d 17"},
};

TEST(CallCode, BuiltinAndGenericCalls) {
  for (const BytesCase& c : callCases) {
    EXPECT_EQ(actionHex(c.source, 5, false), c.expected) << c.source;
    EXPECT_EQ(actionHex(c.source, 6, false), c.expected) << c.source;
  }
}

TEST(CallCode, PooledNamesAreUsedByIndex) {
  // f and "/:$version": the name f goes through the pool, the version variable never does.
  EXPECT_EQ(
      actionHex("f(); f(); getVersion();", 6),
      "88 04 00 01 00 66 00 96 0b 00 06 00 00 00 00 00 00 00 00 08 00 3d 17 96 0b 00 06 00 00 00 00 00 00 "
      "00 00 08 00 3d 17 96 0c 00 00 2f 3a 24 76 65 72 73 69 6f 6e 00 1c 17");
}

TEST(CallCode, TooFewArgumentsAreErrors) {
  const struct {
    const char* source;
    const char* expected;
  } cases[] = {
      {"trace();", "error: too few arguments for trace: it needs 1"},
      {"fscommand(\"a\");", "error: too few arguments for fscommand: it needs 2"},
      {"print(m);", "error: too few arguments for print: it needs 2"},
      {"getProperty(\"t\");", "error: too few arguments for getProperty: it needs 2"},
      {"setProperty(\"t\", _x);", "error: too few arguments for setProperty: it needs 3"},
      {"duplicateMovieClip(\"a\", \"b\");", "error: too few arguments for duplicateMovieClip: it needs 3"},
      {"gotoAndPlay();", "error: too few arguments for gotoAndPlay: it needs 1"},
      {"x = eval();", "error: too few arguments for eval: it needs 1"},
      {"getURL();", "error: too few arguments for getURL: it needs 1"},
      {"loadMovie(\"a\");", "error: too few arguments for loadMovie: it needs 2"},
      {"startDrag();", "error: too few arguments for startDrag: it needs 1"},
      {"startDrag(\"t\", true, 1, 2, 3);", "error: startDrag with a rectangle needs 6 arguments"},
      // A frame number that GotoFrame cannot hold.
      {"gotoAndStop(0);", "error: frame number -1 does not fit its 16-bit field"},
      {"gotoAndStop(65538);", "error: frame number 65537 does not fit its 16-bit field"},
  };
  for (const auto& c : cases) EXPECT_EQ(actionHex(c.source, 6), c.expected) << c.source;
}

TEST(CallRun, CallsPrintTheRightTrace) {
  QUILLORA_SKIP_WITHOUT_SWFCHECK();
  expectTraceOutputs({
      {"conversions",
       "trace(typeof(1)); trace(typeof(\"s\")); trace(typeof(undefined)); o = new Object(); "
       "trace(typeof(o));\n"
       "trace(String(12) + 1); trace(Number(\"3\") + 1); trace(void(o)); trace(typeof(getTimer()));\n"
       "trace(targetPath(this));\n",
       "number\nstring\nundefined\nobject\n121\n4\nundefined\nnumber\n_level0\n"},
      {"eval-and-set",
       "a = 5; n = \"a\"; trace(eval(\"a\")); trace(eval(n)); set(\"b\", 7); trace(b); set(n, 6); trace(a);\n"
       "o = new Object(); o.p = \"q\"; trace(eval(\"o\").p); eval(\"o\").p = \"r\"; trace(o.p);\n"
       "function twice(x) { return 2 * x; } trace(eval(\"twice\")(21));\n",
       "5\n5\n7\n6\nq\nr\n42\n"},
      {"properties",
       "setProperty(\"\", _alpha, 50); trace(getProperty(\"\", _alpha)); trace(_alpha);\n"
       "with (this) { setProperty(\"\", _xscale, 200); } trace(_xscale);\n",
       "50\n50\n200\n"},
      // A call that leaves a result, used as a statement inside for..in, must not leave it
      // on the stack, where the loop would take it for the next member name.
      {"statement-results",
       "o = new Object(); o.a = 1; o.b = 2; o.c = 4; s = 0;\n"
       "for (k in o) { printNum(0, \"bframe\"); getTimer(); String(k); set(\"z\", k); s += o[k]; } "
       "trace(s);\n",
       "7\n"},
  });
}

}  // namespace
}  // namespace quillora::test
