/*
 * Declares the import tag, which owns its URL and asset entries; callers fill it through the
 * setters or by read, and see the list only as const.
 */
#pragma once
#include <cstdint>
#include <memory>
#include <string>

#include "swf/AssetEntry.h"
#include "swf/SwfRecord.h"
#include "swf/TagCode.h"

namespace quillora {

// Takes characters by name from the movie at the URL.
class ImportAssetsTag : public SwfTag {
 public:
  uint16_t tagCode() const override { return TagCode::ImportAssets; }
  uint32_t read(SwfReader& reader) override;
  uint32_t write(SwfOutputBuffer& buffer) override;
  void shiftIds(int32_t characterOffset, int32_t depthOffset, int32_t frameOffset) override;

  const std::string& url() const { return url_; }
  void setUrl(std::string url) { url_ = std::move(url); }
  const AssetEntry::List& assets() const { return assets_; }
  // Takes ownership and drops a null entry, since shiftIds dereferences the entries without a
  // check.
  void addAsset(std::unique_ptr<AssetEntry> entry) {
    if (entry) assets_.push_back(std::move(entry));
  }

 private:
  std::string url_;
  AssetEntry::List assets_;
};

}  // namespace quillora
