// Building the effect clips of the effects that write their path frame by frame rather
// than as tweens: a document of one letter exported with "Whirlpool" and "Wide Turn" at
// 24 frames (their defaults at 12 fps) and at 2400 frames, the cost growing with each frame.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <memory>
#include <string>

#include "effects/turn_glow/WhirlpoolEffect.h"
#include "effects/turn_glow/WideTurnEffect.h"
#include "engine/EffectRegistry.h"
#include "engine/TextDocument.h"
#include "engine/TextItem.h"
#include "foundation/util/PathString.h"

namespace {

using namespace quillora;

template <class Effect>
void exportCircleClip(benchmark::State& state) {
  EffectRegistry::instance().clear();
  EffectRegistry::instance().build();
  TextDocument document;
  document.setMovieSize(400, 300);
  document.setFps(12);
  auto item = std::make_unique<TextItem>();
  item->setText("A");
  item->font().font.setFaceName("Arial");
  item->font().font.setSize(24);
  auto effect = std::make_unique<Effect>();
  // Milliseconds for the frames asked for at 12 fps.
  effect->speedMs = static_cast<int32_t>(state.range(0) * 1000 / 12);
  item->setEffect(std::move(effect));
  document.insertItem(std::move(item), 0);
  const PathString path(getTempFolder() + "quillora-bench-circle-" + std::to_string(getpid()) + ".swf");
  bool ok = true;
  for (auto _ : state) ok = document.exportSwf(path, -1, 0) && ok;
  path.deleteFile();
  if (!ok) state.SkipWithError("the export failed");
  state.counters["frames"] = static_cast<double>(state.range(0));
  EffectRegistry::instance().clear();
}
BENCHMARK_TEMPLATE(exportCircleClip, WhirlpoolEffect)->Arg(24)->Arg(2400)->Unit(benchmark::kMillisecond);
BENCHMARK_TEMPLATE(exportCircleClip, WideTurnEffect)->Arg(24)->Arg(2400)->Unit(benchmark::kMillisecond);

}  // namespace
