#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "engine/ItemBuildSource.h"
#include "engine/TextEffect.h"
#include "swf/TextFont.h"

namespace quillora {

class FlaDocument;
class Font;
class FontManager;
class SwfFileWriter;
class TextDocument;
class XmlNode;
class XmlWriter;

// One line or block of text of a project: the text with its font and colour, where it sits
// on the stage, how it is turned and scaled, when it plays, and the effect that animates it.
// The document owns its items; the Text page edits them through the setters, which refuse
// values the page could not have produced.
class TextItem {
 public:
  enum Alignment : int32_t { kAlignStart = 0, kAlignCenter = 1, kAlignEnd = 2 };
  enum RotateType : int32_t { kRotateNormal = 0, kRotateSkew = 1 };
  enum LoopMode : int32_t { kLoopNone = 0, kLoopTimes = 1, kLoopForever = 2 };

  static constexpr int32_t maxAlpha = 255;
  // Point sizes a project file may give: text heights are 16-bit twips in the tags.
  static constexpr int minFontSize = 1;
  static constexpr int maxFontSize = 65535 / 20;
  static constexpr int32_t minPosition = -5000;
  static constexpr int32_t maxPosition = 5000;
  static constexpr double minTime = 0.0;
  static constexpr double maxTime = 2000000.0;

  // Makes the effect every new item starts with; the effect classes install it (the
  // "[None]" effect). Without one, new items have no effect.
  using EffectMaker = std::function<std::unique_ptr<TextEffect>()>;
  static void setDefaultEffectMaker(EffectMaker maker);

  TextItem();
  ~TextItem();
  TextItem(const TextItem&) = delete;
  TextItem& operator=(const TextItem&) = delete;

  void reset();

  // The face, size and style every new item takes.
  static void setDefaultFont(const Font& font);
  static const Font& defaultFont();

  TextEffect* effect() const { return effect_.get(); }
  void setEffect(std::unique_ptr<TextEffect> effect);
  // Where the file named an effect nothing is registered under and the item plays the
  // built-in effect its alias names instead: that name as the file has it, in UTF-8 (it
  // may hold letters the code page has not got). Empty otherwise.
  const std::string& effectNameInFile() const { return effectNameInFile_; }
  bool effectEndsHidden() const;

  TextDocument* document() const { return document_; }
  void setDocument(TextDocument* document) { document_ = document; }
  // The font manager the document's current build uses; null outside a document.
  FontManager* fontManager() const;

  int32_t index() const { return index_; }
  void setIndex(int32_t index) { index_ = index; }

  const std::string& text() const { return text_; }
  void setText(const std::string& text) { text_ = text; }
  const TextFont& font() const { return font_; }
  TextFont& font() { return font_; }
  // Face, size and style; colour and render settings stay.
  void setFont(const Font& font);
  uint32_t color() const { return font_.color; }
  void setColor(uint32_t color) { font_.color = color; }

  int32_t alpha() const { return alpha_; }
  bool setAlpha(int32_t alpha);
  int32_t x() const { return x_; }
  bool setX(int32_t x);
  int32_t y() const { return y_; }
  bool setY(int32_t y);
  int32_t leading() const { return leading_; }
  bool setLeading(int32_t leading);
  int32_t tracking() const { return tracking_; }
  bool setTracking(int32_t tracking);

  int32_t horizontalAlignment() const { return halign_; }
  void setHorizontalAlignment(int32_t value) { halign_ = value; }
  int32_t verticalAlignment() const { return valign_; }
  void setVerticalAlignment(int32_t value) { valign_ = value; }
  bool alignsToDocument() const { return alignToDocument_; }
  void setAlignToDocument(bool on) { alignToDocument_ = on; }

  bool startAfterPrevious() const { return startAfterPrevious_; }
  void setStartAfterPrevious(bool on) { startAfterPrevious_ = on; }
  uint32_t startTime() const { return startTime_; }
  bool setStartTime(uint32_t ms);
  uint32_t duration() const { return extraDuration_; }
  bool setDuration(uint32_t ms);

  int32_t rotateType() const { return rotateType_; }
  void setRotateType(int32_t value) { rotateType_ = value; }
  double skew0() const { return skew0_; }
  void setSkew0(double degrees) { skew0_ = degrees; }
  double skew1() const { return skew1_; }
  void setSkew1(double degrees) { skew1_ = degrees; }
  void setRotation(double degrees) { skew0_ = skew1_ = degrees; }
  double scaleX() const { return scaleX_; }
  bool setScaleX(double percent) {
    scaleX_ = percent;
    return true;
  }
  double scaleY() const { return scaleY_; }
  bool setScaleY(double percent) {
    scaleY_ = percent;
    return true;
  }

  int32_t loop() const { return loop_; }
  void setLoop(int32_t mode) { loop_ = mode; }
  int32_t loopCount() const { return loopCount_; }
  void setLoopCount(int32_t count) { loopCount_ = count; }

  int32_t totalFrames(bool withOutEffect) const;
  int32_t totalMs(bool withOutEffect) const;
  // "mm:ss.hh", hundredths truncated; minutes go past 59.
  static std::string formatTime(uint32_t ms);
  std::string formatStartTime() const { return formatTime(startTime_); }

  // Moves the item to the stage edge or middle its alignments name; does nothing unless
  // the item follows the document.
  void alignToDocument(const TextDocument& document);

  // What the build drivers read of the item. The advance function reads this item's
  // font, so the source must not outlive the item.
  void fillBuildSource(ItemBuildSource& out) const;
  // The character id of the item's sprite or the symbol id of its symbol; 0 without an effect.
  uint16_t buildSwf(SwfFileWriter& movie, uint16_t& idCounter, uint16_t& depthCounter);
  uint16_t buildFla(FlaDocument& document);

  // The text_item element.
  bool writeXml(XmlWriter& out) const;
  bool readXml(const XmlNode& element);

 private:
  std::string text_;
  int32_t x_ = 0;
  int32_t y_ = 0;
  TextFont font_;
  int32_t leading_ = 0;
  int32_t tracking_ = 0;
  int32_t alpha_ = maxAlpha;
  int32_t halign_ = kAlignStart;
  int32_t valign_ = kAlignStart;
  bool alignToDocument_ = true;
  bool startAfterPrevious_ = false;
  uint32_t startTime_ = 0;
  uint32_t extraDuration_ = 0;
  int32_t rotateType_ = kRotateNormal;
  double skew0_ = 0.0;
  double skew1_ = 0.0;
  double scaleX_ = 100.0;
  double scaleY_ = 100.0;
  int32_t loop_ = kLoopNone;
  int32_t loopCount_ = 1;
  std::unique_ptr<TextEffect> effect_;
  std::string effectNameInFile_;
  TextDocument* document_ = nullptr;
  int32_t index_ = 0;
};

}  // namespace quillora
