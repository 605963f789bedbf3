/*
 * Turns the traits and step table of a subclass into parameters, a panel, lengths and clips. The
 * constructor builds the parameter description once, and resetting to defaults then fills the
 * fields from it. Both builds gather the measures, ask plan() for the steps and pass them to
 * StepTable, so SWF and FLA share one table.
 */
#include "effects/bounce_motion_stretch/StepTableEffect.h"

#include <algorithm>
#include <limits>

#include "effects/exit_entrance/NoneOutEffect.h"
#include "fla/FlaDocument.h"
#include "foundation/ui/EditField.h"
#include "swf/SwfFileWriter.h"

namespace quillora {

namespace {

// Lengths are computed in 64 bits and clamped here: 16 * 200,000,000 would exceed the 32-bit
// maximum and comes back as 2,147,483,647.
int32_t saturated(int64_t value) {
  return static_cast<int32_t>(std::clamp<int64_t>(value, 0, std::numeric_limits<int32_t>::max()));
}

}  // namespace

EffectParameters StepTableEffect::describe(const Traits& traits) {
  EffectParameters own{};
  own.list[0] = {.xml = traits.fadeSpeedKey ? "fade_speed" : "speed",
                 .field = ownField(&StepTableEffect::speedMs),
                 .defaultValue = static_cast<double>(traits.defaultSpeedMs),
                 .low = 0,
                 .seconds = true};
  // The distance is set and copied in every class; only those with a key keep and show it.
  own.list[1] = {.xml = traits.distanceKey,
                 .field = ownField(&StepTableEffect::distance),
                 .defaultValue = static_cast<double>(traits.defaultDistance),
                 .low = -static_cast<double>(traits.maxDistance),
                 .high = static_cast<double>(traits.maxDistance)};
  own.panel.rows[0] = cells::speedRow(0, traits.speedFiltered);
  own.panel.outGap = 16;
  if (traits.distanceKey != nullptr) {
    own.panel.rows[1].cells[0] = cells::label(6003, traits.distanceLabelWidth, traits.distanceLabel);
    own.panel.rows[1].cells[1] =
        cells::edit(6004, traits.distanceEditWidth, 1, traits.speedFiltered ? EditField::kDigits : 0);
    own.panel.outGap = 8;
  }
  own.defaults = {.applyUnit = traits.defaultApplyUnit,
                  .applyDelayMs = traits.defaultDelayMs,
                  .exitEffect = NoneOutEffect::make};
  own.copy = CopyFrom::kSameClass;
  return own;
}

// While this runs, a virtual call still reaches this class's parameters(), so a subclass that
// overrides it must call resetToDefaults() again in its own constructor.
StepTableEffect::StepTableEffect(const Traits& traits) : traits_(traits), parameters_(describe(traits)) {
  setName(traits.name, true);
  usesLetterClip = true;
  resetToDefaults();
}

StepTableEffect::~StepTableEffect() = default;

StepMeasures StepTableEffect::measures(int32_t stageWidth, int32_t stageHeight) const {
  StepMeasures m;
  m.n = msToFrames(speedMs);
  m.fontSize = EffectCommon::fontSizePoints(*this) * 20;
  m.stageHeight = stageHeight;
  m.stageWidth = stageWidth;
  // Without an item to read from, the colour keeps the default of StepMeasures.
  if (itemSource != nullptr) m.textColor = itemSource->font.color;
  return m;
}

bool StepTableEffect::prepareSwf(TextItem&, SwfFileWriter& movie, uint16_t& idCounter) {
  EffectCommon::SwfEffectClip clip;
  // A clip that can't be started is skipped and still reported as success.
  if (!clip.begin(*this, movie, idCounter)) return true;
  StepTable::buildSwf(plan(measures(movie.stageWidth(), movie.stageHeight())), clip, movie);
  return true;
}

bool StepTableEffect::prepareFla(TextItem&, FlaDocument& document) {
  const StepPlan steps = plan(measures(document.getWidth(1), document.getHeight(1)));
  EffectCommon::FlaEffectClip clip;
  // The table may ask for an empty layer first: the clip then starts with no layer data, and the
  // first real layer follows only if that start succeeded.
  if (steps.flaEmptyLayerFirst) {
    if (clip.begin(*this, document, traits_.flaStem, nullptr)) clip.addLayer(steps.firstFlaLayer());
  } else {
    clip.begin(*this, document, traits_.flaStem, steps.firstFlaLayer());
  }
  StepTable::buildFla(steps, clip);
  return true;
}

int32_t StepTableEffect::durationFrames() const {
  const int32_t n = msToFrames(speedMs);
  if (traits_.durationFrames != nullptr) return saturated(traits_.durationFrames(n));
  // Only n is filled in here, so a plan whose traits give no frame function must not let its frame
  // count depend on font size or stage.
  StepMeasures m;
  m.n = n;
  return plan(m).swfFrames();
}

int32_t StepTableEffect::durationMs() const {
  // Unlike the frame function, this one has no fallback for null, so every class must supply it.
  return saturated(traits_.durationMs(speedMs));
}

const EffectParameters* StepTableEffect::parameters() const {
  return &parameters_;
}

}  // namespace quillora
