#pragma once

namespace quillora {

// The standard beep (refused keys, refused actions). Counted, so that tests can see it.
void messageBeep();
unsigned messageBeepCount();

}  // namespace quillora
