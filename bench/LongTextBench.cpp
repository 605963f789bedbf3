// Exporting one long item with the effects that play each letter into a sprite of its own
// and merge it into the item's: 300 and 3,000 letters. The work should grow with the
// letters, ten times for ten times as many, not with their square.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <memory>
#include <string>

#include "engine/EffectRegistry.h"
#include "engine/TextDocument.h"
#include "engine/TextItem.h"
#include "foundation/util/PathString.h"

namespace {

using namespace quillora;

void exportLongText(benchmark::State& state, const char* effectName) {
  EffectRegistry::instance().clear();
  EffectRegistry::instance().build();
  const TextEffect* registered = EffectRegistry::instance().findEntrance(effectName);
  if (registered == nullptr) {
    state.SkipWithError("the effect is not registered");
    return;
  }
  TextDocument document;
  document.setMovieSize(800, 600);
  document.setFps(12);
  auto item = std::make_unique<TextItem>();
  const std::string letters = "Quillora moves ";
  std::string text;
  while (text.size() < static_cast<size_t>(state.range(0))) text += letters;
  item->setText(text.substr(0, static_cast<size_t>(state.range(0))));
  item->font().font.setFaceName("Arial");
  item->font().font.setSize(12);
  item->setEffect(registered->clone());
  document.insertItem(std::move(item), 0);
  const PathString path(getTempFolder() + "quillora-bench-long-" + std::to_string(getpid()) + ".swf");
  bool ok = true;
  for (auto _ : state) ok = document.exportSwf(path, -1, 0) && ok;
  path.deleteFile();
  if (!ok) state.SkipWithError("the export failed");
  state.counters["letters"] = static_cast<double>(state.range(0));
  EffectRegistry::instance().clear();
}
BENCHMARK_CAPTURE(exportLongText, bounceSplit, "Bounce Split")->Arg(300)->Arg(3000)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(exportLongText, slideUp, "Slide Up")->Arg(300)->Arg(3000)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(exportLongText, xLine, "X Line")->Arg(300)->Arg(3000)->Unit(benchmark::kMillisecond);

}  // namespace
