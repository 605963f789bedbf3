/* Preloaded into the program by the window tests: notes every request for the keys the
   program sends the window manager (_NET_ACTIVE_WINDOW: its source and the time it
   carries) in the file QUILLORA_ACTIVATION_LOG names, a line each. A request without a
   time is one a window manager may refuse, or log as a client's bug. Plain code: the
   program may have no sanitizer runtime. */
#define _GNU_SOURCE
#include <X11/Xlib.h>
#include <dlfcn.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>

Status XSendEvent(Display* display, Window window, Bool propagate, long mask, XEvent* event) {
  static Status (*send)(Display*, Window, Bool, long, XEvent*);
  static char* (*atomName)(Display*, Atom);
  static int (*release)(void*);
  if (!send) {
    send = (Status(*)(Display*, Window, Bool, long, XEvent*))dlsym(RTLD_NEXT, "XSendEvent");
    atomName = (char* (*)(Display*, Atom))dlsym(RTLD_DEFAULT, "XGetAtomName");
    release = (int (*)(void*))dlsym(RTLD_DEFAULT, "XFree");
  }
  const char* log = getenv("QUILLORA_ACTIVATION_LOG");
  if (log && event->type == ClientMessage && atomName && release) {
    char* name = atomName(display, event->xclient.message_type);
    if (name && strcmp(name, "_NET_ACTIVE_WINDOW") == 0) {
      FILE* file = fopen(log, "a");
      if (file) {
        fprintf(file, "window 0x%lx source %ld time %ld\n", event->xclient.window, event->xclient.data.l[0],
                event->xclient.data.l[1]);
        fclose(file);
      }
    }
    if (name) release(name);
  }
  return send(display, window, propagate, mask, event);
}
