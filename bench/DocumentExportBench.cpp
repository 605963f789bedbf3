// Exporting a whole document: 20 "[None]" items of 50 letters each written as one
// uncompressed movie (fonts, letter clips, item sprites, the text sprite and the file).
// A preview runs this on every change, so it must stay under 50 ms. And a large document
// of 2,000 items of 30 letters, exported plain and compressed as the user exports it.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <filesystem>
#include <memory>
#include <string>

#include "ItemText.h"
#include "engine/EffectRegistry.h"
#include "engine/TextDocument.h"
#include "engine/TextItem.h"
#include "foundation/util/PathString.h"
#include "foundation/util/TempSubfolder.h"

namespace {

using namespace quillora;

// A document of "[None]" items in two fonts, a quarter second apart.
void fillDocument(TextDocument& document, int items, size_t letters) {
  document.setMovieSize(800, 600);
  for (int i = 0; i < items; ++i) {
    auto item = std::make_unique<TextItem>();
    item->setText(bench::itemText(i, letters));
    item->font().font.setFaceName(i % 2 == 0 ? "Arial" : "Times New Roman");
    item->font().font.setSize(20);
    item->setY(i * 28 % 580);
    item->setStartTime(static_cast<uint32_t>(i) * 250);
    document.insertItem(std::move(item), document.itemCount());
  }
}

void exportDocument(benchmark::State& state, int items, size_t letters) {
  EffectRegistry::instance().clear();
  EffectRegistry::instance().build();  // new items start with "[None]"
  TextDocument document;
  fillDocument(document, items, letters);
  const PathString path(getTempFolder() + "quillora-bench-" + std::to_string(getpid()) + ".swf");
  bool ok = true;
  for (auto _ : state) ok = document.exportSwf(path, -1, 0) && ok;
  path.deleteFile();
  if (!ok) state.SkipWithError("the export failed");
  EffectRegistry::instance().clear();
}

void exportDocumentOfTwentyItems(benchmark::State& state) {
  exportDocument(state, 20, 50);
}
BENCHMARK(exportDocumentOfTwentyItems)->Unit(benchmark::kMillisecond);

void exportDocumentOfManyItems(benchmark::State& state) {
  EffectRegistry::instance().clear();
  EffectRegistry::instance().build();
  TextDocument document;
  document.setMovieSize(800, 600);
  for (int i = 0; i < 2000; ++i) {
    auto item = std::make_unique<TextItem>();
    item->setText(bench::itemText(i, 30));
    item->font().font.setFaceName(i % 2 == 0 ? "Arial" : "Times New Roman");
    item->font().font.setSize(20);
    item->setY(i % 20 * 28);
    item->setStartTime(static_cast<uint32_t>(i % 40) * 250);
    document.insertItem(std::move(item), document.itemCount());
  }
  document.setCompress(state.range(0) != 0);
  // The plain movie of a compressed export goes to the private folder first.
  const std::string folder = "_quillora-exportbench-" + std::to_string(getpid());
  if (!createTempSubfolder(folder.c_str())) {
    state.SkipWithError("no private folder");
    return;
  }
  const PathString path(getTempFolder() + "quillora-bench-" + std::to_string(getpid()) + ".swf");
  bool ok = true;
  for (auto _ : state) ok = document.exportSwf(path, -1, 0) && ok;
  path.deleteFile();
  std::error_code ignored;
  std::filesystem::remove_all(tempSubfolder().str(), ignored);
  resetTempSubfolder();
  if (!ok) state.SkipWithError("the export failed");
  EffectRegistry::instance().clear();
}
// 0: plain, 1: compressed.
BENCHMARK(exportDocumentOfManyItems)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

}  // namespace
