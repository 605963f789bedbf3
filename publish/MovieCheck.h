#pragma once
#include "foundation/util/PathString.h"

namespace quillora {

class SwfReader;

// A movie the reader took whole: the file holds every byte its header counts and the
// tags run to the End tag. A projector built from anything less would not play.
bool isCompleteMovie(SwfReader& reader);
// The same for a movie file (a compressed one is inflated to be checked).
bool isCompleteMovieFile(const PathString& path);

}  // namespace quillora
