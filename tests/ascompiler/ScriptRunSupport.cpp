/*
 * Compiles scripts to action bytes and, for the run checks, wraps them in one-frame movies, plays
 * those and compares the printed trace. generateActions is the common start: actionHex turns its
 * result into text, while expectTraceOutputs compiles each case in every variant, writes the
 * movies to the scratch folder and plays them in a single batch. Results are matched to movies by
 * position, so the runs, the movies and the results have to stay in the same order.
 */
#include "ScriptRunSupport.h"

#include <cstdio>
#include <cstdlib>

#include "ascompiler/ActionScriptCompiler.h"
#include "support/TestSupport.h"

namespace quillora::test {

namespace fs = std::filesystem;

namespace {

void putU16(std::vector<uint8_t>& bytes, uint32_t value) {
  bytes.push_back(static_cast<uint8_t>(value));
  bytes.push_back(static_cast<uint8_t>(value >> 8));
}

// Low half first, so together with putU16 the value comes out little-endian: 0x12345678 is stored
// as 78 56 34 12.
void putU32(std::vector<uint8_t>& bytes, uint32_t value) {
  putU16(bytes, value);
  putU16(bytes, value >> 16);
}

}  // namespace

fs::path swfcheckFolder() {
  return playerTools().value_or(fs::path());
}

GeneratedCode generateActions(std::string_view source, int32_t version, bool constantPool,
                              const std::vector<std::string>& includeFolders) {
  GeneratedCode code;
  ActionScriptCompiler compiler;
  for (const std::string& folder : includeFolders) compiler.addIncludePath(folder.c_str());
  compiler.setConstantPoolEnabled(constantPool);
  // A string_view need not end in a null, so a copy supplies one; the copy lives until compile
  // returns.
  auto root = compiler.compile(std::string(source).c_str());
  if (!root) {
    code.error = compiler.errorMessage();
    return code;
  }
  const int32_t size = compiler.generate(root.get(), version);
  // Only a negative size means failure. Zero passes, giving an ok result with no bytes.
  if (size < 0) {
    code.error = compiler.errorMessage();
    return code;
  }
  code.bytes.resize(static_cast<size_t>(size));
  compiler.copyCode(code.bytes.data());
  code.ok = true;
  return code;
}

std::string actionHex(std::string_view source, int32_t version, bool constantPool) {
  const GeneratedCode code = generateActions(source, version, constantPool);
  return code.ok ? hex(code.bytes) : "error: " + code.error;
}

std::vector<uint8_t> frameScriptMovie(std::span<const uint8_t> actions, int32_t version) {
  std::vector<uint8_t> movie = {'F', 'W', 'S', static_cast<uint8_t>(version), 0, 0, 0, 0};
  // Frame RECT with 15-bit fields: 0 to 11000 by 0 to 8000 twips.
  for (uint8_t b : {0x78, 0x00, 0x05, 0x5F, 0x00, 0x00, 0x0F, 0xA0, 0x00}) movie.push_back(b);
  putU16(movie, 12 << 8);            // 12 frames per second
  putU16(movie, 1);                  // one frame
  // The tag code sits in the upper ten bits and the length in the lower six; 0x3F there announces
  // a 32-bit length, which has to count the End action as well, hence the + 1 below.
  putU16(movie, (12u << 6) | 0x3F);  // DoAction, long length
  putU32(movie, static_cast<uint32_t>(actions.size() + 1));
  movie.insert(movie.end(), actions.begin(), actions.end());
  movie.push_back(0);      // End action
  putU16(movie, 1u << 6);  // ShowFrame
  putU16(movie, 0);        // End
  const auto length = static_cast<uint32_t>(movie.size());
  // The length field at offset 4 was left as zeros because it counts the whole file, header
  // included. With no actions the movie is 32 bytes long, so bytes 4 to 7 become 20 00 00 00.
  for (int i = 0; i < 4; ++i) movie[4 + i] = static_cast<uint8_t>(length >> (8 * i));
  return movie;
}

std::vector<TraceResult> runSwfTrace(const std::vector<fs::path>& movies) {
  return traceMovies(movies);
}

const std::vector<ScriptVariant>& scriptVariants() {
  static const std::vector<ScriptVariant> variants = {
      {5, true, "v5-pool"}, {5, false, "v5-inline"}, {6, true, "v6-pool"}, {6, false, "v6-inline"}};
  return variants;
}

void expectTraceOutputs(const std::vector<TraceCase>& cases, const std::vector<std::string>& includeFolders) {
  const fs::path folder = scratchFolder();
  struct Run {
    const TraceCase* traceCase;
    const ScriptVariant* variant;
    fs::path movie;
  };
  // The pointers refer to the caller's cases and the static variant table, which both outlive this
  // call. A variant that fails to compile is reported and gets no run, so the others still play.
  std::vector<Run> runs;
  for (const TraceCase& traceCase : cases) {
    for (const ScriptVariant& variant : scriptVariants()) {
      const GeneratedCode code =
          generateActions(traceCase.source, variant.version, variant.constantPool, includeFolders);
      EXPECT_TRUE(code.ok) << traceCase.name << " (" << variant.name << "): " << code.error;
      if (!code.ok) continue;
      const std::string name = traceCase.name + "-" + variant.name;
      const fs::path movie = folder / (name + ".swf");
      const auto bytes = frameScriptMovie(code.bytes, variant.version);
      FILE* file = std::fopen(movie.c_str(), "wb");
      ASSERT_NE(file, nullptr);
      std::fwrite(bytes.data(), 1, bytes.size(), file);
      std::fclose(file);
      // The independent parser reads the strings of actions as UTF-8, which a version-5
      // movie's letters above ASCII are not.
      if (variant.version >= 6 || traceCase.expectedInVersion5.empty()) keepArtifact(movie, name);
      runs.push_back({&traceCase, &variant, movie});
    }
  }
  std::vector<fs::path> movies;
  for (const Run& run : runs) movies.push_back(run.movie);
  const std::vector<TraceResult> results = runSwfTrace(movies);
  for (size_t i = 0; i < runs.size(); ++i) {
    const Run& run = runs[i];
    EXPECT_EQ(results[i].exitCode, 0)
        << run.traceCase->name << " (" << run.variant->name << "): " << results[i].errors;
    // An empty expectedInVersion5 means that version 5 prints the same as version 6, so the
    // comparison falls back to expected.
    const bool older = run.variant->version < 6 && !run.traceCase->expectedInVersion5.empty();
    EXPECT_EQ(results[i].output, older ? run.traceCase->expectedInVersion5 : run.traceCase->expected)
        << run.traceCase->name << " (" << run.variant->name << ")\nscript: " << run.traceCase->source
        << "\nplayer: " << results[i].errors;
  }
}

void expectTraceOutput(const std::string& caseName, std::string_view source, const std::string& expected,
                       const std::vector<std::string>& includeFolders) {
  expectTraceOutputs({{caseName, std::string(source), expected}}, includeFolders);
}

}  // namespace quillora::test
