// Draws the stored effect movies ("XDAS") with the program's own SWF writer, and the same
// graphics as FLA pieces ("XDAF": shape records and bitmap media data) with its FLA
// writer, and writes them, as byte arrays in a resource table, into a C++ source file that
// the build compiles in. A copy of every movie is left beside it for viewing.
//
//   quillora_xdas_generator OUTPUT.cpp MOVIE-FOLDER
//
// Each movie holds SetBackgroundColor, the asset's tags with the character ids the
// effects expect, one PlaceObject2 that shows the asset in the middle of the stage,
// ShowFrame and End.
#include <png.h>

#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include "fla/FlaArchive.h"
#include "fla/FlaColorRef.h"
#include "fla/FlaFillStyle.h"
#include "fla/FlaGradient.h"
#include "fla/FlaGradientEntry.h"
#include "fla/FlaLineStyle.h"
#include "fla/FlaMatrix.h"
#include "fla/FlaShape.h"
#include "fla/FlaShapeEdge.h"
#include "foundation/image/JpegEncoder.h"
#include "foundation/util/ResourceData.h"
#include "resources/StoredMovies.h"
#include "resources/generator/Pictures.h"
#include "swf/BodylessTags.h"
#include "swf/CurvedEdgeRecord.h"
#include "swf/DefineBitsJPEG3Tag.h"
#include "swf/DefineBitsLossless2Tag.h"
#include "swf/DefineShape3Tag.h"
#include "swf/DefineShapeTag.h"
#include "swf/EndShapeRecord.h"
#include "swf/FixedPoint.h"
#include "swf/PlaceObject2Tag.h"
#include "swf/SetBackgroundColorTag.h"
#include "swf/StraightEdgeRecord.h"
#include "swf/StyleChangeRecord.h"
#include "swf/SwfCompression.h"
#include "swf/SwfFileWriter.h"

namespace quillora {

// The generator makes the program's resources and so has none of its own.
std::span<const ResourceEntry> resourceTableRows() {
  return {};
}

}  // namespace quillora

using namespace quillora;
namespace fs = std::filesystem;

namespace {

constexpr double pi = 3.14159265358979323846;
constexpr int twipsPerPixel = 20;
constexpr int jpegQuality = 90;

struct Point {
  int32_t x, y;
};

struct MovieInfo {
  uint16_t programId;
  uint16_t pluginId;
  const char* what;
  uint8_t version;
  SwfRgb background;
};

struct StoredMovie {
  MovieInfo info;
  // The asset's extent around the origin, in twips; the stage gets a margin around it.
  int32_t halfWidth = 0;
  int32_t halfHeight = 0;
  std::vector<std::unique_ptr<SwfTag>> tags;
  uint16_t placedId = 0;
};

// Opens a closed path at its first point, with the fills on its left (0) and right (1)
// and the line style; 0 is none. Paths run clockwise on screen, so fill 1 is inside.
void startPath(ShapeWithStyle& shape, Point at, uint16_t fill0, uint16_t fill1, uint16_t line) {
  auto start = std::make_unique<StyleChangeRecord>(0, &shape);
  start->initMoveTo(at.x, at.y, &shape);
  start->fillStyle0 = fill0;
  start->fillStyle1 = fill1;
  start->lineStyle = line;
  start->setFlags(StyleChangeRecord::moveToFlag | StyleChangeRecord::fillStyle0Flag |
                  StyleChangeRecord::fillStyle1Flag | StyleChangeRecord::lineStyleFlag);
  shape.addRecord(std::move(start));
}

void addPolygon(ShapeWithStyle& shape, const std::vector<Point>& points, uint16_t fill0, uint16_t fill1,
                uint16_t line) {
  startPath(shape, points.front(), fill0, fill1, line);
  for (size_t i = 0; i < points.size(); ++i) {
    const Point& from = points[i];
    const Point& to = points[(i + 1) % points.size()];
    const int32_t dx = to.x - from.x;
    const int32_t dy = to.y - from.y;
    const uint8_t kind = dy == 0   ? StraightEdgeRecord::horizontalLine
                         : dx == 0 ? StraightEdgeRecord::verticalLine
                                   : StraightEdgeRecord::generalLine;
    shape.addRecord(std::make_unique<StraightEdgeRecord>(dx, dy, kind));
  }
}

// A true circle from eight quadratic curves, clockwise on screen from its rightmost point.
void addCircle(ShapeWithStyle& shape, Point centre, int32_t radius, uint16_t fill0, uint16_t fill1,
               uint16_t line) {
  auto at = [&](double angle, double distance) {
    return Point{centre.x + static_cast<int32_t>(std::lround(std::cos(angle) * distance)),
                 centre.y + static_cast<int32_t>(std::lround(std::sin(angle) * distance))};
  };
  const double step = pi / 4.0;
  const double controlDistance = radius / std::cos(step / 2.0);
  Point pen = at(0.0, radius);
  startPath(shape, pen, fill0, fill1, line);
  for (int k = 0; k < 8; ++k) {
    const Point control = at((k + 0.5) * step, controlDistance);
    const Point anchor = k == 7 ? at(0.0, radius) : at((k + 1) * step, radius);
    shape.addRecord(std::make_unique<CurvedEdgeRecord>(control.x - pen.x, control.y - pen.y,
                                                       anchor.x - control.x, anchor.y - control.y));
    pen = anchor;
  }
}

std::unique_ptr<FillStyle> solid(SwfRgba color) {
  auto style = std::make_unique<FillStyle>(true);
  style->setSolidFill(color);
  return style;
}

// A gradient whose 32768-unit square is scaled to the given extent (twips), turned by the
// angle and centred at the point.
std::unique_ptr<FillStyle> gradient(uint8_t type, Point centre, double extent, double angle,
                                    const std::vector<std::pair<uint8_t, SwfRgba>>& stops) {
  auto style = std::make_unique<FillStyle>(true);
  style->type = type;
  const double scale = extent / 32768.0;
  style->matrix = std::make_unique<SwfMatrix>();
  style->matrix->hasScale = true;
  style->matrix->scaleX = style->matrix->scaleY = toFixed16(scale * std::cos(angle));
  if (angle != 0.0) {
    style->matrix->hasRotate = true;
    style->matrix->rotateSkew0 = toFixed16(scale * std::sin(angle));
    style->matrix->rotateSkew1 = toFixed16(-scale * std::sin(angle));
  }
  style->matrix->translateX = centre.x;
  style->matrix->translateY = centre.y;
  style->gradient = std::make_unique<Gradient>(true);
  for (const auto& [ratio, color] : stops) {
    style->gradient->addRecord(std::make_unique<GradientRecord>(ratio, color, true));
  }
  return style;
}

SwfRgba grey(uint8_t level, uint8_t alpha = 0xFF) {
  return {level, level, level, alpha};
}

std::unique_ptr<ShapeWithStyle> newShape(std::vector<std::unique_ptr<FillStyle>> fills,
                                         std::unique_ptr<LineStyle> line) {
  auto shape = std::make_unique<ShapeWithStyle>(true);
  auto fillArray = std::make_unique<FillStyleArray>(true);
  for (auto& fill : fills) fillArray->addFillStyle(std::move(fill));
  shape->setFillStyles(std::move(fillArray));
  if (line) {
    auto lines = std::make_unique<LineStyleArray>(true);
    lines->addLineStyle(std::move(line));
    shape->setLineStyles(std::move(lines));
    shape->setNumLineBits(SwfShape::maxIndexBits);
  }
  return shape;
}

// The ball: a sphere in greys lit from the upper left, one radial gradient, so that the
// effect's colour multiplies into it. DefineShape, id 4.
std::unique_ptr<SwfTag> ballShape(int32_t radius) {
  const Point highlight{-radius * 3 / 10, -radius * 7 / 20};
  const double reach = radius + std::hypot(highlight.x, highlight.y);
  std::vector<std::unique_ptr<FillStyle>> fills;
  fills.push_back(gradient(FillStyle::radialGradientFill, highlight, 2.0 * reach, 0.0,
                           {{0, grey(255)},
                            {28, grey(250)},
                            {90, grey(218)},
                            {170, grey(150)},
                            {225, grey(96)},
                            {255, grey(70)}}));
  auto shape = newShape(std::move(fills), nullptr);
  addCircle(*shape, {0, 0}, radius, 0, 1, 0);
  shape->addRecord(std::make_unique<EndShapeRecord>());
  auto tag = std::make_unique<DefineShapeTag>();
  tag->setId(4);
  tag->setBounds(std::make_unique<SwfRect>(-radius, -radius, radius, radius));
  tag->setShape(std::move(shape));
  return tag;
}

// The fence: five pointed pickets before two rails, white shaded to grey so that the
// effect's colour multiplies into it, outlined in dark grey. DefineShape3, id 1.
// The fence's measures, twips; the FLA piece draws the same fence.
constexpr int32_t picketWidth = 100, gap = 60, pickets = 5;
constexpr int32_t top = -300, shoulder = -225, bottom = 300, overhang = 50;
constexpr int32_t railHeight = 70;
constexpr int32_t railCentres[] = {-115, 175};
constexpr int32_t left = -(pickets * picketWidth + (pickets - 1) * gap) / 2;
constexpr int32_t right = -left;

std::unique_ptr<SwfTag> fenceShape() {
  std::vector<std::unique_ptr<FillStyle>> fills;
  // Rounded pickets: light from the left, a highlight a third of the way across.
  for (int i = 0; i < pickets; ++i) {
    const int32_t x0 = left + i * (picketWidth + gap);
    fills.push_back(gradient(FillStyle::linearGradientFill, {x0 + picketWidth / 2, 0}, picketWidth, 0.0,
                             {{0, grey(228)}, {85, grey(255)}, {255, grey(178)}}));
  }
  // The rails lie in the pickets' shade: a vertical gradient each.
  for (int32_t centre : railCentres) {
    fills.push_back(gradient(FillStyle::linearGradientFill, {0, centre}, railHeight, pi / 2.0,
                             {{0, grey(236)}, {110, grey(214)}, {255, grey(150)}}));
  }
  auto shape = newShape(std::move(fills), std::make_unique<LineStyle>(20, grey(84), true));

  // Rail pieces between and beyond the pickets, so that no two areas overlap.
  for (size_t r = 0; r < std::size(railCentres); ++r) {
    const uint16_t fill = static_cast<uint16_t>(pickets + 1 + r);
    const int32_t y0 = railCentres[r] - railHeight / 2;
    const int32_t y1 = y0 + railHeight;
    int32_t from = left - overhang;
    for (int i = 0; i <= pickets; ++i) {
      const int32_t to = i < pickets ? left + i * (picketWidth + gap) : right + overhang;
      addPolygon(*shape, {{from, y0}, {to, y0}, {to, y1}, {from, y1}}, 0, fill, 1);
      from = to + picketWidth;
    }
  }
  for (int i = 0; i < pickets; ++i) {
    const int32_t x0 = left + i * (picketWidth + gap);
    const int32_t x1 = x0 + picketWidth;
    addPolygon(*shape, {{x0, shoulder}, {(x0 + x1) / 2, top}, {x1, shoulder}, {x1, bottom}, {x0, bottom}}, 0,
               static_cast<uint16_t>(i + 1), 1);
  }
  shape->addRecord(std::make_unique<EndShapeRecord>());
  auto tag = std::make_unique<DefineShape3Tag>();
  tag->setId(1);
  tag->setBounds(
      std::make_unique<SwfRect>(left - overhang - 10, top - 10, right + overhang + 10, bottom + 10));
  tag->setShape(std::move(shape));
  return tag;
}

// The cyber square: a bright cyan frame around a translucent glow, an inner ring and a
// faint core; solid fills only. DefineShape3, id 1.
std::unique_ptr<SwfTag> cyberSquareShape() {
  std::vector<std::unique_ptr<FillStyle>> fills;
  fills.push_back(solid({90, 240, 255, 255}));   // 1 frame
  fills.push_back(solid({0, 190, 255, 72}));     // 2 glow
  fills.push_back(solid({160, 250, 255, 210}));  // 3 inner ring
  fills.push_back(solid({0, 170, 255, 36}));     // 4 core
  auto shape = newShape(std::move(fills), nullptr);
  auto square = [](int32_t half) {
    return std::vector<Point>{{-half, -half}, {half, -half}, {half, half}, {-half, half}};
  };
  // Nested squares, each edge with the outer area on its left and the inner on its right.
  addPolygon(*shape, square(500), 0, 1, 0);
  addPolygon(*shape, square(450), 1, 2, 0);
  addPolygon(*shape, square(300), 2, 3, 0);
  addPolygon(*shape, square(275), 3, 4, 0);
  shape->addRecord(std::make_unique<EndShapeRecord>());
  auto tag = std::make_unique<DefineShape3Tag>();
  tag->setId(1);
  tag->setBounds(std::make_unique<SwfRect>(-500, -500, 500, 500));
  tag->setShape(std::move(shape));
  return tag;
}

// The shape the picture movies show their bitmap with: the picture at 20 twips per
// pixel, centred.
std::unique_ptr<SwfTag> bitmapShape(std::unique_ptr<DefineShapeTag> tag, uint16_t id, uint16_t bitmapId,
                                    const xdas::Picture& picture) {
  const int32_t width = picture.width * twipsPerPixel;
  const int32_t height = picture.height * twipsPerPixel;
  auto matrix = std::make_unique<SwfMatrix>();
  matrix->hasScale = true;
  matrix->scaleX = matrix->scaleY = toFixed16(twipsPerPixel);
  matrix->translateX = -width / 2;
  matrix->translateY = -height / 2;
  auto fill = std::make_unique<FillStyle>(tag->hasAlpha());
  fill->setBitmapFill(FillStyle::clippedBitmapFill, bitmapId, std::move(matrix));
  tag->makeRectangle(-width / 2, -height / 2, width, height, std::move(fill), nullptr);
  tag->setId(id);
  return tag;
}

bool fail(const std::string& message) {
  std::fprintf(stderr, "quillora_xdas_generator: %s\n", message.c_str());
  return false;
}

// The picture as JPEG with an alpha plane: colours premultiplied, as players expect.
std::unique_ptr<SwfTag> jpegWithAlpha(uint16_t id, const xdas::Picture& picture) {
  JpegEncoder encoder;
  encoder.setQuality(jpegQuality);
  if (!encoder.encode(picture.width, picture.height, 24, xdas::premultipliedRgb(picture))) return nullptr;
  std::optional<std::vector<uint8_t>> alpha = zlibCompress(xdas::alphaPlane(picture));
  if (!alpha) return nullptr;
  auto tag = std::make_unique<DefineBitsJPEG3Tag>();
  tag->setData(id, encoder.encodedData());
  tag->setAlphaData(*alpha);
  return tag;
}

std::unique_ptr<SwfTag> losslessWithAlpha(uint16_t id, const xdas::Picture& picture) {
  std::optional<std::vector<uint8_t>> pixels = zlibCompress(xdas::premultipliedArgb(picture));
  if (!pixels) return nullptr;
  auto tag = std::make_unique<DefineBitsLossless2Tag>(DefineBitsLosslessTag::rgb24);
  tag->setId(id);
  tag->setWidth(static_cast<uint16_t>(picture.width));
  tag->setHeight(static_cast<uint16_t>(picture.height));
  tag->setData(*pixels);
  return tag;
}

// A picture movie: the bitmap, then a shape that shows it.
bool addPictureMovie(std::vector<StoredMovie>& movies, const MovieInfo& info, std::unique_ptr<SwfTag> bitmap,
                     std::unique_ptr<SwfTag> shape, const xdas::Picture& picture) {
  if (!bitmap) return fail(std::string("cannot encode the ") + info.what);
  StoredMovie movie;
  movie.info = info;
  movie.halfWidth = picture.width * twipsPerPixel / 2;
  movie.halfHeight = picture.height * twipsPerPixel / 2;
  movie.placedId = static_cast<SwfCharacterTag&>(*shape).getId();
  movie.tags.push_back(std::move(bitmap));
  movie.tags.push_back(std::move(shape));
  movies.push_back(std::move(movie));
  return true;
}

bool addShapeMovie(std::vector<StoredMovie>& movies, const MovieInfo& info, std::unique_ptr<SwfTag> shape) {
  StoredMovie movie;
  movie.info = info;
  const SwfRect& bounds = *static_cast<DefineShapeTag&>(*shape).bounds();
  movie.halfWidth = std::max(-bounds.xmin, bounds.xmax);
  movie.halfHeight = std::max(-bounds.ymin, bounds.ymax);
  movie.placedId = static_cast<SwfCharacterTag&>(*shape).getId();
  movie.tags.push_back(std::move(shape));
  movies.push_back(std::move(movie));
  return true;
}

bool drawMovies(std::vector<StoredMovie>& movies) {
  const SwfRgb dusk(0x1E, 0x22, 0x30);
  const SwfRgb sky(0x3A, 0x5A, 0x86);
  bool ok = addShapeMovie(movies, {245, 115, "ball", 6, sky}, ballShape(300));
  ok = ok && addShapeMovie(movies, {247, 109, "fence", 6, sky}, fenceShape());

  const xdas::Picture star = xdas::paintStar();
  ok = ok && addPictureMovie(movies, {249, 104, "star", 6, dusk}, jpegWithAlpha(1, star),
                             bitmapShape(std::make_unique<DefineShape3Tag>(), 2, 1, star), star);
  const xdas::Picture flame = xdas::paintFlame();
  ok = ok && addPictureMovie(movies, {252, 111, "flame", 6, dusk}, jpegWithAlpha(4, flame),
                             bitmapShape(std::make_unique<DefineShape3Tag>(), 5, 4, flame), flame);
  const xdas::Picture smoke = xdas::paintSmoke();
  ok = ok && addPictureMovie(movies, {253, 113, "smoke", 6, dusk}, jpegWithAlpha(7, smoke),
                             bitmapShape(std::make_unique<DefineShape3Tag>(), 8, 7, smoke), smoke);
  const xdas::Picture explosion = xdas::paintExplosion();
  ok = ok && addPictureMovie(movies, {255, 107, "explosion", 5, dusk}, losslessWithAlpha(12, explosion),
                             bitmapShape(std::make_unique<DefineShapeTag>(), 13, 12, explosion), explosion);

  ok = ok && addShapeMovie(movies, {256, 102, "cyber square", 5, dusk}, cyberSquareShape());
  return ok;
}

// The FLA pieces: the same graphics as FLA shape records (coordinates in half-twips) or
// bitmap media data, under the program's and the plug-in library's ids.
struct FlaPiece {
  uint16_t programId;
  uint16_t pluginId;
  const char* what;
  std::vector<uint8_t> bytes;
};

constexpr int32_t flaUnitsPerTwip = 2;

std::vector<uint8_t> shapeBytes(const FlaShape& shape) {
  FlaArchive archive;
  shape.write(archive);
  return archive.bytes();
}

std::unique_ptr<FlaLineStyle> flaLine(uint32_t packedColor, int32_t width) {
  auto line = std::make_unique<FlaLineStyle>();
  line->setColor(packedColor);
  line->setWidth(width);
  return line;
}

std::unique_ptr<FlaFillStyle> flaSolid(uint32_t packedColor) {
  auto fill = std::make_unique<FlaFillStyle>(FlaFillStyle::kSolid);
  fill->setColor(packedColor);
  return fill;
}

// A closed polygon given in twips, its inside filled with fill (style 1), outlined.
void addFlaPolygon(FlaShape& shape, const std::vector<Point>& points, uint16_t fill, uint16_t line) {
  for (size_t i = 0; i < points.size(); ++i) {
    const Point& from = points[i];
    const Point& to = points[(i + 1) % points.size()];
    auto edge = std::make_unique<FlaShapeEdge>();
    if (i == 0) {
      edge->moveTo(from.x * flaUnitsPerTwip, from.y * flaUnitsPerTwip);
      edge->setFillStyle(0, 0);
      edge->setFillStyle(fill, 1);
      edge->setLineStyle(line);
    }
    edge->lineTo((to.x - from.x) * flaUnitsPerTwip, (to.y - from.y) * flaUnitsPerTwip);
    shape.addEdge(std::move(edge));
  }
}

// The ball of the stored movie: one radial gradient in greys, lit from the upper left.
std::vector<uint8_t> flaBall(int32_t radius) {
  const Point highlight{-radius * 3 / 10, -radius * 7 / 20};
  const double reach = radius + std::hypot(highlight.x, highlight.y);
  auto fill = std::make_unique<FlaFillStyle>(FlaFillStyle::kRadialGradient);
  auto matrix = std::make_unique<FlaMatrix>();
  matrix->scaleX = matrix->scaleY = toFixed16(2.0 * reach / 32768.0);
  matrix->translateX = highlight.x;
  matrix->translateY = highlight.y;
  fill->setMatrix(std::move(matrix));
  auto stops = std::make_unique<FlaGradient>();
  const std::pair<int32_t, int> levels[] = {{0, 255}, {28, 250}, {90, 218}, {170, 150}, {225, 96}, {255, 70}};
  for (const auto& [ratio, level] : levels) {
    const auto grey = static_cast<uint32_t>(level);
    stops->addEntry(std::make_unique<FlaGradientEntry>(grey | grey << 8 | grey << 16, ratio));
  }
  fill->setGradient(std::move(stops));
  FlaShape shape;
  shape.addCircle(0, -radius * flaUnitsPerTwip, radius * flaUnitsPerTwip, std::move(fill));
  return shapeBytes(shape);
}

// The fence of the stored movie, its pickets and rails in solid greys.
std::vector<uint8_t> flaFence() {
  FlaShape shape;
  const int line = shape.addLineStyle(flaLine(packRgba(84, 84, 84, 255), 20));
  const int picket = shape.addFillStyle(flaSolid(packRgba(240, 240, 240, 255)));
  const int rail = shape.addFillStyle(flaSolid(packRgba(214, 214, 214, 255)));
  for (int32_t centre : railCentres) {
    const int32_t y0 = centre - railHeight / 2;
    const int32_t y1 = y0 + railHeight;
    int32_t from = left - overhang;
    for (int i = 0; i <= pickets; ++i) {
      const int32_t to = i < pickets ? left + i * (picketWidth + gap) : right + overhang;
      addFlaPolygon(shape, {{from, y0}, {to, y0}, {to, y1}, {from, y1}}, static_cast<uint16_t>(rail),
                    static_cast<uint16_t>(line));
      from = to + picketWidth;
    }
  }
  for (int i = 0; i < pickets; ++i) {
    const int32_t x0 = left + i * (picketWidth + gap);
    const int32_t x1 = x0 + picketWidth;
    addFlaPolygon(shape, {{x0, shoulder}, {(x0 + x1) / 2, top}, {x1, shoulder}, {x1, bottom}, {x0, bottom}},
                  static_cast<uint16_t>(picket), static_cast<uint16_t>(line));
  }
  return shapeBytes(shape);
}

// The cyber square of the stored movie: its frame, glow, ring and core as nested squares.
std::vector<uint8_t> flaCyberSquare() {
  FlaShape shape;
  const int line = shape.addLineStyle(flaLine(packRgba(0, 0, 0, 0), 20));
  const std::pair<int32_t, uint32_t> squares[] = {{500, packRgba(90, 240, 255, 255)},
                                                  {450, packRgba(0, 190, 255, 72)},
                                                  {300, packRgba(160, 250, 255, 210)},
                                                  {275, packRgba(0, 170, 255, 36)}};
  for (const auto& [half, color] : squares) {
    const int fill = shape.addFillStyle(flaSolid(color));
    addFlaPolygon(shape, {{-half, -half}, {half, -half}, {half, half}, {-half, half}},
                  static_cast<uint16_t>(fill), static_cast<uint16_t>(line));
  }
  return shapeBytes(shape);
}

// A picture as bitmap media data: the JPEG (colours premultiplied, as the SWF pictures
// hold them), then its bounds in twips, as a bitmap item stores an imported JPEG.
bool flaPicture(const xdas::Picture& picture, std::vector<uint8_t>& bytes) {
  JpegEncoder encoder;
  encoder.setQuality(jpegQuality);
  if (!encoder.encode(picture.width, picture.height, 24, xdas::premultipliedRgb(picture))) return false;
  FlaArchive archive;
  archive.writeBytes(encoder.encodedData());
  archive.writeInt32(0);
  archive.writeUInt32(static_cast<uint32_t>(picture.width * twipsPerPixel));
  archive.writeInt32(0);
  archive.writeUInt32(static_cast<uint32_t>(picture.height * twipsPerPixel));
  bytes = archive.bytes();
  return true;
}

bool drawFlaPieces(std::vector<FlaPiece>& pieces) {
  pieces.push_back({244, 114, "ball", flaBall(300)});
  pieces.push_back({246, 108, "fence", flaFence()});
  pieces.push_back({225, 101, "cyber square", flaCyberSquare()});
  const std::tuple<uint16_t, uint16_t, const char*, xdas::Picture> pictures[] = {
      {248, 103, "star", xdas::paintStar()},
      {250, 110, "flame", xdas::paintFlame()},
      {251, 112, "smoke", xdas::paintSmoke()},
      {254, 105, "explosion", xdas::paintExplosion()},
  };
  for (const auto& [programId, pluginId, what, picture] : pictures) {
    FlaPiece piece{programId, pluginId, what, {}};
    if (!flaPicture(picture, piece.bytes)) return fail(std::string("cannot encode the FLA ") + what);
    pieces.push_back(std::move(piece));
  }
  return true;
}

// Writes the movie with the SWF file writer and returns its bytes.
bool writeMovie(StoredMovie& movie, const fs::path& folder, std::vector<uint8_t>& bytes) {
  constexpr int32_t margin = 20 * twipsPerPixel;
  const fs::path path = folder / ("xdas-" + std::to_string(movie.info.programId) + ".swf");
  SwfFileWriter writer;
  writer.setHeader(2 * (movie.halfWidth + margin), 2 * (movie.halfHeight + margin), 12.0f,
                   movie.info.version);
  if (!writer.open(PathString(path.string()), true)) return fail("cannot create " + path.string());
  writer.addTag(std::make_unique<SetBackgroundColorTag>(
      movie.info.background.red, movie.info.background.green, movie.info.background.blue));
  for (auto& tag : movie.tags) writer.addTag(std::move(tag));
  auto place = std::make_unique<PlaceObject2Tag>();
  place->setCharacter(movie.placedId);
  place->depth = 1;
  auto matrix = std::make_unique<SwfMatrix>();
  matrix->translateX = movie.halfWidth + margin;
  matrix->translateY = movie.halfHeight + margin;
  place->setMatrix(std::move(matrix));
  writer.addTag(std::move(place));
  writer.addTag(std::make_unique<ShowFrameTag>());
  writer.addTag(std::make_unique<EndTag>());
  if (writer.close() == 0) return fail("cannot write " + path.string());

  std::ifstream in(path, std::ios::binary);
  bytes.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  return !bytes.empty() || fail("cannot read back " + path.string());
}

void writeArray(std::ofstream& out, const std::string& name, const std::vector<uint8_t>& bytes) {
  out << "const uint8_t " << name << "[] = {";
  for (size_t i = 0; i < bytes.size(); ++i) {
    if (i % 16 == 0) out << "\n   ";
    char hex[8];
    std::snprintf(hex, sizeof hex, " 0x%02x,", bytes[i]);
    out << hex;
  }
  out << "\n};\n\n";
}

void writeRows(std::ofstream& out, const char* function, const std::vector<StoredMovie>& movies,
               const std::vector<FlaPiece>& pieces, bool plugin) {
  out << "std::span<const ResourceEntry> " << function << "() {\n  static const ResourceEntry rows[] = {\n";
  for (const StoredMovie& movie : movies) {
    out << "      {\"XDAS\", " << (plugin ? movie.info.pluginId : movie.info.programId) << ", movie"
        << movie.info.programId << "},  // " << movie.info.what << "\n";
  }
  for (const FlaPiece& piece : pieces) {
    out << "      {\"XDAF\", " << (plugin ? piece.pluginId : piece.programId) << ", flaPiece"
        << piece.programId << "},  // " << piece.what << "\n";
  }
  out << "  };\n  return rows;\n}\n\n";
}

// The picture as PNG bytes (8-bit RGBA), as icon resources are kept.
bool encodePng(const xdas::Picture& picture, std::vector<uint8_t>& bytes) {
  png_image image{};
  image.version = PNG_IMAGE_VERSION;
  image.width = static_cast<png_uint_32>(picture.width);
  image.height = static_cast<png_uint_32>(picture.height);
  image.format = PNG_FORMAT_RGBA;
  png_alloc_size_t size = 0;
  if (!png_image_write_to_memory(&image, nullptr, &size, 0, picture.rgba.data(), 0, nullptr)) return false;
  bytes.resize(size);
  if (!png_image_write_to_memory(&image, bytes.data(), &size, 0, picture.rgba.data(), 0, nullptr))
    return false;
  bytes.resize(size);
  return true;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 3) {
    std::fprintf(stderr, "usage: quillora_xdas_generator OUTPUT.cpp MOVIE-FOLDER\n");
    return 2;
  }
  const fs::path output = argv[1];
  const fs::path folder = argv[2];
  std::error_code error;
  fs::create_directories(folder, error);
  if (error) {
    fail("cannot create " + folder.string());
    return 1;
  }

  std::vector<StoredMovie> movies;
  if (!drawMovies(movies)) return 1;
  std::vector<FlaPiece> pieces;
  if (!drawFlaPieces(pieces)) return 1;

  // Written beside the target and renamed over it, so that an interrupted run never
  // leaves a partial table that the build would take as done.
  const fs::path partial = output.string() + ".partial";
  {
    std::ofstream out(partial, std::ios::trunc);
    out << "// Generated at build time by resources/generator/GenerateXdas.cpp: do not edit.\n"
           "#include <cstdint>\n\n#include \"resources/StoredMovies.h\"\n\nnamespace quillora {\n\nnamespace "
           "{\n\n";
    for (StoredMovie& movie : movies) {
      std::vector<uint8_t> bytes;
      if (!writeMovie(movie, folder, bytes)) return 1;
      out << "// " << movie.info.what << "\n";
      writeArray(out, "movie" + std::to_string(movie.info.programId), bytes);
    }
    for (const FlaPiece& piece : pieces) {
      out << "// " << piece.what << ", FLA\n";
      writeArray(out, "flaPiece" + std::to_string(piece.programId), piece.bytes);
    }
    out << "}  // namespace\n\n";
    writeRows(out, "storedMovieRows", movies, pieces, false);
    std::vector<uint8_t> icon;
    if (!encodePng(xdas::paintProjectIcon(), icon)) {
      fail("cannot encode the project icon");
      return 1;
    }
    std::vector<uint8_t> splash;
    if (!encodePng(xdas::paintSplash(), splash)) {
      fail("cannot encode the splash picture");
      return 1;
    }
    std::vector<uint8_t> programIcon, toolbarStrip;
    if (!encodePng(xdas::paintProgramIcon(), programIcon) ||
        !encodePng(xdas::paintToolbarStrip(), toolbarStrip)) {
      fail("cannot encode the program icon or the toolbar pictures");
      return 1;
    }
    const std::pair<int, xdas::PageIcon> pageIcons[] = {
        {kAlignBottomIconId, xdas::PageIcon::alignBottom}, {kAlignCenterIconId, xdas::PageIcon::alignCenter},
        {kAlignLeftIconId, xdas::PageIcon::alignLeft},     {kAlignRightIconId, xdas::PageIcon::alignRight},
        {kAlignTopIconId, xdas::PageIcon::alignTop},       {kAlignMiddleIconId, xdas::PageIcon::alignMiddle},
        {kMoveDownIconId, xdas::PageIcon::moveDown},       {kMoveUpIconId, xdas::PageIcon::moveUp},
    };
    out << "namespace {\n\n// The desktop's icon for project files\n";
    writeArray(out, "projectIcon", icon);
    out << "// The program's icon\n";
    writeArray(out, "programIcon", programIcon);
    out << "// The main window's toolbar pictures\n";
    writeArray(out, "toolbarStrip", toolbarStrip);
    out << "// The picture of the splash window and the about box\n";
    writeArray(out, "splashPicture", splash);
    out << "// The Text page's icons\n";
    for (const auto& [id, kind] : pageIcons) {
      std::vector<uint8_t> bytes;
      if (!encodePng(xdas::paintPageIcon(kind), bytes)) {
        fail("cannot encode icon " + std::to_string(id));
        return 1;
      }
      writeArray(out, "pageIcon" + std::to_string(id), bytes);
    }
    const std::pair<int, xdas::TreeIcon> treeIcons[] = {
        {kTreeFolderIconId, xdas::TreeIcon::folder},
        {kTreeOpenFolderIconId, xdas::TreeIcon::openFolder},
        {kTreeEffectIconId, xdas::TreeIcon::effect},
        {kTreeUserEffectIconId, xdas::TreeIcon::userEffect},
    };
    out << "// The effect tree's icons\n";
    for (const auto& [id, kind] : treeIcons) {
      std::vector<uint8_t> bytes;
      if (!encodePng(xdas::paintTreeIcon(kind), bytes)) {
        fail("cannot encode icon " + std::to_string(id));
        return 1;
      }
      writeArray(out, "treeIcon" + std::to_string(id), bytes);
    }
    out << "}  // namespace\n\nstd::span<const ResourceEntry> storedIconRows() {\n"
           "  static const ResourceEntry rows[] = {{\"ICON\", "
        << kProjectIconId << ", projectIcon}, {\"ICON\", " << kProgramIconId
        << ", programIcon}, {\"BITMAP\", " << kToolbarBitmapId << ", toolbarStrip}, {\"GfXX\", "
        << kSplashPictureId << ", splashPicture}";
    for (const auto& [id, kind] : pageIcons) out << ", {\"ICON\", " << id << ", pageIcon" << id << "}";
    for (const auto& [id, kind] : treeIcons) out << ", {\"ICON\", " << id << ", treeIcon" << id << "}";
    out << "};\n  return rows;\n}\n\n";
    writeRows(out, "pluginStoredMovieRows", movies, pieces, true);
    out << "}  // namespace quillora\n";
    if (!out.flush()) {
      fail("cannot write " + partial.string());
      return 1;
    }
  }
  fs::rename(partial, output, error);
  if (error) {
    fail("cannot write " + output.string());
    return 1;
  }
  return 0;
}
