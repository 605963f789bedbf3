/*
 * Keeps one text with its font, placement, timing, looping and entrance effect, and turns them
 * into movie output, lengths and XML. The setters and readXml fill the fields within fixed ranges;
 * fillBuildSource gathers them into an ItemBuildSource, which buildSwf and buildFla hand to the
 * effect that does the building. Without an effect there is nothing to build and the lengths are
 * 0. The default font and the effect maker are shared by all items and are read in reset(), so
 * they must be set before the items that should start with them are constructed.
 */
#include "engine/TextItem.h"

#include "foundation/xml/XmlAttributes.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstdio>
#include <utility>

#include "engine/EffectRegistry.h"
#include "engine/HeldParameters.h"
#include "engine/TextDocument.h"
#include "foundation/ui/Font.h"
#include "foundation/ui/FontRecord.h"
#include "foundation/ui/MarkPlacement.h"
#include "foundation/util/TextBuffer.h"
#include "foundation/util/CodePage.h"
#include "foundation/xml/XmlNode.h"
#include "foundation/xml/XmlWriter.h"

namespace quillora {

namespace {

using Keyword = XmlKeyword;

// These tables serve both writeXml and readXml, so a word changed here changes the files written
// and the words understood on reading.
constexpr Keyword kHorizontalNames[] = {
    {"left", TextItem::kAlignStart}, {"center", TextItem::kAlignCenter}, {"right", TextItem::kAlignEnd}};
constexpr Keyword kVerticalNames[] = {
    {"top", TextItem::kAlignStart}, {"center", TextItem::kAlignCenter}, {"bottom", TextItem::kAlignEnd}};
constexpr Keyword kRotateNames[] = {{"normal", TextItem::kRotateNormal}, {"skew", TextItem::kRotateSkew}};
constexpr Keyword kLoopNames[] = {
    {"none", TextItem::kLoopNone}, {"times", TextItem::kLoopTimes}, {"forever", TextItem::kLoopForever}};

// A number from a file, kept only within the range the Text page allows: one outside it
// leaves the field as it is, as the setters do.
int32_t readWithin(const XmlNode& attributes, const char* attribute, int32_t current, int32_t low,
                   int32_t high) {
  XmlNode node;
  if (!attributes.getItem(attribute, node)) return current;
  const int32_t value = node.getInt(current);
  return value >= low && value <= high ? value : current;
}

// A NaN or infinite angle or scale would poison every matrix built from it.
void readFinite(const XmlNode& attributes, const char* attribute, double& field) {
  XmlNode node;
  if (!attributes.getItem(attribute, node)) return;
  const double value = node.getDouble(field);
  if (std::isfinite(value)) field = value;
}

// Times are unsigned in the item: a negative number, or one beyond the longest time,
// leaves the time as it is.
uint32_t readTime(const XmlNode& attributes, const char* attribute, uint32_t current) {
  XmlNode node;
  if (!attributes.getItem(attribute, node)) return current;
  const double value = node.getDouble(static_cast<double>(current));
  // The number is compared as a double, before the cast, because converting one outside the range
  // of uint32_t is undefined. The test is negated so that NaN, which fails both comparisons, keeps
  // the current time too. A fraction is cut off: 1500.7 gives 1500.
  if (!(value >= TextItem::minTime && value <= TextItem::maxTime)) return current;
  return static_cast<uint32_t>(value);
}

// Both ends are allowed. Leading and tracking share this range with x and y.
bool inPositionRange(int32_t value) {
  return value >= TextItem::minPosition && value <= TextItem::maxPosition;
}

// Never destroyed: items may be reset from other objects' destructors at exit.
Font& sharedDefaultFont() {
  // Created on the first call, so an item constructed during static initialisation already finds
  // it.
  static Font* font = new Font;
  return *font;
}

TextItem::EffectMaker& sharedEffectMaker() {
  // Empty until setDefaultEffectMaker is called, which is why reset() tests it before calling it.
  static TextItem::EffectMaker maker;
  return maker;
}

}  // namespace

// Takes effect at the next construction or reset; items that exist keep the effect they have.
void TextItem::setDefaultEffectMaker(EffectMaker maker) {
  sharedEffectMaker() = std::move(maker);
}

// Construction and a later reset go through the same code, so a new field needs its default in
// reset().
TextItem::TextItem() {
  reset();
}

TextItem::~TextItem() = default;

void TextItem::reset() {
  text_.clear();
  x_ = 0;
  y_ = 0;
  leading_ = 0;
  tracking_ = 0;
  alpha_ = maxAlpha;
  halign_ = kAlignStart;
  valign_ = kAlignStart;
  alignToDocument_ = true;
  startAfterPrevious_ = false;
  startTime_ = 0;
  extraDuration_ = 0;
  rotateType_ = kRotateNormal;
  skew0_ = 0.0;
  skew1_ = 0.0;
  scaleX_ = 100.0;
  scaleY_ = 100.0;
  loop_ = kLoopNone;
  loopCount_ = 1;
  // The document pointer and index stay: an item reset inside its document is still one
  // of its items.
  effect_.reset();
  effectNameInFile_.clear();
  // With no maker set the item is left without an effect, which the other methods accept.
  if (sharedEffectMaker()) effect_ = sharedEffectMaker()();
  setFont(sharedDefaultFont());
}

// Changes the shared font in place. Existing items hold a font of their own and do not follow.
void TextItem::setDefaultFont(const Font& font) {
  sharedDefaultFont().copyFrom(font);
}

// Refers to the shared font itself, so a later setDefaultFont shows through a reference kept from
// here.
const Font& TextItem::defaultFont() {
  return sharedDefaultFont();
}

// Takes ownership and destroys the previous effect; a null pointer leaves the item without one.
// effectNameInFile_ is not touched, and readXml updates it after the call.
void TextItem::setEffect(std::unique_ptr<TextEffect> effect) {
  effect_ = std::move(effect);
}

bool TextItem::effectEndsHidden() const {
  return effect_ && effect_->endsHidden();
}

// Null while the item belongs to no document; fillBuildSource passes that on as it is.
FontManager* TextItem::fontManager() const {
  return document_ ? document_->fontManager() : nullptr;
}

// Replaces the font only: the text colour sits beside it in font_ and stays.
void TextItem::setFont(const Font& font) {
  font_.font.copyFrom(font);
}

// Like the setters after it, this refuses a value out of range instead of clamping it: the field
// keeps its old value and the caller gets false.
bool TextItem::setAlpha(int32_t alpha) {
  if (alpha < 0 || alpha > maxAlpha) return false;
  alpha_ = alpha;
  return true;
}

bool TextItem::setX(int32_t x) {
  if (!inPositionRange(x)) return false;
  x_ = x;
  return true;
}

bool TextItem::setY(int32_t y) {
  if (!inPositionRange(y)) return false;
  y_ = y;
  return true;
}

bool TextItem::setLeading(int32_t leading) {
  if (!inPositionRange(leading)) return false;
  leading_ = leading;
  return true;
}

bool TextItem::setTracking(int32_t tracking) {
  if (!inPositionRange(tracking)) return false;
  tracking_ = tracking;
  return true;
}

// The time is unsigned, so only the upper end needs a test.
bool TextItem::setStartTime(uint32_t ms) {
  if (ms > maxTime) return false;
  startTime_ = ms;
  return true;
}

// This is time added to the effect's own length, not the length of the whole item: totalFrames and
// totalMs add it on top.
bool TextItem::setDuration(uint32_t ms) {
  if (ms > maxTime) return false;
  extraDuration_ = ms;
  return true;
}

// The extra duration is converted to frames by the effect, so both parts of the sum use the same
// unit.
int32_t TextItem::totalFrames(bool withOutEffect) const {
  if (!effect_) return 0;
  // As long as the build makes the item.
  const HeldParameters held(effect_.get());
  // Summed in 64 bits: two long times must not wrap into a negative length.
  const int64_t total =
      int64_t{effect_->totalFrames(text_, withOutEffect)} + effect_->msToFrames(extraDuration_);
  return static_cast<int32_t>(std::min<int64_t>(total, INT32_MAX));
}

int32_t TextItem::totalMs(bool withOutEffect) const {
  if (!effect_) return 0;
  // Has to exist before the effect is asked and until the sum is made, as in totalFrames.
  const HeldParameters held(effect_.get());
  const int64_t total = int64_t{effect_->totalMs(text_, withOutEffect)} + extraDuration_;
  return static_cast<int32_t>(std::min<int64_t>(total, INT32_MAX));
}

// Gives minutes, seconds and hundredths, with the hundredths cut off rather than rounded: 61234
// gives "01:01.23" and 999 gives "00:00.99". There is no hours field, so an hour reads "60:00.00".
std::string TextItem::formatTime(uint32_t ms) {
  char buffer[32];
  if (ms == 0) {
    std::snprintf(buffer, sizeof buffer, "00:00.00");
  } else if (ms < 1000) {
    std::snprintf(buffer, sizeof buffer, "00:00.%02u", ms / 10);
  } else if (ms > 59999) {
    std::snprintf(buffer, sizeof buffer, "%02u:%02u.%02u", ms / 60000, (ms / 1000) % 60, (ms % 1000) / 10);
  } else {
    std::snprintf(buffer, sizeof buffer, "00:%02u.%02u", ms / 1000, (ms % 1000) / 10);
  }
  return buffer;
}

// Overwrites x and y with the anchor that the alignments select: the near edge, the middle or the
// far edge of the document. An item with the flag off keeps its own position.
void TextItem::alignToDocument(const TextDocument& document) {
  if (!alignToDocument_) return;
  auto place = [](int32_t alignment, int32_t size, int32_t& field) {
    switch (alignment) {
      case kAlignStart:
        field = 0;
        break;
      case kAlignCenter:
        // An odd size is halved downwards: 551 gives 275.
        field = size >> 1;
        break;
      case kAlignEnd:
        field = size;
        break;
      default:
        break;
    }
  };
  place(halign_, document.width(), x_);
  place(valign_, document.height(), y_);
}

// Fills the layout part, which the letter layout reads, and the item part with font, index and
// looping.
void TextItem::fillBuildSource(ItemBuildSource& out) const {
  out.layout.text = text_;
  out.layout.fontSize = font_.font.getSize();
  // Both functions below hold a pointer to this item's font, so the source must not be used after
  // the item is gone. buildSwf and buildFla keep it as a local for the length of one call.
  const Font* font = &font_.font;
  out.layout.advance = [font](uint8_t c) { return font->getCharWidth(c); };
  out.layout.markOffset = [font](std::string_view cluster) -> std::optional<LetterOffset> {
    const std::optional<MarkOffset> em = markOffset(*font, cluster);
    // For a mark without an offset the layout falls back to treating it as an ordinary letter with
    // its own advance.
    if (!em) return std::nullopt;
    // Glyphs are drawn at the text size in twips (20 a pixel) over the 1024-unit em.
    const double twipsPerUnit = font->getSize() * 20.0 / 1024;
    // The sign of y turns because the font measures upwards while the layout's y grows downwards.
    // At size 32 a unit is 0.625 twips, so an offset of (80, 160) units becomes (50, -100) twips.
    return LetterOffset{static_cast<int32_t>(std::lround(em->x * twipsPerUnit)),
                        static_cast<int32_t>(std::lround(-em->y * twipsPerUnit))};
  };
  out.layout.leading = leading_;
  out.layout.tracking = tracking_;
  out.layout.horizontalAlignment = halign_;
  out.layout.verticalAlignment = valign_;
  out.font = font_;
  out.fonts = fontManager();
  out.index = index_;
  // The cast relies on maxTime, the limit that setDuration and readTime put on this value, fitting
  // into an int32_t.
  out.extraDurationMs = static_cast<int32_t>(extraDuration_);
  out.loopMode = loop_;
  out.loopCount = loopCount_;
}

// The counters are passed by reference on to the effect. An item without an effect returns 0 and
// leaves both as they were.
uint16_t TextItem::buildSwf(SwfFileWriter& movie, uint16_t& idCounter, uint16_t& depthCounter) {
  if (!effect_) return 0;
  ItemBuildSource source;
  fillBuildSource(source);
  return effect_->buildSwfItem(*this, source, movie, idCounter, depthCounter);
}

uint16_t TextItem::buildFla(FlaDocument& document) {
  if (!effect_) return 0;
  ItemBuildSource source;
  fillBuildSource(source);
  return effect_->buildFlaItem(*this, source, document);
}

// Each attribute's text begins with the quote that closes the value before it, and the final one
// closes the last value and the tag. A new attribute has to follow the same pattern.
bool TextItem::writeXml(XmlWriter& out) const {
  out.writeRaw("<text_item txt=\"");
  // Text and face name can hold quotes or angle brackets, so they are escaped; the other values
  // are numbers, flags and fixed words.
  out.writeEscaped(text_);
  out.writeRaw("\" fnt_name=\"");
  out.writeEscaped(font_.font.getFaceName());
  out.writeRaw("\" font_size=\"").writeLong(font_.font.getSize());
  out.writeRaw("\" font_italic=\"").writeBool(font_.font.isItalic());
  out.writeRaw("\" font_bold=\"").writeBool(font_.font.isBold());
  out.writeRaw("\" color=\"").writeUnsignedLong(font_.color);
  out.writeRaw("\" alpha=\"").writeLong(alpha_);
  out.writeRaw("\" x=\"").writeLong(x_);
  out.writeRaw("\" y=\"").writeLong(y_);
  out.writeRaw("\" halign=\"").writeRaw(xmlKeywordName(kHorizontalNames, halign_));
  out.writeRaw("\" valign=\"").writeRaw(xmlKeywordName(kVerticalNames, valign_));
  out.writeRaw("\" align_to_doc=\"").writeBool(alignToDocument_);
  out.writeRaw("\" leading=\"").writeLong(leading_);
  out.writeRaw("\" tracking=\"").writeLong(tracking_);
  out.writeRaw("\" rotate_type=\"").writeRaw(xmlKeywordName(kRotateNames, rotateType_));
  out.writeRaw("\" skew0=\"").writeDouble(skew0_);
  out.writeRaw("\" skew1=\"").writeDouble(skew1_);
  out.writeRaw("\" scale_x=\"").writeDouble(scaleX_);
  out.writeRaw("\" scale_y=\"").writeDouble(scaleY_);
  out.writeRaw("\" start_after_previous=\"").writeBool(startAfterPrevious_);
  out.writeRaw("\" start_time=\"").writeUnsignedLong(startTime_);
  out.writeRaw("\" duration=\"").writeUnsignedLong(extraDuration_);
  out.writeRaw("\" loop=\"").writeRaw(xmlKeywordName(kLoopNames, loop_));
  out.writeRaw("\" loop_count=\"").writeLong(loopCount_);
  out.writeRaw("\" >\n");
  // The effect writes its own element inside this one, with its exit effect nested in turn.
  if (effect_) effect_->writeTextFxXml(out);
  out.writeRaw("</text_item>\n");
  return true;
}

// An attribute that is absent leaves its field alone, so reading into an item in use merges the
// file into it; defaults for the missing ones need a reset() first.
bool TextItem::readXml(const XmlNode& element) {
  XmlNode attributes;
  if (element.getAttributes(attributes)) {
    XmlNode node;
    // The plain attribute wins, and the Base64 one is read only in its absence. One that does not
    // decode leaves the text unchanged.
    if (attributes.getItem("txt", node)) {
      node.getString(text_);
    } else if (attributes.getItem("text", node)) {
      TextBuffer decoded;
      if (node.getBase64Text(decoded, "") && decoded.text()) text_ = decoded.text();
    }

    std::string faceName;
    // Tells a missing or undecodable name from an empty one, so that only a name really read
    // reaches the font.
    bool hasFace = true;
    if (attributes.getItem("fnt_name", node)) {
      node.getString(faceName);
    } else if (attributes.getItem("font_name", node)) {
      TextBuffer decoded;
      hasFace = node.getBase64Text(decoded, "") && decoded.text();
      if (hasFace) faceName = decoded.text();
    } else {
      hasFace = false;
    }
    // A name the font refuses (too long) keeps the current face.
    if (hasFace) font_.font.setFaceName(faceName);
    if (attributes.getItem("font_size", node)) font_.font.setSize(node.getInt(font_.font.getSize()));
    if (attributes.getItem("font_italic", node)) font_.font.setItalic(node.getBool() ? 1 : 0);
    if (attributes.getItem("font_bold", node)) font_.font.setBold(node.getBool());
    // Read after the single font attributes, so the record is applied over them. The current face
    // name is handed back in, which keeps the face chosen above.
    if (attributes.getItem("font", node)) {
      FontRecord::Bytes bytes{};
      uint32_t size = 0;
      if (node.getBase64Data(bytes.data(), static_cast<uint32_t>(bytes.size()), &size)) {
        font_.font.setFromRecord(font_.font.getFaceName(), FontRecord::fromBytes(bytes));
      }
    }
    // A size from the file, by either attribute, within what the movie's text heights hold
    // (twips in 16 bits) and its letters' metrics divide by: clamped, unlike the other
    // values, since a size of 0 would build no text at all.
    const int size = font_.font.getSize();
    if (size < minFontSize || size > maxFontSize) {
      font_.font.setSize(std::clamp(size, minFontSize, maxFontSize));
    }
    if (attributes.getItem("color", node)) {
      // 0x00BBGGRR: opacity is the alpha attribute's.
      font_.color = static_cast<uint32_t>(node.getInt(static_cast<int32_t>(font_.color))) & 0xFFFFFFu;
    }

    // The bounds here are those of the matching setters, so a file cannot bring in a value that
    // the setters would refuse.
    alpha_ = readWithin(attributes, "alpha", alpha_, 0, maxAlpha);
    x_ = readWithin(attributes, "x", x_, minPosition, maxPosition);
    y_ = readWithin(attributes, "y", y_, minPosition, maxPosition);
    readXmlKeyword(attributes, "halign", kHorizontalNames, KeywordCase::Exact, halign_);
    readXmlKeyword(attributes, "valign", kVerticalNames, KeywordCase::Exact, valign_);
    readXmlFlag(attributes, "align_to_doc", alignToDocument_);
    tracking_ = readWithin(attributes, "tracking", tracking_, minPosition, maxPosition);
    leading_ = readWithin(attributes, "leading", leading_, minPosition, maxPosition);
    readXmlKeyword(attributes, "rotate_type", kRotateNames, KeywordCase::Exact, rotateType_);
    readFinite(attributes, "skew0", skew0_);
    readFinite(attributes, "skew1", skew1_);
    readFinite(attributes, "scale_x", scaleX_);
    readFinite(attributes, "scale_y", scaleY_);
    readXmlFlag(attributes, "start_after_previous", startAfterPrevious_);
    startTime_ = readTime(attributes, "start_time", startTime_);
    extraDuration_ = readTime(attributes, "duration", extraDuration_);
    // Unlike the other keywords, this one is matched without regard to case.
    readXmlKeyword(attributes, "loop", kLoopNames, KeywordCase::IgnoreCase, loop_);
    // As the file gives it: the builders repeat a negative count no times.
    if (attributes.getItem("loop_count", node)) loopCount_ = node.getInt(loopCount_);
  }

  XmlNode children, child;
  if (element.getChildNodes(children)) {
    const EffectRegistry& registry = EffectRegistry::instance();
    // Every text_fx child is tried in turn, so of several usable ones the last stays. If none
    // yields an effect, the item keeps the one it had.
    for (int i = 0; i < children.getLength(); ++i) {
      if (!children.getItem(i, child) || child.name() != "text_fx") continue;
      // The false asks for an entrance effect; TextEffect::readTextFxXml passes true when it reads
      // the nested exit.
      if (auto effect = registry.createFromXml(child, false)) {
        setEffect(std::move(effect));
        // The effect was found under its own name, so there is no substitute to report.
        effectNameInFile_.clear();
      } else if (auto built = registry.createFromAlias(child)) {
        // A saved effect of someone else's, or one whose name the code page cannot hold:
        // the item keeps what it plays and its settings, and the person hears which.
        setEffect(std::move(built));
        XmlNode attributes, name;
        // Cleared first, so that an element without a name does not leave the name from an earlier
        // one behind.
        effectNameInFile_.clear();
        if (child.getAttributes(attributes) && attributes.getItem("name", name))
          name.getLetters(effectNameInFile_);
      }
    }
  }
  return true;
}

}  // namespace quillora
