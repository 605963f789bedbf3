#pragma once
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string_view>
#include <vector>

#include "engine/MovieSettings.h"
#include "engine/SwfItemFit.h"
#include "engine/TextItem.h"
#include "foundation/util/PathString.h"
#include "foundation/util/Signal.h"
#include "swf/FontManager.h"

namespace quillora {

class CPicFrame;
class DefineSpriteTag;
class FlaDocument;
class FlaSymbol;
class FlaTimeline;
struct FlaWriteFailure;
class SwfFileWriter;
class XmlNode;
class XmlWriter;

// The project's content: the stage and its background, the output flags, the playback
// actions and the ordered list of text items. The pages edit it, the project file stores
// it as text_data, and the exports turn it into movies. Size and frame rate never leave
// their ranges, whatever the setters or the reader are given.
class TextDocument {
 public:
  enum BackgroundType : int32_t {
    kBackgroundNone = 0,
    kBackgroundColor = 1,
    kBackgroundImage = 2,
    kBackgroundImageTile = 3,
    kBackgroundLinearGradient = 4,
    kBackgroundRadialGradient = 5,
  };
  enum ImageFormat : int32_t {
    kJpeg = 0,
    kJpegImportData = 1,
    kLossless24 = 2,
    kLossless15 = 3,
    kLossless8 = 4,
  };

  static constexpr int32_t kDefaultWidth = 320;
  static constexpr int32_t kDefaultHeight = 240;
  static constexpr float kDefaultFps = 12.0f;
  static constexpr int32_t minMovieSize = 10;
  static int32_t maxMovieSize() { return 2000; }
  static int32_t maxFps() { return 120; }
  static int32_t minFps() { return 1; }
  static int32_t maxImageQuality() { return 100; }
  // Items a project file may add; more would only exhaust memory.
  static constexpr size_t kMaxItems = 65536;
  // The attributes of the document's element that hold file names: the file system's
  // bytes, no text of the code page.
  static constexpr std::string_view kFileNameAttributes[] = {"bgimage_src"};

  // Fired with the document's address around a change of movie size.
  Signal sizeChanging;
  Signal sizeChanged;

  TextDocument();
  ~TextDocument();
  TextDocument(const TextDocument&) = delete;
  TextDocument& operator=(const TextDocument&) = delete;

  // Every field to its default and no items; the movie settings stay.
  void reset();

  int32_t width() const { return width_; }
  int32_t height() const { return height_; }
  bool setMovieSize(int32_t width, int32_t height);
  bool setWidth(int32_t width) { return setMovieSize(width, height_); }
  bool setHeight(int32_t height) { return setMovieSize(width_, height); }
  float fps() const { return fps_; }
  bool setFps(float fps);

  uint32_t backgroundColor() const { return bgColor_; }
  void setBackgroundColor(uint32_t color) { bgColor_ = color; }
  int32_t backgroundType() const { return bgType_; }
  void setBackgroundType(int32_t type) { bgType_ = type; }
  int32_t backgroundImageFormat() const { return bgImageFormat_; }
  void setBackgroundImageFormat(int32_t format) { bgImageFormat_ = format; }

  bool compress() const { return compress_; }
  void setCompress(bool on) { compress_ = on; }
  bool protect() const { return protect_; }
  void setProtect(bool on) { protect_ = on; }
  bool padMainTimeline() const { return padMainTimeline_; }
  void setPadMainTimeline(bool on) { padMainTimeline_ = on; }

  bool backgroundImageUse() const { return bgImageUse_; }
  void setBackgroundImageUse(bool on) { bgImageUse_ = on; }
  bool backgroundImageTile() const { return bgImageTile_; }
  void setBackgroundImageTile(bool on) { bgImageTile_ = on; }
  bool backgroundImageScaleToFit() const { return bgImageScaleToFit_; }
  void setBackgroundImageScaleToFit(bool on) { bgImageScaleToFit_ = on; }
  bool backgroundImageAdjustBitmapShift() const { return bgImageAdjustBitmapShift_; }
  void setBackgroundImageAdjustBitmapShift(bool on) { bgImageAdjustBitmapShift_ = on; }
  const PathString& backgroundImageSource() const { return bgImageSource_; }
  void setBackgroundImageSource(const PathString& path) { bgImageSource_ = path; }
  int32_t backgroundImageX() const { return bgImageX_; }
  void setBackgroundImageX(int32_t x) { bgImageX_ = x; }
  int32_t backgroundImageY() const { return bgImageY_; }
  void setBackgroundImageY(int32_t y) { bgImageY_ = y; }
  int32_t backgroundImageWidth() const { return bgImageWidth_; }
  bool setBackgroundImageWidth(int32_t width);
  int32_t backgroundImageHeight() const { return bgImageHeight_; }
  bool setBackgroundImageHeight(int32_t height);
  // Puts back a picture size the document held before, as a file may hold it: also one the
  // setters refuse as typed (0, the picture's own size).
  void restoreBackgroundImageSize(int32_t width, int32_t height) {
    bgImageWidth_ = width;
    bgImageHeight_ = height;
  }
  int32_t backgroundImageQuality() const { return bgImageQuality_; }
  bool setBackgroundImageQuality(int32_t quality);

  MovieSettings& movieSettings() { return movieSettings_; }
  const MovieSettings& movieSettings() const { return movieSettings_; }

  // The font manager a build uses: the one a user of the document lent, else its own.
  FontManager* fontManager() { return currentFontManager_ ? currentFontManager_ : &fontManager_; }
  FontManager& ownFontManager() { return fontManager_; }
  void setCurrentFontManager(FontManager* fonts) { currentFontManager_ = fonts; }

  int32_t itemCount() const { return static_cast<int32_t>(items_.size()); }
  TextItem* item(int32_t index) const;
  // The position the item took; -1 for null.
  int32_t insertItem(std::unique_ptr<TextItem> item, int32_t index);
  bool deleteItem(int32_t index);
  bool moveItemUp(int32_t index);
  bool moveItemDown(int32_t index);
  void updateStartTimes();
  void alignItems();

  // Whether discarding the document loses something a user would miss.
  bool differsFromDefault() const;

  // Results of the last build, read by the exports.
  std::vector<uint16_t>& placedDepths() { return placedDepths_; }
  std::map<const CPicFrame*, int32_t>& flaEndFrames() { return flaEndFrames_; }
  uint16_t buttonId() const { return buttonId_; }
  void setButtonId(uint16_t id) { buttonId_ = id; }
  uint16_t hitShapeId() const { return hitShapeId_; }
  void setHitShapeId(uint16_t id) { hitShapeId_ = id; }

  // Exports. Flag bit 0 of exportSwf asks for the publishing form (minimum stage size and
  // a padded main timeline); an itemIndex of 0 or more builds only that item, at frame 0.
  // A movie that would need more character ids or depths than SWF numbers is refused
  // before anything is replaced, the refusal noted with the number of items that fit
  // (WriteError.h).
  static constexpr uint32_t kExportForPublishing = 1;
  bool exportSwf(const PathString& path, int32_t itemIndex, uint32_t flags);
  // The SWF version exportSwf writes: 6 for a compressed movie, else 5.
  uint8_t swfExportVersion() const;
  // Whether the item's last SWF build left a letter out for want of a depth in a sprite,
  // or a frame for want of frames in a sprite; when it did, the refusal naming the item is
  // noted (WriteError.h).
  bool refusesCutSwfItem(int32_t index) const;
  // Whether the text sprite had no frame for what the item (or the end script after it)
  // needed; when it did, the refusal naming the item is noted.
  bool refusesItemBeyondTextSprite(const DefineSpriteTag& textSprite, int32_t index) const;
  // formatVersion 7 writes the newer FLA format, anything else the older one. A script or
  // the picture's path that a field of the format cannot hold whole is refused before
  // anything is written, the refusal noted (WriteError.h).
  bool exportFla(const PathString& path, int32_t formatVersion);
  // The string-table sentence of that refusal; 0 when everything fits.
  uint32_t flaRefusal(int32_t formatVersion) const;
  // The authoring document exportFla saves, built from the document as it is now. Null,
  // the refusal naming the item noted (WriteError.h), when an item needs a keyframe or a
  // timeline longer than the document holds (65,535 frames), as its movie would.
  std::unique_ptr<FlaDocument> buildFlaDocument(int32_t formatVersion);
  // Whether the item's FLA build (its effect's times, the symbols made from firstSymbol on
  // and its layers of the text symbol from firstLayer on) ran out of frames; when it did,
  // the refusal naming the item is noted.
  bool refusesCutFlaItem(const FlaDocument& document, size_t firstSymbol, const FlaTimeline& textTimeline,
                         size_t firstLayer, int32_t index) const;
  // Told why an FLA export could not be saved (the file is left as it was then).
  void setFlaFailureReporter(std::function<void(const FlaWriteFailure&)> reporter) {
    flaFailureReporter_ = std::move(reporter);
  }

  // One item placed into the text sprite or text symbol; the frame after its last frame,
  // 0 when nothing was placed.
  int32_t buildSwfItem(SwfFileWriter& movie, int32_t index, DefineSpriteTag* textSprite, int32_t baseFrame,
                       uint16_t& idCounter, uint16_t& depthCounter, bool useStartTime);
  int32_t buildFlaItem(FlaDocument& document, int32_t index, FlaTimeline* timeline, int32_t baseFrame);

  // The background picture: the shape's character id (0 when nothing was built) or the
  // symbol id.
  uint16_t buildSwfBackgroundImage(SwfFileWriter& movie, uint16_t& idCounter, uint16_t& depthCounter);
  uint16_t buildFlaBackgroundImage(FlaDocument& document);

  // Start, end, loop and mouse actions.
  void writeSwfStartActions(SwfFileWriter& movie);
  bool defineSwfMouseButton(SwfFileWriter& movie, uint16_t& idCounter);
  void placeMouseActionButton(int32_t frame, DefineSpriteTag& textSprite, uint16_t& depthCounter);
  void writeSwfEndActions(int32_t lastFrame, DefineSpriteTag& textSprite);
  int32_t writeFlaStartActions(FlaTimeline& mainTimeline);
  uint16_t defineFlaMouseButton(FlaDocument& document);
  void writeFlaMouseButtonScript(CPicFrame& keyframe);
  void writeFlaEndActions(int32_t lastFrame, FlaSymbol& textSymbol);

  // The text_data element. Reading adds to the document as it is: the caller resets it.
  bool writeXml(XmlWriter& out) const;
  bool readXml(const XmlNode& element);

 private:
  void readItemsXml(const XmlNode& element);
  // Refills the document's own font manager with every item's glyphs and makes it current.
  void collectGlyphs(int addFlags);
  // What each item the export builds (all, or the one of itemIndex) takes in ids and
  // depths when nothing runs out; the movie gives the stage, rate and version. Leaves the
  // glyph collection rebuilt, and placedDepths as they were.
  std::vector<SwfItemFit::Counters> measureSwfItems(const SwfFileWriter& movie, int32_t itemIndex);

  int32_t width_ = kDefaultWidth;
  int32_t height_ = kDefaultHeight;
  float fps_ = kDefaultFps;
  uint32_t bgColor_ = 0;
  int32_t bgImageFormat_ = kJpeg;
  int32_t bgType_ = kBackgroundNone;
  PathString bgImageSource_;
  int32_t bgImageX_ = 0;
  int32_t bgImageY_ = 0;
  int32_t bgImageWidth_ = kDefaultWidth;
  int32_t bgImageHeight_ = kDefaultHeight;
  int32_t bgImageQuality_ = 80;
  bool bgImageUse_ = false;
  bool bgImageTile_ = false;
  bool bgImageScaleToFit_ = true;
  bool compress_ = false;
  bool protect_ = false;
  bool padMainTimeline_ = false;
  bool bgImageAdjustBitmapShift_ = false;
  MovieSettings movieSettings_;
  std::vector<std::unique_ptr<TextItem>> items_;
  std::vector<uint16_t> placedDepths_;
  std::map<const CPicFrame*, int32_t> flaEndFrames_;
  FontManager fontManager_;
  FontManager* currentFontManager_ = nullptr;
  uint16_t buttonId_ = 0;
  uint16_t hitShapeId_ = 0;
  std::function<void(const FlaWriteFailure&)> flaFailureReporter_;
};

}  // namespace quillora
