// Embedding a font: the 95 printable ASCII glyphs of one face turned into a DefineFont2
// (outlines, advances, bounds and layout) and written, as a movie export does for each
// font. Outlines are kept per face and size, so after the first export this is the cost
// of building the shapes and the tag; it must stay well under 5 ms.
#include <benchmark/benchmark.h>

#include <string>

#include "swf/GlyphShapes.h"
#include "swf/SwfOutputBuffer.h"
#include "swf/TextFont.h"

namespace {

using namespace quillora;

std::string printableAscii() {
  std::string text;
  for (int c = 0x20; c < 0x7F; ++c) text += static_cast<char>(c);
  return text;
}

void fontTagOfNinetyFiveGlyphs(benchmark::State& state) {
  TextFont font;
  font.font.setFaceName(state.range(0) == 0 ? "Arial" : "Times New Roman");
  const std::string text = printableAscii();
  SwfOutputBuffer buffer(6);
  for (auto _ : state) {
    auto tag = buildDefineFont2(font, text, 1, false);
    buffer.reset();
    tag->write(buffer);
    benchmark::DoNotOptimize(buffer.size());
  }
  state.SetLabel(state.range(0) == 0 ? "Arial" : "Times New Roman");
}
BENCHMARK(fontTagOfNinetyFiveGlyphs)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

}  // namespace
