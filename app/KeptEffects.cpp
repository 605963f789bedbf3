/*
 * Builds the sentences that tell the person which text items play a substitute for the effect
 * named in their file, and which of those names a written project no longer holds. Both public
 * functions walk the document's items, pass over those without a kept file name, make one entry
 * for each item concerned and hand the entries to sentenceListing. With no entries the result is
 * an empty string, which callers can take as nothing to say. The document and the XML are only
 * read.
 */
#include "app/KeptEffects.h"

#include <vector>

#include "engine/TextDocument.h"
#include "engine/TextEffect.h"
#include "engine/TextItem.h"
#include "foundation/util/TextBuffer.h"
#include "foundation/util/WxText.h"
#include "foundation/xml/XmlNode.h"

namespace quillora {

namespace {

constexpr uint32_t kKeptEffectsText = 61815;
constexpr uint32_t kKeptEffectText = 61816;
constexpr uint32_t kRenamedEffectsText = 61817;
constexpr uint32_t kRenamedEffectText = 61818;

// Items are named by their place in the Text page's list, from 1.
std::string itemNumber(int32_t index) {
  return std::to_string(index + 1);
}

// Joins the entries with ", " and puts the list into the loaded sentence as its single name. No
// entries give an empty string rather than a sentence around an empty list.
std::string sentenceListing(uint32_t sentence, const std::vector<std::string>& entries) {
  if (entries.empty()) return {};
  std::string list;
  for (const std::string& entry : entries) list += (list.empty() ? "" : ", ") + entry;
  return textWithNames(TextBuffer::loadedString(sentence), {list});
}

// The name of the effect the item's text_fx element holds, in UTF-8; empty without one.
std::string writtenEffectName(const XmlNode& item) {
  XmlNode children, child, attributes, name;
  if (!item.getChildNodes(children)) return {};
  for (int i = 0; i < children.getLength(); ++i) {
    // The first text_fx child decides, and later ones are not looked at. If it has no name
    // attribute the result is empty, the same as for an item without the element.
    if (!children.getItem(i, child) || child.name() != "text_fx") continue;
    std::string letters;
    if (child.getAttributes(attributes) && attributes.getItem("name", name)) name.getLetters(letters);
    return letters;
  }
  return {};
}

}  // namespace

std::string keptEffectsSentence(const TextDocument& document) {
  std::vector<std::string> entries;
  for (int32_t i = 0; i < document.itemCount(); ++i) {
    const TextItem* item = document.item(i);
    // An entry needs both the name from the file and a present effect, whose alias is read below.
    if (!item || item->effectNameInFile().empty() || !item->effect()) continue;
    // A prototype's alias is its own name, a variant's the built-in's it came from.
    entries.push_back(textWithNames(
        TextBuffer::loadedString(kKeptEffectText),
        {itemNumber(i), item->effectNameInFile(), wxStringToUtf8(toWxString(item->effect()->alias))}));
  }
  return sentenceListing(kKeptEffectsText, entries);
}

std::string renamedEffectsSentence(const TextDocument& document, const XmlNode& writtenItems) {
  std::vector<std::string> entries;
  XmlNode children, written;
  if (!writtenItems.getChildNodes(children)) return {};
  int32_t index = 0;
  // Pairs the elements with the items by order, ending when either runs out. Children with another
  // name use up no item: for a different child followed by two text_item elements, the elements
  // meet items 0 and 1.
  for (int i = 0; i < children.getLength() && index < document.itemCount(); ++i) {
    if (!children.getItem(i, written) || written.name() != "text_item") continue;
    // The index advances for every text_item, even one skipped just below, or all later pairs
    // would be shifted. It is already one ahead when the entry is made, hence the index - 1 there.
    const TextItem* item = document.item(index++);
    if (!item || item->effectNameInFile().empty()) continue;
    const std::string name = writtenEffectName(written);
    // An element without an effect name gives an empty string, which also differs from the kept
    // name and so is listed.
    if (name != item->effectNameInFile())
      entries.push_back(textWithNames(TextBuffer::loadedString(kRenamedEffectText),
                                      {itemNumber(index - 1), item->effectNameInFile(), name}));
  }
  return sentenceListing(kRenamedEffectsText, entries);
}

}  // namespace quillora
