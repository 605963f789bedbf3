#pragma once
#include <cstdint>

namespace quillora {

class XmlNode;
class XmlWriter;

// The user's choices for the QuickTime movie of the Publish command. The publish settings
// hold one by value; the QuickTime page of the Publish Settings dialog edits it.
struct QuickTimeSettings {
  enum Alpha : int32_t { kAlphaNone = 0, kAlphaAuto = 1 };
  enum Controller : int32_t { kControllerNone = 0, kControllerStandard = 1 };
  // The sizes a movie can have, in pixels: the player's stage ends at 2880.
  static constexpr int32_t kMinSize = 1;
  static constexpr int32_t kMaxSize = 2880;
  static int32_t clampSize(int32_t pixels);

  // The project's stage size in pixels, kept current by the publish settings.
  int32_t swfWidth = 300;
  int32_t swfHeight = 200;
  // Size of the QuickTime movie in pixels.
  int32_t width = 300;
  int32_t height = 200;
  int32_t alpha = kAlphaNone;
  int32_t controller = kControllerStandard;
  bool matchMovieDimensions = true;
  bool pausedAtStart = false;
  bool loop = false;
  bool flattenMovie = true;
  bool exportUncompressedVideo = false;

  // The "quicktime_swf" element on one line. Reading takes each attribute that is there,
  // the movie's width and height held to the range above; an alpha or controller word
  // other than the two known ones changes nothing.
  bool writeXml(XmlWriter& out) const;
  bool readXml(const XmlNode& element);

  bool operator==(const QuickTimeSettings&) const = default;
};

}  // namespace quillora
