#include "app/DocumentPage.h"

#include <wx/app.h>

#include <cmath>
#include <string_view>

#include "app/RangeMessage.h"
#include "engine/TextDocument.h"
#include "foundation/ui/FileDialog.h"
#include "foundation/ui/FileTypeFilterList.h"
#include "foundation/ui/NumberText.h"

namespace quillora {

namespace {

constexpr uint32_t kWidthText = 61470;
constexpr uint32_t kHeightText = 61471;
constexpr uint32_t kFpsText = 61472;
constexpr uint32_t kQualityText = 61522;
constexpr uint32_t kImageWidthText = 61523;
constexpr uint32_t kImageHeightText = 61524;
constexpr int kMinImageQuality = 1;

// The export formats, by the document's format index.
constexpr const char* kImageFormatNames[] = {"Jpeg", "Jpeg Import Data", "Lossless 24 bit", "Lossless 15 bit",
                                             "Lossless 8 bit"};

// With a commit handler, Enter in the field moves the focus on, which commits it.
void documentPageLeaveOnEnter(EditField&, void*) {}

// The frame rate as the page shows it: whole frames.
int shownFps(float fps) {
  return static_cast<int>(fps);
}

}  // namespace

// Everything the page shows, read at once: setting the movie size reloads the page
// (through the document's listeners), so nothing may be read from the controls after it.
struct DocumentPageValues {
  int32_t width = 0;
  int32_t height = 0;
  int32_t fps = 0;
  bool fpsEdited = false;
  bool compress = false;
  bool protect = false;
  bool padFrames = false;
  uint32_t color = 0;
  bool imageUse = false;
  PathString imagePath;
  bool tile = false;
  int32_t imageWidth = 0;
  int32_t imageHeight = 0;
  int32_t imageX = 0;
  int32_t imageY = 0;
  int32_t quality = 0;
  bool scaleToFit = false;
  bool adjustShift = false;
  int format = -1;
};

DocumentPage::DocumentPage() = default;

DocumentPage::~DocumentPage() = default;

bool DocumentPage::onInitDialog() {
  attachControl(kWidthId, width_);
  attachControl(kHeightId, height_);
  attachControl(kFpsId, fps_);
  attachControl(kCompressId, compress_);
  attachControl(kProtectId, protect_);
  attachControl(kPadFramesId, padFrames_);
  attachControl(kBackgroundColorId, backgroundColor_);
  attachControl(kImageUseId, imageUse_);
  attachControl(kBrowseId, browse_);
  attachControl(kImagePathId, imagePathText_);
  attachControl(kImageFormatId, imageFormat_);
  attachControl(kTileId, tile_);
  attachControl(kScaleToFitId, scaleToFit_);
  attachControl(kImageWidthId, imageWidth_);
  attachControl(kImageHeightId, imageHeight_);
  attachControl(kImageXId, imageX_);
  attachControl(kImageYId, imageY_);
  attachControl(kQualityId, quality_);
  attachControl(kAdjustShiftId, adjustShift_);
  for (EditField* field : {&width_, &height_, &fps_, &imageWidth_, &imageHeight_, &quality_})
    field->setInputFilter(EditField::kDigits);
  for (EditField* field : {&imageX_, &imageY_}) field->setInputFilter(EditField::kSignedInteger);
  for (EditField* field : {&width_, &height_, &fps_})
    field->setCommitHandler(EditField::CommitHandler(&documentPageLeaveOnEnter), this);
  for (const char* name : kImageFormatNames) imageFormat_.addString(name);
  tooltip_.create(window(), true);
  tooltip_.addToolFromString(width_.window(), 61499);
  tooltip_.addToolFromString(height_.window(), 61500);
  tooltip_.addToolFromString(fps_.window(), 61501);
  tooltip_.addToolFromString(backgroundColor_.window(), 61502);
  setImagePath(PathString());
  return true;
}

void DocumentPage::setImagePath(const PathString& path) {
  imagePath_ = path.empty() ? path : path.toAbsolute();
  imagePathText_.setUtf8Text(imagePath_.empty() ? std::string(kNoImageText) : imagePath_.str(), true);
}

bool DocumentPage::load(TextDocument& document) {
  document_ = &document;
  width_.setInt(document.width(), true);
  height_.setInt(document.height(), true);
  fps_.setInt(shownFps(document.fps()), true);
  compress_.setChecked(document.compress(), true);
  protect_.setChecked(document.protect(), true);
  padFrames_.setChecked(document.padMainTimeline(), true);
  backgroundColor_.setColor(document.backgroundColor(), true);
  setImagePath(document.backgroundImageSource());
  imageUse_.setChecked(document.backgroundImageUse(), true);
  tile_.setChecked(document.backgroundImageTile(), true);
  imageX_.setInt(document.backgroundImageX(), true);
  imageY_.setInt(document.backgroundImageY(), true);
  imageWidth_.setInt(document.backgroundImageWidth(), true);
  imageHeight_.setInt(document.backgroundImageHeight(), true);
  quality_.setInt(document.backgroundImageQuality(), true);
  scaleToFit_.setChecked(document.backgroundImageScaleToFit(), true);
  adjustShift_.setChecked(document.backgroundImageAdjustBitmapShift(), true);
  imageFormat_.setCurSel(document.backgroundImageFormat());
  applyScaleRule();
  applyEnableRule();
  return true;
}

bool DocumentPage::apply(TextDocument& document, bool showMessages) {
  if (!document_) return false;
  DocumentPageValues v;
  v.width = width_.getInt();
  v.height = height_.getInt();
  v.fps = fps_.getInt();
  // A fractional rate from a project file stays until the user types another one.
  v.fpsEdited = v.fps != shownFps(document.fps());
  v.compress = compress_.isChecked();
  v.protect = protect_.isChecked();
  v.padFrames = padFrames_.isChecked();
  v.color = backgroundColor_.getColor();
  v.imageUse = imageUse_.isChecked();
  v.imagePath = imagePath_;
  v.tile = tile_.isChecked();
  v.imageWidth = imageWidth_.getInt();
  v.imageHeight = imageHeight_.getInt();
  v.imageX = imageX_.getInt();
  v.imageY = imageY_.getInt();
  v.quality = quality_.getInt();
  v.scaleToFit = scaleToFit_.isChecked();
  v.adjustShift = adjustShift_.isChecked();
  v.format = imageFormat_.getCurSel();

  wxWindow* owner = window();
  auto refuse = [&](uint32_t textId, int minimum, int maximum) {
    if (showMessages) showRangeMessage(owner, textId, minimum, maximum);
    return false;
  };
  const int maxSize = TextDocument::maxMovieSize();
  constexpr int minSize = TextDocument::minMovieSize;
  // Size changes reload the page: whatever follows them is taken from the values read
  // above, and the flags go in first so that the reload shows them.
  document.setCompress(v.compress);
  document.setProtect(v.protect);
  document.setPadMainTimeline(v.padFrames);
  document.setBackgroundColor(v.color);
  // A picture scaled to fit takes the movie's size: the document sets it with the size
  // once it knows, and the page's own image-size fields show the movie-size fields.
  document.setBackgroundImageScaleToFit(v.scaleToFit);
  if (v.scaleToFit && v.imageUse) {
    v.imageWidth = v.width;
    v.imageHeight = v.height;
  }
  // Text that is not a number is refused as a value out of range is.
  const auto number = [](const EditField& field) { return holdsNumber(field, false); };
  if (!number(width_) || !document.setWidth(v.width)) return refuse(kWidthText, minSize, maxSize);
  if (!number(height_) || !document.setHeight(v.height)) return refuse(kHeightText, minSize, maxSize);
  if (v.fpsEdited && (!number(fps_) || !document.setFps(static_cast<float>(v.fps))))
    return refuse(kFpsText, TextDocument::minFps(), TextDocument::maxFps());
  document.setBackgroundImageUse(v.imageUse);
  if (v.imagePath.exists())
    document.setBackgroundImageSource(v.imagePath);
  else
    document.setBackgroundImageUse(false);  // a picture deleted since it was chosen
  document.setBackgroundImageTile(v.tile);
  if (!number(imageWidth_) || !document.setBackgroundImageWidth(v.imageWidth))
    return refuse(kImageWidthText, minSize, maxSize);
  if (!number(imageHeight_) || !document.setBackgroundImageHeight(v.imageHeight))
    return refuse(kImageHeightText, minSize, maxSize);
  document.setBackgroundImageX(v.imageX);
  document.setBackgroundImageY(v.imageY);
  if (!number(quality_) || !document.setBackgroundImageQuality(v.quality))
    return refuse(kQualityText, kMinImageQuality, TextDocument::maxImageQuality());
  document.setBackgroundImageScaleToFit(v.scaleToFit);
  document.setBackgroundImageAdjustBitmapShift(v.adjustShift);
  if (v.format >= 0) document.setBackgroundImageFormat(v.format);
  return true;
}

void DocumentPage::applyScaleRule() {
  if (scaleToFit_.isChecked() && imageUse_.isChecked()) {
    imageWidth_.enable(false);
    imageHeight_.enable(false);
    imageWidth_.setInt(width_.getInt(), true);
    imageHeight_.setInt(height_.getInt(), true);
  } else {
    // Without a picture its size stays greyed, whichever field was left last.
    imageWidth_.enable(imageUse_.isChecked());
    imageHeight_.enable(imageUse_.isChecked());
  }
}

void DocumentPage::applyEnableRule() {
  const bool use = imageUse_.isChecked();
  for (Control* c :
       std::initializer_list<Control*>{&browse_, &imagePathText_, &imageFormat_, &tile_, &scaleToFit_,
                                       &imageX_, &imageY_, &quality_, &adjustShift_})
    c->enable(use);
  const bool sizeEditable = use && !scaleToFit_.isChecked();
  imageWidth_.enable(sizeEditable);
  imageHeight_.enable(sizeEditable);
}

void DocumentPage::chooseImage() {
  // What the program can read, then everything.
  FileTypeFilterList filters;
  const std::string_view png[] = {"*.png"};
  const std::string_view jpeg[] = {"*.jpg", "*.jpeg"};
  filters.addGroup("PNG (*.png)", png, 1000);
  filters.addGroup("JPEG (*.jpg;*.jpeg)", jpeg, 1000);
  filters.addAllFiles(1000);
  FileDialogOptions options;
  options.title = "Choose a background image";
  options.filterList = &filters;
  FileDialogResult result;
  FileDialog dialog = FileDialog::makeOpen();
  if (dialog.run(result, window(), options) && result.success) setImagePath(result.path);
}

bool DocumentPage::onCommand(int controlId, const WindowMessage& message) {
  if (hiWord(message.wParam) != BN_CLICKED) return false;
  switch (controlId) {
    case kBrowseId:
      chooseImage();
      return true;
    case kScaleToFitId:
      applyScaleRule();
      applyEnableRule();
      return true;
    case kImageUseId:
      applyScaleRule();
      applyEnableRule();
      return true;
    default:
      return false;
  }
}

void DocumentPage::showDocumentValue(EditField& field) {
  if (!document_) return;
  if (&field == &width_) width_.setInt(document_->width(), true);
  if (&field == &height_) height_.setInt(document_->height(), true);
  if (&field == &fps_) fps_.setInt(shownFps(document_->fps()), true);
  if (&field == &imageWidth_) imageWidth_.setInt(document_->backgroundImageWidth(), true);
  if (&field == &imageHeight_) imageHeight_.setInt(document_->backgroundImageHeight(), true);
  if (&field == &quality_) quality_.setInt(document_->backgroundImageQuality(), true);
}

bool DocumentPage::checkLeftField(wxWindow* field) {
  TextDocument& document = *document_;
  const int maxSize = TextDocument::maxMovieSize();
  constexpr int minSize = TextDocument::minMovieSize;
  auto inRange = [](int32_t value, int32_t minimum, int32_t maximum) {
    return value >= minimum && value <= maximum;
  };
  const struct {
    EditField* field;
    uint32_t textId;
    int minimum;
    int maximum;
  } checks[] = {
      {&width_, kWidthText, minSize, maxSize},
      {&height_, kHeightText, minSize, maxSize},
      {&fps_, kFpsText, TextDocument::minFps(), TextDocument::maxFps()},
      {&imageWidth_, kImageWidthText, minSize, maxSize},
      {&imageHeight_, kImageHeightText, minSize, maxSize},
      {&quality_, kQualityText, kMinImageQuality, TextDocument::maxImageQuality()},
  };
  for (const auto& check : checks) {
    if (field != check.field->window()) continue;
    const int32_t value = check.field->getInt();
    bool accepted = holdsNumber(*check.field, false) && inRange(value, check.minimum, check.maximum);
    // The movie's own size and rate go in when the size is committed; the picture's
    // values at once.
    if (accepted && check.field == &fps_ && value != shownFps(document.fps()))
      accepted = document.setFps(static_cast<float>(value));
    if (accepted && check.field == &imageWidth_) accepted = document.setBackgroundImageWidth(value);
    if (accepted && check.field == &imageHeight_) accepted = document.setBackgroundImageHeight(value);
    if (accepted && check.field == &quality_) accepted = document.setBackgroundImageQuality(value);
    if (accepted) return true;
    showDocumentValue(*check.field);
    wxWeakRef<wxWindow> page = window();
    wxWeakRef<wxWindow> edit = check.field->window();
    const uint32_t textId = check.textId;
    const int minimum = check.minimum, maximum = check.maximum;
    // A modal box inside the focus change would fight the toolkit over the focus.
    wxTheApp->CallAfter([page, edit, textId, minimum, maximum] {
      if (!page) return;
      showRangeMessage(page.get(), textId, minimum, maximum);
      if (edit) edit->SetFocus();
    });
    return false;
  }
  return true;
}

void DocumentPage::commitMovieSize() {
  if (!document_) return;
  // The page's other values go in first, quietly: the size change reloads the page from
  // the document, which would otherwise undo a box just checked.
  TextDocument& document = *document_;
  const int32_t width = width_.getInt();
  const int32_t height = height_.getInt();
  apply(document, false);
  document.setMovieSize(width, height);
}

bool DocumentPage::onUserMessage(uintptr_t, intptr_t second) {
  if (!document_) return true;
  auto* field = reinterpret_cast<wxWindow*>(second);
  if (!field) return true;
  if (!checkLeftField(field)) return true;
  if (field == width_.window() || field == height_.window() || field == fps_.window()) {
    commitMovieSize();
    applyScaleRule();
  }
  return true;
}

}  // namespace quillora
