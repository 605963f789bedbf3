#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/TextEffect.h"

namespace quillora {

class CPicSprite;
class SwfTag;
class PlaceObject2Tag;
class CheckBox;
class ColorButton;
class EditField;
class StaticText;

// Bodies that most effect classes share for their panel, XML, timing and letter
// operations. An effect calls them from its overrides with the fields they work on: the
// speed (ms) is every effect's first own parameter, the second parameter follows it.
class EffectCommon {
 public:
  // Ids of the effect-specific controls; they do not add the control-id base.
  static constexpr int kSpeedLabelId = 6000;
  static constexpr int kSpeedEditId = 6001;
  static constexpr int kSecondLabelId = 6003;

  EffectCommon() = delete;

  // The "Speed:" row an effect keeps among its own controls.
  struct SpeedRow {
    SpeedRow();
    ~SpeedRow();
    std::unique_ptr<StaticText> label;
    std::unique_ptr<EditField> edit;
    std::unique_ptr<StaticText> seconds;
    void destroy();
  };
  // A second row: a label and a colour button or an edit.
  struct ColorRow {
    ColorRow();
    ~ColorRow();
    std::unique_ptr<StaticText> label;
    std::unique_ptr<ColorButton> button;
    void destroy();
  };
  struct ValueRow {
    ValueRow();
    ~ValueRow();
    std::unique_ptr<StaticText> label;
    std::unique_ptr<EditField> edit;
    void destroy();
  };

  // The Fx Out selection handler; whether it handled the command.
  static bool onCommand(TextEffect& effect, int controlId, uint32_t message);

  // Frames (f = msToFrames(speed)).
  static int32_t durationFramesFromSpeed(const TextEffect& effect, int32_t speed);
  static int32_t durationFramesTwiceSpeed(const TextEffect& effect, int32_t speed);
  static int32_t durationFramesFiveTimesSpeed(const TextEffect& effect, int32_t speed);
  static int32_t durationFramesThriceSpeed(const TextEffect& effect, int32_t speed);
  static int32_t durationFramesStairs(const TextEffect& effect, int32_t speed);
  static int32_t durationFramesFixed34() { return 34; }
  static int32_t durationFramesOne() { return 1; }

  // Milliseconds.
  static int32_t durationMsFromSpeed(int32_t speed) { return speed; }
  static int32_t durationMsTwiceSpeed(int32_t speed) { return times(speed, 2); }
  static int32_t durationMsThriceSpeed(int32_t speed) { return times(speed, 3); }
  static int32_t durationMsFiveTimesSpeed(int32_t speed) { return times(speed, 5); }
  static int32_t durationMsSprint(int32_t speed, int32_t second);
  static int32_t durationMsStairs(int32_t speed);
  static int32_t durationMsFixed3000() { return 3000; }
  static int32_t durationMsFixed1000() { return 1000; }

  // Speeds in the panel: seconds with 2 decimals; read back as seconds x 1000 toward zero,
  // within 0..INT32_MAX (an empty edit gives 0).
  static void showSeconds(EditField* edit, int32_t ms);
  static int32_t readSeconds(const EditField* edit);

  // The generic Apply/Delay, Display and Fx Out rows.
  static void updatePanelGenericOnly(TextEffect& effect);
  static void updatePanelSpeed(TextEffect& effect, EditField* speedEdit, int32_t speed);
  static bool readPanelGenericOnly(TextEffect& effect);
  static bool readPanelSpeed(TextEffect& effect, const EditField* speedEdit, int32_t& speed);
  static bool destroyPanelGenericOnly(TextEffect& effect);

  // Panels with a speed row after the Apply/Delay and Display rows; the Fx Out controls
  // follow at the panel's left, 8 below (20 for the "only D" layout). Each ends with
  // updatePanel. Filtered speed edits take unsigned decimal numbers only.
  static bool createPanelSpeedOnlyD(TextEffect& effect, Dialog* parent, int context, const Rect& rect,
                                    SpeedRow& speed);
  // Under a filtered speed row: "Color:" 40 wide (6003) with the colour button 32 wide and as
  // high as the label against its right edge (6004), then the label of the given width and
  // an edit 50 wide open to any text (6005, 6006).
  static bool createPanelSpeedColorValue(TextEffect& effect, Dialog* parent, int context, const Rect& rect,
                                         SpeedRow& speed, ColorRow& color, ValueRow& value, const char* label,
                                         int labelWidth);
  // Whole-text effects: no Apply/Delay or Display rows and no "sec" label.
  static bool createPanelWholeTextSpeed(TextEffect& effect, Dialog* parent, int context, const Rect& rect,
                                        SpeedRow& speed);

  static void updatePanelSpeedDecimal(TextEffect& effect, EditField* speedEdit, int32_t speed,
                                      EditField* edit, double value);
  static void updatePanelSpeedColor(TextEffect& effect, EditField* speedEdit, int32_t speed,
                                    ColorButton* button, uint32_t color);
  static void updatePanelWholeTextSpeed(TextEffect& effect, EditField* speedEdit, int32_t speed);

  static bool readPanelSpeedColor(TextEffect& effect, const EditField* speedEdit, int32_t& speed,
                                  const ColorButton* button, uint32_t& color);
  static bool readPanelSpeedScale(TextEffect& effect, const EditField* speedEdit, int32_t& speed,
                                  const EditField* edit, double& value);
  static bool readPanelWholeTextSpeed(TextEffect& effect, const EditField* speedEdit, int32_t& speed);

  // The generic controls, then the speed row.
  static bool destroyPanelSpeed(TextEffect& effect, SpeedRow& speed);
  // Only the Fx Out controls (with the exit panel), then the speed row.
  static bool destroyPanelWholeTextSpeed(TextEffect& effect, SpeedRow& speed);

  // XML. The generic attributes are apply, apply_delay and display.
  static bool readXmlGenericOnly(TextEffect& effect, const XmlNode& attributes);
  static bool writeXmlGenericOnly(const TextEffect& effect, XmlWriter& out);
  static bool writeXmlSpeed(const TextEffect& effect, XmlWriter& out, int32_t speed);
  // speed, then scan_color written unsigned.
  static bool writeXmlSpeedScanColor(const TextEffect& effect, XmlWriter& out, int32_t speed,
                                     uint32_t scanColor);
  // Whole-text effects: no generic attributes.
  static bool writeXmlSpeedOnly(XmlWriter& out, int32_t speed);
  // One further integer attribute after those written before it.
  static void writeXmlInt(XmlWriter& out, const char* name, int32_t value);
  // An integer attribute when present, clamped to the range its panel allows.
  static void readXmlInt(const XmlNode& attributes, const char* name, int32_t& value, int32_t low,
                         int32_t high);
  // A decimal attribute when present and finite, clamped to low..high; NaN and the
  // infinities keep the value held.
  static void readXmlDouble(const XmlNode& attributes, const char* name, double& value, double low,
                            double high);
  // The same rule for a decimal typed into an edit.
  static double decimalWithin(double value, double old, double low, double high);
  // A decimal held to low..high, the infinities too; NaN keeps the value held.
  static double numberWithin(double value, double old, double low, double high);
  // Sums and products of frames, milliseconds and twips are taken in 64 bits and saturate
  // at the 32-bit range instead of wrapping.
  static int32_t saturated(int64_t value);

  // Exit panels: the exit's own rows under the entrance panel, ids from 6100, no Fx Out
  // controls; the Apply To/Delay and Display rows only when the entrance does not work on
  // the whole text (then the exit applies to all of it). Speed edits take unsigned decimals.
  static constexpr int kExitSpeedLabelId = 6100;
  static void updatePanelExitSpeed(TextEffect& effect, EditField* speedEdit, int32_t speed);
  static bool readPanelExitSpeed(TextEffect& effect, const EditField* speedEdit, int32_t& speed);

  // Stretch factors: NaN keeps the old value, the rest is held within 0..the largest double.
  static double stretchWithinRange(double value, double old);
  // Decimals in the panel, with two decimals.
  static void showDecimal(EditField* edit, double value);

  // Exit animations of their own start alike. In SWF, a letter standing as an instance of
  // the entrance's clip is first put back at its depth, in the letter's first frame, as a
  // plain instance of the placement's letter id, named as before and told its character;
  // with the placement's whole matrix or its position alone.
  static void replaceSwfLetterForExit(TextEffect& effect, int letterIndex, const LetterLayout& letter,
                                      const LetterPlacement& placement, bool withPlacementMatrix);
  // In FLA, the letter's last keyframe lasts until its exit starts (its extra frames + E - 1,
  // or a keyframe of E frames on an empty layer). A span of no frames gets no keyframe: a
  // one-frame keyframe with the exit at once is taken off, and its script lines are handed
  // back for the exit's first keyframe.
  static std::vector<std::string> holdFlaLetterUntilExit(const LetterLayout& letter);

  // The removal after an own SWF exit, in the frame after its last move; an exit without
  // frames removes the letter in its exit start, never before.
  static void removeSwfLetterAfterExit(TextEffect& effect, const LetterLayout& letter, int32_t frame);

  // The keyframes of an own FLA exit on the letter's layer, each an instance of the
  // placement's letter id at the placement's position. The letter's last keyframe is first
  // held until the exit starts (holdFlaLetterUntilExit). A keyframe of no frames is not
  // made; the first keyframe made takes the letter's name "ltr_<index>", the scripts an
  // entrance keyframe handed back and, when the letters are clips, the line that tells
  // the letter its character.
  class FlaExitKeyframes {
   public:
    FlaExitKeyframes(TextEffect& effect, int letterIndex, const LetterLayout& letter,
                     const LetterPlacement& placement);
    // A motion-tweened keyframe of span frames (tween options unchanged when 0, the ease
    // when not 0); null when span < 1 or the letter has no layer.
    CPicSprite* tween(int32_t span, int32_t ease, uint8_t tweenOptions);
    // A one-frame keyframe that does not tween: the end state.
    CPicSprite* end();
    // A keyframe without content: the letter is gone.
    void empty();
    // The keyframe made last; null before the first.
    CPicFrame* frame() const { return frame_; }

   private:
    CPicSprite* instance(CPicFrame& keyframe);

    TextEffect& effect_;
    const LetterLayout& letter_;
    const LetterPlacement& placement_;
    std::string name_;
    std::vector<std::string> carried_;
    bool named_ = false;
    CPicFrame* frame_ = nullptr;
  };

  // Letters as instances of the effect clip; the variable in its child ltr or on itself.
  // Nothing (depth 0, no layer) while the effect has no clip.
  static uint16_t placeSwfLetter(TextEffect& effect, TextItem& item, int letterIndex, int32_t frame,
                                 int32_t x, int32_t y, SwfFileWriter& movie);
  static uint16_t placeSwfLetterDirect(TextEffect& effect, TextItem& item, int letterIndex, int32_t frame,
                                       int32_t x, int32_t y, SwfFileWriter& movie);
  static CPicLayer* placeFlaLetter(TextEffect& effect, int letterIndex, int32_t frame, int32_t x, int32_t y,
                                   FlaTimeline& timeline);
  static CPicLayer* placeFlaLetterDirect(TextEffect& effect, int letterIndex, int32_t frame, int32_t x,
                                         int32_t y, FlaTimeline& timeline);

  // A letter's own layer in the item timeline, for effects that place the glyph
  // themselves: empty until the letter's start frame, then the keyframes asked for. A
  // keyframe of no frames is not made: its span would have to be stored as -1.
  class FlaLetterLayer {
   public:
    FlaLetterLayer(FlaTimeline& timeline, int32_t startFrame);
    CPicLayer* layer() const { return layer_; }
    // A keyframe of span frames (at least one) with an instance of the symbol at (x, y);
    // null when span < 1 or the timeline gave no layer. The keyframe is frame().
    CPicSprite* keyframe(int32_t span, uint16_t symbolId, int32_t x, int32_t y);
    // The same, motion-tweened with the tween options (a fresh keyframe's when 0) and the
    // ease (when not 0).
    CPicSprite* tweenKeyframe(int32_t span, uint16_t symbolId, int32_t x, int32_t y, uint8_t tweenOptions,
                              int32_t ease = 0);
    // The keyframe made last; null before the first.
    CPicFrame* frame() const { return frame_; }

   private:
    CPicLayer* layer_ = nullptr;
    // The layer's first keyframe while it still waits for content (start frame 0).
    CPicFrame* unused_ = nullptr;
    CPicFrame* frame_ = nullptr;
  };

  // Parameters from another effect of the same class (nothing from any other class), in
  // the order the class declares them: the speed, then what follows it.
  template <class Effect, class... Types>
  static void copyFields(Effect& to, const TextEffect& from, Types Effect::*... fields) {
    if (const auto* source = dynamic_cast<const Effect*>(&from)) ((to.*fields = source->*fields), ...);
  }
  template <class Effect>
  static void copyParametersSpeed(Effect& to, const TextEffect& from, int32_t Effect::*speed) {
    copyFields(to, from, speed);
  }
  template <class Effect>
  static void copyParametersSpeedInt(Effect& to, const TextEffect& from, int32_t Effect::*speed,
                                     int32_t Effect::*second) {
    copyFields(to, from, speed, second);
  }
  template <class Effect>
  static void copyParametersSpeedDouble(Effect& to, const TextEffect& from, int32_t Effect::*speed,
                                        double Effect::*value) {
    copyFields(to, from, speed, value);
  }
  template <class Effect>
  static void copyParametersTwist(Effect& to, const TextEffect& from, int32_t Effect::*speed,
                                  double Effect::*value, bool Effect::*flag) {
    copyFields(to, from, speed, value, flag);
  }

  // Under a speed row (filtered or not), the label of the given width and an edit of the
  // given width, digits only or open to any text.
  static bool createPanelSpeedValue(TextEffect& effect, Dialog* parent, int context, const Rect& rect,
                                    SpeedRow& speed, bool speedFiltered, ValueRow& value, const char* label,
                                    int labelWidth, int editWidth, bool digitsOnly);
  // Under a filtered speed row, the label and an edit for a decimal factor (unsigned
  // decimals only).
  static bool createPanelSpeedDecimal(TextEffect& effect, Dialog* parent, int context, const Rect& rect,
                                      SpeedRow& speed, ValueRow& value, const char* label, int labelWidth,
                                      int editWidth);
  // Under an unfiltered speed row, one row of the label, an edit open to any text and the
  // check box "Clockwise" 80 wide (ids 6003 to 6005).
  static constexpr int kClockwiseCheckId = 6005;
  static bool createPanelSpeedValueClockwise(TextEffect& effect, Dialog* parent, int context,
                                             const Rect& rect, SpeedRow& speed, ValueRow& value,
                                             const char* label, int labelWidth, int editWidth,
                                             std::unique_ptr<CheckBox>& check);
  // The generic controls, the speed row and the second row.
  static bool destroyPanelTwoParams(TextEffect& effect, SpeedRow& speed, ValueRow& second);
  // apply, apply_delay and display, then "speed" when present, held to what the panel takes.
  static bool readXmlSpeed(TextEffect& effect, const XmlNode& attributes, int32_t& speed);
  // Sway timing: count swings of four speeds each.
  static int32_t durationFramesSway(const TextEffect& effect, int32_t speed, int32_t count);
  static int32_t durationMsSway(int32_t speed, int32_t count);

  // The size of the item's font in points (0 outside a build): effect clips scale their
  // offsets by it.
  static int32_t fontSizePoints(const TextEffect& effect);

  // The effect clip of a letter-tween effect in a SWF build: a sprite that places the
  // font's letter clip as "ltr" at depth 1 in its start state (frame 0), plays the tween
  // steps one after another and stops on the last frame written.
  class SwfEffectClip {
   public:
    SwfEffectClip();
    ~SwfEffectClip();
    SwfEffectClip(const SwfEffectClip&) = delete;
    SwfEffectClip& operator=(const SwfEffectClip&) = delete;
    // The letter clip and the sprite; their ids go to the effect. False, with both ids 0
    // and every later call doing nothing, when the item's font has no letter clip or no
    // character id is left.
    bool begin(TextEffect& effect, SwfFileWriter& movie, uint16_t& idCounter);
    // Frame 0: the letter clip in the tween's start state (scales written even at natural
    // size, unless scaleAlways is false), with its alpha when it starts transparent. When no step gets a
    // frame (speeds shorter than half a frame), frame 0 shows the state the steps end in instead: an
    // animation of no length is over at once, and a clip stopped in its start state would never show the
    // letter of an effect that starts invisible.
    void placeStart(const Tween& start, uint16_t depth = 1, bool scaleAlways = true);
    // One step from the tween's start to its end state; a step of no frames writes none.
    // A step that neither turns nor skews keeps the tween's start angles throughout.
    void step(const Tween& tween, int32_t frames, int32_t ease);
    // Frames in which the letter stays as it is: they get no tags.
    void hold(int32_t frames);
    // A frame of its own that moves the letter to the tween's start state at once (scales
    // always written; the alpha too when it is not opaque or the frames before showed
    // another, as a move without it keeps the one before). Later steps start there.
    void placeState(const Tween& state);
    // The stop in the last frame written; the movie takes the sprite. A step without
    // frames is over at once: when such steps changed the state after the last frame
    // written, that frame also shows the state they reached, so the letter still comes
    // to rest.
    void finish(SwfFileWriter& movie);
    // That rule alone, for clips that stop after the letter's last frame (copies of the
    // letter playing on): the last frame written shows the reached state when it differs.
    void comeToRest();
    // The last frame written ends in the tween's start state, scales and alpha written
    // out: for a clip whose last steps got no frames, so that it still comes to rest.
    void showInLastFrame(const Tween& state);
    // Frames written so far.
    int32_t frames() const { return frame_; }

    // Clips that show several copies of the letter, each at a depth of its own and
    // counted from frame 0 again: the letter clip in frame 0 at the depth, named, with a
    // translation only when moved and a colour transform only when not opaque. The steps
    // and the removal that follow act on this copy.
    void placeCopy(uint16_t depth, const std::string& name, int32_t x, int32_t y, double alpha);
    // Takes the copy off in the frame that follows its last step.
    void removeCopy();
    // The stop in the given frame; the movie takes the sprite.
    void finish(SwfFileWriter& movie, int32_t stopFrame);

    // A copy that takes the letter over: placed as placeCopy, in any frame, and told there
    // what "ltr" shows (name:dummyletter = ltr:dummyletter). Its steps start in the next
    // frame.
    // A copy placed at another size than the letter's has a matrix with that scale.
    void placeTakeOverCopy(uint16_t depth, const std::string& name, int32_t frame, int32_t x, int32_t y,
                           double alpha, double scale = 1.0);
    // Clips whose tags the effect writes itself: a tag into a frame of the sprite.
    void addTag(std::unique_ptr<SwfTag> tag, int32_t frame);
    // A tag of the effect's own into the frame the next step would start in; the step
    // then starts a frame later.
    void addTagAndAdvance(std::unique_ptr<SwfTag> tag);
    uint16_t letterClip() const { return letterClip_; }
    // The sprite being built; null when begin failed or the movie has it.
    DefineSpriteTag* sprite() { return sprite_.get(); }
    // The movie takes the sprite as it stands, without a stop.
    void release(SwfFileWriter& movie);

   private:
    void placeCopyAt(uint16_t depth, const std::string& name, int32_t x, int32_t y, double alpha,
                     int32_t frame, double scale = 1.0);

    std::unique_ptr<DefineSpriteTag> sprite_;
    uint16_t letterClip_ = 0;
    int32_t frame_ = 0;
    uint16_t depth_ = 1;
    // The start placement (owned by the sprite) and, in its start fields, the state the
    // steps given so far lead to.
    PlaceObject2Tag* start_ = nullptr;
    Tween reached_;
    // The state the frames written so far show.
    Tween shown_;
  };

  // The same clip in an FLA build: the symbol "<stem>_FX<item index>" with its layer
  // "Letter", one keyframe per step showing the state the step starts from.
  //
  // A step that spans no frame gets no keyframe: its span would have to be stored as -1
  // in a 16-bit field. The name given to its instance and the script lines given to it
  // go on to the next keyframe made, so the first instance is "ltr" and no script is lost.
  class FlaEffectClip {
   public:
    FlaEffectClip();
    ~FlaEffectClip();
    FlaEffectClip(const FlaEffectClip&) = delete;
    FlaEffectClip& operator=(const FlaEffectClip&) = delete;
    // The symbol and its layer; ids go to the effect. False, with both ids 0, when the
    // item's font has no letter symbol; the keyframe calls then make nothing.
    // layerName names the first layer; null keeps the default name.
    bool begin(TextEffect& effect, FlaDocument& document, const std::string& stem,
               const char* layerName = "Letter");
    // The same for a symbol named in full.
    bool beginNamed(TextEffect& effect, FlaDocument& document, const std::string& symbolName,
                    const char* layerName);
    // The line that tells a copy what "ltr" shows, in the keyframe made last:
    // name.dummyletter = ltr.dummyletter;
    void tellTakeOver(const std::string& name);
    // Clips with several copies of the letter: a further layer of the symbol (named when
    // a name is given) that the keyframes go to from now on; nothing carries over to it.
    bool addLayer(const char* name);
    // A motion-tweened keyframe (tween options 2 for plain tweens, 6 for spinning ones;
    // the ease when not 0) of span frames holding an instance of the letter clip; the
    // instance.
    CPicSprite& tweenKeyframe(int32_t span, int32_t ease, uint8_t tweenOptions = 2);
    // A keyframe of span frames that does not tween.
    CPicSprite& plainKeyframe(int32_t span);
    // The last keyframe: one frame, not tweened, with the script "stop();".
    CPicSprite& stopKeyframe();
    // A keyframe of span frames without an instance: the copy is gone.
    CPicFrame& emptyKeyframe(int32_t span);
    // The keyframe of the instance returned last (a stand-in when it got no frames).
    CPicFrame& current() { return *current_; }
    // The instance shows the tween's start state: no matrix at rest (position 0, 0,
    // scales 1, no angles), a colour transform only when it starts transparent.
    // With alphaEffect the transparency is an alpha colour effect, not a colour transform.
    static void showTweenStart(CPicSprite& instance, const Tween& tween, bool alphaEffect = false);

   private:
    CPicSprite& addKeyframe(int32_t span);
    // The keyframe with what a step without frames handed on; its instance name, if any,
    // goes to carriedName.
    CPicFrame& addFrame(int32_t span, std::string& carriedName);

    TextEffect* effect_ = nullptr;
    CPicLayer* layer_ = nullptr;
    // Stand-in keyframe for a step without frames (and for every step without a layer).
    std::unique_ptr<CPicFrame> standIn_;
    CPicFrame* current_ = nullptr;
  };

 private:
  static int32_t times(int64_t value, int64_t factor);
};

}  // namespace quillora
