#include "app/FolderNotice.h"

#include <set>
#include <vector>

#include "foundation/ui/MessageBox.h"

namespace quillora {

namespace {

constexpr uint32_t kNoticeCaption = 61411;
constexpr uint32_t kFolderNotUsedText = 61722;

// The sentence for each use, naming the folder used instead and then the one not used.
uint32_t insteadText(FolderUse use) {
  switch (use) {
    case FolderUse::kLibraries:
      return 61760;
    case FolderUse::kHiddenFiles:
      return 61761;
    case FolderUse::kProgram:
      break;
  }
  return 0;
}

// One sentence of a notice: what the program does without the folder.
struct NoticeSentence {
  uint32_t text = 0;
  std::string instead;
  std::string folder;

  // With the reason on a line of its own after it, as every refusal's goes.
  std::string said(const WriteRefusal& why = {}) const {
    return instead.empty() ? refusalText(text, why, {folder}) : refusalText(text, why, {instead, folder});
  }
};

// What is said of one place another user owns or may change.
struct PlaceNotice {
  std::string place;
  WriteRefusal why;
  // One for each kind of sentence, the first folder that came for it.
  std::vector<NoticeSentence> sentences;
};

struct Notices {
  bool holding = false;
  std::set<std::string> told;
  std::vector<PlaceNotice> held;
};

Notices& notices() {
  static Notices kept;
  return kept;
}

void tell(const PlaceNotice& notice) {
  std::string text;
  for (size_t i = 0; i + 1 < notice.sentences.size(); ++i) text += notice.sentences[i].said() + " ";
  text += notice.sentences.back().said(notice.why);
  messageBoxWithText(nullptr, MB_ICONEXCLAMATION, kNoticeCaption, text);
}

}  // namespace

void tellFolderNotUsed(const std::string& folder, const WriteRefusal& why, FolderUse use,
                       const std::string& instead) {
  Notices& kept = notices();
  const std::string place = why.names.empty() ? folder : why.names.front();
  const uint32_t text = instead.empty() ? 0 : insteadText(use);
  const NoticeSentence sentence =
      text != 0 ? NoticeSentence{text, instead, folder} : NoticeSentence{kFolderNotUsedText, {}, folder};
  if (kept.holding) {
    for (PlaceNotice& notice : kept.held) {
      if (notice.place != place) continue;
      bool said = false;
      for (const NoticeSentence& other : notice.sentences) said = said || other.text == sentence.text;
      if (!said) notice.sentences.push_back(sentence);
      return;
    }
    if (!kept.told.contains(place)) kept.held.push_back({place, why, {sentence}});
    return;
  }
  if (kept.told.insert(place).second) tell({place, why, {sentence}});
}

void holdFolderNotices() {
  notices().holding = true;
}

void tellHeldFolderNotices() {
  Notices& kept = notices();
  kept.holding = false;
  const std::vector<PlaceNotice> held = std::move(kept.held);
  kept.held.clear();
  for (const PlaceNotice& notice : held)
    if (kept.told.insert(notice.place).second) tell(notice);
}

}  // namespace quillora
