#pragma once
#include <cstdio>

namespace quillora {

// Whether everything a shared library's header lists lies inside the file: the program
// headers and the bytes of every segment, which the loader maps, and the section headers
// and the bytes of every section, which a debugger or a sanitizer's symbolizer maps. A page
// mapped past the end of a file that was cut short ends the program (SIGBUS) the moment it
// is read, before any error could be told. A file that is no ELF file of this machine's
// class is left to the loader, which reads its header without mapping anything and says why.
bool libraryWithinFile(std::FILE* file);

}  // namespace quillora
