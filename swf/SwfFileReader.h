#pragma once
#include <cstdint>
#include <memory>

#include "foundation/util/FileHandle.h"
#include "foundation/util/PathString.h"
#include "swf/SwfReader.h"

namespace quillora {

// Reads the header and then one tag at a time straight from the file, without loading
// the movie: for questions about a movie (its size, its background) that the first tags
// answer. Only the tag being read is held in memory. A compressed movie is inflated into
// the temporary file first, which stays until close() (or destruction).
class SwfFileReader : public SwfReader {
 public:
  SwfFileReader() = default;
  ~SwfFileReader() override;

  // Also removes the inflated copy of a compressed movie.
  void close() override;
  // From the frame rectangle read by openHeader.
  void frameSize(int32_t& width, int32_t& height) const override;

  // Reads the header; the frame counter starts at the header's frame count. False when
  // the file is missing, does not open, has a wrong signature, cannot be inflated or
  // ends inside the header.
  bool openHeader(const PathString& path, bool checkSignature);
  // The next tag, read whole; null at the end of the file or without an open file.
  std::unique_ptr<SwfTag> readTag();

  uint8_t fileVersion() const { return version_; }
  uint32_t fileLength() const { return fileLength_; }
  float frameRate() const { return frameRate_; }
  int32_t xmin() const { return xmin_; }
  int32_t xmax() const { return xmax_; }
  int32_t ymin() const { return ymin_; }
  int32_t ymax() const { return ymax_; }
  // Size of the file read (the inflated one for a compressed movie).
  uint32_t fileSize() const { return fileSize_; }

 private:
  // Reads exactly count bytes of the file at the file position into the image; false at
  // the end of the file.
  bool loadFromFile(uint32_t count);

  uint8_t version_ = 0;
  uint32_t fileLength_ = 0;
  float frameRate_ = 0.0f;
  int32_t xmin_ = 0;
  int32_t xmax_ = 0;
  int32_t ymin_ = 0;
  int32_t ymax_ = 0;
  uint32_t fileSize_ = 0;
  // Where the next tag starts in the file.
  uint64_t filePosition_ = 0;
  // The inflated copy this reader made and must remove; empty when there is none.
  PathString inflated_;
  FileHandle file_;
};

}  // namespace quillora
