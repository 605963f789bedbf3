// on() and onClipEvent() handlers: each becomes one event record, a button condition
// record or a clip action record, with its own actions.
#include <memory>
#include <string>

#include "ascompiler/ActionScriptCompiler.h"
#include "ascompiler/SyntaxNode.h"
#include "ascompiler/SyntaxNodeKind.h"
#include "ascompiler/codegen/CodeGenContext.h"
#include "ascompiler/codegen/CodeGenException.h"
#include "ascompiler/codegen/ConstantPoolItem.h"
#include "ascompiler/codegen/EventHandlerItem.h"
#include "ascompiler/codegen/ItemList.h"

namespace quillora {

namespace K = SyntaxNodeKind;

namespace {

// The button condition word: state transitions in bits 0-8, a key code in bits 9-15.
constexpr int32_t keyShift = 9;
constexpr int32_t transitionBits = (1 << keyShift) - 1;
constexpr int32_t maxKeyCode = 0x7F;

}  // namespace

void ActionScriptCompiler::compileEventHandler(SyntaxNode* node, CodeGenContext& context, ItemList& items) {
  const int32_t kind = node->getNodeKind();
  const bool button = kind == K::On;
  // A record is only readable where the player expects records: directly in a button or
  // clip script. Anywhere else its bytes would be read as actions.
  const SyntaxNode* parent = node->getParent();
  if (!parent || (parent->getNodeKind() != K::Button && parent->getNodeKind() != K::MovieClip)) {
    throw CodeGenException(button ? "on() handlers may stand only at the top of a button script"
                                  : "onClipEvent() handlers may stand only at the top of a clip script");
  }

  const uint32_t count = node->getChildCount();
  int32_t flags = 0;
  int32_t keyCode = 0;
  for (uint32_t i = 0; i + 1 < count; ++i) {
    const std::string& name = node->getChild(i)->getText();
    if (!button) {
      flags |= clipEventBits(name);
      continue;
    }
    // Events and key names come from the table; any other text is a key given by its
    // first character.
    const int32_t bits = buttonEventBits(name);
    int32_t key = bits >> keyShift;
    if (bits == 0 && !name.empty()) key = static_cast<unsigned char>(name[0]);
    flags |= bits & transitionBits;
    if (key == 0) continue;
    if (key > maxKeyCode)
      throw CodeGenException("the key \"" + name + "\" has no key code a button can wait for");
    // The condition word holds a single key: a second one would be OR-ed into another key.
    if (keyCode != 0 && keyCode != key) throw CodeGenException("an on() handler can wait for one key only");
    keyCode = key;
  }
  flags |= keyCode << keyShift;
  // A clip record with no event flags is where the player stops reading records.
  if (!button && flags == 0) throw CodeGenException("onClipEvent() names no event the player knows");

  ItemList handler;
  // The player runs every record as an action list of its own, so each carries the pool.
  if (context.poolUsed) handler.push_back(std::make_unique<ConstantPoolItem>(context.constantPool));
  if (count > 0) {
    SyntaxNode* body = node->getChild(count - 1);
    markStatement(body);
    compileNode(body, context, handler);
  }
  items.push_back(std::make_unique<EventHandlerItem>(kind, flags, std::move(handler)));
}

}  // namespace quillora
