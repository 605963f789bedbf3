// The document as one SWF movie. The main timeline carries the background, the start
// actions and one placement of the text sprite; the text sprite carries every item's
// sprite at its start frame, the stage button and the end and loop actions.
#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <memory>
#include <utility>

#include "engine/SwfItemFit.h"
#include "engine/SwfMovieActions.h"
#include "engine/TextDocument.h"
#include "engine/TextItem.h"
#include "foundation/util/UniqueTempFile.h"
#include "foundation/util/WriteError.h"
#include "swf/BodylessTags.h"
#include "swf/DefineSpriteTag.h"
#include "swf/DoActionTag.h"
#include "swf/PlaceObject2Tag.h"
#include "swf/SetBackgroundColorTag.h"
#include "swf/SwfCompression.h"
#include "swf/SwfFileWriter.h"
#include "swf/actions/SimpleActions.h"

namespace quillora {

namespace {

// The plain movie of a compressed export, in the private temporary folder under a name of
// its own: two programs (or two exports) must never write into each other's.
constexpr const char* kUncompressedMovieName = "_r00p_wqlp.dat";

// Compressed movies need version 6: players and parsers refuse zlib in older ones.
constexpr uint8_t kPlainVersion = 5;
constexpr uint8_t kCompressedVersion = 6;

// "The movie needs more than 65,535 characters or depths ... Only the first %d text items fit".
constexpr uint32_t kMovieTooLargeText = 61593;
// "Text item %d has more letters than a SWF movie can place in one sprite (65,535 depths)."
constexpr uint32_t kItemCutText = 61611;
// "Text item %d needs more frames than a SWF sprite can hold (65,535): ..."
constexpr uint32_t kItemTooLongText = 61660;

// Removes the file when it goes out of scope, on every path out of the export.
class FileRemover {
 public:
  explicit FileRemover(PathString path) : path_(std::move(path)) {}
  ~FileRemover() { path_.deleteFile(); }
  FileRemover(const FileRemover&) = delete;
  FileRemover& operator=(const FileRemover&) = delete;

 private:
  PathString path_;
};

}  // namespace

void TextDocument::collectGlyphs(int addFlags) {
  // Every glyph the items show, and the extra ones their effects may draw.
  setCurrentFontManager(&fontManager_);
  fontManager_.clear();
  for (const auto& textItem : items_) {
    fontManager_.addText(textItem->font(), textItem->text(), addFlags);
    const TextEffect* effect = textItem->effect();
    if (effect != nullptr && !effect->extraText().empty()) {
      fontManager_.addText(textItem->font(), effect->extraText(), addFlags);
    }
  }
  fontManager_.resetWrittenFlags();
}

uint8_t TextDocument::swfExportVersion() const {
  return compress_ ? kCompressedVersion : kPlainVersion;
}

bool TextDocument::refusesCutSwfItem(int32_t index) const {
  const TextItem* textItem = item(index);
  const TextEffect* effect = textItem != nullptr ? textItem->effect() : nullptr;
  if (effect == nullptr) return false;
  if (effect->swfDepthsRanOut()) {
    noteWriteRefusal(kItemCutText, index + 1);
    return true;
  }
  if (effect->buildFramesRanOut()) {
    noteWriteRefusal(kItemTooLongText, index + 1);
    return true;
  }
  return false;
}

bool TextDocument::refusesItemBeyondTextSprite(const DefineSpriteTag& textSprite, int32_t index) const {
  if (!textSprite.framesRanOut()) return false;
  noteWriteRefusal(kItemTooLongText, index + 1);
  return true;
}

bool TextDocument::exportSwf(const PathString& path, int32_t itemIndex, uint32_t flags) {
  // An address or target the movie cannot hold is refused before anything is written.
  if (const uint32_t refusal = swfActionsRefusal(movieSettings_, swfExportVersion())) {
    noteWriteRefusal(refusal, 0);
    return false;
  }
  collectGlyphs(FontManager::kIgnoreSize);

  const bool forPublishing = (flags & kExportForPublishing) != 0;
  PathString moviePath = path;
  if (compress_ && !createUniqueTempFile(kUncompressedMovieName, moviePath)) return false;
  // Gone again on every way out of the export.
  const FileRemover removePlainMovie(compress_ ? moviePath : PathString());
  const bool pad = padMainTimeline_ || forPublishing;

  SwfFileWriter movie(forPublishing);
  movie.setHeader(width_ * 20, height_ * 20, fps_, swfExportVersion());
  if (!movie.open(moviePath, true)) {
    movie.close();
    return false;
  }

  uint16_t idCounter = 0;
  uint16_t depthCounter = 0;
  movie.addTag(std::make_unique<SetBackgroundColorTag>(static_cast<uint8_t>(bgColor_),
                                                       static_cast<uint8_t>(bgColor_ >> 8),
                                                       static_cast<uint8_t>(bgColor_ >> 16)));
  if (protect_) movie.addTag(std::make_unique<ProtectTag>());
  if (bgImageUse_) buildSwfBackgroundImage(movie, idCounter, depthCounter);
  const bool mouseActions = movieSettings_.hasMouseActions();
  if (mouseActions) defineSwfMouseButton(movie, idCounter);
  // The font tags take their ids now but go into the movie just before their first letter.
  fontManager_.buildFontTags(&movie, idCounter);

  auto textSprite = std::make_unique<DefineSpriteTag>(++idCounter, 0);
  writeSwfStartActions(movie);

  placedDepths_.clear();
  // After the items come the stage button and the text sprite's own placement.
  SwfItemFit fit(idCounter, depthCounter, (mouseActions && buttonId_ != 0 ? 1 : 0) + 1);
  int32_t lastFrame = 0;
  int32_t lastEnding = 0;
  const bool whole = itemIndex < 0;
  for (int32_t index = whole ? 0 : itemIndex; index < (whole ? itemCount() : itemIndex + 1); ++index) {
    // A single item is previewed from its first frame, whatever its start time.
    const int32_t end = buildSwfItem(movie, index, textSprite.get(), 0, idCounter, depthCounter, whole);
    if (end > lastFrame) {
      lastFrame = end;
      lastEnding = index;
    }
    fit.itemBuilt(idCounter, depthCounter);
    // An item with letters or frames left out, or one starting after the text sprite's
    // last frame, would be shown cut: refused, saying which one.
    if (refusesCutSwfItem(index) || refusesItemBeyondTextSprite(*textSprite, index)) return false;
  }
  // A movie that ran out would be cut: refused, its partial file removed by the writer.
  if (fit.nearTheEnd()) {
    const int32_t fitting = fit.itemsThatFit(measureSwfItems(movie, itemIndex));
    if (fitting < fit.itemCount()) {
      noteWriteRefusal(kMovieTooLargeText, fitting);
      return false;
    }
  }
  if (mouseActions) placeMouseActionButton(0, *textSprite, depthCounter);
  writeSwfEndActions(lastFrame, *textSprite);
  // The end script stands after the item that ends last: past the sprite's frames it
  // would be lost, and the text would play on.
  if (refusesItemBeyondTextSprite(*textSprite, lastEnding)) return false;

  auto placement = std::make_unique<PlaceObject2Tag>();
  placement->setCharacter(textSprite->getId());
  placement->depth = ++depthCounter;
  const int textFrames = textSprite->frameCount();
  movie.addTag(std::move(textSprite));
  movie.addTag(std::move(placement));
  // The main timeline as long as the text, for hosts that judge a movie by its length.
  if (pad) {
    for (int frame = 1; frame < textFrames; ++frame) movie.addTag(std::make_unique<ShowFrameTag>());
  }
  auto stop = std::make_unique<DoActionTag>();
  stop->addAction(std::make_unique<ActionStop>());
  movie.addTag(std::move(stop));
  movie.addTag(std::make_unique<ShowFrameTag>());
  movie.addTag(std::make_unique<EndTag>());
  if (movie.close() == 0) return false;

  // The compressed movie replaces the target only when written completely, so a failed
  // export keeps whatever the target held before.
  return !compress_ || compressSwfFile(moviePath, path, true);
}

}  // namespace quillora
