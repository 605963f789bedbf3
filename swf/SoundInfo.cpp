/*
 * Turns a flag byte and the optional fields it selects into a struct and back. The order is fixed
 * as in point, out point, loops, envelope; an unselected field takes no bytes and reads as 0. The
 * noMultiple and stop flags select no field.
 */
#include "swf/SoundInfo.h"

#include <algorithm>
#include <limits>

#include "swf/SwfOutputBuffer.h"
#include "swf/SwfReader.h"

namespace quillora {

void SoundInfo::clear() {
  flags = 0;
  inPoint = 0;
  outPoint = 0;
  loopCount = 0;
  envelopeCount = 0;
  envelope.clear();
}

uint32_t SoundInfo::write(SwfOutputBuffer& buffer) const {
  const uint32_t before = buffer.size();
  buffer.writeU8(flags);
  if (flags & hasInPoint) buffer.writeU32(inPoint);
  if (flags & hasOutPoint) buffer.writeU32(outPoint);
  if (flags & hasLoops) buffer.writeU16(loopCount);
  if (flags & hasEnvelope) {
    // The count comes from the points held, not from envelopeCount, which may be higher after a
    // shortened read.
    buffer.writeField(envelope.size(), kCount8Field);
    for (const auto& point : envelope) {
      buffer.writeU32(point.position);
      buffer.writeU16(point.leftLevel);
      buffer.writeU16(point.rightLevel);
    }
  }
  return buffer.size() - before;
}

uint32_t SoundInfo::read(SwfReader& reader) {
  const int64_t start = reader.position();
  clear();
  flags = reader.readU8();
  if (flags & hasInPoint) inPoint = reader.readU32();
  if (flags & hasOutPoint) outPoint = reader.readU32();
  if (flags & hasLoops) loopCount = reader.readU16();
  if (flags & hasEnvelope) {
    envelopeCount = reader.readU8();
    // A point takes 4 + 2 + 2 = 8 bytes, so a stated count of 10 with 35 bytes left yields 4
    // points.
    const int64_t count = std::min<int64_t>(envelopeCount, reader.bytesLeft() / envelopePointBytes);
    for (int64_t i = 0; i < count; ++i) {
      EnvelopePoint point;
      point.position = reader.readU32();
      point.leftLevel = reader.readU16();
      point.rightLevel = reader.readU16();
      envelope.push_back(point);
    }
  }
  return static_cast<uint32_t>(reader.position() - start);
}

}  // namespace quillora
