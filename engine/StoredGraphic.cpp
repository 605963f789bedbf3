/*
 * Puts a stored shape or bitmap into a movie in two forms, as numbered SWF characters and as FLA
 * symbols, and builds the script that tints a clip. The SWF builders share the caller's idCounter,
 * which holds the last id given out: they raise it before use, add a character's tag before the
 * tags that refer to it, and return the id to place, or 0. That result can go straight into
 * swfScaledSprite, which passes a 0 on. The FLA builders return null when the symbol cannot be
 * made, but an empty symbol when only its layer cannot.
 */
#include "engine/StoredGraphic.h"

#include "engine/ScriptClipParts.h"
#include "fla/CMediaBits.h"
#include "fla/CPicFrame.h"
#include "fla/CPicLayer.h"
#include "fla/CPicSprite.h"
#include "fla/FlaDocument.h"
#include "fla/FlaMatrix.h"
#include "fla/FlaShape.h"
#include "fla/FlaSymbol.h"
#include "swf/BodylessTags.h"
#include "swf/DefineBitsJPEG3Tag.h"
#include "swf/DefineBitsLosslessTag.h"
#include "swf/DefineShape3Tag.h"
#include "swf/DefineSpriteTag.h"
#include "swf/FillStyle.h"
#include "swf/FixedPoint.h"
#include "swf/PlaceObject2Tag.h"
#include "swf/SwfFileWriter.h"
#include "swf/SwfMatrix.h"
#include "swf/XdasLoader.h"
#include "swf/XdasModule.h"
#include "swf/actions/ActionScriptBuilder.h"
#include "swf/actions/SimpleActions.h"

namespace quillora {

namespace {

using Script = ActionScriptBuilder;

// Bitmaps are stored at one pixel to 20 twips.
constexpr double kTwipsPerPicturePixel = 20.0;

std::unique_ptr<SwfTag> loadPicture(uint16_t id, StoredGraphic::Picture kind) {
  const std::string& module = xdasModuleName();
  if (kind == StoredGraphic::Picture::Jpeg3) return loadXdasBitsJpeg3(id, module);
  return loadXdasBitsLossless(id, module);
}

// The object the tint script fills: no offsets, alpha kept.
const char* const kTintPool[] = {"bclr", "",   "color", "cx", "object", "ra",  "0",  "rb",
                                 "ga",   "gb", "ba",    "bb", "aa",     "100", "ab", "setTransform"};

}  // namespace

// The id must fit the module the loaders search, so it follows the same test of xdasModuleName():
// an empty name selects the program's id, any other name the plugin's.
uint16_t StoredGraphic::movieId(const Movie& movie) {
  return xdasModuleName().empty() ? movie.program : movie.plugin;
}

uint16_t StoredGraphic::swfShape(const Movie& movie, SwfFileWriter& writer, uint16_t& idCounter) {
  // One more increment would wrap the 16-bit counter to 0, the value that stands for failure.
  if (idCounter == 0xFFFF) return 0;
  std::unique_ptr<DefineShapeTag> shape = loadXdasShape(movieId(movie), xdasModuleName());
  if (!shape) return 0;
  // The stored shape refers to no other character, so only its own id changes.
  shape->setId(++idCounter);
  writer.addTag(std::move(shape));
  return idCounter;
}

// Takes two ids, the bitmap's and then that of the rectangle it fills; the rectangle's is
// returned, the bitmap's goes out through bitmapId. When the picture does not load, the result is
// 0 but the bitmap's id stays used up.
uint16_t StoredGraphic::swfPicture(const Movie& movie, Picture kind, int32_t x, int32_t y, int32_t width,
                                   int32_t height, SwfFileWriter& writer, uint16_t& idCounter,
                                   uint16_t* bitmapId) {
  if (bitmapId != nullptr) *bitmapId = 0;
  // Room for both ids is checked before either is taken: at 0xFFFD they become 0xFFFE and 0xFFFF,
  // while at 0xFFFE the second would wrap to 0.
  if (idCounter > 0xFFFF - 2) return 0;
  const uint16_t bitmap = ++idCounter;
  if (bitmapId != nullptr) *bitmapId = bitmap;
  std::unique_ptr<SwfTag> picture = loadPicture(movieId(movie), kind);
  if (!picture) return 0;
  // The cast is unchecked, so whatever loadPicture returns has to be a character tag.
  static_cast<SwfCharacterTag&>(*picture).setId(bitmap);
  writer.addTag(std::move(picture));

  // A bitmap fill counts one pixel as one twip, so the scale of 20 brings a 100 pixel picture to
  // 2000 twips. The translation moves its corner from the origin to that of the rectangle; width
  // and height do not stretch the picture.
  auto matrix = std::make_unique<SwfMatrix>();
  matrix->hasScale = true;
  matrix->scaleX = matrix->scaleY = toFixed16(kTwipsPerPicturePixel);
  matrix->translateX = x;
  matrix->translateY = y;
  auto fill = std::make_unique<FillStyle>(true);
  fill->setBitmapFill(FillStyle::clippedBitmapFill, bitmap, std::move(matrix));
  auto shape = std::make_unique<DefineShape3Tag>();
  shape->makeRectangle(x, y, width, height, std::move(fill), nullptr);
  shape->setId(++idCounter);
  writer.addTag(std::move(shape));
  return idCounter;
}

uint16_t StoredGraphic::swfScaledSprite(uint16_t character, double scale, SwfFileWriter& writer,
                                        uint16_t& idCounter) {
  if (character == 0 || idCounter == 0xFFFF) return 0;
  auto sprite = std::make_unique<DefineSpriteTag>(++idCounter, 0);
  auto place = ScriptClipParts::place(1, character);
  auto matrix = std::make_unique<SwfMatrix>();
  matrix->hasScale = true;
  matrix->scaleX = matrix->scaleY = toFixed16(scale);
  place->setMatrix(std::move(matrix));
  sprite->addTag(std::move(place));
  sprite->addTag(std::make_unique<ShowFrameTag>());
  writer.addTag(std::move(sprite));
  return idCounter;
}

FlaSymbol* StoredGraphic::flaShapeSymbol(FlaDocument& document, const std::string& name, int piece) {
  FlaSymbol* symbol = ScriptClipParts::symbol(document, name);
  if (symbol == nullptr) return nullptr;
  symbol->setSymbolKind(FlaSymbol::kGraphic);
  CPicLayer* layer = ScriptClipParts::layer(*symbol, nullptr);
  if (layer == nullptr) return symbol;
  auto shape = std::make_unique<FlaShape>();
  // A missing piece leaves the shape empty; the symbol still stands for it.
  shape->loadResource(piece);
  ScriptClipParts::keyframe(*layer, 1)->setShape(std::move(shape));
  return symbol;
}

FlaSymbol* StoredGraphic::flaPictureSymbol(FlaDocument& document, const std::string& name, int piece,
                                           int32_t x, int32_t y, int32_t width, int32_t height,
                                           uint16_t& mediaId) {
  // Cleared first so that a failed addBitmap leaves 0. Once the bitmap is in the document its
  // number stays set, even if the symbol then fails and null is returned.
  mediaId = 0;
  CMediaBits* media = document.addBitmap();
  if (media == nullptr) return nullptr;
  media->loadResource(piece);
  mediaId = media->mediaNumber();
  FlaSymbol* symbol = ScriptClipParts::symbol(document, name);
  if (symbol == nullptr) return nullptr;
  CPicLayer* layer = ScriptClipParts::layer(*symbol, nullptr);
  if (layer == nullptr) return symbol;
  auto shape = std::make_unique<FlaShape>();
  shape->addBitmapRectangle(x, y, width, height, mediaId);
  ScriptClipParts::keyframe(*layer, 1)->setShape(std::move(shape));
  return symbol;
}

FlaSymbol* StoredGraphic::flaScaledSymbol(FlaDocument& document, const std::string& name, uint16_t symbolId,
                                          double scale) {
  FlaSymbol* symbol = ScriptClipParts::symbol(document, name);
  if (symbol == nullptr) return nullptr;
  CPicLayer* layer = ScriptClipParts::layer(*symbol, nullptr);
  if (layer == nullptr) return symbol;
  CPicSprite& instance = ScriptClipParts::instance(*ScriptClipParts::keyframe(*layer, 1), symbolId);
  auto matrix = std::make_unique<FlaMatrix>();
  matrix->scaleX = matrix->scaleY = toFixed16(scale);
  matrix->rotateSkew0 = matrix->rotateSkew1 = 0;
  matrix->translateX = matrix->translateY = 0;
  instance.setMatrix(std::move(matrix), true);
  return symbol;
}

// Channel 0 is the lowest byte, red in 0xBBGGRR. The share of 255 is cut to a whole percent, not
// rounded: 0x804020 gives 12 for red (32, 12.5%), 25 for green (64) and 50 for blue (128).
int32_t StoredGraphic::tintPercent(uint32_t colorRef, int channel) {
  const uint32_t level = (colorRef >> (8 * channel)) & 0xFF;
  return static_cast<int32_t>(level * 0.00392156862745098 * 100);
}

// Builds as stack actions the statements flaTintLines writes as text, so a change to one belongs
// in the other too. Strings are pushed by their index in kTintPool, whose order is therefore
// fixed; slot 1 takes the target in a copy.
std::unique_ptr<DoActionTag> StoredGraphic::swfTint(std::string_view target, uint32_t colorRef) {
  std::vector<std::string> pool(std::begin(kTintPool), std::end(kTintPool));
  pool[1] = std::string(target);
  Script script;
  script.pool(pool);
  script.push({Script::pooled(0), Script::pooled(1)}).add<ActionGetVariable>();
  script.push({Script::num(1), Script::pooled(2)}).add<ActionNewObject>().add<ActionSetVariable>();
  script.push({Script::pooled(3), Script::dbl(0.0), Script::pooled(4)})
      .add<ActionNewObject>()
      .add<ActionSetVariable>();
  // ActionInitObject pops the count of 8, then eight value and name pairs. The variable name
  // pushed first stays beneath the new object, ready for ActionSetVariable.
  script
      .push({Script::pooled(3), Script::pooled(5), Script::pooled(6), Script::pooled(7), Script::pooled(6),
             Script::pooled(8), Script::pooled(6), Script::pooled(9), Script::pooled(6), Script::pooled(10),
             Script::pooled(6), Script::pooled(11), Script::pooled(6), Script::pooled(12), Script::pooled(13),
             Script::pooled(14), Script::pooled(6), Script::num(8)})
      .add<ActionInitObject>()
      .add<ActionSetVariable>();
  // Pool slots of ra, ga and ba, in the channel order of tintPercent. These are multipliers, so
  // white takes on the tint while black stays black.
  const uint8_t members[] = {5, 8, 10};
  for (int channel = 0; channel < 3; ++channel) {
    script.push({Script::pooled(3)}).add<ActionGetVariable>();
    script.push({Script::pooled(members[channel]), Script::num(tintPercent(colorRef, channel))})
        .add<ActionSetMember>();
  }
  script.push({Script::pooled(3)}).add<ActionGetVariable>();
  // ActionCallMethod pops the method name, the object, the argument count and then the arguments,
  // hence cx is pushed first. The final pop drops the call's result.
  script.push({Script::num(1), Script::pooled(0)}).add<ActionGetVariable>();
  script.push({Script::pooled(15)}).add<ActionCallMethod>().add<ActionPop>();
  return script.take();
}

// The target is pasted in unquoted, so it has to read as an ActionScript expression.
std::vector<std::string> StoredGraphic::flaTintLines(std::string_view target, uint32_t colorRef) {
  return {"bclr = new Color( " + std::string(target) + ");",
          "cx = new Object();",
          "cx = { ra: '0', rb: '0', ga: '0', gb: '0', ba: '0', bb: '0', aa: '100', ab: '0'};",
          "cx.ra = " + std::to_string(tintPercent(colorRef, 0)) + ";",
          "cx.ga = " + std::to_string(tintPercent(colorRef, 1)) + ";",
          "cx.ba = " + std::to_string(tintPercent(colorRef, 2)) + ";",
          "bclr.setTransform( cx);"};
}

}  // namespace quillora
