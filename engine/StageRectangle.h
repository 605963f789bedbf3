#pragma once
#include <cstdint>
#include <memory>

namespace quillora {

class DefineShapeTag;
class FillStyle;

// Gives the shape the bounds 0, 0, width, height (twips) and one rectangle over them
// filled with the style: the background picture and the stage button's hit area. The
// outline starts at the far corner and runs left, up, right and down, with the fill as
// fill style 1 and no line.
void drawStageRectangle(DefineShapeTag& shape, int32_t width, int32_t height,
                        std::unique_ptr<FillStyle> fill);

}  // namespace quillora
