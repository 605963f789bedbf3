#pragma once
#include <string>

namespace quillora {

class TextDocument;
class XmlNode;

// Items of an opened project whose file names an effect that is not registered here (a
// colleague's saved effect, or one whose name the code page cannot hold) and that play the
// built-in effect its alias names instead, with their own settings
// (EffectRegistry::createFromAlias).

// What the open says of them; empty when there are none.
std::string keptEffectsSentence(const TextDocument& document);
// What the question before a save over the file says of the effect names of theirs the
// project as written no longer holds (its text_items element, items in the document's
// order); empty when it holds every one.
std::string renamedEffectsSentence(const TextDocument& document, const XmlNode& writtenItems);

}  // namespace quillora
