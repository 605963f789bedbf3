#pragma once
#include <cstddef>

class wxWindow;

namespace quillora {

class AppModule;
struct BitmapContext;

// Drawing contexts of windows: each window that is drawn on directly (the about box,
// the splash window) gets one context on its own device context, made on first use and
// kept for the program's life. The text and drawing operations draw on whichever context
// is current (setCurrentDrawingSurface).
class SurfaceCache {
 public:
  // The window's context; null without a window or user interface.
  static BitmapContext* forWindow(wxWindow* window);
  // Frees every context (at program exit); a context that is current stops being so.
  static void releaseAll();
  static size_t count();
};

// Makes the window's context current; reports the previous current context. True when
// the current window changed.
bool selectWindowSurface(wxWindow* window, BitmapContext** previous);
// Makes any context current (and forgets the current window). True when it differs from
// the previous one.
bool setCurrentSurface(BitmapContext* context, BitmapContext** previous);

// The default window class: a plain window with the arrow cursor and a black background.
// Registers it under its name (or the given one, which then becomes the default name);
// false when a class of that name is registered already. The module is the program
// itself whichever is given.
bool registerDefaultWindowClass(const AppModule* module = nullptr, const char* className = nullptr);
// The name that registerDefaultWindowClass registers.
const char* defaultWindowClassName();
// Whether a class of the name is registered.
bool isWindowClassRegistered(const char* className);
// A plain child window of a registered class, with that class's look; null when the
// class is not registered or there is no parent.
wxWindow* createClassWindow(const char* className, wxWindow* parent, int x, int y, int width, int height);

}  // namespace quillora
