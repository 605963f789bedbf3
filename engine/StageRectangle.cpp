/*
 * Builds a filled rectangle as a list of shape records and gives it to the shape. The fill styles
 * and line bits are set on the drawing before the first record, which is made from that drawing.
 */
#include "engine/StageRectangle.h"

#include "swf/DefineShapeTag.h"
#include "swf/EndShapeRecord.h"
#include "swf/FillStyle.h"
#include "swf/FillStyleArray.h"
#include "swf/ShapeWithStyle.h"
#include "swf/StraightEdgeRecord.h"
#include "swf/StyleChangeRecord.h"
#include "swf/SwfRect.h"

namespace quillora {

void drawStageRectangle(DefineShapeTag& shape, int32_t width, int32_t height,
                        std::unique_ptr<FillStyle> fill) {
  shape.setBounds(std::make_unique<SwfRect>(0, 0, width, height));
  auto drawing = std::make_unique<ShapeWithStyle>(shape.hasAlpha());
  auto fills = std::make_unique<FillStyleArray>(shape.hasAlpha());
  fills->addFillStyle(std::move(fill));
  // One fill and no line: the fill index takes 15 bits, the line index none.
  drawing->setFillStyles(std::move(fills));
  drawing->setNumLineBits(0);

  auto start = std::make_unique<StyleChangeRecord>(
      StyleChangeRecord::moveToFlag | StyleChangeRecord::fillStyle1Flag, drawing.get());
  start->initMoveTo(width, height, drawing.get());
  // Fill indexes count from 1, since 0 means no fill in SWF; this picks the one style added above.
  start->setFillStyle(1, 1);
  drawing->addRecord(std::move(start));
  // Edges are relative to the pen: for 200 by 100 it goes from 200,100 to 0,100, then 0,0, then
  // 200,0 and back, which closes the outline.
  drawing->addRecord(std::make_unique<StraightEdgeRecord>(-width, 0, StraightEdgeRecord::horizontalLine));
  drawing->addRecord(std::make_unique<StraightEdgeRecord>(0, -height, StraightEdgeRecord::verticalLine));
  drawing->addRecord(std::make_unique<StraightEdgeRecord>(width, 0, StraightEdgeRecord::horizontalLine));
  drawing->addRecord(std::make_unique<StraightEdgeRecord>(0, height, StraightEdgeRecord::verticalLine));
  drawing->addRecord(std::make_unique<EndShapeRecord>());
  shape.setShape(std::move(drawing));
}

}  // namespace quillora
