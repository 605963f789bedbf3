/* Preloaded into the program (LD_PRELOAD): once it has made its run's folder for the
   libraries, right after it judged their folders and before the toolkit starts, it waits
   until the file PAUSE_UNTIL names exists, at most two minutes. What another user does
   meanwhile happens between the program's look and the libraries' start, every time.
   Plain code: the program's sanitizer runtime is told not to mind it. */
#define _GNU_SOURCE
#include <dlfcn.h>
#include <stdlib.h>
#include <string.h>
#include <unistd.h>

char* mkdtemp(char* pattern) {
  char* (*made)(char*) = (char* (*)(char*))dlsym(RTLD_NEXT, "mkdtemp");
  char* folder = made ? made(pattern) : NULL;
  const char* until = getenv("PAUSE_UNTIL");
  if (folder && until && strstr(folder, "/libraries-")) {
    for (int waited = 0; waited < 12000 && access(until, F_OK) != 0; ++waited) usleep(10000);
  }
  return folder;
}
