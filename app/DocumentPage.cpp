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

// A control's value, and whether the person changed it since the page showed the document.
template <class Value>
struct DocumentPageTyped {
  Value value{};
  bool changed = false;
};

// A number field's: text that is not a number is refused as a value out of range is.
struct DocumentPageNumber : DocumentPageTyped<int32_t> {
  bool isNumber = false;
};

// Everything the page shows, read at once: setting the movie size reloads the page
// (through the document's listeners), so nothing may be read from the controls after it.
struct DocumentPageValues {
  DocumentPageNumber width;
  DocumentPageNumber height;
  DocumentPageNumber fps;
  DocumentPageTyped<bool> compress;
  DocumentPageTyped<bool> protect;
  DocumentPageTyped<bool> padFrames;
  DocumentPageTyped<uint32_t> color;
  DocumentPageTyped<bool> imageUse;
  PathString imagePath;
  DocumentPageTyped<bool> tile;
  DocumentPageNumber imageWidth;
  DocumentPageNumber imageHeight;
  DocumentPageNumber imageX;
  DocumentPageNumber imageY;
  DocumentPageNumber quality;
  DocumentPageTyped<bool> scaleToFit;
  DocumentPageTyped<bool> adjustShift;
  DocumentPageTyped<int> format;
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
  return showDocument(document, false);
}

bool DocumentPage::reload(TextDocument& document) {
  return showDocument(document, true);
}

bool DocumentPage::showDocument(TextDocument& document, bool keepPictureSize) {
  document_ = &document;
  shown_.clear();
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
  // The size shown before the tick is kept only while the document's picture still
  // follows the movie size; otherwise the document's own size is the one to come back to.
  if (!keepPictureSize || !(document.backgroundImageScaleToFit() && document.backgroundImageUse())) {
    following_ = false;
    heldPictureSize_.reset();
  }
  applyScaleRule();
  applyEnableRule();
  shown_.note({&width_, &height_, &fps_, &compress_, &protect_, &padFrames_, &backgroundColor_, &imageUse_,
               &tile_, &imageWidth_, &imageHeight_, &imageX_, &imageY_, &quality_, &scaleToFit_,
               &adjustShift_, &imageFormat_});
  return true;
}

bool DocumentPage::apply(TextDocument& document, bool showMessages) {
  if (!document_) return false;
  const auto number = [this](const EditField& field) {
    DocumentPageNumber typed;
    typed.value = field.getInt();
    typed.changed = shown_.changed(field);
    typed.isNumber = holdsNumber(field, false);
    return typed;
  };
  const auto check = [this](const CheckBox& box) {
    return DocumentPageTyped<bool>{box.isChecked(), shown_.changed(box)};
  };
  DocumentPageValues v;
  v.width = number(width_);
  v.height = number(height_);
  v.fps = number(fps_);
  v.compress = check(compress_);
  v.protect = check(protect_);
  v.padFrames = check(padFrames_);
  v.color = {backgroundColor_.getColor(), shown_.changed(backgroundColor_)};
  v.imageUse = check(imageUse_);
  v.imagePath = imagePath_;
  v.tile = check(tile_);
  v.imageWidth = number(imageWidth_);
  v.imageHeight = number(imageHeight_);
  v.imageX = number(imageX_);
  v.imageY = number(imageY_);
  v.quality = number(quality_);
  v.scaleToFit = check(scaleToFit_);
  v.adjustShift = check(adjustShift_);
  v.format = {imageFormat_.getCurSel(), shown_.changed(imageFormat_)};

  wxWindow* owner = window();
  auto refuse = [&](uint32_t textId, int minimum, int maximum) {
    if (showMessages) showRangeMessage(owner, textId, minimum, maximum);
    return false;
  };
  // Only what the person changed goes in: a value the page shows otherwise (a fractional
  // frame rate, the size of a picture not used) stays as the document holds it.
  const auto refused = [](const DocumentPageNumber& typed, auto&& store) {
    return typed.changed && (!typed.isNumber || !store(typed.value));
  };
  const auto put = [](const auto& typed, auto&& store) {
    if (typed.changed) store(typed.value);
  };
  const int maxSize = TextDocument::maxMovieSize();
  constexpr int minSize = TextDocument::minMovieSize;
  // The picture's size the document holds is kept once it starts following the movie
  // size; a tick taken back puts it back where its fields show it again.
  const bool follows = v.scaleToFit.value && v.imageUse.value;
  if (follows && !(document.backgroundImageScaleToFit() && document.backgroundImageUse()))
    heldPictureSize_ = PictureSize{document.backgroundImageWidth(), document.backgroundImageHeight()};
  const std::optional<PictureSize> held = heldPictureSize_;  // a reload below lets it go
  const auto showsHeld = [&](const DocumentPageNumber& typed, int32_t heldValue) {
    return !follows && typed.changed && typed.isNumber && typed.value == heldValue;
  };
  const bool widthHeld = held && showsHeld(v.imageWidth, held->width);
  const bool heightHeld = held && showsHeld(v.imageHeight, held->height);
  // Size changes reload the page: whatever follows them is taken from the values read
  // above, and the flags go in first so that the reload shows them.
  put(v.compress, [&](bool on) { document.setCompress(on); });
  put(v.protect, [&](bool on) { document.setProtect(on); });
  put(v.padFrames, [&](bool on) { document.setPadMainTimeline(on); });
  put(v.color, [&](uint32_t color) { document.setBackgroundColor(color); });
  // A picture scaled to fit takes the movie's size: the document sets it with the size
  // once it knows, and the page's own image-size fields show the movie-size fields.
  put(v.scaleToFit, [&](bool on) { document.setBackgroundImageScaleToFit(on); });
  if (v.scaleToFit.value && v.imageUse.value) {
    v.imageWidth.value = v.width.value;
    v.imageHeight.value = v.height.value;
  }
  if (refused(v.width, [&](int32_t width) { return document.setWidth(width); }))
    return refuse(kWidthText, minSize, maxSize);
  if (refused(v.height, [&](int32_t height) { return document.setHeight(height); }))
    return refuse(kHeightText, minSize, maxSize);
  if (refused(v.fps, [&](int32_t fps) { return document.setFps(static_cast<float>(fps)); }))
    return refuse(kFpsText, TextDocument::minFps(), TextDocument::maxFps());
  put(v.imageUse, [&](bool on) { document.setBackgroundImageUse(on); });
  if (v.imagePath.exists())
    document.setBackgroundImageSource(v.imagePath);
  else
    document.setBackgroundImageUse(false);  // a picture deleted since it was chosen
  put(v.tile, [&](bool on) { document.setBackgroundImageTile(on); });
  if (widthHeld || heightHeld) {
    document.restoreBackgroundImageSize(widthHeld ? held->width : document.backgroundImageWidth(),
                                        heightHeld ? held->height : document.backgroundImageHeight());
    if (widthHeld) v.imageWidth.changed = false;
    if (heightHeld) v.imageHeight.changed = false;
  }
  if (refused(v.imageWidth, [&](int32_t width) { return document.setBackgroundImageWidth(width); }))
    return refuse(kImageWidthText, minSize, maxSize);
  if (refused(v.imageHeight, [&](int32_t height) { return document.setBackgroundImageHeight(height); }))
    return refuse(kImageHeightText, minSize, maxSize);
  put(v.imageX, [&](int32_t x) { document.setBackgroundImageX(x); });
  put(v.imageY, [&](int32_t y) { document.setBackgroundImageY(y); });
  if (refused(v.quality, [&](int32_t quality) { return document.setBackgroundImageQuality(quality); }))
    return refuse(kQualityText, kMinImageQuality, TextDocument::maxImageQuality());
  put(v.adjustShift, [&](bool on) { document.setBackgroundImageAdjustBitmapShift(on); });
  if (v.format.value >= 0) put(v.format, [&](int format) { document.setBackgroundImageFormat(format); });
  // What is compared next is what the document now holds.
  reload(document);
  return true;
}

bool DocumentPage::pictureFollowsMovie() const {
  return scaleToFit_.isChecked() && imageUse_.isChecked();
}

void DocumentPage::applyScaleRule() {
  if (pictureFollowsMovie()) {
    if (!following_) {
      pictureWidthText_ = imageWidth_.getUtf8Text();
      pictureHeightText_ = imageHeight_.getUtf8Text();
      following_ = true;
    }
    imageWidth_.enable(false);
    imageHeight_.enable(false);
    imageWidth_.setInt(width_.getInt(), true);
    imageHeight_.setInt(height_.getInt(), true);
  } else {
    if (following_) {
      // The tick taken back: the picture's own size again, not the movie's.
      imageWidth_.setUtf8Text(pictureWidthText_, true);
      imageHeight_.setUtf8Text(pictureHeightText_, true);
      following_ = false;
    }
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
  // Every picture the program can read, each type of them, then everything.
  FileTypeFilterList filters;
  filters.addAllImages();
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
    // A field left as the page showed it holds the document's value, whatever that is.
    if (!shown_.changed(*check.field)) return true;
    const int32_t value = check.field->getInt();
    // The size the document's picture held before the tick, shown again as it was taken
    // back, goes in with the page (the tick with it).
    const bool held = heldPictureSize_ && !pictureFollowsMovie() && holdsNumber(*check.field, false) &&
                      ((check.field == &imageWidth_ && value == heldPictureSize_->width) ||
                       (check.field == &imageHeight_ && value == heldPictureSize_->height));
    if (held) return true;
    bool accepted = holdsNumber(*check.field, false) && inRange(value, check.minimum, check.maximum);
    // The movie's size goes in when it is committed; the rate and the picture's values at once.
    if (accepted && check.field == &fps_) accepted = document.setFps(static_cast<float>(value));
    if (accepted && check.field == &imageWidth_) accepted = document.setBackgroundImageWidth(value);
    if (accepted && check.field == &imageHeight_) accepted = document.setBackgroundImageHeight(value);
    if (accepted && check.field == &quality_) accepted = document.setBackgroundImageQuality(value);
    if (accepted) {
      if (check.field != &width_ && check.field != &height_) shown_.note(*check.field);
      return true;
    }
    showDocumentValue(*check.field);
    shown_.note(*check.field);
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
