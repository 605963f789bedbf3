/*
 * Turns script source into a DoAction tag by a round trip: the compiler's raw action bytes are
 * wrapped in a minimal SWF movie, and the SWF reader parses that movie back into tag objects. The
 * steps run in a fixed order, and the first one that fails ends the call with null. The movie is
 * written at absolute offsets into a buffer sized beforehand, so the header, tag and overhead
 * sizes have to agree.
 */
#include "ascompiler/CompileActionScript.h"

#include <algorithm>

#include "ascompiler/IActionScriptCompiler.h"
#include "swf/SwfReader.h"
#include "swf/TagCode.h"

namespace quillora {

namespace {

// Bytes around the actions: header (21), the DoAction header (2 or 6) and the zero tail
// (34 or 30) always add up to this.
constexpr size_t movieOverhead = 57;
// The longest body that fits the short tag header's six length bits.
constexpr size_t shortHeaderLimit = 62;

// Low byte first, as SWF stores integers; bits above 16 are dropped, and the buffer must already
// reach at + 1.
void putU16(std::vector<uint8_t>& bytes, size_t at, uint32_t value) {
  bytes[at] = static_cast<uint8_t>(value);
  bytes[at + 1] = static_cast<uint8_t>(value >> 8);
}

void putU32(std::vector<uint8_t>& bytes, size_t at, uint32_t value) {
  putU16(bytes, at, value);
  putU16(bytes, at + 2, value >> 16);
}

}  // namespace

std::vector<uint8_t> oneFrameActionMovie(std::span<const uint8_t> actions, int32_t version) {
  const size_t n = actions.size();
  std::vector<uint8_t> movie(n + movieOverhead, 0);
  movie[0] = 'F';
  movie[1] = 'W';
  movie[2] = 'S';
  movie[3] = static_cast<uint8_t>(version);
  // The length field counts the whole file, header included: 10 action bytes give 67.
  putU32(movie, 4, static_cast<uint32_t>(n + movieOverhead));
  // Frame RECT with 15-bit fields: x 0 to 11000, y 0 to 8000 twips.
  const uint8_t frame[] = {0x78, 0x00, 0x05, 0x5F, 0x00, 0x00, 0x0F, 0xA0, 0x00};
  std::copy(std::begin(frame), std::end(frame), movie.begin() + 8);
  putU16(movie, 17, 12 << 8);  // 12.0 frames per second, 8.8 fixed point
  putU16(movie, 19, 1);        // frame count
  size_t at = 21;
  const uint32_t code = static_cast<uint32_t>(TagCode::DoAction) << 6;
  if (n <= shortHeaderLimit) {
    // The tag code sits above six length bits: DoAction (12) with 10 bytes gives 0x30A.
    putU16(movie, at, code | static_cast<uint32_t>(n));
    at += 2;
  } else {
    // All six length bits set announce a 32-bit length after them, so a 63-byte body already needs
    // this form.
    putU16(movie, at, code | 0x3F);
    putU32(movie, at + 2, static_cast<uint32_t>(n));
    at += 6;
  }
  std::copy(actions.begin(), actions.end(), movie.begin() + static_cast<std::ptrdiff_t>(at));
  return movie;
}

std::unique_ptr<DoActionTag> doActionFromMovie(std::span<const uint8_t> movie) {
  SwfReader reader;
  reader.parseMemory(movie, true, static_cast<uint32_t>(movie.size()), true);
  std::unique_ptr<DoActionTag> result;
  for (auto& tag : reader.takeTags()) {
    if (result || tag->tagCode() != TagCode::DoAction) continue;
    if (auto* doAction = dynamic_cast<DoActionTag*>(tag.get())) {
      // The list must let go of the tag before result takes it, or both would delete it.
      tag.release();
      result.reset(doAction);
    }
  }
  return result;
}

std::unique_ptr<DoActionTag> compileActionScript(const std::string& source, int32_t version) {
  if (source.empty()) return nullptr;
  std::unique_ptr<IActionScriptCompiler> compiler = createActionScriptCompiler();
  if (!compiler) return nullptr;
  std::unique_ptr<SyntaxNode> root = compiler->compile(source.c_str());
  if (!root) return nullptr;
  // Has to run before copyCode, which is given no length: the size returned here is what makes the
  // buffer fit.
  const int32_t n = compiler->generate(root.get(), version);
  if (n < 0) return nullptr;
  std::vector<uint8_t> actions(static_cast<size_t>(n));
  compiler->copyCode(actions.data());
  return doActionFromMovie(oneFrameActionMovie(actions, version));
}

}  // namespace quillora
