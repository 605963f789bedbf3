/*
 * Carries the behaviour that text effects share when their class overrides nothing: delegation to
 * a parameter description, lengths in frames and milliseconds, copying of settings and the
 * counting of text units. Panel, XML, defaults and duration calls ask parameters() and fall back
 * to a harmless result when it is null, as it is here. The total lengths combine unitCount with
 * the virtual delay and duration, so an override of either one changes the totals too. Frame
 * lengths depend on the frame rate of the build target, or of the last build once the targets are
 * cleared.
 */
#include "engine/TextEffect.h"

#include <algorithm>
#include <atomic>
#include <limits>

#include "engine/EffectParameters.h"
#include "fla/FlaDocument.h"
#include "foundation/ui/Control.h"
#include "foundation/ui/DropDownList.h"
#include "foundation/ui/EditField.h"
#include "foundation/ui/GroupBox.h"
#include "foundation/ui/StaticText.h"
#include "swf/SwfFileWriter.h"

namespace quillora {

namespace {

constexpr int64_t kIntMax = std::numeric_limits<int32_t>::max();
// Shared by all effects of the process. Relaxed access is enough because no other data is
// published through this number.
std::atomic<int32_t> mostFramesNow{TextEffect::kMostFrames};

// Frame and millisecond sums saturate instead of overflowing; a length is never below 0.
int32_t clampLength(int64_t value) {
  return static_cast<int32_t>(std::clamp<int64_t>(value, 0, kIntMax));
}

}  // namespace

// Virtual calls do not reach a derived class from here, so its own defaults are not in place until
// its constructor or a later resetToDefaults sets them.
TextEffect::TextEffect() {
  // Inside the base constructor this reaches the base's own (empty) setDefaults.
  setDefaults();
}

TextEffect::~TextEffect() {
  clearPlacements();
}

std::unique_ptr<TextEffect> TextEffect::clone() const {
  // This makes a plain TextEffect whatever the dynamic type is, so a derived class must override
  // clone to keep its type when copied, also as an exit effect in copySettings.
  auto copy = std::make_unique<TextEffect>();
  copy->copySettings(this);
  return copy;
}

bool TextEffect::onCommand(int controlId, uint32_t message) {
  const EffectParameters* own = parameters();
  return own != nullptr && own->hasOutControls() && onOutEffectCommand(controlId, message);
}
bool TextEffect::onNotify(int, uint32_t) {
  return false;
}
bool TextEffect::prepareFla(TextItem&, FlaDocument&) {
  return true;
}
bool TextEffect::prepareSwf(TextItem&, SwfFileWriter&, uint16_t&) {
  return true;
}
int32_t TextEffect::durationFrames() const {
  const EffectParameters* own = parameters();
  return own != nullptr ? own->durationFrames(*this) : 0;
}
int32_t TextEffect::durationMs() const {
  const EffectParameters* own = parameters();
  return own != nullptr ? own->durationMs(*this) : 0;
}
int32_t TextEffect::unitDelayFrames() const {
  return msToFrames(applyDelayMs);
}
int32_t TextEffect::unitDelayMs() const {
  return applyDelayMs;
}

int32_t TextEffect::delayAndDurationFrames() const {
  // The sum is made in 64 bits, so two large int32 values cannot overflow before the clamp.
  return clampLength(int64_t{unitDelayFrames()} + durationFrames());
}

int32_t TextEffect::delayAndDurationMs() const {
  return clampLength(int64_t{unitDelayMs()} + durationMs());
}

int32_t TextEffect::totalFrames(const std::string& text, bool withExit) const {
  // The exit effect is asked without its own exit, so a chain of exits adds only the first one.
  const int64_t exitPart = withExit && outEffect ? int64_t{outEffect->totalFrames(text, false)} : 0;
  // The first unit starts without a delay, so n units wait n - 1 times. Three letters with a delay
  // of 12 frames and a duration of 10 take 2 * 12 + 10 = 34 frames. An empty text takes no steps
  // but still the duration.
  const int64_t steps = std::max<int64_t>(int64_t{unitCount(text, applyUnit)} - 1, 0);
  // A negative delay or duration (an effect's own arithmetic) counts as none.
  const int64_t delay = std::max<int64_t>(unitDelayFrames(), 0);
  const int64_t duration = std::max<int64_t>(durationFrames(), 0);
  // The product of two int32 values fits 64 bits; bounding it first keeps the whole sum far from
  // overflow.
  return clampLength(std::max<int64_t>(exitPart, 0) + std::min(steps * delay, kIntMax) + duration);
}

// Adds up unrounded milliseconds, whereas totalFrames multiplies a delay already rounded to
// frames, so the two can drift apart. At 24 frames per second a 30 ms delay is 1 frame: ten steps
// are 10 frames there, but their 300 ms here would convert to 7.
int32_t TextEffect::totalMs(const std::string& text, bool withExit) const {
  const int64_t exitPart = withExit && outEffect ? int64_t{outEffect->totalMs(text, false)} : 0;
  const int64_t steps = std::max<int64_t>(int64_t{unitCount(text, applyUnit)} - 1, 0);
  const int64_t delay = std::max<int64_t>(unitDelayMs(), 0);
  const int64_t duration = std::max<int64_t>(durationMs(), 0);
  return clampLength(std::max<int64_t>(exitPart, 0) + std::min(steps * delay, kIntMax) + duration);
}

void TextEffect::updatePanel() {
  if (const EffectParameters* own = parameters()) own->updatePanel(*this);
}
bool TextEffect::readPanel() {
  const EffectParameters* own = parameters();
  // No parameters means nothing to read, which counts as success; the panel and XML operations
  // below do the same.
  return own == nullptr || own->readPanel(*this);
}
void TextEffect::animateSwfLetterOut(int, LetterLayout*, LetterPlacement*, uint16_t&, uint16_t&) {}
void TextEffect::animateFlaLetterOut(int, LetterLayout*, LetterPlacement*) {}
void TextEffect::copyParameters(const TextEffect& other) {
  if (const EffectParameters* own = parameters()) own->copyParameters(*this, other);
}
void TextEffect::setDefaults() {
  if (const EffectParameters* own = parameters()) own->setDefaults(*this);
}

void TextEffect::reservedHook(int32_t, int32_t, int32_t, int32_t, int32_t, int32_t, int32_t, int32_t) {}

void TextEffect::beforeFlaLetters(TextItem&, LetterLayoutList&, FlaTimeline&) {}
void TextEffect::beforeSwfLetters(TextItem&, LetterLayoutList&, DefineSpriteTag&) {}
void TextEffect::afterFlaLetters(TextItem&, LetterLayoutList&, FlaTimeline&) {}
void TextEffect::afterSwfLetters(TextItem&, LetterLayoutList&, DefineSpriteTag&) {}
void TextEffect::onFlaNewLine(TextItem&, LetterLayout&, int, FlaTimeline&) {}
bool TextEffect::createPanel(Dialog* parent, int context, const Rect& rect) {
  const EffectParameters* own = parameters();
  return own == nullptr || own->createPanel(*this, parent, context, rect);
}
bool TextEffect::destroyPanel() {
  const EffectParameters* own = parameters();
  return own == nullptr || own->destroyPanel(*this);
}
bool TextEffect::readXml(const XmlNode&, const XmlNode& attributes) {
  const EffectParameters* own = parameters();
  return own == nullptr || own->readXml(*this, attributes);
}
bool TextEffect::writeXml(XmlWriter& out) {
  const EffectParameters* own = parameters();
  return own == nullptr || own->writeXml(*this, out);
}
const EffectParameters* TextEffect::parameters() const {
  return nullptr;
}

// The pointer stays owned by ownControls and is good only until that list drops the control. With
// duplicate ids the first one made wins.
Control* TextEffect::ownControl(int id) const {
  for (const auto& control : ownControls) {
    if (control->id() == id) return control.get();
  }
  return nullptr;
}

bool TextEffect::ownControlChanged(int id) const {
  const Control* control = ownControl(id);
  return control != nullptr && panelShown.changed(*control);
}

void TextEffect::setName(const std::string& text, bool alsoAlias) {
  name = text;
  if (alsoAlias) alias = text;
}

// Names, flags and the exit effect are left as they are.
void TextEffect::resetToDefaults() {
  applyUnit = kLetter;
  displayOrder = kLeftToRight;
  applyDelayMs = kDefaultApplyDelayMs;
  setDefaults();
}

bool TextEffect::endsHidden() const {
  // An entrance that takes its letters off leaves nothing for an exit to show.
  return hidesAtEnd || (outEffect && outEffect->hidesAtEnd);
}

void TextEffect::copySettings(const TextEffect* other) {
  // Copying from itself would needlessly replace the exit effect with its clone, invalidating
  // pointers to the old one.
  if (other == nullptr || other == this) return;
  versionMajor = other->versionMajor;
  versionMinor = other->versionMinor;
  sourcePath = other->sourcePath;
  alias = other->alias;
  name = other->name;
  hasAlias = other->hasAlias;
  applyDelayMs = other->applyDelayMs;
  applyUnit = other->applyUnit;
  displayOrder = other->displayOrder;
  // Without an exit effect on the other side the own one stays.
  if (other->outEffect) outEffect = other->outEffect->clone();
  // Runs after the generic settings, so a class's own copy sees them already in place. Build
  // state, flags and panel controls are not copied.
  copyParameters(*other);
}

void TextEffect::clearPlacements() {
  flaPlacements.clear();
  swfPlacements.clear();
}

int32_t TextEffect::msToFrames(int64_t ms) const {
  // A negative time is no time: taken as unsigned it would become weeks of frames.
  if (ms <= 0) return 0;
  double rate;
  if (flaTarget != nullptr) {
    rate = flaTarget->frameRate();
  } else if (swfTarget != nullptr) {
    rate = swfTarget->frameRate();
  } else if (lastFrameRate > 0.0) {
    rate = lastFrameRate;
  } else {
    return 0;
  }
  // Adding 0.5 before the cast rounds to the nearest frame: 500 ms at 24 per second gives 12.5, so
  // 12. A short positive time can still give 0, as 30 ms at 12 per second gives 0.86.
  const double frames = static_cast<double>(std::min<int64_t>(ms, 0xFFFFFFFF)) * 0.001 * rate + 0.5;
  if (!(frames > 0.0)) return 0;  // also a NaN rate
  // The builders loop over what this gives: a longer time would only make work that the
  // movie drops. A build that asks for more than a sprite or timeline holds would be cut.
  if (frames >= kMostFrames + 1.0 && (swfTarget != nullptr || flaTarget != nullptr)) framesRanOut = true;
  // A bound lowered by setMostFrames shortens the result without marking the build as cut, since
  // the test above uses kMostFrames.
  const int32_t most = mostFrames();
  // Compared as doubles before the cast, because converting a value outside the int32 range is
  // undefined.
  if (frames >= static_cast<double>(most)) return most;
  return static_cast<int32_t>(frames);
}

int32_t TextEffect::mostFrames() {
  return mostFramesNow.load(std::memory_order_relaxed);
}

void TextEffect::setMostFrames(int32_t frames) {
  mostFramesNow.store(frames > 0 ? std::min(frames, kMostFrames) : kMostFrames, std::memory_order_relaxed);
}

bool TextEffect::isWhiteSpace(uint8_t c) {
  // The single-byte white space of the C locale, whatever locale the toolkit installed.
  return c == ' ' || (c >= '\t' && c <= '\r');
}

int32_t TextEffect::unitCount(const std::string& text, int32_t unit) {
  const auto isBlank = [](unsigned char c) { return isWhiteSpace(c); };
  int64_t units = 0;
  switch (unit) {
    case kLetter:
      // Counts bytes, with blanks and line breaks included.
      units = static_cast<int64_t>(text.size());
      break;
    case kWord:
      units = 1;
      for (unsigned char c : text) {
        // Each blank starts a unit, so a run of them makes empty ones: two blanks between two
        // words give 3 units. The carriage return is skipped so that a CR LF pair counts once.
        if (c != '\r' && isBlank(c)) ++units;
      }
      break;
    case kLine:
      // A trailing newline opens one more line, and an empty text is one line.
      units = 1 + std::count(text.begin(), text.end(), '\n');
      break;
    case kParagraph: {
      // Steps exactly like the letter layout's paragraph stepping.
      units = 1;
      int newlines = 0;
      for (unsigned char c : text) {
        if (c == '\r') continue;
        if (c == '\n') {
          ++newlines;
        } else {
          // The unit is counted at the first character after two or more newlines, so trailing
          // newlines add none. "a\n\nb" gives 2 and "a\nb" gives 1; a blank between the newlines
          // resets the run.
          if (newlines > 1) ++units;
          newlines = 0;
        }
      }
      break;
    }
    case kAll:
      units = text.empty() ? 0 : 1;
      break;
    default:
      units = 0;
      break;
  }
  return static_cast<int32_t>(std::min(units, kIntMax));
}

}  // namespace quillora
