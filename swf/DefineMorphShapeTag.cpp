/*
 * Converts a morph shape tag between its byte form and its parts: two bounds, a set of morph
 * styles and two edge lists. Writing goes through two scratch buffers, because the styles and
 * start edges must be measured before their size can be stored ahead of them. Reading uses that
 * stored size to find the end edges. Renumbering visits the bitmap fills in the style array as
 * well as those brought in by style changes inside either edge list.
 */
#include "swf/DefineMorphShapeTag.h"

#include "swf/StyleChangeRecord.h"
#include "swf/SwfOutputBuffer.h"
#include "swf/SwfReader.h"

namespace quillora {
namespace {

// A null record is replaced by a default-constructed one, and the flush makes whatever follows
// start on a whole byte.
template <typename Record>
void writeOrEmpty(SwfOutputBuffer& buffer, const std::unique_ptr<Record>& record) {
  if (record) {
    record->write(buffer);
  } else {
    Record().write(buffer);
  }
  buffer.flushBits();
}

void writeEdges(SwfOutputBuffer& buffer, const std::unique_ptr<SwfShape>& edges) {
  if (edges) {
    edges->write(buffer);
  } else {
    SwfShape empty;
    empty.withAlpha = true;
    empty.write(buffer);
  }
  buffer.flushBits();
}

std::unique_ptr<SwfShape> readEdges(SwfReader& reader) {
  auto edges = std::make_unique<SwfShape>();
  edges->withAlpha = true;
  edges->read(reader);
  reader.alignByte();
  return edges;
}

void shiftEdgeBitmaps(const std::unique_ptr<SwfShape>& edges, int32_t characterOffset) {
  if (!edges) return;
  for (const auto& record : edges->records()) {
    if (record->recordKind() != ShapeRecord::styleChangeKind) continue;
    // The kind test above is what makes this downcast valid.
    auto& change = static_cast<StyleChangeRecord&>(*record);
    if (change.newFillStyles) change.newFillStyles->shiftBitmapIds(characterOffset);
  }
}

}  // namespace

uint32_t DefineMorphShapeTag::write(SwfOutputBuffer& buffer) {
  SwfOutputBuffer head(buffer.version());
  head.writeU16(getId());
  writeOrEmpty(head, startBounds);
  writeOrEmpty(head, endBounds);

  // Collected apart from the head because its size is the offset, which precedes it in the tag.
  SwfOutputBuffer styledStart(buffer.version());
  writeOrEmpty(styledStart, fillStyles);
  writeOrEmpty(styledStart, lineStyles);
  writeEdges(styledStart, startEdges);

  // The end edges start right after the styles and the start edges.
  head.writeField(styledStart.size(), kCount32Field);
  head.append(styledStart);
  writeEdges(head, endEdges);

  const uint32_t before = buffer.size();
  writeTagHeader(buffer, head.size(), false);
  buffer.append(head);
  return buffer.size() - before;
}

uint32_t DefineMorphShapeTag::read(SwfReader& reader) {
  const int64_t start = reader.position();
  setId(reader.readU16());
  startBounds = std::make_unique<SwfRect>();
  startBounds->read(reader);
  reader.alignByte();
  endBounds = std::make_unique<SwfRect>();
  endBounds->read(reader);
  reader.alignByte();
  offset = reader.readU32();
  // The offset counts from just after its own four bytes: with the field at position 30 and an
  // offset of 120, the end edges start at 154.
  const int64_t endEdgesAt = reader.position() + offset;
  fillStyles = std::make_unique<MorphFillStyleArray>();
  fillStyles->read(reader);
  lineStyles = std::make_unique<MorphLineStyleArray>();
  lineStyles->read(reader);
  startEdges = readEdges(reader);
  if (reader.position() != endEdgesAt) reader.seek(endEdgesAt);
  endEdges = readEdges(reader);
  return static_cast<uint32_t>(reader.position() - start);
}

void DefineMorphShapeTag::shiftIds(int32_t characterOffset, int32_t depthOffset, int32_t frameOffset) {
  SwfCharacterTag::shiftIds(characterOffset, depthOffset, frameOffset);
  if (fillStyles) fillStyles->shiftBitmapIds(characterOffset);
  shiftEdgeBitmaps(startEdges, characterOffset);
  shiftEdgeBitmaps(endEdges, characterOffset);
}

}  // namespace quillora
