#pragma once
#include <sys/types.h>

#include <string>

#include "foundation/util/PathString.h"
#include "foundation/xml/XmlNode.h"

class wxWindow;

namespace quillora {

// The letters of the open project that were read as "?", and the file they were read
// from. The project keeps only the "?": saving over that file would lose the letters for
// good, so the person is told when the project opens and asked before such a save
// (SaveOverQuestion).
class LostLetters {
 public:
  // The project just read from the file; with no letters lost there is nothing to keep.
  void remember(const PathString& file, const UnheldLetters& letters);
  void forget();
  // Says which letters were read as "?" and what saving will do; nothing when none were.
  void tellOpened(wxWindow* owner) const;
  // Whether writing to the path replaces the file the letters were read from: the same
  // file, whatever name (a link, another spelling of the folder) leads to it.
  bool lostBy(const PathString& path) const;
  // How many letters were read as "?", and each by its code and itself, as the questions
  // name them.
  std::string count() const;
  std::string namedLetters() const;

 private:
  bool held_ = false;
  dev_t device_ = 0;
  ino_t inode_ = 0;
  UnheldLetters letters_;
};

}  // namespace quillora
