#pragma once
#include <cstdint>
#include <memory>
#include <vector>

#include "swf/actions/ActionRecord.h"

namespace quillora {

class SwfReader;

// Which classes a reader makes of the codes: DoInitAction scripts keep Push as raw bytes.
enum class ActionTable { DoAction, DoInitAction };

// The record class for a code; codes without a class of their own (payload-free ones
// included) become a RawActionRecord, which writes back the same bytes.
std::unique_ptr<ActionRecord> createActionRecord(uint8_t code, ActionTable table = ActionTable::DoAction);

// Reads records up to and including the End action, or to the end of the readable
// region. Every record consumes at least its code byte, so a hostile list ends.
// A non-zero end of tag is handed to each GotoFrame2 (see ActionGotoFrame2::endOfTag).
std::vector<std::unique_ptr<ActionRecord>> readActionRecords(SwfReader& reader, ActionTable table,
                                                             uint32_t endOfTag);

}  // namespace quillora
