/*
 * Saves and loads a movie's playback settings as XML and answers what the builders ask about its
 * actions. The keyword tables serve both directions, number to name on writing and name to number
 * on reading, so changing a row changes the file format for both. Reading and writing go through
 * the same table of action elements, and action() leads from each kind to the stored record.
 * Reading works on top of the values the object already holds, and what the element leaves out
 * stays as it was.
 */
#include "engine/MovieSettings.h"

#include "foundation/xml/XmlAttributes.h"

#include <algorithm>
#include <utility>

#include "foundation/util/CodePage.h"
#include "foundation/xml/XmlNode.h"
#include "foundation/xml/XmlWriter.h"

namespace quillora {

namespace {

using Keyword = XmlKeyword;

// These names are what saved files contain: once one is renamed here, files with the old name no
// longer match and the setting keeps its current value.
constexpr Keyword kStartNames[] = {
    {"play_automatically", MovieSettings::kPlayAutomatically},
    {"play_after_pause", MovieSettings::kPlayAfterPause},
    {"stop_on_first_frame", MovieSettings::kStopOnFirstFrame},
};
constexpr Keyword kLoopNames[] = {
    {"none", MovieSettings::kLoopNone},
    {"times", MovieSettings::kLoopTimes},
    {"forever", MovieSettings::kLoopForever},
};
constexpr Keyword kPreloadNames[] = {
    {"simple", MovieSettings::kPreloadSimple},
    {"smart", MovieSettings::kPreloadSmart},
};
constexpr Keyword kTargetNames[] = {
    {"custom", MovieSettings::kTargetCustom}, {"popup", MovieSettings::kTargetPopup},
    {"blank", MovieSettings::kTargetBlank},   {"parent", MovieSettings::kTargetParent},
    {"self", MovieSettings::kTargetSelf},     {"top", MovieSettings::kTargetTop},
};
// The Actions page offers clickTAG for all four mouse actions, so all four store it:
// a roll-over set to clickTAG must still be one after the project is reopened.
constexpr Keyword kMouseActionNames[] = {
    {"none", MovieSettings::kActionNone},
    {"get_url", MovieSettings::kGetUrl},
    {"load_movie", MovieSettings::kLoadMovie},
    {"clicktag", MovieSettings::kClickTag},
};
// The end action needs a table of its own because kClickTag and kUnloadMovie are both 3: that
// number is written as clicktag through the mouse table and as unload_movie through this one.
constexpr Keyword kEndActionNames[] = {
    {"none", MovieSettings::kActionNone},
    {"get_url", MovieSettings::kGetUrl},
    {"load_movie", MovieSettings::kLoadMovie},
    {"unload_movie", MovieSettings::kUnloadMovie},
};

struct ActionElement {
  const char* name;
  MovieSettings::ActionKind kind;
};

// Row order sets the order of the elements in the file. Reading matches by name, so files with
// another order load the same.
constexpr ActionElement kActionElements[] = {
    {"mouse_click_action", MovieSettings::kClick},     {"movie_end_action", MovieSettings::kEnd},
    {"mouse_over_action", MovieSettings::kOver},       {"mouse_out_action", MovieSettings::kOut},
    {"mouse_release_action", MovieSettings::kRelease},
};

// As the file gives them: the builders take a negative pause or loop count as none.
void readCount(const XmlNode& attributes, const char* attribute, int32_t& field) {
  XmlNode node;
  if (attributes.getItem(attribute, node)) field = node.getInt(field);
}

// Fills the action in place. If the attributes cannot be had, it returns before looking for the
// popup data as well.
void readAction(const XmlNode& element, MovieSettings::ActionKind kind, MovieSettings::Action& action) {
  XmlNode attributes;
  if (!element.getAttributes(attributes)) return;
  XmlNode node;
  if (kind == MovieSettings::kEnd) {
    readXmlKeyword(attributes, "action", kEndActionNames, KeywordCase::IgnoreCase, action.type);
  } else {
    readXmlKeyword(attributes, "action", kMouseActionNames, KeywordCase::IgnoreCase, action.type);
  }
  // Must come after the action name is read, as it overrides it: get_url with enable false ends as
  // kActionNone. The address and target below are still read and kept. Since writeAction writes no
  // enable attribute, such an action is saved again as none.
  if (attributes.getItem("enable", node) && !node.getBool()) action.type = MovieSettings::kActionNone;
  readXmlKeyword(attributes, "target_type", kTargetNames, KeywordCase::IgnoreCase, action.targetType);
  if (attributes.getItem("url", node)) node.getString(action.url);
  if (attributes.getItem("target", node)) node.getString(action.target);
  if (attributes.getItem("target_expression", node)) action.targetExpression = node.getBool();
  if (attributes.getItem("url_expression", node)) action.urlExpression = node.getBool();

  XmlNode children, child;
  if (!element.getChildNodes(children)) return;
  // Other children are passed over. A second popup_data element is read into the same popup, on
  // top of the first.
  for (int i = 0; i < children.getLength(); ++i) {
    if (children.getItem(i, child) && codePage().equalsIgnoreCase(child.name(), "popup_data")) {
      action.popup.readXml(child);
    }
  }
}

void writeAction(XmlWriter& out, const char* element, MovieSettings::ActionKind kind,
                 const MovieSettings::Action& action) {
  // The kind picks the table, as in readAction; the two must agree or the value 3 would change its
  // meaning between saving and loading.
  const char* type = kind == MovieSettings::kEnd ? xmlKeywordName(kEndActionNames, action.type)
                                                 : xmlKeywordName(kMouseActionNames, action.type);
  out.writeRaw("<").writeRaw(element);
  // Each literal from here closes the quote of the value before it and opens the next, so an
  // attribute added in between has to follow the same pattern.
  out.writeRaw(" action=\"").writeRaw(type);
  out.writeRaw("\" target_type=\"").writeRaw(xmlKeywordName(kTargetNames, action.targetType));
  out.writeRaw("\" url=\"");
  // The address and the target are free text and need escaping; the names written raw come from
  // the fixed tables.
  out.writeEscaped(action.url);
  out.writeRaw("\" target=\"");
  out.writeEscaped(action.target);
  out.writeRaw("\" target_expression=\"").writeBool(action.targetExpression);
  out.writeRaw("\" url_expression=\"").writeBool(action.urlExpression);
  out.writeRaw("\" >\n");
  // The popup settings are written for each action, whatever its target type, so they survive
  // while another target is chosen.
  action.popup.writeXml(out, "popup_data");
  out.writeRaw("</").writeRaw(element).writeRaw(">\n");
}

}  // namespace

MovieSettings::Action& MovieSettings::action(ActionKind kind) {
  // as_const picks the const overload; without it this function would call itself without end.
  // Casting const away is allowed because the object is not const here, and the switch exists only
  // once.
  return const_cast<Action&>(std::as_const(*this).action(kind));
}

const MovieSettings::Action& MovieSettings::action(ActionKind kind) const {
  switch (kind) {
    case kClick:
      return click_;
    case kEnd:
      return end_;
    case kOver:
      return over_;
    case kOut:
      return out_;
    case kRelease:
      return release_;
  }
  // Reached only with a number that is no ActionKind; the click action stands in so that there is
  // a valid reference to return.
  return click_;
}

MovieSettings::Target MovieSettings::targetOf(const Action& action) {
  // For the four fixed windows the action's own target text and expression flag are ignored, so a
  // leftover custom name does no harm.
  switch (action.targetType) {
    case kTargetBlank:
      return {"_blank", false};
    case kTargetParent:
      return {"_parent", false};
    case kTargetSelf:
      return {"_self", false};
    case kTargetTop:
      return {"_top", false};
    case kTargetCustom:
      return {action.target, action.targetExpression};
    // A popup target lands here and gets an empty name, though the expression flag is still passed
    // on.
    default:
      return {std::string(), action.targetExpression};
  }
}

// The end action is left out, as no mouse event starts it.
bool MovieSettings::hasMouseActions() const {
  return click_.type != kActionNone || over_.type != kActionNone || out_.type != kActionNone ||
         release_.type != kActionNone;
}

bool MovieSettings::differsFromDefault() const {
  return startAction_ != kPlayAutomatically || end_.type != kActionNone;
}

bool MovieSettings::writeXml(XmlWriter& out) const {
  out.writeRaw("<swf_data movie_start_action=\"").writeRaw(xmlKeywordName(kStartNames, startAction_));
  out.writeRaw("\" pause_time=\"").writeLong(pauseTime_);
  out.writeRaw("\" preload=\"").writeBool(preload_);
  out.writeRaw("\" preload_amount=\"").writeLong(preloadAmount_);
  // With any other number the attribute is left out, and a later read keeps the type its object
  // already has.
  if (preloadType_ == kPreloadSimple || preloadType_ == kPreloadSmart) {
    out.writeRaw("\" preload_type=\"").writeRaw(xmlKeywordName(kPreloadNames, preloadType_));
  }
  out.writeRaw("\" loop=\"").writeRaw(xmlKeywordName(kLoopNames, loopMode_));
  out.writeRaw("\" loop_count=\"").writeLong(loopCount_);
  out.writeRaw("\">\n");
  for (const ActionElement& e : kActionElements) writeAction(out, e.name, e.kind, action(e.kind));
  out.writeRaw("</swf_data>\n");
  return true;
}

// Loads over the present values without resetting them, so start from a new object when the result
// should depend on the file alone.
bool MovieSettings::readXml(const XmlNode& element) {
  XmlNode attributes;
  if (element.getAttributes(attributes)) {
    XmlNode node;
    readXmlKeyword(attributes, "movie_start_action", kStartNames, KeywordCase::IgnoreCase, startAction_);
    readCount(attributes, "pause_time", pauseTime_);
    if (attributes.getItem("preload", node)) preload_ = node.getBool();
    if (attributes.getItem("preload_amount", node)) preloadAmount_ = node.getInt(preloadAmount_);
    // Read back although nothing builds from it yet: what a user saved must survive.
    readXmlKeyword(attributes, "preload_type", kPreloadNames, KeywordCase::IgnoreCase, preloadType_);
    readXmlKeyword(attributes, "loop", kLoopNames, KeywordCase::IgnoreCase, loopMode_);
    readCount(attributes, "loop_count", loopCount_);
  }
  XmlNode children, child;
  if (element.getChildNodes(children)) {
    for (int i = 0; i < children.getLength(); ++i) {
      if (!children.getItem(i, child)) continue;
      const std::string name = child.name();
      // Names are compared without regard to case, and unknown elements match no row. A repeated
      // element is read over the earlier one, attribute by attribute.
      for (const ActionElement& e : kActionElements) {
        if (codePage().equalsIgnoreCase(name, e.name)) readAction(child, e.kind, action(e.kind));
      }
    }
  }
  // Missing attributes or children are no error, so the result is true for them too.
  return true;
}

}  // namespace quillora
