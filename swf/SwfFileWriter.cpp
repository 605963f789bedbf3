#include "swf/SwfFileWriter.h"

#include <algorithm>
#include <cerrno>
#include <limits>
#include <string>

#include "foundation/util/WriteError.h"
#include "swf/PlaceObject2Tag.h"
#include "swf/SwfHeader.h"
#include "swf/SwfRecord.h"
#include "swf/SwfTextEncoding.h"
#include "swf/TagCode.h"

namespace quillora {
namespace {

// Header placeholders until close() knows the real values.
constexpr uint32_t placeholderLength = 32;
constexpr uint16_t placeholderFrameCount = 1;

bool isSoundTagCode(uint16_t code) {
  // SoundStreamHead2 stays: the movies have always kept it.
  return code == TagCode::DefineSound || code == TagCode::StartSound || code == TagCode::DefineButtonSound ||
         code == TagCode::SoundStreamHead || code == TagCode::SoundStreamBlock;
}

uint16_t u16At(const std::vector<uint8_t>& bytes, size_t at) {
  return at + 1 < bytes.size() ? static_cast<uint16_t>(bytes[at] | bytes[at + 1] << 8) : 0;
}

// Length of the tag header at the start of a serialised tag: 2, or 6 in the long form.
size_t headerLengthOf(const std::vector<uint8_t>& bytes) {
  if (bytes.size() < 2) return bytes.size();
  return (u16At(bytes, 0) & 0x3F) == 0x3F ? 6 : 2;
}

// The text of a serialised FrameLabel: its body up to the terminating 0.
std::string labelOf(const std::vector<uint8_t>& bytes, size_t headerLength) {
  const auto begin = bytes.begin() + static_cast<std::ptrdiff_t>(std::min(headerLength, bytes.size()));
  return std::string(begin, std::find(begin, bytes.end(), uint8_t{0}));
}

}  // namespace

bool isBelowMinimumStage(int32_t width, int32_t height) {
  return width < minimumStageWidth || height < minimumStageHeight;
}

SwfFileWriter::SwfFileWriter(bool minimumStage) : minimumStage_(minimumStage) {}

SwfFileWriter::~SwfFileWriter() {
  discard();
}

void SwfFileWriter::setHeader(int32_t width, int32_t height, float frameRate, uint8_t version) {
  xmin_ = 0;
  ymin_ = 0;
  xmax_ = width;
  ymax_ = height;
  frameRate_ = frameRate;
  version_ = version;
  headerEnd_ = 0;
  bodyBytes_ = 0;
}

void SwfFileWriter::setHeaderFrom(const SwfHeader& header) {
  xmin_ = header.frameSize.xmin;
  ymin_ = header.frameSize.ymin;
  xmax_ = header.frameSize.xmax;
  ymax_ = header.frameSize.ymax;
  frameRate_ = header.frameRate;
  version_ = header.version;
  headerEnd_ = 0;
  bodyBytes_ = 0;
}

bool SwfFileWriter::open(const PathString& path, bool overwrite) {
  if (isOpen()) return false;
  path_ = path;
  if (path.empty()) return false;
  if (!out_.open(path.toAbsolute().str(), overwrite)) {
    noteWriteError(out_.error());
    return false;
  }
  file_ = out_.file();
  failed_ = false;
  refusal_ = nullptr;
  ownRefusal_ = {};
  position_ = 0;

  int32_t width = xmax_ - xmin_;
  int32_t height = ymax_ - ymin_;
  // Each short side is raised on its own: a wide, low stage keeps its width.
  if (minimumStage_ && isBelowMinimumStage(width, height)) {
    width = std::max(width, minimumStageWidth);
    height = std::max(height, minimumStageHeight);
  }
  SwfHeader header;
  header.set(xmin_, ymin_, xmin_ + width, ymin_ + height, frameRate_, version_);
  header.setFileLength(placeholderLength);
  header.setFrameCount(placeholderFrameCount);
  frameCount_ = 0;

  SwfOutputBuffer bytes(4);
  header.write(bytes);
  if (!writeBytes(bytes.bytes().data(), bytes.size())) {
    discard();
    return false;
  }
  headerEnd_ = static_cast<uint32_t>(position_);
  offsetRecords_.clear();
  return true;
}

uint32_t SwfFileWriter::addTag(std::unique_ptr<SwfTag> tag) {
  // The tag is deleted on return, written or not.
  return tag ? writeTag(*tag) : 0;
}

uint32_t SwfFileWriter::addTag(SwfTag& tag) {
  return writeTag(tag);
}

uint32_t SwfFileWriter::writeTag(SwfTag& tag) {
  if (!isOpen() || failed_) return 0;
  const uint16_t code = tag.tagCode();
  if (noSound && isSoundTagCode(code)) return 0;

  scratch_.init(version_);
  scratch_.setNoSound(noSound);
  tag.write(scratch_);
  // A length or count that did not fit its field would make the movie read as something
  // else: the whole movie is refused instead.
  if (const SwfField* field = scratch_.refusal()) {
    refusal_ = field;
    failed_ = true;
    return 0;
  }
  const std::vector<uint8_t>& bytes = scratch_.bytes();
  const size_t headerLength = headerLengthOf(bytes);

  switch (code) {
    case TagCode::ShowFrame:
      // A frame the header cannot count would leave a movie that lies about its length.
      if (frameCount_ == kFrameCountField.largest()) {
        refusal_ = &kFrameCountField;
        failed_ = true;
        return 0;
      }
      frameObservers.fire(frameCount_);
      ++frameCount_;
      break;
    case TagCode::SetBackgroundColor:
      if (bytes.size() >= headerLength + 3) {
        backgroundColor_ = bytes[headerLength] | bytes[headerLength + 1] << 8 | bytes[headerLength + 2] << 16;
      }
      break;
    case TagCode::FrameLabel: {
      // Kept in the program's own text, whatever the movie stores.
      std::string label = decodeSwfText(labelOf(bytes, headerLength), version_);
      if (std::find(frameLabels_.begin(), frameLabels_.end(), label) != frameLabels_.end()) return 0;
      frameLabels_.push_back(std::move(label));
      break;
    }
    default:
      recordOffsets(tag, bytes, headerLength);
      break;
  }

  if (!writeBytes(bytes.data(), bytes.size())) return 0;
  bodyBytes_ += static_cast<uint32_t>(bytes.size());
  return static_cast<uint32_t>(bytes.size());
}

void SwfFileWriter::recordOffsets(SwfTag& tag, const std::vector<uint8_t>& bytes, size_t headerLength) {
  const uint16_t code = tag.tagCode();
  // Offsets are taken from the header form actually written, so a placement with a long
  // header (clip actions) is recorded where its depth really is.
  const auto at = static_cast<uint32_t>(position_ + headerLength);
  if (code == TagCode::PlaceObject2) {
    if (recordPlacementOffsets) offsetRecords_.push_back({at + 1, u16At(bytes, headerLength + 1)});
    auto* placement = dynamic_cast<PlaceObject2Tag*>(&tag);
    if (recordClipOffsets && placement && placement->hasClipDepth) {
      const int clipAt = placement->clipDepthOffset(version_);
      offsetRecords_.push_back({static_cast<uint32_t>(position_ + clipAt), placement->clipDepth});
    }
  } else if (code == TagCode::RemoveObject2 && recordPlacementOffsets) {
    offsetRecords_.push_back({at, u16At(bytes, headerLength)});
  }
}

bool SwfFileWriter::writeBytes(const uint8_t* data, size_t count) {
  if (failed_) return false;
  if (count > 0 && std::fwrite(data, 1, count, file_) != count) {
    noteWriteError(errno);
    failed_ = true;
    return false;
  }
  position_ += count;
  return true;
}

bool SwfFileWriter::patchAt(long offset, const uint8_t* data, size_t count) {
  return std::fseek(file_, offset, SEEK_SET) == 0 && std::fwrite(data, 1, count, file_) == count;
}

uint32_t SwfFileWriter::close() {
  offsetRecords_.clear();
  if (!isOpen()) return 0;
  // The length field has 32 bits: a longer movie cannot say how long it is.
  if (position_ > std::numeric_limits<uint32_t>::max()) failed_ = true;
  const auto size = static_cast<uint32_t>(position_);
  const uint8_t length[4] = {static_cast<uint8_t>(size), static_cast<uint8_t>(size >> 8),
                             static_cast<uint8_t>(size >> 16), static_cast<uint8_t>(size >> 24)};
  const uint8_t frames[2] = {static_cast<uint8_t>(frameCount_), static_cast<uint8_t>(frameCount_ >> 8)};
  if (!failed_) {
    failed_ = !patchAt(4, length, sizeof length) ||
              !patchAt(static_cast<long>(headerEnd_) - 2, frames, sizeof frames);
    if (failed_) noteWriteError(errno);
  }
  file_ = nullptr;
  if (failed_) {
    noteWriteRefusal(refusalReason());
    out_.abandon();
    return 0;
  }
  if (!out_.commit()) {
    noteWriteError(out_.error());
    failed_ = true;
    return 0;
  }
  return size;
}

void SwfFileWriter::refuse(const WriteRefusal& reason) {
  if (reason.textId == 0) return;
  if (ownRefusal_.textId == 0) ownRefusal_ = reason;
  failed_ = true;
}

WriteRefusal SwfFileWriter::refusalReason() const {
  if (ownRefusal_.textId != 0) return ownRefusal_;
  if (refusal_) {
    return {
        refusal_->refusalText, static_cast<int32_t>(std::min<int64_t>(refusal_->largest(), INT32_MAX)), {}};
  }
  return {};
}

void SwfFileWriter::discard() {
  file_ = nullptr;
  out_.abandon();
}

}  // namespace quillora
