#pragma once
#include <sys/types.h>

#include <span>
#include <string>
#include <string_view>

#include "foundation/util/PathString.h"
#include "foundation/xml/XmlNode.h"

class wxWindow;

namespace quillora {

class TextDocument;

// The letters of the open project that were read as "?", and the file they were read
// from. The project keeps only the "?": saving over that file would lose the letters for
// good, so the person is told when the project opens and asked before such a save
// (SaveOverQuestion).
class LostLetters {
 public:
  // The project just read from the file; with no letters lost there is nothing to keep.
  void remember(const PathString& file, const UnheldLetters& letters);
  void forget();
  // Says which letters were read as "?", then what is said of the project's effects (a
  // sentence, when given), then what saving will do; nothing when there is neither.
  void tellOpened(wxWindow* owner, const std::string& effectsSaid = {}) const;
  // Whether writing to the path replaces the file the letters were read from: the same
  // file, whatever name (a link, another spelling of the folder) leads to it.
  bool lostBy(const PathString& path) const;
  // Weighs a save of the document as it would be written (the project's XML text, without
  // the outer element): the letters read as "?" it no longer holds, and the effect names
  // of the items it changes. False when it loses nothing.
  bool weighSave(std::string_view written, const TextDocument& document,
                 std::span<const std::string_view> fileNameAttributes);
  // What the save weighed last loses: how many letters, each letter by its code and
  // itself, and the sentence naming the items' effects it renames (empty for none), as
  // the question names them.
  std::string count() const;
  std::string namedLetters() const;
  const std::string& renamedEffects() const { return renamedEffects_; }

 private:
  bool held_ = false;
  dev_t device_ = 0;
  ino_t inode_ = 0;
  UnheldLetters letters_;
  UnheldLetters lost_;
  std::string renamedEffects_;
};

}  // namespace quillora
