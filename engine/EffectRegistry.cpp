/*
 * Keeps effect prototypes and makes working effects from them by cloning. Entrance effects enter
 * through listEntrance, which indexes them by name and puts off sorting until entranceEffects is
 * called; exit effects are inserted in order straight away. XML elements and effect files find
 * their prototype by name or alias, and the clone or registered effect is then filled from the
 * same element. The lists own the effects, while the name and alias maps hold bare pointers into
 * them, so clear must empty lists and maps together.
 */
#include "engine/EffectRegistry.h"

#include <algorithm>

#include "foundation/ui/DropDownList.h"
#include "foundation/xml/XmlNode.h"
#include "foundation/xml/XmlReader.h"

namespace quillora {

namespace {

// Compares as unsigned bytes, so letters from 0x80 up sort after ASCII even where char is signed.
// When one name is the start of the other, the shorter comes first: "Zoom" before "Zoom In". Two
// names that differ only beyond limit compare equal.
int compareBytes(const std::string& a, const std::string& b, size_t limit) {
  const size_t n = std::min({a.size(), b.size(), limit});
  for (size_t i = 0; i < n; ++i) {
    const auto ca = static_cast<unsigned char>(a[i]);
    const auto cb = static_cast<unsigned char>(b[i]);
    if (ca != cb) return ca < cb ? -1 : 1;
  }
  const size_t la = std::min(a.size(), limit);
  const size_t lb = std::min(b.size(), limit);
  if (la == lb) return 0;
  return la < lb ? -1 : 1;
}

bool inNameOrder(const std::unique_ptr<TextEffect>& a, const std::unique_ptr<TextEffect>& b) {
  return EffectRegistry::compareNames(a->name, b->name) < 0;
}

// The value of the attribute, and whether the code page of texts holds every letter of it.
bool readHeld(const XmlNode& attributes, const char* name, std::string& value) {
  XmlNode node;
  if (!attributes.getItem(name, node)) return false;
  // The value is filled even when the result is false for letters outside the code page; only a
  // missing attribute leaves it untouched.
  node.getString(value);
  return node.lettersOutsideCodePage().count == 0;
}

unsigned char foldCase(unsigned char c) {
  // Only ASCII letters fold, whatever locale the toolkit installed.
  return (c >= 'A' && c <= 'Z') ? static_cast<unsigned char>(c - 'A' + 'a') : c;
}

}  // namespace

EffectRegistry::~EffectRegistry() {
  clear();
}

EffectRegistry& EffectRegistry::instance() {
  static EffectRegistry registry;
  return registry;
}

// Every pointer handed out by findEntrance, outEffect, registerByAlias or loadEffectFile dangles
// after this.
void EffectRegistry::clear() {
  entrance_.clear();
  entranceSorted_ = true;
  entranceNames_.clear();
  exit_.clear();
  unlisted_.clear();
  groups_.clear();
  prototypes_.clear();
}

bool EffectRegistry::add(std::unique_ptr<TextEffect>&& effect) {
  TextEffect* added = effect.get();
  // The bare pointer taken above stays usable because the list now owns the effect. A null effect
  // is refused here, before added is dereferenced.
  if (!listEntrance(std::move(effect))) return false;
  if (!added->hasAlias) {
    // Of two built-ins with one alias, lookups take the first in the list.
    auto [place, fresh] = prototypes_.try_emplace(added->alias.substr(0, kCompareLength), added);
    // The earlier name wins whatever the order of adding, so the result does not depend on when
    // the list is sorted.
    if (!fresh && compareNames(added->name, place->second->name) < 0) place->second = added;
  }
  return true;
}

bool EffectRegistry::listEntrance(std::unique_ptr<TextEffect>&& effect) {
  // The name is claimed before the effect is moved from, so on failure the caller still owns it;
  // registerByAlias relies on this. Names sharing their first kCompareLength bytes count as
  // duplicates.
  if (!effect || !entranceNames_.try_emplace(effect->name.substr(0, kCompareLength), effect.get()).second)
    return false;
  // Comparing with the last element is enough: the flag stays true only while each addition
  // follows its predecessor, and once false it stays so until the next sort.
  if (!entrance_.empty() && compareNames(entrance_.back()->name, effect->name) > 0) entranceSorted_ = false;
  entrance_.push_back(std::move(effect));
  return true;
}

const EffectRegistry::EffectList& EffectRegistry::entranceEffects() const {
  if (!entranceSorted_) {
    // Sorting moves the owning pointers, not the effects, so the pointers in the maps stay valid
    // while positions in the list change.
    std::sort(entrance_.begin(), entrance_.end(), inNameOrder);
    entranceSorted_ = true;
  }
  return entrance_;
}

bool EffectRegistry::addGrouped(std::unique_ptr<TextEffect>&& effect, char group) {
  // Copied first, since add may move the effect away.
  const std::string name = effect ? effect->name : std::string();
  if (!add(std::move(effect))) return false;
  if (group != kNoGroup) groups_[name] = group;
  return true;
}

bool EffectRegistry::usableInFileName(const std::string& name, size_t extraBytes) {
  constexpr size_t kLongestFileName = 255;
  // With extraBytes 5, a name of 250 bytes passes and one of 251 does not.
  if (name.empty() || name.size() + extraBytes > kLongestFileName) return false;
  if (name.find_first_of("/\\") != std::string::npos || name.find("..") != std::string::npos) return false;
  return std::none_of(name.begin(), name.end(), [](char c) {
    // Without the cast, bytes from 0x80 up would be negative where char is signed and be taken for
    // control characters.
    const auto byte = static_cast<unsigned char>(c);
    return byte < 0x20 || byte == 0x7f;
  });
}

char EffectRegistry::groupOf(const std::string& name) const {
  const auto found = groups_.find(name);
  return found == groups_.end() ? kNoGroup : found->second;
}

int EffectRegistry::compareNames(const std::string& a, const std::string& b) {
  return compareBytes(a, b, kCompareLength);
}

bool EffectRegistry::equalIgnoringCase(const std::string& a, const std::string& b) {
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i) {
    if (foldCase(static_cast<unsigned char>(a[i])) != foldCase(static_cast<unsigned char>(b[i])))
      return false;
  }
  return true;
}

std::string EffectRegistry::foldedName(const std::string& name) {
  std::string folded = name;
  for (char& c : folded) c = static_cast<char>(foldCase(static_cast<unsigned char>(c)));
  return folded;
}

bool EffectRegistry::insertSorted(std::unique_ptr<TextEffect>&& effect, EffectList& list) {
  if (!effect) return false;
  // The binary search needs list already in name order. It gives the first element not before the
  // new one, so a duplicate can only be at that position.
  const auto position = std::lower_bound(list.begin(), list.end(), effect, inNameOrder);
  if (position != list.end() && compareNames((*position)->name, effect->name) == 0) return false;
  list.insert(position, std::move(effect));
  return true;
}

// Entries are added in the order of exit_, the order outEffect indexes; an exit effect added later
// can shift those positions.
void EffectRegistry::fillOutEffectCombo(DropDownList& combo) const {
  combo.resetContent();
  for (const auto& effect : exit_) combo.addString(effect->name.c_str());
}

TextEffect* EffectRegistry::outEffect(int index) const {
  if (index < 0 || static_cast<size_t>(index) >= exit_.size()) return nullptr;
  return exit_[static_cast<size_t>(index)].get();
}

std::unique_ptr<TextEffect> EffectRegistry::cloneOutEffect(int index) const {
  const TextEffect* prototype = outEffect(index);
  return prototype ? prototype->clone() : nullptr;
}

TextEffect* EffectRegistry::findEntrance(const std::string& name) const {
  const auto found = entranceNames_.find(name.substr(0, kCompareLength));
  // The index knows only the first kCompareLength bytes, so the full name is compared too: a
  // longer name sharing that part finds nothing.
  return found != entranceNames_.end() && found->second->name == name ? found->second : nullptr;
}

std::unique_ptr<TextEffect> EffectRegistry::createFromXml(const XmlNode& element, bool fromExitList) const {
  XmlNode attributes;
  std::string wanted;
  if (!element.getAttributes(attributes) || !readHeld(attributes, "name", wanted)) return nullptr;
  const EffectList& list = fromExitList ? exit_ : entranceEffects();
  for (const auto& prototype : list) {
    // Names differing only in case can both be listed, as sorting tells them apart; the first in
    // name order is taken.
    if (!equalIgnoringCase(prototype->name, wanted)) continue;
    std::unique_ptr<TextEffect> effect = prototype->clone();
    effect->readTextFxXml(element);
    return effect;
  }
  return nullptr;
}

std::unique_ptr<TextEffect> EffectRegistry::createFromAlias(const XmlNode& element) const {
  XmlNode attributes;
  XmlNode aliasNode;
  if (!element.getAttributes(attributes) || !attributes.getItem("alias", aliasNode)) return nullptr;
  std::string alias;
  aliasNode.getString(alias);
  const auto found = prototypes_.find(alias.substr(0, kCompareLength));
  if (found == prototypes_.end()) return nullptr;
  std::unique_ptr<TextEffect> effect = found->second->clone();
  effect->readTextFxXml(element);
  std::string name;
  // Done after the element is read, so that the name and alias set here are the ones that stand.
  // An empty name leaves the clone's name alone.
  if (readHeld(attributes, "name", name) && !name.empty()) {
    effect->setName(name, false);
    effect->setAlias(alias);
    effect->hasAlias = true;
  }
  return effect;
}

TextEffect* EffectRegistry::registerByAlias(const TextEffect& loaded, bool makeVariant) {
  // Only built-ins are looked up: variants carry the built-in effect's name as their alias
  // too, and one sorting before it must not take the built-in's place.
  const auto found = prototypes_.find(loaded.alias.substr(0, kCompareLength));
  if (found == prototypes_.end()) return nullptr;
  TextEffect* prototype = found->second;
  // Without a variant the caller gets the shared prototype itself, and what it changes there
  // affects the catalogue.
  if (!makeVariant) return prototype;
  std::unique_ptr<TextEffect> variant = prototype->clone();
  variant->setName(loaded.name, false);
  variant->hasAlias = true;
  TextEffect* result = variant.get();
  // A refused variant has not been moved from, so the second move still hands over a live effect
  // and result stays valid either way.
  if (!listEntrance(std::move(variant))) unlisted_.push_back(std::move(variant));
  return result;
}

TextEffect* EffectRegistry::loadEffectFile(const PathString& path, EffectFileRefusal* refusal) {
  XmlReader reader;
  XmlNode root;
  XmlNode children;
  if (!reader.open(path)) return nullptr;
  // Only these refusals fill the caller's record; the other failures return null and leave it as
  // it was.
  const auto refuse = [refusal](EffectFileRefusal::Reason reason, std::string detail) -> TextEffect* {
    if (refusal) *refusal = {reason, std::move(detail)};
    return nullptr;
  };
  if (reader.codePageNaming() == XmlReader::CodePageNaming::kUnknown)
    return refuse(EffectFileRefusal::Reason::kUnknownCodePage, reader.namedCodePageText());
  if (!reader.getRootNode(root) || !root.getChildNodes(children)) return nullptr;
  XmlNode element;
  bool found = false;
  const int count = children.getLength();
  // Testing found ends the loop before another getItem could overwrite the matching element.
  for (int i = 0; i < count && !found; ++i) {
    found = children.getItem(i, element) && element.name() == "text_fx";
  }
  if (!found) return nullptr;

  XmlNode attributes;
  if (!element.getAttributes(attributes)) return nullptr;
  // A temporary carrier for the name and alias that registerByAlias looks at; the settings are
  // read later, into the registered effect.
  TextEffect loaded;
  XmlNode value;
  if (attributes.getItem("name", value)) {
    if (const UnheldLetters unheld = value.lettersOutsideCodePage(); unheld.count != 0)
      return refuse(EffectFileRefusal::Reason::kNameNotHeld, unheld.letters);
    std::string text;
    value.getString(text);
    loaded.setName(text, true);
  }
  bool variant = false;
  if (attributes.getItem("alias", value)) {
    std::string text;
    value.getString(text);
    loaded.setAlias(text);
    // The mere presence of the attribute makes a variant, even when its text is empty.
    variant = true;
  }
  TextEffect* effect = registerByAlias(loaded, variant);
  if (effect == nullptr) return nullptr;
  effect->setSourcePath(path);
  effect->readTextFxXml(element);
  return effect;
}

}  // namespace quillora
