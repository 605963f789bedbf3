// The generate frame: constant pool collection and limits, statement marking, pushes that
// merge or stay apart, loop placeholders, and scripts refused instead of mis-written.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "FrontEndTestSupport.h"
#include "ScriptRunSupport.h"
#include "ascompiler/ActionScriptCompiler.h"
#include "ascompiler/CompileActionScript.h"
#include "ascompiler/codegen/ActionOp.h"
#include "ascompiler/codegen/ActionWriter.h"
#include "ascompiler/codegen/ArgActionItem.h"
#include "ascompiler/codegen/CodeGenContext.h"
#include "ascompiler/codegen/CodeGenException.h"
#include "ascompiler/codegen/ItemList.h"
#include "ascompiler/codegen/PushItem.h"
#include "ascompiler/codegen/PushValues.h"
#include "support/TestSupport.h"

using namespace quillora;
using namespace quillora::test;

namespace {

// The pool as the pre-passes leave it for the script.
std::vector<std::string> poolOf(const std::string& script, int32_t version = 6, bool* used = nullptr) {
  ActionScriptCompiler compiler;
  SyntaxNodePtr root = parseScript(script);
  CodeGenContext context(version);
  compiler.rewriteTree(root.get(), context);
  compiler.collectConstants(root.get(), context);
  if (used) *used = context.poolUsed;
  return context.constantPool;
}

std::string listHex(ItemList& items, int32_t version = 6) {
  std::vector<uint8_t> bytes;
  int32_t total = 0;
  for (auto& item : items) total += item->size(version);
  bytes.resize(static_cast<size_t>(total));
  ActionWriter writer(version, bytes.data(), bytes.size());
  for (auto& item : items) item->write(writer);
  return hex(bytes);
}

using Pool = std::vector<std::string>;

}  // namespace

TEST(ConstantPool, WrittenOnlyWhenAStringRepeats) {
  const struct {
    const char* script;
    std::string bytes;
  } cases[] = {
      // A name used twice: the pool holds it once, both pushes use index 0.
      {"x; x;", "88 04 00 01 00 78 00 96 02 00 08 00 1c 17 96 02 00 08 00 1c 17"},
      // No repeat: no pool, strings inline.
      {"x; y;", "96 03 00 00 78 00 1c 17 96 03 00 00 79 00 1c 17"},
      // Once a repeat makes the pool worth writing, it holds every string met, in walk order.
      {"a; b; a;",
       "88 06 00 02 00 61 00 62 00 96 02 00 08 00 1c 17 96 02 00 08 01 1c 17 96 02 00 08 00 1c 17"},
      {"\"s\"; s;", "88 04 00 01 00 73 00 96 02 00 08 00 17 96 02 00 08 00 1c 17"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(actionHex(c.script, 5), c.bytes) << c.script;
    EXPECT_EQ(actionHex(c.script, 6), c.bytes) << c.script;
  }
  // Without the pool every string is inline.
  EXPECT_EQ(actionHex("x; x;", 6, false), "96 03 00 00 78 00 1c 17 96 03 00 00 78 00 1c 17");
}

TEST(ConstantPool, CollectionOrderFollowsThePushes) {
  const struct {
    const char* script;
    Pool pool;
  } cases[] = {
      {"a; b; a;", {"a", "b"}},
      // true, false and null are no names; properties outside a chain push only "".
      {"true; null; _x; q; q;", {"q"}},
      // Member chains: call suffixes first (the last one first), then the rest in order,
      // each method's arguments from the last.
      {"o.m(p, \"s\"); o;", {"o", "s", "p", "m"}},
      {"o(a)(b); o;", {"b", "a", "o"}},
      // A property that starts a chain: "" inside with, then its name.
      {"with (w) { _alpha.k; } w;", {"w", "", "_alpha", "k"}},
      {"_alpha.k; k;", {"_alpha", "k"}},
      // getProperty: the property argument is no name to push.
      {"getProperty(t, _x); t;", {"t"}},
      // Built-in URL calls: the arguments in order, "" for a missing target.
      {"getURL(u); u;", {"u", ""}},
      {"fscommand(\"quit\", a); a;", {"FSCommand:", "FSCommand:quit", "a"}},
      {"gotoAndPlay(s, f); f;", {"f"}},
      {"print(m, \"bmovie\"); m;", {"print:", "m"}},
      {"[a, b]; a;", {"b", "a"}},
      {"new C(a, b); C;", {"b", "a", "C"}},
      // A function body is collected; its parameters are not pushed by name.
      {"function f(p) { q; } q;", {"q"}},
      {"var v; v;", {"v"}},
      // Event names of handlers are no strings.
      {"on (press) { x; } x;", {"x"}},
      {"onClipEvent (load) { press; } press;", {"press"}},
  };
  for (const auto& c : cases) {
    bool used = false;
    EXPECT_EQ(poolOf(c.script, 6, &used), c.pool) << c.script;
    EXPECT_TRUE(used) << c.script;
  }
}

TEST(ConstantPool, LimitsDependOnTheVersion) {
  // 257 distinct names, then the first again.
  std::string script;
  for (int i = 0; i < 257; ++i) script += "n" + std::to_string(i) + ";";
  script += "n0;";
  EXPECT_EQ(poolOf(script, 5).size(), 256u);
  EXPECT_EQ(poolOf(script, 6).size(), 257u);
  // SWF 5 pushes the 257th name inline; SWF 6 has it at index 256.
  const std::string v5 = actionHex(script, 5);
  EXPECT_NE(v5.find("96 06 00 00 6e 32 35 36 00 1c"), std::string::npos);
  EXPECT_NE(v5.find("96 02 00 08 ff 1c"), std::string::npos);
  EXPECT_EQ(v5.find("09 00 01"), std::string::npos);
  EXPECT_NE(actionHex(script, 6).find("96 03 00 09 00 01 1c"), std::string::npos);

  // The pool's 16-bit length: strings that would overflow it stay inline.
  CodeGenContext context(6);
  context.addConstant(std::string(40000, 'a'));
  context.addConstant(std::string(30000, 'b'));
  context.addConstant("c");
  EXPECT_EQ(context.constantPool.size(), 2u);
  EXPECT_EQ(context.indexOfConstant(std::string(30000, 'b')), -1);
  EXPECT_EQ(context.indexOfConstant("c"), 1);
  context.addConstant(std::string(30000, 'b'));
  EXPECT_FALSE(context.poolUsed);
  context.addConstant("c");
  EXPECT_TRUE(context.poolUsed);
}

TEST(ConstantPool, LongStringsStillGiveAValidScript) {
  std::string script;
  for (int i = 0; i < 40; ++i) {
    const std::string text =
        "\"" + std::string(2000, static_cast<char>('a' + i % 26)) + std::to_string(i) + "\";";
    script += text + text;
  }
  const GeneratedCode code = generateActions(script, 6);
  ASSERT_TRUE(code.ok) << code.error;
  const auto tag = doActionFromMovie(oneFrameActionMovie(code.bytes, 6));
  ASSERT_TRUE(tag);
  EXPECT_EQ(tag->actions().front()->actionCode(), 0x88);
  writeArtifact("long-strings.swf", frameScriptMovie(code.bytes, 6));
}

TEST(Generate, MarksStatementsThroughLists) {
  ActionScriptCompiler compiler;
  SyntaxNodePtr root = parseScript("{ a; { b; } if (c) d; }");
  SyntaxNode* block = root->getChild(0);
  compiler.markStatement(block);
  EXPECT_EQ(block->getStatementFlag(), 1);
  EXPECT_EQ(block->getChild(0)->getStatementFlag(), 1);
  EXPECT_EQ(block->getChild(1)->getChild(0)->getStatementFlag(), 1);
  SyntaxNode* ifNode = block->getChild(2);
  EXPECT_EQ(ifNode->getStatementFlag(), 1);
  // Marking stops at statements that are not Lists: their parts are no statements.
  EXPECT_EQ(ifNode->getChild(1)->getStatementFlag(), 0);
}

TEST(Generate, RefusesScriptsItCannotWriteRight) {
  const struct {
    std::string script;
    const char* message;
  } cases[] = {
      {"break;", "break outside a loop"},
      {"a; { continue; }", "continue outside a loop"},
      {"\"" + std::string(70000, 'a') + "\";", "push length"},
      // Event scripts are lists of records: nothing else may stand among them.
      {"x; on (press) { y; }", "a button script may hold only on() handlers"},
      {"\"s\"; onClipEvent (load) { y; }", "a clip script may hold only onClipEvent() handlers"},
  };
  for (const auto& c : cases) {
    ActionScriptCompiler compiler;
    auto root = compiler.compile(c.script.c_str());
    ASSERT_TRUE(root);
    EXPECT_EQ(compiler.generate(root.get(), 6), -1);
    EXPECT_EQ(compiler.errorCode(), 4);
    EXPECT_NE(std::string(compiler.errorMessage()).find(c.message), std::string::npos)
        << compiler.errorMessage();
    EXPECT_STREQ(compiler.errorFile(), "Main");
    EXPECT_EQ(compiler.errorLine(), 0);
    EXPECT_FALSE(compileActionScript(c.script, 6));
  }
}

TEST(Generate, WritesNoEndActionAndNothingForAnEmptyScript) {
  EXPECT_EQ(actionHex(";", 6), "");
  EXPECT_EQ(actionHex("x;", 6), "96 03 00 00 78 00 1c 17");
  const auto tag = compileActionScript("x;", 6);
  ASSERT_TRUE(tag);
  EXPECT_EQ(tag->actions().size(), 3u);  // Push, GetVariable, Pop
}

TEST(ItemLists, ConsecutivePushesMergeUntilAnotherActionOrABranchTarget) {
  ActionScriptCompiler compiler;
  CodeGenContext context(6);
  ItemList items;
  compiler.pushString(items, context, "a");
  compiler.pushCount(items, 0);
  compiler.pushCount(items, 2);
  EXPECT_EQ(items.size(), 1u);
  appendAction(items, ActionOp::GetVariable);
  compiler.pushValue(items, std::make_unique<PushNull>());
  EXPECT_EQ(items.size(), 3u);
  // The end of the list is where a measured branch lands: the next push must start a new
  // Push action, or the branch would land inside it.
  markBranchTarget(items);
  compiler.pushValue(items, std::make_unique<PushUndefined>());
  ASSERT_EQ(items.size(), 4u);
  EXPECT_EQ(listHex(items),
            "96 11 00 00 61 00 06 00 00 00 00 00 00 00 00 07 02 00 00 00 1c 96 01 00 02 96 01 00 03");

  // Appending a list never merges across the seam either.
  ItemList more;
  compiler.pushValue(more, std::make_unique<PushBoolean>(true));
  appendItems(items, std::move(more));
  EXPECT_EQ(items.size(), 5u);
  EXPECT_TRUE(more.empty());
  EXPECT_EQ(lastCode(items), ActionOp::Push);
  removeLastItem(items);
  EXPECT_EQ(items.size(), 4u);
  EXPECT_EQ(lastCode(ItemList()), -1);

  // A fetch may be taken back (to store or delete there) until a measured branch ends on it.
  appendAction(items, ActionOp::GetMember);
  EXPECT_EQ(lastFetch(items), ActionOp::GetMember);
  markBranchTarget(items);
  EXPECT_TRUE(endsBranch(items));
  EXPECT_EQ(lastFetch(items), -1);
}

TEST(ItemLists, PoolIndicesOnlyWhileThePoolIsUsed) {
  ActionScriptCompiler compiler;
  CodeGenContext context(6);
  for (int i = 0; i < 301; ++i) context.addConstant("s" + std::to_string(i));
  ItemList items;
  compiler.pushString(items, context, "s3");
  EXPECT_EQ(listHex(items), "96 04 00 00 73 33 00");  // no repeat yet: inline
  context.addConstant("s3");
  items.clear();
  compiler.pushString(items, context, "s3");
  compiler.pushString(items, context, "s300");
  compiler.pushString(items, context, "other");
  EXPECT_EQ(listHex(items), "96 0c 00 08 03 09 2c 01 00 6f 74 68 65 72 00");
}

TEST(ItemLists, LoopPlaceholdersBecomeJumps) {
  ItemList body;
  appendArgAction(body, ActionOp::Break, 0);          // ends at start + 5
  appendAction(body, ActionOp::Pop);                  // + 6
  appendArgAction(body, ActionOp::Continue, 0);       // + 11
  appendArgAction(body, ActionOp::StoreRegister, 0);  // + 15
  // Unpatched, each placeholder measures as the Jump it becomes.
  EXPECT_EQ(sumItemSizes(body), 15);
  patchLoopPlaceholders(body, 10, 40, 0, 6);
  EXPECT_EQ(listHex(body), "99 02 00 19 00 17 99 02 00 eb ff 87 01 00 00");  // +25, -21
  EXPECT_EQ(sumItemSizes(body), 15);
}

TEST(ItemLists, BranchOverTooMuchCodeIsRefused) {
  ItemList body;
  appendArgAction(body, ActionOp::Continue, 0);
  EXPECT_THROW(patchLoopPlaceholders(body, 40000, 50000, 0, 6), CodeGenException);
}
