// The parser's factory: which class represents each tag code. A code without a row
// here is kept as a RawTag and written back unchanged.
#include "swf/BodylessTags.h"
#include "swf/DefineBitsJPEG2Tag.h"
#include "swf/DefineBitsJPEG3Tag.h"
#include "swf/DefineBitsLossless2Tag.h"
#include "swf/DefineBitsLosslessTag.h"
#include "swf/DefineBitsTag.h"
#include "swf/DefineButton2Tag.h"
#include "swf/DefineButtonCxformTag.h"
#include "swf/DefineButtonSoundTag.h"
#include "swf/DefineButtonTag.h"
#include "swf/DefineEditTextTag.h"
#include "swf/DefineFont2Tag.h"
#include "swf/DefineFontInfo2Tag.h"
#include "swf/DefineFontInfoTag.h"
#include "swf/DefineFontTag.h"
#include "swf/DefineMorphShapeTag.h"
#include "swf/DefineShape2Tag.h"
#include "swf/DefineShape3Tag.h"
#include "swf/DefineShapeTag.h"
#include "swf/DefineSoundTag.h"
#include "swf/DefineSpriteTag.h"
#include "swf/DefineText2Tag.h"
#include "swf/DefineTextTag.h"
#include "swf/DefineVideoStreamTag.h"
#include "swf/DoActionTag.h"
#include "swf/DoInitActionTag.h"
#include "swf/EnableDebugger2Tag.h"
#include "swf/EnableDebuggerTag.h"
#include "swf/ExportAssetsTag.h"
#include "swf/FrameLabelTag.h"
#include "swf/FreeCharacterTag.h"
#include "swf/ImportAssetsTag.h"
#include "swf/JPEGTablesTag.h"
#include "swf/PlaceObject2Tag.h"
#include "swf/PlaceObjectTag.h"
#include "swf/RawTag.h"
#include "swf/RemoveObject2Tag.h"
#include "swf/RemoveObjectTag.h"
#include "swf/SetBackgroundColorTag.h"
#include "swf/SoundStreamBlockTag.h"
#include "swf/SoundStreamHead2Tag.h"
#include "swf/SoundStreamHeadTag.h"
#include "swf/StartSoundTag.h"
#include "swf/SwfReader.h"
#include "swf/TagCode.h"
#include "swf/VideoFrameTag.h"

#include <functional>
#include <new>
#include <unordered_map>

namespace quillora {
namespace {

using Maker = std::function<std::unique_ptr<SwfTag>(uint32_t bodyLength)>;

// Gives a maker for a class that needs no body length: the argument is dropped and T is built with
// its default constructor. The lambda returns a unique_ptr to T, which std::function converts to
// one to SwfTag, so a class that does not derive from SwfTag fails to compile in its row. A class
// that must know the length when it is created gets a lambda of its own in the table instead.
template <typename T>
Maker make() {
  return [](uint32_t) { return std::make_unique<T>(); };
}

// The table is built on the first call and shared, unchanged, by later ones; the language
// guarantees that this happens once even when threads race to it. A code can have one row: a
// second row for the same code would be dropped without an error. A new tag class needs its code
// in TagCode, its include above and a row here.
const std::unordered_map<uint16_t, Maker>& tagClasses() {
  static const std::unordered_map<uint16_t, Maker> table = {
      {TagCode::End, make<EndTag>()},
      {TagCode::ShowFrame, make<ShowFrameTag>()},
      {TagCode::Protect, make<ProtectTag>()},
      {TagCode::FreeCharacter, make<FreeCharacterTag>()},
      {TagCode::PlaceObject, make<PlaceObjectTag>()},
      {TagCode::RemoveObject, make<RemoveObjectTag>()},
      {TagCode::PlaceObject2, make<PlaceObject2Tag>()},
      {TagCode::RemoveObject2, make<RemoveObject2Tag>()},
      {TagCode::DoAction, make<DoActionTag>()},
      {TagCode::DoInitAction, make<DoInitActionTag>()},
      {TagCode::DefineSprite, make<DefineSpriteTag>()},
      {TagCode::SetBackgroundColor, make<SetBackgroundColorTag>()},
      {TagCode::FrameLabel, make<FrameLabelTag>()},
      {TagCode::ExportAssets, make<ExportAssetsTag>()},
      {TagCode::ImportAssets, make<ImportAssetsTag>()},
      {TagCode::EnableDebugger, make<EnableDebuggerTag>()},
      {TagCode::EnableDebugger2, make<EnableDebugger2Tag>()},
      {TagCode::DefineVideoStream, make<DefineVideoStreamTag>()},
      {TagCode::DefineShape, make<DefineShapeTag>()},
      {TagCode::DefineShape2, make<DefineShape2Tag>()},
      {TagCode::DefineShape3, make<DefineShape3Tag>()},
      {TagCode::DefineFont, make<DefineFontTag>()},
      {TagCode::DefineFontInfo, make<DefineFontInfoTag>()},
      {TagCode::DefineFontInfo2, make<DefineFontInfo2Tag>()},
      {TagCode::DefineFont2, make<DefineFont2Tag>()},
      {TagCode::DefineText, make<DefineTextTag>()},
      {TagCode::DefineText2, make<DefineText2Tag>()},
      {TagCode::DefineEditText, make<DefineEditTextTag>()},
      {TagCode::DefineBits,
       [](uint32_t bodyLength) { return std::make_unique<DefineBitsTag>(static_cast<int32_t>(bodyLength)); }},
      {TagCode::JPEGTables,
       [](uint32_t bodyLength) { return std::make_unique<JPEGTablesTag>(static_cast<int32_t>(bodyLength)); }},
      {TagCode::DefineBitsJPEG2,
       [](uint32_t bodyLength) {
         auto tag = std::make_unique<DefineBitsJPEG2Tag>();
         // read() is handed nothing but the reader, so the length has to be in the tag before it
         // leaves the factory. This class takes it through a setter, where DefineBitsTag and
         // JPEGTablesTag take it in the constructor.
         tag->setTagLength(static_cast<int32_t>(bodyLength));
         return tag;
       }},
      {TagCode::DefineBitsJPEG3, make<DefineBitsJPEG3Tag>()},
      {TagCode::DefineBitsLossless, make<DefineBitsLosslessTag>()},
      {TagCode::DefineBitsLossless2, make<DefineBitsLossless2Tag>()},
      {TagCode::DefineButton, make<DefineButtonTag>()},
      {TagCode::DefineButton2, make<DefineButton2Tag>()},
      {TagCode::DefineButtonCxform, make<DefineButtonCxformTag>()},
      {TagCode::DefineButtonSound, make<DefineButtonSoundTag>()},
      {TagCode::DefineSound, make<DefineSoundTag>()},
      {TagCode::StartSound, make<StartSoundTag>()},
      {TagCode::SoundStreamHead, make<SoundStreamHeadTag>()},
      {TagCode::SoundStreamHead2, make<SoundStreamHead2Tag>()},
      {TagCode::SoundStreamBlock, make<SoundStreamBlockTag>()},
      {TagCode::DefineMorphShape, make<DefineMorphShapeTag>()},
      {TagCode::VideoFrame, [](uint32_t bodyLength) { return std::make_unique<VideoFrameTag>(bodyLength); }},
  };
  return table;
}

}  // namespace

// Makes the object for a tag whose header has been taken apart into code and body length. It comes
// back unread: its read() still has to run with the reader at the body. The caller owns the result
// and must check it, because null is returned when memory runs out.
std::unique_ptr<SwfTag> SwfReader::createTag(uint16_t code, uint32_t bodyLength) {
  // Counted before the tag is made, so the number rises even if the allocation below fails.
  // Calling this twice for one ShowFrame would count two frames.
  if (code == TagCode::ShowFrame) ++frameCounter_;
  const auto& table = tagClasses();
  // A tag that cannot be had ends the parse instead of the program.
  try {
    if (auto it = table.find(code); it != table.end()) return it->second(bodyLength);
    // This one class stands for many codes, so it has to be told the code as well as the length;
    // otherwise it could not write the right header back.
    return std::make_unique<RawTag>(code, bodyLength);
  } catch (const std::bad_alloc&) {
    return nullptr;
  }
}

}  // namespace quillora
