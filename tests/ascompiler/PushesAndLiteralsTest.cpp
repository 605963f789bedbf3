// Literals, names and declarations: their bytes, and what they print in the player.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "FrontEndTestSupport.h"
#include "ScriptRunSupport.h"
#include "ascompiler/ActionScriptCompiler.h"
#include "ascompiler/SyntaxNode.h"
#include "ascompiler/codegen/CodeGenContext.h"
#include "ascompiler/codegen/ItemList.h"
#include "ascompiler/codegen/PushValues.h"
#include "foundation/util/CodePage.h"
#include "foundation/util/Utf8.h"
#include "support/CodePageInUse.h"

using namespace quillora;
using namespace quillora::test;

TEST(PushesAndLiterals, Bytes) {
  const struct {
    const char* script;
    std::string v5;
    std::string v6;  // empty: as v5
  } cases[] = {
      {"0;", "96 09 00 06 00 00 00 00 00 00 00 00 17", ""},
      {"00;", "96 05 00 07 00 00 00 00 17", ""},
      {"12;", "96 05 00 07 0c 00 00 00 17", ""},
      {"0x1F;", "96 05 00 07 1f 00 00 00 17", ""},
      {"0X1f;", "96 05 00 07 1f 00 00 00 17", ""},
      {"1.5;", "96 09 00 06 00 00 f8 3f 00 00 00 00 17", ""},
      {"0.0;", "96 09 00 06 00 00 00 00 00 00 00 00 17", ""},
      {"1.0;", "96 09 00 06 00 00 f0 3f 00 00 00 00 17", ""},
      // Exponents count as exponents, and numbers beyond 32 bits keep their value.
      {"1e5;", "96 05 00 07 a0 86 01 00 17", ""},
      {"1e-1;", "96 09 00 06 99 99 b9 3f 9a 99 99 99 17", ""},
      {"1.5e3;", "96 09 00 06 00 70 97 40 00 00 00 00 17", ""},
      {"2147483647;", "96 05 00 07 ff ff ff 7f 17", ""},
      {"3000000000;", "96 09 00 06 0b 5a e6 41 00 00 00 c0 17", ""},
      {"0xFFFFFFFF;", "96 09 00 06 ff ff ef 41 00 00 e0 ff 17", ""},
      {"0x80000000;", "96 09 00 06 00 00 e0 41 00 00 00 00 17", ""},
      {"0x7FFFFFFF;", "96 05 00 07 ff ff ff 7f 17", ""},
      {"2147483648;", "96 09 00 06 00 00 e0 41 00 00 00 00 17", ""},
      // A leading 0 reads as decimal; beyond 32 bits it keeps its value too.
      {"037777777777;", "96 09 00 06 76 97 21 42 00 00 e2 48 17", ""},
      {"true;", "96 02 00 05 01 17", ""},
      {"false;", "96 02 00 05 00 17", ""},
      {"null;", "96 01 00 02 17", ""},
      {"TRUE;", "96 06 00 00 54 52 55 45 00 1c 17", ""},
      {"\"a\\tb\";", "96 05 00 00 61 09 62 00 17", ""},
      {"'\\u00e9';", "96 03 00 00 e9 00 17", "96 04 00 00 c3 a9 00 17"},
      {"x;", "96 03 00 00 78 00 1c 17", ""},
      // Properties: the current clip and the index (0 as the double 0.0), GetProperty.
      {"_x;", "96 0b 00 00 00 06 00 00 00 00 00 00 00 00 22 17", ""},
      {"_alpha;", "96 07 00 00 00 07 06 00 00 00 22 17", ""},
      {"Math.PI;", "96 09 00 06 fb 21 09 40 18 2d 44 54 17", ""},
      {"Key.LEFT;", "96 05 00 07 25 00 00 00 17", ""},
      {"Number.NaN;", "96 09 00 06 ff ff ff 7f ff ff ff ff 17", ""},
      // A declaration without a value.
      {"var x;", "96 03 00 00 78 00 41", ""},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(actionHex(c.script, 5), c.v5) << c.script;
    EXPECT_EQ(actionHex(c.script, 6), c.v6.empty() ? c.v5 : c.v6) << c.script;
  }
}

TEST(PushesAndLiterals, NumberLiteralValues) {
  const struct {
    const char* text;
    int32_t type;
    double value;
  } cases[] = {
      {"0", PushValue::Double, 0},
      {"7", PushValue::Integer, 7},
      {"007", PushValue::Integer, 7},
      {"2147483648", PushValue::Double, 2147483648.0},
      {"99999999999999999999", PushValue::Double, 1e20},
      {"0x7FFFFFFF", PushValue::Integer, 2147483647},
      {"0x100000000", PushValue::Double, 4294967296.0},
      {"0x80000000", PushValue::Double, 2147483648.0},
      {"0XFFFFFFFF", PushValue::Double, 4294967295.0},
      {"4294967295", PushValue::Double, 4294967295.0},
      {"017777777777", PushValue::Double, 17777777777.0},
      {"1e400", PushValue::Double, HUGE_VAL},
      {"5.", PushValue::Double, 5},
      {".25", PushValue::Double, 0.25},
      {"2.5E-1", PushValue::Double, 0.25},
  };
  for (const auto& c : cases) {
    PushValuePtr value = numberLiteralValue(c.text);
    ASSERT_EQ(value->type(), c.type) << c.text;
    const double actual = c.type == PushValue::Integer ? static_cast<PushInteger&>(*value).value()
                                                       : static_cast<PushDouble&>(*value).value();
    EXPECT_EQ(actual, c.value) << c.text;
  }
  EXPECT_EQ(parseIntegerLiteral("0x1F"), 31);
  EXPECT_EQ(parseIntegerLiteral("12z"), 12);
  EXPECT_EQ(parseIntegerLiteral("4294967297"), 1);  // 32-bit wrap, as frame numbers are read
}

TEST(PushesAndLiterals, DeclarationTakesTheAssignedValueOrNone) {
  // As the target of an assignment the declaration leaves DefineLocal, which the
  // assignment moves after the value; alone it declares with DefineLocal2.
  ActionScriptCompiler compiler;
  SyntaxNodePtr root = parseScript("var x = 5;");
  SyntaxNode* target = root->getChild(0)->getChild(0);
  ASSERT_EQ(target->getNodeKind(), SyntaxNodeKind::DefineVariable);
  CodeGenContext context(6);
  ItemList items;
  compiler.compileNode(target, context, items);
  ASSERT_EQ(items.size(), 2u);
  EXPECT_EQ(lastCode(items), 0x3C);
  EXPECT_EQ(actionHex("var x;", 6), "96 03 00 00 78 00 41");
}

TEST(PushesAndLiteralsRun, PrintTheRightValues) {
  QUILLORA_SKIP_WITHOUT_SWFCHECK();
  expectTraceOutputs({
      {"numbers",
       "trace(0); trace(12); trace(0x1F); trace(1.5); trace(1e5); trace(3000000000); trace(0xFFFFFFFF); "
       "trace(1.5e3); trace(.5); trace(00); trace(2147483647);",
       "0\n12\n31\n1.5\n100000\n3000000000\n4294967295\n1500\n0.5\n0\n2147483647\n"},
      {"strings", "trace(\"a\\tb\"); trace('it\\'s'); trace(\"\\u0041\\102\"); trace(\"q\\\"q\");",
       "a\tb\nit's\nAB\nq\"q\n"},
      {"wide-numbers",
       "trace(0x80000000); trace(0xFFFFFFFF); trace(0x7FFFFFFF); trace(0xFFFFFFFF + 1);\n"
       "trace(0x80000000 > 0); trace(2147483648); trace(4294967295); trace(037777777777);\n"
       "a = [5]; trace(a[0x80000000]);\n",
       "2147483648\n4294967295\n2147483647\n4294967296\n"
       "true\n2147483648\n4294967295\n37777777777\nundefined\n"},
      {"constants",
       "trace(Math.PI); trace(Key.LEFT); trace(Number.POSITIVE_INFINITY); trace(Math.SQRT2); "
       "trace(Math.PI.toString());",
       "3.14159265358979\n37\nInfinity\n1.4142135623731\n3.14159265358979\n"},
      {"names", "x = 5; trace(x); trace(null); trace(true); trace(false); TRUE = 3; trace(TRUE);",
       "5\nnull\ntrue\nfalse\n3\n"},
      {"properties", "trace(_alpha); trace(_x); _x = 10; trace(_x); with (_root) { trace(_alpha); }",
       "100\n0\n10\n100\n"},
      {"declarations", "var v; trace(typeof(v)); var w = 3; trace(w); v = 4; trace(v);", "undefined\n3\n4\n"},
      // The argument count is pushed right after a ?: whose true part ends with a Push: it
      // must not join that Push, or the jump over the true part would land inside it.
      {"branch-target",
       "c = false; trace(Math.max(c ? 10 : 20, 15)); c = true; trace(Math.max(c ? 10 : 20, 15));",
       "20\n15\n"},
  });
}

// A string's letters are the code page's, typed (the program's texts are its bytes) or
// written as \u escapes. Version 6 carries them as UTF-8, which the player prints as the
// letters; version 5 carries the code page's bytes, which a player on a system of the
// language shows as the letters and this player reads as Western.
TEST(PushesAndLiteralsRun, StringsCarryTheLettersOfTheCodePage) {
  QUILLORA_SKIP_WITHOUT_SWFCHECK();
  const CodePageInUse ukrainian(1251);
  const std::u16string letters = u"\u041B\u0430\u0441\u043A\u0430\u0432\u043E \u0457\u0436\u0430\u043A";
  std::string typed, escaped, printed, printedInVersion5;
  for (const char16_t unit : letters) {
    const auto byte = codePage().fromUnicode(unit);
    ASSERT_TRUE(byte.has_value());
    typed += static_cast<char>(*byte);
    char escape[8];
    std::snprintf(escape, sizeof escape, "\\u%04x", static_cast<unsigned>(unit));
    escaped += escape;
    appendUtf8(printed, unit);
    appendUtf8(printedInVersion5, CodePage::western().toUnicode(*byte));
  }
  expectTraceOutputs(
      {{"letters-1251", "trace(\"" + typed + "\"); trace(\"" + escaped + "\");",
        printed + "\n" + printed + "\n", printedInVersion5 + "\n" + printedInVersion5 + "\n"}});
}

// More names than a SWF 5 pool holds: the rest are pushed inline, and both kinds of index
// (8-bit and 16-bit) reach the player.
TEST(PushesAndLiteralsRun, LargePools) {
  QUILLORA_SKIP_WITHOUT_SWFCHECK();
  std::string script;
  for (int i = 0; i < 300; ++i) script += "n" + std::to_string(i) + " = " + std::to_string(i) + ";";
  script += "trace(n0 + n255 + n256 + n299);";
  expectTraceOutput("pool300", script, "810\n");
}
