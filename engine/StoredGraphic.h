#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace quillora {

class CPicFrame;
class DoActionTag;
class FlaDocument;
class FlaSymbol;
class SwfFileWriter;

// The graphics that effects show from the program's stored movies ("XDAS", SWF) and
// prepared FLA pieces ("XDAF"), and the script that tints them.
class StoredGraphic {
 public:
  StoredGraphic() = delete;

  // A stored movie's ids: the program's, and the plug-in library's, used while a module
  // name is set (the library looks its movies up in its own module).
  struct Movie {
    uint16_t program = 0;
    uint16_t plugin = 0;
  };
  static uint16_t movieId(const Movie& movie);

  // The stored movie's first shape under the next id of the counter, handed to the movie.
  // 0 when the movie or its shape is missing: no id is taken and nothing is written.
  static uint16_t swfShape(const Movie& movie, SwfFileWriter& writer, uint16_t& idCounter);

  enum class Picture { Jpeg3, Lossless };
  // A stored picture: its bitmap takes the next id before it is loaded, then a
  // DefineShape3 with the next id shows it in the rectangle (twips) with a clipped bitmap
  // fill at 20 twips a pixel, translated to the rectangle's corner. The shape's id, or 0
  // when the picture is missing: its bitmap id is then used up, and neither tag written.
  static uint16_t swfPicture(const Movie& movie, Picture kind, int32_t x, int32_t y, int32_t width,
                             int32_t height, SwfFileWriter& writer, uint16_t& idCounter,
                             uint16_t* bitmapId = nullptr);

  // A one-frame sprite with the next id showing the character at depth 1, scaled by
  // trunc(scale x 65536 + 0.5) in 16.16; 0 (no id taken) when the character is 0.
  static uint16_t swfScaledSprite(uint16_t character, double scale, SwfFileWriter& writer,
                                  uint16_t& idCounter);

  // An FLA graphic symbol (kind 3) whose one keyframe holds the prepared shape records; a
  // missing piece leaves the shape empty. Null when the document has no room.
  static FlaSymbol* flaShapeSymbol(FlaDocument& document, const std::string& name, int piece);
  // A bitmap media item filled with the prepared picture (empty when missing), its media
  // number in mediaId, and a symbol whose keyframe shows it in the rectangle (FLA shape
  // units: half-twips). Null when the document has no room.
  static FlaSymbol* flaPictureSymbol(FlaDocument& document, const std::string& name, int piece, int32_t x,
                                     int32_t y, int32_t width, int32_t height, uint16_t& mediaId);
  // A symbol whose one keyframe holds an instance of the symbol scaled as swfScaledSprite.
  static FlaSymbol* flaScaledSymbol(FlaDocument& document, const std::string& name, uint16_t symbolId,
                                    double scale);

  // The tint a colour gives: red, green or blue (0, 1, 2) of the COLORREF as a percentage,
  // truncated (255 gives 100, 128 gives 50).
  static int32_t tintPercent(uint32_t colorRef, int channel);
  // bclr = new Color(target); cx = new Object(); cx = { ra: '0', ... aa: '100', ab: '0'};
  // cx.ra, cx.ga, cx.ba = the percentages; bclr.setTransform(cx): the target's colours
  // multiplied by the colour's.
  static std::unique_ptr<DoActionTag> swfTint(std::string_view target, uint32_t colorRef);
  static std::vector<std::string> flaTintLines(std::string_view target, uint32_t colorRef);
};

}  // namespace quillora
