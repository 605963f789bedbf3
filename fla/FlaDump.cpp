/*
 * Turns a document, or a single timeline, into indented text for reading. A Dumper walks pages,
 * symbols, layers and keyframes down to shapes and scripts, and its methods append finished lines
 * to one output string that is handed over at the end. The free functions in front of it format
 * numbers, colours and quoted text the same way everywhere. Values that match the defaults are
 * mostly left out, so what does appear under an object is what sets it apart.
 */
#include "fla/FlaDump.h"

#include <charconv>
#include <cstdio>

#include "fla/FlaDocument.h"
#include "fla/FlaImageReader.h"

namespace quillora {
namespace {

// Control bytes made visible; quotes and backslashes too when the text is shown quoted.
std::string escaped(const std::string& text, bool quoting) {
  std::string out;
  for (char c : text) {
    // Where plain char is signed, bytes from 0x80 up would be negative and pass the control test
    // below; as unsigned they fall through and are copied unchanged, which keeps multi-byte
    // characters whole.
    const auto byte = static_cast<unsigned char>(c);
    if (quoting && (c == '"' || c == '\\')) {
      out += '\\';
      out += c;
    } else if (c == '\n') {
      out += "\\n";
    } else if (c == '\r') {
      out += "\\r";
    } else if (c == '\t') {
      out += "\\t";
    } else if (byte < 0x20 || byte == 0x7F) {
      // The longest result, such as \x1f, takes four characters and the terminator.
      char code[8];
      std::snprintf(code, sizeof code, "\\x%02x", byte);
      out += code;
    } else {
      out += c;
    }
  }
  return out;
}

std::string quoted(const std::string& text) {
  return "\"" + escaped(text, true) + "\"";
}

// Rounds to four decimals, then strips trailing zeros and a bare point: 12.5 goes from "12.5000"
// to "12.5", and 300 from "300.0000" to "300". The decimal point stops the stripping before it
// reaches zeros of the whole part. std::to_chars ignores the locale, so the output is the same on
// every machine.
std::string decimal(double value) {
  char buffer[64];
  auto result = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::fixed, 4);
  std::string text(buffer, result.ptr);
  while (!text.empty() && text.back() == '0') text.pop_back();
  if (!text.empty() && text.back() == '.') text.pop_back();
  // A tiny negative such as -0.00001 rounds to "-0.0000", which the stripping leaves as "-0".
  if (text == "-0") text = "0";
  return text;
}

// Twips as pixels, exact: a twip is 0.05 px.
std::string pixels(int32_t twips) {
  return decimal(twips / 20.0);
}

// Reads 16.16 fixed point: 98304 becomes 1.5. Differences below the fourth decimal vanish, so
// 65537 prints as 1 although it isn't exactly one.
std::string fixed16(int32_t value) {
  return decimal(value / 65536.0);
}

// Prints the lowest byte first and the top byte last, so 0x80332211 becomes #11223380.
std::string colour(uint32_t packed) {
  char buffer[16];
  std::snprintf(buffer, sizeof buffer, "#%02x%02x%02x%02x", packed & 0xFF, (packed >> 8) & 0xFF,
                (packed >> 16) & 0xFF, packed >> 24);
  return buffer;
}

std::string counted(size_t count, const char* noun) {
  return std::to_string(count) + " " + noun + (count == 1 ? "" : "s");
}

// Zero counts as positive and gives "+0"; negative numbers bring their own sign.
std::string signedDelta(int32_t value) {
  return (value >= 0 ? "+" : "") + std::to_string(value);
}

// Collects the text of one dump. Every method that prints ends in line(), which alone adds
// indentation and line breaks.
class Dumper {
 public:
  explicit Dumper(const FlaDocument* document) : document_(document) {}

  // Moves the text out, so it is called once, as the last step.
  std::string take() { return std::move(out_); }

  void document(const FlaDocument& document) {
    // Shows the frame rate as the file will store it, which can differ from the rate that was set.
    line(0, "document format " + std::to_string(document.formatVersion()) + ", stage " +
                pixels(document.getWidth(FlaDocument::kTwips)) + " x " +
                pixels(document.getHeight(FlaDocument::kTwips)) + " px, " +
                decimal(document.storedFrameRate().rate()) + " fps, background " +
                colour(document.backgroundColor()));
    for (const auto& page : document.pages()) {
      line(0, "page " + std::to_string(page->number()) + " " + quoted(page->sceneName()));
      timeline(*page->timeline(), 1);
    }
    for (const auto& symbol : document.symbols()) {
      line(0, "symbol " + std::to_string(symbol->id()) + " " + quoted(symbol->name()) + " (" +
                  symbolKind(symbol->kind()) + ")");
      timeline(*symbol->timeline(), 1);
    }
    for (const auto& bitmap : document.bitmaps()) {
      std::string text = "bitmap " + std::to_string(bitmap->mediaNumber()) + " " + quoted(bitmap->name()) +
                         ", path " + quoted(bitmap->path()) + ", quality " +
                         std::to_string(bitmap->quality());
      if (bitmap->holdsResourceData()) {
        text += ", " + std::to_string(bitmap->dataLength()) + " prepared bytes";
        int width = 0;
        int height = 0;
        // The dimensions are added only when the data can be read as a JPEG; otherwise the byte
        // count stands alone.
        if (readJpegSize(bitmap->data(), width, height))
          text += ", " + std::to_string(width) + " x " + std::to_string(height) + " px";
      }
      line(0, text);
    }
    for (const auto& sound : document.sounds()) {
      line(0, "sound " + std::to_string(sound->mediaNumber()) + " " + quoted(sound->fileName()) + ", path " +
                  quoted(sound->path()));
    }
  }

  void timeline(const FlaTimeline& timeline, int indent) {
    for (const auto& layer : timeline.layers()) {
      std::string text = "layer " + quoted(layer->name());
      if (!layer->visible()) text += ", hidden";
      if (layer->locked()) text += ", locked";
      line(indent, text);
      // Frames know only their length, so each start is the sum of the spans before it: spans of
      // 1, 10 and 5 start at 0, 1 and 11. The sum is 64-bit because many 32-bit spans could exceed
      // 32 bits.
      int64_t start = 0;
      for (const auto& frame : layer->frames()) {
        keyframe(*frame, start, indent + 1);
        start += frame->frameSpan();
      }
    }
  }

 private:
  static std::string symbolKind(uint8_t kind) {
    switch (kind) {
      case FlaSymbol::kButton:
        return "button";
      case FlaSymbol::kMovieClip:
        return "movie clip";
      case FlaSymbol::kGraphic:
        return "graphic";
      default:
        return "kind " + std::to_string(kind);
    }
  }

  void line(int indent, const std::string& text) {
    // Two spaces per level. The indent must not be negative, as the cast would turn it into an
    // enormous count.
    out_.append(static_cast<size_t>(indent) * 2, ' ');
    out_ += text;
    out_ += '\n';
  }

  // Falls back to the bare number when there is no document to search or it has no such symbol, so
  // a lone timeline can still be dumped.
  std::string symbolName(uint16_t id) const {
    const FlaSymbol* symbol = document_ ? document_->findSymbol(id) : nullptr;
    return symbol ? quoted(symbol->name()) : "symbol " + std::to_string(id);
  }

  void keyframe(const CPicFrame& frame, int64_t start, int indent) {
    const int32_t span = frame.frameSpan();
    std::string text = "keyframe at frame " + std::to_string(start) + " (" + std::to_string(span) +
                       (span == 1 ? " frame)" : " frames)");
    // Tween settings can differ from the defaults on a frame without a motion tween; they are then
    // listed under "no tween" rather than dropped.
    const bool tweenSettings = frame.tweenOptions() != CPicFrame::kDefaultTweenOptions ||
                               frame.storedEase() != 0 || frame.rotateDirection() != 0 ||
                               frame.rotateCount() != 0;
    if (frame.motionTween() || tweenSettings) {
      text += frame.motionTween() ? ", motion tween (" : ", no tween (";
      text += "options " + std::to_string(frame.tweenOptions());
      // The sign is flipped for display: a stored ease of -50 prints as "ease 50".
      if (frame.storedEase() != 0) text += ", ease " + std::to_string(-frame.storedEase());
      if (frame.rotateDirection() != 0 || frame.rotateCount() != 0) {
        text += ", rotate " + std::to_string(frame.rotateDirection()) + " x" +
                std::to_string(frame.rotateCount());
      }
      text += ")";
    }
    if (frame.tweenKind() != 0) text += ", tween kind " + std::to_string(frame.tweenKind());
    if (!frame.label().empty()) text += ", label " + quoted(frame.label());
    line(indent, text);

    // Contents are grouped by kind, in this fixed order, and not in the order they were added to
    // the frame.
    for (const auto& sprite : frame.sprites()) instance(*sprite, indent + 1);
    for (const auto& field : frame.texts()) textField(*field, indent + 1);
    for (const auto& button : frame.buttons()) buttonInstance(*button, indent + 1);
    for (const auto& bitmap : frame.bitmaps())
      line(indent + 1, "bitmap instance " + std::to_string(bitmap->number()));
    shape(frame.shape(), indent + 1);
    script(frame.script(), indent + 1);
  }

  void instance(const CPicSprite& sprite, int indent) {
    std::string text = "instance of " + symbolName(sprite.symbolId());
    if (!sprite.name().empty()) text += " named " + quoted(sprite.name());
    text += " at " + pixels(sprite.x()) + "," + pixels(sprite.y());
    line(indent, text);
    // The sprite keeps a position apart from its matrix; passing both lets matrix() report a
    // translation that disagrees with the position just printed.
    matrix(sprite.matrix(), sprite.x(), sprite.y(), indent + 1);
    colourTransform(sprite.colorTransform(), sprite.colorMode(), indent + 1);
    script(sprite.script(), indent + 1);
  }

  void buttonInstance(const CPicButton& button, int indent) {
    const FlaMatrix& m = button.matrix();
    line(indent, "button of " + symbolName(button.symbolId()) + " at " + pixels(m.translateX) + "," +
                     pixels(m.translateY));
    // The position line already came from this matrix, so the comparison inside always matches and
    // only scale or skew can add a line.
    matrix(m, m.translateX, m.translateY, indent + 1);
    // Passes mode 0, so a neutral transform prints nothing.
    colourTransform(button.colorTransform(), 0, indent + 1);
    script(button.script(), indent + 1);
  }

  void textField(const CPicText& field, int indent) {
    const FlaMatrix& m = field.matrix();
    line(indent, "text " + quoted(field.text()) + " at " + pixels(m.translateX) + "," + pixels(m.translateY) +
                     " size " + pixels(field.width()) + " x " + pixels(field.height()) + " px");
    std::string font = "font " + quoted(field.fontName()) + " " + pixels(field.fontHeight()) + " px";
    if (field.bold()) font += " bold";
    if (field.italic()) font += " italic";
    font += ", colour " + colour(field.color());
    if (field.alignment() == CPicText::kAlignCenter) {
      font += ", centred";
    } else if (field.alignment() != 0) {
      font += ", alignment " + std::to_string(field.alignment());
    }
    line(indent + 1, font);
    // Gathers the optional parts with commas between them; if none applies, the line is left out.
    std::string binding;
    auto add = [&binding](const std::string& part) { binding += (binding.empty() ? "" : ", ") + part; };
    if (!field.variableName().empty()) add("variable " + quoted(field.variableName()));
    if (!field.name().empty()) add("name " + quoted(field.name()));
    if (!field.embeddedCharacters().empty()) add("embeds " + quoted(field.embeddedCharacters()));
    if (field.fieldKind() != 0 || field.fieldOptions() != 0) {
      char options[16];
      std::snprintf(options, sizeof options, "0x%04x", field.fieldOptions());
      add("kind " + std::to_string(field.fieldKind()) + " options " + options);
    }
    if (!binding.empty()) line(indent + 1, binding);
    matrix(m, m.translateX, m.translateY, indent + 1);
  }

  // Only what the position line does not already say.
  void matrix(const FlaMatrix& m, int32_t x, int32_t y, int indent) {
    std::string text;
    if (!m.isUntransformed()) {
      text = "matrix scale " + fixed16(m.scaleX) + " x " + fixed16(m.scaleY) + ", skew " +
             fixed16(m.rotateSkew0) + " / " + fixed16(m.rotateSkew1);
    }
    // With neutral scale and skew the line reads "matrix moves to 10,5"; otherwise the move is
    // appended after a comma.
    if (m.translateX != x || m.translateY != y) {
      text += (text.empty() ? "matrix" : ",") + std::string(" moves to ") + pixels(m.translateX) + "," +
              pixels(m.translateY);
    }
    if (!text.empty()) line(indent, text);
  }

  void colourTransform(const FlaColorTransform& t, uint16_t mode, int indent) {
    std::string text;
    // Adds a channel only if it changes something. Half alpha at mode 2 gives "colour mode 2:
    // alpha x128/256"; the first part starts with a space to follow the colon.
    auto channel = [&text](const char* name, uint16_t multiplier, int16_t offset) {
      if (multiplier == FlaColorTransform::kOne && offset == 0) return;
      text += (text.empty() ? " " : ", ") + std::string(name) + " x" + std::to_string(multiplier) + "/256";
      if (offset != 0) text += " " + signedDelta(offset);
    };
    channel("red", t.redMultiplier, t.redOffset);
    channel("green", t.greenMultiplier, t.greenOffset);
    channel("blue", t.blueMultiplier, t.blueOffset);
    channel("alpha", t.alphaMultiplier, t.alphaOffset);
    // A mode other than 0 is printed even when all channels are neutral.
    if (mode == 0 && text.empty()) return;
    line(indent, "colour mode " + std::to_string(mode) + (text.empty() ? "" : ":" + text));
  }

  void shape(const FlaShape& shape, int indent) {
    if (shape.empty()) return;
    // Prepared bytes take precedence: only their size is shown, and any style or edge lists are
    // not looked at.
    if (shape.hasRawBytes()) {
      line(indent, "shape: " + std::to_string(shape.rawBytes().size()) + " prepared bytes");
      return;
    }
    line(indent, "shape: " + counted(shape.fillStyles().size(), "fill") + ", " +
                     counted(shape.lineStyles().size(), "line") + ", " +
                     counted(shape.edges().size(), "edge"));
    int index = 0;
    for (const auto& fill : shape.fillStyles()) fillStyle(*fill, ++index, indent + 1);
    // Lines are numbered from 1 again, independently of the fills.
    index = 0;
    for (const auto& lineStyle : shape.lineStyles()) {
      line(indent + 1, "line " + std::to_string(++index) + ": width " + std::to_string(lineStyle->width()) +
                           " " + colour(lineStyle->color()));
    }
    for (const auto& edge : shape.edges()) edgeRecord(*edge, indent + 1);
  }

  void fillStyle(const FlaFillStyle& fill, int index, int indent) {
    std::string text = "fill " + std::to_string(index) + ": ";
    switch (fill.type()) {
      case FlaFillStyle::kSolid:
        text += "solid " + colour(fill.color());
        break;
      case FlaFillStyle::kLinearGradient:
      case FlaFillStyle::kRadialGradient:
        text += fill.type() == FlaFillStyle::kLinearGradient ? "linear gradient" : "radial gradient";
        // A gradient fill may have no gradient attached; then just its kind is printed.
        if (fill.gradient()) {
          for (const auto& entry : fill.gradient()->entries()) {
            text += " " + colour(entry->color()) + "@" + std::to_string(entry->ratio());
          }
        }
        break;
      case FlaFillStyle::kBitmap:
        text += "bitmap " + std::to_string(fill.bitmapId());
        break;
      default:
        text += "type " + std::to_string(fill.type()) + " " + colour(fill.color());
        break;
    }
    // The translation is printed as the raw stored integers, unlike the positions of instances and
    // text, which are converted to pixels.
    if (const FlaMatrix* m = fill.matrix()) {
      text += ", matrix scale " + fixed16(m->scaleX) + " x " + fixed16(m->scaleY) + ", skew " +
              fixed16(m->rotateSkew0) + " / " + fixed16(m->rotateSkew1) + ", at " +
              std::to_string(m->translateX) + "," + std::to_string(m->translateY);
    }
    line(indent, text);
  }

  void edgeRecord(const FlaShapeEdge& edge, int indent) {
    std::string text = "edge";
    // The text still being exactly "edge" marks the first part, which gets a colon; later ones get
    // commas. An edge with nothing to report stays a bare "edge".
    auto add = [&text](const std::string& part) { text += (text == "edge" ? ": " : ", ") + part; };
    const uint8_t flags = edge.flags();
    // Either flag prints both coordinates, so a move along one axis still shows the other value.
    if (flags & (FlaShapeEdge::kMoveX | FlaShapeEdge::kMoveY)) {
      add("move " + std::to_string(edge.moveX()) + "," + std::to_string(edge.moveY()));
    }
    if (flags & FlaShapeEdge::kFillStyles) {
      add("fills " + std::to_string(edge.fillStyle0()) + "/" + std::to_string(edge.fillStyle1()));
    }
    if (flags & FlaShapeEdge::kLineStyle) add("line style " + std::to_string(edge.lineStyle()));
    // Tested before the anchor flags, so a curve is never listed as a straight line as well.
    if (edge.isCurve()) {
      add("curve via " + signedDelta(edge.controlDx()) + "," + signedDelta(edge.controlDy()) + " to " +
          signedDelta(edge.anchorDx()) + "," + signedDelta(edge.anchorDy()));
    } else if (flags & (FlaShapeEdge::kAnchorX | FlaShapeEdge::kAnchorY)) {
      add("line to " + signedDelta(edge.anchorDx()) + "," + signedDelta(edge.anchorDy()));
    }
    line(indent, text);
  }

  void script(const FlaScript& script, int indent) {
    if (script.empty()) return;
    line(indent, "script:");
    // Quotes and backslashes stay as written because script lines aren't shown in quotes; a line
    // break inside an entry becomes \n, keeping one entry per output line.
    for (const auto& scriptText : script.lines()) line(indent + 1, escaped(scriptText, false));
  }

  // Not owned, used only to look up symbol names, and may be null.
  const FlaDocument* document_;
  std::string out_;
};

}  // namespace

std::string dumpFlaDocument(const FlaDocument& document) {
  Dumper dumper(&document);
  dumper.document(document);
  return dumper.take();
}

// Without a document, instances and buttons are listed by symbol id instead of by name. The indent
// is the level of the layer lines, with keyframes one level deeper.
std::string dumpFlaTimeline(const FlaTimeline& timeline, const FlaDocument* document, int indent) {
  Dumper dumper(document);
  dumper.timeline(timeline, indent);
  return dumper.take();
}

}  // namespace quillora
