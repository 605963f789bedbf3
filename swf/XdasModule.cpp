/*
 * Keeps one process-wide name in a function-local static, built empty on first use; the setter
 * overwrites it in place and the getter hands out a reference to that same string.
 */
#include "swf/XdasModule.h"

namespace quillora {

namespace {

std::string& moduleName() {
  static std::string name;
  return name;
}

}  // namespace

const std::string& xdasModuleName() {
  return moduleName();
}

void setXdasModuleName(const std::string& name) {
  moduleName() = name;
}

}  // namespace quillora
