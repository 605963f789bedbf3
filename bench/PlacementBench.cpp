// How fast an effect sprite serialises: the shape of a long text animation, where every
// letter is moved each frame with a new matrix and colour transform.
#include <benchmark/benchmark.h>

#include <memory>

#include "swf/DefineSpriteTag.h"
#include "swf/FixedPoint.h"
#include "swf/PlaceObject2Tag.h"
#include "swf/SwfColorTransformWithAlpha.h"
#include "swf/SwfMatrix.h"
#include "swf/SwfOutputBuffer.h"

namespace {

using namespace quillora;

constexpr int frames = 10000;
constexpr int lettersPerFrame = 10;
// Held in 64 bits, so that multiplying the 100,000 placements of one sprite by the iteration count
// does not overflow an int.
constexpr int64_t placementsPerSprite = int64_t{frames} * lettersPerFrame;

// A move of one letter: scaled, rotated and translated, fading.
std::unique_ptr<PlaceObject2Tag> move(int frame, int letter) {
  auto tag = std::make_unique<PlaceObject2Tag>();
  // Letters 0 to 9 take depths 1 to 10, the same ones in every frame.
  tag->depth = static_cast<uint16_t>(letter + 1);
  tag->move = true;
  auto matrix = std::make_unique<SwfMatrix>();
  // Runs from 0.00 to 0.99 and starts again every 100 frames. For frame 250 it is 0.5: both scales
  // are 1.0, the skews 0.125 and -0.125, the alpha 0.5, and letter 2 lands at x 400 + 250 = 650
  // and y 1200 - 250 = 950.
  const double step = static_cast<double>(frame % 100) / 100.0;
  matrix->hasScale = true;
  matrix->scaleX = toFixed16(0.5 + step);
  matrix->scaleY = toFixed16(1.5 - step);
  matrix->setRotateSkew0(toFixed16(0.25 * step));
  matrix->setRotateSkew1(toFixed16(-0.25 * step));
  matrix->translateX = 200 * letter + frame % 400;
  matrix->translateY = 1200 - frame % 300;
  tag->setMatrix(std::move(matrix));
  auto fade = std::make_unique<SwfColorTransformWithAlpha>();
  fade->setAlpha(1.0 - step);
  tag->setColorTransform(std::move(fade));
  return tag;
}

std::unique_ptr<DefineSpriteTag> buildSprite() {
  auto sprite = std::make_unique<DefineSpriteTag>(1, 0);
  for (int frame = 0; frame < frames; ++frame) {
    for (int letter = 0; letter < lettersPerFrame; ++letter)
      sprite->addTagToFrame(move(frame, letter), frame);
  }
  return sprite;
}

void serialiseSprite(benchmark::State& state) {
  // Built outside the loop, so that only the writing is timed.
  const auto sprite = buildSprite();
  SwfOutputBuffer buffer(6);
  for (auto _ : state) {
    // Each pass starts from a reset buffer, so the size read after the loop is that of the last
    // write alone.
    buffer.reset();
    benchmark::DoNotOptimize(sprite->write(buffer));
    benchmark::ClobberMemory();
  }
  state.counters["placements"] = benchmark::Counter(
      static_cast<double>(placementsPerSprite * state.iterations()), benchmark::Counter::kIsRate);
  state.counters["spriteBytes"] = static_cast<double>(buffer.size());
}
BENCHMARK(serialiseSprite)->Unit(benchmark::kMillisecond);

void buildSpriteFrameByFrame(benchmark::State& state) {
  // The sprite is a temporary that dies at the end of each pass, so the time covers freeing it as
  // well as building it.
  for (auto _ : state) benchmark::DoNotOptimize(buildSprite());
  state.counters["placements"] = benchmark::Counter(
      static_cast<double>(placementsPerSprite * state.iterations()), benchmark::Counter::kIsRate);
}
BENCHMARK(buildSpriteFrameByFrame)->Unit(benchmark::kMillisecond);

}  // namespace
