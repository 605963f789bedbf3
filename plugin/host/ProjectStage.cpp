#include "plugin/host/ProjectStage.h"

#include "engine/TextDocument.h"
#include "foundation/util/WxText.h"
#include "foundation/xml/XmlNode.h"
#include "foundation/xml/XmlReader.h"

namespace quillora {

namespace {

// The program's limits on a movie's width and height, in pixels.
constexpr int kMinSize = 10;
constexpr int kMaxSize = 2000;

// A size outside the limits leaves the one before, as the library's reader does.
void readSize(const XmlNode& attributes, const char* name, int& size) {
  XmlNode node;
  if (!attributes.getItem(name, node)) return;
  const int value = node.getInt(size);
  if (value >= kMinSize && value <= kMaxSize) size = value;
}

void readStageAttributes(const XmlNode& textData, ProjectStage& stage) {
  XmlNode attributes, node;
  if (!textData.getAttributes(attributes)) return;
  readSize(attributes, "width", stage.width);
  readSize(attributes, "height", stage.height);
  if (attributes.getItem("bgcolor", node)) {
    stage.backgroundColor =
        static_cast<uint32_t>(node.getInt(static_cast<int32_t>(stage.backgroundColor))) & 0xFFFFFFu;
  }
}

}  // namespace

bool readProjectStage(const std::string& path, ProjectStage& stage) {
  XmlReader reader;
  if (!reader.open(PathString(path))) return false;
  XmlNode root, children, child, project;
  if (!reader.getRootNode(root) || !root.getChildNodes(children)) return false;
  bool found = false;
  for (int i = 0; i < children.getLength() && !found; ++i) {
    found = children.getItem(i, project) && project.name() == "quillora";
  }
  if (!found) return false;
  stage.namesCodePage = reader.namesCodePage();
  if (!project.getChildNodes(children)) return true;
  for (int i = 0; i < children.getLength(); ++i) {
    if (!children.getItem(i, child) || child.name() != "text_data") continue;
    readStageAttributes(child, stage);
    // Only what the library reads counts: the publish settings are the program's.
    const UnheldLetters unheld = child.lettersOutsideCodePage(TextDocument::kFileNameAttributes);
    stage.unheldLetters.count += unheld.count;
    // Named once each, as they are within one element.
    stage.unheldLetters.letters = charactersOutsideCodePage(stage.unheldLetters.letters + unheld.letters);
    stage.lettersAboveAscii =
        stage.lettersAboveAscii || child.holdsLettersAboveAscii(TextDocument::kFileNameAttributes);
  }
  return true;
}

}  // namespace quillora
