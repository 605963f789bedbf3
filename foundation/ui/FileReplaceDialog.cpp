#include "foundation/ui/FileReplaceDialog.h"

#include <wx/window.h>

#include <filesystem>
#include <system_error>

#include "foundation/ui/DialogFit.h"
#include "foundation/ui/GtkSupport.h"
#include "foundation/ui/ScreenPlace.h"
#include "foundation/util/AppModule.h"
#include "foundation/util/TextBuffer.h"
#include "foundation/util/WriteTarget.h"
#include "foundation/util/WxText.h"

namespace quillora {

namespace {

// The question when the name is a link: its name and folder, then the file's.
constexpr uint32_t kLinkPromptText = 61704;

// The file as a person finds it: its folder with every link and "." or ".." resolved (a
// link's relative text reads "a/../b/file" otherwise). As it is when the folder is gone.
PathString shownPath(const PathString& file) {
  std::error_code error;
  const std::filesystem::path folder = std::filesystem::canonical(file.getFolder(false).str(), error);
  if (error || file.getFolder(false).empty()) return file;
  return PathString((folder / file.getFileName(false).str()).string());
}

}  // namespace

int FileReplaceDialog::run(wxWindow* owner) {
  // The system-modal style stops every window of the program; the owner is the window the
  // question is centred on and belongs to, which a window manager keeps it with.
  return runModalSized(AppModule::instance(), Rect{0, 0, 390, 131},
                       owner ? wxGetTopLevelParent(owner) : nullptr, kWindowStyle, 0);
}

bool FileReplaceDialog::onInitDialog() {
  // The desktop lists windows by their titles: an untitled question is easy to lose.
  setTitle("Replace File");
  // The names are UTF-8, shown as they are.
  wxString text;
  if (replaced_.empty()) {
    // At most 255 characters.
    text = utf8ToWxString("The item \"" + path_.getFileName(false).str() + "\" in " +
                          path_.getFolder(false).str() + " already exists. Replace it?");
    text.Truncate(255);
  } else {
    // Not cut: the file replaced is the one thing this question must show.
    text = utf8ToWxString(textWithNames(TextBuffer::loadedString(kLinkPromptText),
                                        {path_.getFileName(false), path_.getFolder(false),
                                         replaced_.getFileName(false), replaced_.getFolder(false)}));
  }
  Rect promptRect{20, 20, 370, 59};
  prompt_.create(this, kPromptId, promptRect, "");
  prompt_.setUtf8Text(wxStringToUtf8(text), false);
  // A question of more lines than the designed ones (long folder names, a link's two
  // files) gets the lines it needs, the rest of the window moving down: cut, it could hide
  // the file that is replaced.
  int needed = 0;
  int down = 0;
  if (widgetHeightForWidth(prompt_.window(), promptRect.width(), needed) && needed > promptRect.height()) {
    down = needed - promptRect.height();
    promptRect.bottom += down;
    prompt_.window()->SetSize(promptRect.left, promptRect.top, promptRect.width(), promptRect.height());
    recordDesignedRect(prompt_.window(), promptRect);
    const wxSize client = window()->GetClientSize();
    window()->SetClientSize(client.x, client.y + down);
    centreOnOwner(window());
  }
  if (offerApplyToAll_) {
    applyToAll_.create(this, kApplyToAllId, Rect{20, 95 + down, 104, 109 + down}, "Apply To All");
    dontReplace_.create(this, kDontReplaceId, Rect{123, 94 + down, 222, 117 + down}, "Don't Replace");
    stop_.create(this, kStopId, Rect{245, 94 + down, 293, 117 + down}, "Stop");
  } else {
    dontReplace_.create(this, kDontReplaceId, Rect{194, 94 + down, 293, 117 + down}, "Don't Replace");
  }
  replace_.create(this, kReplaceId, Rect{307, 94 + down, 370, 117 + down}, "Replace");
  return true;
}

bool FileReplaceDialog::onCommand(int controlId, const WindowMessage& message) {
  const auto from = reinterpret_cast<wxWindow*>(message.lParam);
  const bool all = offerApplyToAll_ && applyToAll_.isChecked();
  if (controlId == kReplaceId && from && from == replace_.window())
    return endDialog(all ? kReplaceAll : kReplace);
  if (controlId == kDontReplaceId && from && from == dontReplace_.window())
    return endDialog(all ? kDontReplaceAll : kDontReplace);
  if (controlId == kStopId && offerApplyToAll_ && from && from == stop_.window()) return endDialog(kStop);
  return false;
}

int askReplaceExisting(const PathString& path, wxWindow* owner, bool offerApplyToAll) {
  if (!path.exists()) return -1;
  WriteTarget target;
  if (!target.find(path)) {
    if (!target.refusedLink.empty()) return -1;
    // Whatever the writer meets there, the question names what was asked about.
    target.file = path;
  }
  const PathString replaced = target.file == path.str() ? PathString() : shownPath(target.file);
  FileReplaceDialog dialog(path, offerApplyToAll, replaced);
  const int answer = dialog.run(owner);
  // A question that could not be asked is no leave to write.
  return answer == -1 ? 0 : answer;
}

}  // namespace quillora
