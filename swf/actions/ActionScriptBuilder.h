#pragma once
#include <cstdint>
#include <initializer_list>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "swf/DoActionTag.h"

namespace quillora {

// A frame script written record by record, as the effects' scripts are laid down: its own
// constant pool, typed pushes, one-byte actions, and If and Jump records whose offsets are
// given as fixed byte counts (branch tracking is off). A branch may name the mark it is
// meant to reach; branchMismatches then tells whether the fixed offset really gets there.
class ActionScriptBuilder {
 public:
  // One pushed value; the factory says its push type.
  struct Value {
    uint8_t type = 0;
    std::string text;
    double number = 0.0;
    int32_t integer = 0;
  };
  static Value str(std::string_view text);  // type 0
  static Value flt(float value);            // type 1
  static Value dbl(double value);           // type 6
  static Value num(int32_t value);          // type 7
  static Value pooled(uint8_t index);       // type 8

  ActionScriptBuilder();
  ~ActionScriptBuilder();
  ActionScriptBuilder(ActionScriptBuilder&&) noexcept;
  ActionScriptBuilder& operator=(ActionScriptBuilder&&) noexcept;

  ActionScriptBuilder& pool(std::initializer_list<std::string_view> strings);
  ActionScriptBuilder& pool(const std::vector<std::string>& strings);
  ActionScriptBuilder& push(std::initializer_list<Value> values);
  ActionScriptBuilder& push(const std::vector<Value>& values);
  // A record without payload (SimpleActions.h).
  template <class Action>
  ActionScriptBuilder& add() {
    return append(std::make_unique<Action>());
  }
  ActionScriptBuilder& append(std::unique_ptr<ActionRecord> action);
  // offset counts from the end of the branch record; target names the mark it should
  // reach (empty: not checked).
  ActionScriptBuilder& branchIf(int16_t offset, std::string_view target = {});
  ActionScriptBuilder& jump(int16_t offset, std::string_view target = {});
  // The place of the next record appended (or the end of the script).
  ActionScriptBuilder& mark(std::string_view target);
  ActionScriptBuilder& gotoFrame(uint16_t frame);
  ActionScriptBuilder& gotoFrame2(bool play);
  ActionScriptBuilder& setTarget(std::string_view target);
  // The variable dummyletter of the clip "to" takes that of "from" (empty: the clip the
  // script runs in): Push "to:dummyletter", "from:dummyletter"; GetVariable; SetVariable.
  ActionScriptBuilder& textCopy(std::string_view to, std::string_view from);
  // The same copy as a line of an FLA frame script: "to.dummyletter = from.dummyletter;".
  static std::string textCopyLine(std::string_view to, std::string_view from);

  // One line per branch whose fixed offset does not equal the bytes between it and its
  // mark (or names a mark never set); empty when every branch lands where it is meant to.
  std::vector<std::string> branchMismatches() const;
  const DoActionTag& tag() const { return *tag_; }
  // The script; the builder is empty afterwards.
  std::unique_ptr<DoActionTag> take();

 private:
  struct Branch {
    size_t record = 0;
    int16_t offset = 0;
    std::string target;
  };
  ActionScriptBuilder& branch(std::unique_ptr<ActionRecord> record, int16_t offset, std::string_view target);

  std::unique_ptr<DoActionTag> tag_;
  std::vector<Branch> branches_;
  // Mark name and the index of the record it stands before.
  std::vector<std::pair<std::string, size_t>> marks_;
};

}  // namespace quillora
