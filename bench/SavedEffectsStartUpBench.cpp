// Start-up with a user's many saved effects, under xvfb-run: from the program's start to
// its main window on screen and answering, with 20,000 effects saved under
// $XDG_DATA_HOME/quillora/FX. Every one is listed in the Effects window before the main
// window shows, and the window must be usable within 5 s.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>
#include <string>

#include "ProgramUnderTest.h"
#include "engine/EffectRegistry.h"
#include "engine/TextEffect.h"
#include "foundation/util/PathString.h"
#include "foundation/xml/XmlWriter.h"

namespace {

using namespace quillora;
using namespace quillora::bench;
namespace fs = std::filesystem;

constexpr int kSavedEffects = 20000;

// Variants of the built-in effects in turn, each under a name of its own in its source's
// group folder, as Save As New Effect writes them when the program's folder is read-only.
bool writeSavedEffects(const fs::path& folder) {
  EffectRegistry& registry = EffectRegistry::instance();
  registry.clear();
  registry.build();
  const EffectRegistry::EffectList& sources = registry.entranceEffects();
  bool written = !sources.empty();
  for (int i = 0; i < kSavedEffects && written; ++i) {
    const TextEffect& source = *sources[static_cast<size_t>(i) % sources.size()];
    std::unique_ptr<TextEffect> saved = source.clone();
    saved->setName("Mine " + std::to_string(i), false);
    saved->setAlias(source.alias);
    saved->hasAlias = true;
    const char group = registry.groupOf(source.name);
    const fs::path place = group == EffectRegistry::kNoGroup ? folder : folder / std::string(1, group);
    std::error_code error;
    fs::create_directories(place, error);
    XmlWriter out;
    written = !error && out.open(PathString((place / ("my_" + saved->name + ".fx")).string()),
                                 XmlWriteOptions{}, false);
    if (written) saved->writeTextFxXml(out);
    written = written && out.close();
  }
  registry.clear();
  return written;
}

void programStartUpWithSavedEffects(benchmark::State& state) {
  Session& bench = session();
  const fs::path home = bench.root / "saved-effects";
  static const bool written = bench.ready() && writeSavedEffects(home / "data" / "quillora" / "FX");
  if (bench.ready() && !written) {
    for (auto _ : state) state.SkipWithError("the saved effects could not be written");
    return;
  }
  measureStartUp(state, home, true);
}
BENCHMARK(programStartUpWithSavedEffects)
    ->UseManualTime()
    ->Iterations(1)
    ->Repetitions(3)
    ->Unit(benchmark::kMillisecond);

}  // namespace
