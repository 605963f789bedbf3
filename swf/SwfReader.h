#pragma once
#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "foundation/util/PathString.h"
#include "swf/SwfHeader.h"

namespace quillora {

class SwfTag;
class SwfOutputBuffer;

// A compressed movie is inflated into this file of the private temporary folder and read
// from there; the file is removed again once the movie has been read.
inline constexpr const char* inflatedMovieFileName = "_xxswfxx__.bin";

// Parses a SWF movie held as a byte image into tag objects, and gives tag and record
// classes the primitives they read themselves with. Reads past the end of the readable
// region return 0 without advancing (whole bytes), give zero bits, or end a string: a
// truncated or hostile file can never make a record read outside the image.
class SwfReader {
 public:
  SwfReader();
  virtual ~SwfReader();
  SwfReader(const SwfReader&) = delete;
  SwfReader& operator=(const SwfReader&) = delete;

  // Closes the file when one is open (the whole-movie reads hold none open).
  virtual void close();
  virtual void reset();
  // Reads a whole movie file; a compressed one is inflated first and wasCompressed() is
  // set. The image starts with the signature when it is checked, else with the file
  // length. A length override replaces the stored file length; either way no more than
  // the file holds is taken.
  virtual bool openFile(const PathString& path, bool checkSignature, uint32_t lengthOverride, bool parseTags);
  // Reads a whole movie (signature checked) and parses it lightly: SetBackgroundColor
  // and FrameLabel become their objects, every other tag up to and including the End tag
  // a RawTag that is written back unchanged.
  virtual bool openSummary(const PathString& path);
  // Takes a whole movie image as openFile does; compressed data is refused here.
  virtual bool parseMemory(std::span<const uint8_t> bytes, bool checkSignature, uint32_t lengthOverride,
                           bool parseTags);
  // Copies the bytes of an output buffer as the image, for reading records back.
  virtual bool loadBuffer(SwfOutputBuffer& buffer);
  // Deletes every parsed tag when asked; the reader never deletes tags on its own.
  virtual void clearTags(bool deleteThem);
  virtual void frameSize(int32_t& width, int32_t& height) const;

  // Reads tags from the source (this reader when null) until an End tag, the frame
  // limit's ShowFrame or the end of the readable region. Tags go to this reader's list.
  bool parseTags(SwfReader* source = nullptr, int frameLimit = 0);
  // The factory: a default object of the class for the code, else a RawTag. Counts the
  // ShowFrame tags it makes in the frame counter.
  std::unique_ptr<SwfTag> createTag(uint16_t code, uint32_t bodyLength);

  // Parsed tags in file order. The caller owns them: take them or clearTags(true).
  std::vector<SwfTag*>& tags() { return tags_; }
  // Moves every parsed tag to the caller and empties the list.
  std::vector<std::unique_ptr<SwfTag>> takeTags();

  int32_t stageWidth() const { return header_.frameWidth(); }
  int32_t stageHeight() const { return header_.frameHeight(); }
  const SwfHeader& header() const { return header_; }
  SwfHeader& header() { return header_; }
  uint8_t version() const { return header_.version; }
  void setVersion(uint8_t version) { header_.version = version; }
  bool wasCompressed() const { return wasCompressed_; }
  uint16_t frameCounter() const { return frameCounter_; }

  // Primitives.
  int64_t position() const { return position_; }
  virtual void seek(int64_t position);
  virtual void skip(int64_t count);
  virtual void alignByte();
  virtual int32_t readBits(int count, bool isSigned);
  virtual uint8_t peekByte() const;
  virtual uint8_t readU8();
  virtual uint16_t readU16();
  virtual uint32_t readU32();
  int16_t readS16() { return static_cast<int16_t>(readU16()); }
  // With a length, exactly that many bytes (less at the end) and one trailing 0 dropped;
  // with 0, up to and consuming a 0 byte.
  virtual void readString(std::string& out, uint32_t length);
  // Appends up to count bytes (fewer at the end of the region); returns how many.
  uint32_t readBytes(uint32_t count, std::vector<uint8_t>& out);
  int64_t bytesLeft() const { return position_ < limit_ ? limit_ - position_ : 0; }

  // Body length of the tag being read; tag classes consult it.
  uint32_t tagLength() const { return tagLength_; }
  void setTagLength(uint32_t length) { tagLength_ = length; }

  // End of the readable region. Nested parses (sprites) narrow it to their body.
  int64_t limit() const { return limit_; }
  int64_t setLimit(int64_t limit);

  // How deeply sprites are being read inside each other; a hostile file cannot recurse
  // without bound.
  int spriteNesting = 0;
  static constexpr int maxSpriteNesting = 8;

 protected:
  void setImage(std::vector<uint8_t> image);
  // Reads a tag header (short or long) at the reader's position; false when not even the
  // short form is left. The length is cut to what the region holds.
  static bool readTagHeader(SwfReader& in, uint16_t& code, uint32_t& length);
  // The path of the inflated copy of a compressed movie, or empty when the private
  // temporary folder cannot be had.
  static PathString inflatedMoviePath();

  uint16_t frameCounter_ = 0;
  std::vector<SwfTag*> tags_;
  std::vector<uint8_t> image_;
  int64_t position_ = 0;
  int64_t limit_ = 0;
  SwfHeader header_;
  uint8_t bitIndex_ = 0;
  bool wasCompressed_ = false;
  uint32_t tagLength_ = 0;

 private:
  // The image as read from a file or memory: checks the signature, keeps no more than
  // the stored (or overriding) length says and the data holds, reads the header and,
  // when asked, the tags.
  bool acceptImage(std::vector<uint8_t> data, bool checkSignature, uint32_t lengthOverride, bool parseTags);
  // Reads the file into the image as openFile does, inflating a compressed one, then
  // parses the tags fully, lightly (summary) or not at all.
  bool loadFile(const PathString& path, bool checkSignature, uint32_t lengthOverride, bool summary,
                bool parseTags);
  void parseSummary();
};

}  // namespace quillora
