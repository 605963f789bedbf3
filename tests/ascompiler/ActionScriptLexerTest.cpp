/*
 * Pins down how the lexer cuts a script into tokens, where it places them and where it stops on
 * bad input. The listing tests pass a script to a helper that renders the token stream as one line
 * of text, while the others pull tokens from a lexer themselves until the end or an exception. No
 * preprocessor runs first, so comment marks and # reach the lexer as ordinary characters. The
 * token names and numbers are checked too, as code outside the lexer depends on them.
 */
#include <gtest/gtest.h>

#include <antlr/RecognitionException.hpp>
#include <antlr/TokenStreamRecognitionException.hpp>
#include <sstream>

#include "FrontEndTestSupport.h"
#include "ascompiler/ActionScriptLexer.hpp"
#include "ascompiler/ActionScriptParser.hpp"

namespace quillora {
namespace {

using test::tokenListing;
using test::tokenPositions;

// The expected stream as text, tokens joined by " | ". Most kinds show their name with the source
// text in parentheses; keywords and plain punctuation show just the quoted literal. Position
// listings add @line:column, counted from 1, and end with the EOF token.
struct TokenCase {
  std::string script;
  std::string tokens;
};

TEST(ActionScriptLexer, TokenListings) {
  // A point followed by a digit starts a number, so "a.5" is a name and .5 with no "." between
  // them, while "x.e3" is a name, a point and a name. A number takes only one point, which splits
  // 1.2.3 into 1.2 and .3. Bytes above 7F pass through unchanged inside strings.
  const TokenCase cases[] = {
      {"", ""},
      {"a.b", "IDENTIFIER(a) | \".\" | IDENTIFIER(b)"},
      {"a.5", "IDENTIFIER(a) | NUMERIC_LITERAL(.5)"},
      {"a . b", "IDENTIFIER(a) | \".\" | IDENTIFIER(b)"},
      // Numbers keep their text exactly.
      {".5", "NUMERIC_LITERAL(.5)"},
      {"5.", "NUMERIC_LITERAL(5.)"},
      {"5.e3", "NUMERIC_LITERAL(5.e3)"},
      {"1e5", "NUMERIC_LITERAL(1e5)"},
      {"1E+5", "NUMERIC_LITERAL(1E+5)"},
      {"2.5e-3", "NUMERIC_LITERAL(2.5e-3)"},
      {".5E7", "NUMERIC_LITERAL(.5E7)"},
      {"0", "NUMERIC_LITERAL(0)"},
      {"00", "NUMERIC_LITERAL(00)"},
      {"09", "NUMERIC_LITERAL(09)"},
      {"0x0", "NUMERIC_LITERAL(0x0)"},
      {"0XaF", "NUMERIC_LITERAL(0XaF)"},
      {"0x1F.8", "NUMERIC_LITERAL(0x1F.8)"},
      {"0xE5", "NUMERIC_LITERAL(0xE5)"},
      {"1234567890", "NUMERIC_LITERAL(1234567890)"},
      {"1.2.3", "NUMERIC_LITERAL(1.2) | NUMERIC_LITERAL(.3)"},
      {"5.x", "NUMERIC_LITERAL(5.) | IDENTIFIER(x)"},
      {"x.e3", "IDENTIFIER(x) | \".\" | IDENTIFIER(e3)"},
      // Keywords are case-sensitive; a few words that look like keywords are plain names.
      {"If For ONCLIPEVENT Function",
       "IDENTIFIER(If) | IDENTIFIER(For) | IDENTIFIER(ONCLIPEVENT) | IDENTIFIER(Function)"},
      {"on in keyPress onClipEvent", "\"on\" | \"in\" | \"keyPress\" | \"onClipEvent\""},
      {"true false null this typeof void",
       "IDENTIFIER(true) | IDENTIFIER(false) | IDENTIFIER(null) | IDENTIFIER(this) | "
       "IDENTIFIER(typeof) | IDENTIFIER(void)"},
      {"$a _b c$1 ifx in2",
       "IDENTIFIER($a) | IDENTIFIER(_b) | IDENTIFIER(c$1) | IDENTIFIER(ifx) | IDENTIFIER(in2)"},
      {"function if else with while do for in onClipEvent on keyPress break continue return var "
       "instanceof delete new",
       "\"function\" | \"if\" | \"else\" | \"with\" | \"while\" | \"do\" | \"for\" | \"in\" | "
       "\"onClipEvent\" | \"on\" | \"keyPress\" | \"break\" | \"continue\" | \"return\" | \"var\" | "
       "\"instanceof\" | \"delete\" | \"new\""},
      {"{}()[];,?:.~",
       "\"{\" | \"}\" | \"(\" | \")\" | \"[\" | \"]\" | \";\" | \",\" | \"?\" | \":\" | \".\" | BIT_NOT(~)"},
      {"= += -= *= /= %= <<= >>= >>>= &= |= ^=",
       "ASSIGN(=) | ASSIGN_ADD(+=) | ASSIGN_SUB(-=) | ASSIGN_MUL(*=) | ASSIGN_DIV(/=) | "
       "ASSIGN_MOD(%=) | ASSIGN_LSL(<<=) | ASSIGN_ASR(>>=) | ASSIGN_LSR(>>>=) | ASSIGN_AND(&=) | "
       "ASSIGN_OR(|=) | ASSIGN_XOR(^=)"},
      {"|| && | ^ & == != < > <= >=",
       "LOGICAL_OR(||) | LOGICAL_AND(&&) | BIT_OR(|) | BIT_XOR(^) | BIT_AND(&) | EQ(==) | NE(!=) | "
       "LTHAN(<) | GTHAN(>) | LTE(<=) | GTE(>=)"},
      {"<< >>> >> + - * / % ++ -- ~ !",
       "LSL(<<) | LSR(>>>) | ASR(>>) | PLUS(+) | MINUS(-) | MULTIPLY(*) | DIVIDE(/) | MOD(%) | "
       "INC(++) | DEC(--) | BIT_NOT(~) | LOGICAL_NOT(!)"},
      // The longest operator wins.
      {">>>=", "ASSIGN_LSR(>>>=)"},
      {">>>>", "LSR(>>>) | GTHAN(>)"},
      {">>> ", "LSR(>>>)"},
      {"<<<=", "LSL(<<) | LTE(<=)"},
      {"a+++b", "IDENTIFIER(a) | INC(++) | PLUS(+) | IDENTIFIER(b)"},
      {"!==", "NE(!=) | ASSIGN(=)"},
      {"===", "EQ(==) | ASSIGN(=)"},
      {"a---b", "IDENTIFIER(a) | DEC(--) | MINUS(-) | IDENTIFIER(b)"},
      // There is no comment rule: the preprocessor has removed comments already.
      {"a//b", "IDENTIFIER(a) | DIVIDE(/) | DIVIDE(/) | IDENTIFIER(b)"},
      {"a/*b*/", "IDENTIFIER(a) | DIVIDE(/) | MULTIPLY(*) | IDENTIFIER(b) | MULTIPLY(*) | DIVIDE(/)"},
      // Strings keep their quotes and escapes as written.
      {"\"a b\"", "STRING_LITERAL(\"a b\")"},
      {"'a b'", "QUOTED_LITERAL('a b')"},
      {"\"\"''", "STRING_LITERAL(\"\") | QUOTED_LITERAL('')"},
      {"\"it's\" 'say \"hi\"'", "STRING_LITERAL(\"it's\") | QUOTED_LITERAL('say \"hi\"')"},
      {"\"a\tb\"", "STRING_LITERAL(\"a\tb\")"},
      {"\"\xc8\"", "STRING_LITERAL(\"\xc8\")"},
      {"'\x80\xff'", "QUOTED_LITERAL('\x80\xff')"},
      {"\"a\\\"b\"", "STRING_LITERAL(\"a\\\"b\")"},
      {"'a\\'b'", "QUOTED_LITERAL('a\\'b')"},
      {"\"\\n\\r\\t\\b\\f\\\\\\'\"", "STRING_LITERAL(\"\\n\\r\\t\\b\\f\\\\\\'\")"},
      {"\"\\uuu0041\"", "STRING_LITERAL(\"\\uuu0041\")"},
      {"\"\\101\"", "STRING_LITERAL(\"\\101\")"},
      {"\"\\1011\"", "STRING_LITERAL(\"\\1011\")"},
      {"\"\\477\"", "STRING_LITERAL(\"\\477\")"},
      {"\"\\0\"", "STRING_LITERAL(\"\\0\")"},
      {"\"//\"", "STRING_LITERAL(\"//\")"},
      // Whitespace of every kind separates tokens and is never delivered.
      {" \t\f\r\n\r\na \n", "IDENTIFIER(a)"},
  };
  for (const TokenCase& c : cases) {
    SCOPED_TRACE(c.script);
    // Caught for each case, so that one script the lexer refuses is reported as a failure and the
    // remaining ones still run.
    try {
      EXPECT_EQ(tokenListing(c.script), c.tokens);
    } catch (const antlr::ANTLRException& e) {
      ADD_FAILURE() << "lexer error: " << e.toString();
    }
  }
}

TEST(ActionScriptLexer, TokenPositions) {
  // Tokens are placed at their first character and EOF one past the last. In " \t \tx" the first
  // tab moves from column 2 to 9, the space to 10 and the second tab to 17, where x stands. In the
  // string case the closing quote lands on 9 after the tab, the space on 10 and x on 11.
  const TokenCase cases[] = {
      {"", "EOF@1:1"},
      {"ab cd", "IDENTIFIER(ab)@1:1 | IDENTIFIER(cd)@1:4 | EOF@1:6"},
      {"a\n\n  b", "IDENTIFIER(a)@1:1 | IDENTIFIER(b)@3:3 | EOF@3:4"},
      // Tabs advance to the next column of the form 8k + 1.
      {"\tx", "IDENTIFIER(x)@1:9 | EOF@1:10"},
      {"ab\tc", "IDENTIFIER(ab)@1:1 | IDENTIFIER(c)@1:9 | EOF@1:10"},
      {"abcdefgh\tc", "IDENTIFIER(abcdefgh)@1:1 | IDENTIFIER(c)@1:17 | EOF@1:18"},
      {" \t \tx", "IDENTIFIER(x)@1:17 | EOF@1:18"},
      // CR LF is one line end, LF CR two, a lone CR one.
      {"a\r\nb", "IDENTIFIER(a)@1:1 | IDENTIFIER(b)@2:1 | EOF@2:2"},
      {"a\n\rb", "IDENTIFIER(a)@1:1 | IDENTIFIER(b)@3:1 | EOF@3:2"},
      {"a\rb", "IDENTIFIER(a)@1:1 | IDENTIFIER(b)@2:1 | EOF@2:2"},
      // A tab inside a string moves the column of what follows too.
      {"\"\t\" x", "STRING_LITERAL(\"\t\")@1:1 | IDENTIFIER(x)@1:11 | EOF@1:12"},
      {"x=>>>=1;",
       "IDENTIFIER(x)@1:1 | ASSIGN(=)@1:2 | ASSIGN_LSR(>>>=)@1:3 | NUMERIC_LITERAL(1)@1:7 | "
       "\";\"@1:8 | EOF@1:9"},
  };
  for (const TokenCase& c : cases) {
    SCOPED_TRACE(c.script);
    EXPECT_EQ(tokenPositions(c.script), c.tokens);
  }
}

// A parser looking ahead may ask for tokens past the end; the lexer must go on answering EOF
// rather than throw or run out.
TEST(ActionScriptLexer, EndOfInputRepeats) {
  // Declared before the lexer, which reads from it as tokens are asked for, so the stream outlives
  // its reader.
  std::istringstream input("x");
  ActionScriptLexer lexer(input);
  EXPECT_EQ(lexer.nextToken()->getType(), ActionScriptTokenTypes::IDENTIFIER);
  for (int i = 0; i < 3; ++i) {
    EXPECT_EQ(lexer.nextToken()->getType(), antlr::Token::EOF_TYPE);
  }
}

TEST(ActionScriptLexer, TokenNamesCoverEveryType) {
  std::istringstream input("");
  ActionScriptLexer lexer(input);
  // Built only because it carries the table of names; no token is ever read from the empty input.
  ActionScriptParser parser(lexer);
  // Types run from 0 to 85, hence 86 entries. An assertion, because the names below are looked up
  // by index and a shorter table would not have them all.
  ASSERT_EQ(parser.getNumTokens(), 86);
  // ANTLR gives grammar tokens the numbers from 4 up and keeps those below for itself; numbers
  // without a token get a placeholder such as "<0>". The samples reach from the first grammar
  // token to the last, so one added or removed between them shifts a name and fails here.
  EXPECT_STREQ(parser.getTokenName(0), "<0>");
  EXPECT_STREQ(parser.getTokenName(1), "EOF");
  EXPECT_STREQ(parser.getTokenName(2), "<2>");
  EXPECT_STREQ(parser.getTokenName(3), "NULL_TREE_LOOKAHEAD");
  EXPECT_STREQ(parser.getTokenName(4), "\"{\"");
  EXPECT_STREQ(parser.getTokenName(6), "IDENTIFIER");
  EXPECT_STREQ(parser.getTokenName(37), "ASSIGN_XOR");
  EXPECT_STREQ(parser.getTokenName(51), "\"instanceof\"");
  EXPECT_STREQ(parser.getTokenName(67), "\".\"");
  EXPECT_STREQ(parser.getTokenName(71), "QUOTED_LITERAL");
  EXPECT_STREQ(parser.getTokenName(81), "ALTERNATE");
  EXPECT_STREQ(parser.getTokenName(85), "EXPONENT");
}

// The numbers the code generator relies on.
TEST(ActionScriptLexer, TokenTypeNumbers) {
  // Compared with literal numbers on purpose: a changed grammar can renumber its tokens while
  // every use by name still compiles.
  EXPECT_EQ(ActionScriptTokenTypes::IDENTIFIER, 6);
  EXPECT_EQ(ActionScriptTokenTypes::LITERAL_function, 5);
  EXPECT_EQ(ActionScriptTokenTypes::LITERAL_var, 25);
  // Only the ends of the run are checked. From 26 to 37 there is room for exactly the twelve
  // assignment operators of the listings above.
  EXPECT_EQ(ActionScriptTokenTypes::ASSIGN, 26);
  EXPECT_EQ(ActionScriptTokenTypes::ASSIGN_XOR, 37);
  // Here too the ends bound a run: 40 to 50 holds the eleven logical, bitwise and comparison
  // operators. With instanceof at 51, the twelve places from 52 to 63 are left for the shift,
  // arithmetic and unary ones, LOGICAL_NOT being the last.
  EXPECT_EQ(ActionScriptTokenTypes::LOGICAL_OR, 40);
  EXPECT_EQ(ActionScriptTokenTypes::GTE, 50);
  EXPECT_EQ(ActionScriptTokenTypes::LITERAL_instanceof, 51);
  EXPECT_EQ(ActionScriptTokenTypes::LOGICAL_NOT, 63);
  EXPECT_EQ(ActionScriptTokenTypes::LITERAL_delete, 64);
  EXPECT_EQ(ActionScriptTokenTypes::LITERAL_new, 68);
  EXPECT_EQ(ActionScriptTokenTypes::NUMERIC_LITERAL, 69);
  EXPECT_EQ(ActionScriptTokenTypes::QUOTED_LITERAL, 71);
  EXPECT_EQ(ActionScriptTokenTypes::ALTERNATE, 81);
  EXPECT_EQ(ActionScriptTokenTypes::EXPONENT, 85);
}

// The position is that of the character the lexer could not accept, which may lie well inside a
// token, not that of the token's start.
struct LexErrorCase {
  std::string script;
  int line;
  int column;
  std::string message;  // empty: not checked
};

TEST(ActionScriptLexer, ErrorsCarryThePositionOfTheBadCharacter) {
  const LexErrorCase cases[] = {
      {"a\\b", 1, 2, "unexpected char: '\\'"},
      {"x # y", 1, 3, "unexpected char: '#'"},
      {"@", 1, 1, "unexpected char: '@'"},
      {"`", 1, 1, "unexpected char: '`'"},
      {"\n  \x01", 2, 3, ""},
      {std::string("a ") + '\0', 1, 3, ""},
      {"\x02", 1, 1, ""},
      {"\x7f", 1, 1, ""},
      {"x\xc8", 1, 2, ""},
      {"\xff", 1, 1, ""},
      {"1ex", 1, 3, ""},
      {"1e", 1, 3, ""},
      {"1e+", 1, 4, ""},
      {"0x", 1, 3, ""},
      {"0xg", 1, 3, ""},
      {"\"abc", 1, 5, ""},
      {"'abc", 1, 5, ""},
      {"\"ab\ncd\"", 1, 4, ""},
      {"\"ab\rcd\"", 1, 4, ""},
      {"\"\\q\"", 1, 3, ""},
      {"\"\\u12g4\"", 1, 6, ""},
      {"\"\\u\"", 1, 4, ""},
      {"\"a\\", 1, 4, ""},
  };
  for (const LexErrorCase& c : cases) {
    SCOPED_TRACE(c.script);
    std::istringstream input(c.script);
    ActionScriptLexer lexer(input);
    try {
      // The error comes only when the bad character is reached: "x # y" first delivers x and
      // throws on the next call. So tokens are pulled until the end, and their values do not
      // matter.
      while (lexer.nextToken()->getType() != antlr::Token::EOF_TYPE) {
      }
      // Reached only if the whole script was accepted, which is a failure for every case here.
      ADD_FAILURE() << "no error";
    } catch (const antlr::TokenStreamRecognitionException& e) {
      // ANTLR wraps a lexer's recognition error in this type and passes its position on. An
      // exception of another kind is not caught here and would end the test as a failure.
      EXPECT_EQ(e.getLine(), c.line);
      EXPECT_EQ(e.getColumn(), c.column);
      if (!c.message.empty()) {
        EXPECT_EQ(e.getMessage(), c.message);
      }
    }
  }
}

}  // namespace
}  // namespace quillora
