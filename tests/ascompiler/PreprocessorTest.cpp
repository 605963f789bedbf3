/*
 * Feeds short scripts to the ActionScript preprocessor and compares what comes out with exact
 * expected lines. The output is read as a line map, where each line has a source file, a line
 * number and a text, and in many tests the joined text is checked against the same map. Cases held
 * in memory cover directives, comments and line ends; the include tests first write files to a
 * scratch folder and make it the current directory, because relative lookups depend on it.
 * Failures are expected as ANTLR exceptions, whose type tells a preprocessor error from a lexer
 * error.
 */
#include <gtest/gtest.h>

#include <antlr/RecognitionException.hpp>
#include <antlr/TokenStreamRecognitionException.hpp>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "ascompiler/ActionScriptCompiler.h"
#include "support/TestSupport.h"

namespace quillora {
namespace {

namespace fs = std::filesystem;

// The defaulted equality compares file, line and text together, so a right text under a wrong line
// number still fails a vector comparison.
struct OutputLine {
  std::string file;
  int32_t line;
  std::string text;
  bool operator==(const OutputLine&) const = default;
};

// GoogleTest finds this operator by argument-dependent lookup, so it must stay in the namespace of
// OutputLine; without it a mismatch would be printed as raw bytes.
std::ostream& operator<<(std::ostream& out, const OutputLine& line) {
  return out << "(" << line.file << ", " << line.line << ", \"" << line.text << "\")";
}

// Zips the compiler's three parallel lists into one. The two size checks tie the file names and
// texts to the line numbers, whose count bounds the loop.
std::vector<OutputLine> lineMap(const ActionScriptCompiler& compiler) {
  std::vector<OutputLine> lines;
  EXPECT_EQ(compiler.lineFileNames().size(), compiler.lineNumbers().size());
  EXPECT_EQ(compiler.lineTexts().size(), compiler.lineNumbers().size());
  for (size_t i = 0; i < compiler.lineNumbers().size(); ++i)
    lines.push_back({compiler.lineFileNames()[i], compiler.lineNumbers()[i], compiler.lineTexts()[i]});
  return lines;
}

// The preprocessed text is exactly the line map's texts, each ended by one LF.
void expectTextMatchesMap(const ActionScriptCompiler& compiler) {
  // The lines a; and b; must give "a;\nb;\n", so the last line gets its LF even when the source
  // had none, and an empty map means an empty text.
  std::string joined;
  for (const std::string& text : compiler.lineTexts()) joined += text + "\n";
  EXPECT_EQ(compiler.preprocessedText(), joined);
}

// "Main" is the name under which the script's own lines and errors are reported, as the expected
// values below show. The stream ends with this call, while the results are read from the compiler
// afterwards.
void preprocess(ActionScriptCompiler& compiler, const std::string& source) {
  std::istringstream stream(source);
  compiler.preprocess(stream, "Main");
}

// Binary mode keeps CR LF as written on platforms that translate line ends. The temporary stream
// closes at the end of the statement, so the file is complete before a test includes it.
void writeFile(const fs::path& path, const std::string& text) {
  fs::create_directories(path.parent_path());
  std::ofstream(path, std::ios::binary) << text;
}

// Runs the test body with the scratch folder as the current directory, since "." is the
// default include directory.
class InFolder {
 public:
  // The old directory is saved in the initialiser, before the body changes it; the other way round
  // there would be nothing to return to.
  explicit InFolder(const fs::path& folder) : previous_(fs::current_path()) { fs::current_path(folder); }
  // The current directory belongs to the whole process, so it is put back here even when a test
  // leaves early through an exception.
  ~InFolder() { fs::current_path(previous_); }

 private:
  fs::path previous_;
};

struct PreprocessCase {
  const char* name;
  const char* source;
  std::vector<OutputLine> lines;
  std::vector<std::pair<std::string, std::string>> defines;
};

TEST(Preprocessor, ExpandsDirectivesLineByLine) {
  const PreprocessCase cases[] = {
      {"empty input", "", {}, {}},
      {"two statements, the last without a line end",
       "a = 1;\nb = 2;",
       {{"Main", 1, "a = 1;"}, {"Main", 2, "b = 2;"}},
       {}},
      {"defined section kept, else section dropped",
       "#define DEBUG\n#ifdef DEBUG\ntrace(1);\n#else\ntrace(2);\n#endif\n",
       {{"Main", 1, " "},
        {"Main", 2, " "},
        {"Main", 3, "trace(1);"},
        {"Main", 4, ""},
        {"Main", 5, ""},
        {"Main", 6, ""}},
       {{"DEBUG", ""}}},
      {"ifndef of a defined name",
       "#define DEBUG\n#ifndef DEBUG\ntrace(1);\n#else\ntrace(2);\n#endif\n",
       {{"Main", 1, " "},
        {"Main", 2, " "},
        {"Main", 3, ""},
        {"Main", 4, ""},
        {"Main", 5, "trace(2);"},
        {"Main", 6, ""}},
       {{"DEBUG", ""}}},
      {"sections do not nest: the inner directives reset the state",
       "#define D\n#ifdef U\n#ifdef D\n#endif\nx;\n#endif\n",
       {{"Main", 1, " "},
        {"Main", 2, " "},
        {"Main", 3, ""},
        {"Main", 4, ""},
        {"Main", 5, "x;"},
        {"Main", 6, ""}},
       {{"D", ""}}},
      {"else without ifdef switches output off",
       "#else\nx;\n#endif\ny;\n",
       {{"Main", 1, ""}, {"Main", 2, ""}, {"Main", 3, ""}, {"Main", 4, "y;"}},
       {}},
      {"a second identifier replaces the first", "#define A B\n", {{"Main", 1, "  "}}, {{"B", ""}}},
      {"a number ends the define; the minus sign stays",
       "#define X -1\n",
       {{"Main", 1, "  -"}},
       {{"X", "1"}}},
      {"a string stays and the name gets an empty value",
       "#define S \"s\"\n",
       {{"Main", 1, "  \"s\""}},
       {{"S", ""}}},
      {"the first value of a name is kept",
       "#define V 1\n#define V 2\n",
       {{"Main", 1, "  "}, {"Main", 2, "  "}},
       {{"V", "1"}}},
      {"a name-only define at the very end defines nothing", "#define Z", {{"Main", 1, " "}}, {}},
      {"a skipped section still defines",
       "#ifdef U\n#define Q 3\n#endif\n",
       {{"Main", 1, " "}, {"Main", 2, ""}, {"Main", 3, ""}},
       {{"Q", "3"}}},
      {"a pending ifdef waits over line ends for its name",
       "#ifdef\nU\nx;\n#endif\ny;\n",
       {{"Main", 1, ""}, {"Main", 2, ""}, {"Main", 3, ""}, {"Main", 4, ""}, {"Main", 5, "y;"}},
       {}},
      {"directive words inside strings and comments are text",
       "s = \"#define X\";\n// #define Y\n/* #ifdef Z */t;\n",
       {{"Main", 1, "s = \"#define X\";"}, {"Main", 2, ""}, {"Main", 3, ""}, {"Main", 3, "t;"}},
       {}},
      // A line comment ends its line; what stood before it opens the next output line,
      // and the comment itself leaves one blank.
      {"line comment", "x = 1; // one\ny = 2;\n", {{"Main", 1, ""}, {"Main", 2, "x = 1;  y = 2;"}}, {}},
      {"a line comment between two names keeps them apart",
       "a//c\nb\n",
       {{"Main", 1, ""}, {"Main", 2, "a b"}},
       {}},
      // A block comment emits empty lines up to its first line and none for the lines it
      // spans; the rest of its last line comes with that line's number.
      {"block comment over lines",
       "a;\nb;\n/*\n\n*/c;\n",
       {{"Main", 1, "a;"}, {"Main", 2, "b;"}, {"Main", 3, ""}, {"Main", 5, "c;"}},
       {}},
      {"a block comment between two names keeps them apart",
       "a/**/b\n",
       {{"Main", 1, ""}, {"Main", 1, "a b"}},
       {}},
      {"text after a block comment at the very end keeps its own line",
       "x = 1; /* c */ y = 2",
       {{"Main", 1, ""}, {"Main", 1, "x = 1;   y = 2"}},
       {}},
      {"the last line after a multi-line comment",
       "/* 1\n2\n3\n4 */ x",
       {{"Main", 1, ""}, {"Main", 4, " x"}},
       {}},
      {"any line end becomes one LF",
       "a\r\nb\rc\n",
       {{"Main", 1, "a"}, {"Main", 2, "b"}, {"Main", 3, "c"}},
       {}},
      {"text keeps every blank and escape as written",
       "s\t= 'a\\n' +  0x1F;",
       {{"Main", 1, "s\t= 'a\\n' +  0x1F;"}},
       {}},
  };
  for (const PreprocessCase& c : cases) {
    SCOPED_TRACE(c.name);
    // A new compiler for each case keeps the defines and lines of one case out of the next.
    ActionScriptCompiler compiler;
    preprocess(compiler, c.source);
    EXPECT_EQ(lineMap(compiler), c.lines);
    expectTextMatchesMap(compiler);
    // Copied into a vector of plain pairs so that it can be compared with the table's list. No
    // case expects more than one define, so their order is not tested here.
    const std::vector<std::pair<std::string, std::string>> defines(compiler.defines().begin(),
                                                                   compiler.defines().end());
    EXPECT_EQ(defines, c.defines);
  }
}

// Line and column count from 1 and point at the operand, not the directive: in "#define 5" the
// directive takes columns 1 to 7 and the blank column 8, so the 5 is at 9.
struct ErrorCase {
  const char* source;
  std::string message;
  int line;
  int column;
};

TEST(Preprocessor, ReportsItsOwnErrorsAtTheOffendingToken) {
  const ErrorCase cases[] = {
      {"#define 5\n", "Unsupported value for #define: 5", 1, 9},
      {"x;\n  #include \"nowhere/x.as\"\n", "Could not find file: \"nowhere/x.as\"", 2, 12},
      // A pending include waits for the next string, wherever it comes.
      {"#include\n\n\"gone.as\"", "Could not find file: \"gone.as\"", 3, 1},
  };
  for (const ErrorCase& c : cases) {
    SCOPED_TRACE(c.source);
    ActionScriptCompiler compiler;
    try {
      preprocess(compiler, c.source);
      // Reached only when preprocess returns normally. It records the failure without leaving the
      // loop, so the remaining cases still run.
      ADD_FAILURE() << "no error";
    } catch (const antlr::RecognitionException& e) {
      EXPECT_EQ(e.getMessage(), c.message);
      EXPECT_EQ(e.getFilename(), "Main");
      EXPECT_EQ(e.getLine(), c.line);
      EXPECT_EQ(e.getColumn(), c.column);
    }
  }
}

// In ANTLR 2 TokenStreamRecognitionException does not derive from RecognitionException but wraps
// one, so a handler for the preprocessor's own errors does not catch a lexer error.
TEST(Preprocessor, LetsTheLexersErrorsPass) {
  ActionScriptCompiler compiler;
  EXPECT_THROW(preprocess(compiler, "a;\nb \\ c;\n"), antlr::TokenStreamRecognitionException);
  // Lines finished before the error stay.
  EXPECT_EQ(lineMap(compiler), (std::vector<OutputLine>{{"Main", 1, "a;"}}));
}

TEST(Preprocessor, IncludesFromTheCurrentFolderByDefault) {
  const fs::path folder = test::scratchFolder();
  // CR LF inside and no line end after b(); checks that an included file gets the same line-end
  // handling as the main script, and that its last line is not joined to the text after the
  // #include.
  writeFile(folder / "inc.as", "a();\r\nb();");
  InFolder inFolder(folder);
  ActionScriptCompiler compiler;
  preprocess(compiler, "x();\n#include \"inc.as\"\ny();\n");
  // The included lines come before the line that holds the #include.
  EXPECT_EQ(lineMap(compiler), (std::vector<OutputLine>{{"Main", 1, "x();"},
                                                        {"./inc.as", 1, "a();"},
                                                        {"./inc.as", 2, "b();"},
                                                        {"Main", 2, " "},
                                                        {"Main", 3, "y();"}}));
  expectTextMatchesMap(compiler);
}

TEST(Preprocessor, SearchesTheIncludeDirectoriesInOrder) {
  const fs::path folder = test::scratchFolder();
  writeFile(folder / "lib/sub/x.as", "fromLib();\n");
  writeFile(folder / "late/sub/x.as", "fromLate();\n");
  InFolder inFolder(folder);
  ActionScriptCompiler compiler;
  // No folder "inc" is created, so the search has to pass over a missing directory. Both "lib" and
  // "late" hold sub/x.as, so finding the one in "lib" proves the order.
  compiler.addIncludePath("inc");
  compiler.addIncludePath("lib");
  compiler.addIncludePath("late");
  EXPECT_EQ(compiler.includePaths(), (std::list<std::string>{".", "inc", "lib", "late"}));
  EXPECT_EQ(compiler.findIncludeFile("\"sub/x.as\"", ""), "lib/sub/x.as");
  // Backslashes written in an operand are separators too.
  EXPECT_EQ(compiler.findIncludeFile("\"sub\\x.as\"", ""), "lib/sub/x.as");
  // An empty result means not found; the operand is passed with its quotes, as it stands in the
  // script.
  EXPECT_EQ(compiler.findIncludeFile("\"sub/none.as\"", ""), "");
  // Folders and devices are not files to include.
  EXPECT_EQ(compiler.findIncludeFile("\"sub\"", ""), "");
  // Surplus ".." steps at the root stay at the root, so on a POSIX system this reaches the null
  // device, which exists but is no regular file.
  EXPECT_EQ(compiler.findIncludeFile("\"../../../../../../../../../../dev/null\"", ""), "");

  preprocess(compiler, "#include \"sub/x.as\"\n");
  EXPECT_EQ(lineMap(compiler),
            (std::vector<OutputLine>{{"lib/sub/x.as", 1, "fromLib();"}, {"Main", 1, " "}}));
}

TEST(Preprocessor, NestedIncludesLookBesideTheIncludingFileFirst) {
  const fs::path folder = test::scratchFolder();
  writeFile(folder / "lib/a.as", "#include \"b.as\"\na();\n");
  writeFile(folder / "lib/b.as", "b();\n");
  // This decoy lies in the default include directory; wrongB(); would show up if "." were searched
  // before the folder of lib/a.as.
  writeFile(folder / "b.as", "wrongB();\n");
  InFolder inFolder(folder);
  ActionScriptCompiler compiler;
  preprocess(compiler, "#include \"lib/a.as\"\n");
  // The innermost file comes out first: b.as, then the line of a.as that included it, then the
  // rest of a.as, then Main. The path of b.as keeps the "./lib" prefix of its includer.
  EXPECT_EQ(
      lineMap(compiler),
      (std::vector<OutputLine>{
          {"./lib/b.as", 1, "b();"}, {"./lib/a.as", 1, " "}, {"./lib/a.as", 2, "a();"}, {"Main", 1, " "}}));
}

TEST(Preprocessor, IncludesInsideSkippedSectionsStillRunWithOutputOn) {
  const fs::path folder = test::scratchFolder();
  writeFile(folder / "inc.as", "#define FROM_INC\nshown();\n");
  InFolder inFolder(folder);
  ActionScriptCompiler compiler;
  preprocess(compiler, "#ifdef NOPE\n#include \"inc.as\"\nhidden();\n#endif\n");
  EXPECT_EQ(lineMap(compiler), (std::vector<OutputLine>{{"Main", 1, " "},
                                                        {"./inc.as", 1, " "},
                                                        {"./inc.as", 2, "shown();"},
                                                        {"Main", 2, ""},
                                                        {"Main", 3, ""},
                                                        {"Main", 4, ""}}));
  // A define made in an included file stays in the compiler after that file ends.
  EXPECT_EQ(compiler.defines().count("FROM_INC"), 1u);
}

TEST(Preprocessor, StopsIncludeCyclesWithAnError) {
  const fs::path folder = test::scratchFolder();
  // The second #include must never be reached: the first one descends until the error, which ends
  // the whole run. Were the error swallowed at each level, two includes per level would double the
  // work every time.
  writeFile(folder / "self.as", "again();\n#include \"self.as\"\n#include \"self.as\"\n");
  writeFile(folder / "ping.as", "#include \"pong.as\"\n");
  writeFile(folder / "pong.as", "#include \"ping.as\"\n");
  InFolder inFolder(folder);
  for (const char* start : {"self.as", "ping.as"}) {
    SCOPED_TRACE(start);
    ActionScriptCompiler compiler;
    try {
      preprocess(compiler, std::string("#include \"") + start + "\"\n");
      ADD_FAILURE() << "no error";
    } catch (const antlr::RecognitionException& e) {
      EXPECT_NE(e.getMessage().find("Includes nested too deeply"), std::string::npos) << e.getMessage();
      EXPECT_EQ(e.getLine(), start == std::string("self.as") ? 2 : 1);
    }
  }
}

}  // namespace
}  // namespace quillora
