// The movie settings as FLA: frame scripts on the main timeline and the text symbol, and
// a button symbol whose hit frame covers the stage, with the mouse actions as its handlers.
#include <memory>
#include <string>

#include "engine/FlaMovieActions.h"
#include "engine/TextDocument.h"
#include "fla/CPicButton.h"
#include "fla/CPicFrame.h"
#include "fla/CPicLayer.h"
#include "fla/FlaDocument.h"
#include "fla/FlaScript.h"
#include "fla/FlaShape.h"
#include "fla/FlaSymbol.h"
#include "fla/FlaTimeline.h"

namespace quillora {

int32_t TextDocument::writeFlaStartActions(FlaTimeline& mainTimeline) {
  const MovieSettings& settings = movieSettings_;
  if (settings.startAction() == MovieSettings::kPlayAfterPause && settings.pauseTime() > 0) {
    CPicLayer* layer = mainTimeline.addLayer();
    layer->setName("Start Actions");
    layer->addFrame();
    CPicFrame* wait = layer->addFrame();
    wait->setScriptMode(FlaScript::kTextMode);
    wait->appendScriptLine("if (getTimer() < " + std::to_string(settings.pauseTime()) + ") {");
    wait->appendScriptLine("prevFrame();");
    wait->appendScriptLine("play();");
    wait->appendScriptLine("}");
    return 2;
  }
  if (settings.startAction() == MovieSettings::kStopOnFirstFrame) {
    CPicLayer* layer = mainTimeline.addLayer();
    layer->setName("Start Actions");
    CPicFrame* stop = layer->addFrame();
    stop->setScriptMode(FlaScript::kTextMode);
    stop->appendScriptLine("stop();");
    return 1;
  }
  return 0;
}

uint16_t TextDocument::defineFlaMouseButton(FlaDocument& document) {
  buttonId_ = 0;
  if (!movieSettings_.hasMouseActions()) return 0;
  FlaSymbol* symbol = document.addSymbol();
  symbol->setSymbolKind(FlaSymbol::kButton);
  CPicLayer* layer = symbol->timeline()->addLayer();
  // Up, over and down stay empty; the hit frame covers the stage.
  layer->addFrame()->setDuration(2);
  CPicFrame* hit = layer->addFrame();
  auto shape = std::make_unique<FlaShape>();
  // FLA shape coordinates are twice the twips.
  shape->addColorRectangle(0, 0, 2 * document.getWidth(FlaDocument::kTwips),
                           2 * document.getHeight(FlaDocument::kTwips), 0);
  hit->setShape(std::move(shape));
  buttonId_ = symbol->getId();
  return buttonId_;
}

void TextDocument::writeFlaMouseButtonScript(CPicFrame& keyframe) {
  if (!movieSettings_.hasMouseActions()) return;
  CPicButton* button = keyframe.addButton();
  button->setSymbolId(buttonId_);
  button->setScriptMode(FlaScript::kTextMode);
  for (const std::string& line : flaMouseButtonScript(movieSettings_)) button->appendScriptLine(line);
}

void TextDocument::writeFlaEndActions(int32_t lastFrame, FlaSymbol& textSymbol) {
  const MovieSettings& settings = movieSettings_;
  FlaTimeline& timeline = *textSymbol.timeline();
  CPicLayer* layer = timeline.addLayer();
  layer->setName("End Actions");
  CPicFrame* script = layer->addFrame();
  if (lastFrame > 0) {
    // The script stands in frame lastFrame, after the text.
    script->setDuration(lastFrame - 1);
    script = layer->addFrame();
  }
  script->setScriptMode(FlaScript::kTextMode);
  CPicLayer* lastLayer = layer;

  // With an end action, the layer added last is an empty one of its own.
  if (settings.endAction() != MovieSettings::kActionNone) lastLayer = timeline.addLayer();
  for (const std::string& line : flaEndScript(settings)) script->appendScriptLine(line);
  // Forever runs no script: the layer added last gets one more keyframe.
  if (settings.loopMode() == MovieSettings::kLoopForever) lastLayer->addFrame();
}

}  // namespace quillora
