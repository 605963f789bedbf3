#pragma once
// What a person sees of a window's layout: every item shown whole inside its window, and
// no complaint from GTK about a widget given less room than it needs.
#include <gtest/gtest.h>
#include <wx/bookctrl.h>
#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/choice.h>
#include <wx/combobox.h>
#include <wx/radiobut.h>
#include <wx/statbox.h>
#include <wx/stattext.h>
#include <wx/window.h>

#include <string>
#include <vector>

#include "GtkInput.h"
#include "foundation/ui/GtkSupport.h"
#include "foundation/util/WxText.h"

namespace quillora::test {

// Keeps every warning and critical message of GTK and the libraries under it while it
// lives (GTK prints them and carries on, so nothing else would notice). GTK logs through
// GLib's structured log, which only the program's one log writer sees: that writer is
// put in place once, prints as GLib's own does, and hands the messages to the collector
// alive at the time.
class GtkComplaints {
 public:
  GtkComplaints() {
    installWriter();
    current() = this;
  }
  ~GtkComplaints() { current() = nullptr; }
  GtkComplaints(const GtkComplaints&) = delete;
  GtkComplaints& operator=(const GtkComplaints&) = delete;

  std::vector<std::string> messages;

  // All of them, one a line, for a failure message.
  std::string text() const {
    std::string all;
    for (const std::string& message : messages) all += message + "\n";
    return all;
  }

 private:
  struct Field {  // GLogField
    const char* key;
    const void* value;
    long length;
  };
  using Writer = int (*)(int level, const Field* fields, size_t count, void* data);
  // G_LOG_LEVEL_CRITICAL | G_LOG_LEVEL_WARNING.
  static constexpr int kComplaints = (1 << 3) | (1 << 4);

  static GtkComplaints*& current() {
    static GtkComplaints* collector = nullptr;
    return collector;
  }

  static std::string fieldText(const Field& field) {
    if (!field.value) return {};
    const char* text = static_cast<const char*>(field.value);
    return field.length < 0 ? std::string(text) : std::string(text, static_cast<size_t>(field.length));
  }

  static int write(int level, const Field* fields, size_t count, void* data) {
    if ((level & kComplaints) && current()) {
      std::string domain, message;
      for (size_t i = 0; i < count; ++i) {
        const std::string key = fields[i].key ? fields[i].key : "";
        if (key == "GLIB_DOMAIN") domain = fieldText(fields[i]);
        if (key == "MESSAGE") message = fieldText(fields[i]);
      }
      current()->messages.push_back(domain + ": " + message);
    }
    static const Writer standard = gtk::symbol<Writer>("g_log_writer_default");
    return standard ? standard(level, fields, count, data) : 1;
  }

  static void installWriter() {
    static const bool installed = [] {
      auto setWriter = gtk::symbol<void (*)(Writer, void*, void (*)(void*))>("g_log_set_writer_func");
      if (setWriter) setWriter(&write, nullptr, nullptr);
      return setWriter != nullptr;
    }();
    (void)installed;
  }
};

// Items whose natural size shows their whole text.
inline bool showsText(const wxWindow* item) {
  if (auto* label = dynamic_cast<const wxStaticText*>(item))
    return !label->HasFlag(wxST_ELLIPSIZE_END) && !label->GetLabel().Contains("\n") &&
           item->GetSize().y < 2 * label->GetCharHeight();
  return dynamic_cast<const wxButton*>(item) || dynamic_cast<const wxCheckBox*>(item) ||
         dynamic_cast<const wxRadioButton*>(item) || dynamic_cast<const wxChoice*>(item) ||
         dynamic_cast<const wxComboBox*>(item);
}

inline std::string itemName(const std::string& where, const wxWindow* item) {
  return where + " / " + wxString(item->GetClassInfo()->GetClassName()).ToStdString() + " \"" +
         fromWxString(item->GetLabel()) + "\"";
}

// Items a group's frame holds (its siblings inside it) stand below its caption, which GTK
// draws in the frame's top border.
inline void expectNothingUnderTheCaption(wxWindow* window, const wxStaticBox* group,
                                         const std::string& where) {
  const wxRect frame = group->GetRect();
  int top = 0, other = 0;
  group->GetBordersForSizer(&top, &other);
  for (wxWindow* item : window->GetChildren()) {
    if (item == group || item->IsTopLevel() || !item->IsShown()) continue;
    const wxRect rect = item->GetRect();
    if (!frame.Contains(rect)) continue;
    EXPECT_GE(rect.y, frame.y + top) << itemName(where, item) << ": under the caption of "
                                     << itemName(where, group);
  }
}

// Checks every item shown inside the window, and inside the pages and panels in it:
// at least GTK's minimum size, at least its natural size when that shows its text, and
// inside its parent's client area; nothing under a group's caption. where names the
// window in the failures.
inline void expectItemsWhole(wxWindow* window, const std::string& where) {
  const wxSize room = window->GetClientSize();
  for (wxWindow* item : window->GetChildren()) {
    if (item->IsTopLevel() || !item->IsShown()) continue;
    const wxRect rect = item->GetRect();
    const std::string name = itemName(where, item);
    if (auto* group = dynamic_cast<wxStaticBox*>(item); group && !group->GetLabel().empty())
      expectNothingUnderTheCaption(window, group, where);
    // A colour button's swatch is drawn the size of the button, which GTK's frame round
    // it then exceeds: it has no text to cut.
    auto* button = dynamic_cast<wxButton*>(item);
    const bool swatch = button && button->GetLabel().empty() && button->GetBitmap().IsOk();
    wxSize minimum, natural;
    if (!swatch && widgetPreferredSize(item, minimum, natural)) {
      EXPECT_GE(rect.width, minimum.x) << name << ": narrower than GTK's minimum";
      EXPECT_GE(rect.height, minimum.y) << name << ": lower than GTK's minimum";
      if (showsText(item)) {
        EXPECT_GE(rect.width, natural.x) << name << ": its text is cut";
        EXPECT_GE(rect.height, natural.y) << name << ": its text is cut";
      }
    }
    if (dynamic_cast<wxBookCtrlBase*>(window)) {
      // A tab control places its pages itself: a page must get the room its items take.
      EXPECT_GE(rect.width, item->GetMinSize().x) << name << ": the tab control cuts the page";
      EXPECT_GE(rect.height, item->GetMinSize().y) << name << ": the tab control cuts the page";
    } else {
      EXPECT_GE(rect.x, 0) << name;
      EXPECT_GE(rect.y, 0) << name;
      EXPECT_LE(rect.GetRight() + 1, room.x) << name << ": runs past the right edge of its window";
      EXPECT_LE(rect.GetBottom() + 1, room.y) << name << ": runs past the bottom of its window";
    }
    expectItemsWhole(item, name);
  }
}

}  // namespace quillora::test
