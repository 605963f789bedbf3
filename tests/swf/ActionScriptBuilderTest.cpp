// The hand-written action builder: typed pushes, fixed branch offsets checked against the
// marks they are meant to reach, and the letter copy in both outputs.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "swf/SwfOutputBuffer.h"
#include "swf/actions/ActionBranch.h"
#include "swf/actions/ActionPush.h"
#include "swf/actions/ActionScriptBuilder.h"
#include "swf/actions/SimpleActions.h"

using namespace quillora;

namespace {

using B = ActionScriptBuilder;

TEST(ActionScriptBuilder, PushesCarryTheirTypes) {
  B script;
  script.push({B::str("a"), B::flt(6.0f), B::dbl(0.12), B::num(-7), B::pooled(3)});
  const auto* push = dynamic_cast<const ActionPush*>(script.tag().actions().at(0).get());
  ASSERT_NE(push, nullptr);
  ASSERT_EQ(push->entries.size(), 5u);
  const uint8_t types[] = {0, 1, 6, 7, 8};
  for (size_t i = 0; i < 5; ++i) EXPECT_EQ(push->entries[i].type, types[i]) << i;
  EXPECT_EQ(push->entries[2].doubleValue, 0.12);
  EXPECT_EQ(static_cast<int32_t>(push->entries[3].integer), -7);
  EXPECT_EQ(push->entries[4].integer, 3u);
}

// Offsets stay as given, whatever follows; the check compares them with the bytes to the
// mark.
TEST(ActionScriptBuilder, BranchOffsetsAreCheckedAgainstTheirMarks) {
  struct Case {
    int16_t ifOffset;
    int16_t jumpOffset;
    const char* ifTarget;
    size_t mismatches;
  };
  // Between the If and "end": GotoFrame (5 bytes) and Play (1); the Jump goes back over
  // itself (5), Play, GotoFrame and the If (5) to "top".
  const Case cases[] = {{6, -16, "end", 0}, {7, -16, "end", 1}, {6, -15, "end", 1}, {6, -16, "nowhere", 1}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.ifOffset) + " " + std::to_string(c.jumpOffset) + " " + c.ifTarget);
    B script;
    script.mark("top").branchIf(c.ifOffset, c.ifTarget).gotoFrame(2).add<ActionPlay>().mark("end");
    script.jump(c.jumpOffset, "top");
    EXPECT_EQ(script.branchMismatches().size(), c.mismatches);
    const auto* branch = dynamic_cast<const ActionBranch*>(script.tag().actions().at(0).get());
    ASSERT_NE(branch, nullptr);
    EXPECT_EQ(branch->branchOffset, c.ifOffset);
  }
}

TEST(ActionScriptBuilder, TextCopyInBothOutputs) {
  B script;
  script.textCopy("ghost1", "ltr").textCopy("ltr", "");
  const auto& actions = script.tag().actions();
  ASSERT_EQ(actions.size(), 6u);
  const auto* first = dynamic_cast<const ActionPush*>(actions[0].get());
  ASSERT_NE(first, nullptr);
  EXPECT_EQ(first->entries.at(0).text, "ghost1:dummyletter");
  EXPECT_EQ(first->entries.at(1).text, "ltr:dummyletter");
  EXPECT_EQ(actions[1]->actionCode(), ActionCode::GetVariable);
  EXPECT_EQ(actions[2]->actionCode(), ActionCode::SetVariable);
  EXPECT_EQ(dynamic_cast<const ActionPush*>(actions[3].get())->entries.at(1).text, "dummyletter");
  EXPECT_EQ(B::textCopyLine("ghost1", "ltr"), "ghost1.dummyletter = ltr.dummyletter;");
  EXPECT_EQ(B::textCopyLine("ltr", ""), "ltr.dummyletter = dummyletter;");
  auto tag = script.take();
  ASSERT_NE(tag, nullptr);
  EXPECT_FALSE(tag->branchTracking());
  EXPECT_TRUE(script.tag().actions().empty());
}

}  // namespace
