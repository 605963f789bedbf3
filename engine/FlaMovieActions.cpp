#include "engine/FlaMovieActions.h"

#include <algorithm>
#include <limits>
#include <string_view>
#include <utility>

#include "engine/ClickTagScript.h"
#include "fla/FlaScript.h"

namespace quillora {

namespace {

using Action = MovieSettings::Action;

// A handler's lines are kept within this length.
constexpr size_t kMostHandlerLine = 255;
// The end script is one field of its own, with no length of line but its field's.
constexpr size_t kNoLineLength = std::numeric_limits<size_t>::max();

// What closes a piece of a string that goes on in the next line.
constexpr std::string_view kPieceEnd = "\" +";

// A character inside a double-quoted string of a script. Quotes, backslashes and line
// breaks are escaped: an address a project holds stays a string and never becomes script
// of its own.
std::string_view escaped(const char& c) {
  switch (c) {
    case '"':
      return "\\\"";
    case '\\':
      return "\\\\";
    case '\n':
      return "\\n";
    case '\r':
      return "\\r";
    default:
      return {&c, 1};
  }
}

// Script lines of at most a length, made of code and strings. A string that would run past
// the end of a line is closed there and goes on as a new string on the next line, joined
// with "+"; an escape is never split, and code goes to the next line whole.
class ScriptLines {
 public:
  ScriptLines(std::vector<std::string>& lines, size_t mostLength) : lines_(lines), most_(mostLength) {}
  ~ScriptLines() {
    if (!line_.empty()) lines_.push_back(std::move(line_));
  }
  ScriptLines(const ScriptLines&) = delete;
  ScriptLines& operator=(const ScriptLines&) = delete;

  void code(std::string_view text) {
    if (!fits(text.size())) nextLine();
    line_ += text;
  }

  void string(std::string_view text) {
    // The opening quote and one escape, with room to close the piece.
    if (!fits(1 + 2 + kPieceEnd.size())) nextLine();
    line_ += '"';
    for (const char& c : text) {
      const std::string_view piece = escaped(c);
      if (!fits(piece.size() + kPieceEnd.size())) {
        line_ += kPieceEnd;
        nextLine();
        line_ += '"';
      }
      line_ += piece;
    }
    line_ += '"';
  }

 private:
  bool fits(size_t more) const { return line_.empty() || more <= most_ - line_.size(); }
  void nextLine() { lines_.push_back(std::exchange(line_, std::string())); }

  std::vector<std::string>& lines_;
  size_t most_;
  std::string line_;
};

// Appends the script text line by line.
void appendTextLines(std::vector<std::string>& lines, std::string_view script) {
  size_t start = 0;
  while (start <= script.size()) {
    const size_t end = std::min(script.find('\n', start), script.size());
    lines.emplace_back(script.substr(start, end - start));
    start = end + 1;
  }
}

struct Handler {
  MovieSettings::ActionKind kind;
  const char* opening;
  bool isClick;
  // The sentence refusing a document whose button cannot hold this handler even alone
  // ("The mouse press action is longer than an FLA document can hold in a button script").
  uint32_t tooLong;
};
constexpr Handler kHandlers[] = {
    {MovieSettings::kClick, "on (press) {", true, 61662},
    {MovieSettings::kRelease, "on (release) {", true, 61663},
    {MovieSettings::kOver, "on (rollOver) {", false, 61664},
    {MovieSettings::kOut, "on (rollOut) {", false, 61665},
};

// An address or target as the movie reads it: the text, or with the expression flag the
// variable the text names. eval() of the text reads the variable as the movie does, whatever
// the name holds, and keeps it a string of the script.
void appendValue(ScriptLines& body, const std::string& text, bool expression) {
  if (expression) body.code("eval(");
  body.string(text);
  if (expression) body.code(")");
}

// The body of a get URL or load movie handler: what the movie's button runs, compiled.
void appendUrlCall(ScriptLines& body, const Action& action) {
  // A pop-up window opens through its script in the same window, whichever the action.
  if (action.targetType == MovieSettings::kTargetPopup) {
    body.code("getURL (");
    body.string(action.popup.buildOpenScript(action.url));
    body.code(", \"\");");
    return;
  }
  // loadMovie with a clip or level name loads into it, as the movie's GetURL2 does.
  body.code(action.type == MovieSettings::kLoadMovie ? "loadMovie (" : "getURL (");
  appendValue(body, action.url, action.urlExpression);
  body.code(", ");
  const MovieSettings::Target target = MovieSettings::targetOf(action);
  appendValue(body, target.name, target.expression);
  body.code(");");
}

void appendHandler(std::vector<std::string>& lines, const Handler& handler, const Action& action) {
  switch (action.type) {
    case MovieSettings::kGetUrl:
    case MovieSettings::kLoadMovie: {
      lines.emplace_back(handler.opening);
      {
        ScriptLines body(lines, kMostHandlerLine);
        appendUrlCall(body, action);
      }
      lines.emplace_back("}");
      break;
    }
    case MovieSettings::kClickTag:
      // As in the movie: the host page's address opens on the click events only.
      if (!handler.isClick) break;
      lines.emplace_back(handler.opening);
      appendTextLines(lines, kClickTagScript);
      lines.emplace_back("}");
      break;
    default:
      break;
  }
}

// "The end action is longer than an FLA document can hold in a frame script (65,535 characters)."
constexpr uint32_t kEndScriptTooLong = 61661;
// "The mouse actions together are longer than an FLA document can hold in a button script ..."
constexpr uint32_t kButtonScriptTooLong = 61666;

FlaScript scriptOf(const std::vector<std::string>& lines, FlaFormat format) {
  FlaScript script(format);
  for (const std::string& line : lines) script.appendLine(line);
  return script;
}

}  // namespace

std::vector<std::string> flaMouseButtonScript(const MovieSettings& settings) {
  std::vector<std::string> lines;
  for (const Handler& handler : kHandlers) appendHandler(lines, handler, settings.action(handler.kind));
  return lines;
}

std::vector<std::string> flaEndScript(const MovieSettings& settings) {
  std::vector<std::string> lines;
  {
    ScriptLines end(lines, kNoLineLength);
    switch (settings.endAction()) {
      case MovieSettings::kGetUrl:
        end.code("getURL( ");
        end.string(settings.endUrl());
        end.code(", ");
        end.string(settings.endTarget());
        end.code(");");
        break;
      // Into the text symbol, whose timeline the script is on, as the movie loads into
      // (and unloads) the text sprite.
      case MovieSettings::kLoadMovie:
        end.code("loadMovie( ");
        end.string(settings.endUrl());
        end.code(", \"\");");
        break;
      case MovieSettings::kUnloadMovie:
        end.code("unloadMovie( \"\");");
        break;
      default:
        break;
    }
  }
  switch (settings.loopMode()) {
    case MovieSettings::kLoopTimes:
      // fxloop counts the passes; compared with count + 1 the text plays count + 1 times,
      // as in the movie.
      lines.emplace_back("fxloop = fxloop + 1;");
      lines.push_back("if (fxloop < " + std::to_string(int64_t{std::max(settings.loopCount(), 0)} + 1) +
                      ") {");
      lines.emplace_back("gotoAndPlay(1);");
      lines.emplace_back("} else {");
      lines.emplace_back("stop();");
      lines.emplace_back("}");
      break;
    case MovieSettings::kLoopForever:
      // The text symbol returns to its first frame by itself.
      break;
    default:
      lines.emplace_back("stop();");
      break;
  }
  return lines;
}

uint32_t flaActionsRefusal(const MovieSettings& settings, FlaFormat format) {
  if (!scriptOf(flaEndScript(settings), format).fitsFrameField()) return kEndScriptTooLong;
  for (const Handler& handler : kHandlers) {
    std::vector<std::string> alone;
    appendHandler(alone, handler, settings.action(handler.kind));
    if (!scriptOf(alone, format).fitsButtonField()) return handler.tooLong;
  }
  if (!scriptOf(flaMouseButtonScript(settings), format).fitsButtonField()) return kButtonScriptTooLong;
  return 0;
}

}  // namespace quillora
