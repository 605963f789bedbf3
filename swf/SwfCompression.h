#pragma once
#include <cstdint>
#include <optional>
#include <span>
#include <vector>

#include "foundation/util/PathString.h"

namespace quillora {

// A movie is stored plain ("FWS") or compressed ("CWS"): the two forms share the first
// eight bytes (signature aside) and the compressed one holds a zlib stream of everything
// after them. The version byte and the length field (the plain file's length) are copied
// unchanged in both directions.

// The file opens and starts with "FWS" or "CWS".
bool isSwfFile(const PathString& path);
// The file opens and starts with "CWS".
bool isCompressedSwfFile(const PathString& path);

// Converts a plain movie into the compressed form, which replaces the target through
// ReplacingFile. True only when the target was written completely; otherwise whatever was
// there stays.
bool compressSwfFile(const PathString& source, const PathString& target, bool replace);
// Converts a compressed movie into the plain form. Fails when the target exists and
// replace is off, when the stream is damaged or cut short, when it would inflate beyond
// the length the header declares, or when the target cannot be written; a target left
// incomplete is removed.
bool decompressSwfFile(const PathString& source, const PathString& target, bool replace);

// The zlib stream of the bytes at the default level (lossless bitmap data), or nothing
// when zlib reports an error.
std::optional<std::vector<uint8_t>> zlibCompress(std::span<const uint8_t> source);

}  // namespace quillora
