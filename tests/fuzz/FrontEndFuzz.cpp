// libFuzzer target over the ActionScript compiler's front end: preprocessor, lexer and
// parser, reached the way every client reaches them, through compile(). Any input must
// end in a tree or in the error fields; nothing may crash, hang or leak.
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "ascompiler/ActionScriptCompiler.h"

namespace {

std::filesystem::path includeFolder;

void removeIncludeFolder() {
  std::error_code ignored;
  std::filesystem::remove_all(includeFolder, ignored);
}

// The fuzzer runs inside a private folder holding a few files to include, so that
// #include finds something (also itself) and never reads whatever lies around.
void setUpIncludeFolder() {
  namespace fs = std::filesystem;
  char pattern[] = "/tmp/frontendfuzz-XXXXXX";
  const char* folder = mkdtemp(pattern);
  if (!folder) std::abort();
  includeFolder = folder;
  std::atexit(removeIncludeFolder);
  fs::current_path(folder);
  std::ofstream("inc.as") << "#define FROM_INC 1\nincluded = function (a) { return a + 1; };\n";
  std::ofstream("self.as") << "x = 1;\n#include \"self.as\"\n";
  std::ofstream("bad.as") << "y = ;\n";
  fs::create_directory("sub");
  std::ofstream("sub/up.as") << "#include \"inc.as\"\n// comment\n";
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  setUpIncludeFolder();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  // The compiler takes NUL-terminated text, so a NUL ends the script as it would for a
  // client.
  const std::string text(reinterpret_cast<const char*>(data), size);
  quillora::ActionScriptCompiler compiler;
  compiler.addIncludePath("sub");
  std::unique_ptr<quillora::SyntaxNode> root = compiler.compile(text.c_str());
  if (!root && compiler.errorCode() == 0 && text.c_str()[0] != '\0') std::abort();
  if (root) {
    // Walk the tree once so that a broken link shows up here rather than later.
    root->cloneTree();
  }
  return 0;
}
