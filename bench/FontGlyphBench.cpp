// The font side of embedding a font: for each of the 95 printable ASCII characters, a
// copy of the font at the 1024-pixel em, its unhinted outline and its advance, as the
// DefineFont2 builder asks for them. The whole font tag must take well under 5 ms, so
// this part must leave room for the shape building.
#include <benchmark/benchmark.h>

#include "foundation/ui/Font.h"

namespace {

using namespace quillora;

void fontSideOfNinetyFiveGlyphs(benchmark::State& state) {
  Font font;
  font.setSize(32);
  for (auto _ : state) {
    long points = 0;
    for (int c = 0x20; c < 0x7F; ++c) {
      Font big;
      big.copyFrom(font);
      big.setSize(1024);
      if (FT_GlyphSlot slot = big.loadGlyph(c)) points += slot->outline.n_points;
      const Font::AbcWidths abc = big.getCharAbcWidths(c);
      points += big.getCharWidth(c) + abc.a;
    }
    benchmark::DoNotOptimize(points);
  }
}
BENCHMARK(fontSideOfNinetyFiveGlyphs)->Unit(benchmark::kMicrosecond);

}  // namespace
