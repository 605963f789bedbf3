#include "foundation/image/JpegEncoder.h"

#include <algorithm>
#include <csetjmp>
#include <cstdio>  // before jpeglib.h, which needs FILE
#include <new>

// clang-format off
#include <jpeglib.h>
#include <jerror.h>
// clang-format on

namespace quillora {

namespace {

int lastQuality = 80;

// libjpeg ends the process on errors unless error_exit leaves by a long jump. The jump
// crosses only C frames and functions without objects to destroy.
struct ErrorManager {
  jpeg_error_mgr base;
  std::jmp_buf jump;
};

[[noreturn]] void leaveOnError(j_common_ptr info) {
  std::longjmp(reinterpret_cast<ErrorManager*>(info->err)->jump, 1);
}

void ignoreMessage(j_common_ptr) {}

// Writes into the encoder's buffer, doubling it when full (the data written so far
// stays; libjpeg then goes on after it).
struct Destination {
  jpeg_destination_mgr base;
  std::vector<uint8_t>* buffer;
};

bool growBuffer(std::vector<uint8_t>& buffer) noexcept {
  try {
    buffer.resize(buffer.size() * 2);
    return true;
  } catch (const std::bad_alloc&) {
    return false;
  }
}

void initDestination(j_compress_ptr info) {
  auto* destination = reinterpret_cast<Destination*>(info->dest);
  destination->base.next_output_byte = destination->buffer->data();
  destination->base.free_in_buffer = destination->buffer->size();
}

boolean emptyOutputBuffer(j_compress_ptr info) {
  auto* destination = reinterpret_cast<Destination*>(info->dest);
  // libjpeg calls this only when the whole buffer is used.
  const size_t used = destination->buffer->size();
  if (!growBuffer(*destination->buffer)) {
    info->err->msg_code = JERR_OUT_OF_MEMORY;
    info->err->error_exit(reinterpret_cast<j_common_ptr>(info));
  }
  destination->base.next_output_byte = destination->buffer->data() + used;
  destination->base.free_in_buffer = destination->buffer->size() - used;
  return TRUE;
}

void termDestination(j_compress_ptr) {}

// Everything the compressor touches lives here, in the caller's frame, so nothing the
// long jump returns to is a modified local of the function that called setjmp.
struct CompressJob {
  jpeg_compress_struct info;
  ErrorManager errors;
  Destination destination;
};

bool compress(CompressJob& job, std::vector<uint8_t>& buffer, const uint8_t* rows, int width, int height,
              int quality, uint32_t& encodedLength) {
  job.info.err = jpeg_std_error(&job.errors.base);
  job.errors.base.error_exit = leaveOnError;
  job.errors.base.output_message = ignoreMessage;
  if (setjmp(job.errors.jump)) {
    jpeg_destroy_compress(&job.info);
    return false;
  }
  jpeg_create_compress(&job.info);

  job.destination.base.init_destination = initDestination;
  job.destination.base.empty_output_buffer = emptyOutputBuffer;
  job.destination.base.term_destination = termDestination;
  job.destination.buffer = &buffer;
  job.info.dest = &job.destination.base;

  job.info.image_width = static_cast<JDIMENSION>(width);
  job.info.image_height = static_cast<JDIMENSION>(height);
  job.info.input_components = 3;
  job.info.in_color_space = JCS_RGB;
  jpeg_set_defaults(&job.info);
  jpeg_set_quality(&job.info, quality, TRUE);

  jpeg_start_compress(&job.info, TRUE);
  const size_t stride = static_cast<size_t>(width) * 3;
  while (job.info.next_scanline < job.info.image_height) {
    // libjpeg's row type is not const but it only reads input rows.
    JSAMPROW row = const_cast<uint8_t*>(rows + stride * job.info.next_scanline);
    jpeg_write_scanlines(&job.info, &row, 1);
  }
  jpeg_finish_compress(&job.info);
  encodedLength = static_cast<uint32_t>(buffer.size() - job.destination.base.free_in_buffer);
  jpeg_destroy_compress(&job.info);
  return true;
}

}  // namespace

JpegEncoder::JpegEncoder() = default;

void JpegEncoder::setQuality(int quality) {
  quality_ = std::clamp(quality, 0, 100);
  lastQuality = quality_;
}

int JpegEncoder::lastUsedQuality() {
  return lastQuality;
}

bool JpegEncoder::encode(int width, int height, int /*bitsPerPixel*/, std::span<const uint8_t> rows) {
  encodedLength_ = 0;
  width_ = 0;
  height_ = 0;
  pixels_.clear();
  if (width <= 0 || height <= 0 ||
      !imageSizeAllowed(static_cast<uint64_t>(width), static_cast<uint64_t>(height), 3))
    return false;
  const size_t rawSize = static_cast<size_t>(width) * static_cast<size_t>(height) * 3;
  if (rows.size() < rawSize) return false;
  try {
    // The raw size plus room for headers and tables: rarely too small, grown if so.
    pixels_.resize(rawSize + 1024);
  } catch (const std::bad_alloc&) {
    return false;
  }

  CompressJob job{};
  uint32_t length = 0;
  if (!compress(job, pixels_, rows.data(), width, height, quality_, length)) {
    pixels_.clear();
    return false;
  }
  width_ = width;
  height_ = height;
  encodedLength_ = length;
  return true;
}

}  // namespace quillora
