/*
 * Builds a QuickTime movie in memory around one SWF file and writes it out in a single pass.
 * create checks the output path and fixes the size, time scale and flags; addFlashTrack then loads
 * the SWF bytes and works out their duration; finish lays the header atoms and the sample out as a
 * file. The flags created_, finished_ and hasFlashTrack_ enforce that order, so a step called out
 * of turn returns false. Nothing reaches the disk before finish, which the destructor also calls.
 */
#include "publish/QuickTimeMovieWriter.h"

#include <cerrno>
#include <cmath>
#include <ctime>
#include <filesystem>
#include <initializer_list>
#include <limits>
#include <ostream>
#include <span>
#include <string_view>

#include "foundation/ui/TextFile.h"
#include "foundation/util/FileContents.h"
#include "foundation/util/WriteError.h"
#include "publish/QuickTimeSettings.h"
#include "swf/SwfInspection.h"

namespace quillora {

namespace {

// Seconds from 1 January 1904, where the format's clock starts, to 1 January 1970.
constexpr uint32_t kMacEpochOffset = 2082844800u;

// Big-endian building blocks of the atoms.
class Bytes {
 public:
  Bytes& u8(uint8_t value) {
    data.push_back(value);
    return *this;
  }
  // High byte first, whatever the machine's own byte order: 0x0102 is stored as 01 02. u32 builds
  // on this in the same way.
  Bytes& u16(uint16_t value) { return u8(static_cast<uint8_t>(value >> 8)).u8(static_cast<uint8_t>(value)); }
  Bytes& u32(uint32_t value) {
    return u16(static_cast<uint16_t>(value >> 16)).u16(static_cast<uint16_t>(value));
  }
  Bytes& type(std::string_view fourCc) {
    for (char c : fourCc) u8(static_cast<uint8_t>(c));
    return *this;
  }
  Bytes& zeros(size_t count) {
    data.insert(data.end(), count, 0);
    return *this;
  }
  Bytes& append(std::span<const uint8_t> bytes) {
    data.insert(data.end(), bytes.begin(), bytes.end());
    return *this;
  }
  // The identity transformation matrix of movie and track headers.
  Bytes& identityMatrix() {
    // The first two diagonal entries are 1.0 in 16.16 fixed point; the last column is 2.30, so its
    // 1.0 is 0x40000000.
    return u32(0x00010000).u32(0).u32(0).u32(0).u32(0x00010000).u32(0).u32(0).u32(0).u32(0x40000000);
  }

  std::vector<uint8_t> data;
};

// An atom: its size, its type and its contents.
std::vector<uint8_t> atom(std::string_view type, std::initializer_list<std::span<const uint8_t>> parts) {
  // The size field counts its own four bytes and the four of the type, so contents of 4 bytes give
  // 12. An empty part adds nothing, which lets movieAtom pass an empty trak.
  size_t size = 8;
  for (auto part : parts) size += part.size();
  Bytes out;
  out.u32(static_cast<uint32_t>(size)).type(type);
  for (auto part : parts) out.append(part);
  return out.data;
}

std::vector<uint8_t> atom(std::string_view type, const Bytes& contents) {
  return atom(type, {contents.data});
}

uint32_t macTimeNow() {
  return static_cast<uint32_t>(static_cast<uint64_t>(std::time(nullptr)) + kMacEpochOffset);
}

}  // namespace

// After finish or discard this does nothing more, as finished_ is set. The result is lost here, so
// a caller that needs it must call finish itself.
QuickTimeMovieWriter::~QuickTimeMovieWriter() {
  if (created_) finish();
}

// The negated comparison also refuses NaN, and the upper bound keeps the frame rate times ten
// within int32_t. Members are set only after the last check, so a refused call leaves the object
// as it was.
bool QuickTimeMovieWriter::create(const PathString& output, int32_t width, int32_t height, double fps,
                                  uint32_t flags) {
  // A movie without a time scale cannot be played or even described.
  if (!(fps > 0.0) || !std::isfinite(fps) || fps > std::numeric_limits<int32_t>::max() / 10) return false;
  const PathString absolute = output.toAbsolute();
  if (absolute.empty()) return false;
  // Nothing is written before finish: what would refuse the file is looked for now.
  std::error_code error;
  if (std::filesystem::is_directory(absolute.str(), error)) {
    noteWriteError(EISDIR);
    return false;
  }
  const std::string folder = absolute.getFolder(false).str();
  if (!std::filesystem::is_directory(folder, error)) {
    // Tells a path whose parent is a plain file from one whose parent does not exist.
    noteWriteError(std::filesystem::exists(folder, error) ? ENOTDIR : ENOENT);
    return false;
  }
  output_ = absolute;
  // The track header holds the size as unsigned 16.16 fixed point: -1 would be a
  // 65535-pixel track.
  width_ = QuickTimeSettings::clampSize(width);
  height_ = QuickTimeSettings::clampSize(height);
  // The cast drops the fraction: 29.97 gives 29 and a time scale of 290, while 0.5 gives 0 and
  // falls back to 10, so the scale is never zero.
  frameRate_ = static_cast<int32_t>(fps);
  timeScale_ = frameRate_ < 1 ? 10 : frameRate_ * 10;
  flags_ = flags;
  created_ = true;
  finished_ = false;
  hasFlashTrack_ = false;
  return true;
}

bool QuickTimeMovieWriter::addFlashTrack(const PathString& swf, uint16_t graphicsMode, uint32_t colour) {
  if (!created_ || finished_ || hasFlashTrack_) return false;
  float fps = 0.0f;
  uint16_t frames = 0;
  if (!readSwfHeaderInfo(swf, nullptr, nullptr, &fps, nullptr, &frames, nullptr) || !(fps > 0.0f))
    return false;
  // The sample's size is held in 32 bits.
  std::vector<uint8_t> bytes;
  ReadFailure failure;
  if (!readFileContents(swf, std::numeric_limits<uint32_t>::max() / 2, bytes, &failure) || bytes.empty()) {
    noteReadFailure(failure);
    return false;
  }

  // Frames are turned into time units at the SWF's own rate, not the one given to create: with a
  // time scale of 120, 100 frames at 24 fps last 100 * 120 / 24 = 500 units.
  const double duration = std::round(static_cast<double>(frames) * timeScale_ / fps);
  // Tested before the cast, as converting a double too large for uint32_t is undefined. No member
  // has changed yet, so a track can still be added after a failure.
  if (duration > std::numeric_limits<uint32_t>::max()) return false;
  sample_ = std::move(bytes);
  sampleDuration_ = static_cast<uint32_t>(duration);
  graphicsMode_ = graphicsMode;
  colour_ = colour;
  hasFlashTrack_ = true;
  return true;
}

// mdatOffset only fills one fixed-width field, so the size of the result does not depend on it.
// finish relies on this.
std::vector<uint8_t> QuickTimeMovieWriter::movieAtom(uint32_t mdatOffset) const {
  const uint32_t now = macTimeNow();
  const uint32_t duration = hasFlashTrack_ ? sampleDuration_ : 0;

  Bytes mvhd;
  mvhd.u32(0).u32(now).u32(now).u32(static_cast<uint32_t>(timeScale_)).u32(duration);
  mvhd.u32(0x00010000).u16(0x0100).zeros(10).identityMatrix();
  mvhd.u32(0).u32(0).u32(0).u32(0).u32(0).u32(0);  // preview, poster, selection, current time
  mvhd.u32(hasFlashTrack_ ? 2 : 1);                // next track id

  std::vector<uint8_t> trak;
  if (hasFlashTrack_) {
    Bytes tkhd;
    // Enabled, in the movie, in its preview and poster.
    tkhd.u32(0x0000000F).u32(now).u32(now).u32(1).u32(0).u32(duration).zeros(8);
    tkhd.u16(0).u16(0).u16(0).u16(0).identityMatrix();
    // Pixels go in the upper 16 bits: 320 becomes 0x01400000.
    tkhd.u32(static_cast<uint32_t>(width_) << 16).u32(static_cast<uint32_t>(height_) << 16);

    Bytes mdhd;
    mdhd.u32(0).u32(now).u32(now).u32(static_cast<uint32_t>(timeScale_)).u32(duration).u16(0).u16(0);
    Bytes mediaHandler;
    mediaHandler.u32(0).type("mhlr").type("flsh").u32(0).u32(0).u32(0).u8(0);

    // The operation colour: each 8-bit channel spread over 16 bits.
    Bytes gmin;
    gmin.u32(0).u16(graphicsMode_);
    // Red, in the low byte, comes first. Multiplying by 257 repeats the byte, so 0x80 becomes
    // 0x8080 and 0xFF the full 0xFFFF.
    for (int shift : {0, 8, 16}) gmin.u16(static_cast<uint16_t>(((colour_ >> shift) & 0xFF) * 257));
    gmin.u16(0).u16(0);
    const auto gmhd = atom("gmhd", {atom("gmin", gmin)});
    Bytes dataHandler;
    dataHandler.u32(0).type("dhlr").type("alis").u32(0).u32(0).u32(0).u8(0);
    // The one data reference: this file itself.
    Bytes dref;
    // The 12 is the entry's own size: size, type and flags, with no alias data behind them.
    dref.u32(0).u32(1).u32(12).type("alis").u32(1);
    const auto dinf = atom("dinf", {atom("dref", dref)});

    Bytes stsd;
    // The entry's 28 bytes are 8 for size and type, 6 reserved, 2 for the index of the data
    // reference and 12 of zeros. Change the contents and the size must follow.
    stsd.u32(0).u32(1).u32(28).type("flsh").zeros(6).u16(1).zeros(12);
    Bytes stts;
    stts.u32(0).u32(1).u32(1).u32(sampleDuration_);
    Bytes stsc;
    stsc.u32(0).u32(1).u32(1).u32(1).u32(1);
    Bytes stsz;
    // A size other than zero here applies to every sample, so no size table follows the count.
    stsz.u32(0).u32(static_cast<uint32_t>(sample_.size())).u32(1);
    Bytes stco;
    // Chunk offsets count from the start of the file; the 8 skips the header of mdat to reach the
    // SWF's first byte.
    stco.u32(0).u32(1).u32(mdatOffset + 8);
    const auto stbl = atom("stbl", {atom("stsd", stsd), atom("stts", stts), atom("stsc", stsc),
                                    atom("stsz", stsz), atom("stco", stco)});
    const auto minf = atom("minf", {gmhd, atom("hdlr", dataHandler), dinf, stbl});
    const auto mdia = atom("mdia", {atom("mdhd", mdhd), atom("hdlr", mediaHandler), minf});
    trak = atom("trak", {atom("tkhd", tkhd), mdia});
  }

  // What the player does when the movie opens.
  std::vector<uint8_t> items;
  auto item = [&items](std::string_view type, std::initializer_list<uint8_t> value) {
    const auto bytes = atom(type, {std::span<const uint8_t>(value.begin(), value.size())});
    items.insert(items.end(), bytes.begin(), bytes.end());
  };
  if (!(flags_ & kStandardController)) item("ctyp", {'n', 'o', 'n', 'e'});
  if (flags_ & kLoop) item("LOOP", {0, 0, 0, 0});
  if (flags_ & kAutoPlay) item("play", {1});
  const auto udta = atom("udta", {items});

  return atom("moov", {atom("mvhd", mvhd), trak, udta});
}

bool QuickTimeMovieWriter::finish() {
  if (finished_) return finishResult_;
  // Set before any work, so a failed attempt is not repeated by a later call or by the destructor.
  finished_ = true;
  finishResult_ = false;
  if (!created_) return false;

  // mdat holds the SWF; a flattened movie has its moov first, so the player can begin
  // before it has read the whole file.
  const uint64_t mdatSize = 8 + static_cast<uint64_t>(sample_.size());
  if (mdatSize > std::numeric_limits<uint32_t>::max()) return false;
  Bytes mdatHeader;
  mdatHeader.u32(static_cast<uint32_t>(mdatSize)).type("mdat");
  std::vector<uint8_t> moov;
  uint32_t mdatOffset = 0;
  if (flags_ & kFlatten) {
    // In a flattened file mdat starts where moov ends, so a first pass measures moov and a second
    // fills in the offset: a moov of 700 bytes puts the sample at 708.
    mdatOffset = static_cast<uint32_t>(movieAtom(0).size());
    moov = movieAtom(mdatOffset);
  } else {
    moov = movieAtom(0);
  }

  TextFile file;
  if (!file.create(output_, nullptr, true)) return false;
  std::ostream& out = file.stream();
  auto write = [&out](std::span<const uint8_t> bytes) {
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
  };
  // The order written must match the offset chosen above: moov in front when flattened, otherwise
  // behind an mdat that starts at 0.
  if (flags_ & kFlatten) write(moov);
  write(mdatHeader.data);
  write(sample_);
  if (!(flags_ & kFlatten)) write(moov);
  finishResult_ = file.close();
  return finishResult_;
}

}  // namespace quillora
