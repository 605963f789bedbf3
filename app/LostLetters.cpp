#include "app/LostLetters.h"

#include <sys/stat.h>

#include <string>

#include "app/KeptEffects.h"
#include "foundation/ui/MessageBox.h"
#include "foundation/util/TextBuffer.h"
#include "foundation/util/Utf8.h"
#include "foundation/util/WxText.h"
#include "foundation/xml/XmlReader.h"

namespace quillora {

namespace {

constexpr uint32_t kWarningCaption = 61411;
constexpr uint32_t kLettersNotHeldText = 61700;
constexpr uint32_t kWhatSavingDoesText = 61705;

// The first child of the element with exactly that name.
bool childNamed(const XmlNode& element, const char* name, XmlNode& out) {
  XmlNode children;
  if (!element.getChildNodes(children)) return false;
  for (int i = 0; i < children.getLength(); ++i) {
    if (children.getItem(i, out) && out.name() == name) return true;
  }
  return false;
}

// The letters of before that after has fewer of: those a file holding after in place of
// before loses, named in before's order.
UnheldLetters lettersNoLongerHeld(const UnheldLetters& before, const UnheldLetters& after) {
  UnheldLetters lost;
  lost.count = before.count > after.count ? before.count - after.count : 0;
  const std::string_view named(before.letters);
  char32_t letter = 0;
  for (size_t at = 0, length = 0; at < named.size(); at += length) {
    length = utf8Sequence(named, at, letter);
    if (length == 0) break;
    const auto kept = after.each.find(letter);
    const size_t had = before.each.count(letter) ? before.each.at(letter) : 0;
    const size_t has = kept == after.each.end() ? 0 : kept->second;
    if (had <= has) continue;
    lost.each[letter] = had - has;
    lost.letters.append(named.substr(at, length));
  }
  return lost;
}

}  // namespace

void LostLetters::remember(const PathString& file, const UnheldLetters& letters) {
  forget();
  struct stat info {};
  if (letters.count == 0 || ::stat(file.c_str(), &info) != 0) return;
  held_ = true;
  device_ = info.st_dev;
  inode_ = info.st_ino;
  letters_ = letters;
  lost_ = letters;
}

void LostLetters::forget() {
  held_ = false;
  letters_ = {};
  lost_ = {};
  renamedEffects_.clear();
}

void LostLetters::tellOpened(wxWindow* owner, const std::string& effectsSaid) const {
  if (!held_ && effectsSaid.empty()) return;
  std::string text;
  if (held_)
    text = textWithNames(TextBuffer::loadedString(kLettersNotHeldText),
                         {std::to_string(letters_.count), namedCharacters(letters_.letters)});
  // Joined once the names are in: an effect's name may hold "%s".
  if (!effectsSaid.empty()) text += (text.empty() ? "" : " ") + effectsSaid;
  if (held_) text += " " + TextBuffer::loadedString(kWhatSavingDoesText);
  messageBoxWithText(owner, MB_OK | MB_ICONEXCLAMATION, kWarningCaption, text);
}

bool LostLetters::lostBy(const PathString& path) const {
  struct stat info {};
  return held_ && ::stat(path.c_str(), &info) == 0 && info.st_dev == device_ && info.st_ino == inode_;
}

bool LostLetters::weighSave(std::string_view written, const TextDocument& document,
                            std::span<const std::string_view> fileNameAttributes) {
  // Read as the file will be: in the person's code page, which the save names. Letters it
  // still holds that the code page has not got were kept as the file had them.
  XmlReader reader;
  XmlNode root, project, textData, items;
  if (!reader.parse("<xml version=\"1.0\">\n" + std::string(written) + "</xml>\n", PathString()) ||
      !reader.getRootNode(root)) {
    lost_ = letters_;
    renamedEffects_.clear();
    return held_;
  }
  lost_ = lettersNoLongerHeld(letters_, reader.lettersOutsideCodePage(fileNameAttributes));
  renamedEffects_.clear();
  if (childNamed(root, "quillora", project) && childNamed(project, "text_data", textData) &&
      childNamed(textData, "text_items", items))
    renamedEffects_ = renamedEffectsSentence(document, items);
  return lost_.count != 0 || !renamedEffects_.empty();
}

std::string LostLetters::count() const {
  return std::to_string(lost_.count);
}

std::string LostLetters::namedLetters() const {
  return namedCharacters(lost_.letters);
}

}  // namespace quillora
