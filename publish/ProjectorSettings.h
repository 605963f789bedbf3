#pragma once
#include "foundation/util/PathString.h"

namespace quillora {

class XmlNode;
class XmlWriter;

// How one projector starts its movie. The player takes these from FSCommands in the
// movie's first frame, so any choice other than the defaults means a changed copy of the
// movie (RewriteSwfForProjector). Saved in the project as "swf_projector".
class ProjectorSettings {
 public:
  // Anything the player must be told in the first frame.
  bool needsFrameActions() const { return fullscreen || !allowScale || !showMenu; }

  // One empty element "swf_projector" on a line of its own.
  bool writeXml(XmlWriter& out) const;
  // Each attribute only when present.
  bool readXml(const XmlNode& element);

  bool operator==(const ProjectorSettings&) const = default;

  bool fullscreen = false;
  bool allowScale = true;
  bool showMenu = true;
};

// What the changed copy in the private temporary folder is named after (each copy gets a
// unique part added).
inline constexpr const char* kProjectorMovieFileName = "~projfscmd";

// Writes the movie at the source path, with a first-frame script that sends the commands
// the settings ask for, to a file of its own named after "~projfscmd" in the private
// temporary folder, and sets out to that path. The copy is uncompressed and of version 5 at least (the script needs it).
// False when the source is no complete movie or the copy cannot be written; no copy is
// left then. The caller deletes the copy when done with it.
bool RewriteSwfForProjector(const PathString& source, PathString& out, const ProjectorSettings& settings);

}  // namespace quillora
