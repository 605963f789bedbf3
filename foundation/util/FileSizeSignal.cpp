/*
 * Sets SIGXFSZ to ignored for the whole process, not just the calling thread.
 */
#include "foundation/util/FileSizeSignal.h"

#include <csignal>

namespace quillora {

void ignoreFileSizeSignal() {
  std::signal(SIGXFSZ, SIG_IGN);
}

}  // namespace quillora
