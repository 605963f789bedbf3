#pragma once
#include <cstdint>
#include <string>

#include "foundation/util/PathString.h"

namespace quillora {

class XmlNode;
class XmlWriter;

// How the published HTML page shows the movie: the embedded size, the player's playback
// parameters and alignment, and the page colour. Saved in the project as "html_swf".
class HtmlSettings {
 public:
  enum DimensionType : int32_t { kMatchMovie = 0, kPixels = 1, kPercent = 2 };
  enum Quality : int32_t { kLow = 0, kAutoLow = 1, kAutoHigh = 2, kMedium = 3, kHigh = 4, kBest = 5 };
  enum WindowMode : int32_t { kWindow = 0, kOpaque = 1, kTransparent = 2 };
  enum HtmlAlign : int32_t { kHtmlDefault = 0, kHtmlLeft = 1, kHtmlRight = 2, kHtmlTop = 3, kHtmlBottom = 4 };
  enum Scale : int32_t { kShowAll = 0, kNoBorder = 1, kExactFit = 2 };
  enum FlashAlign : int32_t {
    kFlashDefault = 0,
    kFlashLeft = 1,
    kFlashRight = 2,
    kFlashTop = 3,
    kFlashBottom = 4,
    kFlashTopLeft = 5,
    kFlashTopRight = 6,
    kFlashBottomLeft = 7,
    kFlashBottomRight = 8,
  };

  // The defaults (the movie's name empty).
  void resetToDefaults() { *this = HtmlSettings(); }

  // One empty element "html_swf" on a line of its own.
  bool writeXml(XmlWriter& out) const;
  // Each attribute only when present; a word outside its table leaves the field. The
  // movie's name is read as the file system's bytes: a save keeps what publishing set.
  bool readXml(const XmlNode& element);

  bool operator==(const HtmlSettings&) const = default;

  int32_t dimensionType = kMatchMovie;
  int32_t quality = kHigh;
  int32_t windowMode = kWindow;
  int32_t htmlAlign = kHtmlDefault;
  int32_t scale = kShowAll;
  int32_t flashAlign = kFlashDefault;
  // The project's stage size in pixels, kept current by the publish settings.
  int32_t origWidth = 300;
  int32_t origHeight = 200;
  // Written into the page: pixels, or percent of the browser window.
  int32_t width = 300;
  int32_t height = 200;
  uint32_t bgColor = 0xFFFFFF;  // COLORREF, red in the low byte
  bool autoPlay = true;
  bool loop = true;
  bool displayMenu = true;
  bool deviceFont = false;
  // Only kept: every page carries the pop-up function.
  bool popupFunction = false;
  // File name (no folder) of the movie the page loads.
  std::string swf;
};

// Writes the page that loads the movie into the player, with the pop-up function the
// movie's links call. False when the file cannot be created (an existing one without
// leave to replace it, a folder, no access) or not written whole; the file that was
// there before is then left as it was.
bool writeHtmlPage(const PathString& path, const HtmlSettings& settings, bool mayReplace);

}  // namespace quillora
