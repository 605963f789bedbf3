/*
 * Holds the registered controls with their texts and puts the toolkit's own tooltips on them or
 * takes them off. Tools can be added only between create and destroy; one added while the tips are
 * off gets its text at the next activate(true).
 */
#include "foundation/ui/ToolTip.h"

#include "foundation/util/TextBuffer.h"
#include "foundation/util/WxText.h"

namespace quillora {

bool ToolTip::create(wxWindow* owner, bool active) {
  destroy();
  if (!owner) return false;
  owner_ = owner;
  created_ = true;
  activate(active);
  return true;
}

bool ToolTip::addTool(wxWindow* control, const char* text) {
  if (!created_ || !control) return false;
  Tool tool{control, toWxString(text ? text : "")};
  if (active_) control->SetToolTip(tool.text);
  tools_.push_back(std::move(tool));
  return true;
}

bool ToolTip::addToolFromString(wxWindow* control, uint32_t stringId) {
  TextBuffer text;
  if (!text.loadString(stringId)) return false;
  return addTool(control, text.text());
}

void ToolTip::activate(bool active) {
  active_ = active;
  for (Tool& tool : tools_) {
    if (!tool.control) continue;
    if (active)
      tool.control->SetToolTip(tool.text);
    else
      tool.control->UnsetToolTip();
  }
}

bool ToolTip::destroy() {
  if (!created_) return false;
  // Done before the list is cleared, since activate finds the controls through it.
  activate(false);
  tools_.clear();
  owner_ = nullptr;
  created_ = false;
  return true;
}

}  // namespace quillora
