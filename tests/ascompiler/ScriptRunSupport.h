#pragma once
// Helpers for code-generation tests: the action bytes of a script, and scripts run in the
// independent player (swf-trace of the checking tools named by QUILLORA_SWFCHECK) with
// their trace() output compared, in SWF 5 and SWF 6, with and without the constant pool.

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "support/TestSupport.h"

namespace quillora::test {

// A script and the frame actions it compiles to.
struct BytesCase {
  const char* source;
  const char* expected;  // frame actions, pool off; the same in SWF 5 and 6
};

// The folder of the installed checking tools; empty when none were configured, and also
// when QUILLORA_SWFCHECK names a folder without them, which fails the running test
// (see playerTools).
std::filesystem::path swfcheckFolder();

// Use first in a test that runs movies in the player.
#define QUILLORA_SKIP_WITHOUT_SWFCHECK()                                        \
  do {                                                                          \
    if (::quillora::test::swfcheckFolder().empty())                             \
      GTEST_SKIP() << "QUILLORA_SWFCHECK does not name the SWF checking tools"; \
  } while (0)

struct GeneratedCode {
  bool ok = false;
  std::vector<uint8_t> bytes;  // the actions, without the End action
  std::string error;           // the compiler's message when !ok
};

// Compiles and generates the script for the version. includeFolders are added to the
// compiler's include paths.
GeneratedCode generateActions(std::string_view source, int32_t version, bool constantPool = true,
                              const std::vector<std::string>& includeFolders = {});

// The generated actions as "96 05 00 ..." hex, or "error: <message>".
std::string actionHex(std::string_view source, int32_t version, bool constantPool = true);

// A movie the checking tools accept strictly: header (550 x 400, 12 fps, one frame), a
// DoAction with the actions and its End action, ShowFrame, End.
std::vector<uint8_t> frameScriptMovie(std::span<const uint8_t> actions, int32_t version);

// Plays the movies for 2 s of movie time each (see traceMovies). Needs swfcheckFolder().
std::vector<TraceResult> runSwfTrace(const std::vector<std::filesystem::path>& movies);

// One way of compiling a script for the player.
struct ScriptVariant {
  int32_t version;
  bool constantPool;
  const char* name;  // "v5-pool", "v5-inline", "v6-pool", "v6-inline"
};
// SWF 5 and 6, each with and without the constant pool.
const std::vector<ScriptVariant>& scriptVariants();

// Compiles the script in every variant, writes each movie and keeps it as an artifact
// (suffix "<caseName>-<variant>"), runs them all in the player and EXPECTs that each
// variant compiled, ran and printed exactly `expected` (lines ended by "\n"). Call after
// QUILLORA_SKIP_WITHOUT_SWFCHECK(). caseName must be unique within the test.
void expectTraceOutput(const std::string& caseName, std::string_view source, const std::string& expected,
                       const std::vector<std::string>& includeFolders = {});

// One row of a table of scripts for expectTraceOutputs.
struct TraceCase {
  std::string name;
  std::string source;
  std::string expected;
  // What the version-5 variants print, where it differs: their strings are the code
  // page's bytes, which the player reads as Western.
  std::string expectedInVersion5 = {};
};
// All cases' movies run in the player together (faster than one case after another).
void expectTraceOutputs(const std::vector<TraceCase>& cases,
                        const std::vector<std::string>& includeFolders = {});

}  // namespace quillora::test
