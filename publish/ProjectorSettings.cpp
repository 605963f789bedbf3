#include "publish/ProjectorSettings.h"

#include <algorithm>
#include <memory>

#include "foundation/util/UniqueTempFile.h"
#include "foundation/xml/XmlAttributes.h"
#include "foundation/xml/XmlNode.h"
#include "foundation/xml/XmlWriter.h"
#include "publish/MovieCheck.h"
#include "swf/DoActionTag.h"
#include "swf/SwfFileWriter.h"
#include "swf/SwfReader.h"
#include "swf/actions/ActionGetURL2.h"
#include "swf/actions/ActionPush.h"

namespace quillora {

namespace {

// The first version whose players run the pushed values and GetURL2 of the script.
constexpr uint8_t kScriptVersion = 5;
// FileAttributes, which the movie model has no class for.
constexpr uint16_t kFileAttributesCode = 69;

// One FSCommand to the player: GetURL2 with the "FSCommand:" URL and the argument as the
// target, the way the player takes commands from a script.
void addCommand(DoActionTag& script, const char* command, bool argument) {
  auto push = std::make_unique<ActionPush>();
  push->addString(command);
  push->addBoolean(argument);
  script.addAction(std::move(push));
  script.addAction(std::make_unique<ActionGetURL2>());
}

// Deletes the tags the reader parsed, however the rewrite ends.
struct ParsedTags {
  SwfReader& reader;
  ~ParsedTags() { reader.clearTags(true); }
};

}  // namespace

bool ProjectorSettings::writeXml(XmlWriter& out) const {
  out.writeRaw("<swf_projector fullscreen=\"").writeBool(fullscreen);
  out.writeRaw("\" allowscale=\"").writeBool(allowScale);
  out.writeRaw("\" showmenu=\"").writeBool(showMenu);
  out.writeRaw("\" />\n");
  return true;
}

bool ProjectorSettings::readXml(const XmlNode& element) {
  XmlNode attributes;
  if (!element.getAttributes(attributes)) return true;
  readXmlFlag(attributes, "fullscreen", fullscreen);
  readXmlFlag(attributes, "allowscale", allowScale);
  readXmlFlag(attributes, "showmenu", showMenu);
  return true;
}

bool RewriteSwfForProjector(const PathString& source, PathString& out, const ProjectorSettings& settings) {
  out.clear();
  SwfReader reader;
  const bool read = reader.openSummary(source);
  ParsedTags parsed{reader};
  if (!read || !isCompleteMovie(reader)) return false;
  if (!createUniqueTempFile(kProjectorMovieFileName, out)) return false;

  auto script = std::make_unique<DoActionTag>();
  if (settings.fullscreen) addCommand(*script, "FSCommand:fullscreen", true);
  if (!settings.showMenu) addCommand(*script, "FSCommand:showmenu", false);
  if (!settings.allowScale) addCommand(*script, "FSCommand:allowscale", false);

  SwfHeader header = reader.header();
  header.version = std::max(header.version, kScriptVersion);
  SwfFileWriter writer(false);
  writer.setHeaderFrom(header);
  if (!writer.open(out, true)) {
    out.deleteFile();
    return false;
  }

  // A movie of version 8 or later must keep its FileAttributes tag first, or the player
  // ignores it; the script follows it there.
  const std::vector<SwfTag*>& tags = reader.tags();
  size_t next = 0;
  if (!tags.empty() && tags.front()->tagCode() == kFileAttributesCode) writer.addTag(*tags[next++]);
  writer.addTag(std::move(script));
  for (; next < tags.size(); ++next) writer.addTag(*tags[next]);
  // The writer removes what it wrote when it fails; the file made for it goes as well.
  if (writer.close() != 0) return true;
  out.deleteFile();
  return false;
}

}  // namespace quillora
