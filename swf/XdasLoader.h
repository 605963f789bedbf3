#pragma once
#include <cstdint>
#include <memory>
#include <string>

namespace quillora {

class DefineBitsJPEG3Tag;
class DefineBitsLosslessTag;
class DefineShapeTag;

// Effects take elaborate drawings and pictures from small movies stored among the
// program's resources (type "XDAS"). Each loader parses the stored movie and hands over
// one of its tags, which keeps the id it has there; the rest of the movie is discarded.
// With a module name the movie is looked up among that module's resources instead of the
// program's own. Nothing (and no message) when the movie or the tag is missing.

// The first DefineShape, DefineShape2 or DefineShape3.
std::unique_ptr<DefineShapeTag> loadXdasShape(uint16_t resourceId, const std::string& moduleName = {});
// The first DefineBitsJPEG3.
std::unique_ptr<DefineBitsJPEG3Tag> loadXdasBitsJpeg3(uint16_t resourceId,
                                                      const std::string& moduleName = {});
// The first DefineBitsLossless or DefineBitsLossless2.
std::unique_ptr<DefineBitsLosslessTag> loadXdasBitsLossless(uint16_t resourceId,
                                                            const std::string& moduleName = {});

}  // namespace quillora
