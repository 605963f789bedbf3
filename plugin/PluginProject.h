#pragma once
#include <string>

#include "engine/TextDocument.h"

namespace quillora {

// A project file loaded for one call of the plug-in's functions: a temporary document that
// holds the file's text data and goes with this object, so nothing of a project outlives
// the call that loaded it. The effect registry, which the load builds on first use, stays.
class PluginProject {
 public:
  PluginProject() = default;
  PluginProject(const PluginProject&) = delete;
  PluginProject& operator=(const PluginProject&) = delete;

  // Reads every "text_data" element of the first "quillora" element below the outer
  // element. False when the path names nothing (or holds a NUL character), the file
  // cannot be read as XML, names a code page for its letters that the program does not hold
  // or has no "quillora" element; a "quillora" element without text data is an empty
  // project.
  bool load(const std::string& path);

  TextDocument& document() { return document_; }

 private:
  TextDocument document_;
};

}  // namespace quillora
