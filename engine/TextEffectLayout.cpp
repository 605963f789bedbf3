// Letter layout and display orders of TextEffect.
#include <algorithm>
#include <limits>
#include <map>

#include "engine/EffectValueRules.h"
#include "engine/TextEffect.h"
#include "foundation/util/CodePage.h"
#include "foundation/util/Random.h"

namespace quillora {

namespace {

constexpr int32_t kLayoutTwipsPerPixel = 20;

// Twips and frames are summed in 64 bits and saturate at the int32 range, so that a long
// text with wide tracking or a long delay never overflows.
int32_t addFrames(int32_t a, int32_t b) {
  return EffectCommon::saturated(int64_t{a} + b);
}

// The marks the font places in the source's text. No code page has a mark below 0x80: most
// letters are not asked about.
PlacedMarks placedMarks(const LetterLayoutSource& source) {
  PlacedMarks placed;
  if (!source.markOffset) return placed;
  const CodePage& page = codePage();
  std::string cluster;
  for (size_t i = 0; i < source.text.size(); ++i) {
    const auto c = static_cast<uint8_t>(source.text[i]);
    if (c == '\r' || c == '\n') {
      cluster.clear();
    } else if (c >= 0x80 && !cluster.empty() && page.isMark(c)) {
      cluster += static_cast<char>(c);
      if (const std::optional<LetterOffset> offset = source.markOffset(cluster)) {
        placed.resize(source.text.size());
        placed[i] = offset;
      }
    } else {
      cluster.assign(1, static_cast<char>(c));
    }
  }
  return placed;
}

bool isPlaced(const PlacedMarks& marks, size_t i) {
  return i < marks.size() && marks[i].has_value();
}

}  // namespace

void TextEffect::measureLines(const LetterLayoutSource& source, int32_t& x0, int32_t& y0,
                              std::vector<int32_t>& widths) const {
  measureLines(source, placedMarks(source), x0, y0, widths);
}

void TextEffect::measureLines(const LetterLayoutSource& source, const PlacedMarks& marks, int32_t& x0,
                              int32_t& y0, std::vector<int32_t>& widths) const {
  x0 = 0;
  y0 = 0;
  const int64_t trackingTwips = int64_t{source.tracking} * kLayoutTwipsPerPixel;
  const int64_t lineHeight = source.text.empty() ? 0 : int64_t{source.fontSize} * kLayoutTwipsPerPixel;
  int64_t height = lineHeight;
  int64_t width = 0;
  for (size_t i = 0; i < source.text.size(); ++i) {
    const auto c = static_cast<unsigned char>(source.text[i]);
    if (c == '\r' || isPlaced(marks, i)) continue;
    if (c == '\n') {
      if (width > 0) width -= trackingTwips;
      widths.push_back(EffectCommon::saturated(width));
      height = EffectCommon::saturated(height +
                                       (int64_t{source.fontSize} + source.leading) * kLayoutTwipsPerPixel);
      width = 0;
    } else {
      width = EffectCommon::saturated(width + int64_t{source.advanceOf(c)} * kLayoutTwipsPerPixel +
                                      trackingTwips);
    }
  }
  if (width > 0) width -= trackingTwips;
  widths.push_back(EffectCommon::saturated(width));

  // The horizontal offset follows the first line, whatever the later ones measure.
  const int32_t firstWidth = widths.empty() ? 0 : widths.front();
  switch (source.horizontalAlignment) {
    case 1:
      x0 = EffectCommon::saturated(-int64_t{firstWidth >> 1});
      break;
    case 2:
      x0 = EffectCommon::saturated(-int64_t{firstWidth});
      break;
    default:
      x0 = 0;
      break;
  }
  switch (source.verticalAlignment) {
    case 1:
      y0 = EffectCommon::saturated(-(height >> 1));
      break;
    case 2:
      y0 = EffectCommon::saturated(-height);
      break;
    default:
      y0 = 0;
      break;
  }
}

int32_t TextEffect::nextUnitFrame(int32_t unit, int32_t unitFrame, int32_t delay, uint8_t c, int& newlines) {
  // Every byte but a carriage return steps the unit, line feeds included.
  switch (unit) {
    case kLetter:
      return addFrames(unitFrame, delay);
    case kWord:
      return isWhiteSpace(c) ? addFrames(unitFrame, delay) : unitFrame;
    case kLine:
      return c == '\n' ? addFrames(unitFrame, delay) : unitFrame;
    case kParagraph:
      if (c == '\n') {
        ++newlines;
        return unitFrame;
      }
      if (newlines > 1) unitFrame = addFrames(unitFrame, delay);
      newlines = 0;
      return unitFrame;
    case kAll:
      return unitFrame;
    default:
      return addFrames(unitFrame, delay);
  }
}

bool TextEffect::layoutLetters(const LetterLayoutSource& source, LetterLayoutList& letters) {
  lineWidths.clear();
  int32_t x0 = 0;
  int32_t y0 = 0;
  // Found once: the font is asked about each mark.
  const PlacedMarks marks = placedMarks(source);
  measureLines(source, marks, x0, y0, lineWidths);

  const int64_t lineHeight = int64_t{source.fontSize} * kLayoutTwipsPerPixel;
  const int64_t trackingTwips = int64_t{source.tracking} * kLayoutTwipsPerPixel;
  const int32_t delay = unitDelayFrames();
  int32_t x = x0;
  int32_t y = EffectCommon::saturated(y0 + (lineHeight >> 1));
  int32_t unitFrame = 0;
  int newlines = 0;
  int32_t minX = x0;
  int32_t maxX = x0;
  size_t lineIndex = 0;
  // The origin of the last letter that was not a placed mark.
  int32_t letterX = x;

  for (size_t i = 0; i < source.text.size(); ++i) {
    const auto c = static_cast<unsigned char>(source.text[i]);
    if (c == '\r') continue;
    if (c == '\n') {
      ++lineIndex;
      y = EffectCommon::saturated(y + lineHeight + int64_t{source.leading} * kLayoutTwipsPerPixel);
      const int32_t width = lineIndex < lineWidths.size() ? lineWidths[lineIndex] : 0;
      switch (source.horizontalAlignment) {
        case 0:
          x = 0;
          break;
        case 1:
          x = EffectCommon::saturated(-int64_t{width >> 1});
          break;
        case 2:
          x = EffectCommon::saturated(-int64_t{width});
          break;
        default:
          break;
      }
      minX = std::min(minX, x);
      maxX = std::max(maxX, x);
    } else {
      const bool placed = isPlaced(marks, i);
      if (!placed) letterX = x;
      const int64_t half = int64_t{source.advanceOf(c)} * kLayoutTwipsPerPixel / 2;
      const int32_t centre = placed ? EffectCommon::saturated(int64_t{letterX} + marks[i]->x + half)
                                    : EffectCommon::saturated(x + half);
      auto letter = std::make_unique<LetterLayout>();
      letter->unitFrame = unitFrame;
      letter->startFrame = 0;
      letter->x = centre;
      letter->y = placed ? EffectCommon::saturated(int64_t{y} + marks[i]->y) : y;
      letter->textLine =
          static_cast<int32_t>(std::min<size_t>(lineIndex, std::numeric_limits<int32_t>::max()));
      letter->character = c;
      letters.push_back(std::move(letter));
      minX = std::min(minX, centre);
      maxX = std::max(maxX, centre);
      if (!placed) x = EffectCommon::saturated(centre + half + trackingTwips);
    }

    unitFrame = nextUnitFrame(applyUnit, unitFrame, delay, c, newlines);
  }

  // The vertical extent runs from y0 to the centre of the last line.
  textRect = Rect{minX, std::min(y0, y), maxX, std::max(y0, y)};
  return true;
}

bool TextEffect::applyDisplayOrder(LetterLayoutList& letters) const {
  // The distinct unit frames in ascending order are the units; they are also the frames
  // handed out again.
  std::vector<int32_t> keys;
  for (const auto& letter : letters) {
    if (letter) keys.push_back(letter->unitFrame);
  }
  std::sort(keys.begin(), keys.end());
  keys.erase(std::unique(keys.begin(), keys.end()), keys.end());
  const size_t n = keys.size();
  std::vector<int32_t> frames(keys);  // frames[i] = F(U_i); left to right by default

  // Hands the frames, in the given order, alternately to the next unit from the left end
  // and from the right end.
  const auto alternate = [&](bool descending, bool startLeft) {
    size_t left = 0;
    size_t right = n;  // one past the next unit from the right
    bool fromLeft = startLeft;
    for (size_t k = 0; k < n; ++k) {
      const int32_t frame = descending ? keys[n - 1 - k] : keys[k];
      if (fromLeft) {
        frames[left++] = frame;
      } else {
        frames[--right] = frame;
      }
      fromLeft = !fromLeft;
    }
  };

  switch (displayOrder) {
    case kRightToLeft:
      for (size_t i = 0; i < n; ++i) frames[n - 1 - i] = keys[i];
      break;
    case kMiddleIn:
      // Both ends first, the middle last.
      for (size_t i = 0; i < (n + 1) / 2; ++i) frames[i] = keys[i];
      for (size_t i = 0; i < n / 2; ++i) frames[n - 1 - i] = keys[i];
      break;
    case kMiddleOut:
      // The middle first, both ends last.
      for (size_t k = 0; k < (n + 1) / 2; ++k) frames[n / 2 + k] = keys[k];
      for (size_t i = 0; i < n / 2; ++i) frames[i] = frames[n - 1 - i];
      break;
    case kMiddleInLR:
      alternate(false, true);
      break;
    case kMiddleInRL:
      alternate(false, false);
      break;
    case kMiddleOutLR:
      // The smallest frame lands on the last unit assigned, a middle one.
      alternate(true, n % 2 == 0);
      break;
    case kMiddleOutRL:
      alternate(true, n % 2 == 1);
      break;
    case kRandom: {
      std::vector<int32_t> remaining(keys);
      for (size_t i = 0; i < n; ++i) {
        const size_t pick = static_cast<size_t>(nextRandom()) % remaining.size();
        frames[i] = remaining[pick];
        remaining.erase(remaining.begin() + static_cast<std::ptrdiff_t>(pick));
      }
      break;
    }
    default:
      break;
  }

  std::map<int32_t, int32_t> startOf;
  for (size_t i = 0; i < n; ++i) startOf[keys[i]] = frames[i];
  for (auto& letter : letters) {
    if (letter) letter->startFrame = startOf[letter->unitFrame];
  }
  return true;
}

}  // namespace quillora
