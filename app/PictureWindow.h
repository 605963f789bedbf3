#pragma once
#include <memory>
#include <string>

#include "foundation/ui/Dialog.h"
#include "foundation/util/BitmapContext.h"

namespace quillora {

// What the splash window and the about box show: the picture resource ("GfXX", PNG),
// the program version and where its line goes in the picture.
struct PictureDescription {
  int pictureId = 0;
  int versionMajor = 0;
  int versionMinor = 0;
  int textX = 0;
  int textY = 0;
};

// "1.120" for 1 and 120: the minor version always has three digits.
std::string formatVersion(int major, int minor);

// A dialog that shows a picture with the version line drawn over it, its client area
// the picture's size. Without a readable picture the window stays empty.
class PictureWindow : public Dialog {
 public:
  explicit PictureWindow(const PictureDescription& description);
  ~PictureWindow() override;

  bool onInitDialog() override;
  bool onPaint() override;

  // False when the picture is missing or can't be decoded (the window then stays empty).
  bool pictureDrawn() const { return surface_ != nullptr; }
  const PictureDescription& description() const { return description_; }

 private:
  bool drawPicture();

  PictureDescription description_;
  std::unique_ptr<BitmapContext> surface_;
};

}  // namespace quillora
