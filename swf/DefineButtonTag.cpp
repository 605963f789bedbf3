#include "swf/DefineButtonTag.h"

#include <algorithm>

#include "swf/SwfOutputBuffer.h"
#include "swf/SwfReader.h"

namespace quillora {

void DefineButtonTag::clear() {
  records_.clear();
  actionLists_.clear();
}

void DefineButtonTag::addButtonRecord(std::unique_ptr<ButtonRecord> record) {
  if (record) records_.push_back(std::move(record));
}

void DefineButtonTag::addActions(std::unique_ptr<DoActionTag> actions) {
  if (actions) actionLists_.push_back(std::move(actions));
}

void DefineButtonTag::writeActionList(DoActionTag& actions, SwfOutputBuffer& buffer) {
  // An empty list writes nothing by itself, but a reader still looks for its End byte.
  if (actions.writeActions(buffer, false) == 0) buffer.writeU8(0);
}

void DefineButtonTag::readRecords(SwfReader& reader, bool withColorTransform) {
  // Every record takes at least its states byte, and past the end it reads as the 0
  // that ends the list: the loop always ends.
  for (;;) {
    const uint8_t states = reader.readU8();
    if (states == 0) break;
    auto record = std::make_unique<ButtonRecord>();
    record->states = states;
    record->read(reader, withColorTransform);
    records_.push_back(std::move(record));
  }
}

uint32_t DefineButtonTag::write(SwfOutputBuffer& buffer) {
  SwfOutputBuffer body(buffer.version());
  body.writeU16(id_);
  for (const auto& record : records_) record->write(body, false);
  body.writeU8(0);
  if (actionLists_.empty()) body.writeU8(0);
  for (const auto& actions : actionLists_) writeActionList(*actions, body);
  return writeTagWithBody(buffer, body);
}

uint32_t DefineButtonTag::read(SwfReader& reader) {
  const int64_t start = reader.position();
  clear();
  id_ = reader.readU16();
  readRecords(reader, false);
  // The action list runs to the end of the body, which is what the actions take as
  // their tag's end.
  const int64_t actionsStart = reader.position();
  const uint32_t outerLength = reader.tagLength();
  reader.setTagLength(static_cast<uint32_t>(std::max<int64_t>(reader.limit() - actionsStart, 0)));
  auto actions = std::make_unique<DoActionTag>();
  actions->read(reader);
  reader.setTagLength(outerLength);
  if (reader.position() > actionsStart) actionLists_.push_back(std::move(actions));
  return static_cast<uint32_t>(reader.position() - start);
}

void DefineButtonTag::shiftIds(int32_t characterOffset, int32_t depthOffset, int32_t frameOffset) {
  SwfCharacterTag::shiftIds(characterOffset, depthOffset, frameOffset);
  for (const auto& record : records_) {
    record->characterId = static_cast<uint16_t>(record->characterId + characterOffset);
    record->depth = static_cast<uint16_t>(record->depth + depthOffset);
  }
  if (frameOffset == 0) return;
  for (const auto& actions : actionLists_) actions->shiftIds(characterOffset, depthOffset, frameOffset);
}

}  // namespace quillora
