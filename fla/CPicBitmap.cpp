#include "fla/CPicBitmap.h"

#include "fla/FlaCounters.h"

namespace quillora {

CPicBitmap::CPicBitmap(FlaFormat format)
    : format_(format), number_(FlaCounters::takeNext(flaCounters().bitmapInstance)) {}

}  // namespace quillora
