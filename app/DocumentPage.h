#pragma once
#include <cstdint>
#include <optional>
#include <string>

#include "foundation/ui/CheckBox.h"
#include "foundation/ui/ColorButton.h"
#include "foundation/ui/Dialog.h"
#include "foundation/ui/DropDownList.h"
#include "foundation/ui/EditField.h"
#include "foundation/ui/PushButton.h"
#include "foundation/ui/ShownControls.h"
#include "foundation/ui/StaticText.h"
#include "foundation/ui/ToolTip.h"
#include "foundation/util/PathString.h"

namespace quillora {

class TextDocument;

// The second tab of the main window (template 217): the movie's size, frame rate,
// output flags, background colour and background picture. The picture chosen with
// "Browse..." goes into the document only when the page is applied.
class DocumentPage : public Dialog {
 public:
  static constexpr int kTemplateId = 217;
  static constexpr int kHeightId = 1042;
  static constexpr int kBackgroundColorId = 1059;
  static constexpr int kWidthId = 1060;
  static constexpr int kFpsId = 1061;
  static constexpr int kBrowseId = 1123;
  static constexpr int kTileId = 1124;
  static constexpr int kScaleToFitId = 1125;
  static constexpr int kImageWidthId = 1126;
  static constexpr int kImageHeightId = 1127;
  static constexpr int kQualityId = 1128;
  static constexpr int kImagePathId = 1129;
  static constexpr int kImageXId = 1130;
  static constexpr int kImageYId = 1131;
  static constexpr int kImageUseId = 1132;
  static constexpr int kCompressId = 1165;
  static constexpr int kProtectId = 1166;
  static constexpr int kPadFramesId = 1176;
  static constexpr int kImageFormatId = 1178;
  static constexpr int kAdjustShiftId = 1179;

  static constexpr const char* kNoImageText = "Click the browse button to choose a background image";

  DocumentPage();
  ~DocumentPage() override;

  // Shows the document, a new or newly opened one: the picture's size as it holds it.
  bool load(TextDocument& document);
  // Shows the document again after it changed under the page (an apply, a new movie
  // size): a picture that follows the movie size keeps the size it had before the box
  // "Scale to fit document" was ticked, to show again should the tick be taken back.
  bool reload(TextDocument& document);
  // Copies the controls the person changed into the document in the page's order, then
  // shows the document again; false at the first value out of range (with its message when
  // asked). Nothing without a loaded document.
  bool apply(TextDocument& document, bool showMessages);

  bool onInitDialog() override;
  bool onCommand(int controlId, const WindowMessage& message) override;
  bool onUserMessage(uintptr_t first, intptr_t second) override;

  EditField& widthField() { return width_; }
  EditField& heightField() { return height_; }
  EditField& fpsField() { return fps_; }
  EditField& imageWidthField() { return imageWidth_; }
  EditField& imageHeightField() { return imageHeight_; }
  EditField& imageXField() { return imageX_; }
  EditField& imageYField() { return imageY_; }
  EditField& qualityField() { return quality_; }
  CheckBox& compress() { return compress_; }
  CheckBox& protect() { return protect_; }
  CheckBox& padFrames() { return padFrames_; }
  CheckBox& imageUse() { return imageUse_; }
  CheckBox& tile() { return tile_; }
  CheckBox& scaleToFit() { return scaleToFit_; }
  CheckBox& adjustShift() { return adjustShift_; }
  ColorButton& backgroundColor() { return backgroundColor_; }
  DropDownList& imageFormat() { return imageFormat_; }
  PushButton& browse() { return browse_; }
  StaticText& imagePathText() { return imagePathText_; }
  ToolTip& tooltip() { return tooltip_; }
  const PathString& imagePath() const { return imagePath_; }
  // What "Browse..." does with a chosen file.
  void setImagePath(const PathString& path);

 private:
  bool showDocument(TextDocument& document, bool keepPictureSize);
  // Whether the picture's size follows the movie size: scaled to fit, and a picture used.
  bool pictureFollowsMovie() const;
  void applyScaleRule();
  void applyEnableRule();
  void chooseImage();
  // Checks the left field against its setter; false (value put back, message on its way)
  // when refused.
  bool checkLeftField(wxWindow* field);
  void commitMovieSize();
  void showDocumentValue(EditField& field);

  EditField width_;
  EditField height_;
  EditField fps_;
  CheckBox compress_;
  CheckBox protect_;
  CheckBox padFrames_;
  ColorButton backgroundColor_;
  CheckBox imageUse_;
  PushButton browse_;
  StaticText imagePathText_;
  DropDownList imageFormat_;
  CheckBox tile_;
  CheckBox scaleToFit_;
  EditField imageWidth_;
  EditField imageHeight_;
  EditField imageX_;
  EditField imageY_;
  EditField quality_;
  CheckBox adjustShift_;
  ToolTip tooltip_;

  TextDocument* document_ = nullptr;
  PathString imagePath_;
  // What each control showed of the document: only what the person changed since goes in.
  ShownControls shown_;
  // While the picture's size follows the movie size, the size its fields showed before:
  // a tick taken back shows it again, so that it leaves the document as it was.
  bool following_ = false;
  std::string pictureWidthText_;
  std::string pictureHeightText_;
  // While the document's picture follows the movie size, the size it held before: a field
  // showing that again (the tick taken back) puts it back as it was, also a size no one
  // may type (0, the picture's own size).
  struct PictureSize {
    int32_t width = 0;
    int32_t height = 0;
  };
  std::optional<PictureSize> heldPictureSize_;
};

}  // namespace quillora
