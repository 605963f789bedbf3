#pragma once
#include <cstdint>
#include <string>

#include "plugin/include/quillora_plugin.h"

namespace quillora {

// The plug-in library as a host sees it: a file loaded at run time and reached only
// through the seven functions it exports, bound by name. Its handle is closed with this
// object, but the library stays mapped until the process ends.
class PluginLibrary {
 public:
  PluginLibrary() = default;
  ~PluginLibrary();
  PluginLibrary(const PluginLibrary&) = delete;
  PluginLibrary& operator=(const PluginLibrary&) = delete;

  // False, with the reason in error, when the file cannot be loaded or lacks an export.
  bool open(const std::string& path, std::string& error);

  decltype(&_Qkvss) version = nullptr;
  decltype(&_QkSrzP) setModuleName = nullptr;
  decltype(&_Qkvx) projectInfo = nullptr;
  decltype(&_Qklsppw) addGlyphs = nullptr;
  decltype(&_Qklsw) buildSprite = nullptr;
  decltype(&_Qkls) exportDocument = nullptr;
  decltype(&_Qkxf) releaseResource = nullptr;

 private:
  void* handle_ = nullptr;
};

}  // namespace quillora
