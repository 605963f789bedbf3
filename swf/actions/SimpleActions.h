/*
 * Gives each action without a payload a type of its own by instantiating one template with the
 * action's code. The code is a template argument and not a field, so the records hold no data and
 * two of the same type write the same byte. Two aliases with the same code would be one and the
 * same type.
 */
#pragma once
#include "swf/SwfOutputBuffer.h"
#include "swf/actions/ActionCode.h"
#include "swf/actions/ActionRecord.h"

namespace quillora {

// Actions without a payload: the code byte is the whole record.
template <uint8_t Code>
class SimpleAction : public ActionRecord {
  // A reader expects a two-byte length after the higher codes, so a record written as a lone code
  // byte would make it take the following actions for a length.
  static_assert(Code < ActionCode::FirstWithPayload, "codes from 0x80 carry a length");

 public:
  // Nothing follows the code byte, so the reader must not move.
  uint32_t read(SwfReader&) override { return 0; }
  uint32_t write(SwfOutputBuffer& buffer) override {
    buffer.writeU8(Code);
    // Has to agree with size(), from which ActionScriptBuilder works out where its branches land.
    return 1;
  }
  uint8_t actionCode() const override { return Code; }
  size_t size() const override { return 1; }
};

using ActionNextFrame = SimpleAction<ActionCode::NextFrame>;
using ActionPreviousFrame = SimpleAction<ActionCode::PreviousFrame>;
using ActionPlay = SimpleAction<ActionCode::Play>;
using ActionStop = SimpleAction<ActionCode::Stop>;
using ActionAdd = SimpleAction<ActionCode::Add>;
using ActionSubtract = SimpleAction<ActionCode::Subtract>;
using ActionMultiply = SimpleAction<ActionCode::Multiply>;
using ActionDivide = SimpleAction<ActionCode::Divide>;
using ActionLess = SimpleAction<ActionCode::Less>;
using ActionNot = SimpleAction<ActionCode::Not>;
using ActionPop = SimpleAction<ActionCode::Pop>;
using ActionGetVariable = SimpleAction<ActionCode::GetVariable>;
using ActionSetVariable = SimpleAction<ActionCode::SetVariable>;
using ActionSetTarget2 = SimpleAction<ActionCode::SetTarget2>;
using ActionStringAdd = SimpleAction<ActionCode::StringAdd>;
using ActionGetProperty = SimpleAction<ActionCode::GetProperty>;
using ActionSetProperty = SimpleAction<ActionCode::SetProperty>;
using ActionCloneSprite = SimpleAction<ActionCode::CloneSprite>;
using ActionRemoveSprite = SimpleAction<ActionCode::RemoveSprite>;
using ActionRandomNumber = SimpleAction<ActionCode::RandomNumber>;
using ActionAsciiToChar = SimpleAction<ActionCode::AsciiToChar>;
using ActionGetTime = SimpleAction<ActionCode::GetTime>;
using ActionNewObject = SimpleAction<ActionCode::NewObject>;
using ActionInitObject = SimpleAction<ActionCode::InitObject>;
using ActionAdd2 = SimpleAction<ActionCode::Add2>;
using ActionLess2 = SimpleAction<ActionCode::Less2>;
using ActionEquals2 = SimpleAction<ActionCode::Equals2>;
using ActionToNumber = SimpleAction<ActionCode::ToNumber>;
using ActionGetMember = SimpleAction<ActionCode::GetMember>;
using ActionSetMember = SimpleAction<ActionCode::SetMember>;
using ActionIncrement = SimpleAction<ActionCode::Increment>;
using ActionDecrement = SimpleAction<ActionCode::Decrement>;
using ActionCallMethod = SimpleAction<ActionCode::CallMethod>;

}  // namespace quillora
