#include "plugin/host/PluginLibrary.h"

#include <dlfcn.h>

#include <cstdint>
#include <cstring>

#include "foundation/util/FileContents.h"
#include "foundation/util/TextBuffer.h"
#include "plugin/host/LibraryExtent.h"

namespace quillora {

namespace {

// "The file ends before the parts of the library its header lists: ..."
constexpr uint32_t kCutLibraryText = 61678;

template <typename Function>
bool bind(void* handle, const char* name, Function& out, std::string& error) {
  out = reinterpret_cast<Function>(dlsym(handle, name));
  if (out == nullptr) error = std::string("the library exports no ") + name;
  return out != nullptr;
}

}  // namespace

PluginLibrary::~PluginLibrary() {
  if (handle_ != nullptr) dlclose(handle_);
}

bool PluginLibrary::open(const std::string& path, std::string& error) {
  if (handle_ != nullptr) {
    error = "a library is loaded already";
    return false;
  }
  // A path without a slash would be searched for; the host means the file it names.
  const std::string file = path.find('/') == std::string::npos ? "./" + path : path;
  // Looked at as every reader looks at a file first: the loader would wait for ever on a
  // pipe without a writer, and read a device without end.
  ReadFailure unreadable;
  const FileHandle opened = openPlainFile(PathString(file), &unreadable);
  if (!opened) {
    const ReadFailureReason reason = readFailureReason(unreadable);
    error = reason.textId != 0 ? TextBuffer::loadedString(reason.textId) : std::strerror(unreadable.error);
    return false;
  }
  if (!libraryWithinFile(opened.get())) {
    error = TextBuffer::loadedString(kCutLibraryText);
    return false;
  }
  // Kept mapped until the process ends, even once closed: the library holds objects made
  // to live for the whole run (its effect registry, the items' default font), which an
  // unload would strand.
  handle_ = dlopen(file.c_str(), RTLD_NOW | RTLD_LOCAL | RTLD_NODELETE);
  if (handle_ == nullptr) {
    const char* reason = dlerror();
    error = reason ? reason : "it cannot be loaded";
    return false;
  }
  return bind(handle_, "_Qkvss", version, error) && bind(handle_, "_QkSrzP", setModuleName, error) &&
         bind(handle_, "_Qkvx", projectInfo, error) && bind(handle_, "_Qklsppw", addGlyphs, error) &&
         bind(handle_, "_Qklsw", buildSprite, error) && bind(handle_, "_Qkls", exportDocument, error) &&
         bind(handle_, "_Qkxf", releaseResource, error);
}

}  // namespace quillora
