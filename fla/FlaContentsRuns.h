#pragma once

namespace quillora::fla_runs {

// Fixed byte runs of the Contents stream that more than one record writes.

// Ends the newer page entry; its last 176 bytes (those after "26 C6 32 44") also end the
// newer symbol entry.
inline constexpr const char* kPageEntryHead =
    "3x00 01 11x00 01 3x00 1E C6 32 44 AF 7x00 05 4x00 FF FE FF 00 FF FE FF 00 FF FE FF 00 00 02 "
    "3x00 FF FE FF 00 FF FE FF 9x00 01 7x00 FF FF FF FF 00 26 C6 32 44";
inline constexpr const char* kPageEntryTail =
    "FF FE FF 00 FF FE FF 00 02 4x00 01 3x00 01 3x00 05 4x00 FF FE FF 00 FF FE FF 00 FF FE FF 00 "
    "00 02 3x00 FF FE FF 00 FF FE FF 9x00 01 7x00 FF FF FF FF 05 4x00 FF FE FF 5x00 01 7x00 FF FE "
    "FF 00 03 FF FE FF 9x00 03 FF FE FF 9x00 03 FF FE FF 9x00 FF FE FF 00 02 4x00 01 3x00 FF FE FF "
    "9x00 FF FE FF 00 FF FE FF 5x00 FF FE FF 00";

}  // namespace quillora::fla_runs
