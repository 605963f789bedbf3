/*
 * Checks the ActionScript parser by feeding it short scripts and comparing what comes back as
 * text. Valid scripts go through parsedTree, which renders the syntax tree as one string, while
 * invalid ones go through syntaxFailure, which yields a line, a column, a message and whether the
 * lexer raised the error. Tables of cases pin down tree shapes and error positions. Later tests
 * generate scripts by repetition to probe the nesting and tree height limits, and the last one
 * cuts a long script at every length to see which exceptions come out.
 */
#include <gtest/gtest.h>

#include <string>

#include "FrontEndTestSupport.h"
#include "ascompiler/ActionScriptParser.hpp"

namespace quillora {
namespace {

using test::parsedTree;
using test::syntaxFailure;

// Pairs a script with the exact text expected from parsedTree. A node is written as its name
// followed by its children in square brackets, separated by commas, and a node without children
// has no brackets. Grouping can therefore be read off directly: a - b - c gives -[-[Identifier a,
// Identifier b], Identifier c], so the left subtraction is done first.
struct TreeCase {
  std::string script;
  // May also hold an error text: a script that fails to parse is rendered as "error: line:column:
  // message", which lets a tree table include a failing script such as the doubled single quote.
  std::string tree;
};

// Takes a half-open pointer range so that tables of different lengths can share it. The callers
// get both ends from std::begin and std::end, so a row added to a table is picked up without a
// count to update.
void expectTrees(const TreeCase* begin, const TreeCase* end) {
  for (const TreeCase* c = begin; c != end; ++c) {
    // Every failure below is reported at the same source line, so the script has to be attached to
    // tell which row went wrong.
    SCOPED_TRACE(c->script);
    // A non-fatal check, so one wrong tree does not hide the results of the remaining rows.
    EXPECT_EQ(parsedTree(c->script), c->tree);
  }
}

// Fixes the shape of each statement node. Optional parts differ in how they are left out: a for
// keeps four children and fills the gaps with NoOp, while an if without else has just two children
// and a bare return has none.
TEST(ActionScriptParser, StatementTrees) {
  // Child counts matter here. One parameter hangs directly under Define Function, as in
  // f[Identifier a, List[...]], but two are wrapped in a List of their own, and with none only the
  // body List remains. Event names of a handler are not wrapped: they come first, with the body
  // last. A handler nested inside an if leaves the root as Array, so only handlers at the top
  // level change the root's kind.
  const TreeCase cases[] = {
      {"", "Array"},
      {";", "Array[NoOp]"},
      {"x;", "Array[Identifier x]"},
      {"a; b;", "Array[Identifier a, Identifier b]"},
      {"{ a; b; }", "Array[List[Identifier a, Identifier b]]"},
      {"{ { a; } }", "Array[List[List[Identifier a]]]"},
      {"{ ; }", "Array[List[NoOp]]"},
      {"if (a) b;", "Array[if[Identifier a, Identifier b]]"},
      {"if (a) b; else c;", "Array[if[Identifier a, Identifier b, Identifier c]]"},
      // An else belongs to the nearest unfinished if.
      {"if (a) if (b) x(); else y();", "Array[if[Identifier a, if[Identifier b, Function x, Function y]]]"},
      {"if (a) { x(); } else if (b) { y(); } else z();",
       "Array[if[Identifier a, List[Function x], if[Identifier b, List[Function y], Function z]]]"},
      {"with (a) b();", "Array[With[Identifier a, Function b]]"},
      {"while (i < 3) i++;", "Array[while[<[Identifier i, Number 3], x++[Identifier i]]]"},
      {"do i--; while (i);", "Array[do..while[x--[Identifier i], Identifier i]]"},
      {"for (;;) ;", "Array[for[NoOp, NoOp, NoOp, NoOp]]"},
      {"for (i = 0, j = 1; i < 3; i++) x();",
       "Array[for[ExpressionList[=[Identifier i, Number 0], =[Identifier j, Number 1]], "
       "<[Identifier i, Number 3], x++[Identifier i], Function x]]"},
      // An empty pair of braces where a statement stands is an empty block.
      {"for (var i = 0; ; ) {}", "Array[for[=[Define Variable i, Number 0], NoOp, NoOp, List]]"},
      {"for (var i = 0; ; ) { }", "Array[for[=[Define Variable i, Number 0], NoOp, NoOp, List]]"},
      {"if (c) {}", "Array[if[Identifier c, List]]"},
      {"on (press) {}", "Button[On[Identifier press, List]]"},
      {"on (keyPress \"<left>\", release) { }", "Button[On[String \"<left>\", Identifier release, List]]"},
      {"{}", "Array[List]"},
      {"for (; i; ) ;", "Array[for[NoOp, Identifier i, NoOp, NoOp]]"},
      {"for (k in o) x();", "Array[for..in[Identifier k, Identifier o, Function x]]"},
      {"for ('k' in o.p) ;", "Array[for..in[String \"k\", Value[Identifier o, Attribute p], NoOp]]"},
      {"break; continue; return; return a + 1;",
       "Array[Break, Continue, Return, Return[+[Identifier a, Number 1]]]"},
      {"function f() {}", "Array[Define Function f[List]]"},
      {"function f(a) { return a; }", "Array[Define Function f[Identifier a, List[Return[Identifier a]]]]"},
      {"function f(a, b) { return a * b; }",
       "Array[Define Function f[List[Identifier a, Identifier b], List[Return[*[Identifier a, Identifier "
       "b]]]]]"},
      {"function (a) {};", "Array[Define Method[Identifier a, List]]"},
      {"x = function () { y(); };", "Array[=[Identifier x, Define Method[List[Function y]]]]"},
      {"var x;", "Array[Define Variable x]"},
      {"var x = 5;", "Array[=[Define Variable x, Number 5]]"},
      // Only the first name of a var list is marked.
      {"var a, b = 1;", "Array[ExpressionList[Define Variable a, =[Identifier b, Number 1]]]"},
      {"var a.b = 1;", "Array[=[Define Variable[Identifier a, Attribute b], Number 1]]"},
      {"onClipEvent (load) x();", "MovieClip[OnClipEvent[Identifier load, Function x]]"},
      {"onClipEvent (enterFrame, load) { x = 1; }",
       "MovieClip[OnClipEvent[Identifier enterFrame, Identifier load, List[=[Identifier x, Number 1]]]]"},
      {"on (release, keyPress \"<left>\") x();",
       "Button[On[Identifier release, String \"<left>\", Function x]]"},
      {"on (keyPress '<Enter>') { x(); }", "Button[On[String \"<Enter>\", List[Function x]]]"},
      // The last handler decides the kind of the root.
      {"onClipEvent (load) x(); on (press) y();",
       "Button[OnClipEvent[Identifier load, Function x], On[Identifier press, Function y]]"},
      {"on (press) y(); onClipEvent (load) x();",
       "MovieClip[On[Identifier press, Function y], OnClipEvent[Identifier load, Function x]]"},
      {"on (press) y(); z();", "Button[On[Identifier press, Function y], Function z]"},
      {"if (a) on (press) y();", "Array[if[Identifier a, On[Identifier press, Function y]]]"},
      // A brace that a statement does not follow starts an object literal.
      {"{a: 1, \"b\": 2};",
       "Array[Define Object[Define Attribute[Identifier a, Number 1], Define Attribute[String \"b\", Number "
       "2]]]"},
      {"{ 1: x };", "Array[Define Object[Define Attribute[Number 1, Identifier x]]]"},
      {"{ a; }", "Array[List[Identifier a]]"},
      {"{ {a: 1}; }", "Array[List[Define Object[Define Attribute[Identifier a, Number 1]]]]"},
      {"{ { x; } {a: 1}; { { y; } } }",
       "Array[List[List[Identifier x], Define Object[Define Attribute[Identifier a, Number 1]], "
       "List[List[Identifier y]]]]"},
      {"function f() { { x; } }", "Array[Define Function f[List[List[Identifier x]]]]"},
      {"{ a: 1 }.a;", "Array[Value[Define Object[Define Attribute[Identifier a, Number 1]], Attribute a]]"},
  };
  expectTrees(std::begin(cases), std::end(cases));
}

// Fixes precedence, associativity and the flattening of member paths. A path becomes one Value
// node whose children are the steps in order, and a named method call takes two steps: a.b.c(1)
// ends in NoOp c followed by Method c[Number 1], where a plain member would be a single Attribute.
TEST(ActionScriptParser, ExpressionTrees) {
  // The two long operator rows walk the same precedence ladder in opposite directions, so a level
  // moved by mistake breaks at least one of them. instanceof sits between the comparisons and the
  // shifts: a < b instanceof C groups the instanceof first, while in a << 1 < 2 the shift is the
  // left operand. Operators are read greedily, so a+++b is a++ plus b. Parentheses leave no node,
  // and numbers keep their spelling, as 0x1F shows.
  const TreeCase cases[] = {
      {"f(1);", "Array[Function f[Number 1]]"},
      {"f();", "Array[Function f]"},
      {"f(a, 'b', 2);", "Array[Function f[Identifier a, String \"b\", Number 2]]"},
      {"a.b.c(1);", "Array[Value[Identifier a, Attribute b, NoOp c, Method c[Number 1]]]"},
      {"a[1].b;", "Array[Value[Identifier a, Subscript[Number 1], Attribute b]]"},
      {"new F(2).g;", "Array[Value[NewObject F[Number 2], Attribute g]]"},
      {"new Array();", "Array[NewObject Array]"},
      {"new Point(1, y);", "Array[NewObject Point[Number 1, Identifier y]]"},
      {"a.(1);", "Array[Value[Identifier a, Method[Number 1]]]"},
      {"f(1)(2);", "Array[Value[Function f[Number 1], Function[Number 2]]]"},
      {"a.b(1).c(2);", "Array[Value[Identifier a, NoOp b, Method b[Number 1], NoOp c, Method c[Number 2]]]"},
      {"a[0](1);", "Array[Value[Identifier a, Subscript[Number 0], Function[Number 1]]]"},
      {"(f)(1);", "Array[Function f[Number 1]]"},
      {"a.\"b\";", "Array[Value[Identifier a, Attribute b]]"},
      {"_root.clip_1._x = 5;", "Array[=[Value[Identifier _root, Attribute clip_1, Attribute _x], Number 5]]"},
      // Literals.
      {"x = 'it''s';", "error: 1:9: unexpected token: 's'"},
      {"x = \"a\\\"b\";", "Array[=[Identifier x, String \"a\\\"b\"]]"},
      {"x = \"\";", "Array[=[Identifier x, String \"\"]]"},
      {"x = 0x1F;", "Array[=[Identifier x, Number 0x1F]]"},
      {"x = [];", "Array[=[Identifier x, Define Array]]"},
      {"[ ];", "Array[Define Array]"},
      {"x = [1, [2], {a: 3}];",
       "Array[=[Identifier x, Define Array[Number 1, Define Array[Number 2], "
       "Define Object[Define Attribute[Identifier a, Number 3]]]]]"},
      // Assignment is right-associative, the two-operand levels left-associative.
      {"a = b = c;", "Array[=[Identifier a, =[Identifier b, Identifier c]]]"},
      {"a - b - c;", "Array[-[-[Identifier a, Identifier b], Identifier c]]"},
      {"a += 1; a -= 1; a *= 1; a /= 1; a %= 1; a <<= 1; a >>= 1; a >>>= 1; a &= 1; a |= 1; a ^= 1;",
       "Array[+=[Identifier a, Number 1], -=[Identifier a, Number 1], *=[Identifier a, Number 1], "
       "/=[Identifier a, Number 1], %=[Identifier a, Number 1], <<=[Identifier a, Number 1], "
       ">>=[Identifier a, Number 1], >>>=[Identifier a, Number 1], &=[Identifier a, Number 1], "
       "|=[Identifier a, Number 1], ^=[Identifier a, Number 1]]"},
      {"x = a || b && c | d ^ e & f == g < h instanceof i << j + k * l;",
       "Array[=[Identifier x, ||[Identifier a, &&[Identifier b, |[Identifier c, ^[Identifier d, "
       "&[Identifier e, ==[Identifier f, <[Identifier g, instanceof[Identifier h, <<[Identifier i, "
       "+[Identifier j, *[Identifier k, Identifier l]]]]]]]]]]]]]"},
      {"x = a * b + c << d instanceof e < f == g & h ^ i | j && k || l;",
       "Array[=[Identifier x, ||[&&[|[^[&[==[<[instanceof[<<[+[*[Identifier a, Identifier b], "
       "Identifier c], Identifier d], Identifier e], Identifier f], Identifier g], Identifier h], "
       "Identifier i], Identifier j], Identifier k], Identifier l]]]"},
      {"a < b instanceof C;", "Array[<[Identifier a, instanceof[Identifier b, Identifier C]]]"},
      {"a << 1 < 2;", "Array[<[<<[Identifier a, Number 1], Number 2]]"},
      {"a != b; a > b; a >= b; a <= b; a >> b; a >>> b; a / b; a % b;",
       "Array[!=[Identifier a, Identifier b], >[Identifier a, Identifier b], "
       ">=[Identifier a, Identifier b], <=[Identifier a, Identifier b], >>[Identifier a, Identifier b], "
       ">>>[Identifier a, Identifier b], /[Identifier a, Identifier b], %[Identifier a, Identifier b]]"},
      {"x = (a + b) * c;", "Array[=[Identifier x, *[+[Identifier a, Identifier b], Identifier c]]]"},
      // Conditional: the then-value may assign, the else-value nests to the right.
      {"a ? b = 1 : c ? d : e;",
       "Array[?[Identifier a, =[Identifier b, Number 1], ?[Identifier c, Identifier d, Identifier e]]]"},
      {"x = a ? b : c;", "Array[=[Identifier x, ?[Identifier a, Identifier b, Identifier c]]]"},
      // Unary and postfix operators.
      {"-x++;", "Array[-x[x++[Identifier x]]]"},
      {"!~+-x;", "Array[![~[+x[-x[Identifier x]]]]]"},
      {"delete a.b;", "Array[delete[Value[Identifier a, Attribute b]]]"},
      {"++a.b; --c[0];",
       "Array[++x[Value[Identifier a, Attribute b]], --x[Value[Identifier c, Subscript[Number 0]]]]"},
      {"x++--;", "Array[x--[x++[Identifier x]]]"},
      {"- -x;", "Array[-x[-x[Identifier x]]]"},
      {"a+++b;", "Array[+[x++[Identifier a], Identifier b]]"},
      {"x = -1;", "Array[=[Identifier x, -x[Number 1]]]"},
  };
  expectTrees(std::begin(cases), std::end(cases));
}

// The script that the movie builder compiles for every clickable stage.
TEST(ActionScriptParser, ClickTagScript) {
  // The call to substr appears as the NoOp and Method pair inside the Value path, and that whole
  // path is the left operand of the comparison. getURL has no object before it, so it is a plain
  // Function node. The root is Array because no event handler is present.
  EXPECT_EQ(
      parsedTree("if (_root.clickTAG.substr(0,5) == \"http:\") {\n"
                 "  getURL(_root.clickTAG, \"_blank\");\n"
                 "}\n"),
      "Array[if[==[Value[Identifier _root, Attribute clickTAG, NoOp substr, Method substr[Number 0, "
      "Number 5]], String \"http:\"], List[Function getURL[Value[Identifier _root, Attribute clickTAG], "
      "String \"_blank\"]]]]");
}

// Describes one expected failure. Lines and columns count from 1, and an error at the end of the
// input lies one column past the last character: x = 1 has five characters and fails at column 6.
struct ErrorCase {
  std::string script;
  int line;
  // A tab advances to the next multiple of eight plus one instead of counting as one column. In
  // the row with two tabs before y = ; the y therefore stands at column 17 and the semicolon at
  // 21.
  int column;
  // An empty text means that the message is not compared, which the lexer test relies on; the
  // parser test compares it in every row.
  std::string message;
};

// Two wordings occur: "expecting ..., found ..." names the one token that had to come next, while
// "unexpected token" names none. Both the wording and the position are part of what is tested, so
// a grammar change that still rejects a script can fail here.
TEST(ActionScriptParser, SyntaxErrors) {
  // The reported token is not always the last one read. An else with nothing after it is blamed at
  // the else itself, column 13, and a.; is blamed at the dot, column 2, not at the semicolon. At
  // the end of the input the found text is empty, hence found ''.
  const ErrorCase cases[] = {
      // A statement needs its semicolon.
      {"x = 1", 1, 6, "unexpected end of file"},
      {"x = 1 }", 1, 7, "unexpected token: }"},
      {"x", 1, 2, "unexpected end of file"},
      {"f()", 1, 4, "unexpected end of file"},
      {"function (a) {}", 1, 16, "unexpected end of file"},
      // Tokens after the last statement are not ignored.
      {"x = 1; } y = 2;", 1, 8, "unexpected token: }"},
      {"x = 1; )", 1, 8, "unexpected token: )"},
      {"if (a) x(); else", 1, 13, "unexpected token: else"},
      {"else x();", 1, 1, "unexpected token: else"},
      {"++x++;", 1, 4, "unexpected token: ++"},
      {"for (var k in o) x();", 1, 12, "unexpected token: in"},
      {"x y;", 1, 3, "unexpected token: y"},
      {"a.b c;", 1, 5, "unexpected token: c"},
      // Where a conditional expression is expected an assignment stops at its operator.
      {"f(a = 1);", 1, 5, "expecting \")\", found '='"},
      {"if (a = 1) x();", 1, 7, "expecting \")\", found '='"},
      {"x = [a = 1];", 1, 8, "expecting \"]\", found '='"},
      {"return a = 1;", 1, 10, "expecting \";\", found '='"},
      {"do x(); while (a)", 1, 18, "expecting \";\", found ''"},
      {"while (a x();", 1, 10, "unexpected token: x"},
      {"{ x(); ", 1, 8, "expecting \"}\", found ''"},
      {"function f { }", 1, 12, "expecting \"(\", found '{'"},
      {"function f() x;", 1, 14, "expecting \"{\", found 'x'"},
      {"new F;", 1, 6, "expecting \"(\", found ';'"},
      {"new 3();", 1, 5, "expecting IDENTIFIER, found '3'"},
      {"x = {a 1};", 1, 8, "expecting \":\", found '1'"},
      {"x = {};", 1, 6, "unexpected token: }"},
      {"x = ;", 1, 5, "unexpected token: ;"},
      {"x = 1 +;", 1, 8, "unexpected token: ;"},
      {"a.;", 1, 2, "unexpected token: ."},
      {"on (press x();", 1, 11, "expecting \")\", found 'x'"},
      {"onClipEvent (load;", 1, 18, "expecting \")\", found ';'"},
      {"break", 1, 6, "expecting \";\", found ''"},
      {"for (a; b) ;", 1, 10, "expecting \";\", found ')'"},
      {"for (a b) ;", 1, 8, "unexpected token: b"},
      {"(x) = 1; 'a' 'b';", 1, 14, "unexpected token: 'b'"},
      {"typeof x;", 1, 8, "unexpected token: x"},
      // Positions are those of the offending token.
      {"a();\nb();\n  c d;", 3, 5, "unexpected token: d"},
      {"x = 1;\n\n\t\ty = ;", 3, 21, "unexpected token: ;"},
  };
  for (const ErrorCase& c : cases) {
    SCOPED_TRACE(c.script);
    const test::SyntaxFailure failure = syntaxFailure(c.script);
    // Fatal on purpose: without a failure the position and message mean nothing. It ends the whole
    // test, so rows after a script that unexpectedly parses are not checked.
    ASSERT_TRUE(failure.failed);
    // Separates the two sources of errors: these scripts consist of valid tokens in a wrong order,
    // so the lexer must not be the one that complains.
    EXPECT_FALSE(failure.fromLexer);
    EXPECT_EQ(failure.line, c.line);
    EXPECT_EQ(failure.column, c.column);
    EXPECT_EQ(failure.message, c.message);
  }
}

// Errors raised while reading characters must reach the caller as lexer errors with their own
// position. This matters for a brace, where the parser first tries one reading: if it treated a
// lexer error as a failed try, the script would be reported as a bad object literal instead.
TEST(ActionScriptParser, LexerErrorsPassThroughUnchanged) {
  // The last row breaks a string with a raw newline. The opening quote is at column 14, but the
  // error is expected at 19, where the newline stands after the four letters of open.
  const ErrorCase cases[] = {
      {"x = 1 # 2;", 1, 7, "unexpected char: '#'"},
      // Also out of a trial parse of a block.
      {"{ x = @; }", 1, 7, "unexpected char: '@'"},
      {"if (a) { b = \"open\n\"; }", 1, 19, ""},
  };
  for (const ErrorCase& c : cases) {
    SCOPED_TRACE(c.script);
    const test::SyntaxFailure failure = syntaxFailure(c.script);
    ASSERT_TRUE(failure.failed);
    EXPECT_TRUE(failure.fromLexer);
    EXPECT_EQ(failure.line, c.line);
    EXPECT_EQ(failure.column, c.column);
    // Skips rows that leave the message open, so for those only the origin and the position are
    // fixed.
    if (!c.message.empty()) {
      EXPECT_EQ(failure.message, c.message);
    }
  }
}

// Builds the long scripts of the tests below by appending the piece count times; a count of zero
// or less gives an empty string.
std::string repeated(const std::string& piece, int count) {
  std::string text;
  for (int i = 0; i < count; ++i) {
    text += piece;
  }
  return text;
}

// The counterpart to the limit tests: nesting that stays below the limits must still parse. Most
// checks compare only the start of the tree, since the full text would be long and repetitive.
TEST(ActionScriptParser, ModerateNestingParses) {
  // Nested blocks used to repeat their trial parses at every level; sixty levels would never
  // finish if they still did.
  const std::string blocks = repeated("{", 60) + "x;" + repeated("}", 60);
  EXPECT_EQ(parsedTree(blocks).substr(0, 16), "Array[List[List[");
  // Each repetition nests an if, a block, a while and another block, so 30 of them make 120 nested
  // statements, still under the limit of 200.
  const std::string mixed = repeated("if (a) { while (b) {", 30) + "x = (1 + (2));" + repeated("}}", 30);
  EXPECT_EQ(parsedTree(mixed).substr(0, 24), "Array[if[Identifier a, L");
  // Sixty pairs of parentheses must vanish from the tree, so here the complete text is short
  // enough to compare.
  EXPECT_EQ(parsedTree("x = " + repeated("(", 60) + "1" + repeated(")", 60) + ";"),
            "Array[=[Identifier x, Number 1]]");
  // The space after each minus is needed: without it two neighbours would be read as the single
  // token --.
  EXPECT_EQ(parsedTree("x = " + repeated("- ", 150) + "1;").substr(0, 30), "Array[=[Identifier x, -x[-x[-x");
  const std::string chain = "x = " + repeated("a = ", 150) + "1;";
  EXPECT_EQ(parsedTree(chain).substr(0, 30), "Array[=[Identifier x, =[Identi");
}

// Unlimited recursion would overflow the stack and take the whole test program down, so the parser
// has to stop with an ordinary syntax error first.
TEST(ActionScriptParser, DeepNestingIsAnErrorNotACrash) {
  // Five hundred times the limit of 200 named in the message, so that a route through the grammar
  // that forgets to count its depth is likely to exhaust the stack here.
  const int deep = 100000;
  // One script for each way the grammar can call itself: blocks, parentheses, array literals,
  // unary operators, assignments, if bodies, call arguments, conditionals, function bodies and
  // object literals. A new recursive construct needs a row here and must count towards the same
  // limit.
  const std::string cases[] = {
      repeated("{", deep) + repeated("}", deep),
      "x = " + repeated("(", deep) + "1" + repeated(")", deep) + ";",
      "x = " + repeated("[", deep) + repeated("]", deep) + ";",
      "x = " + repeated("- ", deep) + "1;",
      "x = " + repeated("!", deep) + "1;",
      repeated("a = ", deep) + "1;",
      repeated("if (a) ", deep) + "x();",
      repeated("f(", deep) + repeated(")", deep) + ";",
      "x = " + repeated("a ? b : ", deep) + "c;",
      repeated("x = function () {", deep) + repeated("};", deep),
      "x = " + repeated("{a: ", deep) + "1" + repeated("}", deep) + ";",
  };
  for (const std::string& script : cases) {
    // Shortened because the scripts run to hundreds of thousands of characters; the first 20 are
    // enough to tell them apart.
    SCOPED_TRACE(script.substr(0, 20));
    const test::SyntaxFailure failure = syntaxFailure(script);
    ASSERT_TRUE(failure.failed);
    EXPECT_EQ(failure.message, "script nested more than 200 levels deep");
    // None of the scripts contains a newline, so any other line number would be wrong.
    EXPECT_EQ(failure.line, 1);
  }
}

// Operator chains build one tree level per operator without recursing in the parser, so their
// height is bounded on its own; nested chains add up.
TEST(ActionScriptParser, OperatorChainsAreBoundedByTreeHeight) {
  // 900 operators stay below the height limit although they far exceed the 200 levels allowed for
  // nesting, which shows that the two limits are counted separately.
  EXPECT_EQ(parsedTree("x = a" + repeated(" + a", 900) + ";").substr(0, 26), "Array[=[Identifier x, +[+[");
  // 450 repetitions give 900 postfix operators. The last one written is the outermost node, so the
  // tree begins with x--.
  EXPECT_EQ(parsedTree("x" + repeated("++--", 450) + ";").substr(0, 18), "Array[x--[x++[x--[");

  // The first four rows are single chains of 1200 operators. In the last row no chain is longer
  // than 60 and only 20 parentheses are nested, but the 21 chains stack up to 1260 levels, so it
  // fails only if the height of a parenthesised operand is carried into the chain around it.
  const std::string tooLong[] = {
      "x = a" + repeated(" + a", 1200) + ";",
      "x = a" + repeated(" * a", 1200) + ";",
      "x = a" + repeated(" || a", 1200) + ";",
      "x" + repeated("++--", 600) + ";",
      "x = " + repeated("(", 20) + "a" + repeated(" - a", 60) + repeated(")" + repeated(" - a", 60), 20) +
          ";",
  };
  for (const std::string& script : tooLong) {
    SCOPED_TRACE(script.substr(0, 30));
    const test::SyntaxFailure failure = syntaxFailure(script);
    ASSERT_TRUE(failure.failed);
    // The wording differs from that of the nesting limit, so this also proves that the height
    // check stopped the script and not the depth check.
    EXPECT_EQ(failure.message, "expression nested more than 1000 levels deep");
  }
  // The position is that of the operator that would go too deep: the 996th, since the
  // statement and the two assignment levels around the chain take four levels.
  const test::SyntaxFailure failure = syntaxFailure("x=a" + repeated("+a", 1200) + ";");
  // Without spaces the first + is at column 4 and each further one two columns on, so the 996th is
  // at 4 + 2 * 995 = 1994.
  EXPECT_EQ(failure.column, 4 + 2 * 995);
}

// Tests both sides of the boundary, so that a change in how levels are counted shows up even when
// it is off by just one.
TEST(ActionScriptParser, NestingLimitIsExact) {
  // Each block level costs one statement level; the top statement is one more.
  const int levels = ActionScriptParser::maxNestingDepth;
  // With a limit of 200 this is 199 braces and the empty statement inside them, exactly 200
  // statement levels, and must parse.
  EXPECT_EQ(parsedTree(repeated("{", levels - 1) + ";" + repeated("}", levels - 1)).substr(0, 11),
            "Array[List[");
  // One brace more puts the empty statement on level 201. It follows 200 braces, so its column is
  // 201, too.
  const test::SyntaxFailure failure = syntaxFailure(repeated("{", levels) + ";" + repeated("}", levels));
  ASSERT_TRUE(failure.failed);
  EXPECT_EQ(failure.column, levels + 1);  // at the statement that would be one level too deep
}

}  // namespace
}  // namespace quillora

namespace quillora {
namespace {

// Every cut of a script that uses most of the grammar either parses or ends in one of the
// runtime's errors; nothing else may escape and nothing may crash.
TEST(ActionScriptParser, EveryTruncationEndsInATreeOrAnError) {
  // Kept valid as a whole and varied in its tokens, so that the cuts fall inside strings, numbers,
  // operators, keywords and half-finished blocks. New grammar is covered only if it is added here.
  const std::string script =
      "onClipEvent (load) { var i = 0, s = 'a\\n' + \"b\"; }\n"
      "on (release, keyPress \"<Left>\") {\n"
      "  for (k in o) { if (k != null) delete o[k]; else continue; }\n"
      "  for (i = 0; i < 0x1F; i++) { a.b.c(i, -1.5e3)[2] += f(x) ? ++y : z--; }\n"
      "  do { with (_root) gotoAndPlay(2); } while (!done && n >>> 1 instanceof Q);\n"
      "  x = {p: [1, 2], q: new F(3).g, r: function (a, b) { return a | b ^ ~c; }};\n"
      "  function g() { break; }\n"
      "}\n";
  // Makes sure that the uncut script parses, since otherwise the loop could pass on errors alone.
  // The root is Button because the on handler comes after the onClipEvent one.
  ASSERT_EQ(test::parsedTree(script).substr(0, 17), "Button[OnClipEven");
  int trees = 0;
  // The bound is inclusive, so both the empty text and the complete script are tried.
  for (size_t length = 0; length <= script.size(); ++length) {
    SCOPED_TRACE(length);
    try {
      // parseScript is called directly because an exception has to reach the catch below for its
      // type to matter. Exceptions derived from antlr::ANTLRException are an accepted outcome; one
      // of another type leaves the loop and fails the test.
      if (test::parseScript(script.substr(0, length)) != nullptr) {
        ++trees;
      }
    } catch (const antlr::ANTLRException&) {
    }
  }
  EXPECT_GE(trees, 2);  // the empty cut and the whole script at least
}

}  // namespace
}  // namespace quillora
