#pragma once
// The sample projects the publishing tests publish, read as the program opens a project.
#include <filesystem>

#include "engine/EffectRegistry.h"
#include "engine/TextDocument.h"
#include "engine/TextItem.h"
#include "foundation/xml/XmlReader.h"
#include "publish/PublishSettings.h"

namespace quillora::test {

// The effect registry built for one test and cleared after it, so the items a project
// names find their effects and nothing outlives the test.
class BuiltEffectRegistry {
 public:
  BuiltEffectRegistry() {
    EffectRegistry::instance().clear();
    built_ = EffectRegistry::instance().build();
  }
  ~BuiltEffectRegistry() {
    EffectRegistry::instance().clear();
    TextItem::setDefaultEffectMaker(nullptr);
  }
  BuiltEffectRegistry(const BuiltEffectRegistry&) = delete;
  BuiltEffectRegistry& operator=(const BuiltEffectRegistry&) = delete;
  bool built() const { return built_; }

 private:
  bool built_ = false;
};

// The project's text and publish settings.
inline bool loadProject(const std::filesystem::path& file, TextDocument& document,
                        PublishSettings& settings) {
  XmlReader reader;
  XmlNode root, children, project, parts, part;
  if (!reader.open(PathString(file.string())) || !reader.getRootNode(root) || !root.getChildNodes(children)) {
    return false;
  }
  bool found = false;
  for (int i = 0; i < children.getLength() && !found; ++i) {
    found = children.getItem(i, project) && project.name() == "quillora";
  }
  if (!found || !project.getChildNodes(parts)) return false;
  for (int i = 0; i < parts.getLength(); ++i) {
    if (!parts.getItem(i, part)) continue;
    if (part.name() == "text_data") document.readXml(part);
    if (part.name() == "publish_data") settings.readXml(part);
  }
  return true;
}

}  // namespace quillora::test
