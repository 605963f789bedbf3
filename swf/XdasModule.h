#pragma once
#include <string>

namespace quillora {

// The module whose stored movies ("XDAS") the effects load, to be passed to the loaders of
// XdasLoader.h. Empty in the program, which carries the movies among its own resources;
// inside the plug-in library the library's file name as its host gave it, under which the
// library registered the movies it carries. Process-wide and unguarded: set before any
// build, from the thread that builds.
const std::string& xdasModuleName();
void setXdasModuleName(const std::string& name);

}  // namespace quillora
