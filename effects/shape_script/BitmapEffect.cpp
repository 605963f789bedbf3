/*
 * Lays a grid of coloured boxes over a letter that fades in, and drives the boxes' opacity with
 * one script per frame. The SWF build writes the script as bytecode and the FLA build as source
 * text, both taking their level from flickerLevel. The scripts reach the boxes by instance name,
 * box1 to box36, so placement and script must agree on names and count. The grid lasts three
 * quarters of the fade, and the letter finishes it uncovered.
 */
#include "effects/shape_script/BitmapEffect.h"

#include <algorithm>
#include <string>

#include "engine/EffectCommon.h"
#include "engine/ScriptClipParts.h"
#include "engine/Tween.h"
#include "fla/CPicFrame.h"
#include "fla/CPicSprite.h"
#include "fla/FlaColorRef.h"
#include "fla/FlaDocument.h"
#include "fla/FlaFillStyle.h"
#include "fla/FlaShape.h"
#include "fla/FlaSymbol.h"
#include "swf/DefineShape3Tag.h"
#include "swf/DefineSpriteTag.h"
#include "swf/FillStyle.h"
#include "swf/LineStyle.h"
#include "swf/PlaceObject2Tag.h"
#include "swf/RemoveObject2Tag.h"
#include "swf/SwfFileWriter.h"
#include "swf/SwfRgba.h"
#include "swf/actions/ActionScriptBuilder.h"
#include "swf/actions/SimpleActions.h"

namespace quillora {

namespace {

using B = ActionScriptBuilder;
using P = ScriptClipParts;

// Twips per point of the grid step and box side, and half-twips for the FLA box.
int32_t gridStep(int32_t points) {
  // A 20 point font gives 20 * 20 * 0.2 = 80 twips.
  return static_cast<int32_t>(20 * points * 0.2);
}

int32_t gridOrigin(int32_t step) {
  // This is the centre of the first box. Six centres span five steps, so starting 2.5 steps back
  // centres the grid on the letter: a step of 80 gives -200 to 200.
  return static_cast<int32_t>(-(step * 2.5));
}

// Sets every box to random(o) + o percent opacity; the If leaves after the 58 bytes of the
// loop body, the Jump goes back the 78 bytes to the loop test.
std::unique_ptr<DoActionTag> flickerScript(int32_t o) {
  // The test asks whether 36 < k, so box 36 is still set and k = 37 leaves. The variable starts as
  // the string "1", hence the conversions to number before comparing and adding. Property 6 is the
  // opacity, as in the FLA text. Both byte distances are fixed, so any action added to or taken
  // from the loop changes them.
  B script;
  script.pool({"k", "1", "box"})
      .push({B::pooled(0), B::pooled(1)})
      .add<ActionSetVariable>()
      .mark("test")
      .push({B::num(BitmapEffect::kBoxes), B::pooled(0)})
      .add<ActionGetVariable>()
      .add<ActionToNumber>()
      .add<ActionLess2>()
      .add<ActionNot>()
      .add<ActionNot>()
      .branchIf(58, "end")
      .push({B::pooled(2), B::pooled(0)})
      .add<ActionGetVariable>()
      .add<ActionStringAdd>()
      .push({B::flt(6.0F), B::num(o)})
      .add<ActionRandomNumber>()
      .add<ActionToNumber>()
      .push({B::num(o)})
      .add<ActionAdd2>()
      .add<ActionSetProperty>()
      .push({B::pooled(0), B::pooled(0)})
      .add<ActionGetVariable>()
      .add<ActionToNumber>()
      .push({B::num(1)})
      .add<ActionAdd2>()
      .add<ActionSetVariable>()
      .jump(-78, "test")
      .mark("end");
  return script.take();
}

Tween fadeIn() {
  Tween tween;
  tween.flags = Tween::kAlpha;
  tween.startMultipliers[3] = 0.0;
  tween.endMultipliers[3] = 1.0;
  return tween;
}

}  // namespace

BitmapEffect::BitmapEffect() : SpeedColorEffect(Defaults{800, 0xFFFFFFFF, 100, "box_color", false}) {
  setName("Bitmap", true);
  resetToDefaults();
}

std::unique_ptr<TextEffect> BitmapEffect::clone() const {
  auto copy = std::make_unique<BitmapEffect>();
  copy->copySettings(this);
  return copy;
}

int32_t BitmapEffect::flickerLevel(int32_t t, int32_t c) {
  // Guards the division below against a grid of no frames.
  if (c <= 0) return 50;
  // The division is on integers: c = 12 sinks by 4 a frame, from 50 at t = 0 to 6 at t = 11. Above
  // 50 frames the quotient is 0 and the level stays at 50.
  return 50 - t * (50 / c);
}

bool BitmapEffect::prepareSwf(TextItem&, SwfFileWriter& movie, uint16_t& idCounter) {
  boxSymbolId = 0;
  effectClipId = 0;
  // Tested before an id is taken, so the 16-bit counter cannot wrap: 65531 is the highest start
  // that passes, and it ends at 65535.
  letterClipId = 0;
  // The box shape and clip, then the letter clip and the effect clip.
  if (idCounter > 0xFFFF - 4) return true;
  const int32_t points = fontPoints();
  const int32_t f = durationFrames();
  // Truncated: f = 10 gives 7 frames of grid and leaves 3 for the letter alone.
  const int32_t c = static_cast<int32_t>(0.75 * f);
  const int32_t s = gridStep(points);
  const int32_t g = gridOrigin(s);
  // Side equals step, so neighbouring boxes touch without a gap.
  const int32_t b = s;

  auto box = std::make_unique<DefineShape3Tag>();
  const uint16_t shapeId = ++idCounter;
  box->setId(shapeId);
  auto fill = std::make_unique<FillStyle>(true);
  // The colour keeps red in its low byte; its top byte is ignored, as the scripts alone set the
  // opacity.
  fill->setSolidFill(SwfRgba(static_cast<uint8_t>(color & 0xFF), static_cast<uint8_t>((color >> 8) & 0xFF),
                             static_cast<uint8_t>((color >> 16) & 0xFF), 255));
  box->makeRectangle(-(b / 2), -(b / 2), b, b, std::move(fill), nullptr);
  movie.addTag(std::move(box));
  // The shape is wrapped in a sprite because a script can only set properties of a named clip, not
  // of a bare shape.
  boxSymbolId = ++idCounter;
  auto boxClip = std::make_unique<DefineSpriteTag>(boxSymbolId, 0);
  P::add(*boxClip, P::place(1, shapeId), 0);
  movie.addTag(std::move(boxClip));

  EffectCommon::SwfEffectClip clip;
  if (!clip.begin(*this, movie, idCounter)) return true;
  const Tween tween = fadeIn();
  clip.placeStart(tween);
  clip.step(tween, f, 0);
  for (int32_t k = 1; k <= kBoxes; ++k) {
    // Boxes run row by row: k = 8 gives column 1, row 1, which at a step of 80 lies at -120, -120.
    const int32_t j = (k - 1) % kGridSide;
    const int32_t i = (k - 1) / kGridSide;
    auto place = P::place(static_cast<uint16_t>(k + 1), boxSymbolId, "box" + std::to_string(k));
    P::at(*place, g + j * s, g + i * s);
    clip.addTag(std::move(place), 0);
  }
  // Removal goes by depth, so it must use the same k + 1 as the placing. Scripts run in frames 0
  // to c - 1, and the boxes go at c.
  for (int32_t k = 1; k <= kBoxes; ++k) {
    auto remove = std::make_unique<RemoveObject2Tag>();
    remove->depth = static_cast<uint16_t>(k + 1);
    clip.addTag(std::move(remove), std::max(c, 0));
  }
  for (int32_t t = 0; t < c; ++t) clip.addTag(flickerScript(flickerLevel(t, c)), t);
  clip.finish(movie);
  return true;
}

bool BitmapEffect::prepareFla(TextItem&, FlaDocument& document) {
  boxSymbolId = 0;
  effectClipId = 0;
  letterClipId = 0;
  const std::string number = std::to_string(itemNumber());
  const int32_t points = fontPoints();
  const int32_t f = durationFrames();
  const int32_t c = static_cast<int32_t>(0.75 * f);
  const int32_t s = gridStep(points);
  const int32_t g = gridOrigin(s);
  // At 20 points this is 160 half-twips, the same 80 twips as the step; the positions below stay
  // in twips.
  const int32_t b = static_cast<int32_t>(40 * points * 0.2);

  FlaSymbol* boxSymbol = P::symbol(document, "Bitmap_Box" + number);
  if (boxSymbol == nullptr) return true;
  boxSymbol->setSymbolKind(FlaSymbol::kGraphic);
  boxSymbolId = boxSymbol->getId();
  if (CPicLayer* layer = P::layer(*boxSymbol, nullptr)) {
    if (CPicFrame* keyframe = P::keyframe(*layer, 1)) {
      auto fill = std::make_unique<FlaFillStyle>(FlaFillStyle::kSolid);
      fill->setColor(packOpaque(color));
      auto shape = std::make_unique<FlaShape>();
      shape->addStyledRectangle(-(b / 2), -(b / 2), b, b, std::move(fill));
      keyframe->setShape(std::move(shape));
    }
  }

  EffectCommon::FlaEffectClip clip;
  // The first layer keeps its default name and stays empty.
  if (!clip.begin(*this, document, "Bitmap", nullptr)) return true;
  clip.addLayer("Letter");
  CPicSprite& letter = clip.tweenKeyframe(f, 0);
  letter.setName("ltr");
  EffectCommon::FlaEffectClip::showTweenStart(letter, fadeIn());
  clip.stopKeyframe();

  clip.addLayer("Boxes");
  // Without grid frames the keyframe is dropped with its boxes.
  CPicSprite& first = clip.plainKeyframe(c);
  CPicFrame& boxes = clip.current();
  for (int32_t k = 1; k <= kBoxes; ++k) {
    // The new keyframe already brings one instance, which serves as box1; the other 35 are added
    // to it.
    CPicSprite& instance = k == 1 ? first : P::instance(boxes, boxSymbolId);
    instance.setSymbolId(boxSymbolId);
    instance.setName("box" + std::to_string(k));
    instance.setX(g + ((k - 1) % kGridSide) * s);
    instance.setY(g + ((k - 1) / kGridSide) * s);
  }

  clip.addLayer(nullptr);
  // One-frame keyframes make this layer as long as the grid. The 36 in the text is kBoxes written
  // out and must change with it.
  for (int32_t t = 0; t < c; ++t) {
    const std::string o = std::to_string(flickerLevel(t, c));
    P::script(clip.emptyKeyframe(1),
              {"k = \"1\";", "while (Number(k)<=36) {",
               "\tsetProperty(\"box\" add k, _alpha, Number(random(" + o + "))+" + o + ");",
               "\tk = Number(k)+1;", "}"});
  }
  return true;
}

}  // namespace quillora
