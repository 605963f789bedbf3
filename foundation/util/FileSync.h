#pragma once
#include <string>

namespace quillora {

// Forces a finished file's data out to the disk, so that renaming it over a saved file
// never leaves an empty one after a crash. For writers whose stream hides its descriptor.
// False, with errno set, when the file cannot be opened or the data cannot be written.
bool syncFileToDisk(const std::string& path);

}  // namespace quillora
