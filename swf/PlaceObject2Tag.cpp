#include "swf/PlaceObject2Tag.h"

#include <algorithm>

#include "swf/SwfOutputBuffer.h"
#include "swf/SwfReader.h"
#include "swf/SwfTextEncoding.h"

namespace quillora {

namespace {

// Flag byte, most significant bit first.
constexpr uint8_t flagClipActions = 0x80;
constexpr uint8_t flagClipDepth = 0x40;
constexpr uint8_t flagName = 0x20;
constexpr uint8_t flagRatio = 0x10;
constexpr uint8_t flagColorTransform = 0x08;
constexpr uint8_t flagMatrix = 0x04;
constexpr uint8_t flagCharacter = 0x02;
constexpr uint8_t flagMove = 0x01;

constexpr uint8_t firstVersionWithWideEventFlags = 6;
constexpr uint32_t longestShortBody = 62;

bool wideEventFlags(uint8_t version) {
  return version >= firstVersionWithWideEventFlags;
}

void writeEventFlags(SwfOutputBuffer& buffer, uint32_t flags, bool wide) {
  if (wide) {
    buffer.writeU32(flags);
  } else {
    buffer.writeU16(static_cast<uint16_t>(flags));
  }
}

// The events a record can express in the given width. Below version 6 only the low 16
// bits exist: a record with none of them would read as the end of the list, and a key
// code could never be found by a reader, so neither is written.
uint32_t writableEvents(const ClipActionRecord& record, bool wide) {
  return wide ? record.eventFlags : record.eventFlags & 0xFFFFu;
}

// Placements are written by the hundred thousand: the body is built in a per-thread
// buffer that keeps its capacity, and the header goes straight into the output.
SwfOutputBuffer& scratchBody(uint8_t version) {
  thread_local SwfOutputBuffer scratch;
  scratch.init(version);
  return scratch;
}

uint32_t headerLength(uint32_t bodyLength) {
  return bodyLength <= longestShortBody ? 2 : 6;
}

void writeHeader(SwfOutputBuffer& buffer, uint32_t bodyLength) {
  const uint16_t codeField = static_cast<uint16_t>(TagCode::PlaceObject2 << 6);
  if (bodyLength <= longestShortBody) {
    buffer.writeU16(static_cast<uint16_t>(codeField | bodyLength));
  } else {
    buffer.writeU16(static_cast<uint16_t>(codeField | 0x3F));
    buffer.writeU32(bodyLength);
  }
}

uint16_t saturatedDepth(uint16_t depth, int32_t offset) {
  return static_cast<uint16_t>(std::clamp<int64_t>(int64_t{depth} + offset, 0, 65535));
}

}  // namespace

void PlaceObject2Tag::reset() {
  characterId_ = 0;
  ratio = 0;
  matrix_.reset();
  colorTransformWithAlpha_.reset();
  clipDepth = 0;
  hasClipActions = false;
  hasClipDepth = false;
  hasName = false;
  hasRatio = false;
  characterSet_ = false;
  move = false;
  version = 4;
}

void PlaceObject2Tag::setCharacter(uint16_t id) {
  characterId_ = id;
  characterSet_ = true;
}

void PlaceObject2Tag::addClipAction(std::unique_ptr<ClipActionRecord> record) {
  if (!record) return;
  hasClipActions = true;
  clipActions_.push_back(std::move(record));
}

void PlaceObject2Tag::clearClipActions() {
  clipActions_.clear();
  hasClipActions = false;
}

void PlaceObject2Tag::clear() {
  colorTransformWithAlpha_.reset();
  name.clear();
  clearClipActions();
  PlaceObjectTag::clear();
}

void PlaceObject2Tag::shiftIds(int32_t characterOffset, int32_t depthOffset, int32_t) {
  if (characterSet_) characterId_ = static_cast<uint16_t>(characterId_ + characterOffset);
  depth = saturatedDepth(depth, depthOffset);
  if (hasClipDepth) clipDepth = saturatedDepth(clipDepth, depthOffset);
}

void PlaceObject2Tag::writeBody(SwfOutputBuffer& body, uint8_t v, uint8_t textVersion,
                                uint32_t* clipDepthAt) {
  uint8_t flags = 0;
  if (hasClipActions) flags |= flagClipActions;
  if (hasClipDepth) flags |= flagClipDepth;
  if (hasName) flags |= flagName;
  if (hasRatio) flags |= flagRatio;
  if (colorTransformWithAlpha_) flags |= flagColorTransform;
  if (matrix_) flags |= flagMatrix;
  // The id decides, not whether one was given: id 0 is never written.
  if (characterId_ != 0) flags |= flagCharacter;
  if (move) flags |= flagMove;
  body.writeU8(flags);

  body.writeU16(depth);
  if (characterId_ != 0) body.writeU16(characterId_);
  if (matrix_) matrix_->write(body);
  body.flushBits();
  if (colorTransformWithAlpha_) colorTransformWithAlpha_->write(body);
  body.flushBits();

  if (hasRatio) body.writeU16(ratio);
  if (hasName) {
    body.writeString(encodeSwfText(name, textVersion));
    body.writeU8(0);
  }
  if (hasClipDepth) {
    if (clipDepthAt) *clipDepthAt = body.size();
    body.writeU16(clipDepth);
  }

  if (hasClipActions) {
    const bool wide = wideEventFlags(v);
    body.flushBits();
    body.writeU16(0);  // reserved
    uint32_t allEvents = 0;
    for (const auto& record : clipActions_) allEvents |= writableEvents(*record, wide);
    writeEventFlags(body, allEvents, wide);
    if (allEvents != 0) {
      SwfOutputBuffer handler(v);
      for (const auto& record : clipActions_) {
        const uint32_t events = writableEvents(*record, wide);
        if (events == 0) continue;
        writeEventFlags(body, events, wide);
        handler.reset();
        if (events & ClipActionRecord::keyPressEvent) handler.writeU8(record->keyCode);
        uint32_t actionBytes = 0;
        if (DoActionTag* actions = record->actions()) {
          actions->setNoHeader(true);
          actionBytes = actions->writeActions(handler, false);
        }
        // An action list without actions writes nothing at all, but a handler's list
        // must still be closed by its End action for readers to accept it.
        if (actionBytes == 0) handler.writeU8(0);
        body.writeField(handler.size(), kCount32Field);
        body.append(handler);
      }
    }
    writeEventFlags(body, 0, wide);
  }
  body.flushBits();
}

uint32_t PlaceObject2Tag::write(SwfOutputBuffer& buffer) {
  const uint8_t v = std::max(buffer.version(), version);
  SwfOutputBuffer& body = scratchBody(v);
  writeBody(body, v, buffer.version(), nullptr);
  const uint32_t before = buffer.size();
  writeHeader(buffer, body.size());
  buffer.append(body);
  return buffer.size() - before;
}

int PlaceObject2Tag::clipDepthOffset(uint8_t outputVersion) {
  if (!hasClipDepth) return 0;
  const uint8_t v = std::max(version, outputVersion);
  SwfOutputBuffer& body = scratchBody(v);
  uint32_t clipDepthAt = 0;
  writeBody(body, v, outputVersion, &clipDepthAt);
  return static_cast<int>(clipDepthAt + headerLength(body.size()));
}

uint32_t PlaceObject2Tag::read(SwfReader& reader) {
  clear();
  const int64_t start = reader.position();
  const uint8_t flags = reader.readU8();
  depth = reader.readU16();

  move = (flags & flagMove) != 0;
  if (flags & flagCharacter) {
    setCharacter(reader.readU16());
  } else {
    characterId_ = 0;
    characterSet_ = false;
  }
  if (flags & flagMatrix) {
    matrix_ = std::make_unique<SwfMatrix>();
    matrix_->read(reader);
  }
  reader.alignByte();
  if (flags & flagColorTransform) {
    colorTransformWithAlpha_ = std::make_unique<SwfColorTransformWithAlpha>();
    colorTransformWithAlpha_->read(reader);
  }

  hasRatio = (flags & flagRatio) != 0;
  ratio = hasRatio ? reader.readU16() : 0;
  hasName = (flags & flagName) != 0;
  if (hasName) {
    std::string raw;
    reader.readString(raw, 0);
    name = decodeSwfText(raw, reader.version());
  }
  hasClipDepth = (flags & flagClipDepth) != 0;
  clipDepth = hasClipDepth ? reader.readU16() : 0;

  hasClipActions = (flags & flagClipActions) != 0;
  if (hasClipActions) {
    version = reader.version();
    const bool wide = wideEventFlags(version);
    auto readEventFlags = [&reader, wide]() -> uint32_t {
      return wide ? reader.readU32() : reader.readU16();
    };
    reader.alignByte();
    reader.readU16();  // reserved
    readEventFlags();  // all events: the union of the records' flags
    // Every record consumes its flags, and reads past the end give 0, so the list ends
    // with the body whatever it promises.
    while (const uint32_t events = readEventFlags()) {
      auto record = std::make_unique<ClipActionRecord>(events);
      record->actionSize = reader.readU32();
      // The handler is read within its stated size and the list goes on after it: a
      // handler without actions has no End action, so reading up to an End action alone
      // would take the next record's bytes for actions.
      const int64_t handlerEnd = std::min<int64_t>(reader.position() + record->actionSize, reader.limit());
      const int64_t outerLimit = reader.setLimit(handlerEnd);
      if (events & ClipActionRecord::keyPressEvent) record->keyCode = reader.readU8();
      auto actions = std::make_unique<DoActionTag>();
      // The handler's end is not the tag body's end.
      actions->setPassBodyEnd(false);
      if (actions->read(reader) > 0) record->setActions(std::move(actions));
      reader.setLimit(outerLimit);
      reader.seek(handlerEnd);
      clipActions_.push_back(std::move(record));
    }
  }
  reader.alignByte();
  return static_cast<uint32_t>(reader.position() - start);
}

}  // namespace quillora
