/*
 * Gives a new handler an empty action list of its own.
 */
#include "swf/ClipActionRecord.h"

namespace quillora {

ClipActionRecord::ClipActionRecord(uint32_t eventFlags)
    : eventFlags(eventFlags), actions_(std::make_unique<DoActionTag>()) {}

}  // namespace quillora
