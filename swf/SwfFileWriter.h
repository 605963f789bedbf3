#pragma once
#include <cstdint>
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "foundation/util/PathString.h"
#include "foundation/util/ReplacingFile.h"
#include "foundation/util/Signal.h"
#include "foundation/util/WriteError.h"
#include "swf/SwfOutputBuffer.h"

namespace quillora {

class SwfHeader;
class SwfTag;

// The smallest stage a movie gets when its writer is asked for a minimum stage, in twips
// (640 x 480 pixels).
inline constexpr int32_t minimumStageWidth = 12800;
inline constexpr int32_t minimumStageHeight = 9600;

// True when either side is below the minimum stage.
bool isBelowMinimumStage(int32_t width, int32_t height);

// Writes one uncompressed SWF file tag by tag: a header with placeholder length and frame
// count on open, each tag as it is handed over, and the real length and frame count on
// close. The movie replaces the target through ReplacingFile only when everything was
// written, so a failed export never loses the previous file.
//
// Calling order: setHeader (or setHeaderFrom), open, addTag for every tag in file order
// (the caller adds the ShowFrame tags and the final End itself), close.
class SwfFileWriter {
 public:
  // Where a depth (or clip depth) field of a placement lies in the file.
  struct OffsetRecord {
    uint32_t fileOffset;
    uint16_t depth;
  };

  // With minimumStage, a stage smaller than 640 x 480 pixels is enlarged on each side that
  // falls short.
  explicit SwfFileWriter(bool minimumStage = false);
  // An open movie is abandoned: its temporary file is removed and the target left alone.
  ~SwfFileWriter();
  SwfFileWriter(const SwfFileWriter&) = delete;
  SwfFileWriter& operator=(const SwfFileWriter&) = delete;

  // Frame rectangle 0, 0, width, height in twips.
  void setHeader(int32_t width, int32_t height, float frameRate, uint8_t version);
  // Frame rectangle, rate and version of a parsed movie.
  void setHeaderFrom(const SwfHeader& header);
  int32_t stageWidth() const { return xmax_ - xmin_; }
  int32_t stageHeight() const { return ymax_ - ymin_; }

  // Fails when a file exists at the path and overwrite is off (or it is nothing a movie can
  // replace, such as a folder), or when the movie cannot be created beside it.
  bool open(const PathString& path, bool overwrite);

  // Serialises the tag into the movie and deletes it. Returns the bytes written, 0 when
  // the tag was dropped (a repeated frame label, a sound tag with noSound on) or could not
  // be written.
  uint32_t addTag(std::unique_ptr<SwfTag> tag);
  // The same for a tag the caller keeps.
  uint32_t addTag(SwfTag& tag);

  // Patches length and frame count and puts the movie in place. Returns the file size, or
  // 0 when anything could not be written (the partial movie is removed then).
  uint32_t close();

  bool isOpen() const { return file_ != nullptr; }
  // A write failed since open; close() will report it.
  bool writeFailed() const { return failed_; }
  // The first field of a tag that did not fit (SwfOutputBuffer::writeField): the movie is
  // refused, nothing more is written, and close() notes the field's sentence as the reason
  // unless the caller noted a more precise one first. Null while everything fitted.
  const SwfField* refusal() const { return refusal_; }
  // Refuses the movie for a reason of its maker's own (a string-table sentence and its
  // number), as a field that does not fit refuses it: nothing more is written, and close()
  // notes the reason. A builder that shares the movie but not this program's notes (the
  // plug-in library) hands its reason to the movie's owner this way. A text id of 0 is
  // ignored.
  void refuse(const WriteRefusal& reason);
  // Why the movie is refused: its maker's reason, else the sentence of the field that did
  // not fit with the field's largest value; a text id of 0 while nothing was refused.
  WriteRefusal refusalReason() const;

  // Fired with the zero-based index of each frame as its ShowFrame arrives.
  Signal frameObservers;
  // Options, set between construction and the first addTag.
  // Remember where the depth of each PlaceObject2 and RemoveObject2 lies in the file.
  bool recordPlacementOffsets = false;
  // Remember where the clip depth of each PlaceObject2 that has one lies in the file.
  bool recordClipOffsets = false;
  // Drop sound tags, and tell sprites to leave out StartSound and sound-stream tags.
  bool noSound = false;

  const std::vector<OffsetRecord>& offsetRecords() const { return offsetRecords_; }
  const std::vector<std::string>& frameLabels() const { return frameLabels_; }
  uint32_t bodyBytes() const { return bodyBytes_; }
  const PathString& path() const { return path_; }
  float frameRate() const { return frameRate_; }
  uint16_t frameCount() const { return frameCount_; }
  uint32_t headerEnd() const { return headerEnd_; }
  uint8_t version() const { return version_; }
  // Colour of the last SetBackgroundColor written (red in the low byte), 0 before.
  uint32_t backgroundColor() const { return backgroundColor_; }
  bool minimumStage() const { return minimumStage_; }

 private:
  // Serialises the tag and writes it unless it is to be dropped.
  uint32_t writeTag(SwfTag& tag);
  bool writeBytes(const uint8_t* data, size_t count);
  bool patchAt(long offset, const uint8_t* data, size_t count);
  void recordOffsets(SwfTag& tag, const std::vector<uint8_t>& bytes, size_t headerLength);
  // Closes and removes the temporary movie.
  void discard();

  std::vector<OffsetRecord> offsetRecords_;
  std::vector<std::string> frameLabels_;
  uint32_t bodyBytes_ = 0;
  ReplacingFile out_;
  std::FILE* file_ = nullptr;  // out_'s stream while the movie is open
  PathString path_;
  int32_t xmin_ = 0;
  int32_t xmax_ = 20;
  int32_t ymin_ = 0;
  int32_t ymax_ = 20;
  float frameRate_ = 0.0f;
  uint16_t frameCount_ = 0;
  uint32_t headerEnd_ = 0;
  uint8_t version_ = 4;
  uint32_t backgroundColor_ = 0;
  bool minimumStage_;
  bool failed_ = false;
  const SwfField* refusal_ = nullptr;
  WriteRefusal ownRefusal_;
  // Position at which the next tag starts.
  uint64_t position_ = 0;
  // Reused for every tag, so that writing a tag allocates nothing once it has grown.
  SwfOutputBuffer scratch_;
};

}  // namespace quillora
