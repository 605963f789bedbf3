// Exporting a document of many items as an FLA 7 document: 250 to 2,000 "[None]" items
// of 30 letters each, in two fonts and a size of their own, so that each item brings
// letter symbols of its own and the file holds some 26 streams an item. The time should
// grow with the items, twice the time for twice as many, not with their square.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <memory>
#include <string>

#include "ItemText.h"
#include "engine/EffectRegistry.h"
#include "engine/TextDocument.h"
#include "engine/TextItem.h"
#include "foundation/util/PathString.h"

namespace {

using namespace quillora;

constexpr int kLetters = 30;

void exportFlaOfManyItems(benchmark::State& state) {
  EffectRegistry::instance().clear();
  EffectRegistry::instance().build();  // new items start with "[None]"
  TextDocument document;
  document.setMovieSize(800, 600);
  const int items = static_cast<int>(state.range(0));
  for (int i = 0; i < items; ++i) {
    auto item = std::make_unique<TextItem>();
    item->setText(bench::itemText(i, kLetters));
    item->font().font.setFaceName(i % 2 == 0 ? "Arial" : "Times New Roman");
    item->font().font.setSize(8 + i / 2);
    item->setY(i % 20 * 28);
    item->setStartTime(static_cast<uint32_t>(i % 40) * 250);
    document.insertItem(std::move(item), document.itemCount());
  }
  const PathString path(getTempFolder() + "quillora-bench-" + std::to_string(getpid()) + ".fla");
  bool ok = true;
  for (auto _ : state) ok = document.exportFla(path, 7) && ok;
  path.deleteFile();
  if (!ok) state.SkipWithError("the export failed");
  state.counters["items"] = static_cast<double>(items);
  EffectRegistry::instance().clear();
}
BENCHMARK(exportFlaOfManyItems)->Arg(250)->Arg(500)->Arg(1000)->Arg(2000)->Unit(benchmark::kMillisecond);

}  // namespace
