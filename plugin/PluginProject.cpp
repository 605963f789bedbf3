#include "plugin/PluginProject.h"

#include "engine/EffectRegistry.h"
#include "foundation/util/PathString.h"
#include "foundation/xml/XmlNode.h"
#include "foundation/xml/XmlReader.h"

namespace quillora {

namespace {

// The first child of the element with exactly that name (bytes compared, case kept).
bool findChild(const XmlNode& element, const std::string& name, XmlNode& out) {
  XmlNode children;
  if (!element.getChildNodes(children)) return false;
  for (int i = 0; i < children.getLength(); ++i) {
    if (children.getItem(i, out) && out.name() == name) return true;
  }
  return false;
}

}  // namespace

bool PluginProject::load(const std::string& path) {
  // The host's string is counted; the file system's names end at the first NUL, so such a
  // path would name another file than the host meant.
  if (path.find('\0') != std::string::npos) return false;
  const PathString file(path);
  if (!file.exists()) return false;
  XmlReader reader;
  if (!reader.open(file)) return false;
  // Letters of a code page the program does not hold cannot be read right.
  if (reader.codePageNaming() == XmlReader::CodePageNaming::kUnknown) return false;

  // Built once per library load: the items take clones of these prototypes.
  EffectRegistry& registry = EffectRegistry::instance();
  if (registry.entranceEffects().empty() && registry.exitEffects().empty()) registry.build();

  XmlNode root, project;
  if (!reader.getRootNode(root) || !findChild(root, "quillora", project)) return false;
  XmlNode children, child;
  if (project.getChildNodes(children)) {
    for (int i = 0; i < children.getLength(); ++i) {
      if (children.getItem(i, child) && child.name() == "text_data") document_.readXml(child);
    }
  }
  return true;
}

}  // namespace quillora
