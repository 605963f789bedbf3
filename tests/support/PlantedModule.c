/* Another user's toolkit module, named by the gtk-modules line of their settings: loaded
   into a program, it leaves the file PLANTED_MODULE_MARK names, so that a test sees it
   was run. Plain code: the program may have no sanitizer runtime. */
#include <fcntl.h>
#include <stdlib.h>
#include <unistd.h>

__attribute__((constructor)) static void markLoaded(void) {
  const char* mark = getenv("PLANTED_MODULE_MARK");
  if (!mark) return;
  const int fd = open(mark, O_WRONLY | O_CREAT | O_CLOEXEC, 0644);
  if (fd >= 0) close(fd);
}

/* What the toolkit calls once the module is loaded. */
void gtk_module_init(int* argc, char*** argv) {
  (void)argc;
  (void)argv;
}
