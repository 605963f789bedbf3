#pragma once
#include <cstddef>
#include <cstdint>
#include <span>
#include <string_view>

#include "foundation/util/PathString.h"
#include "foundation/util/ResourceData.h"

namespace quillora {

// Resources looked up by the file name of a loaded module, as a shared library that
// carries resources under ids of its own is asked for them. Such a library registers its
// table under its file path while it is loaded.
void registerResourceModule(const PathString& modulePath, std::span<const ResourceEntry> rows);
void unregisterResourceModule(const PathString& modulePath);

// The resource of that type and id in the module whose file name (made absolute) is
// given. A name that matches no registered module stands for no module at all: the
// search then falls back to the program's own resources, where a module's ids are
// normally missing.
bool findModuleResource(const PathString& moduleName, std::string_view typeName, int id,
                        std::span<const uint8_t>& data, size_t* size = nullptr);

}  // namespace quillora
