#include <gtest/gtest.h>

#include <antlr/RecognitionException.hpp>
#include <antlr/TokenStreamRecognitionException.hpp>
#include <sstream>
#include <string>
#include <vector>

#include "ascompiler/PreprocessorLexer.hpp"

namespace quillora {
namespace {

using T = PreprocessorTokenTypes;

struct Lexed {
  int type;
  std::string text;
  int line;
  int column;
};

// Every token up to and including the end-of-input token.
std::vector<Lexed> lex(const std::string& source) {
  std::istringstream input(source);
  PreprocessorLexer lexer(input);
  std::vector<Lexed> tokens;
  for (;;) {
    antlr::RefToken token = lexer.nextToken();
    tokens.push_back({token->getType(), token->getText(), token->getLine(), token->getColumn()});
    if (token->getType() == antlr::Token::EOF_TYPE || tokens.size() > 10000) return tokens;
  }
}

std::vector<std::pair<int, std::string>> typesAndTexts(const std::string& source) {
  std::vector<std::pair<int, std::string>> result;
  for (const Lexed& token : lex(source))
    if (token.type != antlr::Token::EOF_TYPE) result.emplace_back(token.type, token.text);
  return result;
}

TEST(PreprocessorLexer, TokenNumbersAreTheFixedOnes) {
  // Both lexers' numbering is fixed by the committed vocabularies, not by rule order.
  EXPECT_EQ(T::PP_INCLUDE, 4);
  EXPECT_EQ(T::PP_ENDIF, 9);
  EXPECT_EQ(T::LPAREN, 10);
  EXPECT_EQ(T::ASSIGN, 20);
  EXPECT_EQ(T::ASSIGN_XOR, 31);
  EXPECT_EQ(T::LOGICAL_AND, 32);
  EXPECT_EQ(T::BIT_NOT, 44);
  EXPECT_EQ(T::DEC, 54);
  EXPECT_EQ(T::WS, 55);
  EXPECT_EQ(T::NEWLINE, 56);
  EXPECT_EQ(T::STRING_LITERAL, 57);
  EXPECT_EQ(T::IDENTIFIER, 59);
  EXPECT_EQ(T::ESC, 60);
  EXPECT_EQ(T::EXPONENT, 62);
  EXPECT_EQ(T::NUMERIC_LITERAL, 63);
  EXPECT_EQ(T::SL_COMMENT, 64);
  EXPECT_EQ(T::ML_COMMENT, 65);
}

struct TokenCase {
  const char* source;
  std::vector<std::pair<int, std::string>> tokens;
};

TEST(PreprocessorLexer, CutsTextIntoTokens) {
  const TokenCase cases[] = {
      {"#include", {{T::PP_INCLUDE, "#include"}}},
      {"#define", {{T::PP_DEFINE, "#define"}}},
      {"#ifdef", {{T::PP_IFDEF, "#ifdef"}}},
      {"#ifndef", {{T::PP_IFNDEF, "#ifndef"}}},
      {"#else", {{T::PP_ELSE, "#else"}}},
      {"#endif", {{T::PP_ENDIF, "#endif"}}},
      {"#ifdefX", {{T::PP_IFDEF, "#ifdef"}, {T::IDENTIFIER, "X"}}},
      {"()[]{};,?:~",
       {{T::LPAREN, "("},
        {T::RPAREN, ")"},
        {T::LBRACKET, "["},
        {T::RBRACKET, "]"},
        {T::LCURLY, "{"},
        {T::RCURLY, "}"},
        {T::SEMI, ";"},
        {T::COMMA, ","},
        {T::SELECT, "?"},
        {T::ALTERNATE, ":"},
        {T::BIT_NOT, "~"}}},
      {">>>=", {{T::ASSIGN_LSR, ">>>="}}},
      {">>> ", {{T::LSR, ">>>"}, {T::WS, " "}}},
      {">>>>", {{T::LSR, ">>>"}, {T::GTHAN, ">"}}},
      {">>=>=>>", {{T::ASSIGN_ASR, ">>="}, {T::GTE, ">="}, {T::ASR, ">>"}}},
      {"<<=<<<=<", {{T::ASSIGN_LSL, "<<="}, {T::LSL, "<<"}, {T::LTE, "<="}, {T::LTHAN, "<"}}},
      {"!==", {{T::NE, "!="}, {T::ASSIGN, "="}}},
      {"+=-=*=/=%=&=|=^=",
       {{T::ASSIGN_ADD, "+="},
        {T::ASSIGN_SUB, "-="},
        {T::ASSIGN_MUL, "*="},
        {T::ASSIGN_DIV, "/="},
        {T::ASSIGN_MOD, "%="},
        {T::ASSIGN_AND, "&="},
        {T::ASSIGN_OR, "|="},
        {T::ASSIGN_XOR, "^="}}},
      {"&&||!==&|^",
       {{T::LOGICAL_AND, "&&"},
        {T::LOGICAL_OR, "||"},
        {T::NE, "!="},
        {T::ASSIGN, "="},
        {T::BIT_AND, "&"},
        {T::BIT_OR, "|"},
        {T::BIT_XOR, "^"}}},
      {"a+++b", {{T::IDENTIFIER, "a"}, {T::INC, "++"}, {T::PLUS, "+"}, {T::IDENTIFIER, "b"}}},
      {"--- */%",
       {{T::DEC, "--"}, {T::MINUS, "-"}, {T::WS, " "}, {T::MULTIPLY, "*"}, {T::DIVIDE, "/"}, {T::MOD, "%"}}},
      {" \t\f", {{T::WS, " "}, {T::WS, "\t"}, {T::WS, "\f"}}},
      {"\r\n\n\r", {{T::NEWLINE, "\r\n"}, {T::NEWLINE, "\n"}, {T::NEWLINE, "\r"}}},
      // Member access: the dot alone is a number token; a dot before digits is a number.
      {"a.b", {{T::IDENTIFIER, "a"}, {T::NUMERIC_LITERAL, "."}, {T::IDENTIFIER, "b"}}},
      {"a.5", {{T::IDENTIFIER, "a"}, {T::NUMERIC_LITERAL, ".5"}}},
      {"$_a9 If", {{T::IDENTIFIER, "$_a9"}, {T::WS, " "}, {T::IDENTIFIER, "If"}}},
      {"\"a//b\" '\"'", {{T::STRING_LITERAL, "\"a//b\""}, {T::WS, " "}, {T::QUOTED_LITERAL, "'\"'"}}},
      {"\"#define X\"", {{T::STRING_LITERAL, "\"#define X\""}}},
      {"\"\\n\\r\\t\\b\\f\\\"\\'\\\\\"", {{T::STRING_LITERAL, "\"\\n\\r\\t\\b\\f\\\"\\'\\\\\""}}},
      {"\"\\uuu0041\"", {{T::STRING_LITERAL, "\"\\uuu0041\""}}},
      {"'\\101\\1011\\47\\477'", {{T::QUOTED_LITERAL, "'\\101\\1011\\47\\477'"}}},
      {"\"\t\xc8\"", {{T::STRING_LITERAL, "\"\t\xc8\""}}},
      {"// a \xff\r\nx", {{T::SL_COMMENT, "// a \xff\r\n"}, {T::IDENTIFIER, "x"}}},
      {"//", {{T::SL_COMMENT, "//"}}},
      {"/* a \xff\n * b **/x", {{T::ML_COMMENT, "/* a \xff\n * b **/"}, {T::IDENTIFIER, "x"}}},
      {"a/**/b", {{T::IDENTIFIER, "a"}, {T::ML_COMMENT, "/**/"}, {T::IDENTIFIER, "b"}}},
  };
  for (const TokenCase& c : cases) EXPECT_EQ(typesAndTexts(c.source), c.tokens) << c.source;
}

TEST(PreprocessorLexer, NumbersKeepTheirTextWhole) {
  for (const char* number : {".5", "5.", "5.e3", "1e5", "1E+5", "2e-7", "0", "00", "09", "0x0", "0XaF",
                             "0x1F.8", "0xE5", ".5e1", "12.75"}) {
    const auto tokens = typesAndTexts(number);
    ASSERT_EQ(tokens.size(), 1u) << number;
    EXPECT_EQ(tokens[0].first, T::NUMERIC_LITERAL) << number;
    EXPECT_EQ(tokens[0].second, number);
  }
  // A dot after a number and then a word: the number takes the dot.
  EXPECT_EQ(typesAndTexts("5.x"),
            (std::vector<std::pair<int, std::string>>{{T::NUMERIC_LITERAL, "5."}, {T::IDENTIFIER, "x"}}));
}

TEST(PreprocessorLexer, RejectsWhatNoFormAllows) {
  for (const char* source : {
           "#if x",       // number sign with letters that begin no directive
           "#Ifdef",      // directive words are case-sensitive
           "#includ",     // misspelt after its distinguishing letters
           "#",           // number sign at the end
           "a\\b",        // backslash outside a string
           "\x01",        // below the character vocabulary
           "x = \xc8;",   // high byte outside strings and comments
           "\"abc",       // string reaching the end
           "\"ab\ncd\"",  // string reaching a line end
           "'ab\r'",      // quoted string reaching a line end
           "\"\\q\"",     // undefined escape
           "\"\\u12\"",   // too few hexadecimal digits
           "/* open",     // block comment never closed
           "1e",          // exponent without digit
           "1else",       // a number directly followed by a word beginning with e
           "0x",          // hexadecimal prefix without digit
           "0xg",
       }) {
    EXPECT_THROW(lex(source), antlr::TokenStreamRecognitionException) << source;
  }
}

TEST(PreprocessorLexer, CountsLinesAndColumns) {
  // CR LF is one line end, LF then CR two; a tab moves to the next of 1, 9, 17, ...
  const auto tokens = lex("a\r\nb\n\rc\td\t\te\n ab\tf");
  struct Where {
    const char* text;
    int line;
    int column;
  };
  const Where expected[] = {{"a", 1, 1}, {"b", 2, 1}, {"c", 4, 1}, {"d", 4, 9}, {"e", 4, 25}, {"f", 5, 9}};
  for (const Where& where : expected) {
    bool found = false;
    for (const Lexed& token : tokens) {
      if (token.type != T::IDENTIFIER || token.text != where.text) continue;
      found = true;
      EXPECT_EQ(token.line, where.line) << where.text;
      EXPECT_EQ(token.column, where.column) << where.text;
    }
    EXPECT_TRUE(found) << where.text;
  }
}

TEST(PreprocessorLexer, CommentsAdvanceLinesAsTheyEnd) {
  // A block comment counts each of its line ends once; a line comment always ends its
  // line, also at the end of the input.
  auto tokens = lex("/* 1\r\n2\r3\n4 */x");
  ASSERT_EQ(tokens.size(), 3u);
  EXPECT_EQ(tokens[1].line, 4);
  EXPECT_EQ(tokens[1].column, 5);

  tokens = lex("x // end");
  ASSERT_EQ(tokens.size(), 4u);
  EXPECT_EQ(tokens[2].type, T::SL_COMMENT);
  EXPECT_EQ(tokens[2].line, 1);
  EXPECT_EQ(tokens[3].type, antlr::Token::EOF_TYPE);
  EXPECT_EQ(tokens[3].line, 2);
}

TEST(PreprocessorLexer, EmptyInputGivesTheEndAtOnce) {
  const auto tokens = lex("");
  ASSERT_EQ(tokens.size(), 1u);
  EXPECT_EQ(tokens[0].type, antlr::Token::EOF_TYPE);
  EXPECT_EQ(tokens[0].text, "");
}

}  // namespace
}  // namespace quillora
