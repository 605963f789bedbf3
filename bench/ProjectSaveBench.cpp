// Saving a project of 2,000 "[None]" items of 30 letters each: the document's XML written
// as the program saves it and put in place of the file saved before.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <memory>
#include <string>

#include "ItemText.h"
#include "engine/EffectRegistry.h"
#include "engine/TextDocument.h"
#include "engine/TextItem.h"
#include "foundation/util/PathString.h"
#include "foundation/xml/XmlWriter.h"

namespace {

using namespace quillora;

constexpr int kItems = 2000;
constexpr int kLetters = 30;

void saveProjectOfManyItems(benchmark::State& state) {
  EffectRegistry::instance().clear();
  EffectRegistry::instance().build();  // new items start with "[None]"
  TextDocument document;
  document.setMovieSize(800, 600);
  for (int i = 0; i < kItems; ++i) {
    auto item = std::make_unique<TextItem>();
    item->setText(bench::itemText(i, kLetters));
    item->font().font.setFaceName(i % 2 == 0 ? "Arial" : "Times New Roman");
    item->setY(i % 20 * 28);
    item->setStartTime(static_cast<uint32_t>(i % 40) * 250);
    document.insertItem(std::move(item), document.itemCount());
  }
  const PathString path(getTempFolder() + "quillora-bench-" + std::to_string(getpid()) + ".qlp");
  bool ok = true;
  for (auto _ : state) {
    XmlWriter writer;
    ok = writer.open(path, XmlWriteOptions{}, true) && ok;
    writer.writeRaw("<quillora version_major=\"1\" version_minor=\"120\" platform=\"win\">\n");
    document.writeXml(writer);
    writer.writeRaw("</quillora>\n");
    ok = writer.close() && ok;
  }
  path.deleteFile();
  if (!ok) state.SkipWithError("the save failed");
  EffectRegistry::instance().clear();
}
BENCHMARK(saveProjectOfManyItems)->Unit(benchmark::kMillisecond);

}  // namespace
