// The movie settings as FLA: frame scripts on the main timeline and the text symbol, and
// a button symbol whose hit frame covers the stage, with the mouse actions as its handlers.
#include <algorithm>
#include <memory>
#include <string>
#include <string_view>

#include "engine/ClickTagScript.h"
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

namespace {

// Handler lines of the document's scripts are kept within this length.
constexpr size_t kMaxBodyLine = 255;

std::string cutBodyLine(std::string line) {
  if (line.size() > kMaxBodyLine) line.resize(kMaxBodyLine);
  return line;
}

// The text inside a double-quoted string of a frame script. Its quotes, backslashes and
// line breaks are escaped: an address a project holds stays a string and never becomes
// script of its own.
std::string stringBody(std::string_view text) {
  std::string body;
  body.reserve(text.size());
  for (const char c : text) {
    switch (c) {
      case '"':
        body += "\\\"";
        break;
      case '\\':
        body += "\\\\";
        break;
      case '\n':
        body += "\\n";
        break;
      case '\r':
        body += "\\r";
        break;
      default:
        body += c;
    }
  }
  return body;
}

// Appends the script text line by line.
template <typename Holder>
void appendScriptLines(Holder& holder, std::string_view script) {
  size_t start = 0;
  while (start <= script.size()) {
    const size_t end = std::min(script.find('\n', start), script.size());
    holder.appendScriptLine(script.substr(start, end - start));
    start = end + 1;
  }
}

}  // namespace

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

  struct Handler {
    MovieSettings::ActionKind kind;
    const char* opening;
    bool isClick;
  };
  static constexpr Handler kHandlers[] = {
      {MovieSettings::kClick, "on (press) {", true},
      {MovieSettings::kRelease, "on (release) {", true},
      {MovieSettings::kOver, "on (rollOver) {", false},
      {MovieSettings::kOut, "on (rollOut) {", false},
  };
  for (const Handler& handler : kHandlers) {
    const MovieSettings::Action& action = movieSettings_.action(handler.kind);
    switch (action.type) {
      case MovieSettings::kGetUrl:
        button->appendScriptLine(handler.opening);
        button->appendScriptLine(cutBodyLine("getURL (\"" + stringBody(action.url) + "\", \"" +
                                             stringBody(action.target) + "\");"));
        button->appendScriptLine("}");
        break;
      case MovieSettings::kLoadMovie:
        button->appendScriptLine(handler.opening);
        button->appendScriptLine(cutBodyLine("loadMovieNum (\"" + stringBody(action.url) + "\", 0);"));
        button->appendScriptLine("}");
        break;
      case MovieSettings::kClickTag:
        // As in the movie: the host page's address opens on the click events only.
        if (!handler.isClick) break;
        button->appendScriptLine(handler.opening);
        appendScriptLines(*button, kClickTagScript);
        button->appendScriptLine("}");
        break;
      default:
        break;
    }
  }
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

  if (settings.endAction() != MovieSettings::kActionNone) {
    lastLayer = timeline.addLayer();
    switch (settings.endAction()) {
      case MovieSettings::kGetUrl:
        script->appendScriptLine("getURL( \"" + stringBody(settings.endUrl()) + "\", \"" +
                                 stringBody(settings.endTarget()) + "\");");
        break;
      case MovieSettings::kLoadMovie:
        script->appendScriptLine("loadMovie( \"" + stringBody(settings.endUrl()) + "\");");
        break;
      case MovieSettings::kUnloadMovie:
        script->appendScriptLine("unloadMovie( _level0);");
        break;
      default:
        break;
    }
  }

  switch (settings.loopMode()) {
    case MovieSettings::kLoopTimes:
      // fxloop counts the passes; compared with count + 1 the text plays count + 1
      // times, as in the movie.
      script->appendScriptLine("fxloop = fxloop + 1;");
      script->appendScriptLine("if (fxloop < " +
                               std::to_string(int64_t{std::max(settings.loopCount(), 0)} + 1) + ") {");
      script->appendScriptLine("gotoAndPlay(1);");
      script->appendScriptLine("} else {");
      script->appendScriptLine("stop();");
      script->appendScriptLine("}");
      break;
    case MovieSettings::kLoopForever:
      lastLayer->addFrame();
      break;
    default:
      script->appendScriptLine("stop();");
      break;
  }
}

}  // namespace quillora
