#pragma once
#include <functional>
#include <string>
#include <utility>

#include "foundation/ui/Font.h"
#include "foundation/ui/PushButton.h"
#include "foundation/util/Delegate.h"

class wxCommandEvent;
class wxMouseEvent;

namespace quillora {

// A push button that shows a font as "<face> <style> <size> pt" and opens the font
// chooser when pressed. The change handler hears of a chosen font; the owning dialog
// then gets one click command however the chooser ended.
class FontButton : public PushButton {
 public:
  using ChangeHandler = Delegate<void(Font&, void*)>;

  explicit FontButton(ChangeHandler handler = {}, void* context = nullptr);
  ~FontButton() override;

  // Takes over the mouse presses of the window and writes the caption.
  bool onAttached() override;
  int defaultHeight() const override { return 23; }

  void setChangeHandler(ChangeHandler handler, void* context);
  // Copies the font and rewrites the caption; with the flag, repaints.
  void setFont(const Font& font, bool update);
  const Font& font() const { return font_; }
  void updateCaption();
  // What the desktop's font dialog shows each face with (UTF-8), asked for as it opens.
  void setSampleSource(std::function<std::string()> source) { sampleSource_ = std::move(source); }
  // The font chooser on the button's font, then the click command to the parent dialog.
  void chooseFont();

 private:
  void onLeftDown(wxMouseEvent& event);
  void onActivate(wxCommandEvent& event);

  Font font_;
  bool subclassed_ = false;
  ChangeHandler handler_;
  void* context_ = nullptr;
  std::function<std::string()> sampleSource_;
};

}  // namespace quillora
