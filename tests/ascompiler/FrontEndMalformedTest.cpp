// Broken scripts through the whole front end (preprocessor, lexer, parser), as the fuzz
// target drives it: each must end in the error fields, never in a crash or a hang.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "ascompiler/ActionScriptCompiler.h"

namespace quillora {
namespace {

// A count of 0 gives the empty string; repeat("(", 3) gives "(((".
std::string repeat(const std::string& piece, size_t count) {
  std::string text;
  for (size_t i = 0; i < count; ++i) text += piece;
  return text;
}

// The source is a std::string because some inputs are built with repeat. The code is the exact
// errorCode() expected: in this table 2 goes with text that breaks while tokens or directives are
// being read, 4 with tokens in an order the grammar refuses and with includes that cannot be read.
struct MalformedCase {
  const char* name;
  std::string source;
  int32_t code;
};

// The deep cases repeat an opening piece 100000 times. They must be refused with code 4 like an
// ordinary grammar error, so a parser that simply recursed that far would risk running out of
// stack here.
TEST(FrontEndMalformed, EveryBrokenScriptEndsInAnError) {
  const MalformedCase cases[] = {
      {"lone number sign", "#", 2},
      {"unknown directive", "#pragma once\n", 2},
      {"directive cut short", "#ifd", 2},
      {"define value without name", "#define 1\n", 4},
      {"missing include", "#include \"../../no/such/file.as\"\n", 4},
      {"include of a folder", "#include \"..\"\n", 4},
      {"unterminated string", "s = \"abc", 2},
      {"string over a line end", "s = 'abc\ndef';\n", 2},
      {"unterminated comment", "x = 1; /* open", 2},
      {"bad escape", "s = \"\\x41\";\n", 2},
      {"short unicode escape", "s = \"\\u004\";\n", 2},
      {"control byte", std::string("x = 1;\x02\n"), 2},
      {"high byte outside strings", "x\xe9 = 1;\n", 2},
      {"exponent without digits", "x = 1e+;\n", 2},
      {"hex prefix alone", "x = 0x;\n", 2},
      {"joined by a vanished directive", "x = 2#endife;\n", 2},
      {"missing semicolon", "x = 1", 4},
      {"missing operand", "x = * 2;\n", 4},
      {"assignment where a value is wanted", "f(a = 1);\n", 4},
      {"unclosed call", "f(1, 2;\n", 4},
      {"unclosed block", "if (a) { b();\n", 4},
      {"prefix increment twice", "++x++;\n", 4},
      {"var in for..in", "for (var k in o) x();\n", 4},
      {"only an operator", "+", 4},
      {"deep parentheses", "x = " + repeat("(", 100000) + "1" + repeat(")", 100000) + ";\n", 4},
      {"deep unclosed parentheses", repeat("(", 100000), 4},
      {"deep unary minus", "x = " + repeat("-", 100000) + "1;\n", 4},
      {"deep blocks", repeat("{", 100000), 4},
      {"deep arrays", "x = " + repeat("[", 100000) + ";\n", 4},
      {"deep if chain", repeat("if (a) ", 100000) + "x();\n", 4},
  };
  for (const MalformedCase& c : cases) {
    SCOPED_TRACE(c.name);
    // A new compiler for each case, so that error fields left by one script cannot satisfy the
    // checks of the next.
    ActionScriptCompiler compiler;
    EXPECT_FALSE(compiler.compile(c.source.c_str()));
    EXPECT_EQ(compiler.errorCode(), c.code);
    EXPECT_STRNE(compiler.errorMessage(), "");
    EXPECT_STRNE(compiler.errorFile(), "");
    EXPECT_GE(compiler.errorLine(), 0);
  }
}

// The counterpart of the deep cases above: 50 parentheses, 12 blocks and 50 chained ifs must pass.
// Lowering a nesting limit below these depths fails here.
TEST(FrontEndMalformed, NestingWithinTheLimitStillCompiles) {
  // Reasonable depth must keep working while runaway depth is refused.
  for (const std::string& source : {
           "x = " + repeat("(", 50) + "1" + repeat(")", 50) + ";\n",
           repeat("{ ", 12) + "x = 1;" + repeat(" }", 12) + "\n",
           repeat("if (a) ", 50) + "x();\n",
       }) {
    ActionScriptCompiler compiler;
    EXPECT_TRUE(compiler.compile(source.c_str())) << compiler.errorMessage();
  }
}

TEST(FrontEndMalformed, FuzzSeedsRunThroughTheFrontEnd) {
  // The fuzz target's seed scripts, so that ordinary test runs cover the same paths.
  const auto corpus = std::filesystem::path(QUILLORA_TESTS_FOLDER) / "fuzz" / "corpus";
  // Stops the test at once, since the directory_iterator below would throw on a missing folder.
  ASSERT_TRUE(std::filesystem::is_directory(corpus)) << corpus;
  int seeds = 0;
  for (const auto& entry : std::filesystem::directory_iterator(corpus)) {
    // Binary mode keeps the seed's bytes as stored, with no line-end translation.
    std::ifstream file(entry.path(), std::ios::binary);
    const std::string text{std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
    ActionScriptCompiler compiler;
    // Passed as a C string, so a seed holding a zero byte is compiled only up to that byte.
    auto root = compiler.compile(text.c_str());
    // Seeds may be valid or broken, so either outcome passes. What fails is an empty result with
    // error code 0, a refusal without a reason.
    EXPECT_TRUE(root || compiler.errorCode() != 0) << entry.path();
    ++seeds;
  }
  // With an empty folder the loop would check nothing and the test would still pass.
  EXPECT_GT(seeds, 0);
}

}  // namespace
}  // namespace quillora
