#include "swf/DefineButton2Tag.h"

#include "swf/SwfOutputBuffer.h"
#include "swf/SwfReader.h"

namespace quillora {

void DefineButton2Tag::clear() {
  // The records go too: a button read twice must not collect them twice.
  DefineButtonTag::clear();
  conditions_.clear();
  trackAsMenu = 0;
}

bool DefineButton2Tag::addCondAction(uint16_t condition, std::unique_ptr<DoActionTag> actions) {
  if (!actions) actions = std::make_unique<DoActionTag>();
  conditions_.push_back(condition);
  actionLists_.push_back(std::move(actions));
  return true;
}

uint32_t DefineButton2Tag::write(SwfOutputBuffer& buffer) {
  SwfOutputBuffer records(buffer.version());
  for (const auto& record : records_) record->write(records, true);
  records.writeU8(0);

  SwfOutputBuffer body(buffer.version());
  body.writeU16(id_);
  body.writeU8(trackAsMenu);
  // Counted from the offset field itself, which is two bytes.
  body.writeField(actionLists_.empty() ? 0 : int64_t{records.size()} + 2, kButtonActionField);
  body.append(records);
  for (size_t i = 0; i < actionLists_.size(); ++i) {
    SwfOutputBuffer block(buffer.version());
    writeActionList(*actionLists_[i], block);
    const bool last = i + 1 == actionLists_.size();
    body.writeField(last ? 0 : int64_t{block.size()} + 4, kButtonActionField);
    body.writeU16(i < conditions_.size() ? conditions_[i] : 0);
    body.append(block);
  }
  return writeTagWithBody(buffer, body);
}

uint32_t DefineButton2Tag::read(SwfReader& reader) {
  const int64_t start = reader.position();
  clear();
  id_ = reader.readU16();
  trackAsMenu = reader.readU8();
  const uint16_t actionOffset = reader.readU16();
  readRecords(reader, true);
  if (actionOffset == 0) return static_cast<uint32_t>(reader.position() - start);
  // Each condition action takes at least its four header bytes, and past the end the
  // size reads as 0, the last one's: the loop always ends.
  for (;;) {
    const uint16_t size = reader.readU16();
    conditions_.push_back(reader.readU16());
    auto actions = std::make_unique<DoActionTag>();
    // The list ends at its End byte, not at the tag's end.
    actions->setPassBodyEnd(false);
    actions->read(reader);
    actionLists_.push_back(std::move(actions));
    if (size == 0) break;
  }
  return static_cast<uint32_t>(reader.position() - start);
}

}  // namespace quillora
