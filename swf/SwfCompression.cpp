#include "swf/SwfCompression.h"

#include <zlib.h>

#include <array>
#include <cerrno>
#include <cstdio>
#include <memory>

#include "foundation/util/FileContents.h"
#include "foundation/util/FileHandle.h"
#include "foundation/util/ReplacingFile.h"
#include "foundation/util/WriteError.h"

namespace quillora {
namespace {

// The conversions stream through small fixed buffers: no movie is ever held whole.
constexpr size_t chunkSize = 64;
constexpr size_t prefixSize = 8;  // signature, version and length
constexpr int swfCompressionLevel = 9;

// The first three bytes of the file, or false when it does not open or is shorter.
bool readSignature(const PathString& path, std::array<uint8_t, 3>& signature) {
  FileHandle file = openPlainFile(path.toAbsolute());
  return file && std::fread(signature.data(), 1, signature.size(), file.get()) == signature.size();
}

bool writeAll(std::FILE* file, const uint8_t* data, size_t count) {
  if (count == 0 || std::fwrite(data, 1, count, file) == count) return true;
  noteWriteError(errno);
  return false;
}

// Opens the source, checks its signature and reads the eight-byte prefix.
bool openSwfSource(const PathString& source, char fromLetter, FileHandle& in,
                   std::array<uint8_t, prefixSize>& prefix, uint32_t& declaredLength) {
  in = openPlainFile(source.toAbsolute());
  if (!in) return false;
  if (std::fread(prefix.data(), 1, prefix.size(), in.get()) != prefix.size()) return false;
  if (prefix[0] != static_cast<uint8_t>(fromLetter) || prefix[1] != 'W' || prefix[2] != 'S') return false;
  declaredLength = static_cast<uint32_t>(prefix[4]) | static_cast<uint32_t>(prefix[5]) << 8 |
                   static_cast<uint32_t>(prefix[6]) << 16 | static_cast<uint32_t>(prefix[7]) << 24;
  return true;
}

// Opens the source as openSwfSource does; opens the target and writes the prefix with the
// other signature letter.
bool openPair(const PathString& source, const PathString& target, char fromLetter, char toLetter,
              FileHandle& in, FileHandle& out, uint32_t& declaredLength) {
  std::array<uint8_t, prefixSize> prefix{};
  if (!openSwfSource(source, fromLetter, in, prefix, declaredLength)) return false;
  out.reset(target.toAbsolute().openFile("wb"));
  if (!out) {
    noteWriteError(errno);
    return false;
  }
  prefix[0] = static_cast<uint8_t>(toLetter);
  return writeAll(out.get(), prefix.data(), prefix.size());
}

// Closes the target and reports whether everything reached the file; a failed
// conversion removes the target, so that no half movie is ever taken for a whole one.
bool finish(FileHandle& out, const PathString& target, bool succeeded) {
  if (out) {
    const bool closed = std::fclose(out.release()) == 0;
    if (!closed) noteWriteError(errno);
    succeeded = succeeded && closed;
  }
  if (!succeeded) target.toAbsolute().deleteFile();
  return succeeded;
}

bool deflateRest(std::FILE* in, std::FILE* out) {
  z_stream stream{};
  if (deflateInit(&stream, swfCompressionLevel) != Z_OK) return false;
  std::array<uint8_t, chunkSize> input{};
  std::array<uint8_t, chunkSize> output{};
  bool ok = true;
  int flush = Z_NO_FLUSH;
  int result = Z_OK;
  while (ok && result != Z_STREAM_END) {
    const size_t got = std::fread(input.data(), 1, input.size(), in);
    if (std::ferror(in)) {
      ok = false;
      break;
    }
    if (got < input.size()) flush = Z_FINISH;
    stream.next_in = input.data();
    stream.avail_in = static_cast<uInt>(got);
    // Deflate until it has taken the whole chunk (and, when finishing, until the end
    // of the stream), writing whatever each pass produced.
    do {
      stream.next_out = output.data();
      stream.avail_out = static_cast<uInt>(output.size());
      result = deflate(&stream, flush);
      if (result == Z_STREAM_ERROR) {
        ok = false;
        break;
      }
      if (!writeAll(out, output.data(), output.size() - stream.avail_out)) ok = false;
    } while (ok && (stream.avail_out == 0 || (flush == Z_FINISH && result != Z_STREAM_END)));
    if (flush == Z_FINISH && result != Z_STREAM_END) ok = false;
  }
  const bool ended = deflateEnd(&stream) == Z_OK;
  return ok && ended;
}

bool inflateRest(std::FILE* in, std::FILE* out, uint64_t allowed) {
  z_stream stream{};
  if (inflateInit(&stream) != Z_OK) return false;
  std::array<uint8_t, chunkSize> input{};
  std::array<uint8_t, chunkSize> output{};
  uint64_t written = 0;
  bool ok = true;
  int result = Z_OK;
  while (ok && result != Z_STREAM_END) {
    const size_t got = std::fread(input.data(), 1, input.size(), in);
    // The source ending before the stream does is a damaged file.
    if (got == 0 || std::ferror(in)) {
      ok = false;
      break;
    }
    stream.next_in = input.data();
    stream.avail_in = static_cast<uInt>(got);
    do {
      stream.next_out = output.data();
      stream.avail_out = static_cast<uInt>(output.size());
      result = inflate(&stream, Z_SYNC_FLUSH);
      if (result != Z_OK && result != Z_STREAM_END && result != Z_BUF_ERROR) {
        ok = false;
        break;
      }
      const size_t produced = output.size() - stream.avail_out;
      written += produced;
      // A stream inflating beyond the declared movie is hostile: it could fill the disk.
      if (written > allowed || !writeAll(out, output.data(), produced)) ok = false;
    } while (ok && stream.avail_out == 0 && result != Z_STREAM_END);
  }
  inflateEnd(&stream);
  return ok && result == Z_STREAM_END;
}

}  // namespace

bool isSwfFile(const PathString& path) {
  std::array<uint8_t, 3> signature{};
  if (!readSignature(path, signature)) return false;
  return (signature[0] == 'F' || signature[0] == 'C') && signature[1] == 'W' && signature[2] == 'S';
}

bool isCompressedSwfFile(const PathString& path) {
  std::array<uint8_t, 3> signature{};
  return readSignature(path, signature) && signature[0] == 'C' && signature[1] == 'W' && signature[2] == 'S';
}

bool compressSwfFile(const PathString& source, const PathString& target, bool replace) {
  if (!isSwfFile(source)) return false;
  // The compressed movie is what the user keeps: it replaces the target as every saved
  // file does. A source that is compressed already is refused.
  FileHandle in;
  std::array<uint8_t, prefixSize> prefix{};
  uint32_t declaredLength = 0;
  if (!openSwfSource(source, 'F', in, prefix, declaredLength)) return false;
  ReplacingFile out;
  if (!out.open(target.toAbsolute().str(), replace)) {
    noteWriteError(out.error());
    return false;
  }
  prefix[0] = 'C';
  if (!writeAll(out.file(), prefix.data(), prefix.size()) || !deflateRest(in.get(), out.file())) return false;
  if (out.commit()) return true;
  noteWriteError(out.error());
  return false;
}

bool decompressSwfFile(const PathString& source, const PathString& target, bool replace) {
  if (!isCompressedSwfFile(source)) return false;
  // A file the caller asked us not to replace stays as it is.
  if (!target.toAbsolute().createEmptyFile(replace)) return false;
  FileHandle in;
  FileHandle out;
  uint32_t declaredLength = 0;
  bool ok = openPair(source, target, 'C', 'F', in, out, declaredLength);
  if (ok)
    ok = inflateRest(in.get(), out.get(), declaredLength > prefixSize ? declaredLength - prefixSize : 0);
  return finish(out, target, ok);
}

std::optional<std::vector<uint8_t>> zlibCompress(std::span<const uint8_t> source) {
  // compressBound is the most the stream can take, so one call always has room.
  std::vector<uint8_t> compressed(compressBound(static_cast<uLong>(source.size())));
  uLongf length = static_cast<uLongf>(compressed.size());
  if (compress(compressed.data(), &length, source.data(), static_cast<uLong>(source.size())) != Z_OK) {
    return std::nullopt;
  }
  compressed.resize(length);
  return compressed;
}

}  // namespace quillora
