#include "publish/ProjectorFiles.h"

#include <cerrno>
#include <cstdio>
#include <initializer_list>
#include <span>
#include <vector>

#include "foundation/ui/TextFile.h"
#include "foundation/util/FileContents.h"
#include "foundation/util/UniqueTempFile.h"
#include "foundation/util/WriteError.h"
#include "foundation/util/WriteTarget.h"
#include "publish/BinHexWriter.h"
#include "publish/MovieCheck.h"
#include "publish/ProjectorSettings.h"
#include "publish/ProjectorStub.h"
#include "publish/TemporaryFile.h"

namespace quillora {

namespace {

// The player finds the movie it carries from this signature and the movie's length.
constexpr uint32_t kProjectorSignature = 0xFA123456;
constexpr uint32_t kApplicationType = 0x4150504C;  // 'APPL'
constexpr uint32_t kPlayerCreator = 0x46503938;    // 'FP98'
constexpr uint16_t kFinderFlags = 0x0100;

std::array<uint8_t, 4> littleEndian(uint32_t value) {
  return {static_cast<uint8_t>(value), static_cast<uint8_t>(value >> 8), static_cast<uint8_t>(value >> 16),
          static_cast<uint8_t>(value >> 24)};
}

std::array<uint8_t, 4> bigEndian(uint32_t value) {
  return {static_cast<uint8_t>(value >> 24), static_cast<uint8_t>(value >> 16),
          static_cast<uint8_t>(value >> 8), static_cast<uint8_t>(value)};
}

// The movie a projector carries, read whole: a copy with the player's commands in its
// first frame when the settings ask for any (made into the temporary file), else the
// movie itself, which must be complete, as the copy is.
bool readProjectorMovie(const PathString& swf, const ProjectorSettings& settings, TemporaryFile& rewritten,
                        std::vector<uint8_t>& movie) {
  PathString path = swf;
  if (settings.needsFrameActions()) {
    if (!RewriteSwfForProjector(swf, rewritten.path, settings)) return false;
    path = rewritten.path;
  } else if (!isCompleteMovieFile(swf)) {
    return false;
  }
  // The trailer holds the length in 32 bits.
  ReadFailure failure;
  if (readFileContents(path, 0xFFFFFFFFu, movie, &failure)) return true;
  noteReadFailure(failure);
  return false;
}

// Writes the pieces one after the other into a new file; false when any write fails.
bool writePieces(std::FILE* file, std::initializer_list<std::span<const uint8_t>> pieces) {
  for (std::span<const uint8_t> piece : pieces) {
    if (!piece.empty() && std::fwrite(piece.data(), 1, piece.size(), file) != piece.size()) {
      noteWriteError(errno);
      return false;
    }
  }
  return true;
}

bool writeTemporaryFile(const PathString& path, std::initializer_list<std::span<const uint8_t>> pieces) {
  std::FILE* file = path.openFile("wb");
  if (!file) {
    noteWriteError(errno);
    return false;
  }
  const bool written = writePieces(file, pieces);
  if (std::fclose(file) == 0) return written;
  noteWriteError(errno);
  return false;
}

}  // namespace

bool WriteWindowsProjector(const PathString& output, const PathString& swf, const ProjectorSettings& settings,
                           bool mayReplace) {
  // Nothing is made when the answer is known already. Another user's link is refused
  // before the file it names is looked at: whether that exists is not what stops the write.
  WriteTarget target;
  if (!target.find(output.str()) && !target.refusedLink.empty()) {
    noteWriteRefusal(target.refusal());
    return false;
  }
  if (output.exists() && !mayReplace) {
    noteWriteError(EEXIST);
    return false;
  }
  std::vector<uint8_t> player;
  if (!loadProjectorStub(kWindowsPlayer, player)) return false;
  TemporaryFile rewritten;
  std::vector<uint8_t> movie;
  if (!readProjectorMovie(swf, settings, rewritten, movie)) return false;

  const auto signature = littleEndian(kProjectorSignature);
  const auto length = littleEndian(static_cast<uint32_t>(movie.size()));
  TextFile file;
  if (!file.create(output, nullptr, mayReplace)) return false;
  std::ostream& out = file.stream();
  for (std::span<const uint8_t> piece :
       {std::span<const uint8_t>(player), std::span<const uint8_t>(movie),
        std::span<const uint8_t>(signature), std::span<const uint8_t>(length)}) {
    out.write(reinterpret_cast<const char*>(piece.data()), static_cast<std::streamsize>(piece.size()));
  }
  // The projector takes the output's place only when written whole.
  return file.close();
}

bool WriteMacProjector(const PathString& swf, const PathString& output, const ProjectorSettings& settings) {
  std::vector<uint8_t> dataPlayer;
  std::vector<uint8_t> resourcePlayer;
  if (!loadProjectorStub(kMacPlayerDataFork, dataPlayer) ||
      !loadProjectorStub(kMacPlayerResourceFork, resourcePlayer)) {
    return false;
  }
  TemporaryFile rewritten;
  std::vector<uint8_t> movie;
  if (!readProjectorMovie(swf, settings, rewritten, movie)) return false;

  TemporaryFile dataFork;
  TemporaryFile resourceFork;
  if (!createUniqueTempFile(kMacDataForkFileName, dataFork.path) ||
      !createUniqueTempFile(kMacResourceForkFileName, resourceFork.path)) {
    return false;
  }
  const auto length = bigEndian(static_cast<uint32_t>(movie.size()));
  const auto signature = bigEndian(kProjectorSignature);
  if (!writeTemporaryFile(dataFork.path, {dataPlayer, movie, length, signature}) ||
      !writeTemporaryFile(resourceFork.path, {resourcePlayer})) {
    return false;
  }
  BinHexWriter binHex;
  return binHex.write(dataFork.path, resourceFork.path, output, kApplicationType, kPlayerCreator,
                      kFinderFlags);
}

}  // namespace quillora
