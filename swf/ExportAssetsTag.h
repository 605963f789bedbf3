#pragma once
#include <cstdint>
#include <memory>

#include "swf/AssetEntry.h"
#include "swf/SwfRecord.h"
#include "swf/TagCode.h"

namespace quillora {

// Makes characters available by name to movies that import them.
class ExportAssetsTag : public SwfTag {
 public:
  ExportAssetsTag() = default;

  uint16_t tagCode() const override { return TagCode::ExportAssets; }
  uint32_t read(SwfReader& reader) override;
  uint32_t write(SwfOutputBuffer& buffer) override;
  void shiftIds(int32_t characterOffset, int32_t depthOffset, int32_t frameOffset) override;

  // Inserts before the asset at the index when there is one, else appends. A null entry
  // is not taken.
  void addAsset(std::unique_ptr<AssetEntry> entry, size_t index);
  const AssetEntry::List& assets() const { return assets_; }

 private:
  AssetEntry::List assets_;
};

}  // namespace quillora
