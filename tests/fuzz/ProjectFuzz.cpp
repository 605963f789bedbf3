// libFuzzer target over a project file: the XML reader, the document, item and effect
// elements, then both exports of whatever was read, so odd values that pass the reader
// are driven through the builders too. Seeds: tests/fuzz/project-corpus.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "engine/EffectRegistry.h"
#include "engine/TextDocument.h"
#include "fla/FlaDocument.h"
#include "foundation/util/PathString.h"
#include "foundation/xml/XmlNode.h"
#include "foundation/xml/XmlReader.h"

namespace {

bool findChild(const quillora::XmlNode& element, const char* name, quillora::XmlNode& out) {
  quillora::XmlNode children;
  if (!element.getChildNodes(children)) return false;
  for (int i = 0; i < children.getLength(); ++i) {
    if (children.getItem(i, out) && out.name() == name) return true;
  }
  return false;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace quillora;
  static const bool registryBuilt = EffectRegistry::instance().build();
  static PathString moviePath;
  static const bool tempReady = moviePath.setTempFilePath("project-fuzz.swf", true);
  (void)registryBuilt;

  XmlReader reader;
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  if (!reader.parse(text, PathString())) return 0;
  XmlNode root, project, textData;
  if (!reader.getRootNode(root) || !findChild(root, "quillora", project) ||
      !findChild(project, "text_data", textData)) {
    return 0;
  }
  TextDocument document;
  document.readXml(textData);
  // Large documents only make the run slow; the reader's own limits are what is tested.
  if (document.itemCount() > 16) return 0;
  if (tempReady) document.exportSwf(moviePath, -1, 0);
  document.buildFlaDocument(5);
  return 0;
}
