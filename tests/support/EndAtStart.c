/* Preloaded into a process (LD_PRELOAD), ends it before its program has started: a web
   engine process that ends in its first moments, as one killed then or unable to start. */
#include <unistd.h>

__attribute__((constructor)) static void endAtStart(void) {
  _exit(1);
}
