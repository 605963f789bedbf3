/*
 * Holds the project's stage, background, output flags, movie settings and text items in memory,
 * and converts them to and from the text_data element. The range-checked setters return false and
 * change nothing when a value is refused. A change of stage size goes through setMovieSize, which
 * realigns the items between its two signals. The order of the items matters because
 * updateStartTimes chains their start times; deleting and moving rerun it, while inserting leaves
 * that to the caller.
 */
#include "engine/TextDocument.h"

#include <algorithm>
#include <utility>

#include "foundation/xml/XmlAttributes.h"
#include "foundation/xml/XmlNode.h"
#include "foundation/xml/XmlWriter.h"

namespace quillora {

namespace {

using Keyword = XmlKeyword;

// writeXml and readXml share this table, so a renamed keyword would no longer match the one in
// existing project files.
constexpr Keyword kBackgroundNames[] = {
    {"none", TextDocument::kBackgroundNone},
    {"color", TextDocument::kBackgroundColor},
    {"image", TextDocument::kBackgroundImage},
    {"image_tile", TextDocument::kBackgroundImageTile},
    {"linear_gradient", TextDocument::kBackgroundLinearGradient},
    {"radial_gradient", TextDocument::kBackgroundRadialGradient},
};
constexpr Keyword kFormatNames[] = {
    {"jpeg", TextDocument::kJpeg},
    {"jpeg_import_data", TextDocument::kJpegImportData},
    {"lossless_24", TextDocument::kLossless24},
    {"lossless_15", TextDocument::kLossless15},
    {"lossless_8", TextDocument::kLossless8},
};

// Both ends belong to the range: 10 and 2000 pass, 9 and 2001 do not.
bool inSizeRange(int32_t value) {
  return value >= TextDocument::minMovieSize && value <= TextDocument::maxMovieSize();
}

// Signals carry a plain value, so the document's address travels as one; a listener has to cast it
// back to use it.
Signal::Value signalValue(TextDocument* document) {
  return reinterpret_cast<Signal::Value>(document);
}

}  // namespace

TextDocument::TextDocument() {
  reset();
}

TextDocument::~TextDocument() {
  // The items hold a pointer to this document, so they are destroyed here, while its other members
  // still exist.
  reset();
}

// Assigns the fields directly, so neither size signal fires. The document's own font manager and
// the FLA failure reporter stay as they are.
void TextDocument::reset() {
  width_ = kDefaultWidth;
  height_ = kDefaultHeight;
  fps_ = kDefaultFps;
  bgColor_ = 0;
  bgImageFormat_ = kJpeg;
  bgType_ = kBackgroundNone;
  bgImageSource_.clear();
  bgImageX_ = 0;
  bgImageY_ = 0;
  bgImageWidth_ = kDefaultWidth;
  bgImageHeight_ = kDefaultHeight;
  bgImageQuality_ = 80;
  bgImageUse_ = false;
  bgImageTile_ = false;
  bgImageScaleToFit_ = true;
  compress_ = false;
  protect_ = false;
  padMainTimeline_ = false;
  bgImageAdjustBitmapShift_ = false;
  // A new project must not carry the last one's actions (a stranger's addresses among
  // them), and a file without them takes the defaults.
  movieSettings_ = MovieSettings();
  items_.clear();
  placedDepths_.clear();
  flaEndFrames_.clear();
  // The lent manager is not owned; dropping the pointer makes fontManager() fall back to the
  // document's own.
  currentFontManager_ = nullptr;
  buttonId_ = 0;
  hitShapeId_ = 0;
}

// Takes both sizes or neither: 5 by 300 is refused whole. An unchanged size succeeds without
// signals or realignment.
bool TextDocument::setMovieSize(int32_t width, int32_t height) {
  if (!inSizeRange(width) || !inSizeRange(height)) return false;
  if (width == width_ && height == height_) return true;
  // Fired before the fields change, so a listener can still read the old size.
  sizeChanging.fire(signalValue(this));
  width_ = width;
  height_ = height;
  if (bgImageScaleToFit_) {
    bgImageWidth_ = width;
    bgImageHeight_ = height;
  }
  // Needs the new size in place, and runs before sizeChanged so that its listeners find the items
  // already realigned.
  alignItems();
  sizeChanged.fire(signalValue(this));
  return true;
}

bool TextDocument::setFps(float fps) {
  // Written as a negated range test so that NaN, which fails every comparison, is refused too.
  if (!(fps >= minFps() && fps <= maxFps())) return false;
  fps_ = fps;
  return true;
}

bool TextDocument::setBackgroundImageWidth(int32_t width) {
  if (!inSizeRange(width)) return false;
  bgImageWidth_ = width;
  return true;
}

bool TextDocument::setBackgroundImageHeight(int32_t height) {
  if (!inSizeRange(height)) return false;
  bgImageHeight_ = height;
  return true;
}

bool TextDocument::setBackgroundImageQuality(int32_t quality) {
  if (quality < 1 || quality > maxImageQuality()) return false;
  bgImageQuality_ = quality;
  return true;
}

TextItem* TextDocument::item(int32_t index) const {
  if (index < 0 || index >= itemCount()) return nullptr;
  return items_[static_cast<size_t>(index)].get();
}

// Takes ownership and clamps the position instead of refusing it: with three items, -5 gives 0, 1
// gives 1 and 9 appends at 3.
int32_t TextDocument::insertItem(std::unique_ptr<TextItem> item, int32_t index) {
  if (!item) return -1;
  item->setDocument(this);
  if (index <= 0) {
    items_.insert(items_.begin(), std::move(item));
    return 0;
  }
  if (index < itemCount()) {
    items_.insert(items_.begin() + index, std::move(item));
    return index;
  }
  items_.push_back(std::move(item));
  return itemCount() - 1;
}

// Destroys the item, so pointers obtained from item() for it are dead afterwards.
bool TextDocument::deleteItem(int32_t index) {
  if (index < 0 || index >= itemCount()) return false;
  items_.erase(items_.begin() + index);
  updateStartTimes();
  return true;
}

bool TextDocument::moveItemUp(int32_t index) {
  if (index <= 0 || index >= itemCount()) return false;
  // Only the owning pointers trade places; the items stay where they are in memory and pointers to
  // them remain valid.
  std::swap(items_[static_cast<size_t>(index - 1)], items_[static_cast<size_t>(index)]);
  updateStartTimes();
  return true;
}

bool TextDocument::moveItemDown(int32_t index) {
  // The last item has nothing below it. In an empty list the bound is -1, so index 0 is refused as
  // well.
  if (index < 0 || index >= itemCount() - 1) return false;
  std::swap(items_[static_cast<size_t>(index)], items_[static_cast<size_t>(index + 1)]);
  updateStartTimes();
  return true;
}

// Walks the list once, front to back, so each chained item builds on a start already settled. If
// three chained items last 1500, 700 and 400 ms, they start at 0, 1500 and 2200. An item that is
// not chained keeps its own start, and the next one counts from it.
void TextDocument::updateStartTimes() {
  const TextItem* previous = nullptr;
  for (const auto& item : items_) {
    if (item->startAfterPrevious()) {
      if (!previous) {
        item->setStartTime(0);
      } else {
        // In 64 bits: a long chain must be refused by the range check, not wrap around.
        const int64_t start = int64_t{previous->startTime()} + std::max(previous->totalMs(true), 0);
        // A start beyond maxTime is not stored; the item keeps the one it has.
        if (start <= static_cast<int64_t>(TextItem::maxTime))
          item->setStartTime(static_cast<uint32_t>(start));
      }
    }
    previous = item.get();
  }
}

void TextDocument::alignItems() {
  for (const auto& item : items_) item->alignToDocument(*this);
}

bool TextDocument::differsFromDefault() const {
  return !items_.empty() || width_ != kDefaultWidth || height_ != kDefaultHeight || fps_ != kDefaultFps ||
         movieSettings_.differsFromDefault();
}

bool TextDocument::writeXml(XmlWriter& out) const {
  // Each raw piece closes the previous attribute's quote and opens the next, so a new attribute
  // must go in as a piece plus its value.
  out.writeRaw("<text_data width=\"").writeLong(width_);
  out.writeRaw("\" height=\"").writeLong(height_);
  out.writeRaw("\" fps=\"").writeFloat(fps_);
  out.writeRaw("\" compress=\"").writeBool(compress_);
  out.writeRaw("\" protect=\"").writeBool(protect_);
  out.writeRaw("\" pad_main_timeline=\"").writeBool(padMainTimeline_);
  out.writeRaw("\" bgcolor=\"").writeUnsignedLong(bgColor_);
  out.writeRaw("\" bgtype=\"").writeRaw(xmlKeywordName(kBackgroundNames, bgType_));
  out.writeRaw("\" bgimage_use=\"").writeBool(bgImageUse_);
  out.writeRaw("\" bgimage_src=\"");
  out.writePath(bgImageSource_);
  out.writeRaw("\" bgimage_x=\"").writeLong(bgImageX_);
  out.writeRaw("\" bgimage_y=\"").writeLong(bgImageY_);
  out.writeRaw("\" bgimage_width=\"").writeLong(bgImageWidth_);
  out.writeRaw("\" bgimage_height=\"").writeLong(bgImageHeight_);
  out.writeRaw("\" bgimage_quality=\"").writeLong(bgImageQuality_);
  out.writeRaw("\" bgimage_tile=\"").writeBool(bgImageTile_);
  out.writeRaw("\" bgimage_scaletofit=\"").writeBool(bgImageScaleToFit_);
  out.writeRaw("\" bgimage_adjust_bitmap_shift=\"").writeBool(bgImageAdjustBitmapShift_);
  out.writeRaw("\" bgimage_format=\"").writeRaw(xmlKeywordName(kFormatNames, bgImageFormat_, "jpeg"));
  out.writeRaw("\" >\n");
  out.writeRaw("<text_items>\n");
  for (const auto& item : items_) item->writeXml(out);
  out.writeRaw("</text_items>\n");
  movieSettings_.writeXml(out);
  out.writeRaw("</text_data>\n");
  return true;
}

// An attribute that is absent leaves its field unchanged.
bool TextDocument::readXml(const XmlNode& element) {
  XmlNode attributes;
  if (element.getAttributes(attributes)) {
    XmlNode node;
    // A size or rate outside the page's range leaves the current one, as the setters do.
    if (attributes.getItem("width", node)) setMovieSize(node.getInt(width_), height_);
    // Width and height are applied separately, so one bad value does not discard the other: 5000
    // by 600 on a default document gives 320 by 600.
    if (attributes.getItem("height", node)) setMovieSize(width_, node.getInt(height_));
    if (attributes.getItem("fps", node)) {
      const double fps = node.getDouble(fps_);
      // Tested as a double, before narrowing to float; NaN fails the test.
      if (fps >= minFps() && fps <= maxFps()) fps_ = static_cast<float>(fps);
    }
    readXmlFlag(attributes, "compress", compress_);
    readXmlFlag(attributes, "protect", protect_);
    readXmlFlag(attributes, "pad_main_timeline", padMainTimeline_);
    if (attributes.getItem("bgcolor", node)) {
      // Only red, green and blue: the page has no place for a fourth byte.
      bgColor_ = static_cast<uint32_t>(node.getInt(static_cast<int32_t>(bgColor_))) & 0xFFFFFFu;
    }
    readXmlKeyword(attributes, "bgtype", kBackgroundNames, KeywordCase::Exact, bgType_);
    readXmlFlag(attributes, "bgimage_use", bgImageUse_);
    if (attributes.getItem("bgimage_src", node)) node.getPath(bgImageSource_);
    if (attributes.getItem("bgimage_x", node)) bgImageX_ = node.getInt(bgImageX_);
    if (attributes.getItem("bgimage_y", node)) bgImageY_ = node.getInt(bgImageY_);
    // As the file holds them (a project that never had a picture holds 0): the picture is
    // drawn within the page's range.
    if (attributes.getItem("bgimage_width", node)) bgImageWidth_ = node.getInt(bgImageWidth_);
    // The picture size must be read after the stage size, because setMovieSize overwrites it while
    // scale-to-fit is on.
    if (attributes.getItem("bgimage_height", node)) bgImageHeight_ = node.getInt(bgImageHeight_);
    // As the file holds it: the encoder takes it within 0..100.
    if (attributes.getItem("bgimage_quality", node)) bgImageQuality_ = node.getInt(bgImageQuality_);
    readXmlFlag(attributes, "bgimage_tile", bgImageTile_);
    readXmlFlag(attributes, "bgimage_scaletofit", bgImageScaleToFit_);
    readXmlFlag(attributes, "bgimage_adjust_bitmap_shift", bgImageAdjustBitmapShift_);
    readXmlKeyword(attributes, "bgimage_format", kFormatNames, KeywordCase::Exact, bgImageFormat_);
  }

  XmlNode children, child;
  if (element.getChildNodes(children)) {
    for (int i = 0; i < children.getLength(); ++i) {
      if (!children.getItem(i, child)) continue;
      const std::string name = child.name();
      if (name == "text_items") {
        readItemsXml(child);
      } else if (name == "swf_data") {
        movieSettings_.readXml(child);
      }
    }
  }
  return true;
}

void TextDocument::readItemsXml(const XmlNode& element) {
  XmlNode children, child;
  if (!element.getChildNodes(children)) return;
  // The limit counts items already in the document, not just those from this element.
  for (int i = 0; i < children.getLength() && items_.size() < kMaxItems; ++i) {
    // Text between the items is no item.
    if (!children.getItem(i, child) || child.name().empty()) continue;
    auto item = std::make_unique<TextItem>();
    item->setDocument(this);
    item->readXml(child);
    // The index is 65535 and the loop admits at most 65535 items before this call, so it is never
    // below the count and the item is appended, keeping file order.
    insertItem(std::move(item), static_cast<int32_t>(kMaxItems - 1));
  }
}

}  // namespace quillora
