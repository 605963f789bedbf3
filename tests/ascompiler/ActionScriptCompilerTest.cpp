/*
 * Drives the compiler the way its callers do and checks both halves of its work. A script is
 * preprocessed, lexed and parsed into a tree; generate then turns the tree into bytes that
 * copyCode hands out. compile reports failure by returning no tree, and the details stay in the
 * compiler object, so the tests read the error accessors right after the failing call. The last
 * tests cover the one-call compileActionScript and the one-frame movie that wraps finished
 * actions, including reading the actions back out of it.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "ascompiler/ActionScriptCompiler.h"
#include "ascompiler/CompileActionScript.h"
#include "support/TestSupport.h"

namespace quillora {
namespace {

namespace fs = std::filesystem;

// A single top-level if statement, so its tree has exactly one child under the root. It ends in a
// brace and complete statements, which lets it compile without a semicolon error.
const char* const clickTagScript =
    "if (_root.clickTAG.substr(0, 5) == \"http:\") {\n"
    "  getURL(_root.clickTAG, \"_blank\");\n"
    "}\n";

// The whole error state after a failed compile. In these tests code 4 goes with preprocessor and
// syntax errors and code 2 with lexical ones. Lines and columns count from 1; 0 means that no
// source position is known.
struct ExpectedError {
  int32_t code;
  std::string message;
  // "Main" stands for the text passed to compile; an error inside an included file gives that
  // file's path instead.
  std::string file;
  int32_t line;
  int32_t column;
  std::string lineText;
};

// Reads the state left in the compiler, so it must run before another failing compile replaces it.
void expectError(const IActionScriptCompiler& compiler, const ExpectedError& expected) {
  EXPECT_EQ(compiler.errorCode(), expected.code);
  EXPECT_EQ(std::string(compiler.errorMessage()), expected.message);
  EXPECT_EQ(std::string(compiler.errorFile()), expected.file);
  EXPECT_EQ(compiler.errorLine(), expected.line);
  EXPECT_EQ(compiler.errorColumn(), expected.column);
  EXPECT_EQ(std::string(compiler.errorLineText()), expected.lineText);
}

TEST(ActionScriptCompiler, CompilesAScriptIntoATree) {
  auto compiler = createActionScriptCompiler();
  ASSERT_TRUE(compiler);
  auto root = compiler->compile(clickTagScript);
  ASSERT_TRUE(root);
  EXPECT_EQ(root->getChildCount(), 1u);
  EXPECT_EQ(compiler->errorCode(), 0);
  EXPECT_EQ(std::string(compiler->errorMessage()), "");
  EXPECT_EQ(std::string(compiler->errorLineText()), "");
}

// Null counts as empty text. A missing tree is therefore not proof of an error.
TEST(ActionScriptCompiler, NullOrEmptyTextGivesNoTreeAndNoError) {
  ActionScriptCompiler compiler;
  EXPECT_FALSE(compiler.compile(nullptr));
  EXPECT_FALSE(compiler.compile(""));
  EXPECT_EQ(compiler.errorCode(), 0);
  EXPECT_TRUE(compiler.lineNumbers().empty());
}

TEST(ActionScriptCompiler, ReportsAMissingIncludeAtItsOperand) {
  ActionScriptCompiler compiler;
  EXPECT_FALSE(compiler.compile("#include \"x.as\"\n"));
  // The message keeps the runtime's position prefix in front of the preprocessor's text.
  expectError(compiler, {4, "Main:1:10: Could not find file: \"x.as\"", "Main", 1, 10, "#include \"x.as\""});

  EXPECT_FALSE(compiler.compile("a = 1;\nb = 2;\r\n\t#include \"lib/x.as\" // here\n"));
  expectError(compiler, {4, "Main:3:18: Could not find file: \"lib/x.as\"", "Main", 3, 18,
                         "\t#include \"lib/x.as\" // here"});
}

TEST(ActionScriptCompiler, ReportsAnUnsupportedDefineValue) {
  ActionScriptCompiler compiler;
  // The column is that of the value, not the directive: "#define " fills columns 1 to 8, so the 5
  // is at 9.
  EXPECT_FALSE(compiler.compile("x = 1;\n#define 5\n"));
  expectError(compiler, {4, "Main:2:9: Unsupported value for #define: 5", "Main", 2, 9, "#define 5"});
}

TEST(ActionScriptCompiler, ReportsIncludeCyclesAsErrors) {
  const fs::path folder = test::scratchFolder();
  // The temporary stream is destroyed at the end of the statement, which flushes and closes the
  // file before the compiler opens it.
  std::ofstream(folder / "loop.as") << "#include \"loop.as\"\n";
  ActionScriptCompiler compiler;
  compiler.addIncludePath(folder.string().c_str());
  EXPECT_FALSE(compiler.compile("#include \"loop.as\"\n"));
  EXPECT_EQ(compiler.errorCode(), 4);
  EXPECT_NE(std::string(compiler.errorMessage()).find("Includes nested too deeply: \"loop.as\""),
            std::string::npos);
  // The limit is hit while the file includes itself, so the error names loop.as and not the script
  // that started the chain.
  EXPECT_EQ(std::string(compiler.errorFile()), (folder / "loop.as").string());
  EXPECT_EQ(compiler.errorLine(), 1);
}

TEST(ActionScriptCompiler, MapsSyntaxErrorsToTheirSourceLine) {
  ActionScriptCompiler compiler;
  EXPECT_FALSE(compiler.compile("a = 1;\nb = 2;\nc = ;\n"));
  EXPECT_EQ(compiler.errorCode(), 4);
  EXPECT_EQ(std::string(compiler.errorFile()), "Main");
  EXPECT_EQ(compiler.errorLine(), 3);
  // In "c = ;" the semicolon at column 5 is the token the parser could not use, where a value had
  // to stand.
  EXPECT_EQ(compiler.errorColumn(), 5);
  EXPECT_EQ(std::string(compiler.errorLineText()), "c = ;");
  EXPECT_NE(std::string(compiler.errorMessage()).find("unexpected token: ;"), std::string::npos)
      << compiler.errorMessage();

  // Lines dropped by the preprocessor and comments keep the source numbering.
  EXPECT_FALSE(compiler.compile("#ifdef NO\nskipped;\n#endif\n/* a\n b */ x = ;\n"));
  EXPECT_EQ(compiler.errorLine(), 5);
  EXPECT_EQ(std::string(compiler.errorLineText()), " x = ;");
}

TEST(ActionScriptCompiler, MapsErrorsInIncludedFilesToThatFile) {
  const fs::path folder = test::scratchFolder();
  std::ofstream(folder / "bad.as") << "ok = 1;\nbad = ;\n";
  ActionScriptCompiler compiler;
  compiler.addIncludePath(folder.string().c_str());
  EXPECT_FALSE(compiler.compile("first = 1;\n#include \"bad.as\"\n"));
  EXPECT_EQ(compiler.errorCode(), 4);
  EXPECT_EQ(std::string(compiler.errorFile()), (folder / "bad.as").string());
  EXPECT_EQ(compiler.errorLine(), 2);
  EXPECT_EQ(std::string(compiler.errorLineText()), "bad = ;");
}

TEST(ActionScriptCompiler, AStatementNeedsItsSemicolon) {
  ActionScriptCompiler compiler;
  EXPECT_FALSE(compiler.compile("x = 1"));
  EXPECT_EQ(compiler.errorCode(), 4);
  EXPECT_NE(std::string(compiler.errorMessage()).find("unexpected end of file"), std::string::npos)
      << compiler.errorMessage();
  // The end of the input stands beyond the last output line: the line map has no entry.
  EXPECT_EQ(std::string(compiler.errorFile()), "Main");
  EXPECT_EQ(compiler.errorLine(), 0);
  EXPECT_EQ(std::string(compiler.errorLineText()), "No Line");
}

TEST(ActionScriptCompiler, ReportsLexicalErrorsAsStreamErrors) {
  const char* sources[] = {
      "a = \\1;\n",  // the preprocessor lexer refuses the backslash
      // The directive word vanishes and joins the number to the word: "1e" has no exponent
      // digits, which only the ActionScript lexer sees.
      "x = 1#endife;\n",
      "s = \"open;\n",  // unterminated string
      "/* never closed\n",
  };
  for (const char* source : sources) {
    SCOPED_TRACE(source);
    // A new compiler for each source: errors survive later compiles, so a shared one could pass a
    // case on the error of the case before.
    ActionScriptCompiler compiler;
    EXPECT_FALSE(compiler.compile(source));
    EXPECT_EQ(compiler.errorCode(), 2);
    EXPECT_NE(std::string(compiler.errorMessage()), "");
    EXPECT_EQ(std::string(compiler.errorFile()), "Main");
    EXPECT_EQ(compiler.errorLine(), 0);
    EXPECT_EQ(compiler.errorColumn(), 0);
    EXPECT_EQ(std::string(compiler.errorLineText()), "No Line");
  }
  ActionScriptCompiler compiler;
  EXPECT_FALSE(compiler.compile("a = \\1;"));
  // rfind with start position 0 can match only at the beginning, so this tests for a prefix.
  EXPECT_EQ(std::string(compiler.errorMessage()).rfind("unexpected char: ", 0), 0u)
      << compiler.errorMessage();
}

// Neither a successful compile nor an empty one clears the last error. Callers must judge a
// compile by the returned tree and read the error only after a failure.
TEST(ActionScriptCompiler, ErrorsOutliveLaterCompiles) {
  ActionScriptCompiler compiler;
  EXPECT_FALSE(compiler.compile("x = ;\n"));
  EXPECT_TRUE(compiler.compile("x = 1;\n"));
  EXPECT_FALSE(compiler.compile(""));
  EXPECT_EQ(compiler.errorCode(), 4);
  EXPECT_EQ(compiler.errorLine(), 1);
}

TEST(ActionScriptCompiler, EachCompileStartsClean) {
  ActionScriptCompiler compiler;
  EXPECT_TRUE(compiler.compile("#define DEBUG\nfirst = 1;\n"));
  EXPECT_EQ(compiler.defines().count("DEBUG"), 1u);
  EXPECT_TRUE(compiler.compile("#ifdef DEBUG\ndebugOnly = 1;\n#endif\nsecond = 2;\n"));
  // Defines do not carry over, so the second script's #ifdef block is dropped although the first
  // script defined DEBUG.
  EXPECT_EQ(compiler.defines().count("DEBUG"), 0u);
  // Dropped lines leave their line ends behind. The output still has four lines, and each maps to
  // the source line of the same number.
  EXPECT_EQ(compiler.preprocessedText(), " \n\n\nsecond = 2;\n");
  EXPECT_EQ(compiler.lineNumbers(), (std::vector<int32_t>{1, 2, 3, 4}));
}

TEST(ActionScriptCompiler, GeneratesNothingBeforeVersion5AndKeepsTheLastCode) {
  ActionScriptCompiler compiler;
  auto root = compiler.compile(clickTagScript);
  ASSERT_TRUE(root);
  const int32_t size = compiler.generate(root.get(), 6);
  ASSERT_GT(size, 0);
  // copyCode is given no length, so the buffer has to be sized from what generate returned.
  std::vector<uint8_t> first(static_cast<size_t>(size));
  compiler.copyCode(first.data());

  auto again = compiler.compile(clickTagScript);
  ASSERT_TRUE(again);
  EXPECT_EQ(compiler.generate(again.get(), 4), 0);
  // Room for the earlier code and a filler value in every byte: a wrong copy of the old code would
  // stay within the buffer and overwrite the first filler byte.
  std::vector<uint8_t> destination(first.size() + 1, 0xAA);
  // Nothing was generated, so nothing is handed out; the array of the last generate stays.
  EXPECT_EQ(compiler.copyCode(destination.data()), 0);
  EXPECT_EQ(destination[0], 0xAA);
}

// Empty and broken scripts give the same empty result; a caller of this function cannot tell them
// apart by it.
TEST(CompileActionScript, GivesNothingForEmptyOrBrokenScripts) {
  EXPECT_FALSE(compileActionScript("", 6));
  EXPECT_FALSE(compileActionScript("x = 1", 6));
  EXPECT_FALSE(compileActionScript("#include \"missing.as\"\n", 6));
  EXPECT_TRUE(compileActionScript(clickTagScript, 5));
  EXPECT_TRUE(compileActionScript(clickTagScript, 6));
}

struct MovieCase {
  // Counts the closing End action; 0 means no actions at all, not even that one.
  size_t actionBytes;
  std::string header;  // bytes 0 to the actions, in hex
};

TEST(CompileActionScript, CarriesActionsInAOneFrameMovie) {
  const std::string movieHeader = "46 57 53 06";
  const std::string frame = "78 00 05 5f 00 00 0f a0 00 00 0c 01 00";
  // The sizes straddle the limit of the short SWF tag header, whose six-bit length field keeps 63
  // to announce a separate four-byte length. So 62 is written as 3e in the header, while 63 gives
  // 3f followed by 3f 00 00 00. The file length before the frame data is the action bytes plus 57,
  // low byte first: 62 + 57 = 119, or 77 in hex.
  const MovieCase cases[] = {
      {0, movieHeader + " 39 00 00 00 " + frame + " 00 03"},
      {62, movieHeader + " 77 00 00 00 " + frame + " 3e 03"},
      {63, movieHeader + " 78 00 00 00 " + frame + " 3f 03 3f 00 00 00"},
  };
  for (const MovieCase& c : cases) {
    SCOPED_TRACE(c.actionBytes);
    // Stop actions closed by the End action.
    std::vector<uint8_t> actions(c.actionBytes, 0x07);
    // back() on an empty vector is undefined, hence the guard for the case without actions.
    if (!actions.empty()) actions.back() = 0x00;
    const std::vector<uint8_t> movie = oneFrameActionMovie(actions, 6);
    ASSERT_EQ(movie.size(), c.actionBytes + 57);
    const std::vector<uint8_t> expectedHeader = test::bytesFromHex(c.header);
    EXPECT_EQ(test::hex(std::vector<uint8_t>(movie.begin(), movie.begin() + expectedHeader.size())),
              c.header);
    EXPECT_EQ(std::vector<uint8_t>(movie.begin() + expectedHeader.size(),
                                   movie.begin() + expectedHeader.size() + actions.size()),
              actions);
    // The total does not depend on the header form, so the zeros at the end take up the
    // difference: 57 - 23 = 34 of them after a short header, 57 - 27 = 30 after a long one.
    for (size_t i = expectedHeader.size() + actions.size(); i < movie.size(); ++i)
      ASSERT_EQ(movie[i], 0) << i;

    std::unique_ptr<DoActionTag> tag = doActionFromMovie(movie);
    ASSERT_TRUE(tag);
    // Each action here is one byte and the End action is not listed, so 62 bytes read back as 61
    // actions. The empty case is separate because 0 - 1 would wrap around in size_t.
    EXPECT_EQ(tag->actions().size(), c.actionBytes == 0 ? 0u : c.actionBytes - 1);
  }
}

}  // namespace
}  // namespace quillora
