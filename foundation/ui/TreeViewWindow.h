#pragma once
#include <wx/treectrl.h>

#include <functional>

namespace quillora {

// The toolkit's tree control with a replaceable comparison: the toolkit sorts children
// only through its virtual comparison, which TreeView supplies.
class TreeViewWindow : public wxTreeCtrl {
 public:
  using Comparison = std::function<int(const wxTreeItemId&, const wxTreeItemId&)>;
  using wxTreeCtrl::wxTreeCtrl;

  void setComparison(Comparison comparison) { comparison_ = std::move(comparison); }

  int OnCompareItems(const wxTreeItemId& first, const wxTreeItemId& second) override {
    return comparison_ ? comparison_(first, second) : wxTreeCtrl::OnCompareItems(first, second);
  }

 private:
  Comparison comparison_;
};

}  // namespace quillora
