/*
 * Gives names to the action codes, so that items can be built, recognised and written by number.
 * Values below 0x80 are complete one-byte actions. Among the longer ones, ArgActionItem writes
 * those with a single numeric argument, while GetURL, ConstantPool and DefineFunction have item
 * classes of their own because they carry strings. The two values above 0xFF must be gone by the
 * time the items are measured.
 */
#pragma once
#include <cstdint>

namespace quillora {

// Action codes the code generator emits. Codes from 0x80 carry a 16-bit length and a
// payload. Break and Continue are not SWF codes: they mark the placeholders that the
// enclosing loop turns into Jumps before the items are written.
namespace ActionOp {
inline constexpr int32_t NextFrame = 0x04;
inline constexpr int32_t PreviousFrame = 0x05;
inline constexpr int32_t Play = 0x06;
inline constexpr int32_t Stop = 0x07;
inline constexpr int32_t ToggleQuality = 0x08;
inline constexpr int32_t StopSounds = 0x09;
inline constexpr int32_t Subtract = 0x0B;
inline constexpr int32_t Multiply = 0x0C;
inline constexpr int32_t Divide = 0x0D;
inline constexpr int32_t Not = 0x12;
inline constexpr int32_t Pop = 0x17;
inline constexpr int32_t GetVariable = 0x1C;
inline constexpr int32_t SetVariable = 0x1D;
// Joins its operands as strings, whereas Add2 decides from the operand types at run time whether
// to add or to join.
inline constexpr int32_t StringAdd = 0x21;
inline constexpr int32_t GetProperty = 0x22;
inline constexpr int32_t SetProperty = 0x23;
inline constexpr int32_t CloneSprite = 0x24;
inline constexpr int32_t RemoveSprite = 0x25;
inline constexpr int32_t Trace = 0x26;
inline constexpr int32_t StartDrag = 0x27;
inline constexpr int32_t EndDrag = 0x28;
inline constexpr int32_t GetTime = 0x34;
// Takes an object and a property name from the stack; Delete2 takes a name alone.
inline constexpr int32_t Delete = 0x3A;
inline constexpr int32_t Delete2 = 0x3B;
// Takes a name and a value from the stack; DefineLocal2 takes only the name.
inline constexpr int32_t DefineLocal = 0x3C;
inline constexpr int32_t CallFunction = 0x3D;
inline constexpr int32_t Return = 0x3E;
inline constexpr int32_t Modulo = 0x3F;
inline constexpr int32_t NewObject = 0x40;
inline constexpr int32_t DefineLocal2 = 0x41;
inline constexpr int32_t InitArray = 0x42;
inline constexpr int32_t InitObject = 0x43;
inline constexpr int32_t TypeOf = 0x44;
inline constexpr int32_t TargetPath = 0x45;
inline constexpr int32_t Enumerate = 0x46;
inline constexpr int32_t Add2 = 0x47;
inline constexpr int32_t Less2 = 0x48;
inline constexpr int32_t Equals2 = 0x49;
inline constexpr int32_t ToNumber = 0x4A;
inline constexpr int32_t ToString = 0x4B;
inline constexpr int32_t PushDuplicate = 0x4C;
inline constexpr int32_t GetMember = 0x4E;
inline constexpr int32_t SetMember = 0x4F;
inline constexpr int32_t Increment = 0x50;
inline constexpr int32_t Decrement = 0x51;
inline constexpr int32_t CallMethod = 0x52;
inline constexpr int32_t InstanceOf = 0x54;
inline constexpr int32_t BitAnd = 0x60;
inline constexpr int32_t BitOr = 0x61;
inline constexpr int32_t BitXor = 0x62;
inline constexpr int32_t BitLShift = 0x63;
inline constexpr int32_t BitRShift = 0x64;
inline constexpr int32_t BitURShift = 0x65;

inline constexpr int32_t GotoFrame = 0x81;
inline constexpr int32_t GetURL = 0x83;
inline constexpr int32_t StoreRegister = 0x87;
inline constexpr int32_t ConstantPool = 0x88;
inline constexpr int32_t With = 0x94;
inline constexpr int32_t Push = 0x96;
// The distance counts from the end of the action: 0 goes on to the next action, and -5 jumps back
// to the Jump itself, which is 5 bytes long.
inline constexpr int32_t Jump = 0x99;
inline constexpr int32_t GetURL2 = 0x9A;
inline constexpr int32_t DefineFunction = 0x9B;
inline constexpr int32_t If = 0x9D;
inline constexpr int32_t Call = 0x9E;
inline constexpr int32_t GotoFrame2 = 0x9F;

// Placeholders, patched into Jumps by the loop that encloses them.
inline constexpr int32_t Break = 256;
// Like Break, it lies above one byte and so cannot equal a real action code. Cut to a byte it
// would be written as 0x01, which is why ArgActionItem::size throws on it first.
inline constexpr int32_t Continue = 257;
}  // namespace ActionOp

}  // namespace quillora
