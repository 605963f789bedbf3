#pragma once
#include <sys/stat.h>

#include <cstdint>
#include <string>
#include <vector>

#include "foundation/util/PathString.h"

namespace quillora {

// The project file as the program last read or wrote it, so that a save never writes over
// what another program or person put there since without asking. A change is one of
// content: a file touched, or written again with the same bytes (by a new file renamed
// over it too), has not changed; one deleted or moved away leaves nothing to write over.
// A path that now leads to another file (a link put in its place, or in a folder's) is a
// change whatever that file holds: a save would write into someone else's file.
class ProjectOnDisk {
 public:
  // What a path held when it was looked at.
  struct Look {
    bool exists = false;
    // Whether bytes holds the file's content: false for a file that could not be read (no
    // plain file, no permission, larger than a project may be).
    bool read = false;
    std::string bytes;
    // The file's identity and times, which any write changes.
    struct stat info {};

    static Look at(const PathString& path);
    // Both found no file, or the same file untouched in between, or the same bytes.
    bool sameAs(const Look& other) const;
  };

  enum class Change { kNone, kChanged, kGone, kElsewhere };

  // What to say of a change: the sentence (a string-table text) and the names it takes.
  struct Note {
    uint32_t textId = 0;
    std::vector<std::string> names;
    // The path leads to another file now.
    bool elsewhere = false;
  };

  // The file as the program just read or wrote it: the bytes it holds.
  void remember(const PathString& file, std::string bytes);
  // A new project has no file.
  void forget();
  // Whether the path is the remembered file's: the path it was read or written under
  // (wherever that leads now), or one that leads to the same file through another link or
  // spelling of its folder.
  bool isAt(const PathString& path) const;
  // How the file at such a path stands, by a look at it: gone, leading to another file, or
  // with content other than remembered (a file that cannot be read counts as changed).
  Change changeAt(const PathString& path, const Look& look) const;
  // How the remembered file stands now; kNone without one.
  Change change() const;
  // What to say of the change at the path; no text for kNone.
  Note noteOn(Change change, const PathString& path) const;
  // Leads the question whether to save changes: the file and what happened to it, in
  // UTF-8; empty when it is as remembered.
  std::string changeNote() const;

 private:
  bool held_ = false;
  PathString file_;
  // The file with its links followed and its path made plain, to compare paths with.
  std::string canonical_;
  std::string bytes_;
};

}  // namespace quillora
