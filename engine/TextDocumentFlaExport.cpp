// The document as an authoring document: the text symbol holds one layer per item, the
// background picture, the stage button and the end actions; scene 1 shows the text symbol
// after the start actions and stops.
#include <algorithm>
#include <memory>

#include "engine/FlaMovieActions.h"
#include "engine/TextDocument.h"
#include "engine/TextItem.h"
#include "fla/CMediaBits.h"
#include "fla/CPicFrame.h"
#include "fla/CPicLayer.h"
#include "fla/CPicPage.h"
#include "fla/CPicSprite.h"
#include "fla/FlaColorRef.h"
#include "fla/FlaCounters.h"
#include "fla/FlaDocument.h"
#include "fla/FlaFileWriter.h"
#include "fla/FlaScript.h"
#include "fla/FlaSymbol.h"
#include "fla/FlaTimeline.h"
#include "foundation/util/WriteError.h"

namespace quillora {

namespace {

// The text symbol's library name; the leading blank sorts it first.
constexpr const char* kTextSymbolName = " Quillora FX";
// The FLA document of the format: 7 is the newer one, anything else the older.
std::unique_ptr<FlaDocument> makeFlaDocument(int32_t formatVersion) {
  if (formatVersion == 7) return std::make_unique<FlaDocumentV7>();
  return std::make_unique<FlaDocumentV5>();
}

std::unique_ptr<FlaFileWriter> makeFlaWriter(int32_t formatVersion) {
  if (formatVersion == 7) return std::make_unique<FlaFileWriterV7>();
  return std::make_unique<FlaFileWriterV5>();
}

// "The path of the background picture is longer than an FLA document can hold (255 ...)."
constexpr uint32_t kPicturePathTooLong = 61667;
// "Text item %d needs more frames than an FLA document can hold in a keyframe or timeline ..."
constexpr uint32_t kFlaItemTooLongText = 61668;

}  // namespace

uint32_t TextDocument::flaRefusal(int32_t formatVersion) const {
  if (const uint32_t refusal = flaActionsRefusal(movieSettings_, flaFormatFromPreference(formatVersion)))
    return refusal;
  if (bgImageUse_ && bgImageSource_.toAbsolute().str().size() > CMediaBits::kMostPathCharacters)
    return kPicturePathTooLong;
  return 0;
}

bool TextDocument::exportFla(const PathString& path, int32_t formatVersion) {
  // A script or path the document cannot hold whole is refused before anything is written.
  if (const uint32_t refusal = flaRefusal(formatVersion)) {
    noteWriteRefusal(refusal, 0);
    return false;
  }
  std::unique_ptr<FlaDocument> document = buildFlaDocument(formatVersion);
  if (!document) return false;
  // The writer puts the file in place only when everything was written; any failure goes
  // to the reporter as well.
  std::unique_ptr<FlaFileWriter> writer = makeFlaWriter(formatVersion);
  if (flaFailureReporter_) writer->setFailureReporter(flaFailureReporter_);
  if (!writer->create(path.str(), true)) return false;
  if (!writer->save(*document)) return false;
  return writer->commit();
}

bool TextDocument::refusesCutFlaItem(const FlaDocument& document, size_t firstSymbol,
                                     const FlaTimeline& textTimeline, size_t firstLayer,
                                     int32_t index) const {
  const TextItem* textItem = item(index);
  const TextEffect* effect = textItem != nullptr ? textItem->effect() : nullptr;
  bool cut = effect != nullptr && effect->buildFramesRanOut();
  const auto& symbols = document.symbols();
  for (size_t i = firstSymbol; !cut && i < symbols.size(); ++i) cut = symbols[i]->timeline()->framesRanOut();
  const auto& layers = textTimeline.layers();
  for (size_t i = firstLayer; !cut && i < layers.size(); ++i) cut = layers[i]->framesRanOut();
  if (cut) noteWriteRefusal(kFlaItemTooLongText, index + 1);
  return cut;
}

std::unique_ptr<FlaDocument> TextDocument::buildFlaDocument(int32_t formatVersion) {
  flaEndFrames_.clear();
  // The FLA letter symbols are made for each size apart.
  collectGlyphs(FontManager::kPerSizeForFla);

  resetFlaCounters();
  std::unique_ptr<FlaDocument> document = makeFlaDocument(formatVersion);
  document->setBackgroundColor(packOpaque(bgColor_));
  document->setSize(width_, height_, FlaDocument::kPixels);
  // The rate of the SWF export: the file holds it as the SWF header does, and the builds
  // count the same frames.
  document->setFrameRate(fps_);

  FlaSymbol* textSymbol = document->addSymbol();
  textSymbol->setName(kTextSymbolName);
  FlaTimeline& textTimeline = *textSymbol->timeline();
  FlaTimeline& mainTimeline = *document->getPage(0)->timeline();

  const int32_t startFrames = writeFlaStartActions(mainTimeline);
  uint16_t backgroundSymbol = 0;
  CPicLayer* backgroundLayer = nullptr;
  if (bgImageUse_) {
    backgroundSymbol = buildFlaBackgroundImage(*document);
    backgroundLayer = textTimeline.addLayer();
    backgroundLayer->setName("Background Image");
  }
  defineFlaMouseButton(*document);
  fontManager_.addFlaLetterSymbols(*document);

  int32_t lastFrame = 0;
  int32_t lastEnding = 0;
  for (int32_t index = 0; index < itemCount(); ++index) {
    const size_t firstSymbol = document->symbols().size();
    const size_t firstLayer = textTimeline.layers().size();
    const int32_t end = buildFlaItem(*document, index, &textTimeline, 0);
    if (end > lastFrame) {
      lastFrame = end;
      lastEnding = index;
    }
    // An item whose keyframes or layers would be cut is refused, saying which one.
    if (refusesCutFlaItem(*document, firstSymbol, textTimeline, firstLayer, index)) return nullptr;
  }

  // Items that end visible stay on stage until the longest one has ended.
  for (const auto& [keyframe, end] : flaEndFrames_) {
    if (end >= lastFrame) continue;
    // The keyframes belong to the document built above, which is not const.
    CPicFrame* frame = const_cast<CPicFrame*>(keyframe);
    frame->setDuration(int64_t{lastFrame} - end + frame->extraFrames());
  }

  CPicLayer* onClick = textTimeline.addLayer();
  onClick->setName("OnClick");
  CPicFrame* buttonFrame = onClick->addFrame();
  buttonFrame->setDuration(lastFrame);
  writeFlaMouseButtonScript(*buttonFrame);

  writeFlaEndActions(lastFrame, *textSymbol);

  if (backgroundLayer != nullptr) {
    CPicFrame* keyframe = backgroundLayer->addFrame();
    keyframe->addSprite()->setSymbolId(backgroundSymbol);
    keyframe->setDuration(lastFrame);
  }
  // The layers that run to the end of the text (and the end script after it) hold what the
  // item that ends last needs.
  if (textTimeline.framesRanOut()) {
    noteWriteRefusal(kFlaItemTooLongText, lastEnding + 1);
    return nullptr;
  }

  CPicLayer* textLayer = mainTimeline.addLayer();
  CPicFrame* textFrame = textLayer->addFrame();
  if (startFrames > 0) {
    textFrame->setDuration(startFrames - 1);
    textFrame = textLayer->addFrame();
  }
  textFrame->addSprite()->setSymbolId(textSymbol->getId());
  textFrame->setScriptMode(FlaScript::kTextMode);
  textFrame->appendScriptLine("stop();");
  return document;
}

}  // namespace quillora
