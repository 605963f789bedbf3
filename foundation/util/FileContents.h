#pragma once
// Reading a whole input file (a project, an effect file) without trusting what the path
// names.
#include <cstdint>
#include <string>

#include "foundation/util/PathString.h"

namespace quillora {

// The bytes of the file at the path, into text. False (text empty) when the path is not a
// regular file once opened (a folder, a FIFO, a device, a link to one), when the file
// claims more than maxBytes, when it holds more than it claims (files under /proc claim
// nothing), or when a read fails. Never blocks on a FIFO and never throws.
bool readFileContents(const PathString& path, uintmax_t maxBytes, std::string& text);

}  // namespace quillora
