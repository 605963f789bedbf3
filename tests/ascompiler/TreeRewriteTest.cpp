// The pass that edits the tree before code generation.
#include <gtest/gtest.h>

#include <string>

#include "FrontEndTestSupport.h"
#include "ascompiler/ActionScriptCompiler.h"
#include "ascompiler/codegen/CodeGenContext.h"
#include "ascompiler/codegen/StringLiteral.h"

using namespace quillora;
using namespace quillora::test;

namespace {

std::string rewritten(const std::string& script, int32_t version = 6) {
  ActionScriptCompiler compiler;
  SyntaxNodePtr root = parseScript(script);
  CodeGenContext context(version);
  compiler.rewriteTree(root.get(), context);
  EXPECT_TRUE(context.blockStack.empty());
  EXPECT_TRUE(context.hoistCounts.empty());
  return treeDump(root.get());
}

}  // namespace

TEST(TreeRewrite, Cases) {
  const struct {
    const char* script;
    const char* tree;
  } cases[] = {
      // Named functions move to the front of their block in source order, a NoOp where they stood.
      {"a = 1; function f() {} b = 2; function g() {}",
       "Array[Define Function f[List], Define Function g[List], =[Identifier a, Number 1], NoOp, "
       "=[Identifier b, Number 2], NoOp]"},
      // From an unbraced branch to the nearest enclosing block; the branch is walked once.
      {"x; if (c) function f() { fscommand(\"a\", \"b\"); }",
       "Array[Define Function f[List[Function fscommand[String \"FSCommand:a\", String \"b\"]]], Identifier "
       "x, "
       "if[Identifier c, NoOp]]"},
      // Nested definitions go to the front of the enclosing function's body.
      {"function o(a) { x; function i() {} }",
       "Array[Define Function o[Identifier a, List[Define Function i[List], Identifier x, NoOp]], NoOp]"},
      // Function expressions stay.
      {"x; f = function () {};", "Array[Identifier x, =[Identifier f, Define Method[List]]]"},
      // Constant folding; the two names stay as NoOp nodes that compile to nothing.
      {"Math.PI;", "Array[Constant Math.PI[NoOp Math, NoOp PI]]"},
      {"Key.LEFT;", "Array[Constant Key.LEFT[NoOp Key, NoOp LEFT]]"},
      {"Math.PIE;", "Array[Value[Identifier Math, Attribute PIE]]"},
      {"math.PI;", "Array[Value[Identifier math, Attribute PI]]"},
      // A longer chain keeps its suffixes after the constant.
      {"Math.PI.toString();", "Array[Value[Constant Math.PI, NoOp toString, Method toString]]"},
      // Protocol prefixes.
      {"fscommand(\"quit\", \"\");", "Array[Function fscommand[String \"FSCommand:quit\", String \"\"]]"},
      {"fscommand(cmd, \"\");", "Array[Function fscommand[Identifier cmd, String \"\"]]"},
      {"print(mc, \"bmovie\");", "Array[Function print[Identifier mc, String \"print:\"]]"},
      {"print(mc, \"bmax\");", "Array[Function print[Identifier mc, String \"print:#bmax\"]]"},
      {"printAsBitmap(mc, bframe);",
       "Array[Function printAsBitmap[Identifier mc, Identifier printasbitmap:#bframe]]"},
      {"printAsBitmap(mc, \"bmovie\");",
       "Array[Function printAsBitmap[Identifier mc, String \"printasbitmap:\"]]"},
      // Calls too short for their rule are left for the call compiler to refuse.
      {"print(mc);", "Array[Function print[Identifier mc]]"},
      {"fscommand();", "Array[Function fscommand]"},
      // String escapes are decoded.
      {"\"a\\tb\\\"c\";", "Array[String \"a\tb\"c\"]"},
  };
  for (const auto& c : cases) EXPECT_EQ(rewritten(c.script), c.tree) << c.script;
}

TEST(TreeRewrite, StringsAreStoredAsTheMovieCarriesThem) {
  // Windows-1252 e-acute: one byte in SWF 5, UTF-8 in SWF 6.
  EXPECT_EQ(rewritten("\"\xE9\";", 5), "Array[String \"\xE9\"]");
  EXPECT_EQ(rewritten("\"\xE9\";", 6), "Array[String \"\xC3\xA9\"]");
  EXPECT_EQ(rewritten("\"\\u20ac\";", 6), "Array[String \"\xE2\x82\xAC\"]");
  // A key of on(keyPress) keeps its code-page byte: that byte is the key code.
  EXPECT_EQ(rewritten("on (keyPress \"\xE9\") { x; }", 6), "Button[On[String \"\xE9\", List[Identifier x]]]");
}

TEST(StringLiteral, Decoding) {
  const struct {
    std::string written;
    std::string text;
  } cases[] = {
      {"plain", "plain"},
      {"\\n\\r\\t\\b\\f", "\n\r\t\b\f"},
      {"\\\"\\'\\\\", "\"'\\"},
      {"\\u0041\\uu0042", "AB"},
      {"\\u20ac\\u00E9", "\x80\xE9"},
      {"\\u4e2d", "?"},  // not in the code page
      {"\\101\\7\\477\\1234", "A\x07'7S4"},
      {"a\\0b", "a"},  // the movie's strings end at a zero byte
      {"a\\u0000b", "a"},
      {"\\q", "q"},
      {"end\\", "end\\"},
  };
  for (const auto& c : cases) EXPECT_EQ(decodeStringLiteral(c.written), c.text) << c.written;
}
