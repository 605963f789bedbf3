#pragma once
#include <cstdint>
#include <string>

#include "publish/PopupSettings.h"

namespace quillora {

class XmlNode;
class XmlWriter;

// How a movie plays: how it starts, whether the text loops, what happens at its end and
// what four mouse events on the stage do. The Actions page edits it, the document saves
// it as swf_data, and the movie builders turn it into actions and a stage button.
// Setters store as given; only values read from a file are checked.
class MovieSettings {
 public:
  enum StartAction : int32_t { kPlayAutomatically = 0, kPlayAfterPause = 1, kStopOnFirstFrame = 2 };
  enum LoopMode : int32_t { kLoopNone = 0, kLoopTimes = 1, kLoopForever = 2 };
  // Mouse actions know clickTAG, the end action knows unload movie, both as 3.
  enum ActionType : int32_t { kActionNone = 0, kGetUrl = 1, kLoadMovie = 2, kClickTag = 3, kUnloadMovie = 3 };
  // 1 and 3 are the separator rows of the page's target list and never stored.
  enum TargetType : int32_t {
    kTargetCustom = 0,
    kTargetPopup = 2,
    kTargetBlank = 4,
    kTargetParent = 5,
    kTargetSelf = 6,
    kTargetTop = 7,
  };
  enum PreloadType : int32_t { kPreloadSimple = 0, kPreloadSmart = 1 };

  // In the order the swf_data element lists them.
  enum ActionKind : int32_t { kClick = 0, kEnd = 1, kOver = 2, kOut = 3, kRelease = 4 };

  // Everything one mouse or end action needs.
  struct Action {
    int32_t type = kActionNone;
    int32_t targetType = kTargetBlank;
    std::string target = "_blank";
    std::string url = "http://";
    bool targetExpression = false;
    bool urlExpression = false;
    PopupSettings popup;

    bool operator==(const Action&) const = default;
  };

  // Where a mouse action's get URL or load movie goes, as the movie and the authoring
  // document both write it: the window or clip name, and whether it is the name of a
  // variable that holds it. A custom target is the action's text; the fixed windows are
  // their names, never expressions; any other type names none.
  struct Target {
    std::string name;
    bool expression = false;
  };
  static Target targetOf(const Action& action);

  MovieSettings() = default;

  int32_t startAction() const { return startAction_; }
  void setStartAction(int32_t value) { startAction_ = value; }
  int32_t pauseTime() const { return pauseTime_; }
  void setPauseTime(int32_t ms) { pauseTime_ = ms; }
  int32_t loopMode() const { return loopMode_; }
  void setLoopMode(int32_t value) { loopMode_ = value; }
  int32_t loopCount() const { return loopCount_; }
  void setLoopCount(int32_t value) { loopCount_ = value; }
  bool preload() const { return preload_; }
  void setPreload(bool value) { preload_ = value; }
  int32_t preloadType() const { return preloadType_; }
  void setPreloadType(int32_t value) { preloadType_ = value; }
  int32_t preloadAmount() const { return preloadAmount_; }
  void setPreloadAmount(int32_t value) { preloadAmount_ = value; }

  // The five actions by kind, for code that treats them alike.
  Action& action(ActionKind kind);
  const Action& action(ActionKind kind) const;

  int32_t clickAction() const { return click_.type; }
  void setClickAction(int32_t type) { click_.type = type; }
  int32_t clickTargetType() const { return click_.targetType; }
  void setClickTargetType(int32_t value) { click_.targetType = value; }
  const std::string& clickTarget() const { return click_.target; }
  void setClickTarget(const std::string& text) { click_.target = text; }
  const std::string& clickUrl() const { return click_.url; }
  void setClickUrl(const std::string& text) { click_.url = text; }
  bool clickTargetExpression() const { return click_.targetExpression; }
  void setClickTargetExpression(bool value) { click_.targetExpression = value; }
  bool clickUrlExpression() const { return click_.urlExpression; }
  void setClickUrlExpression(bool value) { click_.urlExpression = value; }
  PopupSettings& clickPopup() { return click_.popup; }
  const PopupSettings& clickPopup() const { return click_.popup; }

  int32_t overAction() const { return over_.type; }
  void setOverAction(int32_t type) { over_.type = type; }
  int32_t overTargetType() const { return over_.targetType; }
  void setOverTargetType(int32_t value) { over_.targetType = value; }
  const std::string& overTarget() const { return over_.target; }
  void setOverTarget(const std::string& text) { over_.target = text; }
  const std::string& overUrl() const { return over_.url; }
  void setOverUrl(const std::string& text) { over_.url = text; }
  bool overTargetExpression() const { return over_.targetExpression; }
  void setOverTargetExpression(bool value) { over_.targetExpression = value; }
  bool overUrlExpression() const { return over_.urlExpression; }
  void setOverUrlExpression(bool value) { over_.urlExpression = value; }
  PopupSettings& overPopup() { return over_.popup; }
  const PopupSettings& overPopup() const { return over_.popup; }

  int32_t outAction() const { return out_.type; }
  void setOutAction(int32_t type) { out_.type = type; }
  int32_t outTargetType() const { return out_.targetType; }
  void setOutTargetType(int32_t value) { out_.targetType = value; }
  const std::string& outTarget() const { return out_.target; }
  void setOutTarget(const std::string& text) { out_.target = text; }
  const std::string& outUrl() const { return out_.url; }
  void setOutUrl(const std::string& text) { out_.url = text; }
  bool outTargetExpression() const { return out_.targetExpression; }
  void setOutTargetExpression(bool value) { out_.targetExpression = value; }
  bool outUrlExpression() const { return out_.urlExpression; }
  void setOutUrlExpression(bool value) { out_.urlExpression = value; }
  PopupSettings& outPopup() { return out_.popup; }
  const PopupSettings& outPopup() const { return out_.popup; }

  int32_t releaseAction() const { return release_.type; }
  void setReleaseAction(int32_t type) { release_.type = type; }
  int32_t releaseTargetType() const { return release_.targetType; }
  void setReleaseTargetType(int32_t value) { release_.targetType = value; }
  const std::string& releaseTarget() const { return release_.target; }
  void setReleaseTarget(const std::string& text) { release_.target = text; }
  const std::string& releaseUrl() const { return release_.url; }
  void setReleaseUrl(const std::string& text) { release_.url = text; }
  bool releaseTargetExpression() const { return release_.targetExpression; }
  void setReleaseTargetExpression(bool value) { release_.targetExpression = value; }
  bool releaseUrlExpression() const { return release_.urlExpression; }
  void setReleaseUrlExpression(bool value) { release_.urlExpression = value; }
  PopupSettings& releasePopup() { return release_.popup; }
  const PopupSettings& releasePopup() const { return release_.popup; }

  int32_t endAction() const { return end_.type; }
  void setEndAction(int32_t type) { end_.type = type; }
  int32_t endTargetType() const { return end_.targetType; }
  void setEndTargetType(int32_t value) { end_.targetType = value; }
  const std::string& endTarget() const { return end_.target; }
  void setEndTarget(const std::string& text) { end_.target = text; }
  const std::string& endUrl() const { return end_.url; }
  void setEndUrl(const std::string& text) { end_.url = text; }
  bool endTargetExpression() const { return end_.targetExpression; }
  void setEndTargetExpression(bool value) { end_.targetExpression = value; }
  bool endUrlExpression() const { return end_.urlExpression; }
  void setEndUrlExpression(bool value) { end_.urlExpression = value; }
  PopupSettings& endPopup() { return end_.popup; }
  const PopupSettings& endPopup() const { return end_.popup; }

  // Whether the stage needs a button at all.
  bool hasMouseActions() const;
  // Only the start and end actions count: they are what a user notices in a new project.
  bool differsFromDefault() const;

  // The swf_data element.
  bool writeXml(XmlWriter& out) const;
  // Lenient: a missing attribute or an unknown name keeps the current value; numbers
  // are brought into the ranges the Actions page allows.
  bool readXml(const XmlNode& element);

  bool operator==(const MovieSettings&) const = default;

 private:
  int32_t startAction_ = kPlayAutomatically;
  int32_t pauseTime_ = 0;
  int32_t loopMode_ = kLoopNone;
  int32_t loopCount_ = 1;
  Action click_;
  Action over_;
  Action out_;
  Action release_;
  Action end_;
  int32_t preloadType_ = kPreloadSimple;
  int32_t preloadAmount_ = 100;
  bool preload_ = false;
};

}  // namespace quillora
