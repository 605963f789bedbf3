// The background picture: a bitmap, a rectangle filled with it and its placement in the
// movie; a media item and a symbol holding a bitmap-filled rectangle in the FLA document.
#include <algorithm>
#include <limits>
#include <memory>
#include <vector>

#include "engine/StageRectangle.h"
#include "engine/TextDocument.h"
#include "fla/CMediaBits.h"
#include "fla/CPicFrame.h"
#include "fla/CPicLayer.h"
#include "fla/FlaDocument.h"
#include "fla/FlaFillStyle.h"
#include "fla/FlaMatrix.h"
#include "fla/FlaShape.h"
#include "fla/FlaSymbol.h"
#include "fla/FlaTimeline.h"
#include "foundation/image/ImageFile.h"
#include "swf/BitmapTagBuilder.h"
#include "swf/DefineBitsJPEG2Tag.h"
#include "swf/DefineBitsLosslessTag.h"
#include "swf/DefineShape3Tag.h"
#include "swf/FillStyle.h"
#include "swf/FixedPoint.h"
#include "swf/PlaceObject2Tag.h"
#include "swf/SwfFileWriter.h"
#include "swf/SwfMatrix.h"

namespace quillora {

namespace {

// The picture is drawn one bitmap pixel per 20 twips; the bitmap-shift adjustment narrows
// it a little so that its right edge does not show a seam of the next tile.
constexpr double kTwipsPerPixel = 20.0;
constexpr double kBitmapShiftFactor = 0.999;

// A position or size in pixels times the factor, kept within 32 bits: the position comes
// unchecked from the project file.
int32_t scaled(int32_t pixels, int32_t factor) {
  const int64_t value = int64_t{pixels} * factor;
  return static_cast<int32_t>(
      std::clamp<int64_t>(value, std::numeric_limits<int32_t>::min(), std::numeric_limits<int32_t>::max()));
}

// The size the picture is drawn at: a project file keeps any size it holds, and one out of
// the Document page's range (the 0 of a project that never had a picture) is drawn at the
// nearest size the page allows.
int32_t drawnSize(int32_t pixels) {
  return std::clamp(pixels, TextDocument::minMovieSize, TextDocument::maxMovieSize());
}

// The bitmap character of the format, or null for an unknown format or a failed build.
std::unique_ptr<SwfCharacterTag> buildBitmap(BitmapTagBuilder& builder, int32_t format,
                                             const PathString& source, const std::vector<uint8_t>& pixels,
                                             int width, int height, int naturalWidth, int naturalHeight,
                                             int quality) {
  switch (format) {
    case TextDocument::kJpeg:
      return builder.buildJpegFromPixels(pixels, width, height, quality);
    case TextDocument::kJpegImportData:
      // The file's own JPEG data keeps the picture's natural size.
      return builder.loadJpegFile(source, naturalWidth, naturalHeight);
    case TextDocument::kLossless24:
      return builder.buildLossless(pixels, width, height, 24);
    case TextDocument::kLossless15:
      return builder.buildLossless(pixels, width, height, 15);
    case TextDocument::kLossless8:
      return builder.buildLossless(pixels, width, height, 8);
    default:
      return nullptr;
  }
}

}  // namespace

uint16_t TextDocument::buildSwfBackgroundImage(SwfFileWriter& movie, uint16_t& idCounter,
                                               uint16_t& depthCounter) {
  const PathString source = bgImageSource_.toAbsolute();
  if (source.empty() || !source.exists()) return 0;
  // Two ids are needed; an export that has used them all gets no background.
  if (idCounter > 0xFFFF - 2 || depthCounter == 0xFFFF) return 0;

  ImageFile image;
  if (!image.open(source)) return 0;
  const int naturalWidth = image.naturalWidth();
  const int naturalHeight = image.naturalHeight();
  const int32_t imageWidth = drawnSize(bgImageWidth_), imageHeight = drawnSize(bgImageHeight_);
  image.setSize(imageWidth, imageHeight);
  std::vector<uint8_t> pixels;
  if (!image.getPixels(pixels)) return 0;

  BitmapTagBuilder builder;
  std::unique_ptr<SwfCharacterTag> bitmap =
      buildBitmap(builder, bgImageFormat_, source, pixels, imageWidth, imageHeight, naturalWidth,
                  naturalHeight, bgImageQuality_);
  pixels = {};
  if (!bitmap) return 0;
  const uint16_t bitmapId = ++idCounter;
  bitmap->setId(bitmapId);
  movie.addTag(std::move(bitmap));

  const int32_t width = bgImageTile_ ? scaled(width_, 20) : scaled(imageWidth, 20);
  const int32_t height = bgImageTile_ ? scaled(height_, 20) : scaled(imageHeight, 20);

  // Every format but the file's own JPEG data was drawn at the target size.
  double scaleX = kTwipsPerPixel;
  double scaleY = kTwipsPerPixel;
  if (bgImageFormat_ == kJpegImportData) {
    scaleX = static_cast<double>(imageWidth) / naturalWidth * kTwipsPerPixel;
    scaleY = static_cast<double>(imageHeight) / naturalHeight * kTwipsPerPixel;
  }
  if (bgImageAdjustBitmapShift_) scaleX *= kBitmapShiftFactor;
  auto fillMatrix = std::make_unique<SwfMatrix>();
  fillMatrix->hasScale = true;
  fillMatrix->scaleX = toFixed16(scaleX);
  fillMatrix->scaleY = toFixed16(scaleY);
  auto fill = std::make_unique<FillStyle>(true);
  fill->setBitmapFill(bgImageTile_ ? FillStyle::repeatingBitmapFill : FillStyle::clippedBitmapFill, bitmapId,
                      std::move(fillMatrix));

  auto shape = std::make_unique<DefineShape3Tag>();
  const uint16_t shapeId = ++idCounter;
  shape->setId(shapeId);
  drawStageRectangle(*shape, width, height, std::move(fill));
  movie.addTag(std::move(shape));

  auto place = std::make_unique<PlaceObject2Tag>();
  place->depth = ++depthCounter;
  place->setCharacter(shapeId);
  auto position = std::make_unique<SwfMatrix>();
  position->setIdentity();
  position->translateX = scaled(bgImageX_, 20);
  position->translateY = scaled(bgImageY_, 20);
  place->setMatrix(std::move(position));
  movie.addTag(std::move(place));

  // The writer owns the bitmap now.
  builder.release();
  return shapeId;
}

uint16_t TextDocument::buildFlaBackgroundImage(FlaDocument& document) {
  const PathString source = bgImageSource_.toAbsolute();
  CMediaBits* media = document.addBitmap();
  media->setFilePath(source.str());
  media->setQuality(static_cast<uint8_t>(std::clamp(bgImageQuality_, 0, 255)));
  const uint16_t mediaId = media->mediaNumber();

  FlaSymbol* symbol = document.addSymbol();
  CPicLayer* layer = symbol->timeline()->addLayer();

  ImageFile image;
  if (layer != nullptr && image.open(source)) {
    CPicFrame* keyframe = layer->addFrame();
    const int32_t imageWidth = drawnSize(bgImageWidth_), imageHeight = drawnSize(bgImageHeight_);
    const int32_t stageWidth = bgImageTile_ ? width_ : imageWidth;
    const int32_t stageHeight = bgImageTile_ ? height_ : imageHeight;
    auto fill = std::make_unique<FlaFillStyle>(FlaFillStyle::kBitmap);
    fill->setBitmapId(mediaId);
    // The media item holds the picture at its natural size, so the fill scales it to the
    // drawn size.
    auto matrix = std::make_unique<FlaMatrix>();
    matrix->scaleX = toFixed16(static_cast<double>(imageWidth) / image.naturalWidth() * kTwipsPerPixel);
    matrix->scaleY = toFixed16(static_cast<double>(imageHeight) / image.naturalHeight() * kTwipsPerPixel);
    matrix->translateX = scaled(bgImageX_, 20);
    matrix->translateY = scaled(bgImageY_, 20);
    fill->setMatrix(std::move(matrix));
    // FLA shape coordinates are twice the twips.
    auto shape = std::make_unique<FlaShape>();
    shape->addStyledRectangle(scaled(bgImageX_, 40), scaled(bgImageY_, 40), scaled(stageWidth, 40),
                              scaled(stageHeight, 40), std::move(fill));
    keyframe->setShape(std::move(shape));
  }
  return symbol->getId();
}

}  // namespace quillora
