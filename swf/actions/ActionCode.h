/*
 * Names the one-byte opcodes by which scripts are read, built and written. The record classes
 * return them from actionCode(), and createActionRecord() switches on them to pick a class. The
 * values are the file format itself, so changing one changes which action a written script
 * performs.
 */
#pragma once
#include <cstdint>

namespace quillora {

// Action codes the movie model builds or reads with a class of its own. Codes from 0x80
// carry a 16-bit length and a payload.
namespace ActionCode {
// Stops readActionRecords() and is not stored as a record, so a list that has been read does not
// contain it.
inline constexpr uint8_t End = 0x00;
inline constexpr uint8_t NextFrame = 0x04;
inline constexpr uint8_t PreviousFrame = 0x05;
inline constexpr uint8_t Play = 0x06;
inline constexpr uint8_t Stop = 0x07;
inline constexpr uint8_t Add = 0x0A;
inline constexpr uint8_t Subtract = 0x0B;
inline constexpr uint8_t Multiply = 0x0C;
inline constexpr uint8_t Divide = 0x0D;
inline constexpr uint8_t Less = 0x0F;
inline constexpr uint8_t Not = 0x12;
inline constexpr uint8_t Pop = 0x17;
inline constexpr uint8_t GetVariable = 0x1C;
// The one code below 0x80 that createActionRecord() gives a class of its own; the others in this
// group become a RawActionRecord.
inline constexpr uint8_t SetVariable = 0x1D;
inline constexpr uint8_t SetTarget2 = 0x20;
inline constexpr uint8_t StringAdd = 0x21;
inline constexpr uint8_t GetProperty = 0x22;
inline constexpr uint8_t SetProperty = 0x23;
inline constexpr uint8_t CloneSprite = 0x24;
inline constexpr uint8_t RemoveSprite = 0x25;
inline constexpr uint8_t RandomNumber = 0x30;
inline constexpr uint8_t AsciiToChar = 0x33;
inline constexpr uint8_t GetTime = 0x34;
inline constexpr uint8_t NewObject = 0x40;
inline constexpr uint8_t InitObject = 0x43;
// The codes ending in 2 are separate actions, not aliases: Add works on numbers, while Add2 also
// joins strings, so swapping them changes a script's results.
inline constexpr uint8_t Add2 = 0x47;
inline constexpr uint8_t Less2 = 0x48;
inline constexpr uint8_t Equals2 = 0x49;
inline constexpr uint8_t ToNumber = 0x4A;
inline constexpr uint8_t GetMember = 0x4E;
inline constexpr uint8_t SetMember = 0x4F;
inline constexpr uint8_t Increment = 0x50;
inline constexpr uint8_t Decrement = 0x51;
inline constexpr uint8_t CallMethod = 0x52;

// A boundary for comparisons rather than an action: 0x4F is a lone byte, while 0x81 is followed by
// a length and payload.
inline constexpr uint8_t FirstWithPayload = 0x80;
inline constexpr uint8_t GotoFrame = 0x81;
inline constexpr uint8_t GetURL = 0x83;
inline constexpr uint8_t StoreRegister = 0x87;
inline constexpr uint8_t ConstantPool = 0x88;
inline constexpr uint8_t WaitForFrame = 0x8A;
inline constexpr uint8_t SetTarget = 0x8B;
inline constexpr uint8_t GoToLabel = 0x8C;
inline constexpr uint8_t WaitForFrame2 = 0x8D;
inline constexpr uint8_t With = 0x94;
inline constexpr uint8_t Push = 0x96;
inline constexpr uint8_t Jump = 0x99;
inline constexpr uint8_t GetURL2 = 0x9A;
inline constexpr uint8_t If = 0x9D;
inline constexpr uint8_t GotoFrame2 = 0x9F;
}  // namespace ActionCode

}  // namespace quillora
