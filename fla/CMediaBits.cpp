/*
 * Writes a bitmap item into the document twice: its image bytes as a media stream, and an entry
 * that describes it. The bytes come either from a copied resource, which takes precedence, or from
 * the file at the item's path, read when the stream is written. Writing the stream records the
 * image size that the entry later reports, so writeData has to run before writeEntry. Both return
 * the number of bytes they added to the archive.
 */
#include "fla/CMediaBits.h"

#include "fla/FlaArchive.h"
#include "fla/FlaCounters.h"
#include "fla/FlaImageReader.h"
#include "foundation/image/JpegEncoder.h"
#include "foundation/util/FileContents.h"
#include "foundation/util/ResourceData.h"

namespace quillora {

// Constructing an item consumes a media number, so the order of construction fixes the numbering.
// Number 3 gives the name "3.bmp" and the path ".:3.bmp".
CMediaBits::CMediaBits(FlaFormat format)
    : format_(format), mediaNumber_(static_cast<uint16_t>(FlaCounters::takeNext(flaCounters().media))) {
  name_ = std::to_string(mediaNumber_) + ".bmp";
  path_ = ".:" + name_;
}

bool CMediaBits::loadResource(int id) {
  path_.clear();
  // Bytes of an earlier load must not survive a failed one: the item would claim resource
  // data of length 0.
  data_.clear();
  std::span<const uint8_t> bytes;
  if (!findResourceData(kResourceType, id, bytes)) return false;
  data_.assign(bytes.begin(), bytes.end());
  return true;
}

}  // namespace quillora

namespace quillora {

namespace {

// Four 32-bit values, with each far edge at 20 twips per pixel: a 100 by 50 picture gives 0, 2000,
// 0, 1000.
void writeBoundsTrailer(FlaArchive& archive, int width, int height) {
  archive.writeInt32(0);
  archive.writeUInt32(static_cast<uint32_t>(width) * 20);
  archive.writeInt32(0);
  archive.writeUInt32(static_cast<uint32_t>(height) * 20);
}

}  // namespace

uint32_t CMediaBits::writeData(FlaArchive& archive) {
  const uint32_t start = archive.size();
  if (holdsResourceData()) {
    archive.writeBytes(data_);
    return archive.size() - start;
  }
  // Whatever fails below leaves an empty stream, and the entry must not claim data.
  dataSize_ = 0;
  std::vector<uint8_t> file;
  if (!readFileContents(PathString(path_.substr(0, 256)), FlaImageReader::kMaxFileBytes, file)) return 0;

  int width = 0;
  int height = 0;
  // Tested before any decoding, so that a JPEG is copied byte for byte and loses nothing to a
  // second compression. The recorded size leaves out the bounds that follow, while the returned
  // count includes them.
  if (readJpegSize(file, width, height)) {
    dataSize_ = static_cast<int32_t>(file.size());
    archive.writeBytes(file);
    writeBoundsTrailer(archive, width, height);
    return archive.size() - start;
  }

  FlaImageReader image;
  if (!image.openBytes(file)) return 0;
  // Always the best quality: the picture is compressed again when the movie is published.
  JpegEncoder encoder;
  encoder.setQuality(100);
  if (!encoder.encode(image.width(), image.height(), 24, image.rgbRows())) return 0;
  dataSize_ = static_cast<int32_t>(encoder.encodedLength());
  archive.writeBytes(encoder.encodedData());
  writeBoundsTrailer(archive, image.width(), image.height());
  return archive.size() - start;
}

uint32_t CMediaBits::writeEntry(FlaArchive& archive) const {
  const uint32_t start = archive.size();
  const bool v7 = format_ == FlaFormat::V7;
  const std::string streamName = "Media " + std::to_string(mediaNumber_);
  // Stays 0 for resource data. A file item reports the size writeData recorded, but only if its
  // file can still be opened now.
  int32_t size = 0;
  if (!holdsResourceData()) {
    if (openPlainFile(PathString(path_.substr(0, 256)))) size = dataSize_;
  }
  // Both layouts carry the same stream name, item name, number and path; V7 stores the texts wide
  // and puts markers between them. The number in the stream name must match the one written after
  // the item name.
  if (v7) {
    archive.writeByte(0x06);
    archive.writeWideShort(streamName);
    archive.writeWideMarker();
    archive.writeWideShort(name_);
    archive.writeUInt16(mediaNumber_);
    archive.writeWideMarker();
    archive.writeWideShort(path_);
  } else {
    archive.writeByte(0x05);
    archive.writeCountedText(streamName);
    archive.writeCountedText(name_);
    archive.writeUInt16(mediaNumber_);
    archive.writeCountedText(path_);
  }
  archive.writeUInt32(flaFileTime(path_));
  archive.writeByte(v7 ? 0x06 : 0x05);
  archive.writeZeros(3);
  archive.writeByte(0x01);
  archive.writeZeros(11);
  archive.writeByte(0x01);
  archive.writeZeros(3);
  archive.writeUInt32(archive.saveTime());
  if (v7) {
    archive.writeRun({0x71, 0x01});
    archive.writeZeros(6);
    archive.writeByte(0x05);
    archive.writeZeros(4);
    archive.writeRun({0xFF, 0xFE, 0xFF, 0x00, 0xFF, 0xFE, 0xFF, 0x00, 0xFF, 0xFE, 0xFF, 0x00, 0x00, 0x02});
    archive.writeZeros(3);
    archive.writeRun({0xFF, 0xFE, 0xFF, 0x00, 0xFF, 0xFE, 0xFF});
    archive.writeZeros(9);
    archive.writeByte(0x01);
    archive.writeZeros(7);
    archive.writeRun({0xFF, 0xFF, 0xFF, 0xFF, 0x00, 0x01});
    archive.writeZeros(3);
    archive.writeByte(0x03);
  } else {
    archive.writeByte(0x05);
    archive.writeZeros(14);
    archive.writeByte(0x01);
    archive.writeZeros(3);
    archive.writeByte(0x03);
  }
  archive.writeByte(kind_);
  archive.writeByte(quality_);
  archive.writeByte(flag_);
  archive.writeInt32(size);
  return archive.size() - start;
}

}  // namespace quillora
