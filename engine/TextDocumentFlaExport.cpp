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
  // The writer puts the file in place only when everything was written; any failure goes
  // to the reporter as well.
  std::unique_ptr<FlaFileWriter> writer = makeFlaWriter(formatVersion);
  if (flaFailureReporter_) writer->setFailureReporter(flaFailureReporter_);
  if (!writer->create(path.str(), true)) return false;
  if (!writer->save(*document)) return false;
  return writer->commit();
}

std::unique_ptr<FlaDocument> TextDocument::buildFlaDocument(int32_t formatVersion) {
  flaEndFrames_.clear();
  // The FLA letter symbols are made for each size apart.
  collectGlyphs(FontManager::kPerSizeForFla);

  resetFlaCounters();
  std::unique_ptr<FlaDocument> document = makeFlaDocument(formatVersion);
  document->setBackgroundColor(packOpaque(bgColor_));
  document->setSize(width_, height_, FlaDocument::kPixels);
  // The format keeps whole frames per second only.
  document->setFrameRate(static_cast<int32_t>(fps_));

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
  for (int32_t index = 0; index < itemCount(); ++index) {
    lastFrame = std::max(lastFrame, buildFlaItem(*document, index, &textTimeline, 0));
  }

  // Items that end visible stay on stage until the longest one has ended.
  for (const auto& [keyframe, end] : flaEndFrames_) {
    if (end >= lastFrame) continue;
    // The keyframes belong to the document built above, which is not const.
    CPicFrame* frame = const_cast<CPicFrame*>(keyframe);
    frame->setDuration(lastFrame - end + frame->extraFrames());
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
