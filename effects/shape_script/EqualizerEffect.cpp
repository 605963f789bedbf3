/*
 * Builds one column clip per letter, in which frame k shows k + 1 bars with the letter raised by k
 * steps. A second, two-frame clip sits inside the column and keeps moving the column's playhead
 * one frame on or back at random, so the height of the column is simply its current frame. The SWF
 * and FLA builds make the same parts in the same order: bar, script clip, letter, column. Both
 * need itemSource with its fonts set, and both return true even when they stop early.
 */
#include "effects/shape_script/EqualizerEffect.h"

#include <algorithm>
#include <string>

#include "effects/exit_entrance/NoneOutEffect.h"
#include "engine/EffectCommon.h"
#include "engine/ItemBuildSource.h"
#include "engine/ScriptClipParts.h"
#include "fla/CPicFrame.h"
#include "fla/CPicLayer.h"
#include "fla/CPicSprite.h"
#include "fla/FlaColorRef.h"
#include "fla/FlaColorTransform.h"
#include "fla/FlaDocument.h"
#include "fla/FlaFillStyle.h"
#include "fla/FlaLineStyle.h"
#include "fla/FlaShape.h"
#include "fla/FlaShapeEdge.h"
#include "fla/FlaSymbol.h"
#include "swf/DefineShapeTag.h"
#include "swf/DefineSpriteTag.h"
#include "swf/DoActionTag.h"
#include "swf/FillStyle.h"
#include "swf/FontManager.h"
#include "swf/LineStyle.h"
#include "swf/PlaceObject2Tag.h"
#include "swf/SwfFileWriter.h"
#include "swf/SwfRect.h"
#include "swf/SwfRgba.h"
#include "swf/actions/ActionScriptBuilder.h"
#include "swf/actions/SimpleActions.h"

namespace quillora {

namespace {

using B = ActionScriptBuilder;
using P = ScriptClipParts;

// In twips, so the line is 2 pixels thick. The 20 above and below in the SWF shape's bounds is
// half of it and has to follow any change.
constexpr int32_t kLineWidth = 40;
// The highest id a 16-bit SWF character can have.
constexpr uint16_t kLastId = 0xFFFF;

}  // namespace

EqualizerEffect::EqualizerEffect() {
  setName("Equalizer", true);
  usesLetterClip = true;
  resetToDefaults();
}

EqualizerEffect::~EqualizerEffect() = default;

std::unique_ptr<TextEffect> EqualizerEffect::clone() const {
  auto copy = std::make_unique<EqualizerEffect>();
  copy->copySettings(this);
  return copy;
}

// Reported separately from durationFrames, which is 0 for this effect.
int32_t EqualizerEffect::durationMs() const {
  return EffectCommon::durationMsFixed1000();
}

const EffectParameters* EqualizerEffect::parameters() const {
  // The second argument of each colour button is the position of its entry in the list, so
  // reordering the list means renumbering the buttons. The colours are COLORREFs with red in the
  // lowest byte: the defaults are green, yellow and red. The last three entries have neither an
  // xml name nor a button.
  static constexpr EffectParameters kEqualizerParameters{
      .list =
          {{.xml = "line1_color", .field = ownField(&EqualizerEffect::lowerColor), .defaultValue = 0x00FF00},
           {.xml = "line2_color", .field = ownField(&EqualizerEffect::middleColor), .defaultValue = 0x00FFFF},
           {.xml = "line3_color", .field = ownField(&EqualizerEffect::topColor), .defaultValue = 0x0000FF},
           {.field = ownField(&EqualizerEffect::barCount), .defaultValue = 5},
           {.field = ownField(&EqualizerEffect::barStep), .defaultValue = 4},
           {.field = ownField(&EqualizerEffect::barWidth), .defaultValue = 50}},
      // The buttons stand a gap apart, not against their label; Fx Out comes 8 below the
      // buttons, which are 4 shorter than the label.
      .panel = {.outGap = 4,
                .rows = {{.cells = {cells::label(kColorsLabelId, 40, "Colors:"),
                                    cells::colorButton(kFirstColorId, 0, 32, false),
                                    cells::colorButton(kFirstColorId + 1, 1, 32, false),
                                    cells::colorButton(kFirstColorId + 2, 2, 32, false)}}}},
      .defaults = {.applyUnit = kLetter, .applyDelayMs = 500, .exitEffect = NoneOutEffect::make},
  };
  return &kEqualizerParameters;
}

// Splits the column at 40 and 80 percent, rounded down. With 5 bars the limits are 2 and 4: bars 0
// and 1 take the lower colour, 2 and 3 the middle one and 4 the top one.
uint32_t EqualizerEffect::barColor(int32_t j) const {
  const int32_t lower = static_cast<int32_t>(barCount * 0.4);
  const int32_t middle = static_cast<int32_t>(barCount * 0.8);
  return j < lower ? lowerColor : j < middle ? middleColor : topColor;
}

bool EqualizerEffect::prepareSwf(TextItem&, SwfFileWriter& movie, uint16_t& idCounter) {
  barClipId = 0;
  scriptClipId = 0;
  effectClipId = 0;
  letterClipId = 0;
  if (itemSource == nullptr || itemSource->fonts == nullptr) return true;
  // Replaces whatever width was set or copied before, so barWidth is a result of the build and not
  // a setting.
  barWidth = itemSource->font.font.getCharBlackWidth('W');
  const int32_t w = barWidth;
  // Shape, bar clip and script clip, then the letter clip and the column.
  if (idCounter > kLastId - 4) return true;

  auto bar = std::make_unique<DefineShapeTag>();
  // The test above leaves room for four ids. Three are taken for certain here and below, and the
  // counter is tested again after the letter clip, before the column takes its own.
  const uint16_t shapeId = ++idCounter;
  bar->setId(shapeId);
  auto fill = std::make_unique<FillStyle>(false);
  // The bar is drawn white and each instance is tinted in the column, so one shape serves all
  // three colours.
  fill->setSolidFill(SwfRgba(255, 255, 255, 255));
  auto line = std::make_unique<LineStyle>(kLineWidth, SwfRgba(255, 255, 255, 255), false);
  bar->makeLine(-w * 10, 0, std::move(fill), std::move(line));
  bar->setBounds(std::make_unique<SwfRect>(-w * 5, -20, w * 5, 20));
  movie.addTag(std::move(bar));
  barClipId = ++idCounter;
  auto barClip = std::make_unique<DefineSpriteTag>(barClipId, 0);
  P::add(*barClip, P::place(1, shapeId), 0);
  movie.addTag(std::move(barClip));

  scriptClipId = ++idCounter;
  auto scriptClip = std::make_unique<DefineSpriteTag>(scriptClipId, 0);
  // nextstep = random(100); below 50 the column steps forward, else back.
  B step;
  // random(100) gives 0 to 99, so 0 to 49 step forward and 50 to 99 back, at even odds. The branch
  // is taken when "less than 50" is false. Its distance of 17 is the 12 of the other jump plus the
  // 5 bytes of that jump itself, so both numbers must be redone if the actions between them
  // change. "../" is the column, the parent of this clip.
  step.pool({"nextstep"})
      .push({B::pooled(0), B::num(100)})
      .add<ActionRandomNumber>()
      .add<ActionSetVariable>()
      .push({B::pooled(0)})
      .add<ActionGetVariable>()
      .add<ActionToNumber>()
      .push({B::num(50)})
      .add<ActionLess2>()
      .add<ActionNot>()
      .branchIf(17, "back")
      .setTarget("../")
      .add<ActionNextFrame>()
      .setTarget("")
      .jump(12, "end")
      .mark("back")
      .setTarget("../")
      .add<ActionPreviousFrame>()
      .setTarget("")
      .mark("end");
  scriptClip->addTagToFrame(step.take(), 0);
  // Returns to the first frame and plays on, so a new step is drawn every second frame. Frames
  // count from 0 here, while the FLA script counts from 1 and says gotoAndPlay(1).
  scriptClip->addTagToFrame(B().gotoFrame(0).add<ActionPlay>().take(), 1);
  movie.addTag(std::move(scriptClip));

  const uint16_t letter = itemSource->fonts->defineLetterClip(0, itemSource->font, movie, idCounter);
  // Nothing has been placed yet, so giving up here leaves letterClipId and effectClipId at 0
  // together.
  if (letter == 0 || letter == FontManager::kNoFont || idCounter == kLastId) return true;
  letterClipId = letter;
  effectClipId = ++idCounter;
  auto column = std::make_unique<DefineSpriteTag>(effectClipId, 0);
  // Half the font size in twips, measured down from the letter's origin, is where the lowest bar
  // lies. With 24 points y0 is 240 and a step of 4 pixels makes g 80, so the five bars lie at 240,
  // 160, 80, 0 and -80.
  const int32_t y0 = EffectCommon::fontSizePoints(*this) * 20 / 2;
  const int32_t g = barStep * 20;
  for (int32_t j = 0; j < barCount; ++j) {
    auto place = P::place(static_cast<uint16_t>(j + 1), barClipId);
    P::at(*place, 0, y0 - j * g);
    P::tint(*place, barColor(j));
    // Bar j enters in frame j at its own depth and is never removed, so every later frame still
    // shows it.
    P::add(*column, std::move(place), j);
  }
  const uint16_t letterDepth = static_cast<uint16_t>(barCount + 1);
  for (int32_t i = 0; i < barCount; ++i) {
    auto place = i == 0 ? P::place(letterDepth, letterClipId, "ltr") : P::move(letterDepth);
    if (i > 0) {
      place->hasName = true;
      place->name = "ltr";
    }
    // The letter rises by the same g as the bars, which keeps it y0 above the topmost bar in every
    // frame. For i = 4 and g = 80 that is -320.
    P::at(*place, 0, -i * g);
    P::add(*column, std::move(place), i);
  }
  // Placed once, in frame 0, at the highest depth and left there, so it keeps running while the
  // column's playhead moves. Its nextFrame and prevFrame also stop the column, which therefore has
  // no stop action of its own.
  P::add(*column, P::place(static_cast<uint16_t>(barCount + 2), scriptClipId), 0);
  movie.addTag(std::move(column));
  return true;
}

bool EqualizerEffect::prepareFla(TextItem&, FlaDocument& document) {
  barClipId = 0;
  scriptClipId = 0;
  effectClipId = 0;
  letterClipId = 0;
  if (itemSource == nullptr || itemSource->fonts == nullptr) return true;
  barWidth = itemSource->font.font.getCharBlackWidth('W');
  const std::string number = std::to_string(itemSource->index);
  const int32_t w = barWidth;

  FlaSymbol* barSymbol = P::symbol(document, "Equalizer_Line" + number);
  if (barSymbol == nullptr) return true;
  barClipId = barSymbol->getId();
  if (CPicLayer* layer = P::layer(*barSymbol, nullptr)) {
    if (CPicFrame* keyframe = P::keyframe(*layer, 1)) {
      auto shape = std::make_unique<FlaShape>();
      auto fill = std::make_unique<FlaFillStyle>(FlaFillStyle::kSolid);
      fill->setColor(packRgba(255, 255, 255, 255));
      shape->addFillStyle(std::move(fill));
      auto line = std::make_unique<FlaLineStyle>();
      line->setColor(packRgba(255, 255, 255, 255));
      line->setWidth(kLineWidth);
      shape->addLineStyle(std::move(line));
      auto edge = std::make_unique<FlaShapeEdge>();
      edge->moveTo(-w * 10, 0);
      edge->setLineStyle(1);
      edge->setFillStyle(1, 0);
      edge->lineTo(w * 20, 0);
      shape->addEdge(std::move(edge));
      keyframe->setShape(std::move(shape));
    }
  }

  FlaSymbol* scriptSymbol = P::symbol(document, "Equalizer_Actions" + number);
  if (scriptSymbol == nullptr) return true;
  scriptClipId = scriptSymbol->getId();
  if (CPicLayer* layer = P::layer(*scriptSymbol, nullptr)) {
    // The same random step as the SWF actions, written as source text; the two must be changed
    // together.
    if (CPicFrame* keyframe = P::keyframe(*layer, 1)) {
      P::script(*keyframe, {"nextstep = random(100);", "if (Number(nextstep)<50) {",
                            "\ttellTarget(\"../\") {", "\t\tnextFrame();", "\t}", "} else {",
                            "\ttellTarget(\"../\") {", "\t\tprevFrame();", "\t}", "}"});
    }
    if (CPicFrame* keyframe = P::keyframe(*layer, 1)) P::script(*keyframe, {"gotoAndPlay(1);"});
  }

  const uint16_t letter = itemSource->fonts->letterSymbolId(itemSource->font);
  // The letter is looked up before the column symbol is made, so no column is added to the
  // document without one.
  if (letter == 0 || letter == FontManager::kNoFont) return true;
  FlaSymbol* column = P::symbol(document, "Equalizer_FX" + number);
  if (column == nullptr) return true;
  letterClipId = letter;
  effectClipId = column->getId();
  const int32_t y0 = EffectCommon::fontSizePoints(*this) * 20 / 2;
  const int32_t g = barStep * 20;
  if (CPicLayer* bars = P::layer(*column, nullptr)) {
    for (int32_t k = 0; k < barCount; ++k) {
      CPicFrame* keyframe = P::keyframe(*bars, 1);
      if (keyframe == nullptr) break;
      // An FLA keyframe holds its whole content and takes nothing over from the one before, so the
      // bars 0 to k are all repeated. Five bars make 1 + 2 + 3 + 4 + 5 = 15 instances.
      for (int32_t j = 0; j <= k; ++j) {
        CPicSprite& instance = P::instance(*keyframe, barClipId);
        instance.setY(y0 - j * g);
        auto tint = std::make_unique<FlaColorTransform>();
        tint->setTint(barColor(j));
        instance.setColorTransform(std::move(tint));
      }
    }
  }
  if (CPicLayer* letters = P::layer(*column, nullptr)) {
    for (int32_t i = 0; i < barCount; ++i) {
      CPicFrame* keyframe = P::keyframe(*letters, 1);
      if (keyframe == nullptr) break;
      P::instance(*keyframe, letterClipId, "ltr").setY(-i * g);
    }
  }
  if (CPicLayer* scripts = P::layer(*column, nullptr)) {
    // One keyframe across all barCount frames keeps a single running instance of the script clip,
    // as in the SWF.
    if (CPicFrame* keyframe = P::keyframe(*scripts, barCount)) P::instance(*keyframe, scriptClipId);
  }
  return true;
}

}  // namespace quillora
