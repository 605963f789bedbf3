/*
 * Names the numbers that identify tags in a movie, shared by the tag classes, which report them
 * for their headers, and the factory, which looks classes up by them. The numbers belong to the
 * file format, so changing one breaks both reading and writing. In a short header the code sits
 * above a 6-bit length: DefineShape3 with a 20-byte body gives 32 * 64 + 20 = 2068.
 */
#pragma once
#include <cstdint>

namespace quillora {

// SWF tag codes the movie model knows; every other code is carried as a RawTag.
namespace TagCode {
// With no body, its short header is two zero bytes.
inline constexpr uint16_t End = 0;
// The factory counts frames by this code.
inline constexpr uint16_t ShowFrame = 1;
inline constexpr uint16_t DefineShape = 2;
inline constexpr uint16_t FreeCharacter = 3;
inline constexpr uint16_t PlaceObject = 4;
inline constexpr uint16_t RemoveObject = 5;
inline constexpr uint16_t DefineBits = 6;
inline constexpr uint16_t DefineButton = 7;
inline constexpr uint16_t JPEGTables = 8;
inline constexpr uint16_t SetBackgroundColor = 9;
inline constexpr uint16_t DefineFont = 10;
inline constexpr uint16_t DefineText = 11;
inline constexpr uint16_t DoAction = 12;
inline constexpr uint16_t DefineFontInfo = 13;
inline constexpr uint16_t DefineSound = 14;
inline constexpr uint16_t StartSound = 15;
// 16 has no name here, so the factory finds no row for it and makes a RawTag.
inline constexpr uint16_t DefineButtonSound = 17;
inline constexpr uint16_t SoundStreamHead = 18;
inline constexpr uint16_t SoundStreamBlock = 19;
inline constexpr uint16_t DefineBitsLossless = 20;
inline constexpr uint16_t DefineBitsJPEG2 = 21;
// Later forms of a tag have codes of their own, not next to the first: shapes use 2, 22 and 32.
inline constexpr uint16_t DefineShape2 = 22;
inline constexpr uint16_t DefineButtonCxform = 23;
inline constexpr uint16_t Protect = 24;
inline constexpr uint16_t PlaceObject2 = 26;
inline constexpr uint16_t RemoveObject2 = 28;
inline constexpr uint16_t DefineShape3 = 32;
inline constexpr uint16_t DefineText2 = 33;
inline constexpr uint16_t DefineButton2 = 34;
inline constexpr uint16_t DefineBitsJPEG3 = 35;
inline constexpr uint16_t DefineBitsLossless2 = 36;
inline constexpr uint16_t DefineEditText = 37;
inline constexpr uint16_t DefineSprite = 39;
inline constexpr uint16_t FrameLabel = 43;
inline constexpr uint16_t SoundStreamHead2 = 45;
inline constexpr uint16_t DefineMorphShape = 46;
inline constexpr uint16_t DefineFont2 = 48;
inline constexpr uint16_t ExportAssets = 56;
inline constexpr uint16_t ImportAssets = 57;
inline constexpr uint16_t EnableDebugger = 58;
inline constexpr uint16_t DoInitAction = 59;
inline constexpr uint16_t DefineVideoStream = 60;
inline constexpr uint16_t VideoFrame = 61;
inline constexpr uint16_t DefineFontInfo2 = 62;
inline constexpr uint16_t EnableDebugger2 = 64;
}  // namespace TagCode

}  // namespace quillora
