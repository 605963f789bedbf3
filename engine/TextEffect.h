#pragma once
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/ItemBuildSource.h"
#include "engine/LetterLayout.h"
#include "engine/LetterLayoutSource.h"
#include "engine/LetterPlacement.h"
#include "engine/Tween.h"
#include "foundation/ui/Rect.h"
#include "foundation/ui/ShownControls.h"
#include "foundation/util/PathString.h"

namespace quillora {

class CPicFrame;
class Control;
class CPicLayer;
class DefineSpriteTag;
class Dialog;
class DropDownList;
struct EffectParameters;
class EditField;
class FlaDocument;
class FlaTimeline;
class GroupBox;
class StaticText;
class SwfFileWriter;
class SwfMatrix;
class TextItem;
class XmlNode;
class XmlWriter;
struct FlaMatrix;

using LetterLayoutList = std::vector<std::unique_ptr<LetterLayout>>;

// Base of every text effect. An effect splits an item's text into units, gives each unit
// a start frame from the unit delay and the display order, and places every letter into
// the item's sprite (SWF) or symbol (FLA) through its virtual operations. An entrance
// effect may own an exit effect that takes the letters over where it leaves them.
//
// The fields are public: effect classes and the engine's drivers read and set them
// directly. The build fields (targets, item sprite, depth counter, frame counts, current
// letter and item) are valid only while one build runs.
class TextEffect {
 public:
  enum ApplyUnit : int32_t { kLetter = 0, kWord = 1, kLine = 2, kParagraph = 3, kAll = 4 };
  enum DisplayOrder : int32_t {
    kLeftToRight = 0,
    kRightToLeft = 1,
    kMiddleIn = 2,
    kMiddleOut = 3,
    kMiddleInLR = 4,
    kMiddleInRL = 5,
    kMiddleOutLR = 6,
    kMiddleOutRL = 7,
    kRandom = 8,
  };
  // Bit of `flags`: the effect always works on the whole text (no Apply To or Display
  // controls); handed on to the exit effect.
  static constexpr int32_t kWholeText = 2;
  static constexpr int32_t kDefaultApplyDelayMs = 500;

  TextEffect();
  // 1 destroy: deletes the placements, the exit effect and the panel controls.
  virtual ~TextEffect();
  TextEffect(const TextEffect&) = delete;
  TextEffect& operator=(const TextEffect&) = delete;

  // The virtual operations, in their fixed order.
  // 2: a new effect of the same class with copySettings from this one.
  virtual std::unique_ptr<TextEffect> clone() const;
  // 3, 4: panel events; true when handled.
  virtual bool onCommand(int controlId, uint32_t message);
  virtual bool onNotify(int controlId, uint32_t notification);
  // 5, 6: build the effect's own symbols before the letters; results are ignored.
  virtual bool prepareFla(TextItem& item, FlaDocument& document);
  virtual bool prepareSwf(TextItem& item, SwfFileWriter& movie, uint16_t& idCounter);
  // 7-14: timing.
  virtual int32_t durationFrames() const;
  virtual int32_t durationMs() const;
  virtual int32_t unitDelayFrames() const;
  virtual int32_t unitDelayMs() const;
  virtual int32_t delayAndDurationFrames() const;
  virtual int32_t delayAndDurationMs() const;
  virtual int32_t totalFrames(const std::string& text, bool withExit) const;
  virtual int32_t totalMs(const std::string& text, bool withExit) const;
  // 15, 16: settings panel.
  virtual void updatePanel();
  virtual bool readPanel();
  // 17, 18: exit animation of one letter from its entrance placement.
  virtual void animateSwfLetterOut(int letterCount, LetterLayout* letter, LetterPlacement* placement,
                                   uint16_t& idCounter, uint16_t& textDepthCounter);
  virtual void animateFlaLetterOut(int letterIndex, LetterLayout* letter, LetterPlacement* placement);
  // 19: the effect's own parameters from another effect of the same class.
  virtual void copyParameters(const TextEffect& other);
  // 20
  virtual void setDefaults();
  // 21, 22: the item's sprite or symbol; its id.
  virtual uint16_t buildSwf(TextItem& item, SwfFileWriter& movie, uint16_t& idCounter,
                            uint16_t& textDepthCounter);
  virtual uint16_t buildFla(TextItem& item, FlaDocument& document);
  // 23: never called.
  virtual void reservedHook(int32_t, int32_t, int32_t, int32_t, int32_t, int32_t, int32_t, int32_t);
  // 24, 25: place one letter; the SWF depth or the FLA layer it went to.
  virtual uint16_t placeSwfLetter(TextItem& item, int letterIndex, uint16_t glyphId, int32_t frame, int32_t x,
                                  int32_t y, SwfFileWriter& movie);
  virtual CPicLayer* placeFlaLetter(TextItem& item, int letterIndex, uint16_t glyphSymbolId, int32_t frame,
                                    int32_t x, int32_t y, FlaTimeline& timeline);
  // 26-30: hooks around the letters.
  virtual void beforeFlaLetters(TextItem& item, LetterLayoutList& letters, FlaTimeline& timeline);
  virtual void beforeSwfLetters(TextItem& item, LetterLayoutList& letters, DefineSpriteTag& sprite);
  virtual void afterFlaLetters(TextItem& item, LetterLayoutList& letters, FlaTimeline& timeline);
  virtual void afterSwfLetters(TextItem& item, LetterLayoutList& letters, DefineSpriteTag& sprite);
  virtual void onFlaNewLine(TextItem& item, LetterLayout& firstLetter, int lineIndex, FlaTimeline& timeline);
  // 31, 32
  virtual bool createPanel(Dialog* parent, int context, const Rect& rect);
  virtual bool destroyPanel();
  // 33, 34: the effect's attributes of its text_fx element.
  virtual bool readXml(const XmlNode& element, const XmlNode& attributes);
  virtual bool writeXml(XmlWriter& out);
  // 35: the effect's own parameters declared as data; null for none. The operations above
  // (timing, panel, XML, copies, defaults and the Fx Out command) work from it unless a
  // class overrides them.
  virtual const EffectParameters* parameters() const;

  // The text_fx element: name, alias of a saved variant, version, the effect's own
  // attributes (writeXml) and the exit effect's element inside it.
  bool writeTextFxXml(XmlWriter& out);
  // That element as text: what the effect stores, to tell a changed effect from one only looked at.
  std::string textFxText();
  // Each writer closes the previous value's quote and leaves its own last value's open.
  void writeApplyXml(XmlWriter& out) const;
  void writeDisplayXml(XmlWriter& out) const;
  // A missing attribute or an unknown word keeps the current value.
  void readApplyXml(const XmlNode& attributes);
  void readDisplayXml(const XmlNode& attributes);
  // readXml with the element's attributes, then the first child as the exit effect.
  bool readTextFxXml(const XmlNode& element);

  // Generic settings panel. x and y are where the next row goes; each add moves y below
  // its row.
  void showPanel(Dialog* parent, int context, const Rect& rect);
  void hidePanel();
  bool addApplyControls(Dialog* parent, int context, int& x, int& y, bool withDelay);
  bool removeApplyControls();
  void showApplySettings();
  void readApplySettings();
  bool addDisplayControls(Dialog* parent, int context, int& x, int& y);
  bool removeDisplayControls();
  void showDisplaySettings();
  void readDisplaySettings();
  bool addOutEffectControls(Dialog* parent, int context, int& x, int& y);
  bool removeOutEffectControls();
  void showOutEffectSettings();
  void readOutEffectPanel();
  // The exit effect := a clone of the exit prototype selected in the Fx Out list.
  void replaceOutEffect();
  // A selection change in the Fx Out list (message: the command's first parameter).
  bool onOutEffectCommand(int controlId, uint32_t message);

  // Names and settings.
  void setName(const std::string& text, bool alsoAlias);
  void setAlias(const std::string& text) { alias = text; }
  void setSourcePath(const PathString& path) { sourcePath = path; }
  const std::string& extraText() const { return extraGlyphText; }
  // Apply unit letter, left to right, 500 ms, then setDefaults.
  void resetToDefaults();
  // Whether the text ends invisible: the effect's own flag or its exit effect's.
  bool endsHidden() const;
  // Generic settings and a clone of other's exit effect (when it has one), then
  // copyParameters. Nothing for null.
  void copySettings(const TextEffect* other);
  void clearPlacements();
  static void deleteLetterLayouts(LetterLayoutList& letters) { letters.clear(); }

  // Timing. Milliseconds to frames in the frame rate of the running build (the FLA
  // target first, then the SWF target), after it in the rate of the last build; 0 before
  // any build and for negative values.
  // It gives at most mostFrames(): no sprite or timeline holds more than 65535 frames,
  // and the builders loop over what it gives. A time of more frames than a sprite or
  // timeline holds, asked by a SWF or FLA build, marks the build as cut
  // (buildFramesRanOut). The tests of the longest clips lower the bound (setMostFrames, 0
  // restores it), so that every effect builds its longest clip quickly; work that grows
  // with anything but the frames still shows there.
  int32_t msToFrames(int64_t ms) const;
  static constexpr int32_t kMostFrames = 65535;
  static int32_t mostFrames();
  static void setMostFrames(int32_t frames);
  // Units of a text for an apply unit (0 for an unknown unit).
  static int32_t unitCount(const std::string& text, int32_t applyUnit);
  // Blank, tab, line feed, vertical tab, form feed, carriage return: what separates words.
  static bool isWhiteSpace(uint8_t c);

  // Letter layout and display orders.
  void measureLines(const LetterLayoutSource& source, int32_t& x0, int32_t& y0,
                    std::vector<int32_t>& widths) const;
  // The same, with the source's placed marks found already.
  void measureLines(const LetterLayoutSource& source, const PlacedMarks& marks, int32_t& x0, int32_t& y0,
                    std::vector<int32_t>& widths) const;
  bool layoutLetters(const LetterLayoutSource& source, LetterLayoutList& letters);
  bool applyDisplayOrder(LetterLayoutList& letters) const;

  // Step of the unit start frame after byte c of a text, as the letter layout takes it
  // (newlines carries the paragraph count from byte to byte).
  static int32_t nextUnitFrame(int32_t unit, int32_t unitFrame, int32_t delay, uint8_t c, int& newlines);

  // SWF build. buildSwfItem is the entry point of the item build: it sets up timing, lets
  // the effect prepare its symbols and runs buildSwf; the source stays borrowed for the
  // duration of the call.
  uint16_t buildSwfItem(TextItem& item, const ItemBuildSource& source, SwfFileWriter& movie,
                        uint16_t& idCounter, uint16_t& textDepthCounter);
  // The next count depths of the item sprite: the first of them, or 0 when fewer are left
  // (a sprite's depths end at 65535), which marks the build as cut (depthsRanOut).
  uint16_t takeDepths(int count = 1);
  // Whether this build or its exit effect's left a letter out for want of a depth.
  bool swfDepthsRanOut() const;
  // Whether this build (SWF or FLA) or its exit effect's needed more frames than a sprite
  // or timeline holds: a time msToFrames cut to the bound, or (SWF) a tag its item sprite
  // had no frame for.
  bool buildFramesRanOut() const;
  // The item sprite as the build leaves it: its loop actions, then handed to the movie
  // (noting whether it ran out of frames). The sprite's id.
  uint16_t addSwfItemSprite(TextItem& item, std::unique_ptr<DefineSpriteTag> sprite, SwfFileWriter& movie);
  // A letter as an instance of the letter clip whose text field shows dummyletter; the
  // variable is on the instance itself or on its child named ltr.
  uint16_t placeSwfLetterInClip(TextItem& item, int letterIndex, int32_t frame, int32_t x, int32_t y,
                                SwfFileWriter& movie, bool variableOnInstance);
  // The same for clips that show several copies of the letter: the variable is set in each
  // named child of the instance, in the order given ("" names the instance itself).
  uint16_t placeSwfLetterInClip(TextItem& item, int letterIndex, int32_t frame, int32_t x, int32_t y,
                                SwfFileWriter& movie, const std::vector<std::string>& children);
  // Integers a letter's placement also sets on its instance, by name.
  using ClipIntegers = std::vector<std::pair<std::string, int32_t>>;
  // The same with those integers set after the letter, in the same script; the instance
  // stands at instanceX, the placement the exit reads keeps the letter's x.
  uint16_t placeSwfLetterInClip(TextItem& item, int letterIndex, int32_t frame, int32_t x, int32_t y,
                                SwfFileWriter& movie, const std::vector<std::string>& children,
                                const ClipIntegers& integers, int32_t instanceX);
  // Re-creates the letter at its depth as an instance of the effect clip for the effect's
  // length; nothing without letter or placement.
  void placeSwfLetterClip(int nameIndex, const LetterLayout* letter, const LetterPlacement* placement);
  // Hands the placed letters to the exit effect, which animates them in the same sprite.
  void buildSwfOutEffect(TextItem& item, LetterLayoutList& letters, SwfFileWriter& movie, uint16_t& idCounter,
                         uint16_t& textDepthCounter);
  // Gives each letter the frame its exit unit starts at, counted from start.
  void assignExitUnitFrames(const std::string& text, LetterLayoutList& letters, int32_t start);
  // Run on the exit effect: the letters leave from the sprite's frame start on.
  void buildSwfOutLetters(TextItem& item, LetterLayoutList& letters,
                          std::map<uint16_t, std::unique_ptr<LetterPlacement>>& placements, int32_t start,
                          SwfFileWriter& movie, uint16_t& idCounter, uint16_t& textDepthCounter);
  // Stop, repeat a number of times or loop, after the item and its exit.
  void writeSwfLoopActions(TextItem& item, DefineSpriteTag& sprite);
  // Whole-text effects: one sprite of glyph letters per text line, handed to the movie;
  // their ids are appended to spriteIds. Each line is centred on its sprite's origin; its
  // glyphs stand glyphShiftY twips higher than the letters' own y.
  void buildSwfLineSprites(TextItem& item, uint16_t& idCounter, LetterLayoutList& letters,
                           std::vector<uint16_t>& spriteIds, int32_t glyphShiftY = 0);
  // The width of the letter's own text line, twips (0 outside the widths).
  int32_t lineWidthOf(const LetterLayout& letter) const;
  // The widths of the lines the line builders make of the letters, in their order: lines
  // without letters make none.
  std::vector<int32_t> lineSpriteWidths(const LetterLayoutList& letters) const;

  // FLA build: the twin of the SWF build, into a document symbol named after the item.
  uint16_t buildFlaItem(TextItem& item, const ItemBuildSource& source, FlaDocument& document);
  // The end of a build: no pointer into the caller's source, movie or document stays, in
  // this effect or its exit effect; lengths asked later use the build's frame rate.
  void releaseBuildTargets(double frameRate);
  // A letter as a named instance of the letter clip on a layer of its own.
  CPicLayer* placeFlaLetterInClip(int letterIndex, int32_t frame, int32_t x, int32_t y, FlaTimeline& timeline,
                                  bool variableOnInstance);
  // The same with a script line for each named child, in the order given.
  CPicLayer* placeFlaLetterInClip(int letterIndex, int32_t frame, int32_t x, int32_t y, FlaTimeline& timeline,
                                  const std::vector<std::string>& children);
  // The same with a line "name.variable = value;" per integer after them; the instance
  // stands at instanceX.
  CPicLayer* placeFlaLetterInClip(int letterIndex, int32_t frame, int32_t x, int32_t y, FlaTimeline& timeline,
                                  const std::vector<std::string>& children, const ClipIntegers& integers,
                                  int32_t instanceX);
  // Re-creates the letter on its layer as an instance of the effect clip for the effect's
  // length; nothing without letter, layer or placement.
  void placeFlaLetterClip(int nameIndex, const LetterLayout* letter, const LetterPlacement* placement);
  // Appends the script line that sets path.name (name alone for an empty path) to the
  // one-character string of the character.
  static void addFlaSetVariable(CPicFrame& keyframe, const std::string& path, const std::string& name,
                                uint8_t character);
  void buildFlaOutEffect(TextItem& item, LetterLayoutList& letters);
  // Run on the exit effect: the letters leave on their own layers, counted from 0.
  void buildFlaOutLetters(TextItem& item, LetterLayoutList& letters,
                          std::map<CPicLayer*, std::unique_ptr<LetterPlacement>>& placements,
                          FlaDocument& document);
  void writeFlaLoopActions(TextItem& item, FlaTimeline& timeline);
  // Whole-text effects: one symbol of glyph instances per text line; their ids are
  // appended to symbolIds.
  void buildFlaLineSymbols(TextItem& item, FlaDocument& document, LetterLayoutList& letters,
                           std::vector<uint16_t>& symbolIds);

  // Tweens and matrices (no state of the effect is used).
  static void writeSwfTween(DefineSpriteTag& sprite, const Tween& tween, uint16_t depth, int32_t& frame,
                            int32_t count, int32_t ease);
  static std::unique_ptr<SwfMatrix> makeSwfMatrix(int32_t x, int32_t y, double scaleX, double scaleY,
                                                  double angle0, double angle1);
  static std::unique_ptr<FlaMatrix> makeFlaMatrix(int32_t x, int32_t y, double scaleX, double scaleY,
                                                  double angle0, double angle1);

  // One entry per letter placed by the FLA build, by layer; read by the exit effect.
  std::map<CPicLayer*, std::unique_ptr<LetterPlacement>> flaPlacements;
  // One entry per letter placed by the SWF build, by depth; read by the exit effect and
  // the loop actions.
  std::map<uint16_t, std::unique_ptr<LetterPlacement>> swfPlacements;
  // The panel shows the Delay controls.
  bool delayShown = false;
  // The "Fx Out" effect.
  std::unique_ptr<TextEffect> outEffect;
  // Targets of the running build: exactly one is set during a build, none after it (the
  // movie or document may be gone by then).
  FlaDocument* flaTarget = nullptr;
  SwfFileWriter* swfTarget = nullptr;
  // Frame rate of the last finished build; lengths asked after it use it.
  double lastFrameRate = 0.0;
  DefineSpriteTag* itemSprite = nullptr;
  // Last depth used inside the item sprite.
  uint16_t depthCounter = 0;
  // A letter of the build found no depth left in its sprite and was left out: the movie
  // would be cut, so the export refuses it.
  bool depthsRanOut = false;
  // A time or a tag of the build needed more frames than a sprite or timeline holds: the
  // export refuses the item as it does one that ran out of depths.
  mutable bool framesRanOut = false;
  int32_t applyUnit = kLetter;
  int32_t displayOrder = kLeftToRight;
  int32_t applyDelayMs = kDefaultApplyDelayMs;
  int32_t flags = 0;
  // Frames of the item's own animation (with its extra duration) and of the exit effect.
  int32_t itemFrames = 0;
  int32_t outFrames = 0;
  // Laid-out text, twips; copied to the exit effect.
  Rect textRect;
  std::string name = "None";
  // Built-in effect a saved variant derives from; prototypes carry their own name.
  std::string alias;
  // Characters the effect needs as glyphs besides the text.
  std::string extraGlyphText;
  PathString sourcePath;

  // Generic panel controls, made by the panel helpers while the panel exists.
  std::unique_ptr<StaticText> applyLabel;
  std::unique_ptr<DropDownList> applyList;
  std::unique_ptr<StaticText> delayLabel;
  std::unique_ptr<StaticText> secondsLabel;
  std::unique_ptr<EditField> delayEdit;
  std::unique_ptr<StaticText> displayLabel;
  std::unique_ptr<DropDownList> displayList;
  std::unique_ptr<GroupBox> removeGroup;
  std::unique_ptr<StaticText> outLabel;
  std::unique_ptr<DropDownList> outList;
  // The controls of the effect's own rows (EffectParameters), in the order made.
  std::vector<std::unique_ptr<Control>> ownControls;
  // What the panel's controls showed of the settings: reading the panel takes only what the
  // person changed since, so a value shown rounded, or one only a file can hold (a negative
  // distance), is kept as it is however often the panel is shown and read.
  ShownControls panelShown;
  // The own control with the id; null when there is none.
  Control* ownControl(int id) const;
  // Whether the own control with the id is shown and the person changed it since the panel
  // showed the settings.
  bool ownControlChanged(int id) const;
  // The same as a control of the kind; null when it is of another.
  template <class Kind>
  Kind* ownControlOf(int id) const {
    return dynamic_cast<Kind*>(ownControl(id));
  }
  Dialog* panelParent = nullptr;
  int panelContext = 0;
  // After the Fx Out controls are made, left and top hold where the exit panel goes.
  Rect panelRect;

  // Width of every text line, twips.
  std::vector<int32_t> lineWidths;
  // Added to the generic control ids 5900..5906.
  int32_t controlIdBase = 0;
  // The font manager's letter clip: the text field showing the variable dummyletter;
  // recorded as the id of the letter placements.
  uint16_t letterClipId = 0;
  // The effect's own animated clip around the letter clip (SWF character or FLA symbol).
  uint16_t effectClipId = 0;
  // Letters are instances of the effect clip instead of glyph text; handed on to the
  // exit effect.
  bool usesLetterClip = false;
  uint16_t versionMajor = 1;
  uint16_t versionMinor = 0;
  // The effect leaves the letters invisible at its end.
  bool hidesAtEnd = false;
  bool hasAlias = false;
  // Code of the letter being placed: one byte, or for SWF 6 and later its UTF-8 form
  // packed high byte first.
  uint16_t currentLetter = 0;
  // The same letter as its code-page byte: what the letter scripts push.
  uint8_t currentCharacter = 0;
  // Item whose letters the exit effect is animating; borrowed.
  TextItem* currentItem = nullptr;
  // What the running build reads of its item; borrowed, set by the build entry points.
  const ItemBuildSource* itemSource = nullptr;
};

}  // namespace quillora
