#pragma once
#include <cstdint>
#include <memory>

#include "swf/MorphFillStyleArray.h"
#include "swf/MorphLineStyleArray.h"
#include "swf/SwfRecord.h"
#include "swf/SwfRect.h"
#include "swf/SwfShape.h"
#include "swf/TagCode.h"

namespace quillora {

// DefineMorphShape (code 46): a shape blending from a start to an end drawing. The
// program never makes one; movies read from files keep theirs through this class so that
// they can be renumbered and written back.
class DefineMorphShapeTag : public SwfCharacterTag {
 public:
  DefineMorphShapeTag() = default;
  DefineMorphShapeTag(const DefineMorphShapeTag&) = delete;
  DefineMorphShapeTag& operator=(const DefineMorphShapeTag&) = delete;

  uint16_t tagCode() const override { return TagCode::DefineMorphShape; }
  // Reads both drawings; the end edges are taken from where the offset field says they
  // start, whatever the start edges consumed.
  uint32_t read(SwfReader& reader) override;
  // The end-edges offset is recomputed; an absent part is written empty.
  uint32_t write(SwfOutputBuffer& buffer) override;
  // The id and the bitmaps of bitmap fills (in the style array and in new styles inside
  // both drawings) move with the characters.
  void shiftIds(int32_t characterOffset, int32_t depthOffset, int32_t frameOffset) override;

  std::unique_ptr<SwfRect> startBounds;
  std::unique_ptr<SwfRect> endBounds;
  // The end-edges offset as read.
  uint32_t offset = 0;
  std::unique_ptr<MorphFillStyleArray> fillStyles;
  std::unique_ptr<MorphLineStyleArray> lineStyles;
  // Both with alpha.
  std::unique_ptr<SwfShape> startEdges;
  std::unique_ptr<SwfShape> endEdges;
};

}  // namespace quillora
