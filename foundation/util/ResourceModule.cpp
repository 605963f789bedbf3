/*
 * Keeps one process-wide map from module path to resource table, read and changed without a lock.
 * It holds views only, so a table must stay in memory until its module is unregistered.
 */
#include "foundation/util/ResourceModule.h"

#include <filesystem>
#include <map>
#include <string>

namespace quillora {

namespace {

// Normalizes the text only: "/x/lib/../a.so" gives "/x/a.so", but symbolic links are not resolved.
std::string moduleKey(const PathString& path) {
  return std::filesystem::path(path.toAbsolute().c_str()).lexically_normal().string();
}

std::map<std::string, std::span<const ResourceEntry>>& loadedModules() {
  static std::map<std::string, std::span<const ResourceEntry>> modules;
  return modules;
}

}  // namespace

void registerResourceModule(const PathString& modulePath, std::span<const ResourceEntry> rows) {
  loadedModules()[moduleKey(modulePath)] = rows;
}

void unregisterResourceModule(const PathString& modulePath) {
  loadedModules().erase(moduleKey(modulePath));
}

bool findModuleResource(const PathString& moduleName, std::string_view typeName, int id,
                        std::span<const uint8_t>& data, size_t* size) {
  const auto& modules = loadedModules();
  // A registered module without the resource answers false; the program's own are not tried.
  if (auto it = modules.find(moduleKey(moduleName)); it != modules.end())
    return findResourceIn(it->second, typeName, id, data, size);
  return findResourceData(typeName, id, data, size);
}

}  // namespace quillora
