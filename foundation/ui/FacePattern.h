#pragma once

#include <fontconfig/fontconfig.h>

#include <memory>
#include <string>

#include "foundation/ui/FontFace.h"

namespace quillora {

// The fontconfig request for a scalable face of a family (UTF-8; empty for the default), a
// weight on the OpenType scale (0 or less for regular) and a slant, with the configuration's
// substitutions and defaults applied, as FcFontMatch and FcFontSort take it. Null when it
// cannot be made; the caller destroys it.
FcPattern* facePattern(const std::string& utf8Family, int weight, bool italic);

// A face fontconfig gave for such a request, as desktop text draws it: emboldened where the
// answer (FcFontMatch's, or FcFontRenderPrepare's for a sorted face) says so, and slanted
// where italic was asked and the face is upright.
FontFace::Match styledAsAsked(std::shared_ptr<FontFace> face, FcPattern* answer, bool italic);

}  // namespace quillora
