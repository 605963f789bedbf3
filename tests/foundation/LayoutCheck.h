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
#include <wx/stattext.h>
#include <wx/window.h>

#include <string>
#include <utility>
#include <vector>

#include "GtkInput.h"
#include "foundation/ui/GtkSupport.h"
#include "foundation/util/WxText.h"

namespace quillora::test {

// Keeps every warning and critical message of GTK and the libraries under it while it
// lives (GTK prints them and carries on, so nothing else would notice).
class GtkComplaints {
 public:
  GtkComplaints() {
    auto setHandler = gtk::symbol<unsigned (*)(const char*, int, Handler, void*)>("g_log_set_handler");
    if (!setHandler) return;
    for (const char* domain : kDomains)
      handlers_.emplace_back(domain, setHandler(domain, kLevels, &keep, this));
  }
  ~GtkComplaints() {
    auto removeHandler = gtk::symbol<void (*)(const char*, unsigned)>("g_log_remove_handler");
    if (!removeHandler) return;
    for (const auto& [domain, id] : handlers_) removeHandler(domain, id);
  }
  GtkComplaints(const GtkComplaints&) = delete;
  GtkComplaints& operator=(const GtkComplaints&) = delete;

  std::vector<std::string> messages;

 private:
  using Handler = void (*)(const char*, int, const char*, void*);
  // G_LOG_LEVEL_CRITICAL | G_LOG_LEVEL_WARNING, and the flags they may come with.
  static constexpr int kLevels = (1 << 3) | (1 << 4) | (1 << 0) | (1 << 1);
  static constexpr const char* kDomains[] = {"Gtk", "Gdk", "GLib", "GLib-GObject", "Pango"};

  static void keep(const char* domain, int, const char* message, void* self) {
    static_cast<GtkComplaints*>(self)->messages.push_back(std::string(domain ? domain : "") + ": " +
                                                          (message ? message : ""));
  }

  std::vector<std::pair<const char*, unsigned>> handlers_;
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

// Checks every item shown inside the window, and inside the pages and panels in it:
// at least GTK's minimum size, at least its natural size when that shows its text, and
// inside its parent's client area. where names the window in the failures.
inline void expectItemsWhole(wxWindow* window, const std::string& where) {
  const wxSize room = window->GetClientSize();
  for (wxWindow* item : window->GetChildren()) {
    if (item->IsTopLevel() || !item->IsShown()) continue;
    const wxRect rect = item->GetRect();
    const std::string name = where + " / " + wxString(item->GetClassInfo()->GetClassName()).ToStdString() +
                             " \"" + fromWxString(item->GetLabel()) + "\"";
    wxSize minimum, natural;
    if (widgetPreferredSize(item, minimum, natural)) {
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
