#pragma once
#include <cstdint>
#include <vector>

#include "foundation/util/PathString.h"

namespace quillora {

// Writes a QuickTime movie whose one track is a Flash track: the whole SWF file is its
// single sample. The movie is put together in memory and written when it is finished,
// to a file beside the output that then takes the output's place.
class QuickTimeMovieWriter {
 public:
  // Flags of create.
  static constexpr uint32_t kFlatten = 1;
  static constexpr uint32_t kAutoPlay = 2;
  static constexpr uint32_t kLoop = 4;
  static constexpr uint32_t kStandardController = 8;

  // Graphics modes of addFlashTrack: copy, or the movie's own alpha.
  static constexpr uint16_t kGraphicsModeCopy = 0;
  static constexpr uint16_t kGraphicsModeAlpha = 0x100;

  QuickTimeMovieWriter() = default;
  QuickTimeMovieWriter(const QuickTimeMovieWriter&) = delete;
  QuickTimeMovieWriter& operator=(const QuickTimeMovieWriter&) = delete;
  // Finishes a movie that was created and not yet finished or discarded.
  ~QuickTimeMovieWriter();

  // Sets the movie up, its width and height held to QuickTimeSettings' range. The time scale is ten units per
  // whole frame per second (10 below one frame per second). False for a frame rate that is not above 0 or a
  // path that cannot take a file (empty, a folder, in a folder that does not exist).
  bool create(const PathString& output, int32_t width, int32_t height, double fps, uint32_t flags);
  // The SWF file as the Flash track's sample, lasting its frame count at its own frame
  // rate. colour is a COLORREF (red in the low byte), the operation colour of the mode.
  // False when no movie was created, a track exists already or the file is no readable
  // movie.
  bool addFlashTrack(const PathString& swf, uint16_t graphicsMode, uint32_t colour);
  // Writes the file; runs once (later calls return the first result). False when the
  // file could not be written, the output then left as it was.
  bool finish();
  // Ends without writing anything.
  void discard() { finished_ = true; }

  int32_t frameRate() const { return frameRate_; }
  int32_t timeScale() const { return timeScale_; }

 private:
  std::vector<uint8_t> movieAtom(uint32_t mdatOffset) const;

  PathString output_;
  int32_t width_ = 0;
  int32_t height_ = 0;
  int32_t frameRate_ = 12;
  int32_t timeScale_ = 600;
  uint32_t flags_ = 0;
  bool created_ = false;
  bool finished_ = false;
  bool finishResult_ = false;

  // The Flash track.
  bool hasFlashTrack_ = false;
  std::vector<uint8_t> sample_;
  uint32_t sampleDuration_ = 0;
  uint16_t graphicsMode_ = 0;
  uint32_t colour_ = 0;
};

}  // namespace quillora
