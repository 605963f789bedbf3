/*
 * Turns the bytes of a script into a list of owned records. readActionRecords() takes one code
 * byte at a time, has createActionRecord() choose the class, and lets that record read its own
 * length and payload. Each read() must therefore leave the reader exactly at the next code byte,
 * or every later record is misread.
 */
#include "swf/actions/ActionFactory.h"

#include "swf/SwfReader.h"
#include "swf/actions/ActionCode.h"
#include "swf/actions/ActionConstantPool.h"
#include "swf/actions/ActionGetURL.h"
#include "swf/actions/ActionGetURL2.h"
#include "swf/actions/ActionGoToLabel.h"
#include "swf/actions/ActionGotoFrame.h"
#include "swf/actions/ActionGotoFrame2.h"
#include "swf/actions/ActionIf.h"
#include "swf/actions/ActionJump.h"
#include "swf/actions/ActionPush.h"
#include "swf/actions/ActionSetTarget.h"
#include "swf/actions/ActionStoreRegister.h"
#include "swf/actions/ActionWaitForFrame.h"
#include "swf/actions/ActionWaitForFrame2.h"
#include "swf/actions/ActionWith.h"
#include "swf/actions/RawActionRecord.h"
#include "swf/actions/SimpleActions.h"

namespace quillora {

// Returns a record for any code, never null, and leaves it unread: the fields keep their defaults
// until read() is called or the caller fills them.
std::unique_ptr<ActionRecord> createActionRecord(uint8_t code, ActionTable table) {
  switch (code) {
    case ActionCode::SetVariable:
      return std::make_unique<ActionSetVariable>();
    case ActionCode::GotoFrame:
      return std::make_unique<ActionGotoFrame>();
    case ActionCode::GetURL:
      return std::make_unique<ActionGetURL>();
    case ActionCode::StoreRegister:
      return std::make_unique<ActionStoreRegister>();
    case ActionCode::ConstantPool:
      return std::make_unique<ActionConstantPool>();
    case ActionCode::WaitForFrame:
      return std::make_unique<ActionWaitForFrame>();
    case ActionCode::SetTarget:
      return std::make_unique<ActionSetTarget>();
    case ActionCode::GoToLabel:
      return std::make_unique<ActionGoToLabel>();
    case ActionCode::WaitForFrame2:
      return std::make_unique<ActionWaitForFrame2>();
    case ActionCode::With:
      return std::make_unique<ActionWith>();
    case ActionCode::Push:
      // Leaving the switch here sends a DoInitAction Push to the raw record below, so its entries
      // are not split up and a caller must not cast it to ActionPush.
      if (table == ActionTable::DoInitAction) break;
      return std::make_unique<ActionPush>();
    case ActionCode::Jump:
      return std::make_unique<ActionJump>();
    case ActionCode::GetURL2:
      return std::make_unique<ActionGetURL2>();
    case ActionCode::If:
      return std::make_unique<ActionIf>();
    case ActionCode::GotoFrame2:
      return std::make_unique<ActionGotoFrame2>();
    default:
      break;
  }
  // Reached by codes without a case and by the Push exception above; the code is passed in because
  // this one class stands for many actions.
  return std::make_unique<RawActionRecord>(code);
}

std::vector<std::unique_ptr<ActionRecord>> readActionRecords(SwfReader& reader, ActionTable table,
                                                             uint32_t endOfTag) {
  std::vector<std::unique_ptr<ActionRecord>> records;
  // Every pass consumes at least the code byte and the end of the region ends the list,
  // so a script without its End action cannot keep the loop going.
  while (reader.bytesLeft() > 0) {
    // For the bytes 81 02 00 05 00 00, this takes 0x81, the GotoFrame record reads length 2 and
    // frame 5, and the next pass takes 0x00 and stops.
    const uint8_t code = reader.readU8();
    if (code == ActionCode::End) break;
    std::unique_ptr<ActionRecord> record = createActionRecord(code, table);
    // The end must be set before read(), which uses it to recognise a stray zero byte after the
    // record. Left unclaimed, that byte would be taken for End on the next pass and the rest of
    // the script dropped. The cast holds because both tables make an ActionGotoFrame2 for this
    // code.
    if (endOfTag != 0 && code == ActionCode::GotoFrame2) {
      static_cast<ActionGotoFrame2&>(*record).endOfTag = endOfTag;
    }
    record->read(reader);
    records.push_back(std::move(record));
  }
  return records;
}

}  // namespace quillora
