#pragma once
#include "foundation/util/PathString.h"

class wxWindow;

namespace quillora {

class PublishSettings;

// Turns one publish settings record into output files: the SWF movie, the HTML page, the
// Macintosh projector, the Windows projector and the QuickTime movie, in that order, in
// the record's output folder. Keeps nothing between runs.
class Publisher {
 public:
  Publisher() = default;

  // Checks every name first: a format whose name is refused is not made, nor are the
  // page and the formats made from the movie when the movie's name is, and that is said
  // before anything is asked. Asks before replacing an existing output; a format whose
  // file is kept is skipped, and Stop ends the run before anything is written. A format
  // that fails does not stop the others, but the projectors and the QuickTime movie are
  // made from the movie and are not made when it could not be written. One box owned by
  // the window ends the run: that it completed, or every format not made with why (not
  // again what was said before the questions), then the files written with their folder,
  // and those kept.
  // True when every selected format was written, or when nothing was selected.
  bool publish(PublishSettings& settings, wxWindow* owner);

  // The steps of one run; movieForFormats and movieForQuickTime must be set for the
  // projector and QuickTime steps.
  bool publishSwf(PublishSettings& settings, bool mayReplace);
  bool publishHtml(PublishSettings& settings, bool mayReplace);
  bool publishMacProjector(PublishSettings& settings, bool mayReplace);
  bool publishWinProjector(PublishSettings& settings, bool mayReplace);
  bool publishQuickTime(PublishSettings& settings, bool mayReplace);
  // No FLV writer exists: always false, and publish never calls it.
  bool publishFlv(PublishSettings& settings, bool mayReplace);

  // The movie the projector and QuickTime steps read.
  PathString movieForFormats;
  PathString movieForQuickTime;
};

}  // namespace quillora
